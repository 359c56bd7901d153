/*
 * Draws a curtain as an open line and turns it into an object once two points exist. New points
 * take their type from the defaults, and the height is read from there when the object is made. A
 * finished curtain can also take a whole shape as its new line through TakeOutline.
 */
#include "water/features/AddWaterCurtainTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"
#include "water/features/WaterCurtain.h"
#include "water/features/WaterCurtainPropDlg.h"

#include <cmath>
#include <cwchar>

int AddWaterCurtainTool::GetClassId() const { return WaterCurtain::kClassId; }

const PropList* AddWaterCurtainTool::Defaults() const
{
    WaterCurtain::InitDefaultProps();
    return &WaterCurtain::DefaultProps();
}

void AddWaterCurtainTool::OpenDefaultsPanel()
{
    WaterCurtain::InitDefaultProps();
    auto panel = std::make_unique<WaterCurtainPropDlg>();
    panel->InitForDefaults(&WaterCurtain::DefaultProps(), WaterCurtain::kClassId, -1, -1, WaterCurtain::kToggleRow,
                           WaterCurtain::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

uint32_t AddWaterCurtainTool::GetPickFlags() const { return kGroundPickMask; }

int AddWaterCurtainTool::NewPointType() const
{
    const Prop* row = Defaults()->Find(WaterCurtain::kCurveTypeRow);
    // A missing row or text without a leading number gives type 0.
    return row ? int(std::wcstol(row->value.c_str(), nullptr, 10)) : 0;
}

void AddWaterCurtainTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    // The preview stays open even if the line is later closed; closing only reaches the curtain
    // itself.
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(1, 1.0f);
}

void AddWaterCurtainTool::CreateFromPoints(bool closed)
{
    if (points.size() < 2)
        return;
    auto* curtain = static_cast<WaterCurtain*>(TheToolHost().CreateObject(WaterCurtain::kClassId));
    if (curtain) {
        const Prop* row = Defaults()->Find(25);
        float height = row ? std::wcstof(row->value.c_str(), nullptr) : 0.0f;
        // A parsed "nan" or "inf" becomes height 0 so that it never enters the curtain.
        if (!std::isfinite(height))
            height = 0.0f;
        curtain->InitFromPoints(points, pointValues, closed, height);
    }
    // Clearing waits until the curtain has read the points, and happens even when creation failed.
    ClearPoints();
    if (curtain)
        AddObject(curtain, kCommandId);
}

void AddWaterCurtainTool::TakeOutline(Object& object, const Shape& shape, int value)
{
    // The class check makes the cast below valid; other classes go to the base.
    if (object.IsKindOf(WaterCurtain::kClassId))
        static_cast<WaterCurtain&>(object).InitFromShape(shape, value, Defaults());
    else
        AddShapeTool::TakeOutline(object, shape, value);
}
