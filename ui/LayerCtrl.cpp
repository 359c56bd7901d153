/*
 * Keeps a sorted drop-down of the open design's layers and two buttons lined up at the right end
 * of a bar. RefreshLayers fills the list, and each entry carries its layer's index as item data,
 * because the sorted position says nothing about the place in the layer table. Drawing, picking
 * and the move submenu all go back through that index. The open design is asked for anew in each
 * operation, but the list keeps a pointer to its layer table from one refresh to the next.
 */
#include "ui/LayerCtrl.h"

#include "core/StringSorter.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/Object.h"
#include "objects/layers/LayerRules.h"
#include "objects/layers/LayerTable.h"
#include "platform/draw/DrawContext.h"
#include "platform/window/WindowMessages.h"
#include "ui/ReportList.h"
#include "ui/ThemedDraw.h"
#include "ui/UiMetrics.h"
#include "ui/UiHost.h"
#include "ui/UiTheme.h"

#include <algorithm>

namespace {
constexpr int kEditLayersCommand = 3402;
constexpr int kEditIcon = 58;
constexpr int kMenuIcon = 5;

Scene* BarScene()
{
    return TheDesignHost().OpenDesign();
}
} // namespace

// ---- the drop-down list

int LayerComboBox::AddLayer(const std::wstring& name, int layerIndex)
{
    // The name is measured on a one-pixel bitmap, which lends a drawing context outside of
    // painting. Layout later sizes the list by the widest result.
    DrawBitmap scratch(1, 1);
    DrawContext dc(scratch);
    dc.SetFont(UiFont());
    widestName = std::max(widestName, dc.TextExtent(name).x);
    const int item = AddString(name);
    SetItemData(item, layerIndex);
    return item;
}

void LayerComboBox::ClearLayers()
{
    ResetContent();
    widestName = 0;
}

void LayerComboBox::DrawItem(DrawContext& dc, const ComboDrawItem& item)
{
    const UiThemeColors& colours = UiColors();
    // The closed field is drawn here too (ODS_COMBOBOXEDIT) and stays unlit even when it has the
    // focus.
    const bool lit = (item.state & (ODS_SELECTED | ODS_FOCUS)) && !(item.state & ODS_COMBOBOXEDIT);
    dc.FillRect(item.rect, lit ? colours.SelTextBackColor : colours.EditBackColor);
    // A closed field without a selection has no item, so only its background is drawn.
    if (item.item < 0)
        return;
    const int layer = int(item.data);
    // Guards the reads of layers[] below: an index outside the table, or a list without a table,
    // gets no icons but still shows its name.
    const bool inside = table && table->IsInside(layer);
    // Icons from the right end inward: locked first, then hidden.
    const int side = ScalePx(16);
    // The right edge moves inward with each icon drawn. If ScalePx changes nothing and the item
    // ends at 200, the lock takes 182 to 198, the hidden icon 164 to 180, and the name must end at
    // 162. Without a lock the hidden icon takes the outer place.
    int right = item.rect.right - ScalePx(2);
    const int top = item.rect.top + (item.rect.Height() - side) / 2;
    for (auto [on, icon] : {std::pair{inside && table->layers[size_t(layer)].locked, ReportList::kLockedIcon},
                            std::pair{inside && table->layers[size_t(layer)].hidden, ReportList::kHiddenIcon}}) {
        if (!on)
            continue;
        DrawUiIcon(dc, {right - side, top, right, top + side}, icon, false);
        right -= side + ScalePx(2);
    }
    dc.SetTextColor(lit ? colours.SelTextColor : colours.DlgTextColor);
    dc.SetFont(UiFont());
    Rect text{item.rect.left + BaseUnitsX(3, 4), item.rect.top, right, item.rect.bottom};
    dc.DrawText(GetLBText(item.item), text, kTextLeft | kTextVCenter | kTextSingleLine | kTextEndEllipsis);
}

// ---- the bar


LayerCtrl::LayerCtrl(Wnd* parent)
{
    if (!CreateChild(parent, {0, 0, 1, 1}, kId, 0))
        TheUiHost().FatalError(L"Error creating layer list");
    SetFont(UiFont());
    m_list.Create(kWndVisible, {0, 0, BaseUnitsX(60, 4), BaseUnitsY(200, 8)}, this, kListId);
    m_edit.icon = kEditIcon;
    m_edit.Create(this, {0, 0, 1, 1}, kEditId, std::wstring(1, wchar_t(0xFF)) + std::to_wstring(kEditIcon));
    m_edit.SetCommand(kEditLayersCommand);
    m_menu.icon = kMenuIcon;
    m_menu.Create(this, {0, 0, 1, 1}, kMenuId, L"");
}

LayerCtrl::~LayerCtrl() { DestroyWindow(); }

void LayerCtrl::RefreshLayers()
{
    const Scene* scene = BarScene();
    // DrawItem reads through this pointer at any later repaint, so a refresh is needed whenever
    // another design opens or the table goes away.
    m_list.table = scene ? &scene->layers : nullptr;
    m_list.ClearLayers();
    if (scene) {
        StringSorter sorter;
        const LayerTable& table = scene->layers;
        // The layer's index goes through the sort as the entry's id and comes out as the item's
        // data.
        for (int i = 0; i < table.Count(); ++i)
            sorter.Add(i, table.layers[size_t(i)].name.c_str());
        sorter.Sort();
        for (const StringSorter::Entry& entry : sorter.entries) {
            const int item = m_list.AddLayer(table.layers[size_t(entry.id)].name, entry.id);
            if (entry.id == table.current)
                m_list.SetCurSel(item);
        }
    }
    m_list.Invalidate();
    // The widest name may have changed, and the list's width depends on it.
    Layout();
}

void LayerCtrl::FillMoveToLayerMenu(MenuHandle submenu, std::vector<int>& indexes)
{
    // Cleared before the submenu is tested, so a null submenu leaves no stale indexes behind.
    indexes.clear();
    if (!submenu)
        return;
    while (GetMenuItemCount(submenu) > 0)
        DeleteMenuItem(submenu, 0);
    const Scene* scene = BarScene();
    // The eligible selected objects: those that take part in layers.
    bool any = false, oneLayer = true;
    // Layer of the first eligible object; a later one on another layer clears oneLayer. Objects on
    // layers 1, 1 and 3 therefore leave every item unchecked, while 1, 1 and 1 check the item of
    // layer 1.
    int layerOfAll = -1;
    if (scene)
        for (const Object* object : scene->Objects()) {
            if (!object->IsSelected() || !object->TakesPartInLayers())
                continue;
            if (!any)
                layerOfAll = object->Layer;
            else if (object->Layer != layerOfAll)
                oneLayer = false;
            any = true;
        }
    // Items come from the drop-down, not from the scene, so RefreshLayers must have run for the
    // current design. The third entry gets command 12002 and its layer stands in indexes[2].
    for (int item = 0; item < m_list.GetCount(); ++item) {
        const int layer = int(m_list.GetItemData(item));
        const uint32_t command = uint32_t(kFirstMoveCommand + item);
        indexes.push_back(layer);
        AppendMenuItem(submenu, command, m_list.GetLBText(item));
        EnableMenuItem(submenu, command, any);
        CheckMenuItem(submenu, command, any && oneLayer && layer == layerOfAll);
    }
}

// Places the controls from the right edge inward. With a client width of 400, e = 36 and f = 6,
// the toggle takes 358 to 394, the edit button 316 to 352, and the list ends at 304.
void LayerCtrl::Layout()
{
    if (!HasWindow())
        return;
    const Rect client = GetClientRect();
    const int e = BaseUnitsX(18, 4), f = BaseUnitsX(3, 4), top = client.top + BaseUnitsY(3, 8);
    const int h = RowHeight();
    m_menu.MoveWindow({client.right - f - e, top, client.right - f, top + h}, true);
    m_edit.MoveWindow({client.right - 2 * f - 2 * e, top, client.right - 2 * f - e, top + h}, true);
    const int a = client.right - 2 * e - 4 * f;
    const int space = a - client.left;
    const int fifteen = 15 * BaseUnitX();
    // The list is as wide as its widest name plus room for the icons, at most 45 base units and at
    // most the space left. Where fifteen units or less are left it keeps fifteen.
    const int g = space <= fifteen ? fifteen
                                   : std::min({space, m_list.widestName + BaseUnitsX(26, 4), 45 * BaseUnitX()});
    m_list.MoveWindow({a - g, top, a, top + m_list.GetItemHeight(-1)}, true);
}

void LayerCtrl::OnSize(int cx, int cy)
{
    Wnd::OnSize(cx, cy);
    Layout();
}

void LayerCtrl::OnPaint(DrawContext& dc) { dc.FillRect(GetClientRect(), UiColors().BackColor); }

void LayerCtrl::OnSelChange()
{
    Scene* scene = BarScene();
    const int item = m_list.GetCurSel();
    if (!scene || item < 0)
        return;
    const int layer = int(m_list.GetItemData(item));
    // Picking the current layer again changes nothing, and an index the table no longer holds is
    // ignored.
    if (layer != scene->layers.current && scene->layers.IsInside(layer))
        SetCurrentLayer(*scene, layer);
}

void LayerCtrl::OnEditLayers()
{
    if (TheUiHost().WalkthroughRunning())
        return;
    // The frame's own Edit Layers command, as its menu runs it.
    if (Wnd* frame = TheUiHost().MainFrame())
        frame->SendMessage(WM_COMMAND, MakeWParam(unsigned(kEditLayersCommand), 0), 0);
}

void LayerCtrl::OnLayerMenu()
{
    if (TheUiHost().WalkthroughRunning())
        return;
    m_menu.SetChecked(true);
    if (m_edit.HasWindow()) {
        // The menu is given the edit button's top left corner in screen coordinates, with a
        // rectangle of one pixel there.
        const Point corner = m_edit.ClientToScreen({0, 0});
        TheUiHost().ShowLayerMenu(corner, {corner.x, corner.y, corner.x + 1, corner.y + 1});
    }
    m_menu.SetChecked(true);
}

bool LayerCtrl::OnCommand(int id, int code)
{
    if (id == kListId && code == CBN_SELCHANGE) {
        OnSelChange();
        return true;
    }
    if (id == kEditId) {
        OnEditLayers();
        return true;
    }
    if (id == kMenuId) {
        OnLayerMenu();
        return true;
    }
    return Wnd::OnCommand(id, code);
}
