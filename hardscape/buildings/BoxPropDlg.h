#pragma once

#include "ui/ShapePropDlg.h"

#include <string>
#include <vector>

class PropList;

// The panel of a box: its material part on row 13, no outline to edit; the drawing tool shows it
// on the class defaults.
class BoxPropDlg : public ShapePropDlg
{
public:
    static constexpr int kMaterialBase = 13;

    explicit BoxPropDlg(PropList* defaults);
    explicit BoxPropDlg(const std::vector<Object*>& selection);

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 699 : 700; }
};
