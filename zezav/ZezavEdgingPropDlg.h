#pragma once

// The panel of photo edging and photo retaining walls: the "Edit Points" toggle at row 27,
// the curve type at row 29 (shown in a selection only while points are edited) and the
// "Height" row 30 that follows the point selection.
#include "ui/PointHeightPropDlg.h"

#include <memory>
#include <vector>

class Object;

class ZezavEdgingPropDlg : public PointHeightPropDlg
{
public:
    static constexpr int kShapeEditRow = 27;
    static constexpr int kCurveTypeRow = 29;
    static constexpr int kHeightRow = 30;

    ZezavEdgingPropDlg() = default;
    explicit ZezavEdgingPropDlg(const std::vector<Object*>& selection);
    static std::unique_ptr<ZezavEdgingPropDlg> ForDefaults();

    void Create(Wnd* frame) override;
    int HelpTopic() const override { return IsDefaults() ? 675 : 676; }
    int HeightRow() const override { return kHeightRow; }
    void OnControlChanged(int childId) override;
};
