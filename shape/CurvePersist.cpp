// The curve keys inside object sections, shape files and the shape clipboard text.
#include "shape/Curve.h"

#include "core/Log.h"
#include "core/PlainFields.h"
#include "core/ReadNumberBound.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "document/PlainLines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// Every point a stream declares needs at least one line of its own ("P%d=..." plus the line
// end), so a count larger than the stream could describe is a damaged stream.
constexpr size_t kMinCharsPerPoint = 4;

// Appends the number as "%d" writes it.
void AppendInt(std::wstring& text, int value)
{
    wchar_t digits[12];
    wchar_t* start = std::end(digits);
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        *--start = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        *--start = L'-';
    text.append(start, static_cast<size_t>(std::end(digits) - start));
}

// The keys of one point: its own ("P12"), its handles' ("I12") and its data channels' ("D12,0"
// to "D12,15"), made in place: a curve has one key per line, tens of thousands in a design.
class PointKeys
{
public:
    PointKeys(const PointKeys&) = delete;
    PointKeys& operator=(const PointKeys&) = delete;
    explicit PointKeys(int i)
    {
        wchar_t* end = m_key + kDigits + 1;
        wchar_t* start = end;
        unsigned magnitude = i < 0 ? 0u - unsigned(i) : unsigned(i);
        do {
            *--start = static_cast<wchar_t>(L'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        if (i < 0)
            *--start = L'-';
        m_start = start - 1;
        m_number = size_t(end - start);
        end[0] = L',';
    }
    std::wstring_view Point(wchar_t letter) { return Key(letter, m_number); }
    // "D12,": what the keys of the data channels start with.
    std::wstring_view DataPrefix() { return Key(L'D', m_number + 1); }
    // Channels 0 to 99.
    std::wstring_view Data(int channel)
    {
        wchar_t* digits = m_start + 1 + m_number + 1;
        size_t length = m_number + 2;
        if (channel >= 10)
            *digits++ = static_cast<wchar_t>(L'0' + channel / 10 % 10), ++length;
        *digits = static_cast<wchar_t>(L'0' + channel % 10);
        return Key(L'D', length);
    }

private:
    static constexpr size_t kDigits = 11;  // "-2147483648"
    std::wstring_view Key(wchar_t letter, size_t length)
    {
        *m_start = letter;
        return {m_start, length + 1};
    }

    wchar_t m_key[1 + kDigits + 4] = {};
    wchar_t* m_start = m_key;
    size_t m_number = 0;
};

// The value of a line read in place, as plain fields.
PlainFields<const wchar_t*> FieldsOf(std::wstring_view text)
{
    return {text.data(), text.data() + text.size()};
}

// The fields of a point's line ("P12") and of its handles' ("I12"), from either reading: the
// lines of the stream's memory (PlainLines) or a value read in place (PlainFields).
struct PointLine
{
    Vec3 position;
    float weight;
    int id;
};
// The texts of a point's position where the lines of the stream's memory are read: its handles'
// line, read later from the same text, repeats them when the handles sit at the point.
struct PositionTexts
{
    PlainLines::Field axis[3];
};
constexpr float Vec3::*kCurveAxes[3] = {&Vec3::x, &Vec3::y, &Vec3::z};
template <class Fields>
PointLine ReadPointLine(Fields& fields, PositionTexts* texts = nullptr)
{
    PointLine line;
    for (int k = 0; k < 3; ++k) {
        if constexpr (std::is_same_v<Fields, PlainLines>)
            line.position.*kCurveAxes[k] = texts ? fields.Float(texts->axis[k]) : fields.Float();
        else
            line.position.*kCurveAxes[k] = fields.Float();
        fields.Comma();
    }
    line.weight = fields.Float();
    fields.Comma();
    line.id = fields.Int();
    return line;
}

struct HandleLine
{
    int type;
    Vec3 in, out;
};
template <class Fields>
HandleLine ReadHandleLine(Fields& fields, const PositionTexts* texts = nullptr, const Vec3* position = nullptr)
{
    HandleLine line;
    line.type = fields.Int();
    for (Vec3* h : {&line.in, &line.out}) {
        for (int k = 0; k < 3; ++k) {
            fields.Comma();
            if constexpr (std::is_same_v<Fields, PlainLines>)
                h->*kCurveAxes[k] = texts ? fields.FloatAs(texts->axis[k], position->*kCurveAxes[k]) : fields.Float();
            else
                h->*kCurveAxes[k] = fields.Float();
        }
    }
    return line;
}

} // namespace

bool ParseCount(std::wstring_view key, std::wstring_view value, int limit, int& count)
{
    wchar_t* end = nullptr;
    const long long v = std::wcstoll(value.data(), &end, 10);
    if (end == value.data() || v < 0 || v > limit) {
        Log("Shape: \"%s\" = %s is out of range (0 to %d)", WideToUtf8(key).c_str(),
            WideToUtf8(value).c_str(), limit);
        count = 0;
        return false;
    }
    count = int(v);
    return true;
}

// A curve has three counts: read where their lines lie.
bool ReadCountKey(PersistStream& stream, std::wstring_view key, int limit, int& count)
{
    count = 0;
    std::wstring_view value;
    return !stream.ReadValueInPlace(key, value) || ParseCount(key, value, limit, count);
}

void Curve::Write(PersistStream& stream) const
{
    const int n = int(points.size());
    std::wstring text;
    text.reserve(128);
    auto count = [&](int value) -> std::wstring_view {
        text.clear();
        AppendInt(text, value);
        return text;
    };
    stream.WriteValue(L"Closed", count(closed ? 1 : 0));
    stream.WriteValue(L"NumData", L"16");
    stream.WriteValue(L"NumPoints", count(n));
    stream.WriteValue(L"NumData2", count(n));
    for (int i = 0; i < n; ++i) {
        const CurvePoint& p = points[i];
        text.clear();
        AppendFloatText(text, p.position.x, L',');
        AppendFloatText(text, p.position.y, L',');
        AppendFloatText(text, p.position.z, L',');
        AppendFloatText(text, 0.0f, L',');
        AppendInt(text, p.id);
        PointKeys keys(i);
        stream.WriteValue(keys.Point(L'P'), text);
        // The sixteen data values of a point are nearly always 0.
        for (int k = 0; k < 16; ++k) {
            const std::wstring_view key = keys.Data(k);
            text.clear();
            if (p.data[k] == 0.0f && !std::signbit(p.data[k]))
                text += L'0';
            else
                AppendFloatText(text, p.data[k], 0);
            stream.WriteValue(key, text);
        }
    }
    for (int i = 0; i < n; ++i) {
        const CurvePoint& p = points[i];
        const float handles[6] = {p.inHandle.x,  p.inHandle.y,  p.inHandle.z,
                                  p.outHandle.x, p.outHandle.y, p.outHandle.z};
        text.clear();
        AppendInt(text, p.type);
        text += L',';
        for (int k = 0; k < 6; ++k)
            AppendFloatText(text, handles[k], k < 5 ? L',' : 0);
        stream.WriteValue(PointKeys(i).Point(L'I'), text);
    }
}

bool Curve::Read(PersistStream& stream)
{
    points.clear();
    closed = false;
    using namespace std::string_view_literals;  // names whose length is known without a call
    int isClosed = 0;
    if (std::wstring_view value; stream.ReadValueInPlace(L"Closed"sv, value))
        isClosed = std::wcstol(value.data(), nullptr, 10);
    closed = isClosed > 0;

    int numData = 0, numPoints = 0, numData2 = 0;
    if (!ReadCountKey(stream, L"NumData"sv, 0x7fffffff, numData) ||
        !ReadCountKey(stream, L"NumPoints"sv, kMaxPoints, numPoints) ||
        !ReadCountKey(stream, L"NumData2"sv, kMaxPoints, numData2))
        return false;
    if (size_t(numPoints) * kMinCharsPerPoint > stream.Size()) {
        Log("Shape: %d points declared, more than the stream holds", numPoints);
        return false;
    }
    numData = std::min(numData, 16);
    numData2 = std::min(numData2, numPoints);

    points.resize(numPoints);
    // Whether a value was read by the library's scanner, which takes "nan" and "inf": the plain
    // readings take finite numbers only.
    bool scanned = false;
    const auto scan = [&scanned](std::wstring_view text, const wchar_t* format, auto*... values) {
        scanned = true;
        std::swscanf(std::wstring(text).c_str(), format, values...);
    };
    // Kept for the thread: a design reads tens of thousands of curves.
    thread_local std::vector<PositionTexts> positionTexts;
    positionTexts.assign(size_t(numPoints), PositionTexts{});
    // Lines as this program writes them are read in one pass over the stream's memory; any other
    // is read the general way, from the same place (Flush hands over the lines taken before it).
    PlainLines plain(stream);
    for (int i = 0; i < numPoints; ++i) {
        CurvePoint& p = points[i];
        float w = 0.0f;
        std::wstring_view value;
        PointKeys keys(i);
        const auto takePoint = [&](const PointLine& line) {
            p.position = line.position;
            w = line.weight;
            p.id = line.id;
        };
        PositionTexts& texts = positionTexts[size_t(i)];
        if (plain.Begin(keys.Point(L'P'))) {
            const PointLine line = ReadPointLine(plain, &texts);
            if (plain.End())
                takePoint(line);
            else
                texts = {};
        }
        if (plain.Missed()) {
            plain.Flush();
            if (stream.ReadValueInPlace(keys.Point(L'P'), value)) {
                PlainFields fields = FieldsOf(value);
                const PointLine line = ReadPointLine(fields);
                if (fields.Done())
                    takePoint(line);
                else
                    scan(value, L"%f,%f,%f,%f,%d", &p.position.x, &p.position.y, &p.position.z, &w,
                         &p.id);
            }
        }
        for (int k = int(plain.FloatRun(keys.DataPrefix(), size_t(numData), p.data)); k < numData; ++k) {
            const std::wstring_view key = keys.Data(k);
            if (plain.Begin(key)) {
                const float data = plain.Float();
                if (plain.End())
                    p.data[k] = data;
            }
            if (!plain.Missed())
                continue;
            plain.Flush();
            if (stream.ReadValueInPlace(key, value)) {
                PlainFields fields = FieldsOf(value);
                const float data = fields.Float();
                if (fields.Done())
                    p.data[k] = data;
                else
                    scan(value, L"%f", &p.data[k]);
            }
        }
        p.type = w < 0.9f ? CurvePoint::Spline : CurvePoint::Line;
    }
    for (int i = 0; i < numData2; ++i) {
        CurvePoint& p = points[i];
        const auto takeHandles = [&p](const HandleLine& line) {
            p.type = line.type;
            p.inHandle = line.in;
            p.outHandle = line.out;
        };
        PointKeys keys(i);
        if (plain.Begin(keys.Point(L'I'))) {
            const HandleLine line = ReadHandleLine(plain, &positionTexts[size_t(i)], &p.position);
            if (plain.End())
                takeHandles(line);
        }
        if (!plain.Missed())
            continue;
        plain.Flush();
        std::wstring_view value;
        if (!stream.ReadValueInPlace(keys.Point(L'I'), value))
            continue;
        PlainFields fields = FieldsOf(value);
        const HandleLine line = ReadHandleLine(fields);
        if (fields.Done())
            takeHandles(line);
        else
            scan(value, L"%d,%f,%f,%f,%f,%f,%f", &p.type, &p.inHandle.x, &p.inHandle.y,
                 &p.inHandle.z, &p.outHandle.x, &p.outHandle.y, &p.outHandle.z);
    }
    plain.Flush();
    if (numData2 == 0) {
        for (int k = 0; k < numData; ++k)
            stream.ReadValue(L"DataInfo" + std::to_wstring(k));
    }
    // A damaged or hand-edited file may hold "nan" or "inf": such a value reads as 0, so the
    // rest of the outline survives and nothing downstream computes with it. Only the scanner
    // reads them; within a curve it read, as a choice rather than a branch. A finite number past
    // anything a design holds (the plain readings take up to 38 digits) is brought to the
    // nearest one it does.
    const auto finite = [](float& v) { v = std::fabs(v) <= std::numeric_limits<float>::max() ? v : 0.0f; };
    for (CurvePoint& p : points) {
        for (Vec3* v : {&p.position, &p.inHandle, &p.outHandle}) {
            if (scanned) {
                finite(v->x);
                finite(v->y);
                finite(v->z);
            }
            v->x = BoundReadCoordinate(v->x);
            v->y = BoundReadCoordinate(v->y);
            v->z = BoundReadCoordinate(v->z);
        }
        for (float& d : p.data) {
            if (scanned)
                finite(d);
            d = BoundReadNumber(d);
        }
        // Ids count up by one a point from 1000: a billion lies past any design, and leaves the
        // ids of the points made after it room to count on.
        p.id = std::min(p.id, kLargestReadPointId);
    }
    nextId = MaxPointId() + 1;
    return true;
}
