// The advanced options of the selection as one undoable step: offsets kept to 1..24 inches
// however the text arrives, untouched boxes change nothing, and the plan box cannot hide an
// object that has no other view.
#include "document/AdvObjectPropsCmd.h"
#include "document/tests/CommandFixture.h"

#include <memory>

namespace {
class AdvancedProps : public CommandFixture
{
protected:
    // Every box left as it is (mixed).
    static AdvObjectPropsCmd::Values Untouched()
    {
        AdvObjectPropsCmd::Values values;
        values.fill(2);
        return values;
    }
};
} // namespace

TEST_F(AdvancedProps, TheCustomOffsetIsKeptWithinItsBounds)
{
    struct Case
    {
        const wchar_t* text;
        float expected;
    } cases[] = {{L"30\"", 24.0f}, {L"0.5\"", 1.0f}, {L"12\"", 12.0f}};
    for (const Case& c : cases) {
        Object* plant = Add(ClassIds::Plant);
        AdvObjectPropsCmd::Values values = Untouched();
        values[AdvObjectPropsCmd::PlanShadow] = 0;
        values[AdvObjectPropsCmd::CustomShadowOffset] = 0;
        auto command = std::make_unique<AdvObjectPropsCmd>(
            App::GetScene(), std::vector<Object*>{plant}, values, c.text);
        ASSERT_TRUE(command->HasEntries()) << c.text;
        EXPECT_FLOAT_EQ(command->Entries()[0].newOffset, c.expected) << c.text;
        App::DoCommand(std::move(command));
        EXPECT_FLOAT_EQ(plant->GetPlanShadowOffset(), c.expected) << c.text;
        EXPECT_TRUE(plant->AdvFlags & Object::AdvCustomShadowOffset);
        App::UndoCommand();
        EXPECT_FALSE(plant->AdvFlags & Object::AdvCustomShadowOffset);
    }
}

TEST_F(AdvancedProps, UntouchedBoxesMakeNoEntryAndPlanOnlyObjectsStayInPlan)
{
    Object* plant = Add(ClassIds::Plant);
    AdvObjectPropsCmd untouched(App::GetScene(), {plant}, Untouched(), L"");
    EXPECT_FALSE(untouched.HasEntries());

    // Unchecking both views of a perspective object brings the perspective view back; an object
    // without a perspective view keeps its plan view whatever the box says.
    AdvObjectPropsCmd::Values values = Untouched();
    values[AdvObjectPropsCmd::RenderInPlan] = 1;
    values[AdvObjectPropsCmd::RenderInPerspective] = 1;
    AdvObjectPropsCmd both(App::GetScene(), {plant}, values, L"");
    ASSERT_TRUE(both.HasEntries());
    EXPECT_EQ(both.Entries()[0].newFlags & (Object::AdvRenderPlan | Object::AdvRenderPerspective),
              Object::AdvRenderPerspective);
    plant->SetStateBits(Object::StatePerspective, false);
    AdvObjectPropsCmd planOnly(App::GetScene(), {plant}, values, L"");
    EXPECT_FALSE(planOnly.HasEntries());
}
