/*
 * Converts ramp places between free points and a stored edge id with a fraction from 0 to 1 along
 * that edge. Projection turns a point into such a place, positioning turns the place back into a
 * point on the present outline, and two builders turn it into the cut's outlines and into spans
 * along the curve. They work from the host's sampled polygon, where a record links a sample to the
 * curve point it came from, so that polygon has to be up to date first. Lengths along the outline
 * are measured in plan, without height.
 */
#include "hardscape/roads/CurbRampMgrBase.h"

#include "core/Polyline.h"
#include "core/Vec3.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/roads/CurbRamp.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/Sidewalk.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "shape/Curve.h"
#include "shape/Poly.h"
#include "shape/Shape.h"
#include "shape/kernels/PolyOffset.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kGroundPick = 0x10000;

float RampPlanGap(const Vec3& a, const Vec3& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// The class is checked before the cast, so a handle that now leads to an object of another class
// gives null, as a dead one does.
CurbRamp* RampOf(const ObjectHandle& handle)
{
    Object* o = Object::FromHandle(handle);
    return o && o->IsKindOf(CurbRamp::kClassId) ? static_cast<CurbRamp*>(o) : nullptr;
}

// The point at a plan distance along an open polyline, heights interpolated.
Vec3 PointAtPlanDistance(const std::vector<Vec3>& points, float s)
{
    if (points.empty())
        return {0, 0, 0};
    float at = 0.0f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const float g = RampPlanGap(points[i], points[i + 1]);
        if (s <= at + g) {
            // A segment shorter than 1e-5 gives its start point instead of a division by nearly
            // zero. With points at plan distances 0, 10 and 30, s = 15 falls in the second segment
            // at t = (15 - 10) / 20 = 0.25. A negative s clamps to the first point, and one past
            // the end gives the last.
            const float t = g > 1e-5f ? std::clamp((s - at) / g, 0.0f, 1.0f) : 0.0f;
            return points[i] + (points[i + 1] - points[i]) * t;
        }
        at += g;
    }
    return points.back();
}

// The id of the control point of the first curve a sample came from; -1 for other sources.
int PointIdOf(const Shape& shape, int source)
{
    // Only the first curve is consulted, so an edge id can name only a point of that curve. The
    // result -1 is also the value that means "no edge" in a host position.
    if (shape.curves.empty() || !shape.curves[0] || source < 0)
        return -1;
    const std::vector<CurvePoint>& points = shape.curves[0]->points;
    return size_t(source) < points.size() ? points[size_t(source)].id : -1;
}

float GroundUnder(const Vec3& p)
{
    float y = 0.0f;
    // Height 0 stands in where no surface is found or its height is not finite, so the outlines
    // built from it keep usable heights.
    return TheDesignHost().SurfaceHeight(p.x, p.z, kGroundPick, y) && std::isfinite(y) ? y : 0.0f;
}

} // namespace

Shape* CurbRampMgrBase::HostShape() const { return m_host ? m_host->GetShape() : nullptr; }

bool CurbRampMgrBase::FirstCurveClosed() const
{
    const Shape* shape = HostShape();
    return shape && !shape->curves.empty() && shape->curves[0] && shape->curves[0]->closed;
}

void CurbRampMgrBase::GetEdgeSamples(int k, std::vector<Vec3>& out) const
{
    const Shape* shape = HostShape();
    if (!shape)
        return;
    const Poly& poly = shape->poly;
    // Points and records are read by the same index, so the walk stays within the shorter of the
    // two.
    const size_t n = std::min(poly.points.size(), poly.records.size());
    size_t first = n;
    for (size_t i = 0; i < n; ++i)
        if (poly.records[i].source == k) {
            first = i;
            break;
        }
    if (first == n)
        return;
    // Walk from the edge's first sample to the first one with another source, going round the end
    // of a closed outline. With sources 0, 0, 1, 1, 2 on a closed outline, k = 2 takes sample 4
    // and then sample 0 as its end. On an open outline the last edge simply stops at the last
    // sample.
    size_t i = first;
    size_t taken = 0;
    bool ended = false;
    // The count ends the walk after one lap when all samples share one source, where no sample
    // with another source would stop it.
    while (taken < n) {
        out.push_back(poly.points[i]);
        ++taken;
        size_t next = i + 1;
        if (next == n) {
            if (!poly.closed)
                break;
            next = 0;
        }
        if (poly.records[next].source != k) {
            i = next;
            ended = true;
            break;
        }
        i = next;
    }
    if (ended)
        out.push_back(poly.points[i]);
}

void CurbRampMgrBase::PositionRamp(HostPosition& where, const CurbRamp& ramp) const
{
    const Shape* shape = HostShape();
    if (!shape)
        return;
    const Poly& poly = shape->poly;
    int source = -1;
    // An id of -1 must not be looked up: PointIdOf also gives -1 for a sample it cannot place, and
    // the two would match. Otherwise the id is turned into the point's present index, which is
    // what GetEdgeSamples works with.
    if (where.edgeId != -1)
        for (const PolyVertexInfo& record : poly.records)
            if (PointIdOf(*shape, record.source) == where.edgeId) {
                source = record.source;
                break;
            }
    if (source < 0) {
        // The position is copied because ProjectToHost resets the whole of "where" before it reads
        // the point; passing the member itself would project the origin. A successful projection
        // also stores a new edge id and fraction.
        const Vec3 at = where.position;
        ProjectToHost(at, ramp.Width, &where, nullptr, nullptr, kNoDistance);
        return;
    }
    std::vector<Vec3> edge;
    GetEdgeSamples(source, edge);
    if (edge.empty()) {
        where.position = {0, 0, 0};
        return;
    }
    if (edge.size() == 1) {
        where.position = edge[0];
        return;
    }
    const float dist = std::isfinite(where.distance) ? std::clamp(where.distance, 0.0f, 1.0f) : 0.0f;
    // The fraction is scaled by the edge's plan length. On an edge with samples at 0, 40 and 200,
    // a fraction of 0.25 gives d = 50, which lies in the second segment at t = (50 - 40) / 160 =
    // 0.0625.
    const float d = dist * PolylineLengthXZ(edge.data(), int(edge.size()), false);
    float at = 0.0f;
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
        const float g = RampPlanGap(edge[i], edge[i + 1]);
        if (d >= at && d <= at + g) {
            const float t = (d - at) / (g < 1e-5f ? 1.0f : g);
            where.position = edge[i] + (edge[i + 1] - edge[i]) * t;
            return;
        }
        at += g;
    }
    where.position = edge.back();
}

float CurbRampMgrBase::ProjectToHost(const Vec3& point, float width, HostPosition* where, SnapEngine* /*snap*/,
                                     Vec3* onOutline, float maxDist) const
{
    // Reset before any test, so that a caller who gets kNoDistance finds no host handle left over
    // in the result.
    if (where)
        *where = HostPosition{kNoHandle, {0, 0, 0}, 0, 0.0f};
    const Shape* shape = HostShape();
    if (!shape)
        return kNoDistance;
    // The outline's plan length is cached in the Poly; a copy keeps the host's untouched.
    Poly poly;
    poly.Assign(shape->poly);
    if (poly.points.empty())
        return kNoDistance;
    Vec3 nearest{};
    float distance = kNoDistance;
    int segment = -1;
    // Both calls write the same nearest point, distance and segment, so a second projection
    // replaces the whole of the first.
    const auto project = [&](const Vec3& at) {
        distance = kNoDistance;
        segment = -1;
        ClosestPointOnPolyline(nearest, at, poly.points, poly.closed, &distance, &segment);
    };
    project(point);
    if (!std::isfinite(distance) || distance >= kNoDistance || distance > maxDist)
        return kNoDistance;
    const float w = std::isfinite(width) ? width : 0.0f;
    // The limit is compared exactly, so a caller who wants the ramp kept whole on the strip has to
    // pass kNoDistance itself.
    if (!FirstCurveClosed() && maxDist == kNoDistance) {
        // An open strip keeps the whole ramp on it: the centre moves in from the ends.
        const float total = poly.GetPlanLength();
        const float f = FractionAlongPolylineXZ(nearest, poly.points, false);
        const float start = f * total - w / 2.0f;
        // With a length of 500 and a width of 120, a nearest point at 30 gives a start of -30 and
        // the centre moves to 60; one at 480 would end at 540 and moves to 440. A strip shorter
        // than the ramp takes its middle. The negated test also lets in a start that is not a
        // number.
        if (!(start >= 0.0f && start + w <= total)) {
            float centre = start < 0.0f ? w / 2.0f : total - w / 2.0f;
            if (total < w)
                centre = total / 2.0f;
            project(PointAtPlanDistance(poly.points, centre));
        }
    }
    int source = -1;
    if (segment >= 0 && size_t(segment) < poly.records.size())
        source = poly.records[size_t(segment)].source;
    std::vector<Vec3> edge;
    GetEdgeSamples(source, edge);
    // The fraction is measured on this edge's samples alone, not on the whole outline, because
    // PositionRamp multiplies it by the same edge's length.
    const float dist = edge.size() > 1 ? FractionAlongPolylineXZ(nearest, edge, false) : 0.0f;
    if (where) {
        where->position = nearest;
        where->distance = std::isfinite(dist) ? std::clamp(dist, 0.0f, 1.0f) : 0.0f;
        where->host = m_host->Handle();
        where->edgeId = PointIdOf(*shape, source);
    }
    if (onOutline)
        *onOutline = nearest;
    // Measured from the point asked about, so it grows when the centre was moved in from an end.
    return Length(point - nearest);
}

void CurbRampMgrBase::InvalidateRampEdges()
{
    // Dead handles go first, so the loop below can use RampOf without a null test. Without an edge
    // id, PositionRamp projects the ramp's last position instead of relying on an edge that may
    // have changed.
    ramps.erase(std::remove_if(ramps.begin(), ramps.end(), [](const ObjectHandle& h) { return !RampOf(h); }),
                ramps.end());
    for (const ObjectHandle& h : ramps)
        RampOf(h)->hostPosition.edgeId = -1;
}

void CurbRampMgrBase::CollectRamps(std::vector<Object*>& list, int mode) const
{
    // Other modes add nothing. Ramps are appended to what the caller already has, without
    // repeating one.
    if (mode != -1)
        return;
    for (const ObjectHandle& h : ramps) {
        CurbRamp* ramp = RampOf(h);
        if (ramp && ramp->GetHost() && std::find(list.begin(), list.end(), ramp) == list.end())
            list.push_back(ramp);
    }
}

void CurbRampMgrBase::BuildRampOutlines(Poly& footprint, Poly& line, const HostPosition& where, float width) const
{
    footprint.Clear();
    line.Clear();
    const Shape* shape = HostShape();
    if (!shape || shape->poly.points.empty())
        return;
    Poly outline;
    outline.Assign(shape->poly);
    const std::vector<Vec3>& samples = outline.points;
    const size_t n = samples.size();
    const bool closed = FirstCurveClosed();
    // A ramp without a width still cuts an inch, as the mesher does; a backward span would not.
    const float w = std::isfinite(width) ? std::max(width, 1.0f) : 1.0f;
    const float total = outline.GetPlanLength();
    const float c = FractionAlongPolylineXZ(where.position, samples, closed);
    std::vector<Vec3> span;
    // A cut as wide as the outline takes all its samples as they are; the 0.01 allows for
    // rounding.
    if (w >= total - 0.01f) {
        span = samples;
    } else {
        const float s = c * total - w / 2.0f;
        float d = 0.0f, e = 0.0f;
        if (closed) {
            // A start before the first sample moves on by one lap. With a length of 400, a width
            // of 100 and the centre at 20, s = -30 becomes d = 370 and e = 470, which the second
            // lap reaches.
            d = s < 0.0f ? s + total : s;
            e = d + w;
        } else {
            // An open outline slides the cut inward instead of shortening it: with a length of 400
            // and a width of 100, a cut from 330 to 430 becomes 300 to 400.
            d = std::max(s, 0.0f);
            e = d + w;
            if (e > total) {
                d = std::max(total - w, 0.0f);
                e = total;
            }
        }
        // Closed outlines are walked twice round so that a span over the first sample is whole.
        const size_t segments = closed ? 2 * n : n - 1;
        float at = 0.0f;
        bool started = false;
        for (size_t i = 0; i < segments; ++i) {
            const Vec3& a = samples[i % n];
            const Vec3& b = samples[(i + 1) % n];
            const float g = RampPlanGap(a, b);
            const float next = at + g;
            const auto lerp = [&](float x) {
                const float t = g > 1e-5f ? std::clamp((x - at) / g, 0.0f, 1.0f) : 0.0f;
                return a + (b - a) * t;
            };
            if (!started && d <= next) {
                span.push_back(lerp(d));
                started = true;
            }
            if (started) {
                if (e <= next) {
                    if (e > d)
                        span.push_back(lerp(e));
                    break;
                }
                // A sample exactly at the start has been pushed already, so only samples beyond it
                // are added.
                if (next > d)
                    span.push_back(b);
            }
            at = next;
        }
        if (span.empty())
            span.push_back(samples.back());
    }
    const float o = GetCurbOffset(), h = GetHeight(), v = GetVerticalOffset();
    std::vector<Vec3> offset;
    if (span.size() >= 2) {
        PolyOffset offsetter(32.0);
        // The sign of the offset chooses the side of the drawn curve on which the cut lies.
        offsetter.Compute(span, IsFlipped(true, false) ? -o : o, false);
        offsetter.GetResult(offset);
    } else {
        offset = span;
    }
    // A height of 6 with no vertical offset puts both outlines 7 above the ground.
    const float lift = std::isfinite(h + 1.0f - v) ? h + 1.0f - v : 1.0f;
    for (size_t i = 0; i < span.size() && i < offset.size(); ++i) {
        offset[i].y = GroundUnder(offset[i]) + lift;
        span[i].y = GroundUnder(span[i]) + lift;
    }
    line.points = span;
    line.closed = false;
    footprint.points = span;
    // The offset side is added backwards, so that the ring goes out along the curve and returns
    // along the offset.
    footprint.points.insert(footprint.points.end(), offset.rbegin(), offset.rend());
    footprint.closed = true;
}

void CurbRampMgrBase::CollectRampSpans(std::vector<RampSpan>& spans) const
{
    spans.clear();
    std::vector<CurbRamp*> hosted;
    for (const ObjectHandle& h : ramps) {
        CurbRamp* ramp = RampOf(h);
        if (ramp && ramp->GetHost() && std::find(hosted.begin(), hosted.end(), ramp) == hosted.end())
            hosted.push_back(ramp);
    }
    const Shape* shape = HostShape();
    if (hosted.empty() || !shape)
        return;
    const Poly& poly = shape->poly;
    const size_t n = std::min(poly.points.size(), poly.records.size());
    if (n == 0)
        return;
    const bool closed = FirstCurveClosed();
    // cum[i] is the plan distance from the first sample to sample i. The extra entry cum[n] ends
    // the last edge, and includes the closing segment only on a closed curve.
    std::vector<float> cum(n + 1, 0.0f);
    for (size_t i = 1; i < n; ++i)
        cum[i] = cum[i - 1] + RampPlanGap(poly.points[i - 1], poly.points[i]);
    cum[n] = closed ? cum[n - 1] + RampPlanGap(poly.points[n - 1], poly.points[0]) : cum[n - 1];
    for (CurbRamp* ramp : hosted) {
        const int id = ramp->hostPosition.edgeId;
        size_t i = n;
        for (size_t k = 0; k < n && id != -1; ++k)
            if (PointIdOf(*shape, poly.records[k].source) == id) {
                i = k;
                break;
            }
        // A ramp without an edge that can be found gets no span, so ramps have to be positioned
        // again after InvalidateRampEdges before they appear here.
        if (i == n)
            continue;
        size_t j = i + 1;
        while (j < n && PointIdOf(*shape, poly.records[j].source) == id)
            ++j;
        const float dist = std::isfinite(ramp->hostPosition.distance) ? ramp->hostPosition.distance : 0.0f;
        const float width = std::isfinite(ramp->Width) ? ramp->Width : 0.0f;
        // An edge from 100 to 300 with a fraction of 0.25 and a width of 40 has its centre at 150
        // and its start at 130.
        spans.push_back({ramp, cum[i] + (cum[j] - cum[i]) * dist - width / 2.0f, width});
    }
    // On a closed curve a cut across the first sample is listed twice, so that a walk from 0 to
    // the total meets both parts. With a total of 400, a start of -30 is repeated at 370, and a
    // span of width 50 at 380 is repeated at -20.
    if (closed) {
        Poly copy;
        copy.Assign(poly);
        const float total = copy.GetPlanLength();
        const size_t first = spans.size();
        for (size_t k = 0; k < first; ++k) {
            // Copied by value, since push_back may move the vector's storage. The count is fixed
            // beforehand so that the repeats are not repeated.
            const RampSpan span = spans[k];
            if (span.start < 0.0f)
                spans.push_back({span.ramp, span.start + total, span.width});
            if (span.start + span.width > total)
                spans.push_back({span.ramp, span.start - total, span.width});
        }
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const RampSpan& a, const RampSpan& b) { return a.start < b.start; });
}

bool CurbRampMgrBase::AddRamp(CurbRamp& ramp)
{
    const ObjectHandle handle = ramp.Handle();
    if (std::find(ramps.begin(), ramps.end(), handle) != ramps.end())
        return false;
    ramps.push_back(handle);
    // The host is marked only for a ramp that was really added, and not while either object is
    // being edited.
    if (m_host && !m_host->IsBeingEdited() && !ramp.IsBeingEdited())
        m_host->MarkChanged(1);
    return true;
}

bool CurbRampMgrBase::RemoveRamp(CurbRamp& ramp)
{
    const auto found = std::find(ramps.begin(), ramps.end(), ramp.Handle());
    if (found == ramps.end())
        return false;
    ramps.erase(found);
    if (m_host && !m_host->IsBeingEdited() && !ramp.IsBeingEdited())
        m_host->MarkChanged(1);
    return true;
}

void CurbRampMgrBase::CopyRampsToSidewalk(Sidewalk& sidewalk, std::vector<Object*>& copies) const
{
    for (const ObjectHandle& h : ramps) {
        CurbRamp* source = RampOf(h);
        if (!source)
            continue;
        HostPosition where;
        // A ramp is copied only when it lies within half a unit of this sidewalk's outline. The
        // finite limit also keeps the projection from moving the centre in from the strip's ends.
        if (sidewalk.ramps.ProjectToHost(source->hostPosition.position, source->Width, &where, nullptr, nullptr,
                                         0.5f) >= kNoDistance)
            continue;
        auto* copy = static_cast<CurbRamp*>(ObjectTable::CreateControl(CurbRamp::kClassId));
        if (!copy)
            continue;
        copy->Width = source->Width;
        copy->transform = source->transform;
        copy->footprint.Assign(source->footprint);
        copy->line.Assign(source->line);
        copy->bounds = source->bounds;
        copy->SetHostPosition(where);
        // The caller takes charge of the copies; Road destroys its own in ReleaseSidewalks.
        copies.push_back(copy);
    }
}

void CurbRampMgrBase::MarkRampsChanged() const
{
    for (const ObjectHandle& h : ramps)
        if (CurbRamp* ramp = RampOf(h))
            ramp->MarkChanged(2);
}
