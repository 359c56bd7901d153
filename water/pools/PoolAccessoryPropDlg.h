#pragma once

// The pool accessory panel: the placed-model panel whose water rows show only for a model with
// pool water, and whose steam row takes input only while the water has an effect.
#include "catalog/AccessoryPropDlg.h"

class PoolAccessoryPropDlg : public AccessoryPropDlg
{
public:
    int HelpTopic() const override { return IsDefaults() ? 758 : 759; }
    void Refresh() override;
};
