#pragma once

// The plant property panel's own rules over the generic panel: the "Plant" and "Symbol" pages of
// the tab bar, rows shown or enabled by the kinds of the selected plants, and, in the defaults
// form, the key, size and symbol remembered per plant file for new plants.
//
// The generic panel (PropDlg) is not part of the program yet: this class keeps the rows and the
// state of their controls (visible, enabled) itself, and the panel takes them over when it
// arrives: PropDlg::Create, PropDlg::Refresh, PropDlg::SetPropValue, PropDlg::ShowControls and
// PropDlg::OnControl are then the base's, and the dialogs of the custom size and the plant names
// open from OnControl.
#include "objects/ObjectHandle.h"

#include <map>
#include <string>
#include <vector>

class Object;
class PropList;

class PlantPropDlg
{
public:
    // What the panel shows of one row's control.
    struct ControlState
    {
        bool visible = true;
        bool enabled = true;
        bool alwaysHidden = false;
    };

    // The defaults form without a selection (over the Plant default rows), else the selection
    // form over the rows the selected plants list.
    PlantPropDlg(PropList& rows, std::vector<Object*> selection);

    bool IsDefaultsForm() const { return m_selection.empty(); }
    void Create();
    int GetHelpTopic() const { return IsDefaultsForm() ? 689 : 692; }
    // The rules below after the values went into the controls; true when the layout is due.
    bool Refresh();
    bool UpdateTabRows(bool allPictures);
    void LoadPlantDefaults(const std::wstring& path);
    // A control was used (the picker's "Edit Materials...", the tab bar, "Use default symbol",
    // "Create Custom Plant..."); answers the command to post to the main window, or 0.
    int OnControlChanged(int id);
    // A control's new value; the value then goes on to the rows (the class defaults or the
    // selection). customSize gives the text of "Custom Size..." (false: the entry was cancelled).
    bool OnControl(int id, std::wstring text, bool final, bool (*customSize)(std::wstring& text) = nullptr);

    const ControlState& State(int id) const;
    bool EditMaterialsOffered() const { return m_editMaterials; }
    bool layoutDue = false;
    bool building = false;
    bool windowVisible = true;

private:
    std::wstring DefaultPlantPath() const;
    void SetPropValue(int id, const std::wstring& value);
    bool SetVisible(int id, bool visible);
    bool RowExists(int id) const;
    bool IsUnticked(int id) const;

    PropList& m_rows;
    std::vector<Object*> m_selection;
    std::map<int, ControlState> m_controls;
    bool m_editMaterials = false;
};
