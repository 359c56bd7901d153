// Matrix builders, products, inversion, decomposition and the view and projection matrices.
#include "core/Mat4.h"

#include "core/Angles.h"
#include "core/Box3.h"
#include "core/Log.h"
#include "core/MathConst.h"
#include "core/Plane.h"

#include <algorithm>
#include <cmath>

const Mat4 kIdentityMatrix = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

namespace {
// Rows 0 to 2 are where the x, y and z axes end up, scale included; row 3 is the translation.
Vec3 Row(const Mat4& m, int row) { return {m.m[row * 4], m.m[row * 4 + 1], m.m[row * 4 + 2]}; }

// Points are row vectors multiplied from the left, so in a product the leftmost matrix acts first.
// The point's w counts as 1 and column 3 is ignored; use Mat4TransformPointProjective where w
// matters.
Vec3 TransformPoint(const Mat4& m, const Vec3& p)
{
    return {p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12],
            p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13],
            p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14]};
}

Vec3 Normalized(Vec3 v)
{
    Vec3Normalize(v);
    return v;
}

// Rotation about a principal axis: (i, j) are the element indices of the 2x2 block.
void RotateBlock(Mat4& m, float angle, int c0, int c1)
{
    if (angle == 0.0f)
        return;
    const float c = std::cos(angle), s = std::sin(angle);
    // Post-multiplying touches only the two columns c0 and c1 of every row.
    for (int row = 0; row < 4; ++row) {
        float& a = m.m[row * 4 + c0];
        float& b = m.m[row * 4 + c1];
        // Both results are computed before either is stored, because a and b refer into the matrix
        // itself.
        const float na = a * c - b * s;
        const float nb = a * s + b * c;
        a = na;
        b = nb;
    }
}
} // namespace

// R has r[c0][c0] = c, r[c0][c1] = s, r[c1][c0] = -s, r[c1][c1] = c.
void Mat4RotateX(Mat4& m, float angle) { RotateBlock(m, angle, 1, 2); }
void Mat4RotateZ(Mat4& m, float angle) { RotateBlock(m, angle, 0, 1); }
// The angle is negated because the block (0, 2) runs against the cyclic order of the axes. With
// it, a positive quarter turn takes z to x, just as RotateX takes y to z and RotateZ takes x to y.
void Mat4RotateY(Mat4& m, float angle) { RotateBlock(m, -angle, 0, 2); }

void Mat4RotateAxis(Mat4& m, const Vec3& axis, float angle)
{
    if (angle == 0.0f)
        return;
    const float x = axis.x, y = axis.y, z = axis.z;
    // The axis is not normalised here, so it has to be a unit vector already. One shorter than 0.5
    // (squared, 0.25) resets the whole matrix to identity, dropping what m held before.
    if (x * x + y * y + z * z < 0.25f) {
        m = kIdentityMatrix;
        return;
    }
    const float c = std::cos(angle), s = std::sin(angle), k = 1.0f - c;
    Mat4 r = kIdentityMatrix;
    r.m[0] = x * x * k + c;
    r.m[1] = x * y * k + z * s;
    r.m[2] = x * z * k - y * s;
    r.m[4] = y * x * k - z * s;
    r.m[5] = y * y * k + c;
    r.m[6] = y * z * k + x * s;
    r.m[8] = z * x * k + y * s;
    r.m[9] = z * y * k - x * s;
    r.m[10] = z * z * k + c;
    Mat4Multiply(m, r);
}

void Mat4Translate(Mat4& m, float x, float y, float z)
{
    if (x == 0.0f && y == 0.0f && z == 0.0f)
        return;
    // Only column 3 of a row feeds the translation row's product.
    for (int row = 0; row < 4; ++row) {
        // In an affine matrix this is 0 for rows 0 to 2 and 1 for row 3, so only the translation
        // moves; a projection has other values here and needs the full loop.
        const float w = m.m[row * 4 + 3];
        m.m[row * 4] += w * x;
        m.m[row * 4 + 1] += w * y;
        m.m[row * 4 + 2] += w * z;
    }
}

void Mat4TranslateVec(Mat4& m, const Vec3& t) { Mat4Translate(m, t.x, t.y, t.z); }

void Mat4Scale(Mat4& m, float x, float y, float z)
{
    if (x == 1.0f && y == 1.0f && z == 1.0f)
        return;
    // Row 3 is scaled too: a translation of 3 followed by a scale of 2 leaves 6, so the order of
    // the two calls matters.
    for (int row = 0; row < 4; ++row) {
        m.m[row * 4] *= x;
        m.m[row * 4 + 1] *= y;
        m.m[row * 4 + 2] *= z;
    }
}

void Mat4ScaleVec(Mat4& m, const Vec3& s) { Mat4Scale(m, s.x, s.y, s.z); }

void Mat4Multiply(Mat4& m, const Mat4& r)
{
    // The product is m times r, so r acts after m. Building it apart from m keeps the inputs
    // intact, even when both arguments are the same matrix.
    Mat4 out;
    for (int row = 0; row < 4; ++row) {
        const float a0 = m.m[row * 4], a1 = m.m[row * 4 + 1], a2 = m.m[row * 4 + 2],
                    a3 = m.m[row * 4 + 3];
        for (int col = 0; col < 4; ++col)
            out.m[row * 4 + col] =
                a0 * r.m[col] + a1 * r.m[4 + col] + a2 * r.m[8 + col] + a3 * r.m[12 + col];
    }
    m = out;
}

void Mat4TransformPoints(const Mat4& m, Vec3* points, int count)
{
    // The three sums of a point side by side, each lane made by the same products and sums in
    // the same order as TransformPoint's: every rebuild places each outline there and back.
    typedef float Floats __attribute__((vector_size(16)));
    const float* e = m.m;
    const Floats c0 = {e[0], e[1], e[2], 0.0f}, c1 = {e[4], e[5], e[6], 0.0f}, c2 = {e[8], e[9], e[10], 0.0f},
                 c3 = {e[12], e[13], e[14], 0.0f};
    for (int i = 0; i < count; ++i) {
        const Vec3 p = points[i];
        const Floats x = {p.x, p.x, p.x, p.x}, y = {p.y, p.y, p.y, p.y}, z = {p.z, p.z, p.z, p.z};
        const Floats placed = x * c0 + y * c1 + z * c2 + c3;
        points[i] = {placed[0], placed[1], placed[2]};
    }
}

Box3 Mat4TransformBox(const Mat4& m, const Box3& box)
{
    // A rotation can make any corner the outermost one, so all eight are needed. The result is an
    // axis-aligned box around the turned box and may be larger: a unit square turned by 45 degrees
    // spans about 1.414.
    Vec3 corners[8];
    Box3GetCorners(box, corners);
    Mat4TransformPoints(m, corners, 8);
    Box3 bounds = kEmptyBox3;
    for (const Vec3& p : corners)
        Box3Extend(bounds, p);
    return bounds;
}

void Mat4TransformPointsDouble(const Mat4& m, Vec3d* points, int count)
{
    double e[16];
    for (int i = 0; i < 16; ++i)
        e[i] = m.m[i];
    for (int i = 0; i < count; ++i) {
        const Vec3d p = points[i];
        points[i] = {p.x * e[0] + p.y * e[4] + p.z * e[8] + e[12],
                     p.x * e[1] + p.y * e[5] + p.z * e[9] + e[13],
                     p.x * e[2] + p.y * e[6] + p.z * e[10] + e[14]};
    }
}

Vec3& Mat4TransformPointProjective(const Mat4& m, Vec3& out, const Vec3& in)
{
    // The caller must keep w away from 0. It is read before out is written, so out and in may be
    // the same point, as in Mat4TransformPointsProjective.
    const float w = in.x * m.m[3] + in.y * m.m[7] + in.z * m.m[11] + m.m[15];
    const float inv = static_cast<float>(1.0 / static_cast<double>(w));
    out = TransformPoint(m, in) * inv;
    return out;
}

void Mat4TransformPointsProjective(const Mat4& m, Vec3* points, int count)
{
    for (int i = 0; i < count; ++i)
        Mat4TransformPointProjective(m, points[i], points[i]);
}

void Mat4TransformVec4(const Mat4& m, float v[4])
{
    // The loop overwrites v as it goes, so the inputs are copied first.
    const float x = v[0], y = v[1], z = v[2], w = v[3];
    for (int col = 0; col < 4; ++col)
        v[col] = x * m.m[col] + y * m.m[4 + col] + z * m.m[8 + col] + w * m.m[12 + col];
}

void Mat4Invert(Mat4& mat)
{
    const float* m = mat.m;
    float inv[16];
    // Cofactors from the 2x2 sub-determinants of rows 2 and 3, then of rows 0 and 1.
    const float s0 = m[8] * m[13] - m[9] * m[12], s1 = m[8] * m[14] - m[10] * m[12];
    const float s2 = m[8] * m[15] - m[11] * m[12], s3 = m[9] * m[14] - m[10] * m[13];
    const float s4 = m[9] * m[15] - m[11] * m[13], s5 = m[10] * m[15] - m[11] * m[14];
    const float t0 = m[0] * m[5] - m[1] * m[4], t1 = m[0] * m[6] - m[2] * m[4];
    const float t2 = m[0] * m[7] - m[3] * m[4], t3 = m[1] * m[6] - m[2] * m[5];
    const float t4 = m[1] * m[7] - m[3] * m[5], t5 = m[2] * m[7] - m[3] * m[6];

    inv[0] = m[5] * s5 - m[6] * s4 + m[7] * s3;
    inv[4] = -(m[4] * s5 - m[6] * s2 + m[7] * s1);
    inv[8] = m[4] * s4 - m[5] * s2 + m[7] * s0;
    inv[12] = -(m[4] * s3 - m[5] * s1 + m[6] * s0);
    // The first column of cofactors, computed above, also gives the determinant by expansion along
    // row 0. For a scale of 2, 4, 5 it is 40, and the first element becomes 20 / 40 = 0.5.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only an exact 0 counts as singular; a nearly singular matrix goes on and yields very large
    // elements.
    if (det == 0.0f) {
        Log("Matrix is non-invertable");
        mat = kIdentityMatrix;
        return;
    }
    inv[1] = -(m[1] * s5 - m[2] * s4 + m[3] * s3);
    inv[5] = m[0] * s5 - m[2] * s2 + m[3] * s1;
    inv[9] = -(m[0] * s4 - m[1] * s2 + m[3] * s0);
    inv[13] = m[0] * s3 - m[1] * s1 + m[2] * s0;
    inv[2] = m[13] * t5 - m[14] * t4 + m[15] * t3;
    inv[6] = -(m[12] * t5 - m[14] * t2 + m[15] * t1);
    inv[10] = m[12] * t4 - m[13] * t2 + m[15] * t0;
    inv[14] = -(m[12] * t3 - m[13] * t1 + m[14] * t0);
    inv[3] = -(m[9] * t5 - m[10] * t4 + m[11] * t3);
    inv[7] = m[8] * t5 - m[10] * t2 + m[11] * t1;
    inv[11] = -(m[8] * t4 - m[9] * t2 + m[11] * t0);
    inv[15] = m[8] * t3 - m[9] * t1 + m[10] * t0;
    const float r = 1.0f / det;
    // m points into mat, so mat may be written only after the last cofactor has been read.
    for (int i = 0; i < 16; ++i)
        mat.m[i] = inv[i] * r;
}

// Inverts just the upper 3x3 block, in double precision, and ignores the translation. A singular
// block yields the unit rows, so the outputs are filled on every path.
void Mat3InvertRows(const Mat4& mat, Vec3& r0, Vec3& r1, Vec3& r2)
{
    const double a = mat.m[0], b = mat.m[1], c = mat.m[2];
    const double d = mat.m[4], e = mat.m[5], f = mat.m[6];
    const double g = mat.m[8], h = mat.m[9], i = mat.m[10];
    const double A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const double det = a * A + b * B + c * C;
    if (det == 0.0) {
        Log("Matrix is non-invertable");
        r0 = {1, 0, 0};
        r1 = {0, 1, 0};
        r2 = {0, 0, 1};
        return;
    }
    const double k = 1.0 / det;
    auto f3 = [](double x, double y, double z) {
        return Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    };
    r0 = f3(A * k, -(b * i - c * h) * k, (b * f - c * e) * k);
    r1 = f3(B * k, (a * i - c * g) * k, -(a * f - c * d) * k);
    r2 = f3(C * k, -(a * h - b * g) * k, (a * e - b * d) * k);
}

void Mat4Transpose(Mat4& m)
{
    // Starting at r + 1 visits each pair once; a full loop would swap every pair back.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(m.m[r * 4 + c], m.m[c * 4 + r]);
}

bool Mat4NearlyEqual(const Mat4& a, const Mat4& b, float tolerance)
{
    // The negated test makes a NaN count as a difference. The comparison is strict, so with a
    // tolerance of 0 even identical matrices are unequal.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m[i] - b.m[i]) < tolerance))
            return false;
    return true;
}

bool Mat4IsMirrored(const Mat4& m)
{
    const Vec3 r0 = Normalized(Row(m, 0)), r1 = Normalized(Row(m, 1)), r2 = Normalized(Row(m, 2));
    // In an unmirrored frame row 2 points the same way as row 0 x row 1. Scaling z by -1 gives -1
    // here and reports a mirror; negating both x and y gives 1 and does not.
    return Dot(r2, Normalized(Cross(r0, r1))) < 0.0f;
}

// Takes pitch and heading from the z row, undoes them on a copy and reads the roll from what
// remains of the x row. For an unmirrored, unscaled matrix, Mat4RotateZ by the roll, Mat4RotateX
// by the pitch and Mat4RotateY by the heading, in that order, rebuild the rotation.
Vec3 Mat4Decompose(const Mat4& m, Vec3& angles, Vec3* position, Vec3* scale, bool* mirrored)
{
    angles = {0, 0, 0};
    if (position)
        *position = Row(m, 3);
    Vec3 z = Row(m, 2);
    const bool isMirrored = Mat4IsMirrored(m);
    // Turning z round makes the frame right for the angles. The scale lengths below are never
    // negative, so the mirror shows only in the flag.
    if (isMirrored)
        z = -z;
    if (mirrored)
        *mirrored = isMirrored;
    const Vec3 n = Normalized(z);
    // Rounding can push n.y just past 1, where asin would return NaN, hence the clamp. A positive
    // pitch tips the z axis towards -y.
    const float pitch = std::fabs(n.y) < kEpsilon ? 0.0f : -std::asin(std::clamp(n.y, -1.0f, 1.0f));
    const float heading = HeadingAngle(z) + kHalfPi;
    Mat4 c = m;
    // The heading was applied last, so it is undone first.
    Mat4RotateY(c, -heading);
    Mat4RotateX(c, -pitch);
    angles = {pitch, heading, Vec2Angle(c.m[0], c.m[1])};
    if (scale)
        *scale = {Length(Row(m, 0)), Length(Row(m, 1)), Length(Row(m, 2))};
    return angles;
}

float Mat4DecomposePlan(const Mat4& m, Vec3* position, float planScale[2], bool* mirrored)
{
    const bool isMirrored = Mat4IsMirrored(m);
    if (position)
        *position = Row(m, 3);
    if (planScale) {
        planScale[0] = Length(Row(m, 0));
        // The plan lies in x and z, so its second scale comes from row 2, not row 1.
        planScale[1] = Length(Row(m, 2));
    }
    if (mirrored)
        *mirrored = isMirrored;
    // The same flip as in Mat4Decompose, so both report the same heading for a mirrored matrix.
    const Vec3 z = isMirrored ? -Row(m, 2) : Row(m, 2);
    return HeadingAngle(z) + kHalfPi;
}

float DecomposeUvMatrix(const UvMatrix& uv, Vec2& scale, Vec2& offset, float& angle)
{
    scale = {std::sqrt(uv.u[0] * uv.u[0] + uv.v[0] * uv.v[0]),
             std::sqrt(uv.u[1] * uv.u[1] + uv.v[1] * uv.v[1])};
    offset = {uv.u[3], uv.v[3]};
    float c = uv.u[0], s = uv.v[0];
    if (scale.x > kEpsilon) {
        c /= scale.x;
        s /= scale.x;
    }
    if (const float len = std::sqrt(c * c + s * s); len > kEpsilon) {
        c /= len;
        s /= len;
    }
    // acos covers only 0 to pi; the sign of s selects the other half. With u[0] = 0 and v[0] = -2
    // the scale is 2, c is 0, s is -1 and the angle is minus a quarter turn.
    angle = std::acos(std::clamp(c, -1.0f, 1.0f));
    if (s < 0.0f)
        angle = -angle;
    return angle;
}

void MakeUvMatrix(UvMatrix& out, const Vec2& scale, const Vec2& offset, float angle)
{
    Mat4 m = kIdentityMatrix;
    Mat4RotateZ(m, angle);
    Mat4Scale(m, scale.x, scale.y, 1.0f);
    // The offset goes in last, so it is neither turned nor scaled and ends up unchanged in u[3]
    // and v[3], where DecomposeUvMatrix reads it.
    Mat4Translate(m, offset.x, offset.y, 0.0f);
    for (int i = 0; i < 4; ++i) {
        out.u[i] = m.m[i * 4];
        out.v[i] = m.m[i * 4 + 1];
    }
}

namespace {
// The frame shared by Mat4LookAt and Mat4Orient: unit view direction, up made perpendicular to
// it (retried with the up components rotated when up is parallel) and right = up x dir. Returns
// false when the view cannot be built.
bool ViewFrame(const Vec3& eye, const Vec3& target, const Vec3& up, Vec3& right, Vec3& upOut,
               Vec3& dir)
{
    dir = target - eye;
    // Fails when eye and target coincide; the retry below keeps this result through its "&& ok".
    bool ok = Vec3Normalize(dir) >= kEpsilon;
    upOut = up - dir * Dot(up, dir);
    if (Vec3Normalize(upOut) < kEpsilon) {
        // Looking straight down with up (0, 1, 0) leaves nothing perpendicular, so (0, 0, 1) is
        // tried instead.
        const Vec3 c{up.z, up.x, up.y};
        upOut = c - dir * Dot(c, dir);
        ok = Vec3Normalize(upOut) >= kEpsilon && ok;
    }
    // Both factors are unit length and perpendicular, so the product needs no normalising.
    right = Cross(upOut, dir);
    return ok;
}
} // namespace

void Mat4LookAt(Mat4& m, const Vec3& eye, const Vec3& target, const Vec3& up)
{
    Vec3 right, u, dir;
    if (!ViewFrame(eye, target, up, right, u, dir)) {
        m = kIdentityMatrix;
        return;
    }
    // The axes stand in the columns, which is the inverse of the rotation Mat4Orient builds with
    // them in rows. The dot products bring eye to the origin, and target lands on the positive z
    // axis.
    m = {{right.x, u.x, dir.x, 0, right.y, u.y, dir.y, 0, right.z, u.z, dir.z, 0,
          -Dot(right, eye), -Dot(u, eye), -Dot(dir, eye), 1}};
}

void Mat4Orient(Mat4& m, const Vec3& position, const Vec3& target, const Vec3& up)
{
    Vec3 right, u, dir;
    ViewFrame(position, target, up, right, u, dir);
    m = {{right.x, right.y, right.z, 0, u.x, u.y, u.z, 0, dir.x, dir.y, dir.z, 0, position.x,
          position.y, position.z, 1}};
}

void Mat4PerspectiveFov(Mat4& m, float fovY, float aspect, float zNear, float zFar)
{
    const float t = std::tan(fovY / 2.0f);
    m = {};
    m.m[0] = 1.0f / (t * aspect);
    m.m[5] = 1.0f / t;
    // Depth runs from 0 at zNear to 1 at zFar after the division by w, which is the view-space z.
    // With planes at 1 and 101, m[10] is 1.01 and m[14] is -1.01: z = 1 gives 0, and z = 101 gives
    // 101 / 101 = 1.
    m.m[10] = zFar / (zFar - zNear);
    m.m[11] = 1.0f;
    m.m[14] = zNear * zFar / (zNear - zFar);
}

void Mat4ObliqueClip(Mat4& p, const Mat4& view, const Mat4& p0, const Plane& clip)
{
    const Vec3& n = clip.normal;
    Vec3 nv{n.x * view.m[0] + n.y * view.m[4] + n.z * view.m[8],
            n.x * view.m[1] + n.y * view.m[5] + n.z * view.m[9],
            n.x * view.m[2] + n.y * view.m[6] + n.z * view.m[10]};
    Vec3Normalize(nv);
    // A point on the plane, carried into view space to find the plane's distance there. It relies
    // on a unit normal: normal (0, 1, 0) with d = -3 gives (0, 3, 0).
    const Vec3 q0 = TransformPoint(view, n * -clip.d);
    const float dv = -Dot(nv, q0);
    auto sgn = [](float x) { return x < -kEpsilon ? -1.0f : (x > kEpsilon ? 1.0f : 0.0f); };
    const float q[4] = {(sgn(nv.x) + p0.m[8]) / p0.m[0], (sgn(nv.y) + p0.m[9]) / p0.m[5], -1.0f,
                        (1.0f + p0.m[10]) / p0.m[14]};
    const float k = 2.0f / (nv.x * q[0] + nv.y * q[1] + nv.z * q[2] + dv * q[3]);
    p = p0;
    // Only column 2 is replaced, so x, y and w stay those of p0. The depth becomes k times the
    // distance from the clip plane, which puts points on that plane at depth 0.
    p.m[2] = nv.x * k;
    p.m[6] = nv.y * k;
    p.m[10] = nv.z * k;
    p.m[14] = dv * k;
}

void Mat4BoxToUnitSquare(Mat4& m, const Box3& box, float angle)
{
    m = kIdentityMatrix;
    const Vec3 c = Box3Center(box);
    m.m[12] = -c.x;
    m.m[13] = -c.y;
    m.m[14] = -c.z;
    // Lays the plan flat: x stays x and the plan's z becomes y. The box's centre is already at the
    // origin, so the turn by angle goes round it.
    Mat4RotateX(m, -kHalfPi);
    if (std::fabs(angle) >= kEpsilon)
        Mat4RotateZ(m, angle);
    // Measured after the turn, because the turned box has other extents than the original.
    const Box3 b = Mat4TransformBox(m, box);
    Mat4Translate(m, -b.minX, -b.minY, -b.minZ);
    // The floor of 0.1 avoids dividing by zero for a flat box; a side of 0.05 then covers only 0.5
    // of the square.
    Mat4Scale(m, 1.0f / std::max(b.maxX - b.minX, 0.1f), 1.0f / std::max(b.maxY - b.minY, 0.1f),
              1.0f);
}

void Mat4PlanUnitMap(Mat4& m, const Vec3& origin, const Vec2& size, float angle)
{
    m = kIdentityMatrix;
    m.m[12] = -origin.x;
    m.m[13] = -origin.y;
    m.m[14] = -origin.z;
    Mat4RotateX(m, -kHalfPi);
    if (std::fabs(angle) >= kEpsilon)
        Mat4RotateZ(m, angle);
    // Here origin itself maps to (0, 0) and the sizes divide directly, so neither may be 0. With
    // origin (1, 0, 1), size (4, 2) and no angle, the point (5, 0, 3) becomes (4, 2) and then (1,
    // 1).
    Mat4Scale(m, 1.0f / size.x, 1.0f / size.y, 1.0f);
}

void Mat4FaceFrame(Mat4& m, const Vec3& p, const Vec3& q, const Vec3& normal, float scale)
{
    Vec3 d = q - p;
    if (Vec3Normalize(d) < kEpsilon)
        d = {1, 0, 0};
    Vec3 up = Cross(-normal, d);
    if (Vec3Normalize(up) < kEpsilon)
        up = {0, 1, 0};
    // Looking against the normal with this up vector makes x run along the edge from p towards q,
    // with p at the origin. The scale that follows leaves depth alone.
    Mat4LookAt(m, p, p - normal, up);
    Mat4Scale(m, scale, scale, 1.0f);
}

void FitBoxInView(const Box3& box, const Mat4& view, const int viewport[4], float fovY,
                  float minDistance, float distanceFactor, Vec3& eye, Vec3& target)
{
    const float h = static_cast<float>(std::max(viewport[3] - viewport[1], 1));
    const float aspect = static_cast<float>(viewport[2] - viewport[0]) / h;
    const Box3 b = Mat4TransformBox(view, box);
    // The width is turned into the height it needs: in a 200 x 100 viewport a box 8 wide and 2
    // high needs max(4 / 2, 1) = 2. With a 90 degree field of view that is also the distance.
    const float half = std::max((b.maxX - b.minX) / 2.0f / aspect, (b.maxY - b.minY) / 2.0f);
    const float cx = (b.minX + b.maxX) / 2.0f, cy = (b.minY + b.maxY) / 2.0f;
    const float dist = std::max(half / std::tan(fovY / 2.0f), minDistance) * distanceFactor;
    Mat4 inv = view;
    Mat4Invert(inv);
    // The distance counts from the box's nearest face, so its nearer end fits as well. Eye and
    // target share x and y in view space, which keeps the viewing direction.
    eye = TransformPoint(inv, {cx, cy, b.minZ - dist});
    target = TransformPoint(inv, {cx, cy, b.minZ});
}

Vec3& RotateDirection(Vec3& out, const Vec3& v, float a, float b)
{
    const float g = Length(v);
    if (g == 0.0f) {
        out = v;
        return out;
    }
    const Vec3 n = v * (1.0f / g);
    Mat4 r = kIdentityMatrix;
    // Close to vertical, a frame built with y as up would be unstable, so the turns are made about
    // the world's own axes.
    if (std::fabs(std::fabs(n.y) - 1.0f) < 0.1f) {
        Mat4RotateX(r, b);
        Mat4RotateY(r, a);
    } else {
        Mat4LookAt(r, {0, 0, 0}, v, {0, 1, 0});
        Mat4 inverse = r;
        Mat4Invert(inverse);
        Mat4RotateX(r, b);
        Mat4RotateY(r, a);
        // Goes into v's own frame, where v is the z axis, turns by b and then a, and comes back.
        // For v = (0, 0, 5), a quarter turn in a and b = 0 the result is (5, 0, 0).
        Mat4Multiply(r, inverse);
    }
    out = TransformPoint(r, n) * g;
    return out;
}

Vec3& PointAlongHeadingPitch(Vec3& out, const Vec3& p, float a, float b)
{
    Mat4 m = kIdentityMatrix;
    Mat4RotateX(m, b);
    Mat4RotateY(m, a);
    // Translating last keeps p itself from being turned. With both angles 0 the result is p + (0,
    // 0, 10); a quarter turn in a gives p + (10, 0, 0).
    Mat4TranslateVec(m, p);
    out = TransformPoint(m, {0, 0, 10});
    return out;
}
