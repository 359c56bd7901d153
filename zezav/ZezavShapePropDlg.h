#pragma once

// The panel of the photo shapes: an outline panel without material parts, the shape-edit toggle
// at row 19 and the curve type at row 20.
#include "ui/ShapePropDlg.h"

class ZezavShapePropDlg : public ShapePropDlg
{
public:
    void Create(Wnd* frame) override;
    void OnControlChanged(int childId) override;
};
