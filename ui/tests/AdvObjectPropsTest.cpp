// The advanced object properties dialog: mixed and disabled boxes, the render-view rules, the
// offset held to its bounds, and OK making one step only when something changes.
#include "ui/AdvObjectProps.h"

#include "app/App.h"
#include "core/Measure.h"
#include "document/tests/CommandFixture.h"
#include "objects/ClassIds.h"
#include "ui/tests/PanelDesignHost.h"

#include <cmath>

namespace {
using Box = AdvObjectPropsCmd::Box;

// The tests drive AdvObjectProps without making its window: they build it over a list of objects,
// write its values and offsetText as a user's input would, and call the handlers themselves. In
// values, 0 is a ticked box, 1 a clear one and 2 a mixed one, so an expected 0 means on. The
// command count and undo show what OK did to the document.
class AdvObjectPropsDialog : public CommandFixture
{
protected:
    // Declared before guard, which refers to it and so has to be destroyed first.
    PanelDesignHost design;
    ScopedHost<DesignHost> guard{design};
};
} // namespace

TEST_F(AdvObjectPropsDialog, ValuesMixAndBoxesEnableByWhatTheObjectsSupport)
{
    Object* a = Add(ClassIds::Plant);
    Object* b = Add(ClassIds::Plant);
    b->SetStateBits(Object::StatePlanShadow, false);
    AdvObjectProps dialog(std::vector<Object*>{a, b});
    // One casts plan shadows, the other cannot: mixed, and OK leaves both alone.
    EXPECT_EQ(dialog.values[Box::PlanShadow], 2);
    // One object that supports the shadow is enough to enable the box, though the other does not.
    EXPECT_TRUE(dialog.enabled[Box::PlanShadow]);
    EXPECT_EQ(dialog.values[Box::RenderInPlan], 0);
    EXPECT_EQ(dialog.values[Box::CustomShadowOffset], 1);
    EXPECT_EQ(dialog.MakeCommand(), nullptr);
    const int steps = App::CommandCount();
    dialog.OnOK();
    EXPECT_EQ(App::CommandCount(), steps);

    // Only a group: every box disabled, and no step.
    Object* group = Add(ClassIds::Group);
    AdvObjectProps groups(std::vector<Object*>{group});
    for (bool on : groups.enabled)
        EXPECT_FALSE(on);
    EXPECT_EQ(groups.MakeCommand(), nullptr);
}

TEST_F(AdvObjectPropsDialog, OneViewStaysOnAndTheOffsetKeepsItsBounds)
{
    Object* plant = Add(ClassIds::Plant);
    AdvObjectProps dialog(std::vector<Object*>{plant});
    ASSERT_TRUE(dialog.enabled[Box::RenderInPerspective]);
    dialog.values[Box::RenderInPerspective] = 1;
    dialog.values[Box::RenderInPlan] = 1;
    // Both views are clear at this point, the state just after the user cleared the plan box; the
    // handler answers by ticking the other view.
    dialog.OnRenderInPlan();
    EXPECT_EQ(dialog.values[Box::RenderInPerspective], 0);
    dialog.values[Box::RenderInPlan] = 1;
    dialog.values[Box::RenderInPerspective] = 1;
    dialog.OnRenderInPerspective();
    EXPECT_EQ(dialog.values[Box::RenderInPlan], 0);

    // Without a perspective view the plan box cannot be unchecked.
    plant->SetStateBits(Object::StatePerspective, false);
    AdvObjectProps planOnly(std::vector<Object*>{plant});
    EXPECT_FALSE(planOnly.enabled[Box::RenderInPerspective]);
    EXPECT_FALSE(planOnly.enabled[Box::RenderInPlan]);
    planOnly.values[Box::RenderInPlan] = 1;
    // The other view is not supported and cannot take over, so the handler ticks the plan box
    // again.
    planOnly.OnRenderInPlan();
    EXPECT_EQ(planOnly.values[Box::RenderInPlan], 0);
    // Put back because the offset cases go on with the first dialog, which is over this same
    // plant.
    plant->SetStateBits(Object::StatePerspective, true);

    struct Case
    {
        const wchar_t* typed;
        float inches;
    } cases[] = {{L"30\"", 24}, {L"0.5\"", 1}, {L"12\"", 12}, {L"nan", 1}};
    // 30 comes down to 24, 0.5 goes up to 1 and 12 stays. A NaN fails every ordered comparison, so
    // a plain range check would let it through; it has to end at 1.
    for (const Case& c : cases) {
        dialog.offsetText = c.typed;
        dialog.OnOffsetKillFocus();
        EXPECT_NEAR(ParseLength(dialog.offsetText), c.inches, 0.05) << c.typed << " -> " << dialog.offsetText;
    }
}

TEST_F(AdvObjectPropsDialog, OkMakesOneStepThatUndoPutsBack)
{
    Object* plant = Add(ClassIds::Plant);
    AdvObjectProps dialog(std::vector<Object*>{plant});
    dialog.values[Box::PlanShadow] = 0;
    dialog.values[Box::CustomShadowOffset] = 0;
    dialog.offsetText = L"30\"";
    const int steps = App::CommandCount();
    dialog.OnOK();
    EXPECT_EQ(App::CommandCount(), steps + 1);
    // OK holds the offset to its bounds by itself: the 30 typed above never went through
    // OnOffsetKillFocus.
    EXPECT_FLOAT_EQ(plant->GetPlanShadowOffset(), 24);
    App::UndoCommand();
    EXPECT_FALSE(plant->AdvFlags & Object::AdvCustomShadowOffset);
}
