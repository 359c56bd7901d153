#pragma once

#include "water/pools/PoolSeatPropDlg.h"

// The stairs panel: the seat panel's design over the stairs' row ids.
class PoolStairsPropDlg : public PoolSeatPropDlg
{
public:
    static const EnableRows kStairsRows;

    PoolStairsPropDlg(PropList* defaults, int classId);
    explicit PoolStairsPropDlg(const std::vector<Object*>& selection);

    int GetHelpTopic() const override { return IsDefaults() ? 750 : 751; }

public:
    // Held once by the family's base; this class answers to the same names.
    using PoolSeatPropDlg::Create;
};
