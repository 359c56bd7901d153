// The seat and stairs panels: which rows take input follows the boxes that govern them, later
// rules deciding the rows two rules cover; and their help topics.
#include "app/App.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/properties/PropList.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"
#include "water/pools/PoolAccessory.h"
#include "water/pools/PoolAccessoryPropDlg.h"
#include "water/pools/PoolSeat.h"
#include "water/pools/PoolSeatPropDlg.h"
#include "water/pools/PoolStairs.h"
#include "water/pools/PoolStairsPropDlg.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Opens the seat, stairs and accessory panels over objects with known settings and checks which
// rows are enabled or shown. Make creates an object and lists it for TearDown, and Open shows a
// panel and keeps it as the one the row checks read. Settings are written straight into the
// objects, so they must be in place before a panel opens or its selection is set again. TearDown
// closes the panel before it destroys the objects.
class PoolSeatPanel : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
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
    // The caller gets a plain pointer and must not delete it; TearDown destroys the object through
    // App.
    template <class T>
    T* Make()
    {
        auto* o = new T(App::AllocHandle());
        App::AdoptControl(o);
        objects.push_back(o);
        return o;
    }
    // Replaces the panel kept so far, which is destroyed only after the new one has been created
    // and refreshed.
    void Open(std::unique_ptr<PropDlg> made)
    {
        made->Create(host.get());
        made->MoveWindow({0, 0, 300, 600});
        made->ShowWindow(true);
        made->Refresh();
        panel = std::move(made);
    }
    // False for a missing row as well as a disabled one, so only a true result proves that the row
    // exists.
    bool RowEnabled(int id)
    {
        UIControl* row = panel->FindControl(id);
        return row && row->IsEnabled();
    }

    std::vector<Object*> objects;
    PanelDesignHost design;
    // Must follow design, so that it is destroyed while the host still exists.
    ScopedHost<DesignHost> guard{design};
    Scene* scene = nullptr;
    std::unique_ptr<PropDlg> panel;
};

} // namespace

TEST_F(PoolSeatPanel, SeatRowsFollowTheirBoxes)
{
    PoolSeat& seat = *Make<PoolSeat>();
    seat.UsePoolMaterial = true;
    seat.AddNosing = true;
    seat.SingleNosingTile = true;
    seat.AddTile = false;
    seat.SingleTile = false;
    Open(std::make_unique<PoolSeatPropDlg>(std::vector<Object*>{&seat}));
    EXPECT_EQ(panel->HelpTopic(), 753);
    EXPECT_FALSE(RowEnabled(16)) << "the own finish only without the pool's";
    EXPECT_TRUE(RowEnabled(45)) << "the nosing material with Add nosing tile";
    EXPECT_FALSE(RowEnabled(46)) << "a single tile has no size of its own";
    EXPECT_FALSE(RowEnabled(55));
    EXPECT_TRUE(RowEnabled(67)) << "the nosing's tile size";
    EXPECT_FALSE(RowEnabled(70)) << "the tile rows only with Add tile";
    // AddTile is off and closes row 70, yet row 71 is open because SingleTile is off: the size row
    // heeds only the rule applied last.
    EXPECT_TRUE(RowEnabled(71)) << "the tile's size row follows its own box last";

    seat.UsePoolMaterial = false;
    seat.AddNosing = false;
    seat.SingleNosingTile = false;
    // Setting the same selection again makes the open panel take in the changed fields without
    // being rebuilt.
    panel->SetSelection({&seat});
    EXPECT_TRUE(RowEnabled(16));
    EXPECT_FALSE(RowEnabled(45));
    // The reverse of the first round: nosing is off, which closes row 45, but SingleNosingTile is
    // off too and opens row 46.
    EXPECT_TRUE(RowEnabled(46)) << "a later rule decides";
    EXPECT_FALSE(RowEnabled(67));
}

TEST_F(PoolSeatPanel, StairsRowsAndHelp)
{
    PoolStairs& stairs = *Make<PoolStairs>();
    stairs.UsePoolMaterial = false;
    stairs.AddNosing = true;
    stairs.SingleNosingTile = true;
    stairs.AddTile = true;
    stairs.SingleTile = true;
    Open(std::make_unique<PoolStairsPropDlg>(std::vector<Object*>{&stairs}));
    EXPECT_EQ(panel->HelpTopic(), 751);
    EXPECT_TRUE(RowEnabled(16));
    EXPECT_TRUE(RowEnabled(48));
    // Nosing and tile are both on here, so rows 49 and 74 are closed by their single-tile boxes
    // alone, while 48 and 73 stay open.
    EXPECT_FALSE(RowEnabled(49));
    EXPECT_FALSE(RowEnabled(58));
    EXPECT_TRUE(RowEnabled(73));
    EXPECT_FALSE(RowEnabled(74));
    EXPECT_TRUE(RowEnabled(84));

    // Fills the class's default list before a panel is opened on it. Panels over defaults have
    // help topics of their own: 750 against 751 for stairs, 752 against 753 for seats.
    PoolStairs::InitDefaultProps();
    Open(std::make_unique<PoolStairsPropDlg>(&PoolStairs::DefaultProps(), PoolStairs::kClassId));
    EXPECT_EQ(panel->HelpTopic(), 750);
    PoolSeat::InitDefaultProps();
    Open(std::make_unique<PoolSeatPropDlg>(&PoolSeat::DefaultProps(), PoolSeat::kClassId));
    EXPECT_EQ(panel->HelpTopic(), 752);
}

// The accessory's water rows: shown only for a model with a pool part, the steam and its
// options closed while the water is "None".
TEST_F(PoolSeatPanel, AccessoryWaterRowsFollowThePoolPart)
{
    auto* accessory = Make<PoolAccessory>();
    // Counts a row as shown only if it exists and is not hidden, so leaving a row out and hiding
    // it pass alike.
    auto shown = [&](int id) {
        UIControl* row = panel->FindControl(id);
        return row && !row->hidden;
    };
    // Each case gives the two settings, then whether the water rows show and whether the options
    // are open. In the last, a pool part with effect 0 shows row 27 enabled but keeps row 28
    // closed.
    const struct
    {
        bool part;
        int effect;
        bool rows, options;
    } cases[] = {{false, 3, false, false}, {true, 3, true, true}, {true, 0, true, false}};
    for (const auto& c : cases) {
        accessory->hasPoolPart = c.part;
        accessory->waterEffect = c.effect;
        auto made = std::make_unique<PoolAccessoryPropDlg>();
        // The selection is handed over before Open creates and refreshes the panel, so the first
        // layout already knows the accessory.
        made->InitForSelection({accessory});
        Open(std::move(made));
        for (int id = 27; id <= 29; ++id) {
            if (panel->FindControl(id)) {
                EXPECT_EQ(shown(id), c.rows) << id << " part " << c.part;
            }
        }
        // The loop passes over missing rows; this line demands that row 27 really exists when rows
        // are expected.
        EXPECT_EQ(panel->FindControl(27) != nullptr && shown(27), c.rows) << "part " << c.part;
        if (c.rows) {
            EXPECT_TRUE(RowEnabled(27));
            EXPECT_EQ(RowEnabled(28), c.options) << "effect " << c.effect;
        }
    }
    EXPECT_EQ(panel->HelpTopic(), 759);
}
