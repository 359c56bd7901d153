#pragma once

// The three draws of string lights: the bulbs into the G-buffer (slot 13), their own light in
// the lighting block (slot 40) and a depth-tested glow around them (slot 41). They share the
// item, the constants and the 40-byte cord mesh.
#include "render/shaders/SlotShader.h"
#include "render/shaders/StringLightParms.h"

class StringBulbShader : public SlotShader<Shader>
{
public:
    explicit StringBulbShader(const ShaderSlot& row);
    ~StringBulbShader() override;
    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    // Queues only into renders that draw this slot; elsewhere the item goes straight back to the
    // pool, so that a depth or global-illumination render leaves nothing for the next frame.
    void QueueItem(ShaderItem* item) override;
    void Draw() override;

    // Texture binds of the last Draw: consecutive items of one texture bind it once.
    int textureBinds = 0;

protected:
    // The cord mesh's layout and programs, the shader's states with the reference, no culling.
    void BindStringPass(uint32_t stencilRef);
    // Binds the item's texture at t0 when it differs from the one bound last.
    void BindTexture(gpu::TextureView* view);
    // Uploads the item's constants, binds its mesh and draws its indices.
    void DrawMesh(ShaderItem* item);
    void ForgetTexture();

    StringLightParms m_cache = {};
    gpu::TextureView* m_boundTexture = nullptr; // a reference held while cached
};
