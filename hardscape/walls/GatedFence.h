#pragma once

// What a board fence and a panel fence do alike as their gates' host: the list of gates hung on
// them, the gates taken along, re-placed after the line's points change and turned over with a
// mirrored line, and the model, pick, move and shadows of a fence built along a line. Each fence
// keeps how it builds, how it places a gate on a segment and its own rows and keys; the fence
// and its gate type are the template's.
#include "objects/Object.h"
#include "objects/OutlineHolder.h"

#include <vector>

class Model;
class PlanShadows;
class PropList;
class Shape;
struct PickQuery;
struct HostLink;

template <class Self, class Gate>
class GatedFence : public OutlineHolder<Object>
{
public:
    explicit GatedFence(const ObjectHandle& handle) : OutlineHolder<Object>(handle) {}

    // Each fence kind's own table of class defaults.
    static PropList& DefaultProps();

    void DrawShadow() override;
    void DrawPlanShadow(PlanShadows& shadows) override;
    Vec3 GetMovePivot() const override;
    void Translate(const Mat4& reference, const Vec3& pivot, const Vec3& offset, bool heightOnly = false,
                   bool snap = false) override;
    void IntersectRay(PickQuery& query) override;
    void AddDependents(std::vector<Object*>& list, int subObjectId) const override;
    void CollectAttached(std::vector<Object*>& list, int which) const override;
    void GetModels(std::vector<Model*>& models) const override;
    int InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record) override;
    void UndoInsertShapePoint(const PointInsertRecord& record) override;
    void DeleteShapePoints(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records) override;
    void ReinsertShapePoints(const std::vector<PointDeleteRecord>& records) override;

    // ---- Gates ----
    // A gate's handle added once, or taken out; the fence is marked changed unless it or the
    // gate is being edited.
    void AddGate(const Object* gate);
    void RemoveGate(const Object* gate);
    void UpdateGates();

    std::vector<ObjectHandle> Gates;

protected:
    // The defaults' first rows once, while the table is empty: the title of the type's name
    // and the object's own rows. False when the table is filled already.
    static bool BeginDefaultRows(int nameId);

    // Another object's outline as the fence line: its first curve, opened, of Line points.
    void TakeFenceLine(const Shape& shape);
    // The lowest point of the sampled line (0 for none).
    float LowestLinePoint() const;
    // Every point of the line a corner, and with absolute elevation the line at the elevation
    // (within +-maxElevation) standing on its lowest point. False without absolute elevation:
    // the fence then lays the line on the ground its own way.
    bool RebuildLineAtElevation(float maxElevation);
    // Gates gone from the design leave the list; the others are rebuilt after the fence.
    void KeepLiveGates();

    static Gate* LiveGate(const ObjectHandle& handle);
    // A mirror turns the gates over with the line: their leaves open the other way.
    void TurnGatesOver(const Mat4& matrix);
    // The segment the link names, flat in plan: the frame at its first point with x along it
    // and its length, which segment it is of how many points. False where there is no place on
    // it: no such point, the line's last, or a segment without length or direction.
    bool GateSegmentFrame(const HostLink& link, Mat4& orient, float& length, int& segment, int& pointCount) const;
};
