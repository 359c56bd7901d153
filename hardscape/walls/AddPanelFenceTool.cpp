#include "hardscape/walls/AddPanelFenceTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/walls/PanelFence.h"
#include "hardscape/walls/PanelFencePropDlg.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cmath>

namespace {
constexpr int kDropOnGround = 2;  // terrain and objects
} // namespace

int AddPanelFenceTool::GetClassId() const { return PanelFence::kClassId; }

const PropList* AddPanelFenceTool::GetDefaults() const
{
    PanelFence::InitDefaultProps();
    return &PanelFence::DefaultProps();
}

void AddPanelFenceTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    (void)values;
    shape.SetFromPoints(kIdentityMatrix, pts, std::vector<int>(pts.size(), CurvePoint::Line), false);
    shape.Rebuild(kDropOnGround, 0.0f);
}

void AddPanelFenceTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    if (closed) {
        const Vec3 a = points.front(), b = points.back();
        if (std::fabs(a.x - b.x) >= 1e-5f || std::fabs(a.y - b.y) >= 1e-5f || std::fabs(a.z - b.z) >= 1e-5f) {
            points.push_back(a);
            pointValues.push_back(0);
        }
    }
    auto* fence = static_cast<PanelFence*>(TheToolHost().CreateObject(PanelFence::kClassId));
    if (fence)
        fence->InitFromPoints(points);
    ClearPoints();
    if (fence)
        AddObject(fence, kCommandId);
}

void AddPanelFenceTool::OpenDefaultsPanel()
{
    TheDocumentHost().ShowPropertyPanel(PanelFencePropDlg::ForDefaults());
}
