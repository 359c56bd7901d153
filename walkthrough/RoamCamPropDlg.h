#pragma once

// The camera path's panel, over the class defaults (while the drawing tool is current) or over
// selected paths: the shape panel with "Edit Points" and "Curve type".
#include "ui/ShapePropDlg.h"

#include <memory>
#include <vector>

class Object;

class RoamCamPropDlg : public ShapePropDlg
{
public:
    static constexpr int kShapeEditRow = 16;
    static constexpr int kCurveTypeRow = 18;
    static constexpr int kDefaultsHelpTopic = 826;
    static constexpr int kSelectionHelpTopic = 827;
    static constexpr int kPreviewRow = 22;
    static constexpr int kPreviewSliderRow = 23;
    static constexpr int kEditViewRow = 24;
    static constexpr int kPreviousRow = 25;
    static constexpr int kNextRow = 26;
    static constexpr int kTransitionRow = 30;
    static constexpr int kDepthOfFieldRow = 34;
    static constexpr int kAddTextRow = 39;

    RoamCamPropDlg();
    explicit RoamCamPropDlg(const std::vector<Object*>& selection);
    static std::unique_ptr<RoamCamPropDlg> ForDefaults();

    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
    // The preview follows the one selected path: its current viewpoint, or the film at the
    // preview slider's place. The viewpoint and caption rows show only while points are edited,
    // and each row is enabled only where it can act.
    void Refresh() override;
    // "Edit View" switches between the view-edit tool and the move tool; "Previous" and "Next"
    // step the view-edit tool through the viewpoints.
    void OnControlChanged(int childId) override;
    // Moves the view-edit tool to the viewpoint step (-1 or +1) away, wrapping round the path, as
    // one undoable selection change.
    void StepViewpoint(int step);
};
