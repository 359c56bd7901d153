// A region's fill in the plan: its material's look whatever its outline, a figure eight
// included, whose crossing only the selected outline's red line shows.
#include "hardscape/regions/Region.h"
#include "render/ContextMeshDrawPass.h"
#include "render/MeshQueue.h"
#include "render/shaders/AlphaWideLineItem.h"
#include "render/shaders/PlanShapeShader.h"
#include "render/tests/PlanListFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The plan's children as the plan numbers them: the shape fills.
constexpr int kRegionPlanFillChild = PlanShapeShader::kSlot - 82;

class RegionPlanFill : public PlanListFixture
{
protected:
    void SetUp() override { SetUpPlan(120, 120); }
};

} // namespace

TEST_F(RegionPlanFill, ACrossedOutlineIsFilledWithItsMaterialsLookAsAPlainOneIs)
{
    Region::InitDefaultProps();
    const struct
    {
        const char* what;
        std::vector<Vec3> outline;
        bool crossed;
    } cases[] = {
        {"a square", {{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}}, false},
        {"a figure eight", {{0, 0, 0}, {240, 0, 240}, {240, 0, 0}, {0, 0, 240}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlushShaders();
        Region region;
        region.InitFromOutline(c.outline, {0, 0, 0, 0}, nullptr);
        region.AddBorder = false;
        region.Rebuild();
        EXPECT_EQ(region.outlineSelfIntersects, c.crossed);
        if (!m_view->meshQueue.instancePool)
            m_view->meshQueue.instancePool = m_device->vertexPool;
        ContextMeshDrawPass meshes;
        SetCurrentMeshDrawPass(&meshes);
        region.Draw();
        FlushMeshQueue(m_view->meshQueue);
        SetCurrentMeshDrawPass(nullptr);
        const PlanListItem fill = FindPlanItem(kRegionPlanFillChild);
        ASSERT_NE(fill.item, nullptr);
        // The material's picture untinted: white, opaque.
        const auto* shape = static_cast<const AlphaWideLineItem*>(fill.item);
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(shape->parms.colour[k], 1.0f) << k;
    }
}
