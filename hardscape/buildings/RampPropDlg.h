#pragma once

#include "ui/ShapePropDlg.h"

#include <string>
#include <vector>

class PropList;

// The panel of a ramp: its material part on row 13, no outline to edit; the drawing tool shows it
// on the class defaults.
class RampPropDlg : public ShapePropDlg
{
public:
    static constexpr int kMaterialBase = 13;

    explicit RampPropDlg(PropList* defaults);
    explicit RampPropDlg(const std::vector<Object*>& selection);

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 701 : 702; }
};
