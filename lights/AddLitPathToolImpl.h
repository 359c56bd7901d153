/*
 * Makes a light from the points AddShapeTool has collected and passes it to AddObject when the
 * outline is finished. Self supplies the command and height row, Light the class and its defaults,
 * Panel the dialog. The bodies use Light and Panel as complete types, so a file instantiating the
 * template includes their headers too.
 */
#pragma once

// The light tools' shared operations, for the two tool files that instantiate them.
#include "lights/AddLitPathTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "objects/Object.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <cmath>
#include <cwchar>
#include <memory>

template <class Self, class Light, class Panel>
int AddLitPathTool<Self, Light, Panel>::GetClassId() const
{
    return Light::kClassId;
}

template <class Self, class Light, class Panel>
const PropList* AddLitPathTool<Self, Light, Panel>::Defaults() const
{
    Light::InitClassDefaults();
    return &Light::DefaultProps();
}

template <class Self, class Light, class Panel>
void AddLitPathTool<Self, Light, Panel>::OpenDefaultsPanel()
{
    Light::InitClassDefaults();
    auto panel = std::make_unique<Panel>();
    panel->InitForDefaults(&Light::DefaultProps(), Light::kClassId, -1, -1, Light::kToggleRow,
                           Light::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

template <class Self, class Light, class Panel>
uint32_t AddLitPathTool<Self, Light, Panel>::GetPickFlags() const
{
    return kGroundPickMask;
}

template <class Self, class Light, class Panel>
int AddLitPathTool<Self, Light, Panel>::DefaultPointType() const
{
    const Prop* row = Defaults()->Find(Light::kCurveTypeRow);
    // Base 10 is fixed, so "010" reads as 10; text that is no number gives 0, as a missing row
    // does.
    return row ? int(std::wcstol(row->value.c_str(), nullptr, 10)) : 0;
}

template <class Self, class Light, class Panel>
void AddLitPathTool<Self, Light, Panel>::BuildShape(Shape& shape, const std::vector<Vec3>& pts,
                                                    const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(1, 1.0f);
}

template <class Self, class Light, class Panel>
void AddLitPathTool<Self, Light, Panel>::Finish(bool closed)
{
    // With fewer than two points the drawing is left as it is, points included.
    if (points.size() < 2)
        return;
    auto* light = static_cast<Light*>(TheToolHost().CreateObject(Light::kClassId));
    if (light) {
        const Prop* row = Defaults()->Find(Self::kHeightRow);
        float height = row ? std::wcstof(row->value.c_str(), nullptr) : 0.0f;
        // wcstof accepts "inf" and "nan" as numbers, so such text becomes 0 before it reaches the
        // light.
        if (!std::isfinite(height))
            height = 0.0f;
        light->InitNew(points, pointValues, closed, height);
    }
    // InitNew has read the points by now; they are cleared even when no light was created, so the
    // next outline starts empty.
    ClearPoints();
    if (light)
        AddObject(light, CommandId());
}

template <class Self, class Light, class Panel>
void AddLitPathTool<Self, Light, Panel>::TakeOutline(Object& object, const Shape& shape, int value)
{
    // The kind test is what makes the static_cast valid.
    if (object.IsKindOf(Light::kClassId))
        static_cast<Light&>(object).SetShapeFrom(shape, value, Defaults());
    else
        AddShapeTool::TakeOutline(object, shape, value);
}
