#pragma once

// Caustic light under the water: an animated series of pictures, blended two at a time, lit by
// the sun's shadow mask and written into the alpha channel of the refraction copy, which the
// pool programs read. Without any caustic picture the pass is skipped.
#include "render/shaders/CausticsShaderParms.h"
#include "render/shaders/SlotShader.h"

#include <string>
#include <vector>

class CausticsShader final : public SlotShader<Shader>
{
public:
    explicit CausticsShader(const ShaderSlot& row);
    ~CausticsShader() override;

    void Flush() override;
    // Called by the pool pass, right after the refraction copy.
    void Draw() override;

    // The numbered pictures found: prefix, two digits counting from 0, suffix, tried in turn
    // until the first that the data files do not hold.
    static std::vector<std::wstring> FindPictures();
    int PictureCount() const { return m_count; }
    bool HasPictures() const { return m_pictures != nullptr; }

    CausticsShaderParms current;
    // Of the last Draw: 1 when caustics were drawn, 2 when the alpha was cleared instead.
    int lastOutcome = 0;

private:
    gpu::TextureView* m_pictures = nullptr;
    int m_count = 0;
};
