// The road, sidewalk and curb panels: which rows take input, the sidewalk edit toggle and the
// panels' help.
#include "app/App.h"
#include "document/Scene.h"
#include "document/SuperFileMgr.h"
#include "hardscape/roads/Curb.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/RoadPropDlg.h"
#include "hardscape/roads/SidewalkPropDlg.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "ui/UIToggle.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class RoadPanels : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        SuperFileMgr::Create();
        LoadSidewalkSections();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
    }
    void TearDown() override
    {
        panel.reset();
        for (Object* object : objects)
            if (Object::FromHandle(object->Handle()) == object)
                App::DestroyControl(object);
        App::SetScene(nullptr);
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
    bool Offered(int id)
    {
        auto* toggle = dynamic_cast<UIToggle*>(panel->FindControl(id));
        return toggle && toggle->state != -1 && toggle->IsEnabled();
    }
    bool RowEnabled(int id)
    {
        UIControl* row = panel->FindControl(id);
        return row && row->IsEnabled();
    }
    template <class Class>
    Class* Adopt(Class* object)
    {
        App::AdoptControl(object);
        objects.push_back(object);
        return object;
    }
    Road* MakeRoad()
    {
        Road* road = Adopt(new Road(App::AllocHandle()));
        road->CreateFromPoints({{0, 0, -168}, {600, 0, -168}, {600, 0, 168}, {0, 0, 168}}, {0, 0, 0, 0});
        return road;
    }
    Sidewalk* MakeSidewalk(int curbType)
    {
        Sidewalk* walk = Adopt(new Sidewalk(App::AllocHandle()));
        walk->Outline().SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {240, 0, 0}}, {0, 0}, false);
        walk->CurbType = curbType;
        return walk;
    }

    std::vector<Object*> objects;
    PanelDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Scene* scene = nullptr;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

TEST_F(RoadPanels, NewRoadsPanelOffersNoEditing)
{
    Road::InitDefaultProps();
    PropList defaults = Road::DefaultProps();
    RoadPropDlg* dlg = Open(std::make_unique<RoadPropDlg>(&defaults, Road::kClassId));
    EXPECT_EQ(dlg->HelpTopic(), 771);
    EXPECT_FALSE(Offered(RegionPropDlg::kEditPointsRow));
    EXPECT_FALSE(Offered(RoadPropDlg::kEditSidewalkRow));
}

TEST_F(RoadPanels, SidewalkRowsFollowAddSidewalkAndCurbRowsTheCurbType)
{
    Road& road = *MakeRoad();
    road.AddSidewalk = false;
    road.CurbType = 2;
    RoadPropDlg* dlg = Open(std::make_unique<RoadPropDlg>(std::vector<Object*>{&road}));
    EXPECT_EQ(dlg->HelpTopic(), 772);
    for (const int id : {Road::kWalkBase, 103, 129, 130, 131, 132, 133, 135})
        EXPECT_FALSE(RowEnabled(id)) << id;
    for (const int id : {104, 127, 128})
        EXPECT_TRUE(RowEnabled(id)) << id;
    // The curb rows follow the curb type alone.
    EXPECT_TRUE(RowEnabled(Road::kCurbBase));
    EXPECT_TRUE(RowEnabled(RoadPropDlg::kCurbWidthRow));

    road.AddSidewalk = true;
    road.CurbType = 0;
    dlg->Refresh();
    EXPECT_TRUE(RowEnabled(129));
    EXPECT_TRUE(RowEnabled(133));
    EXPECT_FALSE(RowEnabled(Road::kCurbBase));
    EXPECT_FALSE(RowEnabled(RoadPropDlg::kCurbWidthRow));
}

TEST_F(RoadPanels, EditSidewalkTwiceEndsTheSidewalkEdit)
{
    Road& road = *MakeRoad();
    RoadPropDlg* dlg = Open(std::make_unique<RoadPropDlg>(std::vector<Object*>{&road}));
    EXPECT_TRUE(Offered(RoadPropDlg::kEditSidewalkRow));
    dlg->ToggleSidewalkEdit();
    EXPECT_EQ(road.editMode, 3);
    EXPECT_FALSE(scene->editPointsMode);
    dlg->ToggleSidewalkEdit();
    EXPECT_EQ(road.editMode, 0);
}

TEST_F(RoadPanels, CurbNoneDisablesTheCurbRows)
{
    Sidewalk& plain = *MakeSidewalk(3);
    Sidewalk& bare = *MakeSidewalk(0);
    SidewalkPropDlg* dlg = Open(std::make_unique<SidewalkPropDlg>(std::vector<Object*>{&plain, &bare}));
    EXPECT_EQ(dlg->HelpTopic(), 774);
    EXPECT_FALSE(RowEnabled(Sidewalk::kCurbBase));
    EXPECT_FALSE(RowEnabled(65));
    EXPECT_TRUE(RowEnabled(60));

    SidewalkPropDlg* one = Open(std::make_unique<SidewalkPropDlg>(std::vector<Object*>{&plain}));
    (void)one;
    EXPECT_TRUE(RowEnabled(Sidewalk::kCurbBase));
    EXPECT_TRUE(RowEnabled(65));

    Sidewalk::InitDefaultProps();
    PropList defaults = Sidewalk::DefaultProps();
    EXPECT_EQ(Open(std::make_unique<SidewalkPropDlg>(&defaults, Sidewalk::kClassId))->HelpTopic(), 773);
    Curb::InitDefaultProps();
    PropList curbDefaults = Curb::DefaultProps();
    EXPECT_EQ(Open(std::make_unique<CurbPropDlg>(&curbDefaults, Curb::kClassId))->HelpTopic(), 775);
}
