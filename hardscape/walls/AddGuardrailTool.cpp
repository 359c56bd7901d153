#include "hardscape/walls/AddGuardrailTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "hardscape/walls/Guardrail.h"
#include "hardscape/walls/GuardrailPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"

#include <cmath>
#include <cwchar>

namespace {
constexpr int kDropOnGround = 2;
} // namespace

int AddGuardrailTool::GetClassId() const { return Guardrail::kClassId; }

const PropList* AddGuardrailTool::GetDefaults() const
{
    Guardrail::InitDefaultProps();
    return &Guardrail::DefaultProps();
}

int AddGuardrailTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    const int row = GuardrailPropDlg::kCurveTypeRow;
    return defaults.Find(row) ? int(std::wcstol(defaults.ValueOf(row).c_str(), nullptr, 10)) : 0;
}

void AddGuardrailTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(kDropOnGround, 0.0f);
}

void AddGuardrailTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    if (closed) {
        const Vec3 a = points.front(), b = points.back();
        if (std::fabs(a.x - b.x) >= 1e-5f || std::fabs(a.y - b.y) >= 1e-5f || std::fabs(a.z - b.z) >= 1e-5f) {
            points.push_back(a);
            pointValues.push_back(GetPointValue());
        }
    }
    auto* guardrail = static_cast<Guardrail*>(TheToolHost().CreateObject(Guardrail::kClassId));
    if (guardrail)
        guardrail->InitFromPoints(points, pointValues);
    ClearPoints();
    if (guardrail)
        AddObject(guardrail, kCommandId);
}

void AddGuardrailTool::OpenDefaultsPanel()
{
    TheDocumentHost().ShowPropertyPanel(GuardrailPropDlg::ForDefaults());
}
