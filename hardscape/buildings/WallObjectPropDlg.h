#pragma once

// The property panel of doors, windows and wall lights: the glass and interior rows show only
// when every selected object has glass, and the interior rows follow "Show interior".
#include "ui/PropDlg.h"

class WallObjectPropDlg : public PropDlg
{
public:
    void Create(Wnd* frame) override;
    void Refresh() override;
};
