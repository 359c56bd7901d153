#pragma once

// A shader made from its row of the shader table: it reports the row's slot and name, reads the
// row's vertex input and, unless its class draws for itself, draws nothing of its queue (its
// items still go back to the pool at Flush).
#include "render/shaders/ParentShader.h"
#include "render/shaders/ShaderSlot.h"

#include <type_traits>

#include <string>

namespace gpu {
struct InputElement;
}

// The mesh vertex layout: "POSITIONU" (x, y, z, u), "NORMALV" (nx, ny, nz, v), "TANGENT".
int MeshInputLayout(gpu::InputElement* elements);

template <class Base> class SlotShader : public Base
{
public:
    explicit SlotShader(const ShaderSlot& row) : Base(row.source), m_row(row) {}

    int GetIndex() const override { return m_row.slot; }
    int GetFirstChildIndex() const override { return m_row.firstChild; }
    std::wstring GetName() const override
    {
        return *m_row.name ? std::wstring(m_row.name) : Base::GetName();
    }
    int GetInputLayout(gpu::InputElement* elements) const override
    {
        return m_row.vertexInput == ShaderVertexInput::Mesh ? MeshInputLayout(elements) : 0;
    }
    void Draw() override
    {
        if constexpr (std::is_base_of_v<ParentShader, Base>) {
            Base::Draw();
        } else {
            if (this->queued.Empty() || !this->IsInPass())
                return;
            this->CheckReload();
        }
    }
    const ShaderSlot& Row() const { return m_row; }

private:
    const ShaderSlot& m_row;
};
