#pragma once

#include "tools/NumberDlg.h"

// The typed corner radius: 0 to 36000, as a length with two decimals; opened empty.
class FilletDlg : public NumberDlg
{
public:
    enum : int { kTemplateId = 7173, kRadiusEdit = 4423 };
    static constexpr float kMaxRadius = 36000.0f;
    // A radius of this value leaves the box empty.
    static constexpr float kNoRadius = 9999999.0f;

    explicit FilletDlg(float radius = kNoRadius);
    void Normalize() override;
    float Radius() const;
};
