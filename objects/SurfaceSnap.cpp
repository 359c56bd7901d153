/*
 * Seats a model on a surface or against another model. A model's attributes, or failing them a
 * specially named part, tell whether it snaps to surfaces; a pick under the cursor then yields
 * position, height and angles, which the snap engine may shift along the surface. Joining two
 * models is a separate search over pairs of snap parts, and its result is a whole matrix.
 * Surfaces, ground and other models come from the design host.
 */
#include "objects/SurfaceSnap.h"

#include "core/Angles.h"
#include "core/MathConst.h"
#include "core/ResourceRef.h"
#include "core/TextCompare.h"
#include "objects/DesignHost.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/TextureInfo.h"
#include "settings/Settings.h"
#include "shape/SnapEngine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSurfaceLift = 0.1f;
// Snap points join within 24 inches and 10 degrees of facing each other.
constexpr float kSnapPointReachSq = 576.0f;
constexpr float kSnapPointAngle = 0.17453292f;
constexpr uint32_t kSurfaceSnapKinds = 0x221;

// Reverses the sense of the angle and wraps it into -180 up to but not including 180: -3/2 pi
// becomes 270, then -90.
float ToSnapDegrees(float radians)
{
    float degrees = -(radians * 180.0f / kPi);
    while (degrees >= 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

Vec3 Translation(const Mat4& m) { return {m.m[12], m.m[13], m.m[14]}; }
Vec3 ZAxis(const Mat4& m) { return {m.m[8], m.m[9], m.m[10]}; }

// Mat4Multiply changes its first argument, so the product is made on a copy. The result applies a
// first, then b.
Mat4 Product(const Mat4& a, const Mat4& b)
{
    Mat4 m = a;
    Mat4Multiply(m, b);
    return m;
}

// Whether a private copy of the model has a visible part named "fx_snapsurf...".
bool HasSnapSurfacePart(const std::wstring& modelPath)
{
    Model* model = TheDesignHost().LoadModelCopy(modelPath);
    if (!model || !model->Root())
        return false;
    // Held while looked at; the store drops the copy once nobody holds it.
    const ResourceRef hold(model);
    // Brings the part matrices up to date before placements are gathered from them.
    model->UpdateMatrices();
    std::vector<PartPlacement> parts;
    model->Root()->FindByPrefix(L"fx_snapsurf", parts, kIdentityMatrix, false);
    return !parts.empty();
}

bool SnapSwitchOn()
{
    const Settings* settings = Settings::Current();
    return settings && settings->SnapEnabled;
}

} // namespace

// The first V or H among the attribute values decides, and other values are passed over. The model
// is loaded only when neither is found, and a model accepted for its part alone is not vertical.
bool GetSnapToSurfaceMode(const std::wstring& modelPath, bool& vertical)
{
    vertical = false;
    if (modelPath.empty())
        return false;
    for (const std::wstring& value : GetResourceAttributeValues(modelPath, L"_SnapToSurface")) {
        if (EqualNoCase(value, L"V")) {
            vertical = true;
            return true;
        }
        if (EqualNoCase(value, L"H"))
            return true;
    }
    return HasSnapSurfacePart(modelPath);
}

void SurfaceSnapAngles(const Vec3& normal, float angles[2])
{
    float a = PitchAngle(normal) + kPi / 2;
    float b = HeadingAngle(normal) + kPi / 2;
    if (std::fabs(normal.y) < 1e-5f) {
        a += kPi;
        b += kPi;
    } else if (std::fabs(normal.y) > 0.99999f) {
        // The normal of a level surface has next to no horizontal part, so its heading would be
        // noise; it is fixed at 0.
        b = 0;
    } else {
        a = -a;
        b += kPi;
    }
    angles[0] = ToSnapDegrees(a);
    angles[1] = ToSnapDegrees(b);
}

bool PickSnapSurface(const int screen[2], Vec3& position, float& height, float angles[2], const Object* ignore,
                     SnapEngine* engine)
{
    DesignHost& design = TheDesignHost();
    Vec3 hit{0, 0, 0}, n{0, 0, 0};
    if (!design.PickModelSurface(screen, ignore, hit, n)) {
        if (engine)
            engine->kind = SnapNone;
        return false;
    }
    // The ground is probed slightly in front of the surface, so that at a wall it is measured on
    // the side the wall faces. A hit at 60 over ground at 12 gives a height of 48.
    const float probeX = hit.x + kSurfaceLift * n.x, probeZ = hit.z + kSurfaceLift * n.z;
    const float ground = design.GroundHeight(probeX, probeZ);
    height = hit.y - ground;

    // Snapping works in plan, at y 0. The vertical place of the hit is handed out through height,
    // not through position.
    Vec3 at{hit.x, 0, hit.z};
    if (engine && SnapSwitchOn()) {
        const Vec3d plan{hit.x, 0, hit.z};
        const Vec3d s = engine->Snap(plan, plan, AxisLockNone, kSurfaceSnapKinds, true);
        const bool moved = std::fabs(s.x - plan.x) >= 1e-5 || std::fabs(s.y - plan.y) >= 1e-5 ||
                           std::fabs(s.z - plan.z) >= 1e-5;
        // A snapped point is taken only if it stays in the plane of the surface. On a wall with
        // normal (1, 0, 0) at x 50, a snap to (50, 0, 30) is kept and one to (52, 0, 30) is
        // dropped, since it would pull the model off the wall.
        const double onPlane = n.x * s.x + n.y * s.y + n.z * s.z;
        const double atHit = n.x * plan.x + n.y * plan.y + n.z * plan.z;
        if (moved && std::fabs(onPlane - atHit) < 0.01)
            at = {float(s.x), float(s.y), float(s.z)};
        else
            engine->kind = SnapNone;
    }
    position = {at.x + kSurfaceLift * n.x, at.y + kSurfaceLift * n.y, at.z + kSurfaceLift * n.z};
    SurfaceSnapAngles(n, angles);
    return true;
}

bool SnapModelToModels(const Object* object, const Mat4& transform, const std::vector<Mat4>& ownParts,
                       const Box3& ownBounds, Mat4& out)
{
    if (ownParts.empty())
        return false;
    Box3 bounds = ownBounds;
    if (!Box3IsEmpty(bounds)) {
        // The same 24 inches as the reach of a match, whose square is 576; a larger reach needs a
        // wider box here too, or models within reach could be left out.
        bounds.minX -= 24;
        bounds.minY -= 24;
        bounds.minZ -= 24;
        bounds.maxX += 24;
        bounds.maxY += 24;
        bounds.maxZ += 24;
    }
    struct Search
    {
        const std::vector<Mat4>* own;
        const Mat4* transform;
        // Starts at the limit and shrinks with each match. The comparison is strict, so a pair
        // exactly 24 inches apart does not join, and of equally near pairs the first one found
        // stays.
        float bestSq = kSnapPointReachSq;
        int bestOwn = -1;
        Mat4 bestOther = kIdentityMatrix;
    } search{&ownParts, &transform};
    auto visit = [](void* context, const std::vector<Mat4>& parts, const Mat4& otherTransform) {
        Search& s = *static_cast<Search*>(context);
        for (size_t j = 0; j < s.own->size(); ++j) {
            const Mat4 mine = Product((*s.own)[j], *s.transform);
            const Vec3 pj = Translation(mine), dj = ZAxis(mine);
            for (const Mat4& part : parts) {
                const Mat4 theirs = Product(part, otherTransform);
                const Vec3 d = Translation(theirs) - pj;
                const float distSq = d.x * d.x + d.y * d.y + d.z * d.z;
                const Vec3 dl = ZAxis(theirs);
                // Parts that face each other have opposite Z axes, whose negated dot product is 1
                // and whose angle is 0. Rounding can push the product just past 1, where acos
                // gives no number and a perfect match would be lost; hence the clamp.
                const float facing = std::clamp(-(dj.x * dl.x + dj.y * dl.y + dj.z * dl.z), -1.0f, 1.0f);
                if (distSq < s.bestSq && std::acos(facing) <= kSnapPointAngle) {
                    s.bestSq = distSq;
                    s.bestOwn = int(j);
                    s.bestOther = theirs;
                }
            }
        }
    };
    TheDesignHost().ForEachSnapModel(bounds, object, visit, &search);
    if (search.bestOwn < 0)
        return false;
    // The inverse takes the object's own snap part to the origin, the half turn makes it face the
    // other way, and the other part's matrix carries it into place. The two parts then share one
    // point with their Z axes opposed.
    Mat4 m = ownParts[size_t(search.bestOwn)];
    Mat4Invert(m);
    Mat4RotateY(m, kPi);
    Mat4Multiply(m, search.bestOther);
    out = m;
    return true;
}
