#pragma once

// The panel of plant fills and plant rows: the shape panel without material sub-panels whose
// lower rows show the current slot's template plant, by the "Plant" and "Symbol" pages of its
// tab bar, with the Explode button and the custom plant size.
#include "ui/ShapePropDlg.h"

#include <string>
#include <vector>

class PlantSlotsPropDlg : public ShapePropDlg
{
public:
    struct RowIds
    {
        int classId;
        int toggle, curveType, explode, slotList, enabled, tabbar, useDefault, symbol, size;
        int firstPlantRow, lastPlantRow, detailsGroup, season, align;
        std::vector<int> plantPage, symbolPage;
        // Shown on the plant page only while every current plant is a picture.
        std::vector<int> pictureRows;
        int helpDefaults, helpSelection;
        // The picture plants' angle, disabled while every current plant faces the viewer.
        int angle = -1;
    };

    PlantSlotsPropDlg(const RowIds& rows, PropList* defaults);
    PlantSlotsPropDlg(const RowIds& rows, const std::vector<Object*>& selection);

    int HelpTopic() const override { return IsDefaults() ? m_ids.helpDefaults : m_ids.helpSelection; }
    void Refresh() override;
    void OnControlChanged(int id) override;
    void OnControl(int id, const std::wstring& text, bool isFinal) override;
    // Shows and enables the template rows; true when a visibility changed on screen.
    bool UpdatePlantControls(bool enabled, bool allPictures, bool allFacing);
    bool UpdatePlantRows(bool enabled, bool allPictures = false)
    {
        return UpdatePlantControls(enabled, allPictures, false);
    }

protected:
    virtual void Explode() = 0;

private:
    bool AskCustomSize(std::wstring& text);
    bool Checked(int id) const;

    RowIds m_ids;
};
