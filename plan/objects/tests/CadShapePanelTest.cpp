// The plan shape's panel: the fill rows wait for a closed outline; the creation options of the
// tools' defaults act as radio buttons.
#include "objects/properties/PropList.h"
#include "plan/objects/CadArc.h"
#include "plan/objects/CadCircle.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadShapePropDlg.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives property panels over a PropList and checks which controls are enabled and how choosing
// one row changes its neighbours. A test fills or copies a list, passes its address to the panel
// through InitForDefaults and then calls Show, which creates the controls and refreshes them.
// Results are read from the controls or back from that same list.
class CadShapePanel : public UiTest
{
protected:
    void TearDown() override
    {
        // The panel was created on the host, so it goes before the base class tears down.
        panel.reset();
        UiTest::TearDown();
    }
    void Show()
    {
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 700});
        panel->ShowWindow(true);
        panel->Refresh();
    }
    std::unique_ptr<PropDlg> panel;
    PropList rows;
};

TEST_F(CadShapePanel, AnOpenOutlineDisablesTheFillRows)
{
    for (bool closed : {false, true}) {
        CadShape shape;
        shape.GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, {0, 0, 0}, closed);
        shape.Rebuild();
        EXPECT_EQ(shape.NewPropDlg({&shape})->HelpTopic(), 724);
        // The shape's own rows, shown as a panel shows them.
        rows.clear();
        shape.GetProps(rows);
        auto* shown = new CadShapePropDlg(724);
        panel.reset(shown);
        shown->InitForDefaults(&rows, CadShape::kClassId, -1, 13, 26, 28, -1);
        Show();
        ASSERT_NE(panel->FindControl(22), nullptr);
        ASSERT_NE(panel->FindControl(13), nullptr);
        EXPECT_EQ(panel->FindControl(22)->IsEnabled(), closed);
        EXPECT_EQ(panel->FindControl(13)->IsEnabled(), closed);
        ASSERT_NE(panel->FindControl(23), nullptr);
        // Row 23 is the line style, which an open outline needs as much as a closed one, so it
        // stays enabled in both passes.
        EXPECT_TRUE(panel->FindControl(23)->IsEnabled());
        // The panel goes while the rows it was given still exist; the next pass begins by clearing
        // them.
        panel.reset();
    }
}

TEST_F(CadShapePanel, CreationOptionsAreExclusive)
{
    CadCircle::InitDefaultProps();
    // A copy of the table, so the choices made here do not reach the class defaults that other
    // tests read.
    PropList circle = CadCircle::DefaultProps();
    auto* circles = new CadCirclePropDlg(718);
    panel.reset(circles);
    circles->InitForDefaults(&circle, CadCircle::kClassId, -1, 13, 26, -1, -1);
    Show();
    circle.Find(36)->value = L"1";
    circles->OnControlChanged(36);
    EXPECT_EQ(circle.ValueOf(34), L"0");
    EXPECT_EQ(circle.ValueOf(35), L"0");
    EXPECT_EQ(circle.ValueOf(36), L"1");
    panel.reset();

    CadArc::InitDefaultProps();
    PropList arc = CadArc::DefaultProps();
    auto* arcs = new CadArcPropDlg(717);
    panel.reset(arcs);
    arcs->InitForDefaults(&arc, CadArc::kClassId, -1, -1, 26, -1, -1);
    Show();
    // No value is set beforehand here: the id of the changed control is enough for the panel to
    // switch it on and the other one off. The call for 34 below swaps them again.
    arcs->OnControlChanged(35);
    EXPECT_EQ(arc.ValueOf(34), L"0");
    EXPECT_EQ(arc.ValueOf(35), L"1");
    arcs->OnControlChanged(34);
    EXPECT_EQ(arc.ValueOf(34), L"1");
    EXPECT_EQ(arc.ValueOf(35), L"0");
}

} // namespace
