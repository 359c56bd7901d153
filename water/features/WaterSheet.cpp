/*
 * Draws a sheet of fixed triangles and lets it be picked by its centre. The vertices go straight
 * into the render geometry and no copy is kept here, so picking relies on the bounds and centre
 * alone. The flow level is turned into two values at construction, and Draw passes them to the
 * shader.
 */
#include "water/features/WaterSheet.h"

#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/Vec2.h"
#include "objects/Object.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/RenderContext.h"
#include "render/shaders/WaterSheetShader.h"
#include "render/shaders/WaterSheetSnowDepthShader.h"
#include "water/features/WaterSurfacePick.h"

#include <algorithm>

WaterSheet::WaterSheet(const WaterVertex* v, int vertexCount, const uint32_t* ix, int indexCount, const Box3& box,
                       int flowLevel, uint32_t colourValue)
    : Water(2, box)
{
    UnpackWaterColour(colourValue, colour);
    // A null array counts as empty even if its count is positive.
    geometry = std::make_unique<WaterSheetRenderGeom>(v, v ? std::max(vertexCount, 0) : 0, ix,
                                                      ix ? std::max(indexCount, 0) : 0, false);
    flowPair[0] = SecondSheetFlowValue(flowLevel);
    flowPair[1] = FirstFlowValue(flowLevel);
}

WaterSheet::~WaterSheet() = default;

void WaterSheet::Draw()
{
    if (!g_Device)
        return;
    auto* sheets = static_cast<WaterSheetShader*>(g_Device->GetShader(53));
    if (!sheets)
        return;
    // flowPair holds the second value at index 0, so the pair is swapped here. Change the order in
    // the constructor and in both arguments of this call together.
    const float flowValues[2] = {flowPair[1], flowPair[0]};
    sheets->AddSheet(*geometry, colour, flowValues, 0.0f, flowPair[1], flowPair[0]);
}

void WaterSheet::DrawSnowDepth()
{
    if (g_Device)
        if (auto* snow = static_cast<WaterSheetSnowDepthShader*>(g_Device->GetShader(78)))
            snow->Add(*geometry);
}

void WaterSheet::SetLights(const float value[3])
{
    std::copy(value, value + 3, light);
}

void WaterSheet::RayTest(PickQuery& q, Object* owner)
{
    if (q.Mode != 1 || !(q.Flags & 8u))
        return;
    // A cheap early out: a ray that misses the box, widened by a small tolerance, can't hit.
    if (!RayIntersectBox(bounds, q.Start, q.Dir, q.Length, nullptr, 0.01f))
        return;
    const RenderContext* view = RenderContext::Current();
    if (view) {
        Vec2 screen;
        if (ProjectPoint(centre, screen, view->Viewport, view->ViewProjection) & 16u)
            return;
        if (owner) {
            // The projected centre must also fall inside the owner's view rectangle, edges
            // included. Without a view or an owner this test is skipped.
            const Rect2 rect = owner->GetViewRect();
            if (screen.x < rect.minX || screen.x > rect.maxX || screen.y < rect.minY || screen.y > rect.maxY)
                return;
        }
    }
    // The distance runs to the centre, not to where the ray enters the box. A centre 50 away loses
    // to an earlier hit at 40.
    const float t = Length(centre - q.Start);
    if (t < q.HitDist && t >= 0 && t < q.Length) {
        q.HitDist = t;
        q.Hit = true;
        q.HitPoint = centre;
        q.HitSub = kWaterHitKind;
        q.HitItem = -1;
        q.HitWater = this;
        q.HitObject = owner;
        // Called last, so the callback sees a complete hit record.
        if (q.OnHit)
            q.OnHit(q);
    }
}
