#pragma once

// The layer bar under the view: a drop-down list of the design's layers that picks the current
// layer at once (no undo step), a button that opens the Edit Layers dialog and a toggle that
// opens the main window's layer menu. It also fills the main menu's "Move to Layer" submenu.
#include "platform/window/Menu.h"
#include "platform/window/Wnd.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Toggle.h"

#include <vector>

class LayerTable;

class LayerComboBox : public ComboBox
{
public:
    // The layer table the entries' data indexes into (the bar's design).
    const LayerTable* table = nullptr;
    // Width in pixels of the widest name added since the last reset.
    int widestName = 0;

    int AddLayer(const std::wstring& name, int layerIndex);
    void ClearLayers();
    void DrawItem(DrawContext& dc, const ComboDrawItem& item) override;
};

class LayerCtrl : public Wnd
{
public:
    static constexpr int kId = 4;
    static constexpr int kListId = 100;
    static constexpr int kEditId = 101;
    static constexpr int kMenuId = 102;
    static constexpr int kFirstMoveCommand = 12000;

    // Makes the bar (hidden) as child 4 of the parent with its three controls; a bar that
    // cannot be made ends the program.
    explicit LayerCtrl(Wnd* parent);
    ~LayerCtrl() override;

    // The design's layers by name, the current one selected; the bar is laid out again.
    void RefreshLayers();
    // The submenu's items: one per layer in the list's order (commands 12000 + position), greyed
    // without an eligible selected object, the layer of all of them checked; indexes receives
    // the layer of each item.
    void FillMoveToLayerMenu(MenuHandle submenu, std::vector<int>& indexes);
    void Layout();

    // The list's pick: the layer becomes current.
    void OnSelChange();
    void OnEditLayers();
    void OnLayerMenu();

    LayerComboBox& List() { return m_list; }
    Button& EditButton() { return m_edit; }
    Toggle& MenuToggle() { return m_menu; }

protected:
    bool OnCommand(int id, int code) override;
    void OnSize(int cx, int cy) override;
    void OnPaint(DrawContext& dc) override;

private:
    LayerComboBox m_list;
    Button m_edit;
    Toggle m_menu{true, false};
};
