/*
 * Checks the matrix builders, inversion, projection, decomposition and box framing against values
 * worked out by hand. Points are row vectors: x, y and z multiply the rows starting at m[0], m[4]
 * and m[8], and the translation sits in m[12] to m[14]. Builders change the matrix they are given
 * by appending to it, so a chain of calls that starts from kIdentityMatrix reads in the order its
 * steps take effect. Results go through Apply to ExpectVecNear where rounding is allowed, and to
 * BitEqual where it is not. The singular matrix test also counts log lines, so it runs on a log
 * fixture.
 */
#include "core/Angles.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/Quaternion.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"

#include "core/tests/LogFixture.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace {
// Takes the point by value because Mat4TransformPoints overwrites the array it is given; the
// caller's point stays as it was.
Vec3 Apply(const Mat4& m, Vec3 p)
{
    Mat4TransformPoints(m, &p, 1);
    return p;
}

// Uses EXPECT, so a wrong x still lets y and z be reported. A failure carries the line in this
// helper, which is why the table tests set a SCOPED_TRACE naming the case.
void ExpectVecNear(const Vec3& a, const Vec3& b, float tol = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Stricter than comparing floats: 0.0 and -0.0 differ here, and so does a last-bit rounding
// change.
bool BitEqual(const Mat4& a, const Mat4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class Mat4LogTest : public LogFixture
{
};
} // namespace

// A positive quarter turn about Y takes +Z to +X and +X to -Z. The two combined cases pin the
// order of calls: (1, 1, 1) scaled by 2 and then moved by 1 is (3, 2, 2), while moving first would
// give (4, 2, 2).
TEST(Mat4, BuildersRotateInTheWorldSense)
{
    // The builders are lambdas without captures, which is what lets them convert to a plain
    // function pointer.
    struct Case { const char* name; void (*build)(Mat4&); Vec3 in, out; };
    const Case cases[] = {
        {"Y turns +X to -Z", [](Mat4& m) { Mat4RotateY(m, kHalfPi); }, {1, 0, 0}, {0, 0, -1}},
        {"Y turns +Z to +X", [](Mat4& m) { Mat4RotateY(m, kHalfPi); }, {0, 0, 1}, {1, 0, 0}},
        {"X turns +Z to -Y", [](Mat4& m) { Mat4RotateX(m, kHalfPi); }, {0, 0, 1}, {0, -1, 0}},
        {"Z turns +X to +Y", [](Mat4& m) { Mat4RotateZ(m, kHalfPi); }, {1, 0, 0}, {0, 1, 0}},
        {"axis Y as RotateY", [](Mat4& m) { Mat4RotateAxis(m, {0, 1, 0}, kHalfPi); }, {1, 0, 0},
         {0, 0, -1}},
        {"calls apply in order", [](Mat4& m) { Mat4Scale(m, 2, 2, 2); Mat4Translate(m, 1, 0, 0); },
         {1, 1, 1}, {3, 2, 2}},
        {"translate then rotate", [](Mat4& m) { Mat4Translate(m, 1, 0, 0); Mat4RotateZ(m, kHalfPi); },
         {0, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mat4 m = kIdentityMatrix;
        c.build(m);
        ExpectVecNear(Apply(m, c.in), c.out);
    }
}

// A zero angle, a zero move or a unit scale must not cost even a rounding.
TEST(Mat4, IdentityBuildersLeaveTheMatrixUntouched)
{
    // The turn and the move fill the matrix with fractions and an offset, where a needless
    // multiplication has more chance to show than in a plain identity.
    Mat4 m = kIdentityMatrix;
    Mat4RotateY(m, 0.3f);
    Mat4Translate(m, 1, 2, 3);
    const Mat4 before = m;
    Mat4RotateX(m, 0);
    Mat4RotateY(m, 0);
    Mat4RotateZ(m, 0);
    Mat4RotateAxis(m, {1, 0, 0}, 0);
    Mat4Translate(m, 0, 0, 0);
    Mat4Scale(m, 1, 1, 1);
    Mat4ScaleVec(m, {1, 1, 1});
    Mat4TranslateVec(m, {0, 0, 0});
    EXPECT_TRUE(BitEqual(m, before));
}

// An axis that is too short replaces the whole matrix, so the translation made before it is lost
// as well; it does not merely skip the turn.
TEST(Mat4, RotateAxisWithShortAxisGivesIdentity)
{
    Mat4 m = kIdentityMatrix;
    Mat4Translate(m, 5, 6, 7);
    Mat4RotateAxis(m, {0, 0.4f, 0}, 1.0f);
    EXPECT_TRUE(BitEqual(m, kIdentityMatrix));
    // The axis is not normalised: a long axis scales as well as turns.
    m = kIdentityMatrix;
    // With an axis of length 2 the middle entry is y * y * (1 - cos) + cos = 4 * 1 + 0 = 4, where
    // a unit axis would leave 1.
    Mat4RotateAxis(m, {0, 2, 0}, kHalfPi);
    EXPECT_NEAR(m.m[5], 4.0f, 1e-5f);
}

TEST(Mat4, InvertRoundTrips)
{
    Mat4 m = kIdentityMatrix;
    // The axis has unit length (0.36 + 0.64 = 1), so this step is a pure turn. The uneven scale
    // that follows means a transpose would not pass as the inverse.
    Mat4RotateAxis(m, {0.6f, 0.8f, 0}, 0.7f);
    Mat4Scale(m, 2, 3, 0.5f);
    Mat4Translate(m, 10, -20, 30);
    Mat4 inv = m;
    Mat4Invert(inv);
    Mat4 product = m;
    Mat4Multiply(product, inv);
    EXPECT_TRUE(Mat4NearlyEqual(product, kIdentityMatrix, 1e-5f));

    Vec3 r0, r1, r2;
    // The rows must agree with the upper 3x3 part of the full inverse, whose rows start at m[0],
    // m[4] and m[8].
    Mat3InvertRows(m, r0, r1, r2);
    ExpectVecNear(r0, {inv.m[0], inv.m[1], inv.m[2]});
    ExpectVecNear(r2, {inv.m[8], inv.m[9], inv.m[10]});
}

// Inverting a singular matrix has a defined result, the identity, and leaves one line in the log
// per call. In the cases the upper 3x3 part has a zero row, is all zero, or has two equal rows, so
// its determinant is 0.
TEST_F(Mat4LogTest, SingularMatrixBecomesIdentityWithOneLogLine)
{
    struct Case { const char* name; Mat4 m; };
    const Case cases[] = {
        {"zero row", {{1, 2, 3, 0, 0, 0, 0, 0, 4, 5, 6, 0, 7, 8, 9, 1}}},
        {"all zero", {}},
        {"equal rows", {{1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1}}},
    };
    // The log keeps growing through the loop, so the expected count runs 1, 2, 3 and is not reset
    // between cases.
    size_t expectedLines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mat4 m = c.m;
        Mat4Invert(m);
        EXPECT_TRUE(BitEqual(m, kIdentityMatrix));
        const auto lines = LogLines();
        // An ASSERT, because lines.back() on an empty list would be undefined.
        ASSERT_EQ(lines.size(), ++expectedLines);
        EXPECT_TRUE(lines.back().ends_with(L" Matrix is non-invertable")) << WideToUtf8(lines.back());
    }
    Vec3 r0, r1, r2;
    // The 3x3 inversion falls back in the same way: identity rows and one more line, the fourth.
    Mat3InvertRows(cases[0].m, r0, r1, r2);
    EXPECT_EQ(r0, (Vec3{1, 0, 0}));
    EXPECT_EQ(r1, (Vec3{0, 1, 0}));
    EXPECT_EQ(r2, (Vec3{0, 0, 1}));
    EXPECT_EQ(LogLines().size(), expectedLines + 1);

    // An invertible matrix logs nothing.
    Mat4 ok = kIdentityMatrix;
    // Halving undoes this scale, so the count has to stay at four.
    Mat4Scale(ok, 2, 2, 2);
    Mat4Invert(ok);
    EXPECT_EQ(LogLines().size(), expectedLines + 1);
}

// Placing points gives each coordinate bit for bit as the sum of its products with the matrix
// in order: zeros keep the sign their sums give, subnormals and the largest values their
// rounding, and points with a coordinate not finite are NaN where the sums are.
TEST(Mat4, PlacedPointsAreTheSumsBitForBit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Every triple of these ten values is a point, 1000 in all. They bring in both zeros,
    // subnormals of both signs, a value near the float limit that overflows when tripled, both
    // infinities and NaN.
    const float values[] = {0.0f, -0.0f, 1.5f, -1234.5f, 1e-42f, -1e-42f, 3.0e38f, inf, -inf, nan};
    Mat4 inverted = kIdentityMatrix;
    Mat4Invert(inverted);
    Mat4 placed = kIdentityMatrix;
    Mat4RotateY(placed, 37.0f);
    Mat4Translate(placed, 12000.25f, -3.5f, 1e-3f);
    Mat4Scale(placed, 1.0f, 3.0f, -2.0f);
    std::vector<Vec3> points;
    for (float x : values)
        for (float y : values)
            for (float z : values)
                points.push_back({x, y, z});
    // Which NaN a sum gives depends on the order its operands were put in.
    const auto same = [](float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, 4) == 0; };
    for (const Mat4& m : {kIdentityMatrix, inverted, placed}) {
        std::vector<Vec3> moved = points;
        // The points go through in a single call, unlike Apply, which passes one at a time.
        Mat4TransformPoints(m, moved.data(), int(moved.size()));
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec3& p = points[i];
            // This is the reference result. C++ adds from left to right, so grouping the terms
            // differently could round differently and break the bitwise match.
            const Vec3 sums = {p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12],
                               p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13],
                               p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14]};
            ASSERT_TRUE(same(moved[i].x, sums.x) && same(moved[i].y, sums.y) && same(moved[i].z, sums.z))
                << i << ": " << p.x << " " << p.y << " " << p.z;
        }
    }
}

// With a field of view of 90 degrees and an aspect of 1 the x and y factors are 1 / tan(45°) = 1.
// Near 1 and far 101 give m[10] = 101 / 100 = 1.01 and m[14] = -1.01, and the 1 in m[11] makes w
// equal to z.
TEST(Mat4, PerspectiveFov)
{
    Mat4 m;
    Mat4PerspectiveFov(m, kPi / 2, 1, 1, 101);
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 0};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m.m[i], expected[i], 1e-6f) << "m" << i;
    // Depth runs 0..1 from the near to the far plane.
    Vec3 p;
    // The result is divided by w: (1 * 1.01 - 1.01) / 1 = 0 at the near plane and (101 * 1.01 -
    // 1.01) / 101 = 1 at the far one.
    EXPECT_NEAR(Mat4TransformPointProjective(m, p, {0, 0, 1}).z, 0.0f, 1e-6f);
    EXPECT_NEAR(Mat4TransformPointProjective(m, p, {0, 0, 101}).z, 1.0f, 1e-6f);
}

TEST(Mat4, LookAtAndOrient)
{
    Mat4 view;
    // Eye and target coincide, so there is no direction to look in, and the view becomes exactly
    // the identity.
    Mat4LookAt(view, {0, 0, 0}, {0, 0, 0}, {0, 1, 0});
    EXPECT_TRUE(BitEqual(view, kIdentityMatrix));

    // Up parallel to the view direction: the rotated up (0, 0, 1) is used.
    Mat4LookAt(view, {0, 0, 0}, {0, 10, 0}, {0, 1, 0});
    // m[1] and m[9] are the x and z parts of the camera's up, which here has turned to world +z.
    EXPECT_EQ(view.m[1], 0.0f);
    EXPECT_EQ(view.m[9], 1.0f);

    const Vec3 eye{10, 5, -3}, target{2, 1, 7};
    Mat4LookAt(view, eye, target, {0, 1, 0});
    // A view moves the eye to the origin and puts the target straight ahead on +z at its distance,
    // here sqrt(64 + 16 + 100), about 13.42.
    ExpectVecNear(Apply(view, eye), {0, 0, 0});
    EXPECT_NEAR(Apply(view, target).z, Length(target - eye), 1e-4f);
    Mat4 place;
    // Mat4Orient places an object where Mat4LookAt would undo it, so the product of the two is the
    // identity.
    Mat4Orient(place, eye, target, {0, 1, 0});
    Mat4Multiply(place, view);
    EXPECT_TRUE(Mat4NearlyEqual(place, kIdentityMatrix, 1e-5f));
}

// The scale comes before the turn, so it stays in the row lengths (2, 3, 4) and can be told apart
// from the rotation. A mirror is never reported as a negative scale: x scaled by -1 equals a half
// turn about Y combined with a flip of z, giving angle pi, scale (1, 1, 1) and the flag.
TEST(Mat4, Decompose)
{
    struct Case { const char* name; void (*build)(Mat4&); Vec3 angles; Vec3 scale; bool mirrored; };
    const Case cases[] = {
        {"identity", [](Mat4&) {}, {0, 0, 0}, {1, 1, 1}, false},
        {"heading", [](Mat4& m) { Mat4RotateY(m, 0.5f); }, {0, 0.5f, 0}, {1, 1, 1}, false},
        {"scaled heading", [](Mat4& m) { Mat4Scale(m, 2, 3, 4); Mat4RotateY(m, -1.0f); },
         {0, -1.0f, 0}, {2, 3, 4}, false},
        // A mirror comes out as a half turn with the mirrored flag.
        {"mirrored", [](Mat4& m) { Mat4Scale(m, -1, 1, 1); }, {0, kPi, 0}, {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mat4 m = kIdentityMatrix;
        c.build(m);
        Vec3 angles, scale, pos;
        bool mirrored = false;
        Mat4Decompose(m, angles, &pos, &scale, &mirrored);
        ExpectVecNear(angles, c.angles);
        ExpectVecNear(scale, c.scale);
        EXPECT_EQ(mirrored, c.mirrored);
        // The plan variant returns the heading alone and must agree with the y angle of the full
        // decomposition.
        EXPECT_NEAR(Mat4DecomposePlan(m), c.angles.y, 1e-5f);
    }
}

TEST(Mat4, UvMatrixRoundTrip)
{
    UvMatrix uv;
    MakeUvMatrix(uv, {1, 1}, {0, 0}, 0);
    // Compared byte for byte, so a -0.0 left by negating the sine of a zero angle would fail.
    const float u[4] = {1, 0, 0, 0}, v[4] = {0, 1, 0, 0};
    EXPECT_EQ(std::memcmp(uv.u, u, sizeof u), 0);
    EXPECT_EQ(std::memcmp(uv.v, v, sizeof v), 0);

    Vec2 scale, offset;
    float angle;
    MakeUvMatrix(uv, {2, 2}, {3, 4}, 0.5f);
    DecomposeUvMatrix(uv, scale, offset, angle);
    EXPECT_NEAR(scale.x, 2, 1e-5f);
    EXPECT_NEAR(scale.y, 2, 1e-5f);
    EXPECT_NEAR(angle, 0.5f, 1e-5f);
    EXPECT_NEAR(offset.x, 3, 1e-5f);
}

TEST(Mat4, QuaternionSlerpAndMatrix)
{
    // A quaternion holds half the angle, so sin and cos of 0.25 describe a turn of 0.5 about Y.
    const Quaternion q{0, std::sin(0.25f), 0, std::cos(0.25f)};
    Quaternion out;
    q.Slerp(out, q, 0.5f);
    EXPECT_EQ(std::memcmp(&out, &q, sizeof q), 0);
    // The negated quaternion is the same rotation. Blending towards it must take the short way and
    // stay at q, not pass through zero.
    const Quaternion neg{-q.x, -q.y, -q.z, -q.w};
    q.Slerp(out, neg, 0.5f);
    EXPECT_NEAR(out.y, q.y, 1e-6f);
    EXPECT_NEAR(out.w, q.w, 1e-6f);

    // Half-way between the identity and a turn of 0.5 about Y is a turn of 0.25.
    const Quaternion id{0, 0, 0, 1};
    id.Slerp(out, q, 0.5f);
    Mat4 fromQ, expected = kIdentityMatrix;
    out.ToMatrix(fromQ);
    Mat4RotateY(expected, 0.25f);
    EXPECT_TRUE(Mat4NearlyEqual(fromQ, expected, 1e-5f));
}

TEST(Mat4, DirectionsAndFrames)
{
    Vec3 out;
    // A heading of a quarter turn points along +x, and the point lies 10 units from the start: 1 +
    // 10 = 11.
    PointAlongHeadingPitch(out, {1, 2, 3}, kHalfPi, 0);
    ExpectVecNear(out, {11, 2, 3});
    // A direction keeps its length and turns about the vertical.
    RotateDirection(out, {0, 0, 5}, kHalfPi, 0);
    ExpectVecNear(out, {5, 0, 0}, 1e-4f);

    Mat4 m;
    // The box spans x 10 to 30 and z 20 to 60, and those spans map to 0 to 1; its height plays no
    // part in the square.
    Mat4BoxToUnitSquare(m, {10, 0, 20, 30, 5, 60}, 0);
    // World z becomes the square's y.
    EXPECT_NEAR(Apply(m, {10, 0, 20}).x, 0, 1e-5f);
    EXPECT_NEAR(Apply(m, {10, 0, 20}).y, 0, 1e-5f);
    EXPECT_NEAR(Apply(m, {30, 5, 60}).x, 1, 1e-5f);
    EXPECT_NEAR(Apply(m, {30, 5, 60}).y, 1, 1e-5f);
}

// Turned by 45 degrees, the corners at (±1, ±1) reach sqrt(2) along the axes. Moving just the
// minimum and maximum corners would not do: both land on z = 0 and would give a flat box.
TEST(Mat4, TransformedBoxBoundsEveryCorner)
{
    Mat4 m = kIdentityMatrix;
    Mat4RotateY(m, kPi / 4);
    Mat4Translate(m, 100, 0, 0);
    const Box3 b = Mat4TransformBox(m, {-1, 0, -1, 1, 2, 1});
    const float r = std::sqrt(2.0f);
    ExpectVecNear({b.minX, b.minY, b.minZ}, {100 - r, 0, -r});
    ExpectVecNear({b.maxX, b.maxY, b.maxZ}, {100 + r, 2, r});
}

// A box framed for a camera looking along +z from the front, as the model preview frames a
// model: every corner within the field of view across the viewport's width and height, and the
// box filling it on one of them (no margin at a distance factor of 1), tall, wide or deep.
TEST(Mat4, AFramedBoxLiesWholeInTheViewAndFillsIt)
{
    const int viewport[4] = {0, 0, 320, 156};
    // t is the half height of the view at depth 1, tan(30°) or about 0.577; multiplied by the
    // aspect it is the half width.
    const float aspect = 320.0f / 156.0f, fov = 60.0f * kPi / 180.0f, t = std::tan(fov / 2);
    const Box3 boxes[] = {{-5, 0, -5, 5, 100, 5},
                          {-100, 0, -5, 100, 20, 5},
                          {-10, 0, -100, 10, 20, 100},
                          {30, -40, 10, 50, 60, 70}};
    for (const Box3& box : boxes) {
        Vec3 eye, target;
        FitBoxInView(box, kIdentityMatrix, viewport, fov, 1, 1, eye, target);
        // The camera's frame, up (0, 1, 0) as the preview's.
        const float fx = target.x - eye.x, fy = target.y - eye.y, fz = target.z - eye.z;
        const float fl = std::sqrt(fx * fx + fy * fy + fz * fz);
        // Checked before the division below; an eye placed on the target would leave no direction.
        ASSERT_GT(fl, 0.0f);
        const float f[3] = {fx / fl, fy / fl, fz / fl};
        // Right = up x forward, and the camera's up = forward x right.
        float r[3] = {f[2], 0, -f[0]};
        // Right has to be normalised because forward may tilt up or down, which shortens its
        // horizontal part. The up vector needs no such step, being the cross product of two
        // perpendicular unit vectors.
        const float rl = std::sqrt(r[0] * r[0] + r[2] * r[2]);
        r[0] /= rl, r[2] /= rl;
        const float u[3] = {f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2],
                            f[0] * r[1] - f[1] * r[0]};
        float widest = 0;
        for (int c = 0; c < 8; ++c) {
            // The bits of c pick the corner: 5 is binary 101, so maxX, minY, maxZ.
            const float p[3] = {c & 1 ? box.maxX : box.minX, c & 2 ? box.maxY : box.minY,
                                c & 4 ? box.maxZ : box.minZ};
            const float v[3] = {p[0] - eye.x, p[1] - eye.y, p[2] - eye.z};
            const float z = v[0] * f[0] + v[1] * f[1] + v[2] * f[2];
            // A corner behind the camera would divide by a negative depth and could still look as
            // if it were in view.
            ASSERT_GT(z, 0.0f) << "every corner before the camera";
            // Scaled so that ±1 is the edge of the view. At depth 100 the half height is about
            // 57.7 and the half width about 118.4.
            const float x = (v[0] * r[0] + v[1] * r[1] + v[2] * r[2]) / (z * t * aspect);
            const float y = (v[0] * u[0] + v[1] * u[1] + v[2] * u[2]) / (z * t);
            EXPECT_LE(std::fabs(x), 1.0f + 1e-4f) << "corner " << c << " of box " << box.maxY;
            EXPECT_LE(std::fabs(y), 1.0f + 1e-4f) << "corner " << c << " of box " << box.maxY;
            widest = std::max({widest, std::fabs(x), std::fabs(y)});
        }
        // Staying inside would also hold for a camera far too distant, so one corner must come
        // within one percent of an edge.
        EXPECT_GT(widest, 0.99f) << "the box fills the view on one side, box " << box.maxY;
    }
}
