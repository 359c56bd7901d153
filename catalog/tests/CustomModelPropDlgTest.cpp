// The custom models' panel over real rows and controls: the two exclusive editing toggles with
// the design's edit-points mode, which rows show and take input in which mode, the selection
// growing and its undo, and the mode ending with the panel.
#include "app/App.h"
#include "catalog/CustomModel.h"
#include "catalog/CustomModelPropDlg.h"
#include "catalog/tests/BoxModelFile.h"
#include "document/Cmd.h"
#include "document/CommandStack.h"
#include "document/Scene.h"
#include "settings/Settings.h"
#include "ui/UIToggle.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Takes only the first mesh that BoxMeshes returns; front() requires that there is at least one.
ModelMesh* Box(const Box3& box)
{
    return BoxMeshes(box, PlainMaterial(0.5f, 0.5f, 0.5f)).front();
}

class CustomModelPanel : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        settings = std::make_unique<Settings>();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->NewDesign();
    }
    void TearDown() override
    {
        // The panel must go before the scene is cleared: destroying it sets the edit mode of its
        // models back to 0, so they have to be still there.
        panel.reset();
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    CustomModel* Add(float x)
    {
        auto* m = static_cast<CustomModel*>(App::CreateControl(CustomModel::kClassId));
        m->SetMeshes({Box({-5, 0, -5, 5, 10, 5})});
        m->Place({x, 0, 0}, 0);
        scene->AddObject(m);
        m->Select(true);
        m->Rebuild();
        // Clears the changes that placing, selecting and rebuilding have marked, so a test starts
        // with none pending.
        m->ClearChangeMask();
        return m;
    }
    // The selection must not be empty, as its first object makes the panel for all of them. The
    // fixture takes ownership through release(), and an earlier panel is destroyed only after the
    // new one has been made.
    CustomModelPropDlg* Open(const std::vector<Object*>& selection)
    {
        panel.reset(static_cast<CustomModelPropDlg*>(selection.front()->NewPropDlg(selection).release()));
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 900});
        panel->ShowWindow(true);
        return panel.get();
    }
    // A missing control counts as not enabled, so an expected false also passes for an id the
    // panel does not have. Shown works the same way.
    bool Enabled(int id) { return panel->FindControl(id) && panel->FindControl(id)->IsEnabled(); }
    bool Shown(int id) { return panel->FindControl(id) && !panel->FindControl(id)->hidden; }
    std::unique_ptr<Settings> settings;
    Scene* scene = nullptr;
    std::unique_ptr<CustomModelPropDlg> panel;
};

} // namespace

TEST_F(CustomModelPanel, TogglesAreExclusiveAndRowsFollowTheMode)
{
    CustomModel* m = Add(0);
    CustomModelPropDlg* p = Open({m});
    EXPECT_EQ(p->HelpTopic(), 712);
    // Calling the handler directly stands in for a click on the toggle: 40 edits points (mode 1),
    // 41 polygons (mode 2).
    p->OnControlChanged(40);
    EXPECT_TRUE(p->Pressed(40));
    EXPECT_EQ(m->editMode, 1);
    EXPECT_TRUE(m->HasTris());
    // Point mode: the mapping rows hidden, "Elevation" of the points shown, off until a point
    // is selected.
    for (int id = 32; id <= 38; ++id)
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_TRUE(Shown(47));
    EXPECT_FALSE(Enabled(47));
    m->ToggleSubObjectSelected(0, true);
    // The point was selected on the model, not through the panel, so the rows are refreshed before
    // they are read.
    p->Refresh();
    EXPECT_TRUE(Enabled(47));
    m->ToggleSubObjectSelected(0, false);

    p->OnControlChanged(41);
    EXPECT_FALSE(p->Pressed(40));
    EXPECT_TRUE(p->Pressed(41));
    EXPECT_TRUE(scene->editPointsMode);
    EXPECT_EQ(m->editMode, 2);
    // Polygons with nothing selected: material rows off, render values hidden, buttons off.
    for (int id : {23, 24, 25, 31})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id = 26; id <= 29; ++id)
        EXPECT_FALSE(Shown(id)) << id;
    for (int id : {42, 43, 44, 45, 46}) {
        EXPECT_TRUE(Shown(id)) << id;
        EXPECT_FALSE(Enabled(id)) << id;
    }
    EXPECT_TRUE(Shown(53));
    EXPECT_FALSE(Shown(54));

    panel.reset();
    EXPECT_EQ(m->editMode, 0);
}

TEST_F(CustomModelPanel, GeneralEditPointsEndsAtTheNextRefreshAndTwoModelsShowNoCounts)
{
    CustomModel* a = Add(0);
    CustomModel* b = Add(40);
    CustomModelPropDlg* p = Open({a, b});
    // The mode is set on the scene with neither toggle pressed, and the refresh turns it off
    // again.
    scene->SetEditPointsMode(true);
    p->Refresh();
    EXPECT_FALSE(scene->editPointsMode);
    // One press puts every model of the selection into polygon mode, not just the first.
    p->OnControlChanged(41);
    EXPECT_EQ(a->editMode, 2);
    EXPECT_EQ(b->editMode, 2);
    EXPECT_FALSE(Shown(53));
    EXPECT_FALSE(Shown(54));
}

TEST_F(CustomModelPanel, SelectConnectedIsUndoneAsOneStep)
{
    CustomModel* m = Add(0);
    CustomModelPropDlg* p = Open({m});
    p->OnControlChanged(41);
    m->Rebuild();
    m->ClearChangeMask();
    // With the high bit set, index 0 picks a triangle; the point test passes a plain 0.
    m->ToggleSubObjectSelected(0x40000000 | 0, true);
    p->Refresh();
    EXPECT_TRUE(Enabled(42));
    p->OnControlChanged(42);
    // Six sides of two triangles each, all reached from the one picked.
    EXPECT_EQ(m->GetSelectedTris().size(), 12u);
    EXPECT_EQ(CommandStack::GetCommand(CommandStack::CommandIndex())->Name(), L"Select");
    CommandStack::UndoCommand();
    // The undo returns to the single picked triangle, not to an empty selection, because that pick
    // was made on the model and is no part of the step.
    EXPECT_EQ(m->GetSelectedTris().size(), 1u);
}
