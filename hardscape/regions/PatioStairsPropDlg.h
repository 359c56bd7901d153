#pragma once

#include "ui/ShapePropDlg.h"

#include <vector>

// The panel of patio stairs: the total rise takes input only while it is not found
// automatically, and the tread and riser materials only while they are not the main material.
class PatioStairsPropDlg : public ShapePropDlg
{
public:
    static constexpr int kMaterialBase = 13;
    static constexpr int kEditPointsRow = 46;
    static constexpr int kCurveTypeRow = 48;

    explicit PatioStairsPropDlg(PropList* defaults);
    explicit PatioStairsPropDlg(const std::vector<Object*>& selection);

    int HelpTopic() const override { return GetHelpTopic(); }
    int GetHelpTopic() const { return IsDefaults() ? 603 : 604; }
    void Refresh() override;
};
