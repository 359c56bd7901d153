#pragma once

#include "objects/ObjectHandle.h"

#include <vector>

class CurbRamp;
class Object;
class Poly;
class Road;
class Shape;
class Sidewalk;
class SnapEngine;
struct HostPosition;
struct PickQuery;
struct Vec3;

// A hosted ramp and where its cut starts along its host's drawn curve; width is the ramp's own,
// which the mesher widens to at least an inch.
struct RampSpan
{
    Object* ramp = nullptr;
    float start = 0.0f;
    float width = 0.0f;
};

// What a curb ramp asks of the object that hosts it (a sidewalk, a curb or a road): its measures
// and the list of ramps it carries. The list holds handles, so a deleted ramp is passed over.
class CurbRampMgrBase
{
public:
    static constexpr float kNoDistance = 9999999.0f;

    virtual ~CurbRampMgrBase() = default;
    virtual void SetHost(Object* host) = 0;
    // How far from the drawn curve the ramp's cut reaches.
    virtual float GetCurbOffset() const = 0;
    virtual float GetHeight() const = 0;
    virtual float GetVerticalOffset() const { return 0.0f; }
    virtual bool IsFlipped(bool /*first*/, bool /*second*/) const { return false; }
    virtual void PickChildren(PickQuery& /*query*/) {}

    Object* Host() const { return m_host; }

    // The samples of the edge that starts at the control point of index k of the first curve,
    // with the sample that ends it.
    void GetEdgeSamples(int k, std::vector<Vec3>& out) const;
    // Pos from the edge id and fraction, or a fresh projection of Pos when the edge is gone.
    void PositionRamp(HostPosition& where, const CurbRamp& ramp) const;
    // The distance from the point to the host's outline (kNoDistance when there is none or it
    // is farther than maxDist) and the place a ramp of the width takes there; an open outline
    // without a limit keeps the whole ramp on it.
    float ProjectToHost(const Vec3& point, float width, HostPosition* where, SnapEngine* snap, Vec3* onOutline,
                        float maxDist) const;
    void InvalidateRampEdges();
    void CollectRamps(std::vector<Object*>& list, int mode = -1) const;
    // The ramp's footprint (closed) and the span of the outline it covers (open).
    void BuildRampOutlines(Poly& footprint, Poly& line, const HostPosition& where, float width) const;
    // The hosted ramps sorted by their start along the curve.
    void CollectRampSpans(std::vector<RampSpan>& spans) const;
    bool AddRamp(CurbRamp& ramp);
    bool RemoveRamp(CurbRamp& ramp);
    void CopyRampsToSidewalk(Sidewalk& sidewalk, std::vector<Object*>& copies) const;
    void MarkRampsChanged() const;

    std::vector<ObjectHandle> ramps;

protected:
    Shape* HostShape() const;
    bool FirstCurveClosed() const;

    Object* m_host = nullptr;
};
