#pragma once

#include "objects/ObjectHandle.h"

#include <vector>

class Object;
class Road;
class Sidewalk;
struct PickQuery;

// A hosted ramp and where it starts along its host's drawn curve.
struct RampSpan
{
    Object* ramp = nullptr;
    float start = 0.0f;
    float width = 0.0f;
};

// What a curb ramp asks of the object that hosts it (a sidewalk, a curb or a road): its measures
// and the list of ramps it carries. The ramps themselves arrive later; until then a host carries
// none and every span list is empty.
class CurbRampMgrBase
{
public:
    virtual ~CurbRampMgrBase() = default;
    virtual void SetHost(Object* host) = 0;
    // How far from the drawn curve the ramp's cut begins.
    virtual float GetCurbOffset() const = 0;
    virtual float GetHeight() const = 0;
    virtual float GetVerticalOffset() const { return 0.0f; }
    virtual bool IsFlipped(bool /*first*/, bool /*second*/) const { return false; }
    virtual void PickChildren(PickQuery& /*query*/) {}

    Object* Host() const { return m_host; }
    // The hosted ramps sorted by their start along the curve (none yet).
    void CollectRampSpans(std::vector<RampSpan>& spans) const;
    void CollectRamps(std::vector<Object*>& list) const;
    void MarkRampsChanged() const;
    void InvalidateRampEdges() const;
    void CopyRampsToSidewalk(Sidewalk& sidewalk, std::vector<Object*>& copies) const;

    std::vector<ObjectHandle> ramps;

protected:
    Object* m_host = nullptr;
};

// The adapter a sidewalk or a curb embeds.
class CurbRampMgr : public CurbRampMgrBase
{
public:
    void SetHost(Object* host) override { m_host = host; }
    float GetCurbOffset() const override;
    float GetHeight() const override;
    bool IsFlipped(bool first, bool second) const override;
};

// The adapter a road embeds: its ramps reach the road's sidewalks through it.
class RoadRampMgr : public CurbRampMgrBase
{
public:
    void SetHost(Object* host) override { m_host = host; }
    float GetCurbOffset() const override;
    float GetHeight() const override;
    void PickChildren(PickQuery& query) override;
};
