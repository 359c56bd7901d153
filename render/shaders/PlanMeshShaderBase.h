#pragma once

// The plan children that draw 3D objects' meshes seen from above: model meshes and the photo
// design's pieces. They take the mesh items of the 3D shaders; the children differ in their
// program and in the depth and blend choices they give an item.
#include "render/shaders/MeshItem.h"
#include "render/shaders/MeshParms.h"
#include "render/shaders/PlanChildShader.h"
#include "render/shaders/SlotShader.h"

struct RenderContext;

// A mesh item of the plan, with the values the photo edition's plan drawing keeps with it.
class PlanMeshItem final : public MeshItem
{
public:
    // Everything of other, with references of its own, and no links.
    void CopyFrom(const PlanMeshItem& other);
    // The photo program keeps the view and projection of the context current while the item is
    // set up: a photo design's plan pieces are queued from one camera and may be drawn while
    // another view's context is current.
    void Fill(int32_t slot, Object* owner, Model* model, Part* part, const ModelMesh* mesh, float sortKey,
              const Mat4& world) override;
    // The per-view constants the item is drawn with: the five camera matrices from the kept
    // view and projection, everything else as the current context holds it.
    void CapturedViewConstants(const RenderContext& current, uint8_t* block) const;

    // The kept view (rows 0..3) and projection (rows 4..7).
    float photo[8][4] = {};
};

class PlanMeshShaderBase : public SlotShader<PlanChildShader>
{
public:
    // -1 keeps what mesh drawing gave the item.
    PlanMeshShaderBase(const ShaderSlot& row, int depthMode = -1, int blendMode = -1)
        : SlotShader(row), m_depthMode(depthMode), m_blendMode(blendMode)
    {
    }

    // The mesh vertices with the mesh queue's instance records.
    int GetInputLayout(gpu::InputElement* elements) const override;
    ShaderItem* CreateItem() override { return new PlanMeshItem(); }
    void QueueItem(ShaderItem* item) override;
    void Begin() override;
    void DrawItem(ShaderItem* item) override;

    virtual int GetDepthMode() const { return m_depthMode; }
    virtual int GetBlendMode() const { return m_blendMode; }

protected:
    // Stamps the child index and files the item with the parent.
    void Forward(ShaderItem* item) { ChildShader::QueueItem(item); }
    // A copy of the item from this shader's pool.
    PlanMeshItem* Copy(const PlanMeshItem& item);

private:
    int m_depthMode;
    int m_blendMode;
    MeshParms m_current;
};

#define SODWICK_PLAN_MESH_SHADER(cls, depth, blend)                                                                    \
    class cls final : public PlanMeshShaderBase                                                                        \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit cls(const ShaderSlot& row) : PlanMeshShaderBase(row, depth, blend) {}                                 \
    };
SODWICK_PLAN_MESH_SHADER(PlanZezavBackShader, 0, 0)
SODWICK_PLAN_MESH_SHADER(PlanZezavShadowShader, 2, 1)
SODWICK_PLAN_MESH_SHADER(PlanZezavRegionShader, 0, 1)
SODWICK_PLAN_MESH_SHADER(PlanZezavWaterShader, 1, 1)
SODWICK_PLAN_MESH_SHADER(PlanZezavClipShader, 2, 1)
SODWICK_PLAN_MESH_SHADER(PlanMeshShader, -1, -1)
SODWICK_PLAN_MESH_SHADER(PlanMeshAccentShader, 1, 0)
SODWICK_PLAN_MESH_SHADER(PlanMeshDecalShader, 1, 1)
SODWICK_PLAN_MESH_SHADER(PlanGradientMeshShader, -1, -1)
SODWICK_PLAN_MESH_SHADER(PlanGradientMeshAccentShader, -1, -1)
#undef SODWICK_PLAN_MESH_SHADER

// Lights of the photo design: every piece brightens what lies below it three times and then
// adds a tenth of its colour.
class PlanZezavLightShader final : public PlanMeshShaderBase
{
public:
    explicit PlanZezavLightShader(const ShaderSlot& row) : PlanMeshShaderBase(row, 0, 6) {}
    void QueueItem(ShaderItem* item) override;
};

// Transparent meshes: premultiplied blending; a material below full strength adds no alpha.
class PlanAlphaMeshShader final : public PlanMeshShaderBase
{
public:
    explicit PlanAlphaMeshShader(const ShaderSlot& row) : PlanMeshShaderBase(row, 1, 5) {}
    void QueueItem(ShaderItem* item) override;
};

// Transparent interface meshes: alpha blending, depth as queued.
class PlanAlphaMeshUIShader final : public PlanMeshShaderBase
{
public:
    explicit PlanAlphaMeshUIShader(const ShaderSlot& row) : PlanMeshShaderBase(row, -1, 1) {}
};
