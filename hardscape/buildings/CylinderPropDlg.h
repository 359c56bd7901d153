#pragma once

#include "ui/ShapePropDlg.h"

#include <string>
#include <vector>

class PropList;

// The panel of a cylinder: its material part on row 13, no outline to edit; the drawing tool shows it
// on the class defaults.
class CylinderPropDlg : public ShapePropDlg
{
public:
    static constexpr int kMaterialBase = 13;

    explicit CylinderPropDlg(PropList* defaults);
    explicit CylinderPropDlg(const std::vector<Object*>& selection);

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 703 : 704; }
    // On the drawing tool's panel the two creation modes exclude each other.
    void OnControl(int childId, const std::wstring& text, bool isFinal) override;
};
