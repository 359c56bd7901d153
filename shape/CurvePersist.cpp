// The curve keys inside object sections, shape files and the shape clipboard text.
#include "shape/Curve.h"

#include "app/App.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// Every point a stream declares needs at least one line of its own ("P%d=..." plus the line
// end), so a count larger than the stream could describe is a damaged stream.
constexpr size_t kMinCharsPerPoint = 4;

std::wstring Key(const wchar_t* format, int a, int b = 0)
{
    wchar_t buf[32];
    std::swprintf(buf, 32, format, a, b);
    return buf;
}

} // namespace

bool ParseCount(const wchar_t* key, const std::wstring& value, int limit, int& count)
{
    wchar_t* end = nullptr;
    const long long v = std::wcstoll(value.c_str(), &end, 10);
    if (end == value.c_str() || v < 0 || v > limit) {
        App::Log("Shape: \"%s\" = %s is out of range (0 to %d)", WideToUtf8(key).c_str(),
                 WideToUtf8(value).c_str(), limit);
        count = 0;
        return false;
    }
    count = int(v);
    return true;
}

bool ReadCountKey(PersistStream& stream, const wchar_t* key, int limit, int& count)
{
    count = 0;
    return !stream.ReadValue(key) || ParseCount(key, stream.Value(), limit, count);
}

void Curve::Write(PersistStream& stream) const
{
    const int n = int(points.size());
    stream.WriteValue(L"Closed", std::to_wstring(closed ? 1 : 0));
    stream.WriteValue(L"NumData", L"16");
    stream.WriteValue(L"NumPoints", std::to_wstring(n));
    stream.WriteValue(L"NumData2", std::to_wstring(n));
    for (int i = 0; i < n; ++i) {
        const CurvePoint& p = points[i];
        const float position[4] = {p.position.x, p.position.y, p.position.z, 0.0f};
        std::wstring text = FloatsToText(position, 4, L',');
        text += std::to_wstring(p.id);
        stream.WriteValue(Key(L"P%d", i).c_str(), text);
        for (int k = 0; k < 16; ++k)
            stream.WriteValue(Key(L"D%d,%d", i, k).c_str(), FloatToText(p.data[k], 0));
    }
    for (int i = 0; i < n; ++i) {
        const CurvePoint& p = points[i];
        const float handles[6] = {p.inHandle.x,  p.inHandle.y,  p.inHandle.z,
                                  p.outHandle.x, p.outHandle.y, p.outHandle.z};
        std::wstring text = std::to_wstring(p.type) + L",";
        text += FloatsToText(handles, 6, 0);
        stream.WriteValue(Key(L"I%d", i).c_str(), text);
    }
}

bool Curve::Read(PersistStream& stream)
{
    points.clear();
    closed = false;
    int isClosed = 0;
    if (stream.ReadValue(L"Closed"))
        isClosed = std::wcstol(stream.Value().c_str(), nullptr, 10);
    closed = isClosed > 0;

    int numData = 0, numPoints = 0, numData2 = 0;
    if (!ReadCountKey(stream, L"NumData", 0x7fffffff, numData) ||
        !ReadCountKey(stream, L"NumPoints", kMaxPoints, numPoints) ||
        !ReadCountKey(stream, L"NumData2", kMaxPoints, numData2))
        return false;
    if (size_t(numPoints) * kMinCharsPerPoint > stream.Size()) {
        App::Log("Shape: %d points declared, more than the stream holds", numPoints);
        return false;
    }
    numData = std::min(numData, 16);
    numData2 = std::min(numData2, numPoints);

    points.resize(numPoints);
    for (int i = 0; i < numPoints; ++i) {
        CurvePoint& p = points[i];
        float w = 0.0f;
        if (stream.ReadValue(Key(L"P%d", i).c_str()))
            std::swscanf(stream.Value().c_str(), L"%f,%f,%f,%f,%d", &p.position.x, &p.position.y,
                         &p.position.z, &w, &p.id);
        for (int k = 0; k < numData; ++k) {
            if (stream.ReadValue(Key(L"D%d,%d", i, k).c_str()))
                std::swscanf(stream.Value().c_str(), L"%f", &p.data[k]);
        }
        p.type = w < 0.9f ? CurvePoint::Spline : CurvePoint::Line;
    }
    if (numData2 != 0) {
        for (int i = 0; i < numData2; ++i) {
            CurvePoint& p = points[i];
            if (stream.ReadValue(Key(L"I%d", i).c_str()))
                std::swscanf(stream.Value().c_str(), L"%d,%f,%f,%f,%f,%f,%f", &p.type,
                             &p.inHandle.x, &p.inHandle.y, &p.inHandle.z, &p.outHandle.x,
                             &p.outHandle.y, &p.outHandle.z);
        }
    } else {
        for (int k = 0; k < numData; ++k)
            stream.ReadValue(Key(L"DataInfo%d", k).c_str());
    }
    nextId = MaxPointId() + 1;
    return true;
}
