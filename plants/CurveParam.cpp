/*
 * Stores a value over 0..1 as control points, with the parameter in x and the value in z, and
 * evaluates it through a sampled table. Changes to the points set m_dirty, and Resample, called by
 * Eval and MaxAbs, rebuilds the table only then. Eval draws from the shared random generator, so
 * adding or dropping a call shifts the random values that follow. Save and Load carry the jitter
 * and the points but not the range, which stays as constructed.
 */
#include "plants/CurveParam.h"

#include "core/Random.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>

namespace {

// A NaN passes through, since both comparisons are false for it; the text readers therefore have
// to reject it beforehand.
float ClampTo(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

// "t,value" as two decimals; a part that does not read (or is not finite) stays 0.
void ParsePointText(const std::wstring& text, float& t, float& value)
{
    t = 0.0f;
    value = 0.0f;
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    // Parsing stops at the comma: "0.25,3.50" gives t 0.25 and value 3.5, while "x,2" leaves t at
    // 0 and still reads 2.
    const double a = std::wcstod(start, &end);
    if (end != start && std::isfinite(a))
        t = float(a);
    const size_t comma = text.find(L',');
    if (comma == std::wstring::npos)
        return;
    const double b = std::wcstod(start + comma + 1, &end);
    if (end != start + comma + 1 && std::isfinite(b))
        value = float(b);
}

} // namespace

CurveParam::CurveParam() { SetFlat(0.0f); }

CurveParam::CurveParam(float minimum, float maximum, float value)
    : m_min(minimum), m_max(maximum), m_initial(value)
{
    SetFlat(value);
}

void CurveParam::SetFlat(float value)
{
    const float v = ClampTo(value, m_min, m_max);
    m_curve.SetLinePoints({{0, 0, v}, {1, 0, v}}, false);
    m_dirty = true;
}

void CurveParam::SetPoints(const std::vector<std::pair<float, float>>& points)
{
    std::vector<Vec3> positions;
    positions.reserve(points.size());
    for (const auto& [t, v] : points)
        positions.push_back({t, 0, v});
    m_curve.SetPoints(positions, nullptr, false);
    m_dirty = true;
}

void CurveParam::SetJitter(float jitter)
{
    m_jitter = std::isfinite(jitter) ? jitter : 0.0f;
}

void CurveParam::Invert()
{
    for (CurvePoint& p : m_curve.points) {
        // Mirrors the value about the middle of the range: in 0..10 a 3 becomes 7, and a second
        // call brings back the 3.
        p.position.z = ClampTo(m_min + m_max - p.position.z, m_min, m_max);
        p.inHandle = p.position;
        p.outHandle = p.position;
    }
    m_dirty = true;
}

bool CurveParam::IsFlat() const
{
    return m_curve.points.size() == 2 &&
           std::fabs(m_curve.points[0].position.z - m_curve.points[1].position.z) < 1e-5f;
}

void CurveParam::Resample()
{
    if (!m_dirty)
        return;
    m_curve.ComputeAutoHandles();
    m_curve.Sample(m_table, false, nullptr, kNone, 0, 80);
    // SetPoints stores values unclamped and a smooth curve can overshoot between its points, so
    // the samples are held to the range here.
    for (Vec3& p : m_table)
        p.z = ClampTo(p.z, m_min, m_max);
    m_dirty = false;
}

float CurveParam::Eval(float t, bool jitterOn, bool clampOn)
{
    Resample();
    t = ClampTo(t, 0.0f, 1.0f);
    float value = 0.0f;
    // Both ends read the control points instead of the table, so they are exact; with clampOn off,
    // a stored value outside the range comes back as it is.
    if (m_curve.points.empty()) {
        value = m_initial;
    } else if (std::fabs(t) < 1e-5f) {
        value = m_curve.points.front().position.z;
    } else if (std::fabs(t - 1.0f) < 1e-5f) {
        value = m_curve.points.back().position.z;
    } else if (!m_table.empty()) {
        // Interpolates between the first sample past t and the one before it: samples (0.2, 4) and
        // (0.3, 6) give 5 at t 0.25. If the very first sample is already past t, it serves as both
        // neighbours, and the zero span returns its value without a division.
        const auto beyond = std::find_if(m_table.begin(), m_table.end(), [t](const Vec3& p) { return p.x > t; });
        if (beyond == m_table.end()) {
            value = m_table.back().z;
        } else {
            const Vec3& b = *beyond;
            const Vec3& a = beyond == m_table.begin() ? b : *(beyond - 1);
            const float span = b.x - a.x;
            value = span > 0.0f ? a.z + (b.z - a.z) * (t - a.x) / span : b.z;
        }
    }
    // One draw per evaluation, used or not: the trees repeat only while the count stays fixed.
    const float u = RandomUnit();
    // Maps u to an offset of either sign: a jitter of 2 adds 1 for u 0.75 and subtracts 1 for u
    // 0.25.
    if (jitterOn && m_jitter > 0.0f)
        value += (2.0f * u - 1.0f) * m_jitter;
    if (clampOn)
        value = ClampTo(value, m_min, m_max);
    return value;
}

float CurveParam::MaxAbs()
{
    Resample();
    float largest = 0.0f;
    // Takes the size of a value regardless of sign: samples from -8 to 3 with a jitter of 2 give
    // 10, if the range allows it.
    for (const Vec3& p : m_table)
        largest = std::max(largest, std::fabs(p.z));
    return ClampTo(largest + m_jitter, m_min, m_max);
}

void CurveParam::Save(PersistStream& stream, std::wstring_view name) const
{
    stream.WriteValue(L"Var", FloatToText(m_jitter, 0));
    stream.WriteInt(name, int32_t(m_curve.points.size()));
    for (size_t i = 0; i < m_curve.points.size(); ++i) {
        std::wstring text = FloatToText(m_curve.points[i].position.x, ',');
        text += FloatToText(m_curve.points[i].position.z, 0);
        stream.WriteValue(L"P" + std::to_wstring(i), text);
    }
}

void CurveParam::Load(PersistStream& stream, std::wstring_view name)
{
    float jitter = 0.0f;
    if (!stream.ReadFloat(L"Var", jitter) || !std::isfinite(jitter))
        jitter = 0.0f;
    m_jitter = jitter;
    int32_t count = 0;
    if (!stream.ReadInt(name, count))
        count = 0;
    // Limits the stored count before it sizes the vector, so a negative or huge number in the text
    // cannot drive the allocation.
    count = std::clamp(count, 0, kMaxStoredPoints);
    // With a count of 0 the present curve stays and only the jitter is replaced. A missing point
    // entry still adds a point, at (0, 0).
    if (count > 0) {
        std::vector<std::pair<float, float>> points;
        points.reserve(size_t(count));
        std::wstring text;
        for (int i = 0; i < count; ++i) {
            float t = 0.0f, v = 0.0f;
            if (stream.ReadValue(L"P" + std::to_wstring(i), text))
                ParsePointText(text, t, v);
            points.emplace_back(t, v);
        }
        SetPoints(points);
    }
    m_dirty = true;
}

void CurveParam::Blend(CurveParam& a, CurveParam& b, float f)
{
    if (a.IsFlat() && b.IsFlat()) {
        // Eval draws from the generator even with jitter off, so a flat blend uses 2 draws and a
        // sampled one 200.
        const float va = a.Eval(0.0f, false, true);
        const float vb = b.Eval(0.0f, false, true);
        SetFlat(va + (vb - va) * f);
    } else {
        std::vector<std::pair<float, float>> points;
        points.reserve(100);
        float t = 0.0f;
        for (int i = 0; i < 100; ++i) {
            const float va = a.Eval(t, false, true);
            const float vb = b.Eval(t, false, true);
            points.emplace_back(t, ClampTo(va + (vb - va) * f, m_min, m_max));
            t += 0.01f;
        }
        // The points replace the curve only after all evaluations, so a or b may be this same
        // parameter.
        SetPoints(points);
    }
    m_jitter = a.m_jitter + (b.m_jitter - a.m_jitter) * f;
    m_dirty = true;
}
