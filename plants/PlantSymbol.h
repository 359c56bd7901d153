#pragma once

// The plan symbol of one plant: a textured square lying at the plant's top, turned with it.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Rect2.h"
#include "core/ResourceRef.h"
#include "core/Vec3.h"
#include "core/ViewRect.h"

#include <cstdint>

class ModelMesh;
class Object;
class Texture;
struct PickQuery;

class PlantSymbol
{
public:
    PlantSymbol();
    ~PlantSymbol();
    PlantSymbol(const PlantSymbol&) = delete;
    PlantSymbol& operator=(const PlantSymbol&) = delete;

    // Rebuilds matrix, bounds and mesh for the centre, side, heading (radians) and picture.
    void Update(const Vec3& position, float diameter, float heading, Texture* picture, const float rgba[4]);
    // The plan pick of the square: a ray through the square's height inside its box in x and z.
    void Pick(PickQuery& query, Object* plant) const;

    Texture* GetTexture() const;
    ModelMesh* GetMesh() const { return mesh; }

    ResourceRef texture;
    Mat4 matrix = kIdentityMatrix;
    Box3 bounds = kEmptyBox3;
    float colour[4] = {1, 1, 1, 1};
    // The screen rectangle and the projection it was measured in.
    Rect2 screenRect = kEmptyRect2;
    Mat4 screenViewProjection = kIdentityMatrix;
    ViewRect screenViewport = {0, 0, 0, 0};
    bool screenRectValid = false;
    ModelMesh* mesh = nullptr;
};
