#pragma once

#include "core/Vec2.h"
#include "core/Vec3.h"
#include "core/Vec3d.h"

struct Box3;
struct Plane;

// 4x4 float matrix, row-major: element i is row i / 4, column i % 4. Points are row vectors
// (p' = p * M), the translation lies in elements 12 to 14, and compositions multiply on the
// right, so a chain of builder calls applies its transforms in call order.
struct Mat4
{
    float m[16];

    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
};

// The one shared identity: initialises matrices, passes "no transform" and is the fallback of a
// failed inversion.
extern const Mat4 kIdentityMatrix;

// Texture mapping: u = x*u[0] + y*u[1] + z*u[2] + u[3], likewise v. The rows are the columns 0
// and 1 of a Mat4.
struct UvMatrix
{
    float u[4];
    float v[4];
};

// Builders: M = M * R. Each returns at once when R would be the identity, so rotating by 0 or
// translating by zero costs nothing and leaves M bit for bit unchanged.
void Mat4RotateX(Mat4& m, float angle);
void Mat4RotateY(Mat4& m, float angle);
void Mat4RotateZ(Mat4& m, float angle);
// The axis is used as given (not normalised); one shorter than 0.5 replaces M by the identity.
void Mat4RotateAxis(Mat4& m, const Vec3& axis, float angle);
void Mat4Translate(Mat4& m, float x, float y, float z);
void Mat4TranslateVec(Mat4& m, const Vec3& t);
void Mat4Scale(Mat4& m, float x, float y, float z);
void Mat4ScaleVec(Mat4& m, const Vec3& s);

// M = M * R.
void Mat4Multiply(Mat4& m, const Mat4& r);
// Affine transforms in place; column 3 is ignored.
void Mat4TransformPoints(const Mat4& m, Vec3* points, int count);
// The axis-aligned bounds of the box's eight corners after the transform.
Box3 Mat4TransformBox(const Mat4& m, const Box3& box);
void Mat4TransformPointsDouble(const Mat4& m, Vec3d* points, int count);
// Divides by w without testing it: w = 0 gives infinities.
Vec3& Mat4TransformPointProjective(const Mat4& m, Vec3& out, const Vec3& in);
void Mat4TransformPointsProjective(const Mat4& m, Vec3* points, int count);
// (x, y, z, w) = (x, y, z, w) * M.
void Mat4TransformVec4(const Mat4& m, float v[4]);

// A singular matrix (determinant exactly 0) logs "Matrix is non-invertable" and becomes the
// identity; nearly singular ones are inverted without warning.
void Mat4Invert(Mat4& m);
// Rows of the inverse of the upper-left 3x3 block; the identity rows when it is singular.
void Mat3InvertRows(const Mat4& m, Vec3& r0, Vec3& r1, Vec3& r2);
void Mat4Transpose(Mat4& m);
bool Mat4NearlyEqual(const Mat4& a, const Mat4& b, float tolerance);
bool Mat4IsMirrored(const Mat4& m);

// Returns (pitch, heading, roll); the scale is always positive, a mirror is reported apart.
Vec3 Mat4Decompose(const Mat4& m, Vec3& angles, Vec3* position = nullptr, Vec3* scale = nullptr,
                   bool* mirrored = nullptr);
// The plan heading only; planScale receives the lengths of rows 0 and 2.
float Mat4DecomposePlan(const Mat4& m, Vec3* position = nullptr, float planScale[2] = nullptr,
                        bool* mirrored = nullptr);
float DecomposeUvMatrix(const UvMatrix& uv, Vec2& scale, Vec2& offset, float& angle);
void MakeUvMatrix(UvMatrix& out, const Vec2& scale, const Vec2& offset, float angle);
// The texture mapping rows from their parts again, as the materials rebuild them.
inline void ComposeUvMatrix(UvMatrix& out, const Vec2& scale, const Vec2& offset, float angle)
{
    MakeUvMatrix(out, scale, offset, angle);
}

// View and projection matrices are left-handed with depth 0..1. These overwrite M.
void Mat4LookAt(Mat4& m, const Vec3& eye, const Vec3& target, const Vec3& up);
// Placement of an object at position facing target; the inverse of Mat4LookAt.
void Mat4Orient(Mat4& m, const Vec3& position, const Vec3& target, const Vec3& up);
void Mat4PerspectiveFov(Mat4& m, float fovY, float aspect, float zNear, float zFar);
// Moves the near clipping plane of projection p0 onto a world plane (Lengyel's oblique frustum).
void Mat4ObliqueClip(Mat4& p, const Mat4& view, const Mat4& p0, const Plane& clip);
// Maps the top view of the box onto the unit square.
void Mat4BoxToUnitSquare(Mat4& m, const Box3& box, float angle);
void Mat4PlanUnitMap(Mat4& m, const Vec3& origin, const Vec2& size, float angle);
// View of a flat face: x runs from p towards q, z along -normal.
void Mat4FaceFrame(Mat4& m, const Vec3& p, const Vec3& q, const Vec3& normal, float scale);
// The planar texture frame of the mesh builders: u along origin->xPoint, v along that times the
// normal, both scaled; the face frame under the name the builders use.
inline void Mat4FromPoints(Mat4& m, const Vec3& origin, const Vec3& xPoint, const Vec3& normal,
                           float scale)
{
    Mat4FaceFrame(m, origin, xPoint, normal, scale);
}
// Camera placement that shows the whole box; viewport is left, top, right, bottom in pixels.
void FitBoxInView(const Box3& box, const Mat4& view, const int viewport[4], float fovY,
                  float minDistance, float distanceFactor, Vec3& eye, Vec3& target);

// Turns v by a about Y and b about X in the frame in which v points along +z; keeps its length.
Vec3& RotateDirection(Vec3& out, const Vec3& v, float a, float b);
// The point 10 inches from p in the direction of heading a and pitch b.
Vec3& PointAlongHeadingPitch(Vec3& out, const Vec3& p, float a, float b);
