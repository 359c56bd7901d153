// The curve keys inside object sections, shape files and the shape clipboard text.
#include "shape/Curve.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>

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

// The values of a point line exactly as this program writes them: plain decimals ("-12.5",
// "3") and integers, separated by single commas. Anything else (exponents, blanks, signs,
// words, missing fields) fails it, and the line goes to the general reader, whose results on
// plain text are the same.
class PlainFields
{
public:
    explicit PlainFields(std::wstring_view text) : m_p(text.data()), m_end(text.data() + text.size()) {}

    float Float()
    {
        float value = 0.0f;
        m_ok = m_ok && ReadPlainDecimal(m_p, m_end, value);
        return value;
    }
    int Int()
    {
        const wchar_t* p = m_p;
        const bool negative = p < m_end && *p == L'-';
        p += negative;
        int value = 0, digits = 0;
        for (; p < m_end && *p >= L'0' && *p <= L'9' && digits < 9; ++p, ++digits)
            value = value * 10 + (*p - L'0');
        m_ok = m_ok && digits > 0;
        m_p = p;
        return negative ? -value : value;
    }
    void Comma()
    {
        m_ok = m_ok && m_p < m_end && *m_p == L',';
        ++m_p;
    }
    // Every field read and nothing left over.
    bool Done() const { return m_ok && m_p == m_end; }

private:
    const wchar_t* m_p;
    const wchar_t* m_end;
    bool m_ok = true;
};

} // namespace

bool ParseCount(const wchar_t* key, const std::wstring& value, int limit, int& count)
{
    wchar_t* end = nullptr;
    const long long v = std::wcstoll(value.c_str(), &end, 10);
    if (end == value.c_str() || v < 0 || v > limit) {
        Log("Shape: \"%s\" = %s is out of range (0 to %d)", WideToUtf8(key).c_str(),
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
        Log("Shape: %d points declared, more than the stream holds", numPoints);
        return false;
    }
    numData = std::min(numData, 16);
    numData2 = std::min(numData2, numPoints);

    points.resize(numPoints);
    for (int i = 0; i < numPoints; ++i) {
        CurvePoint& p = points[i];
        float w = 0.0f;
        std::wstring_view value;
        PointKeys keys(i);
        if (stream.ReadValueInPlace(keys.Point(L'P'), value)) {
            PlainFields fields(value);
            const float x = fields.Float();
            fields.Comma();
            const float y = fields.Float();
            fields.Comma();
            const float z = fields.Float();
            fields.Comma();
            const float weight = fields.Float();
            fields.Comma();
            const int id = fields.Int();
            if (fields.Done()) {
                p.position = {x, y, z};
                w = weight;
                p.id = id;
            } else {
                std::swscanf(std::wstring(value).c_str(), L"%f,%f,%f,%f,%d", &p.position.x, &p.position.y,
                             &p.position.z, &w, &p.id);
            }
        }
        for (int k = 0; k < numData; ++k) {
            if (stream.ReadValueInPlace(keys.Data(k), value)) {
                PlainFields fields(value);
                const float data = fields.Float();
                if (fields.Done())
                    p.data[k] = data;
                else
                    std::swscanf(std::wstring(value).c_str(), L"%f", &p.data[k]);
            }
        }
        p.type = w < 0.9f ? CurvePoint::Spline : CurvePoint::Line;
    }
    if (numData2 != 0) {
        for (int i = 0; i < numData2; ++i) {
            CurvePoint& p = points[i];
            std::wstring_view value;
            if (!stream.ReadValueInPlace(PointKeys(i).Point(L'I'), value))
                continue;
            PlainFields fields(value);
            const int type = fields.Int();
            float handles[6];
            for (float& h : handles) {
                fields.Comma();
                h = fields.Float();
            }
            if (fields.Done()) {
                p.type = type;
                p.inHandle = {handles[0], handles[1], handles[2]};
                p.outHandle = {handles[3], handles[4], handles[5]};
            } else {
                std::swscanf(std::wstring(value).c_str(), L"%d,%f,%f,%f,%f,%f,%f", &p.type, &p.inHandle.x,
                             &p.inHandle.y, &p.inHandle.z, &p.outHandle.x, &p.outHandle.y,
                             &p.outHandle.z);
            }
        }
    } else {
        for (int k = 0; k < numData; ++k)
            stream.ReadValue(L"DataInfo" + std::to_wstring(k));
    }
    // A damaged or hand-edited file may hold "nan" or "inf": such a value reads as 0, so the
    // rest of the outline survives and nothing downstream computes with it.
    const auto finite = [](float& v) {
        if (!std::isfinite(v))
            v = 0.0f;
    };
    for (CurvePoint& p : points) {
        for (Vec3* v : {&p.position, &p.inHandle, &p.outHandle}) {
            finite(v->x);
            finite(v->y);
            finite(v->z);
        }
        for (float& d : p.data)
            finite(d);
    }
    nextId = MaxPointId() + 1;
    return true;
}
