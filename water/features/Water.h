#pragma once

// An animated water surface built by the object that owns the water: pool and pond surfaces,
// stream surfaces, falling sheets and jets. The owner hands the geometry in and afterwards only
// calls the list operations; an element is thrown away at the owner's next rebuild.
#include "core/Box3.h"
#include "core/Vec3.h"

#include <cstdint>
#include <vector>

class Object;
struct ModelMesh;
struct PickQuery;

// 20 bytes: position, then the plan position relative to the owner's reference point in yards,
// so that one simulation cell is one inch.
struct WaterPoolVertex
{
    float x, y, z;
    float s, t;
};
static_assert(sizeof(WaterPoolVertex) == 20);

// 36 bytes: position, packed colour (red low, alpha high), normal, texture coordinates (for
// streams also the simulation's surface coordinates).
struct WaterVertex
{
    float x, y, z;
    uint32_t colour;
    float nx, ny, nz;
    float u, v;
};
static_assert(sizeof(WaterVertex) == 36);

// The flow tables by flow level 0 .. 4 (clamped).
float FirstFlowValue(int flowLevel);
float SecondSheetFlowValue(int flowLevel);
constexpr float kStreamSecondFlowValue = 0.5f;
// Bytes times 1/255; -1 is opaque white.
void UnpackWaterColour(uint32_t colour, float out[4]);

class Water
{
public:
    Water(int kind, const Box3& bounds);
    virtual ~Water() = default;
    Water(const Water&) = delete;
    Water& operator=(const Water&) = delete;

    virtual void UploadVertices() {}
    virtual void Draw() = 0;
    virtual void DrawMask() {}
    virtual void DrawSnowDepth() {}
    virtual bool HasMask() const { return false; }
    virtual int SurfaceType() const = 0;
    virtual unsigned AddDisturbance(Object* owner, const Vec3& point, int mode, float start, float onTime,
                                    float offTime, bool repeat);
    virtual void RemoveDisturbance(unsigned id) { (void)id; }
    virtual void RayTest(PickQuery& query, Object* owner) { (void)query, (void)owner; }
    virtual void SetLights(const float light[3]) { (void)light; }
    // A still copy of the surface for a design that leaves the program as meshes (new meshes,
    // the caller's); only pool surfaces have one.
    virtual void AddMeshesTo(std::vector<ModelMesh*>& meshes) const { (void)meshes; }

    int kind;
    Box3 bounds;
    Vec3 centre;
    float radius;
};
