#pragma once

#include "tools/NumberDlg.h"

// The typed scale, percent (0.1 to 5000).
class ScaleDlg : public NumberDlg
{
public:
    enum : int { kTemplateId = 7170, kPercentEdit = 3236 };
    static constexpr float kMinPercent = 0.1f, kMaxPercent = 5000.0f;
    ScaleDlg();
    void Normalize() override;
    // The factor the text asks for.
    float Factor() const;
};
