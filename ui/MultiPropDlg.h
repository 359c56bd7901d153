#pragma once

#include "ui/PropDlg.h"

// The panel of a selection of several classes: no rows, only the title "Multiple Types
// Selected".
class MultiPropDlg : public PropDlg
{
public:
    void Create(Wnd* frame) override;
    bool IsMultiTypes() const override { return true; }
};
