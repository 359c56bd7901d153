#include "lights/AddStripLightTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "lights/StripLight.h"
#include "lights/StripLightPropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <cmath>
#include <cwchar>

int AddStripLightTool::GetClassId() const { return StripLight::kClassId; }

const PropList* AddStripLightTool::Defaults() const
{
    StripLight::InitClassDefaults();
    return &StripLight::DefaultProps();
}

void AddStripLightTool::OpenDefaultsPanel()
{
    StripLight::InitClassDefaults();
    auto panel = std::make_unique<StripLightPropDlg>();
    panel->InitForDefaults(&StripLight::DefaultProps(), StripLight::kClassId, -1, -1, StripLight::kToggleRow,
                           StripLight::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

uint32_t AddStripLightTool::GetPickFlags() const { return kGroundPickMask; }

int AddStripLightTool::DefaultPointType() const
{
    const Prop* row = Defaults()->Find(StripLight::kCurveTypeRow);
    return row ? int(std::wcstol(row->value.c_str(), nullptr, 10)) : 0;
}

void AddStripLightTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(1, 1.0f);
}

void AddStripLightTool::Finish(bool closed)
{
    if (points.size() < 2)
        return;
    auto* light = static_cast<StripLight*>(TheToolHost().CreateObject(StripLight::kClassId));
    if (light) {
        const Prop* row = Defaults()->Find(27);
        float height = row ? std::wcstof(row->value.c_str(), nullptr) : 0.0f;
        if (!std::isfinite(height))
            height = 0.0f;
        light->InitNew(points, pointValues, closed, height);
    }
    ClearPoints();
    if (light)
        AddObject(light, CommandId());
}

void AddStripLightTool::TakeOutline(Object& object, const Shape& shape, int value)
{
    if (object.IsKindOf(StripLight::kClassId))
        static_cast<StripLight&>(object).SetShapeFrom(shape, value, Defaults());
    else
        AddShapeTool::TakeOutline(object, shape, value);
}
