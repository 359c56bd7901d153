// The button list: a tree of toggles, one checked path, indented children joined by lines.
#include "platform/draw/DrawBitmap.h"
#include "ui/ButtonList.h"
#include "ui/Toggle.h"
#include "ui/tests/UiTestHost.h"

#include <memory>

namespace {

// The tests fill a ButtonList, send scripted mouse input to it or its buttons and read the outcome
// from the buttons' state, the scroll bar and the commands the host collected. Commands are
// posted, so PumpPostedMessages has to run between an input and a look at host->commands. MakeTree
// places the list before it calls Refresh and UpdateScroll.
class ButtonListTest : public UiTest
{
protected:
    // Two top-level entries; the first has two children.
    std::unique_ptr<ButtonList> MakeTree()
    {
        auto list = std::make_unique<ButtonList>(host.get());
        list->AddButton(L"Trees", 12000, -1, nullptr, nullptr);
        // The third argument is the index of the parent entry, with -1 for the top level: Oaks and
        // Maples hang under entry 0, Trees.
        list->AddButton(L"Oaks", 12001, 0, nullptr, nullptr);
        list->AddButton(L"Maples", 12002, 0, nullptr, nullptr);
        list->AddButton(L"Shrubs", 12003, -1, nullptr, nullptr);
        list->MoveWindow({0, 0, 200, 300});
        list->Refresh();
        list->UpdateScroll();
        return list;
    }
    std::unique_ptr<DrawBitmap> Picture() { return std::make_unique<DrawBitmap>(32, 32); }
};

} // namespace

TEST_F(ButtonListTest, MetricsFollowTheScreen)
{
    for (int dpi : {96, 144}) {
        InitUiMetrics(dpi);
        // Made anew after each InitUiMetrics, so the sizes checked belong to this round's DPI; 144
        // gives one and a half times those of 96.
        ButtonList list(host.get());
        EXPECT_EQ(list.gap, dpi == 96 ? 4 : 6);
        EXPECT_EQ(list.margin, dpi == 96 ? 4 : 6);
        EXPECT_EQ(list.pictureHeight, dpi == 96 ? 36 : 54);
        EXPECT_EQ(list.indent, dpi == 96 ? 18 : 27);
        EXPECT_EQ(list.lineStep, list.gap + RowHeight());
        list.AddButton(L"Rocks", 12000, -1, Picture(), nullptr);
        list.AddButton(L"Sand", 12001, -1, nullptr, nullptr, L"Fine sand");
        EXPECT_EQ(list.buttons[0]->GetWindowRect().Height(), list.pictureHeight);
        // The left margin has no match at the top: the first button starts at 0, so at 96 DPI the
        // second one is at 36 + 4 = 40.
        EXPECT_EQ(list.buttons[1]->GetWindowRect().top, list.pictureHeight + list.gap);
        EXPECT_EQ(list.buttons[1]->GetWindowText(), L"Fine sand");
        // Keys are found whatever their case: the entry was added as Rocks.
        EXPECT_EQ(list.FindByKey(L"ROCKS"), list.buttons[0].get());
        EXPECT_EQ(list.FindByKey(L"Gravel"), nullptr);
    }
    InitUiMetrics(96);
}

TEST_F(ButtonListTest, ParentClickReportsItsCheckedLeafAndIndentsItsChildren)
{
    auto list = MakeTree();
    // Children stay hidden as long as their parent is not checked.
    EXPECT_FALSE(list->buttons[1]->IsWindowVisible());
    EXPECT_EQ(list->buttons[3]->GetWindowRect().left, list->margin);

    // The owner checked the second child; a click on the parent keeps it.
    list->buttons[2]->SetChecked(true);
    host->commands.clear();
    input->Click(list->buttons[0].get(), {5, 5});
    PumpPostedMessages();
    ASSERT_FALSE(host->commands.empty());
    // The parent does not report its own 12000 but the checked child's 12002.
    EXPECT_EQ(host->commands.back(), 12002);
    EXPECT_TRUE(list->buttons[0]->checked);
    EXPECT_TRUE(list->buttons[2]->checked);
    EXPECT_FALSE(list->buttons[1]->checked);
    ASSERT_TRUE(list->buttons[1]->IsWindowVisible());
    const Rect child = list->buttons[2]->GetWindowRect();
    EXPECT_EQ(child.left, list->margin + list->indent);

    // The connector: left of the child at its middle, then up to the parent.
    const DrawBitmap picture = list->Grab();
    // At 96 DPI the child starts at 4 + 18 = 22, so the line runs at x = 22 - 9 = 13. The first
    // pixel is level with the child's middle; the second, 2 above its top, lies in the gap of 4
    // between the buttons.
    const int x = child.left - list->indent / 2;
    EXPECT_EQ(picture.Pixel(x, (child.top + child.bottom) / 2) & 0xFFFFFF, 0x4B4C4Eu);
    EXPECT_EQ(picture.Pixel(x, child.top - 2) & 0xFFFFFF, 0x4B4C4Eu);

    // A leaf reports itself.
    input->Click(list->buttons[3].get(), {5, 5});
    PumpPostedMessages();
    EXPECT_EQ(host->commands.back(), 12003);
    // Only one path is checked at a time, so choosing Shrubs clears Trees.
    EXPECT_FALSE(list->buttons[0]->checked);
}

TEST_F(ButtonListTest, ClicksAreIgnoredWhileNotInteractive)
{
    auto list = MakeTree();
    // The flag is set on the list, yet it silences a click made on one of its buttons.
    list->interactive = false;
    host->commands.clear();
    input->Click(list->buttons[3].get(), {5, 5});
    PumpPostedMessages();
    EXPECT_TRUE(host->commands.empty());
}

TEST_F(ButtonListTest, WheelScrollsOneLinePerMessage)
{
    auto list = std::make_unique<ButtonList>(host.get());
    for (int i = 0; i < 30; ++i)
        list->AddButton(L"Entry" + std::to_wstring(i), 12000 + i, -1, nullptr, nullptr);
    list->MoveWindow({0, 0, 200, 120});
    list->Refresh();
    list->UpdateScroll();
    ASSERT_TRUE(list->vbar.IsShown());
    const int top = list->buttons[0]->GetWindowRect().top;
    // Only the direction of the wheel counts, not the distance: -3 moves down a single lineStep,
    // and the 1 below moves back up by the same amount to 0.
    input->Wheel(list.get(), {50, 50}, -3);
    PumpPostedMessages();
    EXPECT_EQ(list->vbar.GetScrollPos(), list->lineStep);
    EXPECT_EQ(list->buttons[0]->GetWindowRect().top, top - list->lineStep);
    input->Wheel(list.get(), {50, 50}, 1);
    PumpPostedMessages();
    EXPECT_EQ(list->vbar.GetScrollPos(), 0);
}
