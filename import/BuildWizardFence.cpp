/*
 * Works out in plan where a fence round a lot can run without entering a house, then creates it.
 * The house objects are reduced to flat outlines, WizardFencePoints walks the lot's rectangle
 * against them, and the resulting points initialise the fence. The style is written to the shared
 * fence defaults before the fence is created, and only when there are points to build from.
 */
#include "import/BuildWizardFence.h"

#include "core/Polyline.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/walls/Fence.h"
#include "objects/ObjectTable.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// A squared plan distance this far counts as no crossing.
constexpr float kWizardFenceNoHit = 9.999998e13f;
// The fence stops this far short of a wall.
constexpr float kWizardFenceGap = 4.0f;
constexpr int kWizardFenceStyleRow = 13;
constexpr int kWizardFenceSteppedRow = 14;
constexpr int kWizardFenceSwitchRow = 16;

// The crossing of the edge with any outline nearest to its start.
bool WizardFenceHit(const std::vector<std::vector<Vec3>>& outlines, const Vec3& from, const Vec3& to, Vec3& hit)
{
    // Distances are compared squared, and a tie keeps the earlier outline. With no crossing, hit
    // is left as it was.
    float best = kWizardFenceNoHit;
    for (const std::vector<Vec3>& outline : outlines) {
        Vec3 point{};
        float d2 = kWizardFenceNoHit;
        if (SegmentPolygonFirstHitXZ(from, to, outline, point, d2) >= 0 && d2 < best) {
            best = d2;
            hit = point;
        }
    }
    return best < kWizardFenceNoHit;
}

Vec3 WizardFenceToward(const Vec3& from, const Vec3& to)
{
    // Moves 4 units in plan from the first point towards the second and keeps the height: from (0,
    // 0) towards (30, 40) the length is 50, giving (2.4, 3.2). Coinciding points would divide by
    // zero, so the start is returned.
    const float dx = to.x - from.x, dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length <= 0.0f)
        return from;
    return {from.x + dx / length * kWizardFenceGap, from.y, from.z + dz / length * kWizardFenceGap};
}

void WizardFenceSetRow(PropList& table, int id, const std::wstring& value)
{
    if (Prop* row = table.Find(id))
        row->value = value;
}
} // namespace

void CollectHouseOutlines(const std::vector<Object*>& objects, std::vector<std::vector<Vec3>>& out)
{
    for (const Object* object : objects) {
        if (!object || (object->ClassId() != Building::kClassId && object->ClassId() != Deck::kClassId))
            continue;
        const Shape* shape = object->GetShape();
        if (!shape)
            continue;
        // A copy, so flattening it leaves the object's own shape alone.
        std::vector<Vec3> outline = shape->poly.points;
        for (Vec3& p : outline)
            p.y = 0.0f;
        out.push_back(std::move(outline));
    }
}

std::vector<Vec3> WizardFencePoints(const std::vector<std::vector<Vec3>>& outlines, const Vec2& fenceLot,
                                    const Vec3& c)
{
    const float w = fenceLot.x / 2.0f, l = fenceLot.y / 2.0f;
    // Neighbours in this array share a lot edge, with the last joining the first. A lot of 100 by
    // 60 centred on 0 gives (-50, 30), (50, 30), (50, -30), (-50, -30).
    std::array<Vec3, 4> corners = {Vec3{c.x - w, c.y, c.z + l}, Vec3{c.x + w, c.y, c.z + l},
                                   Vec3{c.x + w, c.y, c.z - l}, Vec3{c.x - w, c.y, c.z - l}};
    auto inside = [&](const Vec3& p) {
        for (const std::vector<Vec3>& outline : outlines)
            if (PointInPolygonXZ(outline, {p.x, p.z}))
                return true;
        return false;
    };
    // Four moves bring the first corner back: then all four lie inside.
    for (int moves = 0; inside(corners[0]); ++moves) {
        if (moves == 4)
            return {};
        // Rotating keeps the cyclic order, so the edges stay the same and only the starting corner
        // changes.
        std::rotate(corners.begin(), corners.begin() + 1, corners.end());
    }

    // Starting from a corner outside the house, the first edge that meets an outline also begins
    // outside it.
    int first = -1;
    Vec3 hit{};
    for (int i = 0; i < 4 && first < 0; ++i)
        if (WizardFenceHit(outlines, corners[i], corners[(i + 1) % 4], hit))
            first = i;
    std::vector<Vec3> points;
    if (first < 0) {
        points.assign(corners.begin(), corners.end());
        // With no edge crossed, the first corner is repeated to close the ring, giving five
        // points.
        points.push_back(corners[0]);
        return points;
    }
    // The fence starts near the wall, goes back to the corner before it and on round the lot in
    // reverse. If edge 2 to 3 is the first crossed, the points are the wall end, corner 2, then 1
    // and 0 while their edges are clear, stopping short of the wall met on the way from 0 to 3.
    // The fourth step would run the first crossed edge from its other end.
    points.push_back(WizardFenceToward(hit, corners[first]));
    points.push_back(corners[first]);
    int k = first;
    for (int step = 0; step < 4; ++step) {
        const int previous = (k + 3) % 4;
        if (WizardFenceHit(outlines, corners[k], corners[previous], hit)) {
            points.push_back(WizardFenceToward(hit, corners[k]));
            break;
        }
        points.push_back(corners[previous]);
        k = previous;
    }
    return points;
}

Fence* BuildWizardFence(const std::wstring& fenceStyle, const std::vector<Object*>& houseObjects,
                        const Vec3& lotCentre, const Vec2& fenceLot)
{
    std::vector<std::vector<Vec3>> outlines;
    CollectHouseOutlines(houseObjects, outlines);
    const std::vector<Vec3> points = WizardFencePoints(outlines, fenceLot, lotCentre);
    if (points.empty())
        return nullptr;
    // The wizard's choice stays the style of fences drawn by hand afterwards.
    Fence::InitDefaultProps();
    PropList& defaults = Fence::DefaultProps();
    WizardFenceSetRow(defaults, kWizardFenceStyleRow, fenceStyle);
    WizardFenceSetRow(defaults, kWizardFenceSteppedRow, L"0");
    WizardFenceSetRow(defaults, kWizardFenceSwitchRow, L"0");
    auto* fence = static_cast<Fence*>(ObjectTable::CreateControl(Fence::kClassId));
    if (!fence)
        return nullptr;
    fence->InitFromPoints(points);
    return fence;
}
