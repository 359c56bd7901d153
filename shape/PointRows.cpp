#include "shape/PointRows.h"

#include "shape/Shape.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"

#include <vector>

bool SetPointRow(Shape& shape, int heightChannel, int id, const std::wstring& value)
{
    if (id == kPointCurveTypeRow)
        return shape.SetCurveTypeProperty(value, nullptr, ShapeViewState::Current().editPoints);
    return SetPointChannel(shape, heightChannel, value);
}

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

void GetPointRow(const Shape& shape, int heightChannel, int id, std::wstring& value)
{
    const bool edit = ShapeViewState::Current().editPoints;
    if (id == kPointCurveTypeRow) {
        std::vector<PointTypeRecord> types;
        shape.GetCurveTypeProperty(edit, value, types);
        return;
    }
    std::vector<float> records;
    shape.GetDataProperty(heightChannel, edit, value, records);
}
