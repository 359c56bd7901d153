#pragma once

// The point rows of an outline object whose points carry their heights in a data channel (hedges,
// edgings): the curve type and the height, both of the selected points in point editing and of
// every point otherwise.
#include <string>

class Object;
class Shape;

constexpr int kPointCurveTypeRow = 41;
constexpr int kPointHeightRow = 42;

inline bool IsPointRow(int id) { return id == kPointCurveTypeRow || id == kPointHeightRow; }
// True when id is one of the two rows; the owner is marked changed when the value changed its
// outline (a height that reads back as before changed nothing).
bool SetPointRow(Object& owner, Shape& shape, int heightChannel, int id, const std::wstring& value);
// A data channel's value of the points the rows address; true when it reads back changed.
bool SetPointChannel(Shape& shape, int channel, const std::wstring& value);
// True when id is one of the two rows.
bool GetPointRow(const Shape& shape, int heightChannel, int id, std::wstring& value);
