// The fence panel over real controls: its enabling rules, its help and "Save Style...".
#include "app/App.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "hardscape/walls/AddFenceTool.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FencePropDlg.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

class FencePanel : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        SuperFileMgr::Create();
        Fence::InitDefaultProps();
    }
    void TearDown() override
    {
        panel.reset();
        for (Object* fence : fences)
            delete fence;
        UiTest::TearDown();
    }
    Fence* NewFence(float z)
    {
        auto* fence = static_cast<Fence*>(App::CreateControl(Fence::kClassId));
        fence->InitFromPoints({{0, 0, z}, {96, 0, z}});
        fences.push_back(fence);
        return fence;
    }
    FencePropDlg* Open(std::unique_ptr<PropDlg> made)
    {
        panel = std::move(made);
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 600});
        panel->ShowWindow(true);
        return dynamic_cast<FencePropDlg*>(panel.get());
    }
    bool Enabled(int id) { return panel->FindControl(id) && panel->FindControl(id)->IsEnabled(); }

    // The panel's changes go to the program's undo stack.
    PanelDesignHost design;
    ScopedHost<DesignHost> guard{design};
    std::vector<Object*> fences;
    std::unique_ptr<PropDlg> panel;
};

TEST_F(FencePanel, DefaultsPanelOfTheToolSavesNoStyle)
{
    FencePropDlg* dlg = Open(FencePropDlg::ForDefaults());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->HelpTopic(), 589);
    EXPECT_EQ(dlg->Rows(), &Fence::DefaultProps());
    EXPECT_FALSE(Enabled(FencePropDlg::kSaveStyleRow));
}

TEST_F(FencePanel, SwitchesDisableTheirRowsAndSaveStyleIsForOneFence)
{
    Fence* fence = NewFence(0);
    FencePropDlg* dlg = Open(fence->NewPropDlg({fence}));
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->HelpTopic(), 590);
    EXPECT_TRUE(Enabled(FencePropDlg::kSaveStyleRow));
    dlg->OnControl(15, L"0", true);
    EXPECT_TRUE(Enabled(16));
    dlg->OnControl(15, L"1", true); // "Shadow box"
    EXPECT_FALSE(Enabled(16));
    EXPECT_TRUE(fence->ShadowBox);
    dlg->OnControl(22, L"1", true); // Ranch rails
    for (int id : {29, 30, 31, 32, 33})
        EXPECT_FALSE(Enabled(id)) << id;
    dlg->OnControl(22, L"0", true);
    EXPECT_TRUE(Enabled(30));

    Fence* other = NewFence(200);
    Open(fence->NewPropDlg({fence, other}));
    EXPECT_FALSE(Enabled(FencePropDlg::kSaveStyleRow));
}

TEST_F(FencePanel, SaveStyleSavesTheFenceAndShowsTheNewStyle)
{
    TempFolder home;
    home.UseAsHome();
    App::InitDefaultFolders();
    // The dialog names a file in the custom folder; the panel's rows are told their new texts.
    struct Saving : FakeDesignHost
    {
        bool ShowSaveStyleDialog(std::wstring& path, const std::wstring& folder) override
        {
            path = folder + L"panel.sty";
            return true;
        }
        void SetPanelRowText(int rowId, const std::wstring& text) override { rowTexts.emplace_back(rowId, text); }
        std::vector<std::pair<int, std::wstring>> rowTexts;
    } saving;
    ScopedHost<DesignHost> guard(saving);
    const std::wstring style = UserDataFolder() + L"deck_fence\\fence_style\\Custom\\panel.sty";
    Fence* fence = NewFence(0);
    FencePropDlg* dlg = Open(fence->NewPropDlg({fence}));
    dlg->OnControlChanged(FencePropDlg::kSaveStyleRow);
    EXPECT_EQ(fence->Style, style);
    EXPECT_TRUE(std::filesystem::exists(NativePath(style)));
    ASSERT_EQ(saving.rowTexts.size(), 1u);
    EXPECT_EQ(saving.rowTexts[0].first, 13);
    EXPECT_EQ(saving.rowTexts[0].second, style);
}

} // namespace
