#pragma once

#include "tools/NumberDlg.h"

// The typed rotation, degrees.
class RotateDlg : public NumberDlg
{
public:
    enum : int { kTemplateId = 7169, kAngleEdit = 3413 };
    RotateDlg();
    void Normalize() override;
    // The turn the text asks for, radians, in −π..π (a typed 370 turns by 10 degrees).
    float Angle() const;
};
