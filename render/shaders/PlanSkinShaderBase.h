#pragma once

// The plan children that draw skinned parts (characters, their hair) seen from above: the
// skinned items of the 3D shaders, drawn straight into the plan's colour target.
#include "render/shaders/MeshParms.h"
#include "render/shaders/PlanChildShader.h"
#include "render/shaders/SlotShader.h"

class SkinItem;

class PlanSkinShaderBase : public SlotShader<PlanChildShader>
{
public:
    explicit PlanSkinShaderBase(const ShaderSlot& row);
    ~PlanSkinShaderBase() override;

    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override;
    void Begin() override;
    void DrawItem(ShaderItem* item) override;

    // The textures bound now; reset at every Begin.
    MeshParms current;
    gpu::Buffer* boneBuffer = nullptr;

private:
    gpu::Buffer* m_zeroStream = nullptr;
};

class PlanSkinShader final : public PlanSkinShaderBase
{
public:
    using PlanSkinShaderBase::PlanSkinShaderBase;
};

// Hair's second pass: alpha blended, without depth write.
class PlanHair1Shader final : public PlanSkinShaderBase
{
public:
    using PlanSkinShaderBase::PlanSkinShaderBase;
    void QueueItem(ShaderItem* item) override;
};

// Hair as queued; every item is also drawn by the second pass.
class PlanHair0Shader final : public PlanSkinShaderBase
{
public:
    using PlanSkinShaderBase::PlanSkinShaderBase;
    void QueueItem(ShaderItem* item) override;
};
