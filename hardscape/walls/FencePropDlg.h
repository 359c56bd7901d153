#pragma once

// The fence rows of the property panel, over the class defaults (while the drawing tool is
// current) or over selected fences. What it adds to the shape panel: which rows are enabled
// after a refresh, the "Save Style..." button and the help topics. It plugs into the shared
// shape panel as that panel's fence-specific part.
#include "objects/ObjectHandle.h"

#include <vector>

class PropList;

class FencePropDlg
{
public:
    static constexpr int kShapeEditRow = 17;
    static constexpr int kCurveCommandRow = 19;
    static constexpr int kSaveStyleRow = 34;
    static constexpr int kDefaultsHelpTopic = 589;
    static constexpr int kSelectionHelpTopic = 590;

    // No fences: the class-defaults panel.
    explicit FencePropDlg(std::vector<ObjectHandle> fences = {}) : fences(std::move(fences)) {}

    bool IsDefaultsPanel() const { return fences.empty(); }
    int GetHelpTopic() const { return IsDefaultsPanel() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
    // Whether the row is enabled with the panel's rows showing these values: "Switch sides"
    // only while "Shadow box" is not checked, the board rows only while the rail style is not
    // Ranch, "Save Style..." only for exactly one fence.
    bool IsRowEnabled(int id, const PropList& shown) const;
    // After the shape panel's own handling: "Save Style..." saves the first selected fence's
    // style.
    void OnControlChanged(int id);

    std::vector<ObjectHandle> fences;
};
