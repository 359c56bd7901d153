#pragma once

// The fence panel, over the class defaults (while the drawing tool is current) or over selected
// fences: the shape panel (its shape-edit toggle is row 17, its curve commands row 19, no
// material sub-panels) with the fence's enabling rules, "Save Style..." and its help topics.
#include "ui/ShapePropDlg.h"

#include <cstddef>
#include <memory>
#include <vector>

class PropList;

class FencePropDlg : public ShapePropDlg
{
public:
    static constexpr int kShapeEditRow = 17;
    static constexpr int kCurveCommandRow = 19;
    static constexpr int kSaveStyleRow = 34;
    static constexpr int kDefaultsHelpTopic = 589;
    static constexpr int kSelectionHelpTopic = 590;

    // The panel over the Fence class defaults; over the selected fences.
    static std::unique_ptr<FencePropDlg> ForDefaults();
    static std::unique_ptr<FencePropDlg> ForSelection(const std::vector<Object*>& selection);

    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
    // The shape panel's refresh, then the fence rows enabled by the values shown.
    void Refresh() override;
    // The shape panel's handling first; "Save Style..." saves the first selected fence's style.
    void OnControlChanged(int id) override;

    // Whether the row is enabled with the panel's rows showing these values for that many
    // fences (0: the class defaults): "Switch sides" only while "Shadow box" is not checked,
    // the board rows only while the rail style is not Ranch, "Save Style..." only for exactly
    // one fence.
    static bool IsRowEnabled(int id, const PropList& shown, size_t fences);
};
