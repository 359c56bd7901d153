/*
 * Builds the ids, points and curves the shape tests start from, and holds helpers for comparing
 * vectors and stream text. The short MakePoint lays both handles on the point and passes on to the
 * long one, and MakeCurve builds its points with it. TextOf puts back the line ends that LinesOf
 * strips.
 */
#pragma once

#include "shape/Curve.h"
#include "shape/SubObjectId.h"

#include <gtest/gtest.h>
#include <vector>

// The sub-object id of a point, for every shape test.
inline int32_t Id(int point, int curve = 0, int slot = 0)
{
    return SubObjectId::Make(point, curve, slot);
}

inline CurvePoint MakePoint(Vec3 p, int type, Vec3 in, Vec3 out, int id = 0)
{
    CurvePoint c;
    c.position = p;
    c.inHandle = in;
    c.outHandle = out;
    c.type = type;
    c.id = id;
    return c;
}

inline CurvePoint MakePoint(Vec3 p, int type, int id = 0) { return MakePoint(p, type, p, p, id); }

// A curve of the positions, all of one type, ids 1000...; automatic handles computed.
inline Curve MakeCurve(const std::vector<Vec3>& positions, int type, bool closed)
{
    Curve c;
    for (const Vec3& p : positions)
        c.points.push_back(MakePoint(p, type, int(1000 + c.points.size())));
    c.closed = closed;
    // Four positions take ids 1000 to 1003, leaving 1004 as the next free one.
    c.nextId = 1000 + int(positions.size());
    c.ComputeAutoHandles();
    return c;
}

inline void ExpectNear(const Vec3& a, const Vec3& b, float tol = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The plan square 0..10 in x and z.
inline std::vector<Vec3> Square10() { return {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}; }

#include "document/PersistStream.h"
#include "objects/ObjectHandle.h"

#include <string>

inline std::vector<std::wstring> LinesOf(const PersistStream& stream)
{
    std::vector<std::wstring> lines;
    const std::wstring text = stream.Text();
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(L"\r\n", start);
        // Without a further line end, end is npos and the oversized count makes substr take the
        // rest. Text that ends in a line end yields no extra empty line.
        lines.push_back(text.substr(start, end - start));
        start = end == std::wstring::npos ? text.size() : end + 2;
    }
    return lines;
}

inline std::wstring TextOf(const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (const std::wstring& l : lines)
        text += l + L"\r\n";
    return text;
}
