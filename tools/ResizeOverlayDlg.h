#pragma once

#include "tools/NumberDlg.h"

// The real distance between the two points clicked on an overlay: 1 to 36000, one decimal.
class ResizeOverlayDlg : public NumberDlg
{
public:
    enum : int { kTemplateId = 8426, kDistanceEdit = 3065 };
    static constexpr float kMinDistance = 1.0f, kMaxDistance = 36000.0f;

    explicit ResizeOverlayDlg(float measured);
    void Normalize() override;
    float Distance() const;
};
