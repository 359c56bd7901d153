#pragma once

// How placed models find a surface or another model to sit on: whether a model snaps to
// surfaces, the surface under the cursor with its orientation, and the matching of snap points
// between models. The design's surfaces and its other models are the design host's to give.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Vec3.h"

#include <string>
#include <vector>

class Object;
class SnapEngine;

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
// The same, as the model objects and their placing tool ask it while a model moves.
inline bool FindSnapModelMatch(const Object* moving, const Mat4& transform, const std::vector<Mat4>& frames,
                               const Box3& bounds, Mat4& result)
{
    return SnapModelToModels(moving, transform, frames, bounds, result);
}
