#pragma once

// The pool water panel: the outline panel without material rows.
#include "ui/ShapePropDlg.h"

#include <vector>

class PropList;

class PoolWaterPropDlg : public ShapePropDlg
{
public:
    PoolWaterPropDlg(PropList* defaults, int classId);
    explicit PoolWaterPropDlg(const std::vector<Object*>& selection);
};
