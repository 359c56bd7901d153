#pragma once

// The radial dimension's panel: the plan dimensions' panel with the radial one's help topics.
#include "plan/dimensions/CadDimPropDlg.h"

class CadRadialDimPropDlg : public CadDimPropDlg
{
public:
    CadRadialDimPropDlg() : CadDimPropDlg(729) {}

    using CadDimPropDlg::GetHelpTopic;
    // The shape-edit toggle is the shape panels' own.
    using ShapePropDlg::ToggleShapeEdit;
};
