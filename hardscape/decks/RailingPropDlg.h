#pragma once

// The railing panel, over the class defaults (while the drawing tool is current) or over
// selected railings: the shape panel (Edit Points is row 19, the curve type row 21) with
// "Save Style..." for one railing, the baluster rows only for model balusters and the rail
// material rows only for profiles that bring no material of their own.
#include "ui/ShapePropDlg.h"

#include <cstddef>
#include <memory>
#include <vector>

class PropList;

class RailingPropDlg : public ShapePropDlg
{
public:
    static constexpr int kSaveStyleRow = 17;
    static constexpr int kEditPointsRow = 19;
    static constexpr int kCurveTypeRow = 21;
    static constexpr int kDefaultBalustersRow = 36;
    static constexpr int kBalusterModelRow = 37;
    static constexpr int kBalusterMaterialsButton = 40;
    static constexpr int kDefaultsHelpTopic = 1118;
    static constexpr int kSelectionHelpTopic = 1119;
    static constexpr int kEditMaterialsDialog = 4010;

    static std::unique_ptr<RailingPropDlg> ForDefaults();
    static std::unique_ptr<RailingPropDlg> ForSelection(const std::vector<Object*>& selection);

    int HelpTopic() const override { return GetHelpId(); }
    int GetHelpId() const { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
    void Refresh() override;
    void OnControlChanged(int id) override;

    // Whether the row is enabled with the panel's rows showing these values for these railings
    // (none: the class defaults).
    static bool IsRowEnabled(int id, const PropList& shown, const std::vector<Object*>& railings);

public:
    // Held once by the family's base; this class answers to the same names.
    using ShapePropDlg::ToggleShapeEdit;
};
