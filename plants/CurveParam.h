#pragma once

// A graded setting of a high-detail tree: a value that changes along a 0..1 parameter (mostly
// the length of the parent limb), drawn as an editable curve, with a random variation added at
// each use. Evaluation reads a table sampled from the curve; every change marks it for a rebuild.
#include "core/Vec3.h"
#include "shape/Curve.h"

#include <string_view>
#include <vector>

class PersistStream;

class CurveParam
{
public:
    // Stored curves beyond this many points are cut; a tree file is text anyone can edit.
    static constexpr int kMaxStoredPoints = 1000;

    CurveParam();
    // The range and the constant value the parameter starts with.
    CurveParam(float minimum, float maximum, float value);

    // Two Line points (0, v) and (1, v), v clamped to the range.
    void SetFlat(float value);
    // Every control point's value becomes min + max - value, clamped, its handles on the point.
    void Invert();
    // The same step under the name the style reader gives it.
    void MirrorValues() { Invert(); }
    // At t (clamped to 0..1); draws the program's generator once whatever the flags say.
    float Eval(float t, bool jitterOn = true, bool clampOn = true);
    // The largest absolute value of the table plus the jitter, clamped to the range; no draw.
    float MaxAbs();
    void Resample();
    void Save(PersistStream& stream, std::wstring_view name) const;
    void Load(PersistStream& stream, std::wstring_view name);
    // The curve between a and b at the fraction f; the range stays this parameter's.
    void Blend(CurveParam& a, CurveParam& b, float f);

    // Exactly two points whose values differ by less than 1e-5.
    bool IsFlat() const;
    float Min() const { return m_min; }
    float Max() const { return m_max; }
    float Jitter() const { return m_jitter; }
    void SetJitter(float jitter);
    // Replaces the control points by (t, value) pairs of the Spline type.
    void SetPoints(const std::vector<std::pair<float, float>>& points);
    const Curve& GetCurve() const { return m_curve; }

private:
    float m_min = -600.0f;
    float m_max = 600.0f;
    float m_initial = 0.0f;
    float m_jitter = 0.0f;
    Curve m_curve;
    bool m_dirty = true;
    std::vector<Vec3> m_table;
};
