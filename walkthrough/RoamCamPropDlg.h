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

    RoamCamPropDlg();
    explicit RoamCamPropDlg(const std::vector<Object*>& selection);
    static std::unique_ptr<RoamCamPropDlg> ForDefaults();

    int HelpTopic() const override { return IsDefaults() ? kDefaultsHelpTopic : kSelectionHelpTopic; }
    // The preview follows the one selected path: its current viewpoint, or the film at the
    // preview slider's place; then the shape panel's own refresh.
    void Refresh() override;
};
