#include "hardscape/walls/AddFenceTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FencePropDlg.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cmath>

namespace {
constexpr int kDropOnGround = 2;  // terrain and objects
} // namespace

int AddFenceTool::GetClassId() const { return Fence::kClassId; }

const PropList* AddFenceTool::GetDefaults() const
{
    Fence::InitDefaultProps();
    return &Fence::DefaultProps();
}

void AddFenceTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    (void)values;
    shape.SetFromPoints(kIdentityMatrix, pts, std::vector<int>(pts.size(), CurvePoint::Line), false);
    shape.Rebuild(kDropOnGround, 0.0f);
}

void AddFenceTool::FinishOutline(bool closed)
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
    Object* fence = MakeObject();
    ClearPoints();
    if (fence)
        AddObject(fence, kCommandId);
}

Object* AddFenceTool::MakeObject() const
{
    auto* fence = static_cast<Fence*>(TheToolHost().CreateObject(Fence::kClassId));
    if (fence)
        fence->InitFromPoints(points);
    return fence;
}

void AddFenceTool::OpenDefaultsPanel()
{
    TheDocumentHost().ShowPropertyPanel(FencePropDlg::ForDefaults());
}
