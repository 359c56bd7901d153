// A click in the plan between frames picks a plant by its plan symbol, whatever render was
// activated last: the plant tool's symbol picture and a panel's preview are perspective renders,
// and after one of them a click on a plant in the plan found its model, not its symbol.
#include "app/tests/LogFixture.h"
#include "app/tests/ProgramHostScope.h"
#include "core/PickQuery.h"
#include "plants/Plant.h"
#include "plants/PlantSymbol.h"
#include "render/RenderContext.h"
#include "render/tests/ToolsPlanView.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ProgramPlantPick, APlanClickPicksTheSymbolAfterAPerspectiveRender)
{
    ProgramHostScope program;
    const ToolsPlanView tools({100, 0, 200}, 900, 400, 300);

    // A plant without its model, only its symbol: 80 in at its top, 60 in up.
    Plant plant;
    plant.PlanSymbol = std::make_unique<PlantSymbol>();
    const float white[4] = {1, 1, 1, 1};
    plant.PlanSymbol->Update({100, 60, 200}, 80, 0, nullptr, white);

    // The last render activated was a perspective one.
    RenderContext symbolPicture;
    symbolPicture.viewKind = 2;
    RenderContext* before = RenderContext::Current();
    RenderContext::Activate(&symbolPicture);

    PickQuery query;
    PickQuery::Init(query, {110, 900, 190}, {110, -900, 190}, 0, nullptr, nullptr, nullptr, 1);
    plant.IntersectRay(query);
    RenderContext::Activate(before);
    EXPECT_TRUE(query.Hit);
    EXPECT_EQ(query.HitObject, &plant);
    EXPECT_NEAR(query.HitPoint.y, 60, 1e-3f) << "the symbol's own height";
}
