// End to end on the offscreen platform: a two-page wizard whose second page renames entries of
// a list, over the perspective toolbar, all driven by scripted clicks and keys and checked by
// state and pixels.
#include "ui/ListCtrl.h"
#include "platform/window/DialogSeams.h"
#include "ui/PerspToolbar.h"
#include "ui/UiHost.h"
#include "ui/WizardDialog.h"
#include "ui/WizardPage.h"
#include "ui/tests/UiTestHost.h"

namespace {

class EndToEndNamePage : public WizardPage
{
public:
    EndToEndNamePage() : WizardPage(200, 300, 200) {}
    ListCtrl list;
    std::vector<std::wstring> renamed;

protected:
    bool OnInitDialog() override
    {
        list.Create(this, {10, 30, 210, 130}, 50);
        list.EnableRename(true);
        for (const wchar_t* name : {L"Front yard", L"Patio"})
            list.InsertItem(list.GetItemCount(), name);
        return WizardPage::OnInitDialog();
    }
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        if (msg == ListCtrl::kRenameMessage) {
            const auto& text = *reinterpret_cast<const std::wstring*>(lParam);
            renamed.push_back(text);
            list.SetItemText(list.GetSelection(), text);
            return 0;
        }
        return WizardPage::OnMessage(msg, wParam, lParam);
    }
};

class EndToEndIntroPage : public WizardPage
{
public:
    EndToEndIntroPage() : WizardPage(100, 300, 200) {}
};

void ClickAndPump(ScriptedInput& input, Wnd* wnd, Point point)
{
    input.Click(wnd, point);
    PumpPostedMessages();
}

} // namespace

TEST_F(UiTest, WizardWithARenamingListOverThePausedToolbar)
{
    TheUiHost().PauseCount() = 0;
    PerspToolbar toolbar(host.get());
    toolbar.MoveWindow({0, 0, 400, RowHeight() + BaseUnitY()});
    const Rect words{260, 0, 400, RowHeight() + BaseUnitY()};
    EXPECT_EQ(Stats(toolbar.Grab(), words).dark, 0);

    EndToEndIntroPage intro;
    EndToEndNamePage names;
    WizardDialog wizard(host.get(), 0);
    wizard.pages = {&intro, &names};
    int darkWhileOpen = 0;
    SetModalHook([&](Dialog&) {
        wizard.ShowWindow(true);
        // The open wizard pauses the animation: the toolbar says so.
        darkWhileOpen = Stats(toolbar.Grab(), words).dark;
        EXPECT_EQ(toolbar.PauseButton().icon, PerspToolbar::kPausedIcon);
        ClickAndPump(*input, &wizard.NextButton(), {10, 8});
        ASSERT_TRUE(names.active);
        EXPECT_TRUE(wizard.FinishButton().IsWindowVisible());
        EXPECT_FALSE(wizard.NextButton().IsWindowVisible());
        const int row = ListCtrl::ItemHeight();
        ClickAndPump(*input, &names.list, {30, row + row / 2});
        // The selected row is drawn in the selection colour.
        EXPECT_GT(Stats(names.list.Grab(), {0, row, 150, 2 * row}).coloured, 100);
        EXPECT_EQ(Stats(names.list.Grab(), {0, 0, 150, row}).coloured, 0);
        ClickAndPump(*input, &names.list, {30, row + row / 2});
        ASSERT_NE(names.list.RenameEdit(), nullptr);
        input->Key('A', true);
        input->Type(L" Back patio ");
        input->Key(VK_RETURN);
        PumpPostedMessages();
        ClickAndPump(*input, &wizard.FinishButton(), {10, 8});
    });
    EXPECT_EQ(wizard.DoModal(host.get()), WizardDialog::kFinishId);
    SetModalHook({});
    EXPECT_GT(darkWhileOpen, 20);
    EXPECT_EQ(names.renamed, std::vector<std::wstring>{L"Back patio"});
    EXPECT_EQ(names.list.GetItemText(1), L"Back patio");
    // The pause lasts as long as the wizard object.
    EXPECT_EQ(TheUiHost().PauseCount(), 1);
}
