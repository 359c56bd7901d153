// A road stripe over a road in the plan: the asphalt's fill is drawn first and the paint over it,
// since the paint tests the depth of what lies under it but writes none of its own.
#include "core/MathConst.h"
#include "core/Mat4.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/RoadStripe.h"
#include "objects/properties/PropList.h"
#include "render/Camera.h"
#include "render/ContextMeshDrawPass.h"
#include "render/MeshQueue.h"
#include "render/RenderContext.h"
#include "render/RenderTarget.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/PlanShapeShader.h"
#include "render/shaders/ShaderItem.h"
#include "render/tests/PlanListFixture.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The plan's children as the plan's parent numbers them: the shape fills and the decal meshes,
// which the paint's material (shader 11) is drawn with in the plan.
constexpr int kRoadStripePlanFillChild = PlanShapeShader::kSlot - 82;
constexpr int kRoadStripePlanDecalChild = 99 - 82;

class RoadStripePlan : public PlanListFixture
{
protected:
    void SetUp() override { SetUpPlan(500, 0); }
};

} // namespace

TEST_F(RoadStripePlan, ThePaintIsDrawnOverTheAsphaltItLiesOn)
{
    // A road 336 wide along x without sidewalks, and a stripe down its middle.
    Road::InitDefaultProps();
    Road road;
    road.CreateFromPoints({{0, 0, -168}, {1000, 0, -168}, {1000, 0, 168}, {0, 0, 168}},
                          std::vector<int>(4, CurvePoint::Line));
    for (CurvePoint& p : road.GetShape()->curves[0]->points)
        p.data[0] = 0;
    road.MarkChanged(1);
    road.Rebuild();
    RoadStripe::InitDefaultProps();
    RoadStripe stripe;
    stripe.InitFromPoints({{100, 0, 0}, {400, 0, 0}, {700, 0, 0}, {900, 0, 0}},
                          std::vector<int>(4, CurvePoint::Line), false, RoadStripe::DefaultProps());
    stripe.Rebuild();

    // The asphalt in the 3D look, in a plan look of its own, and in one half see-through; the grid
    // (the background) stays under an opaque one.
    const struct
    {
        bool custom;
        float transparency;
        float key;
        int list, depthStencil;
    } cases[] = {
        {false, 0, PlanShader::kUnderlayKey, 1, 2},   // opaque: the underlay, writing its depth
        {true, 0, PlanShader::kUnderlayKey, 1, 2},    // opaque in a plan look of its own
        {true, 50, PlanShader::kBackgroundKey, 0, 1}, // see-through: the background, depth tested only
    };
    for (const auto& c : cases) {
        FlushShaders();
        road.surfaceMaterial.CustomView = c.custom;
        road.surfaceMaterial.PlanTransp = c.transparency;
        // Drawn in the design's order, the road (a region) before the stripe, as a frame does.
        if (!m_view->meshQueue.instancePool)
            m_view->meshQueue.instancePool = m_device->vertexPool;
        ContextMeshDrawPass meshes;
        SetCurrentMeshDrawPass(&meshes);
        road.Draw();
        stripe.Draw();
        FlushMeshQueue(m_view->meshQueue);
        SetCurrentMeshDrawPass(nullptr);

        const PlanListItem fill = FindPlanItem(kRoadStripePlanFillChild);
        const PlanListItem paint = FindPlanItem(kRoadStripePlanDecalChild);
        ASSERT_NE(fill.item, nullptr) << "the road's plan fill, custom " << c.custom;
        ASSERT_NE(paint.item, nullptr) << "the stripe's paint, custom " << c.custom;
        EXPECT_EQ(fill.item->sortKey, c.key) << c.custom << " " << c.transparency;
        EXPECT_EQ(fill.list, c.list) << c.custom << " " << c.transparency;
        EXPECT_EQ(fill.item->depthStencilChoice, c.depthStencil) << c.custom << " " << c.transparency;
        // The paint's mesh keeps the meshes' own key: the underlay, tested against the depth only.
        EXPECT_EQ(paint.item->sortKey, PlanShader::kUnderlayKey);
        EXPECT_EQ(paint.list, 1);
        EXPECT_EQ(paint.item->depthStencilChoice, 1);
        // So the paint, an inch over the ground, comes after the asphalt and shows on it.
        EXPECT_LT(fill.position, paint.position) << c.custom << " " << c.transparency;
    }
}
