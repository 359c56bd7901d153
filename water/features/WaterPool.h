#pragma once

// The still or rippling surface of a pool, pond or model basin.
#include "water/features/Water.h"

#include <memory>
#include <vector>

class Object;
class RenderGeom;
class WaterSim;
struct MirrorSurface;

// The mirror mask of a pool is the renderer's mirror record: plane normal, box, triangles and an
// alpha (its fade) rewritten before each use.
using MirrorMask = MirrorSurface;

class WaterPool final : public Water
{
public:
    WaterPool(const WaterPoolVertex* vertices, int vertexCount, const uint32_t* indices, int indexCount,
              const Box3& bounds, int effect, uint32_t colour, bool withMask);
    ~WaterPool() override;
    // Steam over a surface of the owner, where the owner's own water pick finds it.
    static int AddSteam(Water& surface, Object& owner);

    void Draw() override;
    void DrawMask() override;
    void DrawSnowDepth() override;
    bool HasMask() const override { return mask != nullptr; }
    int SurfaceType() const override { return 0; }
    unsigned AddDisturbance(Object* owner, const Vec3& point, int mode, float start, float onTime, float offTime,
                            bool repeat) override;
    void RemoveDisturbance(unsigned id) override;
    void RayTest(PickQuery& query, Object* owner) override;
    // The surface as it lies, flat up, in the water's colour with the photo water shader.
    void AddMeshesTo(std::vector<ModelMesh*>& meshes) const override;
    // The mask's alpha at an eye distance from the centre; 0: not drawn.
    float MaskAlphaAt(float eyeDistance) const;

    std::vector<WaterPoolVertex> vertices;
    std::vector<uint32_t> indices;
    std::unique_ptr<RenderGeom> geometry;
    float fadeStart;
    float detail;
    int effect;
    float colour[4];
    std::unique_ptr<WaterSim> simulation;
    std::unique_ptr<MirrorMask> mask;
    int serial;
};
