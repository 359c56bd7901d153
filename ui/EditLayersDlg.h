#pragma once

// The Edit Layers dialog: a working copy of the design's layers in a list of names with Hide and
// Lock toggles. Nothing in the design changes until OK, and then only through one undoable
// layer command built from the copy (except "DisableInactiveLayers", which OK sets directly).
#include "objects/layers/LayerInfo.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"
#include "ui/Checkbox.h"
#include "ui/ReportList.h"
#include "ui/Static.h"

#include <string>
#include <vector>

class LayerTable;

class LayerList : public ReportList
{
public:
    static constexpr uintptr_t kHidden = 0x2;
    static constexpr uintptr_t kLocked = 0x1;

    LayerList() : ReportList(18) {}

    // The working layers the rows stand for (bits 16-31 of the data words).
    const std::vector<LayerInfo>* layers = nullptr;
    // Names can be edited (the dialog sets it).
    bool editableNames = false;

protected:
    void DrawCell(DrawContext& dc, int row, int column, const Rect& cell) override;
};

class EditLayersDlg : public BaseDialog
{
public:
    static constexpr int kListId = 4378;
    static constexpr int kInfoId = 4379;
    static constexpr int kDisableId = 4455;
    static constexpr int kAddId = 905;
    static constexpr int kDeleteId = 901;
    static constexpr int kShowAllId = 3287;
    static constexpr int kHideAllId = 3141;
    static constexpr int kLockAllId = 3288;
    static constexpr int kUnlockAllId = 3142;
    static constexpr int kMaxLayers = 999;

    // A copy of the design's table; each copied layer gets id 100000 + its index.
    explicit EditLayersDlg(const LayerTable& design);
    ~EditLayersDlg() override;

    std::vector<LayerInfo> layers;
    std::vector<std::wstring> sortKeys;
    std::vector<int> oldIds;
    int newCurrent = 0;
    bool modified = false;
    // The check box's state, read at OK.
    bool disableInactiveLayers = false;

    // Rows of the working layers, the layer's row selected (-1: the one selected now).
    void FillList(int selectLayer = -1);
    void RefreshDataWords();
    void SortRows();
    // A click on the column header: that column's direction reversed, then sorted by it.
    void OnHeaderClick(int column);
    // The list reports a click on the row's column (0: the selection moved).
    void OnListChange(int row, int column);
    // A name edit ended with the trimmed text.
    void OnRename(int row, const std::wstring& text);
    void AddLayer();
    void DeleteLayer();
    void SetAll(bool hidden, bool on);
    // The info text and the Add and Delete buttons after a change.
    void UpdateInfo();
    std::wstring InfoText() const;
    // The working layer of the selected row, -1 for none.
    int SelectedLayer() const;
    // How many eligible design objects the working layer holds (none for a new layer).
    int ObjectCount(int layer) const;
    bool CanAdd() const { return int(layers.size()) < kMaxLayers; }
    bool CanDelete() const { return layers.size() > 1; }

    // Shared by all Edit Layers dialogs of the run, +1 at every construction.
    static int sortDirections[3];
    static int sortColumn;

    LayerList& List() { return m_list; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code) override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;

private:
    void Layout();

    LayerList m_list;
    Static m_info;
    Checkbox m_disable;
    Button m_ok, m_cancel, m_help, m_add, m_delete, m_showAll, m_hideAll, m_lockAll, m_unlockAll;
    bool m_saved = false;
};

// Command 3402 and the layer bar's button: the dialog over the owner; OK runs the layer command
// unless it changes nothing.
void RunEditLayersDialog(Wnd* owner, const LayerTable& design);
