#pragma once

// How placed models find a surface or another model to sit on: whether a model snaps to
// surfaces, the surface under the cursor with its orientation, and the matching of snap points
// between models. What the design, the catalogue and the model store give comes through hooks
// the program installs (a layer above this one owns them); without them nothing snaps.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Vec3.h"

#include <string>
#include <vector>

class Object;
class SnapEngine;

struct SurfaceSnapServices
{
    // The catalogue's values of the model's "_SnapToSurface" columns, in column order.
    std::vector<std::wstring> (*snapAttributes)(const std::wstring& modelPath) = nullptr;
    // Whether a private copy of the model has a visible part named "fx_snapsurf...".
    bool (*hasSnapSurfacePart)(const std::wstring& modelPath) = nullptr;
    // The design's surface under the screen point (the placed object left out): the hit point
    // and its normal; false when the ray hits nothing.
    bool (*pickSurface)(const int screen[2], const Object* ignore, Vec3& hit, Vec3& normal) = nullptr;
    // The height of the ground, paved and raised surfaces under (x, z); 0 where none.
    float (*groundHeight)(float x, float z) = nullptr;
    // The program's snap switch.
    bool (*snapEnabled)() = nullptr;
    // Calls back for every other model object of the design whose model bounds meet the box,
    // with its snap parts (matrices relative to its model) and its transform.
    void (*forEachSnapModel)(const Box3& bounds, const Object* self,
                             void (*visit)(void* context, const std::vector<Mat4>& parts, const Mat4& transform),
                             void* context) = nullptr;
};
SurfaceSnapServices& GetSurfaceSnapServices();

// True when the model snaps to surfaces; vertical tells that it stands out from them.
bool GetSnapToSurfaceMode(const std::wstring& modelPath, bool& vertical);
// The surface under the screen point: the position 0.1 off it, the height above the ground and
// the two angles (degrees, -180 up to 180) that turn a model onto it. False when nothing is hit
// (the engine's snap is then cleared and the outputs are left alone).
bool PickSnapSurface(const int screen[2], Vec3& position, float& height, float angles[2], const Object* ignore,
                     SnapEngine* engine);
// The two angles that turn a model onto a surface of that normal.
void SurfaceSnapAngles(const Vec3& normal, float angles[2]);
// Matches the object's snap parts with those of other models within 24 inches and 10 degrees
// of facing each other; out receives the object's matrix that joins the nearest pair.
bool SnapModelToModels(const Object* object, const Mat4& transform, const std::vector<Mat4>& ownParts,
                       const Box3& ownBounds, Mat4& out);
