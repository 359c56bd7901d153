#pragma once

// "Custom Lot Size": the lot's width and depth in feet or metres, from 10 ft up to the largest
// lot (3000 ft, or 914 m); a side typed above it is held there and the largest lot named.
#include "plan/print/CustomSizeDlg.h"

class CustomLotSizeDlg : public CustomSizeDlg
{
public:
    enum : int
    {
        kDialogId = 4364,
        kWidthEdit = 3330,
        kDepthEdit = 4367,
        kMaxLotMessage = 9928,
    };
    static constexpr float kMaxLot = 36000, kMaxMetricLot = 35984.254f, kMinLot = 120;

    // Inches. `first` is the width text, `second` the depth text.
    CustomLotSizeDlg(Wnd* parent, float width, float depth);

    void OnKillFocusWidth() { KillFocus(0); }
    void OnKillFocusDepth() { KillFocus(1); }
    void ShowMaxLotMessage();

    float maxLot = kMaxLot;

protected:
    bool OnInitDialog() override;
    void OnClamped(int field, float parsed) override;
};
