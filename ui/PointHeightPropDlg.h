#pragma once

// The shape panel of an open row standing on the ground with a height at each point (hedges,
// edgings, photo edgings), over the class defaults (while the drawing tool is current) or over a
// selection: its "Height" row follows the point selection in point editing. A member family
// names its help topics and its class's defaults, and its rows where they are not these.
#include "ui/ShapePropDlg.h"

#include <vector>

class Object;
class PropList;

class PointHeightPropDlg : public ShapePropDlg
{
public:
    static constexpr int kShapeEditRow = 39;
    static constexpr int kCurveTypeRow = 41;
    static constexpr int kHeightRow = 42;

    void Refresh() override;
    virtual int HeightRow() const { return kHeightRow; }
    // Outside point editing the row is always usable; inside only with a point selected.
    static bool IsHeightRowEnabled(bool editPoints, bool pointsSelected) { return !editPoints || pointsSelected; }

protected:
    PointHeightPropDlg() = default;
    PointHeightPropDlg(const std::vector<Object*>& selection, int materialBase);
    void InitForClassDefaults(PropList* rows, int classId, int materialBase);
};
