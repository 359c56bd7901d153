#include "import/EditDwgLayersDlg.h"

#include "core/StringTable.h"
#include "document/PathUtils.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowOps.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
constexpr int kDwgLayersHelpTopic = 1115;
constexpr int kMinTrack = 200;

int DwgLayerOf(uintptr_t data) { return int(data >> 16); }
} // namespace

int EditDwgLayersDlg::sortDirections[2] = {-1, -1};

EditDwgLayersDlg::EditDwgLayersDlg(Wnd* parent, const DwgLayerArray& list)
    : BaseDialog(BaseUnitsX(220, 4), BaseUnitsY(180, 8), L"Show/Hide Layers"), layers(list), m_parent(parent)
{
    SetHelpTopic(kDwgLayersHelpTopic);
    m_list.onClick = [this](int row, int column, bool) { OnListChange(row, column); };
    m_list.onHeaderClick = [this](int column) { OnHeaderClick(column); };
    // The rows exist before the window does, so the dialog's operations work on them at once.
    FillList();
}

EditDwgLayersDlg::~EditDwgLayersDlg() { DestroyWindow(); }

void EditDwgLayersDlg::FillList()
{
    m_list.DeleteAllItems();
    m_list.DeleteAllColumns();
    DrawBitmap scratch(1, 1);
    DrawContext dc(scratch);
    dc.SetFont(UiFont());
    const int onWidth = dc.TextExtent(LoadStr(9682)).x + 30;
    const int client = m_list.HasWindow() ? m_list.GetClientRect().Width() : 0;
    m_list.InsertColumn(LoadStr(9682), onWidth);
    m_list.InsertColumn(LoadStr(7051), std::max(client - 40, 1) - dc.TextExtent(LoadStr(7051)).x);
    for (int i = 0; i < int(layers.size()); ++i)
        m_list.InsertItem(m_list.GetItemCount(), layers[size_t(i)].name, uintptr_t(i) << 16);
    RefreshRows();
}

void EditDwgLayersDlg::RefreshRows()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        const uintptr_t data = m_list.GetItemData(row);
        const int layer = DwgLayerOf(data);
        if (layer >= int(layers.size()))
            continue;
        m_list.SetItemData(row, (data & ~DwgLayerList::kHidden) |
                                    (layers[size_t(layer)].visible ? 0 : DwgLayerList::kHidden));
    }
    if (m_ok.HasWindow())
        m_ok.EnableWindow(CanOK());
    if (m_list.HasWindow())
        m_list.Invalidate();
}

bool EditDwgLayersDlg::CanOK() const
{
    return std::any_of(layers.begin(), layers.end(), [](const DwgLayer& l) { return l.visible; });
}

void EditDwgLayersDlg::OnListChange(int row, int column)
{
    // Column 0 reports as the name's column too; a plain selection change changes nothing.
    if (row < 0 || row >= m_list.GetItemCount() || (column != 0 && column != 1))
        return;
    const int layer = DwgLayerOf(m_list.GetItemData(row));
    if (layer >= int(layers.size()))
        return;
    layers[size_t(layer)].visible ^= true;
    RefreshRows();
}

void EditDwgLayersDlg::SetAll(bool visible)
{
    bool changed = false;
    for (DwgLayer& l : layers) {
        changed |= l.visible != visible;
        l.visible = visible;
    }
    if (changed)
        RefreshRows();
}

void EditDwgLayersDlg::OnHeaderClick(int column)
{
    if (column < 0 || column > 1)
        return;
    const int direction = sortDirections[column] = -sortDirections[column];
    m_list.SortItems([&](uintptr_t da, uintptr_t db) {
        const int a = DwgLayerOf(da), b = DwgLayerOf(db);
        if (a >= int(layers.size()) || b >= int(layers.size()))
            return false;
        int order;
        if (column == 1)
            order = CompareNoCase(layers[size_t(a)].name, layers[size_t(b)].name);
        else
            order = int(layers[size_t(a)].visible) - int(layers[size_t(b)].visible);
        return direction > 0 ? order < 0 : order > 0;
    });
    if (m_list.HasWindow())
        m_list.Invalidate();
}

bool EditDwgLayersDlg::OnInitDialog()
{
    m_list.Create(this, {0, 0, 10, 10}, kListId);
    m_ok.Create(this, {}, IDOK, L"OK");
    m_cancel.Create(this, {}, IDCANCEL, L"Cancel");
    m_help.Create(this, {}, kHelpId, L"Help");
    m_showAll.Create(this, {}, kShowAllId, L"Show All");
    m_hideAll.Create(this, {}, kHideAllId, L"Hide All");
    SetWindowSizeLimits(Handle(), kMinTrack, kMinTrack, 0, 0);
    Layout();
    FillList();
    return BaseDialog::OnInitDialog();
}

void EditDwgLayersDlg::Layout()
{
    if (!m_list.HasWindow())
        return;
    const Rect client = GetClientRect();
    const int ux = BaseUnitX(), uy = BaseUnitY();
    const int w = std::max(client.Width(), kMinTrack), h = std::max(client.Height(), kMinTrack);
    const int bw = 15 * ux, bh = 12 * uy / 8, x = w - 17 * ux;
    Button* column[3] = {&m_ok, &m_cancel, &m_help};
    for (int i = 0; i < 3; ++i) {
        const int y = uy + i * (18 * uy / 8);
        column[i]->MoveWindow({x, y, x + bw, y + bh}, true);
    }
    const int showY = uy + 7 * (6 * uy / 8) + 3 * (12 * uy / 8);
    const int hideY = uy + 8 * (6 * uy / 8) + 4 * (12 * uy / 8);
    m_showAll.MoveWindow({x, showY, x + bw, showY + bh}, true);
    m_hideAll.MoveWindow({x, hideY, x + bw, hideY + bh}, true);
    const int listWidth = std::max(1, w - 17 * ux - 6 * ux / 4 - 2 * ux);
    m_list.MoveWindow({2 * ux, uy, 2 * ux + listWidth, uy + std::max(1, h - 2 * uy)}, true);
}

void EditDwgLayersDlg::OnSize(int cx, int cy)
{
    BaseDialog::OnSize(cx, cy);
    Layout();
}

bool EditDwgLayersDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kShowAllId: SetAll(true); return true;
    case kHideAllId: SetAll(false); return true;
    default: return BaseDialog::OnCommand(id, code);
    }
}

void EditDwgLayersDlg::OnOK()
{
    RefreshRows();
    if (!CanOK())
        return;
    BaseDialog::OnOK();
}
