/*
 * Gives an object one place to upload, draw, measure and pick its water, whatever mix of surfaces
 * it has. Set owner before asking AddPartPool for steam, since the steam is spawned through that
 * handle.
 */
#pragma once

// The water elements of one owning object, in the order added; the list owns them.
#include "objects/ObjectHandle.h"

#include <memory>
#include <vector>

class Water;
struct Box3;
struct Mat4;
struct PickQuery;
class Object;
struct ModelMesh;

class WaterList
{
public:
    WaterList();
    ~WaterList();
    WaterList(const WaterList&) = delete;
    WaterList& operator=(const WaterList&) = delete;

    void UpdateBuffers();
    void Draw();
    void DrawMasks();
    void DrawSnowDepth();
    bool HasMask() const;
    void ExtendBounds(Box3& box) const;
    void RayTest(PickQuery& query, Object* owner);
    Water* FirstRippleSurface() const;
    void AddPartPool(const std::vector<ModelMesh*>& meshes, const Mat4& partMatrix, int effect, bool steam,
                     bool withMask);
    void AddPoolPart(const std::vector<ModelMesh*>& meshes, const Mat4& partMatrix, int effect, bool steam,
                     bool withMask)
    {
        AddPartPool(meshes, partMatrix, effect, steam, withMask);
    }
    void DrawSnowBlocker() { DrawSnowDepth(); }
    void Clear();
    void Add(std::unique_ptr<Water> element);

    // A handle rather than a pointer, so it must be resolved at each use and may give null once
    // the object is gone.
    ObjectHandle owner;
    std::vector<std::unique_ptr<Water>> elements;
};
