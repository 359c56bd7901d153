// The layer bar, the Edit Layers dialog and the Show/Hide Objects dialog over a real design: the
// filter list a table gives (and what the design stores of it), the deselection by a filter and
// its undo, layer names the dialog makes and refuses, deletion questions, the bar's order and its
// "Move to Layer" items.
#include "app/App.h"
#include "core/StringTable.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "document/ShowHideCmd.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "objects/layers/LayerTable.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/Menu.h"
#include "tools/ToolMgr.h"
#include "ui/EditLayersDlg.h"
#include "ui/LayerCtrl.h"
#include "ui/PropDlg.h"
#include "ui/ShowHideDlg.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/tests/PanelDesignHost.h"
#include "ui/tests/UiTestHost.h"

#include "ui/DialogPlacement.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class LayerDialogs : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        StringTable::LoadProgram("designer");
        App::ClearCommands();
        scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
        App::SetScene(scene);
        scene->ResetDesign();
        tools = static_cast<ToolMgr*>(App::CreateControl(ClassIds::ToolMgr));
        ToolMgr::SetCurrent(tools);
    }
    void TearDown() override
    {
        App::ClearCommands();
        ToolMgr::SetCurrent(nullptr);
        App::SetScene(nullptr);
        UiTest::TearDown();
    }
    Object* Add(int classId, int layer = 0)
    {
        auto* object = static_cast<Object*>(App::CreateControl(classId));
        object->Layer = layer;
        scene->AddObject(object);
        return object;
    }
    std::vector<std::wstring> StoredFilterLines() const
    {
        PersistStream out;
        scene->GetObjectList().Save(out);
        const std::wstring text = out.Text();
        std::vector<std::wstring> lines;
        for (size_t at = text.find(L"FilterCount="); at != std::wstring::npos && at < text.size();) {
            const size_t end = text.find(L"\r\n", at);
            lines.push_back(text.substr(at, end - at));
            at = end == std::wstring::npos ? end : end + 2;
        }
        return lines;
    }
    static int RowOfClass(ShowHideDlg& dialog, int classId)
    {
        for (int row = 0; row < dialog.List().GetItemCount(); ++row)
            if (dialog.table[dialog.List().GetItemData(row) >> 16].classId == classId)
                return row;
        return -1;
    }
    static int HeadingRowOf(ShowHideDlg& dialog, int classId)
    {
        int heading = -1;
        for (int row = 0; row < dialog.List().GetItemCount(); ++row) {
            const ShowHideEntry& entry = dialog.table[dialog.List().GetItemData(row) >> 16];
            if (entry.classId == 0)
                heading = row;
            if (entry.classId == classId)
                return heading;
        }
        return -1;
    }
    static void LayersNamed(LayerTable& table, std::initializer_list<const wchar_t*> names)
    {
        table.layers.clear();
        for (const wchar_t* name : names)
            table.AddLayer(name);
        table.current = 0;
    }

    PanelDesignHost design;
    ScopedHost<DesignHost> guard{design};
    Scene* scene = nullptr;
    ToolMgr* tools = nullptr;
};

} // namespace

// ---- Show/Hide Objects

TEST_F(LayerDialogs, PlantsHiddenAndLockedAreOneStoredEntryAndLeaveTheSelectionUntilUndone)
{
    Object* plant = Add(ClassIds::Plant);
    Object* rock = Add(ClassIds::Rock);
    scene->SetSelection({plant, rock});

    ShowHideDlg dialog(scene->GetObjectList().Filters());
    dialog.FillList(true);
    // Only the nine headings at first; the Landscape heading's box shows its types.
    EXPECT_EQ(dialog.List().GetItemCount(), 9);
    const int heading = 2;
    ASSERT_EQ(dialog.table[dialog.List().GetItemData(heading) >> 16].label, L"Landscape");
    dialog.OnListChange(heading, -1);
    const int row = RowOfClass(dialog, ClassIds::Plant);
    ASSERT_GE(row, 0);
    EXPECT_EQ(dialog.List().GetItemText(row), L"Plants");
    EXPECT_TRUE(dialog.List().GetItemData(row) & ShowHideListCtrl::kIndented);
    dialog.OnListChange(row, 1);
    dialog.OnListChange(row, 2);
    const uintptr_t word = dialog.List().GetItemData(row);
    EXPECT_TRUE((word & ShowHideListCtrl::kHidden) && (word & ShowHideListCtrl::kLocked));
    // The heading shows that its types differ now.
    const uintptr_t head = dialog.List().GetItemData(heading);
    EXPECT_TRUE((head & ShowHideListCtrl::kMixedHide) && (head & ShowHideListCtrl::kMixedLock));
    EXPECT_EQ(dialog.BuildFilterList(), std::vector<uint32_t>{89u | 0x10000u | 0x20000u});

    App::DoCommand(std::make_unique<ShowHideCmd>(App::GetScene(), dialog.BuildFilterList()));
    EXPECT_EQ(StoredFilterLines(), (std::vector<std::wstring>{L"FilterCount=1", L"0=196697"}));
    EXPECT_FALSE(plant->IsSelected());
    EXPECT_TRUE(rock->IsSelected());
    EXPECT_EQ(App::GetCommand(0)->Name(), L"Show/Hide");
    App::UndoCommand();
    EXPECT_TRUE(scene->GetObjectList().Filters().empty());
    EXPECT_TRUE(plant->IsSelected() && rock->IsSelected());
    App::RedoCommand();
    EXPECT_FALSE(plant->IsSelected());

    // Unhidden and unlocked again, the list is empty; the same list again is no step.
    ShowHideDlg again(scene->GetObjectList().Filters());
    again.FillList(true);
    again.OnListChange(2, -1);
    const int plants = RowOfClass(again, ClassIds::Plant);
    again.List().Click(again.List().CellRect(plants, 0).CenterPoint());  // the label counts as Hide
    again.List().Click(again.List().CellRect(plants, 2).CenterPoint());
    EXPECT_TRUE(again.BuildFilterList().empty());
    EXPECT_TRUE(std::make_unique<ShowHideCmd>(App::GetScene(), scene->GetObjectList().Filters())->NoChange());
}

TEST_F(LayerDialogs, OnlyTheFirstEntryOfAClassCountsAndTheDialogWritesOne)
{
    ShowHideDlg dialog({89u | 0x10000u, 89u | 0x20000u, 47u | 0x20000u});
    const auto entry = std::find_if(dialog.table.begin(), dialog.table.end(),
                                    [](const ShowHideEntry& e) { return e.classId == ClassIds::Plant; });
    ASSERT_NE(entry, dialog.table.end());
    EXPECT_TRUE(entry->hide);
    EXPECT_FALSE(entry->lock);
    // Table order: the fence (Building) before the plant (Landscape); hides before locks.
    EXPECT_EQ(dialog.BuildFilterList(), (std::vector<uint32_t>{89u | 0x10000u, 47u | 0x20000u}));
}

TEST_F(LayerDialogs, HeadingTogglesFollowTheHeadingsOwnFlagAndAllButtonsTouchOneColumn)
{
    ShowHideDlg dialog({});
    dialog.FillList(true);
    // A click on the heading's name opens it, as a click on its box does.
    dialog.List().Click(dialog.List().CellRect(0, 0).CenterPoint());
    const int heading = HeadingRowOf(dialog, ClassIds::Fence);
    ASSERT_EQ(heading, 0);
    const int types = dialog.List().GetItemCount() - 9;
    ASSERT_EQ(types, 17);
    // Every type hidden one by one: the heading shows all hidden, its own flag is still clear.
    for (int row = heading + 1; row <= heading + types; ++row)
        dialog.OnListChange(row, 1);
    EXPECT_TRUE(dialog.List().GetItemData(heading) & ShowHideListCtrl::kHidden);
    dialog.OnListChange(heading, 1);
    for (int row = heading + 1; row <= heading + types; ++row)
        EXPECT_TRUE(dialog.List().GetItemData(row) & ShowHideListCtrl::kHidden);
    dialog.OnListChange(heading, 1);
    for (int row = heading + 1; row <= heading + types; ++row)
        EXPECT_FALSE(dialog.List().GetItemData(row) & ShowHideListCtrl::kHidden);

    dialog.SetAll(false, true);  // Lock All
    dialog.SetAll(true, true);   // Hide All
    dialog.SetAll(true, false);  // Show All
    for (const ShowHideEntry& entry : dialog.table) {
        EXPECT_FALSE(entry.hide);
        EXPECT_TRUE(entry.lock);
    }
    // Collapsing the heading takes its rows away again.
    dialog.OnListChange(heading, -1);
    EXPECT_EQ(dialog.List().GetItemCount(), 9);
}

TEST_F(LayerDialogs, ExpandedHeadingsComeBackOnlyFromAValueOfNineBytes)
{
    ShowHideDlg dialog({});
    dialog.SetExpandedFlags({0, 1, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(dialog.ExpandedFlags(), (std::vector<uint8_t>{0, 1, 0, 0, 0, 0, 0, 0, 1}));
    dialog.FillList(true);
    EXPECT_EQ(dialog.List().GetItemCount(), 9 + 7 + 11);
    for (const std::vector<uint8_t>& wrong : {std::vector<uint8_t>{1, 1}, std::vector<uint8_t>(10, 1)}) {
        ShowHideDlg other({});
        other.SetExpandedFlags(wrong);
        EXPECT_EQ(other.ExpandedFlags(), std::vector<uint8_t>(9, 0));
    }
}

// ---- Edit Layers

TEST_F(LayerDialogs, AddedLayersTakeTheFirstFreeNumberFromTheCountOn)
{
    LayersNamed(scene->layers, {L"Layer 1", L"Layer 3"});
    EditLayersDlg dialog(scene->layers);
    EXPECT_EQ(dialog.oldIds, (std::vector<int>{100000, 100001}));
    dialog.AddLayer();
    dialog.AddLayer();
    ASSERT_EQ(dialog.layers.size(), 4u);
    EXPECT_EQ(dialog.layers[2].name, L"Layer 4");
    EXPECT_EQ(dialog.layers[3].name, L"Layer 5");
    EXPECT_EQ(dialog.layers[3].id, 0);
    EXPECT_TRUE(dialog.modified);
    // The new row is the selected one.
    EXPECT_EQ(dialog.SelectedLayer(), 3);

    // A new layer's name clashing in another letter case: "Layer 3" exists, so "layer 3" is
    // refused with the warning and the old name stays; its own name in other case changes nothing.
    DialogScript script;
    const int row = dialog.List().GetSelection();
    dialog.OnRename(row, L"layer 3");
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_EQ(script.MessageBoxes()[0].text, L"layer 3 already exists. Please enter a different layer name.");
    EXPECT_EQ(dialog.layers[3].name, L"Layer 5");
    dialog.OnRename(row, L"LAYER 5");
    EXPECT_EQ(dialog.layers[3].name, L"Layer 5");
    dialog.OnRename(row, L"");
    dialog.OnRename(row, L"Shrubs");
    EXPECT_EQ(dialog.layers[3].name, L"Shrubs");
    EXPECT_EQ(dialog.List().GetItemText(row), L"Shrubs");
    EXPECT_EQ(script.MessageBoxes().size(), 1u);
}

TEST_F(LayerDialogs, AddStopsAt999AndDeleteKeepsOneLayer)
{
    LayerTable many;
    many.layers.clear();
    for (int i = 0; i < 998; ++i)
        many.AddLayer(L"L" + std::to_wstring(i));
    EditLayersDlg dialog(many);
    EXPECT_TRUE(dialog.CanAdd());
    dialog.AddLayer();
    EXPECT_EQ(dialog.layers.size(), 999u);
    EXPECT_FALSE(dialog.CanAdd());
    dialog.AddLayer();
    EXPECT_EQ(dialog.layers.size(), 999u);

    EditLayersDlg one(scene->layers);
    EXPECT_FALSE(one.CanDelete());
    one.DeleteLayer();
    EXPECT_EQ(one.layers.size(), 1u);
}

TEST_F(LayerDialogs, DeletingALayerWithObjectsAsksOnceAndADeclineDeletesNothing)
{
    LayersNamed(scene->layers, {L"Base", L"Trees"});
    Add(ClassIds::Plant, 1);
    Add(ClassIds::Plant, 1);
    EditLayersDlg dialog(scene->layers);
    // Rows sorted by name: "Base", "Trees".
    dialog.List().SetSelection(1);
    ASSERT_EQ(dialog.SelectedLayer(), 1);
    EXPECT_EQ(dialog.InfoText(), L"The current layer contains 2 objects");
    {
        DialogScript script;
        script.AnswerMessageBox(IDNO);
        dialog.DeleteLayer();
        ASSERT_EQ(script.MessageBoxes().size(), 1u);
        EXPECT_EQ(script.MessageBoxes()[0].text,
                  L"Trees contains 2 object(s). Deleting the layer will delete those objects. Do you want to continue?");
    }
    EXPECT_EQ(dialog.layers.size(), 2u);
    EXPECT_TRUE(dialog.modified);
    {
        DialogScript script;
        script.AnswerMessageBox(IDYES);
        dialog.DeleteLayer();
        EXPECT_EQ(script.MessageBoxes().size(), 1u);
    }
    ASSERT_EQ(dialog.layers.size(), 1u);
    EXPECT_EQ(dialog.layers[0].name, L"Base");
    // A layer added in the dialog holds nothing: deleting it asks nothing.
    dialog.AddLayer();
    DialogScript quiet;
    dialog.DeleteLayer();
    EXPECT_TRUE(quiet.MessageBoxes().empty());
    EXPECT_EQ(dialog.layers.size(), 1u);
}

TEST_F(LayerDialogs, HideAndLockColumnsToggleTheRowsLayerAndSortHiddenLast)
{
    LayersNamed(scene->layers, {L"Layer 10", L"Layer 2", L"Layer 1"});
    EditLayersDlg dialog(scene->layers);
    auto order = [&dialog] {
        std::vector<std::wstring> names;
        for (int row = 0; row < dialog.List().GetItemCount(); ++row)
            names.push_back(dialog.List().GetItemText(row));
        return names;
    };
    EXPECT_EQ(order(), (std::vector<std::wstring>{L"Layer 1", L"Layer 2", L"Layer 10"}));
    dialog.List().Click(dialog.List().CellRect(0, 1).CenterPoint());  // "Layer 1" hidden
    EXPECT_TRUE(dialog.layers[2].hidden);
    EXPECT_TRUE(dialog.List().GetItemData(0) & LayerList::kHidden);
    dialog.OnHeaderClick(1);  // direction -1: hidden first
    EXPECT_EQ(order().front(), L"Layer 1");
    dialog.OnHeaderClick(1);  // +1: visible first, then by name
    EXPECT_EQ(order(), (std::vector<std::wstring>{L"Layer 2", L"Layer 10", L"Layer 1"}));
    dialog.OnHeaderClick(0);  // names descending
    EXPECT_EQ(order(), (std::vector<std::wstring>{L"Layer 10", L"Layer 2", L"Layer 1"}));
}

// ---- the layer bar

TEST_F(LayerDialogs, TheBarListsLayersByNameAndFillsMoveToLayer)
{
    LayersNamed(scene->layers, {L"Trees", L"Base", L"Lights"});
    scene->layers.current = 2;
    Object* plant = Add(ClassIds::Plant, 0);
    Object* rock = Add(ClassIds::Rock, 0);
    LayerCtrl bar(host.get());
    bar.MoveWindow({0, 0, 600, 30}, true);
    bar.RefreshLayers();
    ASSERT_EQ(bar.List().GetCount(), 3);
    EXPECT_EQ(bar.List().GetLBText(0), L"Base");
    EXPECT_EQ(bar.List().GetLBText(2), L"Trees");
    EXPECT_EQ(bar.List().GetItemData(bar.List().GetCurSel()), 2);

    MenuHandle menu = CreatePopupMenu();
    AppendMenuItem(menu, 12000, L"Layer");
    std::vector<int> indexes;
    bar.FillMoveToLayerMenu(menu, indexes);
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 0}));
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(GetMenuItemText(menu, 12002), L"Trees");
    EXPECT_FALSE(IsMenuItemEnabled(menu, 12000));  // nothing selected
    scene->SetSelection({plant, rock});
    bar.FillMoveToLayerMenu(menu, indexes);
    EXPECT_TRUE(IsMenuItemEnabled(menu, 12000));
    EXPECT_TRUE(IsMenuItemChecked(menu, 12002));
    EXPECT_FALSE(IsMenuItemChecked(menu, 12000));
    rock->Layer = 1;
    bar.FillMoveToLayerMenu(menu, indexes);
    EXPECT_FALSE(IsMenuItemChecked(menu, 12002));
    DestroyMenu(menu);

    // A pick in the list makes its layer current without an undo step.
    bar.List().SetCurSel(0);
    bar.OnSelChange();
    EXPECT_EQ(scene->layers.current, 1);
    EXPECT_EQ(App::CommandCount(), 0);

    // The list ends before the button and the toggle; a short bar keeps it 15 units wide.
    const Rect list = bar.List().GetWindowRect();
    const Rect button = bar.EditButton().GetWindowRect();
    EXPECT_EQ(list.right, 600 - 2 * BaseUnitsX(18, 4) - 4 * BaseUnitsX(3, 4));
    EXPECT_LT(list.right, button.left);
    EXPECT_LE(list.Width(), 45 * BaseUnitX());
    const int narrow = 15 * BaseUnitX() + 2 * BaseUnitsX(18, 4) + 4 * BaseUnitsX(3, 4);
    bar.MoveWindow({0, 0, narrow, 30}, true);
    bar.Layout();  // a hidden window hears of its new size only when shown
    EXPECT_EQ(bar.List().GetWindowRect(), (Rect{0, BaseUnitsY(3, 8), 15 * BaseUnitX(),
                                                BaseUnitsY(3, 8) + bar.List().GetItemHeight(-1)}));
}

// ---- what the dialogs keep in the profile

namespace {
// A profile that keeps the byte blocks in memory, across the dialogs of one case.
struct BlockProfile : FakeUiHost
{
    bool ProfileBinary(const char*, const char* key, std::vector<uint8_t>& out) override
    {
        const auto found = stored.find(key);
        if (found == stored.end())
            return false;
        out = found->second;
        return true;
    }
    void WriteProfileBinary(const char*, const char* key, const std::vector<uint8_t>& block) override
    {
        stored[key] = block;
    }
    std::map<std::string, std::vector<uint8_t>> stored;
};
} // namespace

TEST_F(LayerDialogs, ShowHideKeepsItsOpenHeadingsAndPlaceAcrossRuns)
{
    BlockProfile profile;
    ScopedHost<UiHost> profileGuard(profile);
    auto StoredBytes = [&]() -> std::map<std::string, std::vector<uint8_t>>& { return profile.stored; };
    int rows = 0;
    SetModalHook([&](Dialog& d) {
        auto& dialog = static_cast<ShowHideDlg&>(d);
        rows = dialog.List().GetItemCount();
        if (rows == 9) {
            dialog.OnListChange(1, -1);  // Terrain opened
            dialog.MoveWindow({50, 60, 650, 560}, true);
        }
        dialog.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    });
    {
        ShowHideDlg first({});
        EXPECT_EQ(first.DoModal(host.get()), IDCANCEL);
    }
    EXPECT_EQ(rows, 9);
    EXPECT_EQ(StoredBytes()["ShowHideSettings"], (std::vector<uint8_t>{0, 1, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(StoredBytes()["ShowHideDialog"].size(), 44u);
    {
        ShowHideDlg second({});
        second.DoModal(host.get());
    }
    EXPECT_EQ(rows, 9 + 7);
    // A damaged value of another length is ignored: all headings closed again.
    StoredBytes()["ShowHideSettings"] = {1, 1, 1};
    {
        ShowHideDlg third({});
        third.DoModal(host.get());
    }
    EXPECT_EQ(rows, 9);
    SetModalHook({});
}
