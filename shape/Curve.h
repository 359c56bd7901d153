#pragma once

#include "core/Box3.h"
#include "shape/CurvePoint.h"
#include "core/MathConst.h"
#include "shape/PolyVertexInfo.h"
#include "core/Vec3.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Mat4;
class PersistStream;

// One open or closed outline of control points. Owned by a Shape through a pointer and copied
// deeply.
class Curve
{
public:
    // Limits of what a stored curve may declare: the point field of a sub-object id is 16 bits.
    static constexpr int kMaxPoints = 65535;

    std::vector<CurvePoint> points;
    bool closed = false;
    int32_t nextId = 1000;

    // Replaces the points: handles on the positions, data 0, ids from 1000; a closed curve is
    // turned counter-clockwise and the automatic handles are computed. types may be null (Spline).
    void SetPoints(const std::vector<Vec3>& positions, const int* types, bool closed);
    // As SetPoints with every point a Line point.
    void SetLinePoints(const std::vector<Vec3>& positions, bool closed);

    void ComputeAutoHandles();
    void NormalizePointTypes();
    void ConvertToBezierCorners();

    // Samples the curve into a polyline (cleared first) and appends one record per vertex.
    void Sample(std::vector<Vec3>& out, bool useIds, std::vector<PolyVertexInfo>* records,
                float maxSegmentLength = kNone, int elevationMode = 0, int pointsPerSpan = 0,
                float tolerance = kNone, float floorHeight = kNone, int pickMask = 0) const;
    // Appends count samples of the cubic span start, c1, c2, end (count >= 2).
    static void SampleSpan(const Vec3& start, const Vec3& c1, const Vec3& c2, const Vec3& end,
                           std::vector<Vec3>& out, int count, int source,
                           std::vector<PolyVertexInfo>* records, float maxSegmentLength,
                           int elevationMode, float tolerance, float floorHeight, int type,
                           int pickMask);
    // The Bezier control points of span s (a Line end uses its position).
    void SpanControls(int s, Vec3& c1, Vec3& c2) const;
    // Whether span s is the straight segment between its points: its controls lie on them.
    // Inline: the boolean asks it of every span of long outlines, several times over.
    bool IsStraightSpan(int s) const
    {
        const int next = s + 1 < int(points.size()) ? s + 1 : 0;
        const CurvePoint& S = points[s];
        const CurvePoint& E = points[next];
        Vec3 c1, c2;
        if (!ControlsOnPoints(S, E, c1, c2))
            SpanControls(s, c1, c2);
        return c1 == S.position && c2 == E.position;
    }

    // wanted 1 = up, 0 = not up, -1 = leave; true when the curve was reversed. samples, when
    // given, holds the curve's samples as Sample takes them with its defaults and no records, or
    // is empty and then receives them if the orientation has to sample; either way they stand
    // for the curve as it is left, reversed with it.
    bool SetOrientation(int wanted, std::vector<Vec3>* samples = nullptr);
    // For a closed curve of straight sides: 1 when its sampled outline certainly faces up, -1
    // when it certainly faces down, 0 when only sampling can tell.
    int StraightOrientation() const;
    void ReverseOrder();
    // Reverses and shifts ids (and with shiftData the data) so that each edge keeps its own.
    void Reverse(bool shiftData);
    void Transform(const Mat4& m);
    void SetClosed(bool closed, bool appendFirst);
    Box3 GetBounds() const;
    int MaxPointId() const;
    void RenumberIds(int first);
    // The same consecutive ids as a pasted outline's curves take them.
    void RenumberPoints(int first) { RenumberIds(first); }
    void InsertPointAt(int index, const CurvePoint& point);

    // Geometry operations.
    void InsertPointInSpan(int s, float t, int heightChannel, bool heightsDown,
                           const Mat4& shapeTransform, const int* insertModes);
    // Cuts at arc length L: returns the part before the cut (caller owns it); this curve keeps
    // the part after.
    Curve* SplitAtLength(float length);
    void ApplyElevation(const Mat4& shapeTransform, int mode, float elevation, int heightChannel,
                        bool heightsDown, float floorHeight, int pickMask);
    // The height ApplyElevation gives a point over a surface (the modes that follow one): its
    // elevation above it, not below floorHeight (-3600 without one) and not above 3600.
    static float ElevatedPointHeight(float surface, float elevation, float floorHeight)
    {
        const float low = floorHeight == kNone ? -3600.0f : floorHeight;
        const float y = surface + elevation < low ? low : surface + elevation;
        return 3600.0f < y ? 3600.0f : y;
    }
    // The height sampling gives a sample at height y over a surface: raised by it, or the
    // surface's not below floorHeight when there is one.
    static float SampleHeightOver(float y, float surface, float floorHeight)
    {
        return floorHeight == kNone ? y + surface : (surface < floorHeight ? floorHeight : surface);
    }
    void MergeHole(const std::vector<Vec3>& outerOutline, const Curve& hole,
                   const std::vector<Vec3>& holeOutline);
    void RemoveShortSegments(float minLength, std::vector<int>* removed);
    void Offset(float distance);

    // Curve keys inside an object section or shape file. Read fails (and leaves the curve
    // empty) on a count that is negative, too large or not backed by the stream.
    void Write(PersistStream& stream) const;
    bool Read(PersistStream& stream);

private:
    // Every point and its handles through the matrix in one call, three entries to a point.
    void PlacePoints(const Mat4& m, std::vector<Vec3>& placed) const;
    // SpanControls for the common span whose handles lie exactly on its points, without the
    // call and the measuring of the handles; false when the full measure is needed.
    static bool ControlsOnPoints(const CurvePoint& S, const CurvePoint& E, Vec3& c1, Vec3& c2)
    {
        constexpr Vec3 zero = {0.0f, 0.0f, 0.0f};
        if ((S.type == CurvePoint::Line || S.outHandle - S.position == zero) &&
            (E.type == CurvePoint::Line || E.inHandle - E.position == zero)) {
            c1 = S.position;
            c2 = E.position;
            return true;
        }
        return false;
    }
};

// Reads a count key (0 when missing), its value where its line was read; false, with a log
// line, when it is negative, not a number or above the limit.
bool ReadCountKey(PersistStream& stream, std::wstring_view key, int limit, int& count);
// The count a value gives (the value followed by a 0, as a string's text or a line read in place).
bool ParseCount(std::wstring_view key, std::wstring_view value, int limit, int& count);

// Appends a deep copy of every source curve.
void CopyCurves(std::vector<Curve*>& destination, const std::vector<Curve*>& source);
// Bridges every further curve into the first and deletes it from the list.
void MergeHolesIntoOutline(std::vector<Curve*>& curves);
// One byte per record: 1 at a control point (t exactly 0) of type Line or Bezier Corner.
std::vector<uint8_t> GetCornerFlags(const std::vector<PolyVertexInfo>& records);
