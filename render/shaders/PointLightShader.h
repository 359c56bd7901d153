#pragma once

// Point emitters, shaped by their profile texture where they have one: through the box around
// their range (slot 38) or one full-screen triangle (slot 39).
#include "render/shaders/LocalLightShader.h"

struct LightEmitter;
namespace gpu {
class TextureView;
}

class PointLightShader : public LocalLightShader
{
public:
    using LocalLightShader::LocalLightShader;
    ~PointLightShader() override;
    ShaderItem* CreateItem() override;
    void Draw() override;
    virtual void QueueLight(const LightEmitter* emitter);

    // Profile binds of the last Draw: a profile shared by consecutive lights binds once.
    int profileBinds = 0;

private:
    gpu::TextureView* m_white = nullptr;
};

class PointLightShaderG final : public PointLightShader
{
public:
    explicit PointLightShaderG(const ShaderSlot& row) : PointLightShader(row, false) {}
};

class PointLightShaderQ final : public PointLightShader
{
public:
    explicit PointLightShaderQ(const ShaderSlot& row) : PointLightShader(row, true) {}
};
