#pragma once

// "Show/Hide Layers": switches the layers of a drawing on and off in a copy of its layer list,
// which the caller reads back after OK. OK needs at least one visible layer.
#include "import/DwgDrawing.h"
#include "import/DwgLayerList.h"
#include "ui/BaseDialog.h"
#include "ui/Button.h"

class EditDwgLayersDlg : public BaseDialog
{
public:
    static constexpr int kListId = 9681;
    static constexpr int kShowAllId = 3287;
    static constexpr int kHideAllId = 3141;

    EditDwgLayersDlg(Wnd* parent, const DwgLayerArray& layers);
    ~EditDwgLayersDlg() override;

    DwgLayerArray layers;

    void FillList();
    // Bit 0 of every row from the array, then the OK button.
    void RefreshRows();
    // A click on the row's "On" (or name) column flips that layer.
    void OnListChange(int row, int column);
    void SetAll(bool visible);
    bool CanOK() const;
    void OnHeaderClick(int column);

    // Kept for the run: the first click on a column sorts it ascending.
    static int sortDirections[2];

    DwgLayerList& List() { return m_list; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int code) override;
    void OnSize(int cx, int cy) override;

private:
    void Layout();

    Wnd* m_parent = nullptr;
    DwgLayerList m_list;
    Button m_ok, m_cancel, m_help, m_showAll, m_hideAll;
};
