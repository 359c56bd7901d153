// The door and window panel over real rows and controls: the glass and interior rows show only
// when every selected object has glass, and the interior rows follow "Show interior".
#include "app/App.h"
#include "hardscape/buildings/Door.h"
#include "hardscape/buildings/DoorPropDlg.h"
#include "hardscape/buildings/Window.h"
#include "hardscape/buildings/WindowPropDlg.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/MeshData.h"
#include "render/MirrorSurface.h"
#include "render/ModelMesh.h"
#include "ui/UIControl.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A window the panel finds again by its handle.
struct HeldWindow : Window
{
    HeldWindow() : Window(App::AllocHandle()) { App::AdoptControl(this); }
};

class WallObjectPanel : public UiTest
{
protected:
    // The panel was created on the base fixture's host, so it is released first, while that host
    // is still there.
    void TearDown() override
    {
        panel.reset();
        UiTest::TearDown();
    }
    // The first selected object builds the panel for the whole selection, so the list must not be
    // empty and its first object must be a door or a window for the cast to hold. Ownership moves
    // from the returned pointer to the fixture, and a second call replaces the earlier panel,
    // which lets a test open one per case.
    void Open(const std::vector<Object*>& selection)
    {
        panel.reset(static_cast<WallObjectPropDlg*>(selection.front()->NewPropDlg(selection).release()));
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 900});
        panel->ShowWindow(true);
    }
    // A control that does not exist counts as not shown, so a false result alone does not prove
    // that the row was built.
    bool Shown(int id) { return panel->FindControl(id) && !panel->FindControl(id)->hidden; }
    bool Enabled(int id) { return panel->FindControl(id) && panel->FindControl(id)->IsEnabled(); }
    // One surface in the list, with nothing set on it, is enough for the window to count as having
    // glass.
    static void GiveGlass(WallObject& o) { o.MirrorSurfaces.push_back(std::make_unique<MirrorSurface>()); }
    // The mesh carries empty data: the interior rows depend on a clip mesh being present, not on
    // its shape.
    static void GiveClip(WallObject& o)
    {
        auto* mesh = new ModelMesh;
        mesh->data = new MeshData;
        o.ClipMeshes.Add(mesh);
    }
    std::unique_ptr<WallObjectPropDlg> panel;
};

} // namespace

TEST_F(WallObjectPanel, OneWindowWithoutGlassHidesTheGlassAndInteriorRows)
{
    auto* a = new HeldWindow();
    auto* b = new HeldWindow();
    GiveGlass(*a);
    Open({a, b});
    for (int id : {20, 21, 27, 28, 35})
        EXPECT_FALSE(Shown(id)) << id;
    // The width row stays, so the missing rows above are not the result of an empty panel.
    EXPECT_TRUE(Shown(14));
    // The same panel is kept: Refresh has to look at the objects again and bring the five rows
    // back.
    GiveGlass(*b);
    panel->Refresh();
    for (int id : {20, 21, 27, 28, 35})
        EXPECT_TRUE(Shown(id)) << id;
}

TEST_F(WallObjectPanel, InteriorRowsFollowShowInteriorAndTheFacadeSwitches)
{
    // The first four flags set up the window, the last three are the expected states of rows 28
    // and 30, of row 31, and of rows 33 and 35. With interior, clip and facade on but defaults on
    // too, row 31 is enabled while 33 and 35 stay disabled.
    struct Case
    {
        bool interior, clip, facade, defaults;
        bool tints, facadeRows, roomRows;
    };
    for (const Case& c : {Case{false, true, true, false, false, false, false},
                          Case{true, false, true, false, false, false, false},
                          Case{true, true, false, false, true, false, false},
                          Case{true, true, true, true, true, true, false},
                          Case{true, true, true, false, true, true, true}}) {
        auto* w = new HeldWindow();
        GiveGlass(*w);
        if (c.clip)
            GiveClip(*w);
        w->ShowInterior = c.interior;
        w->AddFacade = c.facade;
        w->FacadeDefaults = c.defaults;
        Open({w});
        EXPECT_EQ(Enabled(28), c.tints) << c.interior << c.clip;
        EXPECT_EQ(Enabled(30), c.tints) << c.interior << c.clip;
        EXPECT_EQ(Enabled(31), c.facadeRows) << c.facade;
        EXPECT_EQ(Enabled(33), c.roomRows) << c.defaults;
        EXPECT_EQ(Enabled(35), c.roomRows) << c.defaults;
        // Row 27 stays enabled in all five cases, even with the interior switched off or no clip
        // mesh.
        EXPECT_TRUE(Enabled(27));
    }
}

TEST_F(WallObjectPanel, HelpTopicsOfDoorsAndWindows)
{
    auto* d = new Door(App::AllocHandle());
    App::AdoptControl(d);
    auto* w = new HeldWindow();
    std::unique_ptr<PropDlg> doorPanel = d->NewPropDlg({d});
    std::unique_ptr<PropDlg> windowPanel = w->NewPropDlg({w});
    EXPECT_EQ(doorPanel->HelpTopic(), 582);
    EXPECT_EQ(windowPanel->HelpTopic(), 584);
    // A panel set up for the class defaults has its own topic, one below that of the panel on
    // placed objects: 581 against 582, and 583 against 584.
    DoorPropDlg doorDefaults;
    doorDefaults.InitForDefaults(&Door::DefaultProps(), Door::kClassId);
    WindowPropDlg windowDefaults;
    windowDefaults.InitForDefaults(&Window::DefaultProps(), Window::kClassId);
    EXPECT_EQ(doorDefaults.HelpTopic(), 581);
    EXPECT_EQ(windowDefaults.HelpTopic(), 583);
}
