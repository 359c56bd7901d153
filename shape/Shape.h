#pragma once

#include "shape/CurvePoint.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/Vec3.h"
#include "shape/Poly.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Curve;
class Object;
class ViewMaterial;
class PersistStream;
struct ArcRecord;
struct PickQuery;
class ShapeSubObjectInfo;
struct CornerRecord;
struct PointDeleteRecord;
struct PointInsertRecord;
struct PointTypeRecord;

// The editable outline an object owns: curves of control points in the object's local frame,
// the transform into the world, the selected points and the cached sampled outline.
class Shape
{
public:
    static constexpr int kShapeFileVersion = 100;
    // Shape files and clipboard shapes number their points from here, drawing tools from 500.
    static constexpr int kFirstFileId = 1000;
    static constexpr int kFirstToolId = 500;

    std::vector<Curve*> curves;   // curve 0 is the outline; further curves holes or runs
    bool ownsCurves = true;
    Poly poly;                    // world-space sampled outline, valid from one rebuild on
    Mat4 transform = kIdentityMatrix;
    std::vector<int32_t> selection;  // sorted, unique SubObjectIds of selected points
    bool alwaysShowLengths = false;
    bool edgeData = false;
    int slot = 0;
    int heightChannel = -1;
    bool heightsDown = false;
    float minHeight = 0.0f;
    float maxHeight = 0.0f;
    bool mergeHoles = false;
    bool autoOrient = true;
    int minPoints = 2;
    int lockChannel = -1;
    int insertModes[16] = {};

    explicit Shape(int slot = 0);
    ~Shape();
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    void CopyFrom(const Shape& source, int slot);
    void SetFromPoints(const Mat4& transform, const std::vector<Vec3>& positions,
                       const std::vector<int>& types, bool closed);
    void SetFromCurvePoints(const std::vector<CurvePoint>& points, bool closed, int orientation);
    void BakeTransform();
    void GetWorldPoints(std::vector<Vec3>& out) const;
    int CountPoints() const;
    int32_t NextPointId(int32_t id) const;
    int32_t PrevPointId(int32_t id) const;
    int32_t FindPointById(int32_t id) const;
    void RemoveHoles();
    // A local point taken into the world by `transform`.
    Vec3 ToWorld(Vec3 local) const;
    // The curve an id addresses, or null when its slot or curve does not exist here.
    Curve* CurveOf(int32_t id) const;

    // Adds the point's id to the sorted selection or removes it; ids of another slot and handle
    // ids are ignored.
    void ToggleSelected(int32_t id, bool selected);
    // After point `point` of curve `curve` was removed: drops its id from the selection and moves
    // the selected points after it down one index.
    void UnselectAndShift(int curve, int point);

    // Point editing. Ids of another slot or of a missing curve or point are ignored.
    // A copy of the point the id names (handle ids name their point), or null.
    std::unique_ptr<ShapeSubObjectInfo> NewSubObjectInfo(int32_t id) const;
    // Writes the record's point back; true when anything of it changed (1e-5).
    bool SetSubObjectInfo(const ShapeSubObjectInfo& record);
    // Inserts a point on the sampled outline's span nearest to the world position and selects
    // it; returns the id of the span's start point, or -1 (nothing inserted, nothing recorded,
    // selection unchanged) when no span takes it, as after the last point of an open curve.
    int32_t InsertPoint(const Vec3& position, int32_t id, PointInsertRecord& record);
    void UndoInsertPoint(const PointInsertRecord& record);
    // Ids in list order (callers pass them highest first); records, when given, get one entry
    // per id. A deletion that takes the whole curve skips the following ids of that curve.
    void DeletePoints(const std::vector<int32_t>& ids, std::vector<PointDeleteRecord>* records);
    // Removes the point, or its whole curve when the curve has no more than minPoints points.
    void DeletePoint(int32_t id, PointDeleteRecord* record);
    // Records in list order (callers pass them lowest id first).
    void ReinsertPoints(const std::vector<PointDeleteRecord>& records);
    void ReinsertPoint(const PointDeleteRecord& record);
    // Rounds the channel's value, adds 1 and wraps to low outside low..high.
    void CyclePointData(int channel, int32_t id, float low, float high);
    // Values that mean "no point" and "the points differ" of GetCommonPointData.
    static constexpr float kNoCommonData = -9999999.0f;
    static constexpr float kMixedData = 9999999.0f;
    static constexpr int kNoCommonType = -1;
    static constexpr int kMixedType = -2;

    // Operations that act on the selected points while points are edited (editPoints) and on
    // all points otherwise.

    // One drag step: original is the point as it was when the drag started, so that steps never
    // accumulate rounding; the point, or the handle its id names, follows the matrix (world
    // coordinates). out receives the moved point.
    void MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                       bool rotateHandles);
    // With force, or outside edit-points mode, every point gets the type (true); in it only the
    // selected points whose type differs (true when one did).
    bool SetPointType(int type, bool force, bool editPoints);
    // Sets the type; a Bezier point's handles are made collinear. Handle heights follow.
    void ApplyPointType(int type, CurvePoint& point) const;
    int GetCommonPointType(bool editPoints) const;
    // The common type as text (empty when mixed) and one record per point of every curve.
    void GetCurveTypeProperty(bool editPoints, std::wstring& text, std::vector<PointTypeRecord>& records) const;
    // Without records the text's type goes to the points as SetPointType does; with records
    // every point is restored from them in order.
    bool SetCurveTypeProperty(const std::wstring& text, const std::vector<PointTypeRecord>* records,
                              bool editPoints);
    bool SetPointData(int channel, float value, bool force, bool editPoints);
    float GetCommonPointData(int channel, bool editPoints) const;
    // The common value as text and no records, or an empty text and every point's value.
    void GetDataProperty(int channel, bool editPoints, std::wstring& text, std::vector<float>& records) const;
    void SetDataProperty(int channel, const std::wstring& text, const std::vector<float>* records,
                         bool editPoints);
    // Only when the list has one value per point of curve 0.
    void SetPointDataFromList(int channel, const std::vector<float>& values);
    // The matrix acts in world coordinates; closed outlines keep their orientation.
    void Transform(const Mat4& matrix);
    // Transform, then every curve moved out by distance (OffsetCurves) unless it is 0.
    void ApplyMatrix(const Mat4& matrix, float distance);
    // Joins curve 0 of the other shape to curve 0 at the two end points; the other curve's
    // points get new ids from this curve's counter.
    void JoinCurves(int32_t ownEnd, const Shape& other, int32_t otherEnd);
    // Of an open curve: the ids after the point and those before it, ascending.
    void SplitIds(int32_t id, std::vector<int32_t>& after, std::vector<int32_t>& before) const;
    // Deep copies of the source's curves and its transform; the settings stay, the selection
    // is emptied.
    void SetCurves(const Shape& source);

    // Replaces every selected corner by a fillet arc of the radius, or a straight cut with bevel,
    // in world coordinates. Each edge is shared between the corners at its ends.
    void RoundCorners(float radius, bool addToRadius, bool bevel);
    // Moves every curve out by distance in the world (along each point's mitre); clears the
    // selection.
    void OffsetCurves(float distance);
    void PlanCornerRounding(float radius, bool addToRadius, bool bevel, Curve& curve,
                            int curveIndex, std::vector<CornerRecord>& records);
    void ApplyCornerRounding(float radius, bool addToRadius, bool bevel, Curve& curve,
                             int curveIndex, const std::vector<CornerRecord>& records);

    // Arcs in the pattern MakeCirclePoints gives three points (plan only; heights ignored):
    // the centre (at the middle point's height), radius and angles from +z towards +x.
    static bool IsArcAt(const CurvePoint& start, const CurvePoint& middle, const CurvePoint& end,
                        Vec3* centre = nullptr, float* radius = nullptr,
                        float* startAngle = nullptr, float* endAngle = nullptr);
    // One record per circle curve and per arc found in the world copies of the curves.
    void CollectArcs(Object* owner, std::vector<ArcRecord>& out) const;

    // World position of a point or of the handle its id names; (0, 0, 0) for an id not here,
    // and then point is left alone. point receives the control point in world coordinates.
    void GetSubObjectPosition(Vec3& out, int32_t id, CurvePoint* point = nullptr) const;
    // The world point half way along the edge between two neighbouring points.
    bool EdgeMidpoint(int32_t first, int32_t second, Vec3& out) const;
    // The control point or handle nearest the query's ray segment: its id (handle part bits and
    // slot included) or -1, the nearest ray point, its world position and squared distance.
    int32_t PickPointCandidate(const PickQuery& query, Vec3& rayPoint, Vec3& position,
                               float& distanceSq) const;
    void PickPoint(PickQuery& query, Object* owner) const;
    void PickEdge(PickQuery& query, Object* owner) const;
    void PickOutline(PickQuery& query, Object* owner) const;

    // Plan drawing: the outline's edges (flag and colour passed to the Poly), then the control
    // points when asked, then the edge lengths when asked, "AutoDim" is on and the lengths
    // are always shown or points are edited. The length labels stand clear of the plan line
    // the view material draws: its style's width while its custom plan view is on with a style
    // other than 0, else on the outline itself (as without a view material).
    void DrawPlan(bool controlPoints, bool showLengths, int edgeFlag, uint32_t edgeColour,
                  const ViewMaterial* viewMaterial) const;
    // The same for lines whose plan style is their own rather than a view material's: the
    // labels stand labelOffset off the line.
    void DrawPlan(bool controlPoints, bool showLengths, int edgeFlag, uint32_t edgeColour,
                  float labelOffset) const;
    // The automatic length labels of the segments, offset outward by the outline's width.
    void DrawSpanLengths(float offsetWidth) const { DrawEdgeLengths(offsetWidth, false, 0, -1, 0, 0, 0); }
    void DrawControlPoints() const;
    // The edge lengths, when "AutoDim" is on and they are always shown or points are edited.
    void DrawAutoDimensions(float labelOffset) const;
    // The grey marker at every point (outlines shown but not edited).
    void DrawPointMarkers() const;
    // The height of every selected point above it, with a guide from the base height in the
    // perspective view.
    void DrawPointHeights(float baseHeight) const;
    // A length label (and a bearing) per edge longer than 0.1 and 50 pixels on screen.
    void DrawEdgeLengths(float offsetWidth, bool bearings, int textStyle, int option0, int option1,
                         int option2, int unitOption) const;
    // The same labels as the shape objects draw them over their outline, by default as the plan
    // drawing does.
    void DrawPlanOutline(float offsetWidth = 0.0f, bool bearings = false, int textStyle = 0, int option0 = -1,
                         int option1 = 0, int option2 = 0, int unitOption = 0) const
    {
        DrawEdgeLengths(offsetWidth, bearings, textStyle, option0, option1, option2, unitOption);
    }

    // Keys inside an object's section. Load fails (false, no curves, a log line) on a count that
    // is negative, beyond what a sub-object id can address or beyond what the stream holds.
    bool Load(PersistStream& stream);
    void Save(PersistStream& stream) const;

    bool LoadFromFile(const std::string& path, unsigned& classId);
    bool ReadShapeFile(PersistStream& stream, unsigned& classId);
    bool SaveToFile(const std::string& path, unsigned classId, bool selectedRunsOnly) const;
    bool WriteShapeFile(PersistStream& stream, unsigned classId, bool selectedRunsOnly) const;
    // The selected runs of points as new curves that the caller owns.
    void CopySelectedRuns(std::vector<Curve*>& out) const;

    void Rebuild(int elevationMode, float elevationOffset, float maxSegmentLength = kNone,
                 bool elevateCopies = false, float floorHeight = kNone, int pickMask = 0);
    void RebuildStepped(float elevationOffset, bool insertSteps, int samplingOption,
                        float floorHeight);
    // The first curve sampled densely on the ground and raised by its height channel, thinned
    // (no segment beyond maxSegmentLength) and widened to a strip of the width: the left
    // (plan normal (-dz, 0, dx)) and right edge points, one pair per kept sample at its height,
    // and the strip's closed outline(s) dropped onto the ground. The samples become the Poly.
    void RebuildDraped(std::vector<Vec3>& left, std::vector<Vec3>& right,
                       std::vector<std::vector<Vec3>>& outlines, float elevationOffset, float width,
                       float maxSegmentLength);
    // The same strip as the hedges sample it.
    void SampleStrip(std::vector<Vec3>& left, std::vector<Vec3>& right,
                     std::vector<std::vector<Vec3>>& outlines, float elevationOffset, float width,
                     float maxSegmentLength)
    {
        RebuildDraped(left, right, outlines, elevationOffset, width, maxSegmentLength);
    }

private:
    void DeleteCurves();
    // Undoes the arcs around selected corners before they are rounded again.
    void UndoArcs(float radius, bool addToRadius, Curve& curve, int curveIndex,
                  std::vector<CornerRecord>& records);
    // The point a selected id names; null (and missingCurve set) when its curve is missing.
    CurvePoint* SelectedPoint(int32_t id, bool& missingCurve) const;
};

// True when every coordinate of a and b differs by no more than the tolerance.
inline bool WithinEachAxis(const Vec3& a, const Vec3& b, float tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

// A closed curve of 4 or 12 curved points whose outline is round: its centre and radius.
bool IsCircleCurve(const Curve& curve, bool closed, Vec3* centre = nullptr,
                   float* radius = nullptr);

// Deletes the ids' points from an object's two shapes (an outline and a path beside it, told
// apart by their slots): each shape writes a record for every id, and the undo keeps, for each
// id, the record of the shape the id's slot names.
void DeletePointsOfTwoShapes(Shape& first, Shape& second, const std::vector<int32_t>& ids,
                             std::vector<PointDeleteRecord>& records);
