#pragma once

// The picture billboard's panel: every control filled from the rows as soon as it is made.
#include "ui/PropDlg.h"

class PicturePropDlg : public PropDlg
{
public:
    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 687 : 688; }
};
