/*
 * Widens a clicked centre line into a strip, both for the preview while drawing and for the
 * finished stream. BuildOutline does the widening and leaves its result in the tool's outline
 * members as well as in the shape. MakeObject depends on that: it reruns BuildOutline on the final
 * line and hands the members to the stream.
 */
#include "water/features/AddStreamTool.h"

#include "core/BuildStripOutline.h"
#include "core/Mat4.h"
#include "document/DocumentHost.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"
#include "tools/ToolHost.h"
#include "water/features/Stream.h"
#include "water/features/StreamPropDlg.h"

#include <cmath>
#include <cwchar>

int AddStreamTool::GetClassId() const { return Stream::kClassId; }

const PropList* AddStreamTool::GetDefaults() const
{
    Stream::InitDefaultProps();
    return &Stream::DefaultProps();
}

int AddStreamTool::GetPointValue() const
{
    const PropList& defaults = *GetDefaults();
    return defaults.Find(41) ? int(std::wcstol(defaults.ValueOf(41).c_str(), nullptr, 10)) : 0;
}

void AddStreamTool::BuildOutline(Shape& shape, const std::vector<Vec3>& centre, const std::vector<int>& centreTypes)
{
    const PropList& defaults = *GetDefaults();
    float w = defaults.Find(79) ? std::wcstof(defaults.ValueOf(79).c_str(), nullptr) : 0.0f;
    // Text such as "nan" or "inf" parses as a number, so it is caught here before it can reach the
    // strip's points.
    if (!std::isfinite(w))
        w = 0;
    BuildStripOutline(centre, std::vector<float>(centre.size(), w), centreTypes, outlinePoints, outlineTypes);
    shape.SetFromPoints(kIdentityMatrix, outlinePoints, outlineTypes, true);
    shape.Rebuild(0, 0.0f);
}

void AddStreamTool::BuildShape(Shape& shape, const std::vector<Vec3>& pts, const std::vector<int>& values)
{
    BuildOutline(shape, pts, values);
}

Stream* AddStreamTool::MakeObject(bool closed)
{
    std::vector<Vec3> centre = points;
    std::vector<int> types = pointValues;
    // Points without a stored type get type 0, keeping both lists equally long.
    types.resize(centre.size(), 0);
    // Closing repeats the first point at the end: clicks A, B, C become the path A, B, C, A.
    if (closed && !centre.empty()) {
        centre.push_back(centre.front());
        types.push_back(types.front());
    }
    // This shape is thrown away; the call is made to refill the outline members.
    Shape preview;
    BuildOutline(preview, centre, types);
    auto* stream = static_cast<Stream*>(TheToolHost().CreateObject(Stream::kClassId));
    if (stream)
        stream->InitFromDrawnPath(outlinePoints, outlineTypes, centre, types, *GetDefaults());
    return stream;
}

void AddStreamTool::FinishOutline(bool closed)
{
    if (points.size() < 2)
        return;
    Stream* stream = MakeObject(closed);
    // The clicks are cleared only after the stream has read them, and also when none was made.
    ClearPoints();
    outlinePoints.clear();
    outlineTypes.clear();
    if (stream)
        AddObject(stream, kCommandId);
}

void AddStreamTool::OpenDefaultsPanel()
{
    Stream::InitDefaultProps();
    TheDocumentHost().ShowPropertyPanel(std::make_unique<StreamPropDlg>(&Stream::DefaultProps(), Stream::kClassId));
}
