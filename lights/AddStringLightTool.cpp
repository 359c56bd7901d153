#include "lights/AddStringLightTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "lights/StringLight.h"
#include "lights/StringLightPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <cmath>
#include <cwchar>

int AddStringLightTool::GetClassId() const { return StringLight::kClassId; }

const PropList* AddStringLightTool::Defaults() const
{
    StringLight::InitClassDefaults();
    return &StringLight::DefaultProps();
}

void AddStringLightTool::OpenDefaultsPanel()
{
    StringLight::InitClassDefaults();
    auto panel = std::make_unique<StringLightPropDlg>();
    panel->InitForDefaults(&StringLight::DefaultProps(), StringLight::kClassId, -1, -1, StringLight::kToggleRow,
                           StringLight::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

uint32_t AddStringLightTool::GetPickFlags() const { return kGroundPickMask; }

int AddStringLightTool::DefaultPointType() const
{
    const Prop* row = Defaults()->Find(StringLight::kCurveTypeRow);
    return row ? int(std::wcstol(row->value.c_str(), nullptr, 10)) : 0;
}

void AddStringLightTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(1, 1.0f);
}

void AddStringLightTool::Finish(bool closed)
{
    if (points.size() < 2)
        return;
    auto* light = static_cast<StringLight*>(TheToolHost().CreateObject(StringLight::kClassId));
    if (light) {
        const Prop* row = Defaults()->Find(28);
        float height = row ? std::wcstof(row->value.c_str(), nullptr) : 0.0f;
        if (!std::isfinite(height))
            height = 0.0f;
        light->InitNew(points, pointValues, closed, height);
    }
    ClearPoints();
    if (light)
        AddObject(light, CommandId());
}

void AddStringLightTool::TakeOutline(Object& object, const Shape& shape, int value)
{
    if (object.IsKindOf(StringLight::kClassId))
        static_cast<StringLight&>(object).SetShapeFrom(shape, value, Defaults());
    else
        AddShapeTool::TakeOutline(object, shape, value);
}
