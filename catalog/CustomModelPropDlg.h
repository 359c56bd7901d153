#pragma once

// The panel of custom models: two exclusive toggles start point or polygon editing together
// with the design's edit-points mode; the polygon buttons grow the selection, flip and smooth
// it; rows show and enable by mode and selection. Closing the panel ends the editing mode.
#include "ui/PropDlg.h"

class CustomModelPropDlg : public PropDlg
{
public:
    CustomModelPropDlg() = default;
    ~CustomModelPropDlg() override;

    void Create(Wnd* frame) override;
    int GetHelpTopic() const { return IsDefaults() ? 711 : 712; }
    int HelpTopic() const override { return GetHelpTopic(); }
    void Refresh() override;
    void OnControlChanged(int childId) override;
    virtual void ToggleEditPoints();
    void ToggleEditPolygons();
    // Every custom model of the panel takes the mode; a mode other than 0 builds the editable
    // mesh first.
    void SetEditMode(int mode);
    bool Pressed(int id);

private:
    void GrowSelection(bool connected);
    bool m_refreshing = false;
};
