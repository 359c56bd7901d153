// A plant's drop shadow in the plan: its symbol's square darkens the ground beside it along the
// shadow direction, only while its advanced property asks for it and the symbol is opaque enough.
#include "objects/Object.h"
#include "plants/Plant.h"
#include "plants/PlantSymbol.h"
#include "render/PlanShadows.h"
#include "render/tests/PlanShadowView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class PlantPlanShadowTest : public PlanShadowView
{
protected:
    void SetUp() override
    {
        SetUpPlan(256);
        // An 80 in symbol at the plant's top, 4 in above the ground, with no picture (opaque
        // white).
        m_plant = std::make_unique<Plant>();
        m_plant->PlanSymbol = std::make_unique<PlantSymbol>();
        const float white[4] = {1, 1, 1, 1};
        m_plant->PlanSymbol->Update({0, 4, 0}, 80, 0, nullptr, white);
        m_plant->Bounds = {-40, 0, -40, 40, 4, 40};
        m_plant->AdvFlags |= Object::AdvCustomShadowOffset;
        m_plant->PlanShadowOffset = 24;
    }
    void TearDown() override
    {
        m_plant.reset();
        PlanShadowView::TearDown();
    }

    std::unique_ptr<Plant> m_plant;
};

TEST_F(PlantPlanShadowTest, TheSymbolDarkensTheGroundBesideItOnlyWhenAskedAndOpaque)
{
    ASSERT_TRUE(m_plant->HasState(Object::StatePlanShadow));
    const std::vector<Object*> objects = {m_plant.get()};
    const int dark = int(std::lround(std::pow(0.55f, 2.2f) * 255));
    {
        PlanShadows shadows;
        const std::vector<uint32_t> pixels = RenderShadows(shadows, objects);
        ASSERT_FALSE(pixels.empty());
        EXPECT_NEAR(ShadowAt(shadows, pixels, 52, 0), dark, 3)
            << "12 in beyond the symbol along +x";
        EXPECT_EQ(ShadowAt(shadows, pixels, -52, 0), 255);
        EXPECT_EQ(ShadowAt(shadows, pixels, 0, 0), 255) << "the symbol hides its own shadow";
    }
    struct Case
    {
        const char* what;
        bool planShadow;
        float transparency;
    } cases[] = {{"the advanced property off", false, 0},
                 {"a symbol at 30 % transparency", true, 30}};
    for (const Case& c : cases) {
        m_plant->AdvFlags = c.planShadow ? (m_plant->AdvFlags | Object::AdvPlanShadow)
                                         : (m_plant->AdvFlags & ~uint32_t(Object::AdvPlanShadow));
        m_plant->SymTransp = c.transparency;
        PlanShadows shadows;
        const std::vector<uint32_t> pixels = RenderShadows(shadows, objects);
        ASSERT_FALSE(pixels.empty()) << c.what;
        EXPECT_EQ(ShadowAt(shadows, pixels, 52, 0), 255) << c.what;
    }
}

} // namespace
