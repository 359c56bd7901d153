#pragma once

#include "tools/NumberDlg.h"

// The typed offset distance: positive outward, negative inward, −36000 to 36000.
class OffsetDlg : public NumberDlg
{
public:
    enum : int { kTemplateId = 7171, kDistanceEdit = 3424 };
    static constexpr float kMaxDistance = 36000.0f;

    OffsetDlg();
    void Normalize() override;
    float Distance() const;
};
