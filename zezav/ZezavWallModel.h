#pragma once

// The mesh of a photo edging or retaining wall: the drawn curve laid on ground tilted towards
// the viewer, extruded by the wall builder, and turned back so that seen from above the base
// stays on the curve while every height shows foreshortened up the photograph.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Vec3.h"

#include <vector>

class Model;
class Shape;
struct ObjectMaterial;

struct ZezavWallInputs
{
    float width = 2.0f;
    float persp = 70.0f;
    float minHeight = 1.0f;
    float maxHeight = 120.0f;
    const ObjectMaterial* body = nullptr;
    const ObjectMaterial* cap = nullptr; // null: the body's material in every slot
    // The retaining wall: per-point flags 1 and a bullnose coping when useCap is set.
    bool retWall = false;
    bool useCap = false;
};

// The tilt of the ground in radians: "Persp" percent of 90 degrees. Values outside 0..90 (a
// damaged design) are held at the range's ends, so depths never stretch without bound.
float ZezavTiltAngle(float persp);
// (x, 0, z) onto the ground tilted by m and turned back by -m: depths stretched by 1 / cos m.
void ZezavLayOnTiltedGround(std::vector<Vec3>& points, float m);
// The root part's matrix: the rotation about x by +m.
Mat4 ZezavTiltMatrix(float m);
// Samples the shape (no terrain), builds the meshes into the model's root part and sets its
// tilt; gives the model's bounds (empty without a model).
Box3 BuildZezavWallModel(Shape& shape, Model* model, bool closed, const ZezavWallInputs& inputs);
