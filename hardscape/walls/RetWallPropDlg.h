#pragma once

// The retaining wall panel, over the class defaults (while the drawing tool is current) or over
// selected walls: the shape panel with the wall's enabling rules, the merged accent-row list and
// the "Edit Cut Angles" toggle that starts the cut-angle tool.
#include "ui/ShapePropDlg.h"

#include <memory>
#include <string>
#include <vector>

class Object;
class PropList;

class RetWallPropDlg : public ShapePropDlg
{
public:
    static constexpr int kShapeEditRow = 29;
    static constexpr int kCurveTypeRow = 31;
    static constexpr int kCutAngleRow = 80;
    static constexpr int kCutTool = 78;
    static constexpr int kMoveTool = 5;
    static constexpr int kDefaultsHelpTopic = 605;
    static constexpr int kSelectionHelpTopic = 606;

    RetWallPropDlg();
    explicit RetWallPropDlg(const std::vector<Object*>& selection);
    static std::unique_ptr<RetWallPropDlg> ForDefaults();

    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
    void Refresh() override;
    void OnControlChanged(int id) override;
    void ToggleShapeEdit() override;
    void ToggleCutAngleEdit();

    // What the rows show decides which of them can be used.
    struct RowState
    {
        bool defaults = true;     // the panel shows the class defaults
        bool editPoints = false;  // the scene is in point-edit mode
        bool pointsSelected = false;
        std::wstring autoHeight, stepped, cutTerrain;  // "1", "0" or "" (mixed)
        bool anyNoCoping = false, anySeamless = false, anyClosed = false;
        bool currentRowEverywhere = true;  // the current accent row is enabled in every wall
    };
    static bool IsRowEnabled(int id, const RowState& state);
    // The "Current row" texts of a selection: a row's text is the longest any wall gives it.
    static std::vector<std::wstring> MergeRowChoices(const std::vector<Object*>& selection);

private:
    RowState CurrentState() const;
};
