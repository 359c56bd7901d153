#include "tools/AddPathGraderTool.h"

#include "core/CleanPolyline.h"
#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "shape/Shape.h"
#include "terrain/PathGrader.h"
#include "terrain/PathGraderPropDlg.h"
#include "terrain/SculptorDefaults.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <memory>

int AddPathGraderTool::GetClassId() const { return PathGrader::kClassId; }

const PropList* AddPathGraderTool::GetDefaults() const
{
    PathGrader::InitDefaultProps();
    return &PathGrader::DefaultProps();
}

void AddPathGraderTool::OpenDefaultsPanel()
{
    PathGrader::InitDefaultProps();
    auto panel = std::make_unique<PathGraderPropDlg>();
    panel->InitForDefaults(&PathGrader::DefaultProps(), PathGrader::kClassId, -1, -1, PathGraderPropDlg::kToggleRow,
                           PathGraderPropDlg::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

uint32_t AddPathGraderTool::GetPickFlags() const { return kGroundPickMask; }

int AddPathGraderTool::GetPointValue() const
{
    return int(sculptor::DefaultNumber(*GetDefaults(), PathGraderPropDlg::kCurveTypeRow, 0.0f));
}

float AddPathGraderTool::GetWidth() const { return sculptor::DefaultNumber(*GetDefaults(), 15, 0.0f); }

void AddPathGraderTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    std::vector<Vec3> strip;
    std::vector<int> types;
    CleanPolyline(pts, values, strip, types, std::vector<float>(pts.size(), GetWidth()));
    if (strip.empty())
        return;
    shape.SetFromPoints(kIdentityMatrix, strip, types, true);
    shape.Rebuild(1, 0.0f);
}

void AddPathGraderTool::FinishOutline(bool closed)
{
    (void)closed;
    if (points.size() < 2)
        return;
    Object* grader = MakeObject();
    ClearPoints();
    if (!grader)
        return;
    AddObject(grader, GetPromptId());
}

Object* AddPathGraderTool::MakeObject() const
{
    std::vector<Vec3> strip;
    std::vector<int> types;
    CleanPolyline(points, pointValues, strip, types, std::vector<float>(points.size(), GetWidth()));
    if (strip.empty())
        return nullptr;
    auto* grader = dynamic_cast<PathGrader*>(TheToolHost().CreateObject(PathGrader::kClassId));
    if (grader)
        grader->InitFromStrip(points, pointValues, strip, types);
    return grader;
}
