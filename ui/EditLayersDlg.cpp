/*
 * Edits a working copy of a design's layers in a sortable list and, after OK, hands the result
 * over as a command. The vectors layers and sortKeys run in parallel and must change together,
 * while oldIds stays as the constructor built it and ties a layer to its index in the design. Each
 * row carries a data word with the layer's index from bit 16 up and its hidden and locked flags
 * below, so sorting moves rows and never layers. The operations change the vectors first and then
 * bring the rows up to date.
 */
#include "ui/EditLayersDlg.h"

#include "core/StringSorter.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "objects/DesignHost.h"
#include "objects/layers/EditLayersCmd.h"
#include "objects/layers/LayerRules.h"
#include "objects/layers/LayerTable.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowOps.h"
#include "settings/Settings.h"
#include "ui/DialogPlacement.h"
#include "ui/InPlaceEdit.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <memory>

namespace {
constexpr int kEditLayersHelpTopic = 632;
// Ids for the design's own layers start here, well away from the 0 that ObjectCount takes as a
// layer without objects.
constexpr int kFirstOldId = 100000;

// Drops the flag bits: a word of 0x30000 plus flags gives layer 3.
int LayerOf(uintptr_t data) { return int(data >> 16); }
} // namespace

// Shared by all instances, but the constructor resets both, so each dialog starts ascending by
// name.
int EditLayersDlg::sortDirections[3] = {1, 1, 1};
int EditLayersDlg::sortColumn = 0;

// ---- the list

void LayerList::DrawCell(DrawContext& dc, int row, int column, const Rect& cell)
{
    const uintptr_t data = GetItemData(row);
    const bool hotCell = MouseInCell(row, column);
    if (column == 0) {
        // A name lights up under the mouse or, with editableNames, while its row is selected. The
        // two toggle cells react to the mouse alone and do not show the selection.
        const bool lit = (editableNames && row == GetSelection()) || hotCell;
        dc.FillRect(cell, lit ? UiColors().SelTextBackColor : listBack);
        dc.SetTextColor(lit ? UiColors().SelTextColor : listText);
        Rect text{cell.left + ScalePx(8), cell.top, cell.right, cell.bottom};
        dc.DrawText(GetItemText(row), text, kTextLeft | kTextVCenter | kTextSingleLine | kTextEndEllipsis);
        return;
    }
    dc.FillRect(cell, listBack);
    if (column == 1)
        DrawToggleCell(dc, cell, data & kHidden, kHiddenIcon, hotCell, false);
    else if (column == 2)
        DrawToggleCell(dc, cell, data & kLocked, kLockedIcon, hotCell, false);
}

// ---- the dialog

EditLayersDlg::EditLayersDlg(const LayerTable& design)
    : BaseDialog(BaseUnitsX(260, 4), BaseUnitsY(200, 8), L"Edit Layers")
{
    SetHelpTopic(kEditLayersHelpTopic);
    layers = design.layers;
    // Ids are given in design order, so three layers get 100000 to 100002. A layer's position in
    // oldIds is therefore its index in the design, even after the working list has lost or gained
    // entries.
    for (int i = 0; i < int(layers.size()); ++i) {
        layers[size_t(i)].id = kFirstOldId + i;
        oldIds.push_back(kFirstOldId + i);
        sortKeys.push_back(MakeNameSortKey(layers[size_t(i)].name.c_str()));
    }
    newCurrent = design.current;
    sortDirections[0] = sortDirections[1] = sortDirections[2] = 1;
    sortColumn = 0;
    disableInactiveLayers = DesignSettings().DisableInactiveLayers;
    m_list.layers = &layers;
    m_list.editableNames = true;
    // Clicking a name that was not selected refreshes the info; clicking one that already was
    // opens the in-place edit. The hide and lock cells toggle on any click, selected or not.
    m_list.onClick = [this](int row, int column, bool wasSelected) {
        if (column == 0) {
            if (wasSelected)
                m_list.StartEdit(row, BaseUnitsX(100, 4));
            else
                OnListChange(row, 0);
            return;
        }
        OnListChange(row, column);
    };
    m_list.onHeaderClick = [this](int column) { OnHeaderClick(column); };
    m_list.onEdited = [this](int row, const std::wstring& text) { OnRename(row, text); };
    // The rows exist before the window does, so the dialog's operations work on them at once.
    FillList(design.current);
}

// Closing the window here, not in a base destructor, lets its last messages still reach this
// class's overrides while the members exist.
EditLayersDlg::~EditLayersDlg() { DestroyWindow(); }

// Answers an index into layers, not a row, since sorting makes the two differ; -1 without a
// selection.
int EditLayersDlg::SelectedLayer() const
{
    const int row = const_cast<LayerList&>(m_list).GetSelection();
    return row >= 0 ? LayerOf(m_list.GetItemData(row)) : -1;
}

// Rebuilds columns and rows from layers, sorted by name. A negative selectLayer keeps the present
// selection, which has to be read before the rows holding it are deleted.
void EditLayersDlg::FillList(int selectLayer)
{
    if (selectLayer < 0)
        selectLayer = SelectedLayer();
    m_list.EndEdit();
    m_list.listBack = UiColors().EditBackColor;
    m_list.listText = UiColors().DlgTextColor;
    m_list.DeleteAllItems();
    m_list.DeleteAllColumns();
    // A 1 x 1 bitmap gives a context to measure the titles with, so this also works before the
    // dialog has a window.
    DrawBitmap scratch(1, 1);
    DrawContext dc(scratch);
    dc.SetFont(UiFont());
    const int layerWidth = dc.TextExtent(LoadStr(7051)).x;
    const int hideWidth = dc.TextExtent(LoadStr(7055)).x + ScalePx(16);
    const int lockWidth = dc.TextExtent(LoadStr(7056)).x + ScalePx(16);
    const int client = m_list.HasWindow() ? m_list.GetClientRect().Width() : 0;
    // The name column takes what the other two leave, but at least its title's width: 300 wide
    // with two columns of 50 gives 200. Without a window the client width is 0 and the title
    // decides.
    m_list.InsertColumn(LoadStr(7051), std::max(layerWidth, client - hideWidth - lockWidth));
    m_list.InsertColumn(LoadStr(7055), hideWidth);
    m_list.InsertColumn(LoadStr(7056), lockWidth);
    for (int i = 0; i < int(layers.size()); ++i) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), layers[size_t(i)].name, uintptr_t(i) << 16);
        if (i == selectLayer)
            m_list.SetSelection(row);
    }
    // SortRows reads sortColumn, so it is 0 for this one call and then put back. The words hold no
    // flags yet, which a sort by name does not need.
    const int saved = sortColumn;
    sortColumn = 0;
    SortRows();
    sortColumn = saved;
    m_list.EnsureVisible(m_list.GetSelection());
    RefreshDataWords();
}

// Keeps the index of each word and replaces its flags. This must follow any change to hidden or
// locked, because drawing and sorting read the word and not layers.
void EditLayersDlg::RefreshDataWords()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const int layer = LayerOf(m_list.GetItemData(row));
        if (layer >= int(layers.size()))
            continue;
        const LayerInfo& info = layers[size_t(layer)];
        m_list.SetItemData(row, (uintptr_t(layer) << 16) | (info.hidden ? LayerList::kHidden : 0) |
                                    (info.locked ? LayerList::kLocked : 0));
    }
}

void EditLayersDlg::SortRows()
{
    const int column = std::clamp(sortColumn, 0, 2);
    const int direction = sortDirections[column];
    // An index without a sort key compares as not less in either order, so it never reads past the
    // keys.
    auto keyLess = [this](int a, int b) {
        return a < int(sortKeys.size()) && b < int(sortKeys.size()) && SortKeyLess(sortKeys[size_t(a)], sortKeys[size_t(b)]);
    };
    m_list.SortItems([&](uintptr_t da, uintptr_t db) {
        const int a = LayerOf(da), b = LayerOf(db);
        if (column == 0)
            return direction > 0 ? keyLess(a, b) : keyLess(b, a);
        const bool fa = column == 1 ? (da & LayerList::kHidden) != 0 : (da & LayerList::kLocked) != 0;
        const bool fb = column == 1 ? (db & LayerList::kHidden) != 0 : (db & LayerList::kLocked) != 0;
        // Ascending puts rows without the flag first. Rows with equal flags fall back to the name,
        // which stays ascending whichever way the flag column is sorted.
        if (fa != fb)
            return direction > 0 ? fb : fa;
        return keyLess(a, b);
    });
}

void EditLayersDlg::OnHeaderClick(int column)
{
    if (column < 0 || column > 2)
        return;
    // The flip comes before the sort and all directions start at 1, so the first click on the name
    // title sorts descending, and the first on a flag title brings the flagged rows to the top.
    sortDirections[column] = -sortDirections[column];
    sortColumn = column;
    RefreshDataWords();
    SortRows();
}

void EditLayersDlg::OnListChange(int row, int column)
{
    const int layer = LayerOf(m_list.GetItemData(row));
    if (row < 0 || layer >= int(layers.size()))
        return;
    if (column == 1 || column == 2) {
        LayerInfo& info = layers[size_t(layer)];
        (column == 1 ? info.hidden : info.locked) ^= true;
        RefreshDataWords();
        modified = true;
    }
    // Runs for a click on a name as well, since another selected layer means another object count.
    UpdateInfo();
}

void EditLayersDlg::OnRename(int row, const std::wstring& text)
{
    const int layer = LayerOf(m_list.GetItemData(row));
    if (text.empty() || row < 0 || layer >= int(layers.size()))
        return;
    // Names must differ by more than letter case. A clash with another layer shows a message and
    // keeps the old name.
    for (int i = 0; i < int(layers.size()); ++i) {
        if (!EqualNoCase(layers[size_t(i)].name, text))
            continue;
        // Its own name in another letter case changes nothing.
        if (i == layer)
            return;
        ShowMessageBox(FormatWithText(LoadStr(6501), text), L"", MB_OK | MB_ICONWARNING,
                       HasWindow() ? Handle() : nullptr);
        return;
    }
    layers[size_t(layer)].name = text;
    // The key must follow the name, or the next sort would use the old one. The row itself stays
    // where it is until then.
    sortKeys[size_t(layer)] = MakeNameSortKey(text.c_str());
    m_list.SetItemText(row, text);
    modified = true;
}

void EditLayersDlg::AddLayer()
{
    if (!CanAdd())
        return;
    const int n = int(layers.size());
    std::wstring name;
    // Numbering starts after the present count and skips names in use, ignoring case: with three
    // layers it tries 4, then 5 if 4 is taken.
    for (int k = n + 1;; ++k) {
        name = LoadStr(7051) + L" " + std::to_wstring(k);
        if (std::none_of(layers.begin(), layers.end(),
                         [&](const LayerInfo& l) { return EqualNoCase(l.name, name); }))
            break;
    }
    layers.push_back({name, false, false, 0});
    sortKeys.push_back(MakeNameSortKey(name.c_str()));
    const int row = m_list.InsertItem(m_list.GetItemCount(), name, uintptr_t(n) << 16);
    // The row is selected before the info is updated, so the text and buttons already describe the
    // new layer.
    m_list.SetSelection(row);
    m_list.EnsureVisible(row);
    RefreshDataWords();
    UpdateInfo();
    modified = true;
    m_list.StartEdit(row, BaseUnitsX(100, 4));
}

void EditLayersDlg::DeleteLayer()
{
    const int row = m_list.GetSelection();
    const int w = SelectedLayer();
    if (!CanDelete() || w < 0 || w >= int(layers.size()))
        return;
    // An empty layer goes without a question; otherwise the user must confirm with the number of
    // objects and the name.
    const int count = ObjectCount(w);
    if (count > 0) {
        const std::wstring question =
            FormatWithText(FormatWithNumber(LoadStr(6555), count), m_list.GetItemText(row));
        if (ShowMessageBox(question, L"", MB_YESNO | MB_ICONQUESTION, HasWindow() ? Handle() : nullptr) != IDYES) {
            modified = true;
            return;
        }
    }
    // Any open in-place edit ends while its row and layer numbers still hold.
    m_list.EndEdit();
    layers.erase(layers.begin() + w);
    sortKeys.erase(sortKeys.begin() + w);
    m_list.DeleteItem(row);
    // Layers behind the erased one moved down by one, so their rows must too. Taking 1 << 16 off
    // leaves the flags alone: with layer 2 deleted, the word of layer 5 now says 4.
    for (int r = 0; r < m_list.GetItemCount(); ++r) {
        const uintptr_t data = m_list.GetItemData(r);
        if (LayerOf(data) > w)
            m_list.SetItemData(r, data - (uintptr_t(1) << 16));
    }
    // The row that moved up into the gap is selected, or the new last row when the last one was
    // deleted.
    const int next = std::min(row, m_list.GetItemCount() - 1);
    m_list.SetSelection(next);
    m_list.EnsureVisible(next);
    RefreshDataWords();
    UpdateInfo();
    modified = true;
}

// The first argument picks the flag, hidden or locked, and the second its value, so Show All is
// (true, false). If all layers already have the value, the dialog does not count as modified.
void EditLayersDlg::SetAll(bool hidden, bool on)
{
    bool changed = false;
    for (LayerInfo& info : layers) {
        bool& flag = hidden ? info.hidden : info.locked;
        changed |= flag != on;
        flag = on;
    }
    if (!changed)
        return;
    modified = true;
    RefreshDataWords();
}

int EditLayersDlg::ObjectCount(int layer) const
{
    if (layer < 0 || layer >= int(layers.size()))
        return 0;
    // The id leads back to the design's own numbering: after deleting the second of three layers,
    // the third is entry 1 here, but its id 100002 is found at position 2, the index the design
    // knows. Added layers are not in oldIds and count 0.
    const auto old = std::find(oldIds.begin(), oldIds.end(), layers[size_t(layer)].id);
    if (layers[size_t(layer)].id == 0 || old == oldIds.end())
        return 0;
    std::vector<Object*> objects;
    GetObjectsOnLayer(int(old - oldIds.begin()), objects);
    return int(objects.size());
}

std::wstring EditLayersDlg::InfoText() const
{
    const int count = ObjectCount(SelectedLayer());
    return count == 1 ? LoadStr(7052) : FormatWithNumber(LoadStr(7053), count);
}

void EditLayersDlg::UpdateInfo()
{
    // The operations can run before the window exists; there are no controls to update then.
    if (!m_info.HasWindow())
        return;
    m_delete.EnableWindow(CanDelete());
    m_add.EnableWindow(CanAdd());
    const std::wstring text = InfoText();
    // Setting the text only when it differs spares a needless change of the control.
    if (m_info.GetWindowText() != text)
        m_info.SetWindowText(text);
}

bool EditLayersDlg::OnInitDialog()
{
    m_list.Create(this, {0, 0, 10, 10}, kListId);
    m_info.Create(this, {}, kInfoId, L"(layer info)");
    m_disable.Create(this, {}, kDisableId, L"Disable (lock and gray) objects outside the current layer");
    // State 0 stands for the option being on; OnOK reads it back the same way.
    m_disable.state = disableInactiveLayers ? 0 : 1;
    m_ok.Create(this, {}, IDOK, L"OK");
    m_cancel.Create(this, {}, IDCANCEL, L"Cancel");
    m_help.Create(this, {}, kHelpId, L"Help");
    m_add.Create(this, {}, kAddId, L"Add Layer");
    m_delete.Create(this, {}, kDeleteId, L"Delete Layer");
    m_showAll.Create(this, {}, kShowAllId, L"Show All");
    m_hideAll.Create(this, {}, kHideAllId, L"Hide All");
    m_lockAll.Create(this, {}, kLockAllId, L"Lock All");
    m_unlockAll.Create(this, {}, kUnlockAllId, L"Unlock All");
    // The client area of the smallest window the buttons and texts still fit in.
    SetWindowSizeLimits(Handle(), 69 * BaseUnitX(), 9 * BaseUnitsY(14, 8) + 3 * BaseUnitY() + 11 * BaseUnitsY(6, 8) + 4 * BaseUnitY(), 0, 0);
    // The controls are created first, because Layout, which a size change triggers, does nothing
    // until the list has a window.
    RestoreDialogPlacement(*this, "LayerDialog");
    Layout();
    UpdateInfo();
    // Cleared after the set-up, so Cancel asks only about changes made from here on.
    modified = false;
    return BaseDialog::OnInitDialog();
}

void EditLayersDlg::Layout()
{
    if (!m_list.HasWindow())
        return;
    const Rect client = GetClientRect();
    const int bx = BaseUnitX(), by = BaseUnitY();
    const ButtonColumn column(client, {&m_ok, &m_cancel, &m_help, &m_add, &m_delete, &m_showAll, &m_hideAll,
                                       &m_lockAll, &m_unlockAll});
    const int h = column.height, s = column.step, x = column.x, y0 = by;
    column.Place(m_ok, y0);
    column.Place(m_cancel, y0 + s);
    column.Place(m_help, y0 + 2 * s);
    column.Place(m_add, y0 + 3 * s + by);
    column.Place(m_delete, y0 + 4 * s + by);
    // From here a button height replaces a step between groups: Delete Layer ends at 4 * s + by +
    // h below y0, so Show All starts exactly one unit under it.
    column.Place(m_showAll, y0 + 4 * s + 2 * by + h);
    column.Place(m_hideAll, y0 + 5 * s + 2 * by + h);
    column.Place(m_lockAll, y0 + 5 * s + 3 * by + 2 * h);
    column.Place(m_unlockAll, y0 + 6 * s + 3 * by + 2 * h);
    const int textHeight = by, checkHeight = std::max(by, ScalePx(13));
    // The info line, the check box and their gaps take 1.5 units plus both heights, which leaves 2
    // units free at the bottom. With by and checkHeight 16 and a client height of 400, the list
    // ends at 312 and the check box at 368. The lower bound keeps the rectangle from turning over
    // in a tiny window.
    const int listBottom = std::max(by, client.bottom - (7 * by) / 2 - checkHeight - textHeight);
    const Rect list{2 * bx, by, std::max(2 * bx, x - 2 * bx), listBottom};
    m_list.MoveWindow(list, true);
    const int infoTop = list.bottom + by / 2;
    m_info.MoveWindow({2 * bx, infoTop, list.right, infoTop + textHeight}, true);
    const int checkTop = infoTop + textHeight + by;
    m_disable.MoveWindow({2 * bx, checkTop, list.right, checkTop + checkHeight}, true);
    // The name column's width depends on the list's new width, so the columns are rebuilt after
    // the move.
    FillList();
}

void EditLayersDlg::OnSize(int cx, int cy)
{
    BaseDialog::OnSize(cx, cy);
    Layout();
}

bool EditLayersDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kAddId: AddLayer(); return true;
    case kDeleteId: DeleteLayer(); return true;
    case kShowAllId: SetAll(true, false); return true;
    case kHideAllId: SetAll(true, true); return true;
    case kLockAllId: SetAll(false, true); return true;
    case kUnlockAllId: SetAll(false, false); return true;
    default: return BaseDialog::OnCommand(id, code);
    }
}

void EditLayersDlg::OnOK()
{
    if (m_disable.HasWindow())
        disableInactiveLayers = m_disable.state == 0;
    const int layer = SelectedLayer();
    // Without a selected layer the first one becomes current.
    newCurrent = layer >= 0 ? layer : 0;
    // A setting of the design that never goes through the undo history.
    if (Settings* settings = Settings::Current())
        settings->DisableInactiveLayers = disableInactiveLayers;
    BaseDialog::OnOK();
}

void EditLayersDlg::OnCancel()
{
    // Answering anything but Yes keeps the dialog open with its changes.
    if (modified && ShowMessageBox(LoadStr(6695), L"", MB_YESNO | MB_ICONQUESTION, HasWindow() ? Handle() : nullptr) != IDYES)
        return;
    BaseDialog::OnCancel();
}

void EditLayersDlg::OnDestroy()
{
    // The placement is stored once, however often this is called.
    if (m_saved)
        return;
    m_saved = true;
    StoreDialogPlacement(*this, "LayerDialog");
}

void RunEditLayersDialog(Wnd* owner, const LayerTable& design)
{
    EditLayersDlg dialog(design);
    if (dialog.DoModal(owner) != IDOK)
        return;
    // The dialog's copy becomes the new table; oldIds goes along so that the ids in it can be
    // matched with the design's former layers.
    LayerTable table;
    table.layers = dialog.layers;
    table.current = dialog.newCurrent;
    auto command = std::make_unique<EditLayersCmd>(TheDesignHost().OpenDesign(), table,
                                                   dialog.newCurrent, dialog.oldIds);
    // An OK that changes nothing drops the command here, before the design's host sees it.
    if (command->NoChange())
        return;
    TheDesignHost().DoCommand(std::move(command));
}
