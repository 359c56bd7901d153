/*
 * Collects ground points for a SprinklerLine, previews them as an open shape and turns them into
 * one object when drawing finishes. The class's default list serves the panel, the type of new
 * points and outlines taken from elsewhere.
 */
#include "lights/AddSprinklerLineTool.h"

#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "lights/SprinklerLine.h"
#include "lights/SprinklerLinePropDlg.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "tools/ToolScreen.h"

#include <cwchar>

int AddSprinklerLineTool::GetClassId() const { return SprinklerLine::kClassId; }

const PropList* AddSprinklerLineTool::Defaults() const
{
    SprinklerLine::InitClassDefaults();
    return &SprinklerLine::DefaultProps();
}

void AddSprinklerLineTool::OpenDefaultsPanel()
{
    SprinklerLine::InitClassDefaults();
    auto panel = std::make_unique<SprinklerLinePropDlg>();
    panel->InitForDefaults(&SprinklerLine::DefaultProps(), SprinklerLine::kClassId, -1, -1, SprinklerLine::kToggleRow,
                           SprinklerLine::kCurveTypeRow, -1);
    TheDocumentHost().ShowPropertyPanel(std::move(panel));
}

// The same points under the cursor as the area grader's tool picks.
uint32_t AddSprinklerLineTool::GetPickFlags() const { return kGroundPickMask; }

int AddSprinklerLineTool::DefaultPointType() const
{
    const Prop* row = Defaults()->Find(SprinklerLine::kCurveTypeRow);
    return row ? int(std::wcstol(row->value.c_str(), nullptr, 10)) : 0;
}

void AddSprinklerLineTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    shape.SetFromPoints(kIdentityMatrix, pts, values, false);
    shape.Rebuild(0, 0.0f);
}

// The closed flag is ignored, and InitNew is passed none. With one point nothing happens and the
// point stays; with two or more, InitNew reads the points before ClearPoints empties them, and
// they are emptied even if no object was created.
void AddSprinklerLineTool::FinishShape(bool)
{
    if (points.size() < 2)
        return;
    auto* line = static_cast<SprinklerLine*>(TheToolHost().CreateObject(SprinklerLine::kClassId));
    if (line)
        line->InitNew(points, pointValues);
    ClearPoints();
    if (line)
        AddObject(line, CommandId());
}

void AddSprinklerLineTool::TakeOutline(Object& object, const Shape& shape, int value)
{
    // Another kind of object goes to the base class, as the cast holds only for a SprinklerLine.
    if (object.IsKindOf(SprinklerLine::kClassId))
        static_cast<SprinklerLine&>(object).SetShapeFrom(shape, value, Defaults());
    else
        AddShapeTool::TakeOutline(object, shape, value);
}
