#pragma once

#include "ui/PropDlg.h"

// The height map panel. On the tool's defaults the size comes from the drawn rectangle, so
// Width and Length take no input there.
class HeightMapPropDlg : public PropDlg
{
public:
    static constexpr int kWidthRow = 15;
    static constexpr int kLengthRow = 16;

    void Create(Wnd* frame) override
    {
        PropDlg::Create(frame);
        Refresh();
    }
    void Refresh() override
    {
        PropDlg::Refresh();
        if (IsDefaults())
            EnableControls(false, kWidthRow, kLengthRow);
    }
    int HelpTopic() const override { return IsDefaults() ? 804 : 805; }
};
