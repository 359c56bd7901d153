// The fence panel over real controls: its enabling rules, its help and "Save Style...".
#include "app/App.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "hardscape/walls/AddFenceTool.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceGatePropDlg.h"
#include "hardscape/walls/FencePropDlg.h"
#include "hardscape/walls/PanelFence.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "hardscape/walls/PanelFencePropDlg.h"
#include "catalog/ModelOptionsButton.h"
#include "document/PersistStream.h"
#include "objects/MaterialSlots.h"
#include "ui/UIModel.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Tests open a panel with Open, drive it through OnControl or OnControlChanged, then read the
// result from the controls, the fences or the host. The fixture owns the open panel and each fence
// put in the list, and its host is installed before any panel exists.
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
        // The panel was made for these fences, so it goes before they are deleted, and the base
        // fixture is torn down last.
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
    // Takes ownership of the panel and replaces the one before, so a test may call it repeatedly.
    // The result is null when the dialog is not a FencePropDlg; tests of other panels use the
    // panel member instead.
    FencePropDlg* Open(std::unique_ptr<PropDlg> made)
    {
        panel = std::move(made);
        panel->Create(host.get());
        panel->MoveWindow({0, 0, 300, 600});
        panel->ShowWindow(true);
        return dynamic_cast<FencePropDlg*>(panel.get());
    }
    // A missing row and a disabled one both give false, so only a true answer proves that the row
    // exists.
    bool Enabled(int id) { return panel->FindControl(id) && panel->FindControl(id)->IsEnabled(); }

    // The panel's changes go to the program's undo stack.
    PanelDesignHost design;
    // Declared after the host it refers to, so it is destroyed first.
    ScopedHost<DesignHost> guard{design};
    std::vector<Object*> fences;
    std::unique_ptr<PropDlg> panel;
};

TEST_F(FencePanel, DefaultsPanelOfTheToolSavesNoStyle)
{
    FencePropDlg* dlg = Open(FencePropDlg::ForDefaults());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->HelpTopic(), 589);
    // Compares addresses: the tool's panel works on the class defaults list itself, not on a copy.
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
    // One entry has two effects: the value reaches the fence, and row 16, the side switch, goes
    // off because a shadow box alternates its boards' sides.
    dlg->OnControl(15, L"1", true); // "Shadow box"
    EXPECT_FALSE(Enabled(16));
    EXPECT_TRUE(fence->ShadowBox);
    // Value 1 picks the second choice, Ranch, which builds no boards, so rows 29 to 33 have
    // nothing to shape.
    dlg->OnControl(22, L"1", true); // Ranch rails
    for (int id : {29, 30, 31, 32, 33})
        EXPECT_FALSE(Enabled(id)) << id;
    dlg->OnControl(22, L"0", true);
    EXPECT_TRUE(Enabled(30));

    // A style is taken from a single fence, so a selection of two turns the row off.
    Fence* other = NewFence(200);
    Open(fence->NewPropDlg({fence, other}));
    EXPECT_FALSE(Enabled(FencePropDlg::kSaveStyleRow));
}

TEST_F(FencePanel, SaveStyleSavesTheFenceAndShowsTheNewStyle)
{
    TempFolder home;
    // The home must be redirected before the default folders are set up, or the style would be
    // written outside the temporary folder.
    home.UseAsHome();
    App::InitDefaultFolders();
    // The dialog names a file in the custom folder; the panel's rows are told their new texts.
    struct Saving : FakeDesignHost
    {
        bool ShowSaveStyleDialog(std::wstring& path, const std::wstring& folder) override
        {
            // The folder already ends in a backslash, so the name is simply appended.
            path = folder + L"panel.sty";
            return true;
        }
        void SetPanelRowText(int rowId, const std::wstring& text) override { rowTexts.emplace_back(rowId, text); }
        std::vector<std::pair<int, std::wstring>> rowTexts;
    } saving;
    // Hides the fixture's guard of the same name; this host answers for the rest of the test body.
    ScopedHost<DesignHost> guard(saving);
    const std::wstring style = UserDataFolder() + L"deck_fence\\fence_style\\Custom\\panel.sty";
    Fence* fence = NewFence(0);
    FencePropDlg* dlg = Open(fence->NewPropDlg({fence}));
    dlg->OnControlChanged(FencePropDlg::kSaveStyleRow);
    EXPECT_EQ(fence->Style, style);
    EXPECT_TRUE(std::filesystem::exists(NativePath(style)));
    // Saving changes one row's text: row 13, the style, which receives the full path and not just
    // the file name.
    ASSERT_EQ(saving.rowTexts.size(), 1u);
    EXPECT_EQ(saving.rowTexts[0].first, 13);
    EXPECT_EQ(saving.rowTexts[0].second, style);
}

// Keeps what "Edit Materials..." asks of the program.
struct FencePanelMaterialsHost : PanelDesignHost
{
    bool EditObjectMaterials(int dialogId, const std::vector<Object*>& selection) override
    {
        // Stores a copy of the selection, so it can be compared after the call has returned.
        asked.emplace_back(dialogId, selection);
        return false;
    }
    std::vector<std::pair<int, std::vector<Object*>>> asked;
};

// Whether the options button of the panel's model row offers "Edit Materials...".
bool FencePanelOffersMaterials(PropDlg& panel)
{
    auto* row = dynamic_cast<UIModel*>(panel.FindControl(13));
    return row && row->options && row->options->materialsOffered;
}

TEST_F(FencePanel, PanelFencesOfOneModelEditTheirMaterials)
{
    FencePanelMaterialsHost materials;
    ScopedHost<DesignHost> hostGuard(materials);
    // SetUp prepares only the defaults of Fence; this class has its own, needed before its objects
    // are made.
    PanelFence::InitDefaultProps();
    auto* a = static_cast<PanelFence*>(App::CreateControl(PanelFence::kClassId));
    auto* b = static_cast<PanelFence*>(App::CreateControl(PanelFence::kClassId));
    a->InitFromPoints({{0, 0, 0}, {200, 0, 0}});
    b->InitFromPoints({{0, 0, 50}, {200, 0, 50}});
    fences.push_back(a);
    fences.push_back(b);
    // Names the model that the other fence has by default, in different letter case, so the offer
    // below depends on paths being compared without regard to case.
    b->SetProperty(13, L"DATA\\PanelFence\\fence01.BFM");

    Open(a->NewPropDlg({a, b}));
    EXPECT_TRUE(FencePanelOffersMaterials(*panel)) << "one model, its path in another case";
    panel->OnControlChanged(PanelFencePropDlg::kEditMaterialsCommand);
    ASSERT_EQ(materials.asked.size(), 1u);
    EXPECT_EQ(materials.asked[0].first, 4010);
    EXPECT_EQ(materials.asked[0].second, (std::vector<Object*>{a, b}));

    // What the dialog hands back shows on the fence and goes with it into the design.
    std::unique_ptr<MaterialSlotList> slots = a->GetMaterialSlots();
    ASSERT_NE(slots, nullptr);
    ASSERT_FALSE(slots->slots.empty());
    MaterialPair changed = slots->slots[0];
    // Offsetting from the source value makes the pair differ whatever the model's material holds:
    // 0.25 would become 0.75. That one pair is the single change counted below.
    changed.replacement.Pbr[0] = changed.source.Pbr[0] + 0.5f;
    a->SetMaterialPairs({changed});
    EXPECT_EQ(a->GetCustomMaterials()->CountChanged(), 1);
    PersistStream out;
    a->Save(out);
    // The leading newline ties the match to the start of a line, so the tail of a longer key
    // cannot satisfy it.
    EXPECT_NE(out.Text().find(L"\nCustMats="), std::wstring::npos);

    b->SetProperty(13, L"data\\deck_fence\\gate\\gate10.bfm");
    Open(a->NewPropDlg({a, b}));
    EXPECT_FALSE(FencePanelOffersMaterials(*panel)) << "two models";
    Open(PanelFencePropDlg::ForDefaults());
    panel->OnControlChanged(PanelFencePropDlg::kEditMaterialsCommand);
    // The host still holds the request from the first panel, so a count of one means that this
    // command added none.
    EXPECT_EQ(materials.asked.size(), 1u) << "the tool's defaults have no objects to edit";
}

TEST_F(FencePanel, PanelGatesOfOneModelEditTheirMaterials)
{
    FencePanelMaterialsHost materials;
    ScopedHost<DesignHost> hostGuard(materials);
    PanelFenceGate::InitDefaultProps();
    auto* a = static_cast<PanelFenceGate*>(App::CreateControl(PanelFenceGate::kClassId));
    auto* b = static_cast<PanelFenceGate*>(App::CreateControl(PanelFenceGate::kClassId));
    fences.push_back(a);
    fences.push_back(b);
    // The gates get no outline; setting the same model on both is enough for the panel to treat
    // them as one kind.
    a->SetModel(PanelFenceGate::kDefaultModel);
    b->SetModel(PanelFenceGate::kDefaultModel);

    Open(a->NewPropDlg({a, b}));
    EXPECT_EQ(panel->HelpTopic(), 596);
    EXPECT_TRUE(FencePanelOffersMaterials(*panel));
    panel->OnControlChanged(PanelFenceGatePropDlg::kEditMaterialsCode);
    ASSERT_EQ(materials.asked.size(), 1u);
    EXPECT_EQ(materials.asked[0].first, 4010);
    EXPECT_EQ(materials.asked[0].second, (std::vector<Object*>{a, b}));
    std::unique_ptr<MaterialSlotList> slots = a->GetMaterialSlots();
    ASSERT_NE(slots, nullptr);
    EXPECT_FALSE(slots->slots.empty());

    // Changing one gate's model splits the selection; the panel is opened anew so that its row is
    // built from the two differing models.
    b->SetModel(L"data\\deck_fence\\gate\\gate10.bfm");
    Open(a->NewPropDlg({a, b}));
    EXPECT_FALSE(FencePanelOffersMaterials(*panel));
}

} // namespace
