#pragma once

#include "ui/ShapePropDlg.h"

// The path grader panel: the shape panel with "Edit Heights", which edits the centre line's
// points and their heights instead of the strip outline.
class PathGraderPropDlg : public ShapePropDlg
{
public:
    static constexpr int kToggleRow = 16;
    static constexpr int kCurveTypeRow = 18;
    static constexpr int kEditHeightsRow = 19;
    static constexpr int kCentreTypeRow = 20;
    static constexpr int kHeightRow = 21;

    void Create(Wnd* frame) override;
    void Refresh() override;
    void OnControlChanged(int childId) override;
    void ToggleShapeEdit() override;
    bool IsShapeEditActive(bool& supported) const override;
    int HelpTopic() const override { return IsDefaults() ? 808 : 809; }

    // The edit mode as the panel sees it: 0 on the defaults, else the first selected grader's,
    // counted only while points are edited.
    int GetEditMode() const;
    void SetEditMode(int mode);
};
