#pragma once

#include "hardscape/regions/AccentPropDlg.h"

// The strip's corner type applies to points: it takes input only while points are edited and
// some are selected.
class AccentStripPropDlg : public AccentPropDlg
{
public:
    static constexpr int kCornerTypeRow = 52;

    void Refresh() override;
    int HelpTopic() const override { return IsDefaults() ? 607 : 608; }
};
