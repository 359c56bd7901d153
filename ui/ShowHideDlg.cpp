/*
 * Lets the user hide or lock objects by type in a three-column list and turns the result into one
 * undo-style command for the open design. A flat table holds the state: an entry with class 0 is a
 * heading and owns the entries after it up to the next heading. The constructor loads the filters
 * into the table, clicks and the All buttons change it, and each change is copied to the list's
 * data words, from which the cells are drawn. OK packs the table back into a filter list, while
 * the headings' expanded state goes to the profile when the window is destroyed.
 */
#include "ui/ShowHideDlg.h"

#include "core/Edition.h"
#include "core/StringTable.h"
#include "document/CmdObjects.h"
#include "document/ShowHideCmd.h"
#include "objects/DesignHost.h"
#include "objects/ClassIds.h"
#include "objects/DesignHost.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowOps.h"
#include "ui/DialogPlacement.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
constexpr int kShowHideHelpTopic = 631;
// A filter entry is the class id with these bits or-ed in, so ids must stay below 0x10000. Plant,
// class 89, both hidden and locked, is 0x59 + 0x10000 + 0x20000 = 0x30059.
constexpr uint32_t kHideBit = 0x10000;
constexpr uint32_t kLockBit = 0x20000;
constexpr Color kHotGrey = Rgb(220, 220, 220);

// The dialog's table: a heading's string, then its types (label string, class).
struct TypeRow
{
    int label;
    int classId;
};
struct Heading
{
    int label;
    std::vector<TypeRow> types;
};

static_assert(ClassIds::Plant == 89 && ClassIds::CadOle == 15 && ClassIds::Window == 130,
              "designs store these class ids in their type filters");

const std::vector<Heading>& Headings()
{
    using namespace ClassIds;
    // Built once, on the first call. The order here is the order of the rows, and also that of the
    // stored expanded flags, which carry no ids: swapping two headings would give each the other's
    // stored state.
    static const std::vector<Heading> headings = {
        {6600, {{9175, AccentShape}, {9178, AccentStrip}, {6644, Column}, {6614, Deck}, {6615, DeckStairs},
                {6618, Door}, {6620, Fence}, {6621, FenceGate}, {8341, PanelFence}, {8342, PanelFenceGate},
                {6613, Building}, {6619, BuildingLight}, {6616, Patio}, {6617, PatioStairs}, {9654, Railing},
                {6622, RetWall}, {6623, Window}}},
        {6601, {{6638, AreaGrader}, {6633, HeightGrid}, {6634, HeightMap}, {10003, HeightPainter},
                {6639, PathGrader}, {6632, Slope}, {7225, Contour}}},
        {6602, {{6624, Accessory}, {6625, Edging}, {10089, StoneEdging}, {6626, Hedge}, {6628, Light},
                {6629, Path}, {6627, Picture}, {6640, Plant}, {6723, PlantFill}, {6724, PlantRow},
                {6630, Region}, {6631, Rock}, {6635, RockBorder}}},
        {6603, {{6645, Fountain}, {6646, JumpingJet}, {6647, Pond}, {6650, SprinklerLine},
                {6651, SprinklerHead}, {6648, Stream}, {6649, Waterfall}, {10478, WaterCurtain}}},
        {6606, {{6657, ClassIds::Pool}, {6665, PoolAccessory}, {6658, PoolDecking}, {6664, PoolLight}, {6660, PoolSeat},
                {6659, PoolStairs}, {6661, PoolWall}, {9998, PoolWater}}},
        {7239, {{8000, Road}, {8004, Sidewalk}, {8003, Curb}, {8005, CurbRamp}, {8002, RoadDecal},
                {8001, RoadStripe}, {8006, StreetLight}, {8007, RoadAccessory}, {8009, Guardrail}}},
        {6604, {{6636, RoamCam}, {6641, Dimension}, {6642, Text}, {6643, Overlay}, {6637, LotBoundary},
                {9646, Character}, {10500, StringLight}, {10501, StripLight}, {10467, AnimObj}}},
        {6707, {{6708, BoxObj}, {6709, Ramp}, {6714, Cylinder}, {6715, Extrusion}, {6716, Lathe}, {9548, Loft},
                {6725, PartObj}, {6717, CustomModel}}},
        {6605, {{6656, CadLabel}, {6727, Cad3DLabel}, {6703, CadPlantLabel}, {6654, CadDim},
                {6729, CadRadialDim}, {6652, CadShape}, {6653, CadSymbol}, {6655, CadText},
                {6690, CadPlantLegend}, {9304, CadQLegend}, {6680, CadOle}}},
    };
    return headings;
}

// A row's data word holds the table index above bit 15 and the flags below it, so 0x50000 plus
// flags gives entry 5. The index is needed because collapsed types have no row, and row numbers
// then differ from table positions.
int EntryIndex(uintptr_t data) { return int(data >> 16); }

} // namespace

// ---- the list

void ShowHideListCtrl::DrawCell(DrawContext& dc, int row, int column, const Rect& cell)
{
    const uintptr_t data = GetItemData(row);
    const bool hotCell = MouseInCell(row, column);
    const UiThemeColors& colours = UiColors();
    const unsigned textFlags = kTextLeft | kTextVCenter | kTextSingleLine | kTextEndEllipsis;
    if (column == 0) {
        dc.FillRect(cell, hotCell ? colours.SelTextBackColor : listBack);
        // The label comes from the table when the index is in range, otherwise from the item's own
        // text.
        const ShowHideEntry* entry =
            table && EntryIndex(data) < int(table->size()) ? &(*table)[size_t(EntryIndex(data))] : nullptr;
        const std::wstring label = entry ? entry->label : GetItemText(row);
        dc.SetTextColor(listText);
        if (data & kHeading) {
            // The expand box is centred in the cell's height: a 21 pixel cell with a 9 pixel box
            // leaves 6 above it. The horizontal stroke is drawn for both states and the vertical
            // one only when collapsed, giving a minus or a plus.
            const int side = ScalePx(9);
            const Rect box{cell.left + ScalePx(2), cell.top + (cell.Height() - side) / 2, cell.left + ScalePx(2) + side,
                           cell.top + (cell.Height() - side) / 2 + side};
            if (data & kHot)
                dc.FillRect({box.right, cell.top, cell.right, cell.bottom}, kHotGrey);
            dc.FrameRect(box, kToggleSquareGrey, 1);
            const int midY = (box.top + box.bottom) / 2, midX = (box.left + box.right) / 2;
            dc.Line(box.left + 2, midY, box.right - 2, midY, listText);
            if (!(data & kExpanded))
                dc.Line(midX, box.top + 2, midX, box.bottom - 2, listText);
            Rect text{box.right + ScalePx(2), cell.top, cell.right, cell.bottom};
            dc.DrawText(label, text, textFlags);
        } else {
            Rect text{cell.left + ScalePx((data & kIndented) ? 16 : 8), cell.top, cell.right, cell.bottom};
            if (data & kHot)
                dc.FillRect(text, kHotGrey);
            dc.DrawText(label, text, textFlags);
        }
        return;
    }
    dc.FillRect(cell, colours.BackColor);
    // The mixed state is passed on for headings only, since a single type is either set or not.
    if (column == 1)
        DrawToggleCell(dc, cell, data & kHidden, kHiddenIcon, hotCell, (data & kHeading) && (data & kMixedHide));
    else if (column == 2)
        DrawToggleCell(dc, cell, data & kLocked, kLockedIcon, hotCell, (data & kHeading) && (data & kMixedLock));
}

// Translates the clicked cell into the column OnListChange expects. On a heading, the name column
// becomes -1, which expands or collapses it. On a type, a click on the name counts as a click in
// the hide column.
void ShowHideListCtrl::OnCellClick(int row, int column, bool, Point point)
{
    const uintptr_t data = GetItemData(row);
    if (data & kHeading) {
        if (column == 0 || point.x < ScalePx(9) + ScalePx(2))
            column = -1;
    } else if (column == 0) {
        column = 1;
    }
    if (onClick)
        onClick(row, column, false);
}

// ---- the dialog

ShowHideDlg::ShowHideDlg(const std::vector<uint32_t>& filters)
    : BaseDialog(BaseUnitsX(260, 4), BaseUnitsY(240, 8), L"Show/Hide Objects"), table(BuildTable()), m_filters(filters)
{
    SetHelpTopic(EditionHelpTopic(kShowHideHelpTopic));
    // The list reads labels through this pointer, so the table must outlive the list's use of it
    // and keep its order while rows exist.
    m_list.table = &table;
    LoadFilters(m_filters);
    m_list.onClick = [this](int row, int column, bool) { OnListChange(row, column); };
}

// The window goes while this class's members still exist, so handlers called during its
// destruction can use them and still reach this class's overrides.
ShowHideDlg::~ShowHideDlg() { DestroyWindow(); }

// The class id 0 is reserved for headings; a real type with that id would split its group. A list
// without headings is valid too, and its types are then neither indented nor collapsible.
std::vector<ShowHideEntry> ShowHideDlg::BuildTable()
{
    std::vector<ShowHideEntry> entries;
    // The photo program lists its own objects, without headings.
    if (const Edition& edition = TheEdition(); edition.showHideTypes) {
        for (int i = 0; i < edition.showHideTypeCount; ++i)
            entries.push_back({edition.showHideTypes[i][0], LoadStr(uint32_t(edition.showHideTypes[i][1]))});
        return entries;
    }
    for (const Heading& heading : Headings()) {
        entries.push_back({0, LoadStr(uint32_t(heading.label))});
        for (const TypeRow& type : heading.types)
            entries.push_back({type.classId, LoadStr(uint32_t(type.label))});
    }
    return entries;
}

// Overwrites both flags of each type: a class missing from the list ends up shown and unlocked.
// Headings are skipped, having no class to look up.
void ShowHideDlg::LoadFilters(const std::vector<uint32_t>& filters)
{
    std::vector<uint32_t> list = filters;
    for (ShowHideEntry& entry : table) {
        if (entry.classId == 0)
            continue;
        const uint32_t* first = FindFilterEntry(list, entry.classId);
        entry.hide = first && (*first & kHideBit);
        entry.lock = first && (*first & kLockBit);
    }
}

// The hidden types come first in table order, then the locked ones. A type that is both gets the
// lock bit added to its existing entry, so a class appears once. With Deck only locked and Fence
// only hidden, Fence precedes Deck although Deck stands higher in the table. Types with neither
// flag are left out, which LoadFilters reads back as clear.
std::vector<uint32_t> ShowHideDlg::BuildFilterList() const
{
    std::vector<uint32_t> list;
    auto add = [&list](int classId, uint32_t bit) {
        if (uint32_t* entry = FindFilterEntry(list, classId))
            *entry |= bit;
        else
            list.push_back(uint32_t(classId) | bit);
    };
    for (const ShowHideEntry& entry : table)
        if (entry.classId != 0 && entry.hide)
            add(entry.classId, kHideBit);
    for (const ShowHideEntry& entry : table)
        if (entry.classId != 0 && entry.lock)
            add(entry.classId, kLockBit);
    return list;
}

// Takes one byte per heading in table order. A different count means the bytes were stored for
// another set of headings, so they are ignored as a whole. Only headings change here;
// FillList(true) hands the state down to their types.
void ShowHideDlg::SetExpandedFlags(const std::vector<uint8_t>& bytes)
{
    const size_t headings = size_t(std::count_if(table.begin(), table.end(), [](const ShowHideEntry& e) {
        return e.classId == 0;
    }));
    if (bytes.size() != headings)
        return;
    size_t k = 0;
    for (ShowHideEntry& entry : table)
        if (entry.classId == 0)
            entry.expanded = bytes[k++] != 0;
}

std::vector<uint8_t> ShowHideDlg::ExpandedFlags() const
{
    std::vector<uint8_t> bytes;
    for (const ShowHideEntry& entry : table)
        if (entry.classId == 0)
            bytes.push_back(entry.expanded ? 1 : 0);
    return bytes;
}

// Rebuilds the rows from the table. Passing true also remakes the columns for the current list
// width and spreads the headings' expanded state to their types; false suits a caller that has
// already done the latter.
void ShowHideDlg::FillList(bool newColumns)
{
    if (newColumns) {
        m_list.DeleteAllColumns();
        // A one-pixel bitmap gives a context for measuring text outside painting.
        DrawBitmap scratch(1, 1);
        DrawContext dc(scratch);
        dc.SetFont(UiFont());
        const int hideWidth = dc.TextExtent(LoadStr(7055)).x;
        const int lockWidth = dc.TextExtent(LoadStr(7056)).x;
        const int client = m_list.HasWindow() ? m_list.GetClientRect().Width() : 0;
        // The name column takes what the others leave, at least 40 pixels. With a 400 pixel client
        // and headings 30 wide, it gets 400 - 60 - 50 = 290; the other two get 46 each, and 18
        // pixels stay free.
        m_list.InsertColumn(LoadStr(7057), std::max(40, client - hideWidth - lockWidth - 50));
        m_list.InsertColumn(LoadStr(7055), hideWidth + 16);
        m_list.InsertColumn(LoadStr(7056), lockWidth + 16);
        // Types take their heading's state; entries before the first heading count as expanded.
        bool expanded = true;
        for (ShowHideEntry& entry : table) {
            if (entry.classId == 0)
                expanded = entry.expanded;
            else
                entry.expanded = expanded;
        }
    }
    m_list.DeleteAllItems();
    // RefreshDataWords must leave out exactly the same entries as this test, because it counts
    // rows by walking the table again.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].classId == 0 || table[i].expanded)
            m_list.InsertItem(m_list.GetItemCount(), table[i].label, uintptr_t(i) << 16);
    RefreshDataWords();
}

// Recomputes each row's flags from the table without rebuilding the rows, so it fits only while
// the set of visible entries matches the list.
void ShowHideDlg::RefreshDataWords()
{
    int row = 0;
    bool underHeading = false;
    for (size_t i = 0; i < table.size(); ++i) {
        const ShowHideEntry& entry = table[i];
        uintptr_t data = 0;
        if (entry.classId != 0) {
            if (!entry.expanded)
                continue;
            data = (entry.hide ? ShowHideListCtrl::kHidden : 0) | (entry.lock ? ShowHideListCtrl::kLocked : 0) |
                   (underHeading ? ShowHideListCtrl::kIndented : 0);
        } else {
            underHeading = true;
            data = ShowHideListCtrl::kHeading;
            // A heading's marks are derived from its types, not from its own hide and lock fields.
            // With three types, two hidden give kMixedHide, three give kHidden and none gives
            // neither. Collapsed types count as well.
            size_t count = 0, hidden = 0, locked = 0;
            for (size_t j = i + 1; j < table.size() && table[j].classId != 0; ++j) {
                ++count;
                hidden += table[j].hide;
                locked += table[j].lock;
            }
            // Without this test an empty heading would show as fully hidden and locked, as 0
            // equals 0.
            if (count > 0) {
                if (locked == count)
                    data |= ShowHideListCtrl::kLocked;
                else if (locked > 0)
                    data |= ShowHideListCtrl::kMixedLock;
                if (hidden == count)
                    data |= ShowHideListCtrl::kHidden;
                else if (hidden > 0)
                    data |= ShowHideListCtrl::kMixedHide;
            }
        }
        if (entry.expanded)
            data |= ShowHideListCtrl::kExpanded;
        data |= uintptr_t(i) << 16;
        m_list.SetItemData(row++, data);
    }
    m_list.Invalidate();
}

void ShowHideDlg::OnListChange(int row, int column)
{
    const int index = EntryIndex(m_list.GetItemData(row));
    if (row < 0 || index >= int(table.size()))
        return;
    ShowHideEntry& entry = table[size_t(index)];
    // Visits the types from the entry after the clicked one up to the next heading, so it is meant
    // for an index that is a heading.
    auto forTypes = [&](auto&& change) {
        for (size_t j = size_t(index) + 1; j < table.size() && table[j].classId != 0; ++j)
            change(table[j]);
    };
    if (entry.classId == 0 && column == -1) {
        // The types must receive the new state before FillList(false), which decides by their own
        // flags which rows to insert.
        entry.expanded = !entry.expanded;
        forTypes([&](ShowHideEntry& type) { type.expanded = entry.expanded; });
        FillList(false);
        // The rows were all replaced, so the heading is found again by its table index, then
        // selected and scrolled into view.
        for (int r = 0; r < m_list.GetItemCount(); ++r)
            if (EntryIndex(m_list.GetItemData(r)) == index) {
                m_list.SetSelection(r);
                m_list.EnsureVisible(r);
            }
        return;
    }
    if (column == 1 || column == 2) {
        // A pointer to member lets the hide and lock columns share one path.
        bool ShowHideEntry::* flag = column == 1 ? &ShowHideEntry::hide : &ShowHideEntry::lock;
        entry.*flag = !(entry.*flag);
        // A heading's own flag decides, whatever its types show now.
        if (entry.classId == 0)
            forTypes([&](ShowHideEntry& type) { type.*flag = entry.*flag; });
    }
    RefreshDataWords();
}

// The first argument picks the flag, hide or lock, and the second its new value. Headings are set
// too, so the next click on one flips from the value its types now hold.
void ShowHideDlg::SetAll(bool hide, bool on)
{
    for (ShowHideEntry& entry : table)
        (hide ? entry.hide : entry.lock) = on;
    RefreshDataWords();
}

bool ShowHideDlg::OnInitDialog()
{
    // The rectangles are placeholders; Layout gives the controls their places once they all exist.
    m_list.Create(this, {0, 0, 10, 10}, kListId);
    m_hint.Create(this, {0, 0, 10, 10}, kHintId,
                  L"Use the Hide option to hide objects by type. " + LoadStr(7156));
    m_hint.wrap = true;
    m_ok.Create(this, {}, IDOK, L"OK");
    m_cancel.Create(this, {}, IDCANCEL, L"Cancel");
    m_help.Create(this, {}, kHelpId, L"Help");
    m_showAll.Create(this, {}, kShowAllId, L"Show All");
    m_hideAll.Create(this, {}, kHideAllId, L"Hide All");
    m_lockAll.Create(this, {}, kLockAllId, L"Lock All");
    m_unlockAll.Create(this, {}, kUnlockAllId, L"Unlock All");
    std::vector<uint8_t> bytes;
    // The stored flags must be in the table before FillList(true) below spreads them to the types.
    // Without a stored value the table keeps its initial state.
    if (TheUiHost().ProfileBinary("Settings", "ShowHideSettings", bytes))
        SetExpandedFlags(bytes);
    // The client area of the smallest window the buttons and texts still fit in.
    SetWindowSizeLimits(Handle(), 59 * BaseUnitX(), 7 * (BaseUnitsY(14, 8) + BaseUnitsY(6, 8)) + 3 * BaseUnitY() + 4 * BaseUnitY(), 0, 0);
    RestoreDialogPlacement(*this, "ShowHideDialog");
    FillList(true);
    Layout();
    return BaseDialog::OnInitDialog();
}

void ShowHideDlg::Layout()
{
    // A size message can come before OnInitDialog has made the controls, and there is nothing to
    // place then.
    if (!m_list.HasWindow())
        return;
    const Rect client = GetClientRect();
    const int bx = BaseUnitX(), by = BaseUnitY();
    const ButtonColumn column(client, {&m_ok, &m_cancel, &m_help, &m_showAll, &m_hideAll, &m_lockAll, &m_unlockAll});
    const int h = column.height, s = column.step, x = column.x, y0 = by;
    column.Place(m_ok, y0);
    column.Place(m_cancel, y0 + s);
    column.Place(m_help, y0 + 2 * s);
    column.Place(m_showAll, y0 + 3 * s + by);
    column.Place(m_hideAll, y0 + 4 * s + by);
    // Lock All starts one button height and one base unit below the top of Hide All instead of a
    // full step. With y0 and by 4, h 20 and s 28, Hide All covers 120 to 140 and Lock All starts
    // at 144.
    column.Place(m_lockAll, y0 + 4 * s + 2 * by + h);
    column.Place(m_unlockAll, y0 + 5 * s + 2 * by + h);
    // The hint below the list, broken over as many lines as it takes at the dialog's width.
    const int hintWidth = std::max(0, client.right - 4 * bx);
    const int hintHeight = std::max(2 * by, Static::WrappedHeight(m_hint.GetWindowText(), hintWidth));
    // The list gets the height the hint leaves. With a client height of 300, by 8 and a hint of
    // 32, it runs from 8 to 244 and the hint from 252 to 284. The maximums keep the rectangle from
    // turning inside out in a tiny window.
    const Rect list{2 * bx, by, std::max(2 * bx, x - 2 * bx), std::max(by, client.bottom - 3 * by - hintHeight)};
    m_list.MoveWindow(list, true);
    m_hint.MoveWindow({2 * bx, list.bottom + by, 2 * bx + hintWidth, list.bottom + by + hintHeight}, true);
    // The column widths depend on the list's new width, so they are remade after the move.
    FillList(true);
}

void ShowHideDlg::OnSize(int cx, int cy)
{
    BaseDialog::OnSize(cx, cy);
    Layout();
}

bool ShowHideDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kShowAllId: SetAll(true, false); return true;
    case kHideAllId: SetAll(true, true); return true;
    case kLockAllId: SetAll(false, true); return true;
    case kUnlockAllId: SetAll(false, false); return true;
    default: return BaseDialog::OnCommand(id, code);
    }
}

void ShowHideDlg::OnOK()
{
    // The base class decides whether the dialog may close; if it stays open, the design is left
    // untouched.
    BaseDialog::OnOK();
    if (!IsEnded())
        return;
    auto command = std::make_unique<ShowHideCmd>(TheDesignHost().OpenDesign(), BuildFilterList());
    // An unchanged filter list is dropped, so pressing OK without edits performs no command.
    if (command->NoChange())
        return;
    TheDesignHost().DoCommand(std::move(command));
}

void ShowHideDlg::OnDestroy()
{
    // Stores the settings once, even if the handler runs again.
    if (m_saved)
        return;
    m_saved = true;
    const std::vector<uint8_t> bytes = ExpandedFlags();
    // A table without headings yields no bytes, and skipping the write keeps the flags already
    // stored.
    if (!bytes.empty())
        TheUiHost().WriteProfileBinary("Settings", "ShowHideSettings", bytes);
    StoreDialogPlacement(*this, "ShowHideDialog");
}

// The main frame is refreshed after OK only, as other results leave the design's filters as they
// were.
void RunShowHideDialog(Wnd* owner, const std::vector<uint32_t>& filters)
{
    ShowHideDlg dialog(filters);
    if (dialog.DoModal(owner) == IDOK)
        TheUiHost().UpdateMainFrame();
}
