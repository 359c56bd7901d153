#pragma once

// Strip lights and the light of string lights: up to 512 segments per record, through the box
// around the record (slot 36) or one full-screen triangle (slot 37).
#include "render/shaders/LocalLightShader.h"

struct StripLightRecord;

class StripLightGeomShader : public LocalLightShader
{
public:
    explicit StripLightGeomShader(const ShaderSlot& row, bool quad = false);
    ~StripLightGeomShader() override;
    ShaderItem* CreateItem() override;
    void Draw() override;
    void QueueLight(const StripLightRecord& record);

    gpu::Buffer* segmentBuffer = nullptr; // the second constant block
};

class StripLightShaderG final : public StripLightGeomShader
{
public:
    using StripLightGeomShader::StripLightGeomShader;
};
