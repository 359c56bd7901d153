// The region and path panels: editing modes, the toggles that go with them and their help.
#include "app/App.h"
#include "hardscape/regions/Path.h"
#include "hardscape/regions/PathPropDlg.h"
#include "hardscape/regions/Region.h"
#include "hardscape/regions/RegionPropDlg.h"
#include "objects/properties/PropList.h"
#include "ui/UIToggle.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

bool g_editPoints = false;
const std::vector<Vec3> kPanelSquare{{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}};

class RegionPanels : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        saved = PropDlg::GetServices();
        g_editPoints = false;
        PropDlg::GetServices().editPointsMode = [] { return g_editPoints; };
        PropDlg::GetServices().setEditPointsMode = [](bool on) { g_editPoints = on; };
    }
    void TearDown() override
    {
        panel.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        PropDlg::GetServices() = saved;
        UiTest::TearDown();
    }
    template <class Panel>
    Panel* Open(std::unique_ptr<Panel> made)
    {
        Panel* shown = made.get();
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 600});
        made->ShowWindow(true);
        made->Refresh();
        panel = std::move(made);
        return shown;
    }
    // A toggle the user can press: it exists and is not disabled.
    bool Offered(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle && toggle->state != -1 && toggle->IsEnabled();
    }
    int State(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle ? toggle->state : -99;
    }

    // Panels reach their objects by handle: these are registered as the program's would be.
    template <class Class>
    Class* Make()
    {
        auto* object = new Class(App::AllocHandle());
        App::AdoptControl(object);
        objects.push_back(object);
        object->InitFromOutline(kPanelSquare, {0, 0, 0, 0}, nullptr);
        return object;
    }

    std::vector<Object*> objects;
    PropDlg::Services saved;
    std::unique_ptr<PropDlg> panel;
};

TEST_F(RegionPanels, DefaultsPanelsOfferNoEditingAndTheirOwnHelp)
{
    Region::BuildPropertyTable();
    PropList regionDefaults = Region::DefaultProps();
    RegionPropDlg* region = Open(std::make_unique<RegionPropDlg>(&regionDefaults, Region::kClassId));
    EXPECT_EQ(region->HelpTopic(), 671);
    EXPECT_FALSE(Offered(RegionPropDlg::kEditBorderRow));
    EXPECT_EQ(region->GetEditMode(), 0);

    Path::InitDefaultProps();
    PropList pathDefaults = Path::DefaultProps();
    PathPropDlg* path = Open(std::make_unique<PathPropDlg>(&pathDefaults, Path::kClassId));
    EXPECT_EQ(path->HelpTopic(), 673);
    EXPECT_FALSE(Offered(RegionPropDlg::kEditBorderRow));
    EXPECT_FALSE(Offered(PathPropDlg::kEditDirectionRow));
}

TEST_F(RegionPanels, BorderEditingEndsWithTheBorder)
{
    Region& region = *Make<Region>();
    region.AddBorder = true;
    RegionPropDlg* dlg = Open(std::make_unique<RegionPropDlg>(std::vector<Object*>{&region}));
    EXPECT_EQ(dlg->HelpTopic(), 672);
    dlg->ToggleBorderEdit();
    EXPECT_EQ(region.editMode, 2);
    EXPECT_FALSE(g_editPoints);

    // Without the border the border editing stops: mode 0 and the toggle released.
    region.AddBorder = false;
    dlg->Refresh();
    EXPECT_EQ(region.editMode, 0);
    EXPECT_NE(State(RegionPropDlg::kEditBorderRow), 1);
}

TEST_F(RegionPanels, PointAndDirectionEditingTakeTurns)
{
    Path& path = *Make<Path>();
    PathPropDlg* dlg = Open(std::make_unique<PathPropDlg>(std::vector<Object*>{&path}));
    EXPECT_EQ(dlg->HelpTopic(), 674);

    dlg->ToggleDirectionEdit();
    EXPECT_EQ(path.editMode, 4);
    EXPECT_TRUE(g_editPoints);
    EXPECT_EQ(State(PathPropDlg::kEditDirectionRow), 1);
    EXPECT_EQ(path.GetShape(), &path.DirectionCurve());

    // Edit Points ends the direction editing and edits the outline.
    dlg->ToggleShapeEdit();
    EXPECT_EQ(path.editMode, 1);
    EXPECT_TRUE(g_editPoints);
    EXPECT_NE(State(PathPropDlg::kEditDirectionRow), 1);
    EXPECT_NE(path.GetShape(), &path.DirectionCurve());

    // And the reverse.
    dlg->ToggleDirectionEdit();
    EXPECT_EQ(path.editMode, 4);
    EXPECT_NE(State(RegionPropDlg::kEditPointsRow), 1);

    // Switching the custom direction off ends its editing.
    path.UseDir = false;
    dlg->Refresh();
    EXPECT_EQ(path.editMode, 0);
}

} // namespace
