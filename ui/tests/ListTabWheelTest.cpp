// The list control, the tab bar, the splitter and the navigation wheel.
#include "app/App.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceManagers.h"
#include "document/SuperFileMgr.h"
#include "platform/window/WindowMessages.h"
#include "render/DrawQueue.h"
#include "render/Texture.h"
#include "settings/Settings.h"
#include "ui/HSplitter.h"
#include "ui/ListCtrl.h"
#include "ui/NavWheel.h"
#include "ui/Tabbar.h"
#include "objects/tests/FakeDesignHost.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/tests/UiTestHost.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records what the list sends its parent: the text of each rename message and the item of each
// LVN_ITEMCHANGED notification. Everything still goes on to HostWnd, so recording changes no
// behaviour.
class ListRenameHost : public HostWnd
{
public:
    std::vector<std::wstring> names;
    std::vector<int> notified;

protected:
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        // The message carries a pointer to the new name in lParam. push_back copies the string, so
        // the record does not depend on how long the sender keeps it.
        if (msg == ListCtrl::kRenameMessage)
            names.push_back(*reinterpret_cast<const std::wstring*>(lParam));
        if (msg == WM_NOTIFY) {
            const auto* n = reinterpret_cast<const ListNotify*>(lParam);
            if (n->code == LVN_ITEMCHANGED)
                notified.push_back(n->item);
        }
        return HostWnd::OnMessage(msg, wParam, lParam);
    }
};

// A 200 by 100 list of three rows inside a visible popup that records its messages. Renaming is
// left off here, so a case that wants it must call EnableRename first.
class ListTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        parent = std::make_unique<ListRenameHost>();
        ASSERT_TRUE(parent->CreatePopup(nullptr, {100, 100, 400, 300}, kWndVisible));
        ASSERT_TRUE(list.Create(parent.get(), {0, 0, 200, 100}, 7));
        for (const wchar_t* name : {L"Top", L"Gate", L"A very long name that cannot fit in the row at all, not at all"})
            list.InsertItem(list.GetItemCount(), name);
    }
    void TearDown() override
    {
        // The list is a child window of the parent but also a member that outlives parent.reset(),
        // so its window is destroyed first.
        list.DestroyWindow();
        parent.reset();
        UiTest::TearDown();
    }
    // The middle of row i in the list's own coordinates, for an unscrolled list. With rows 16 px
    // high, row 1 is hit at y = 16 + 8 = 24.
    Point Row(int i) const { return {20, i * ListCtrl::ItemHeight() + ListCtrl::ItemHeight() / 2}; }
    std::unique_ptr<ListRenameHost> parent;
    ListCtrl list;
};

} // namespace

TEST_F(ListTest, ASecondClickRenamesTrimmedAndEscapeReportsNothing)
{
    EXPECT_EQ(ListCtrl::ItemHeight(), 16);
    list.EnableRename(true);
    // The first click merely selects the row. A rename starts when a click lands on the row that
    // is already selected, which is why RenameEdit() is still null here.
    input->Click(&list, Row(1));
    EXPECT_EQ(list.GetSelection(), 1);
    EXPECT_EQ(list.RenameEdit(), nullptr);
    // The right button acts like the left one.
    input->RightPress(&list, Row(1));
    input->RightRelease(&list, Row(1));
    ASSERT_NE(list.RenameEdit(), nullptr);
    EXPECT_EQ(list.RenameEdit()->GetDlgCtrlID(), ListCtrl::kEditId);
    // The edit is not cut to the width of a short name such as "Gate"; it gets at least 100 px.
    EXPECT_GE(list.RenameEdit()->GetWindowRect().Width(), 100);
    input->Key('A', true);
    input->Type(L"  Back gate  ");
    input->Key(VK_RETURN);
    EXPECT_EQ(parent->names, std::vector<std::wstring>{L"Back gate"});
    // The edit goes once its own handler has returned.
    EXPECT_EQ(list.RenameEdit(), nullptr);
    PumpPostedMessages();

    // Row 1 is still selected from the first rename, so this single click is enough to open the
    // edit again.
    input->Click(&list, Row(1));
    ASSERT_NE(list.RenameEdit(), nullptr);
    input->Type(L"Nothing");
    input->Key(VK_ESCAPE);
    PumpPostedMessages();
    // The count is still the one from "Back gate": Escape closes the edit without sending a rename
    // message.
    EXPECT_EQ(parent->names.size(), 1u);
    EXPECT_EQ(list.RenameEdit(), nullptr);
    // A click on another entry only moves the selection.
    input->Click(&list, Row(0));
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_EQ(list.RenameEdit(), nullptr);
}

// Without EnableRename the list is in click mode, where a notification means a click and not a
// change of selection. Row 2 is therefore reported again by the double click although it is
// already the selected row.
TEST_F(ListTest, ClickModeNotifiesEachClickAndTheHoverFollowsTheMouse)
{
    input->Click(&list, Row(2));
    input->DoubleClick(&list, Row(2));
    EXPECT_EQ(parent->notified, (std::vector<int>{2, 2}));
    // The selection is not highlighted in click mode; the row under the mouse is.
    input->MoveTo(&list, Row(0));
    EXPECT_TRUE(list.Highlighted(0));
    EXPECT_FALSE(list.Highlighted(2));
    const DrawBitmap picture = list.Grab();
    const int h = ListCtrl::ItemHeight();
    EXPECT_GT(Stats(picture, {0, 0, 150, h}).coloured, 100);
    // Row 2 holds the long name and still counts no coloured pixels, so the measure picks up the
    // highlight and not the text.
    EXPECT_EQ(Stats(picture, {0, 2 * h, 150, 3 * h}).coloured, 0);
    input->MoveTo(parent.get(), {300, 150});
    EXPECT_FALSE(list.Highlighted(0));
    // A click below the last entry hits nothing.
    input->Click(&list, {20, 90});
    EXPECT_EQ(parent->notified.size(), 2u);
}

// Tab hits and commands at 96 DPI, then the scaled sizes at 144. A short label such as "a" gets
// the minimum width of 50, and the selected tab's extent reaches 3 px past it, to 53. So x = 51
// still hits tab 0 and x = 54 hits tab 1.
TEST_F(UiTest, TabWidthsHitsAndClicks)
{
    Tabbar bar(host.get(), 5, {{101, L"a"}, {102, L"Materials and more"}, {103, L"Plants"}}, {0, 0, 390, 40}, false);
    bar.ShowWindow(true);
    EXPECT_EQ(bar.Tabs()[0].width, 50);
    EXPECT_GT(bar.Tabs()[1].width, 50);
    int left = 0, right = 0;
    bar.GetSelectedExtent(left, right);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 53);
    // The tab right of the selected one is hit 3 px further right than drawn.
    EXPECT_EQ(bar.HitTest({51, 5}), 0);
    EXPECT_EQ(bar.HitTest({54, 5}), 1);
    // A click on the tab that is already selected sends no command. The queue is pumped before the
    // check so that a posted command would be seen.
    input->Click(&bar, {10, 5});
    PumpPostedMessages();
    EXPECT_TRUE(host->commands.empty());
    input->RightPress(&bar, {60, 5});
    input->RightRelease(&bar, {60, 5});
    PumpPostedMessages();
    EXPECT_EQ(host->commands, std::vector<int>{102});
    // SelectTab takes the command id, not the index: 103 is the third tab, index 2. Selecting from
    // code sends no command, so the count stays at 1.
    bar.SelectTab(103);
    EXPECT_EQ(bar.Selected(), 2);
    PumpPostedMessages();
    EXPECT_EQ(host->commands.size(), 1u);
    // A hidden tab keeps its entry and its width but no longer counts in the total.
    bar.Tabs()[0].visible = 0;
    EXPECT_EQ(bar.GetTotalWidth(), bar.Tabs()[1].width + bar.Tabs()[2].width);

    // The metrics are global to the program. They must be set back to 96 at the end, or later
    // cases would measure at 144. At 144 DPI the minimum tab width is 50 * 1.5 = 75.
    InitUiMetrics(144);
    Tabbar big(host.get(), 6, {{101, L"a"}}, {0, 0, 200, 60}, true);
    EXPECT_EQ(big.Tabs()[0].width, 75);
    EXPECT_EQ(Tabbar::Raise(), 5);
    InitUiMetrics(96);
}

namespace {
class SplitterTestHost : public HostWnd
{
public:
    std::vector<intptr_t> positions;

protected:
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        // The low word of wParam is the control id, 100 as given to Create below; lParam is the
        // position the splitter asks for.
        if (msg == WM_COMMAND && (wParam & 0xFFFF) == 100)
            positions.push_back(lParam);
        return HostWnd::OnMessage(msg, wParam, lParam);
    }
};
} // namespace

// The splitter's position is its bottom edge in the parent, 206 at the start. A drag reports
// positions to the parent, limited to the range and pulled to the snap value when near it.
TEST_F(UiTest, SplitterSnapsAndSkipsSmallMoves)
{
    SplitterTestHost parent;
    ASSERT_TRUE(parent.CreatePopup(nullptr, {100, 100, 400, 500}, kWndVisible));
    HSplitter splitter;
    ASSERT_TRUE(splitter.Create(&parent, {0, 200, 300, 206}, 100));
    splitter.minimum = 50;
    splitter.maximum = 380;
    splitter.snap = 150;
    input->Press(&splitter, {10, 3});
    EXPECT_EQ(splitter.Position(), 206);
    EXPECT_TRUE(parent.positions.empty());
    input->MoveTo(&splitter, {10, 4}); // 1 px: not reported
    EXPECT_TRUE(parent.positions.empty());
    input->MoveTo(&splitter, {10, -44}); // 158: within 16 px of the snap
    input->MoveTo(&splitter, {10, 250}); // past the maximum
    input->Release(&splitter, {10, 250});
    // Three reports: the snapped move, the move held at the maximum, and the release, which
    // reports the final position again even though nothing changed since the last move.
    EXPECT_EQ(parent.positions, (std::vector<intptr_t>{150, 380, 380}));
    // Press and release without moving reports the bottom edge.
    input->Press(&splitter, {10, 3});
    input->Release(&splitter, {10, 3});
    // The drag that ended at 380 did not move the splitter's own window, so its bottom edge is 206
    // again.
    EXPECT_EQ(parent.positions.back(), 206);
}

namespace {
// The program's shared textures, unless a case takes them away.
struct TextureDesign : FakeDesignHost
{
    Texture* LoadTexture(const std::wstring& path, uint32_t flags) override
    {
        return loads ? App::LoadTexture(path, flags) : nullptr;
    }
    bool loads = true;
};

// The main frame's textures of the icon strip, as a case makes them.
struct IconProgram : FakeUiHost
{
    Texture* IconTexture(int icon) override { return maker ? maker(icon) : nullptr; }
    // A plain function pointer, so a lambda assigned to it must not capture; what it works on has
    // to be static.
    Texture* (*maker)(int icon) = nullptr;
};

// Gives each case a settings object, the resource managers the wheel's textures come from, and a
// view of 600 by 400. The wheel itself is not made in SetUp, because a case may first change the
// settings or the hosts.
class WheelTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        SuperFileMgr::Create();
        App::CreateResourceManagers();
        settings = std::make_unique<Settings>();
        view = std::make_unique<HostWnd>();
        ASSERT_TRUE(view->CreatePopup(nullptr, {50, 50, 650, 450}, kWndVisible));
        // The queue is shared between cases, and some of them count its items.
        DrawQueue::Clear();
    }
    void TearDown() override
    {
        // The wheel goes first because it holds textures of the resource managers and works on the
        // view, both of which are destroyed below.
        wheel.reset();
        view.reset();
        settings.reset();
        App::DestroyResourceManagers();
        SuperFileMgr::Destroy();
        DrawQueue::Clear();
        UiTest::TearDown();
    }
    // Makes a fresh wheel in the perspective view. The Update call places it by the current
    // setting, with a mouse position outside the view, so NavWheelPos must be set before this.
    void Make()
    {
        wheel = std::make_unique<NavWheel>();
        wheel->SetView(view.get(), true);
        wheel->Update({-1, -1}, false);
    }
    // A point of the wheel by its offset from the centre, in 96-DPI pixels.
    Point At(int dx, int dy) const
    {
        // The offset is scaled but the centre is taken from the placed wheel, so the points fit
        // any position. With setting 7 the wheel spans 0 to 116 and 284 to 400, the centre is (58,
        // 342) and At(30, -20) gives (88, 322).
        const float cx = (wheel->wheel.left + wheel->wheel.right) / 2, cy = (wheel->wheel.top + wheel->wheel.bottom) / 2;
        return {int(cx) + ScalePx(dx), int(cy) + ScalePx(dy)};
    }
    TextureDesign design;
    ScopedHost<DesignHost> designGuard{design};
    IconProgram program;
    ScopedHost<UiHost> programGuard{program};
    std::unique_ptr<Settings> settings;
    std::unique_ptr<HostWnd> view;
    std::unique_ptr<NavWheel> wheel;
};
} // namespace

TEST_F(WheelTest, PlacesByTheSettingAndHitsThePartsOfTheMask)
{
    struct Place
    {
        int setting;
        float left, top;
    };
    // The wheel is 116 wide in a view of 600 by 400. Centred it starts at (600 - 116) / 2 = 242 or
    // (400 - 116) / 2 = 142, at the far edges at 484 or 284. Values outside 1 to 8, such as 9 and
    // -3, fall back to the top left corner; 0 is different and is checked further down.
    for (const Place& p : {Place{1, 242, 0}, Place{2, 242, 284}, Place{3, 0, 142}, Place{4, 484, 142},
                           Place{5, 0, 0}, Place{6, 484, 0}, Place{7, 0, 284}, Place{8, 484, 284},
                           Place{9, 0, 0}, Place{-3, 0, 0}}) {
        settings->NavWheelPos = p.setting;
        Make();
        EXPECT_FLOAT_EQ(wheel->wheel.left, p.left) << p.setting;
        EXPECT_FLOAT_EQ(wheel->wheel.top, p.top) << p.setting;
        EXPECT_FLOAT_EQ(wheel->wheel.right - wheel->wheel.left, 116) << p.setting;
    }
    settings->NavWheelPos = 7;
    Make();
    // HitTest is more than a query: it stores the part it found in state and sets the alpha to
    // fade to, 0.9 over a part and 0.25 elsewhere.
    EXPECT_EQ(wheel->HitTest(At(0, 0)), 1);
    EXPECT_EQ(wheel->state, 1);
    EXPECT_EQ(wheel->HitTest(At(-30, -20)), 3);
    EXPECT_EQ(wheel->HitTest(At(30, -20)), 4);
    EXPECT_EQ(wheel->state, 4);
    EXPECT_EQ(wheel->HitTest(At(0, 38)), 5);
    EXPECT_FLOAT_EQ(wheel->targetAlpha, 0.9f);
    // The transparent corner and outside are no part.
    EXPECT_EQ(wheel->HitTest(At(-56, -56)), 0);
    EXPECT_EQ(wheel->HitTest({400, 10}), 0);
    EXPECT_EQ(wheel->state, 0);
    EXPECT_FLOAT_EQ(wheel->targetAlpha, 0.25f);
    ASSERT_NE(wheel->TooltipAnchor(2), nullptr);
    EXPECT_EQ(wheel->TooltipAnchor(2)->GetWindowRect().Width(), 28);
    // Not in the perspective view, or with the setting 0: nothing.
    wheel->SetView(view.get(), false);
    EXPECT_EQ(wheel->HitTest(At(0, 0)), 0);
    wheel->SetView(view.get(), true);
    // The setting is read at each call, so turning the wheel off needs no new wheel.
    settings->NavWheelPos = 0;
    EXPECT_EQ(wheel->HitTest(At(0, 0)), 0);
    wheel->Draw();
    EXPECT_TRUE(DrawQueue::Items().empty());
}

TEST_F(WheelTest, DragFadesAndPutsTheCursorBack)
{
    Make();
    const Point press = At(30, -20);
    // The real cursor has to stand at the press point, since EndDrag is expected to bring it back
    // there.
    input->MoveTo(view.get(), press);
    ASSERT_EQ(wheel->HitTest(press), 4);
    wheel->BeginDrag(4);
    EXPECT_EQ(wheel->state, 8);
    EXPECT_FLOAT_EQ(wheel->targetAlpha, 1.0f);
    wheel->Update(press, true);
    AdvanceClock(100);
    wheel->Update(press, true);
    // The fade runs at 0.3 per 100 ms: from the idle 0.25 it reaches 0.55. The next 500 ms would
    // overshoot, so alpha stops at the target 1.0.
    EXPECT_NEAR(wheel->alpha, 0.55f, 1e-4);
    AdvanceClock(500);
    wheel->Update(press, true);
    EXPECT_FLOAT_EQ(wheel->alpha, 1.0f);
    input->MoveTo(view.get(), {300, 100}); // the zoom drag moved the mouse away
    wheel->EndDrag();
    EXPECT_EQ(view->ScreenToClient(Wnd::GetCursorPos()), press);
    EXPECT_EQ(wheel->state, 0);
    AdvanceClock(250);
    wheel->Update(press, false);
    // From 1.0 the 250 ms take off 0.75. The mouse is back over a part, yet alpha falls to the
    // idle value, because no HitTest has run since the drag ended.
    EXPECT_NEAR(wheel->alpha, 0.25f, 1e-4);
    wheel->Draw();
    EXPECT_EQ(DrawQueue::Items().size(), 8u);
}

// The four icons are the tool palette's pan, orbit, zoom and view-height icons that the main
// frame makes from its icon strip; the sprites that name them draw those pictures.
TEST_F(WheelTest, TheIconsArePicturesOfTheIconStrip)
{
    // Static because the maker below cannot capture. Both are cleared first, so a repeated run in
    // the same process starts empty.
    static std::vector<int> asked;
    static std::map<int, std::unique_ptr<Texture>> made;
    asked.clear();
    made.clear();
    program.maker = [](int icon) {
        asked.push_back(icon);
        auto& texture = made[icon];
        texture = std::make_unique<Texture>(L"icon", 0u);
        return texture.get();
    };
    Make();
    // The wheel asks for its icons while it is made. With the maker gone, the Draw below shows
    // that it does not ask again.
    program.maker = nullptr;
    EXPECT_EQ(asked, (std::vector<int>{12, 2, 10, 143}));
    wheel->Draw();
    std::vector<std::string> pictures;
    for (const DrawQueue::Item& item : DrawQueue::Items())
        pictures.push_back(item.texture);
    for (int icon : {12, 2, 10, 143}) {
        SCOPED_TRACE(icon);
        const std::string name = "icon:" + std::to_string(icon);
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), name), pictures.end());
        EXPECT_EQ(DrawQueue::Picture(name), made[icon].get());
        // The one use is the draw queue's: it drops to 0 after ReleasePictures, while the wheel
        // still exists.
        EXPECT_EQ(made[icon]->useCount, 1);
    }
    // The textures belong to the map, so the queue must let go of them before made.clear() deletes
    // them.
    DrawQueue::ReleasePictures();
    EXPECT_EQ(made[12]->useCount, 0);
    made.clear();
}

TEST_F(WheelTest, AMissingMaskHitsNothingAndTheSizesScale)
{
    // Must come before Make, since the wheel loads its textures there. Without a mask even the
    // centre is no part.
    design.loads = false;
    Make();
    EXPECT_EQ(wheel->HitTest(At(0, 0)), 0);
    InitUiMetrics(144);
    // The sizes follow the current metrics: 116 * 1.5 = 174 for the wheel and 28 * 1.5 = 42 for an
    // icon.
    EXPECT_EQ(NavWheel::WheelSize(), 174);
    EXPECT_EQ(2 * NavWheel::IconHalfSize(), 42);
    InitUiMetrics(96);
}

// New and Open sweep the resources nobody holds; the wheel holds its pictures, so hovering it
// afterwards still reads its mask (this once read freed pixels and ended the program).
TEST_F(WheelTest, TheSweepAtNewAndOpenLeavesTheWheelItsPictures)
{
    settings->NavWheelPos = 7;
    Make();
    ResMgr& textures = App::Resources()->Textures();
    // Repeated, so that a texture dropped after several sweeps would be noticed too.
    for (int sweep = 0; sweep < 20; ++sweep) {
        SCOPED_TRACE(sweep);
        App::PurgeResources();
        for (const wchar_t* name : {L"data\\ui\\navwheel0.dds", L"data\\ui\\navwheel1.dds", L"data\\ui\\navwheel_mask.dds"})
            EXPECT_NE(textures.Find(name), nullptr) << std::string(name, name + wcslen(name));
        struct Hover
        {
            int dx, dy, mode;
        };
        for (const Hover& h : {Hover{0, 0, 1}, Hover{-30, -20, 3}, Hover{30, -20, 4}, Hover{0, 38, 5}})
            EXPECT_EQ(wheel->HitTest(At(h.dx, h.dy)), h.mode) << h.dx << "," << h.dy;
    }
    // Once the wheel is gone its pictures are the sweep's to free.
    wheel.reset();
    // One sweep is enough now, where twenty left the mask in place while the wheel held it.
    App::PurgeResources();
    EXPECT_EQ(textures.Find(L"data\\ui\\navwheel_mask.dds"), nullptr);
}
