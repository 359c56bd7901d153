/*
 * Reads and writes the curve type and height rows by passing them to the Shape, with the current
 * view state's editPoints flag choosing which points are addressed. Ids outside the two rows are
 * refused before the shape is touched.
 */
#include "shape/PointRows.h"

#include "objects/Object.h"
#include "shape/Shape.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"

#include <vector>

bool SetPointRow(Object& owner, Shape& shape, int heightChannel, int id, const std::wstring& value)
{
    if (!IsPointRow(id))
        return false;
    const bool changed = id == kPointCurveTypeRow
                             ? shape.SetCurveTypeProperty(value, nullptr, ShapeViewState::Current().editPoints)
                             : SetPointChannel(shape, heightChannel, value);
    if (changed)
        owner.MarkChanged(1);
    return true;
}

// Finds out whether the write took effect by reading the channel before and after it. Text and
// numbers are both compared, so a difference in either one counts as a change.
bool SetPointChannel(Shape& shape, int channel, const std::wstring& value)
{
    const bool edit = ShapeViewState::Current().editPoints;
    std::wstring before, after;
    std::vector<float> a, b;
    shape.GetDataProperty(channel, edit, before, a);
    shape.SetDataProperty(channel, value, nullptr, edit);
    shape.GetDataProperty(channel, edit, after, b);
    return !(before == after && a == b);
}

bool GetPointRow(const Shape& shape, int heightChannel, int id, std::wstring& value)
{
    if (!IsPointRow(id))
        return false;
    const bool edit = ShapeViewState::Current().editPoints;
    if (id == kPointCurveTypeRow) {
        std::vector<PointTypeRecord> types;
        shape.GetCurveTypeProperty(edit, value, types);
    } else {
        std::vector<float> records;
        shape.GetDataProperty(heightChannel, edit, value, records);
    }
    return true;
}
