// The building's side of the objects that hang in its walls: the nearest wall, the placement
// frame on a wall and the list of hosted objects.
#include "hardscape/buildings/Building.h"

#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/Polyline.h"
#include "core/Vec3d.h"
#include "shape/Curve.h"
#include "shape/SnapEngine.h"
#include "shape/SubObjectId.h"

#include <algorithm>
#include <cmath>

// Returns the distance from the point to the nearest wall, or 9999999 when there is no height or
// no outline to hang on. With an engine, the nearest point is snapped first and then brought back
// onto the closest wall, because a snap may leave the walls. The distance is still measured from
// the point passed in.
float Building::FindWallAt(const Vec3& point, HostLink* link, SnapEngine* engine, Vec3* nearest) const
{
    if (WallHeight < 1e-5f || m_shape.curves.empty() || m_shape.curves[0]->points.empty())
        return 9999999.0f;
    std::vector<Vec3> pts;
    m_shape.GetWorldPoints(pts);
    const std::vector<CurvePoint>& cps = m_shape.curves[0]->points;
    float d = 0.0f, t = 0.0f;
    int s = 0;
    Vec3 q{0, 0, 0};
    ClosestPointOnPolyline(q, point, pts, true, &d, &s, &t);
    if (engine && pts.size() >= 2) {
        const Vec3d snapped = engine->Snap({q.x, q.y, q.z}, {q.x, q.y, q.z}, 0, 0x221u, true);
        double best = 99999983599616.0;
        const size_t n = pts.size();
        // The modulo closes the ring, so the last wall runs back to point 0. A wall of zero length
        // gets g = 0 instead of a division by zero, and at a shared corner the strict comparison
        // keeps the earlier wall.
        for (size_t i = 0; i < n; ++i) {
            const Vec3d a{pts[i].x, pts[i].y, pts[i].z};
            const Vec3 bf = pts[(i + 1) % n];
            const Vec3d b{bf.x, bf.y, bf.z};
            const Vec3d ab{b.x - a.x, b.y - a.y, b.z - a.z};
            const double len2 = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
            const double g = len2 > 0.0 ? ((snapped.x - a.x) * ab.x + (snapped.y - a.y) * ab.y +
                                           (snapped.z - a.z) * ab.z) / len2
                                        : 0.0;
            const double c = std::clamp(g, 0.0, 1.0);
            const Vec3d p{a.x + ab.x * c, a.y + ab.y * c, a.z + ab.z * c};
            const double dist2 = (p.x - snapped.x) * (p.x - snapped.x) + (p.y - snapped.y) * (p.y - snapped.y) +
                                 (p.z - snapped.z) * (p.z - snapped.z);
            if (dist2 < best) {
                best = dist2;
                s = int(i);
                // The unclamped value is kept here and clamped when the link is written: on a wall
                // from x 0 to 100, a snap at x 130 gives g = 1.3, a point at 100 and a Dist of 1.
                t = float(g);
                q = {float(p.x), float(p.y), float(p.z)};
            }
        }
        d = Length(point - q);
    }
    if (s < 0 || size_t(s) >= cps.size())
        s = 0;
    if (link) {
        // The wall is recorded by the id of its starting point, which GetWallFrame looks up again,
        // so the link does not rest on an index.
        link->ID = cps[size_t(s)].id;
        link->Dist = std::clamp(t, 0.0f, 1.0f);
        link->Index = Handle().Index;
        link->Magic = Handle().Magic;
    }
    if (nearest)
        *nearest = q;
    return d;
}

// Builds the matrix that puts a hosted object on its wall. On failure out is the identity, so
// callers must check the result. Only points of the first curve count as walls.
bool Building::GetWallFrame(Mat4& out, const HostLink& link, float elevation, const Vec3& scale) const
{
    out = kIdentityMatrix;
    if (m_shape.curves.empty())
        return false;
    const int32_t found = m_shape.FindPointById(link.ID);
    const std::vector<CurvePoint>& cps = m_shape.curves[0]->points;
    if (found < 0 || SubObjectId::Curve(found) != 0)
        return false;
    const int i = SubObjectId::Point(found);
    if (size_t(i) >= cps.size())
        return false;
    const int kind = RoofKind(cps[size_t(i)].data[0]);
    std::vector<Vec3> pts;
    m_shape.GetWorldPoints(pts);
    const Vec3 a = pts[size_t(i)];
    Vec3 b = pts[(size_t(i) + 1) % pts.size()];
    // The end of the wall at base height is the frame's origin. Both u and the length ul are
    // level, so sloping ground does not change where an object sits along the wall.
    b.y = BaseHeight;
    Vec3 u{a.x - b.x, 0.0f, a.z - b.z};
    const float ul = std::sqrt(u.x * u.x + u.z * u.z);
    if (ul > 0.0f)
        u = u * (1.0f / ul);
    Vec3 n{-u.z, 0.0f, u.x};
    const float nl = Length(n);
    if (nl > 0.0f)
        n = n * (1.0f / nl);
    Mat4 frame;
    Mat4Orient(frame, b, b + n, {0, 1, 0});
    Mat4 local = kIdentityMatrix;
    Vec3 normal{0, 0, 0};
    PolygonNormal(normal, pts.data(), int(pts.size()));
    // A footprint drawn clockwise seen from above turns the object to face out again.
    if (normal.y < 0.0f)
        Mat4RotateY(local, 3.1415927f);
    // Dist counts from the wall's start but the frame from its end, hence the turn: on a 200 unit
    // wall a Dist of 0.25 becomes 150 from the end, which is 50 from the start.
    const float along = (1.0f - link.Dist) * ul;
    float inset = 0.0f;
    // Above the break of a kind 3 roof the object moves by the level run the lower slope needs to
    // climb UpperOffset. With WallHeight 96 and UpperOffset 24 this applies above 120, and at a
    // pitch of 45 degrees the inset is 24.
    if (kind == 3 && elevation > UpperOffset + WallHeight)
        inset = UpperOffset / std::tan(RoofPitch * 0.017453292f);
    local[12] = along;
    local[13] = elevation;
    local[14] = inset;
    Mat4 placed = local;
    Mat4Multiply(placed, frame);
    // The scale comes before the placement, so it resizes the object without stretching its
    // position on the wall.
    Mat4 scaled = kIdentityMatrix;
    Mat4ScaleVec(scaled, scale);
    Mat4Multiply(scaled, placed);
    out = scaled;
    return true;
}

// An object that is not in the list is ignored, and at most one entry is removed.
void Building::RemoveWallObject(const Object* object)
{
    const ObjectHandle handle = object ? object->Handle() : kNoHandle;
    const auto it = std::find(WallObjects.begin(), WallObjects.end(), handle);
    if (it != WallObjects.end())
        WallObjects.erase(it);
}

void Building::ReplaceWallObjects()
{
    // A copy: a wall object that re-finds its wall may change the list.
    const std::vector<ObjectHandle> handles = WallObjects;
    for (const ObjectHandle& h : handles) {
        // Dead handles are passed over but stay in the list; Rebuild removes them.
        Object* object = FromHandle(h);
        if (object && object->IsKindOf(WallObject::kClassId))
            object->SetTransform(object->GetTransform());
    }
}

void Building::CollectFollowers(std::vector<Object*>& list, int mode) const
{
    if (mode != -1)
        return;
    for (const ObjectHandle& h : WallObjects) {
        Object* object = FromHandle(h);
        if (!object || !object->IsKindOf(WallObject::kClassId) || !static_cast<WallObject*>(object)->IsHosted())
            continue;
        // The caller's list may already hold the object, and adding it twice would make it be
        // handled twice.
        if (std::find(list.begin(), list.end(), object) == list.end())
            list.push_back(object);
    }
}

void Building::AddDependents(std::vector<Object*>& list, int subObjectId) const
{
    AddHostedObjects(list, subObjectId, WallObject::kClassId);
}

void Building::TransformShape(const Mat4& matrix)
{
    Object::TransformShape(matrix);
    if (!Mat4IsMirrored(matrix))
        return;
    // The walls run the other way round after a mirror: each hosted object keeps its place by
    // the other end of its wall and turns over with it.
    std::vector<Object*> followers;
    // The followers are gathered into a separate list first, so a change to WallObjects during the
    // calls cannot upset the loop.
    CollectFollowers(followers, -1);
    for (Object* object : followers)
        object->OnHostMirrored();
}

float Building::GetPlanShadowOffset() const
{
    // An own offset is measured from the outline's edge, which a wide outline moves out by half
    // its width.
    float offset = Object::GetPlanShadowOffset();
    // With an own offset of 12 and an outline 4 wide the result is 14. The half width counts only
    // while the custom plan look draws an outline.
    if ((AdvFlags & AdvCustomShadowOffset) && RoofLook.CustomView && RoofLook.PlanLineStyle.type != 0)
        offset += RoofLook.PlanLineStyle.width / 2;
    return offset;
}
