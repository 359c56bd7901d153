// Curve operations that change its geometry beyond plain point edits: span insertion, splitting,
// elevation, hole bridging, short-segment clean-up and plan offsets.
#include "shape/Curve.h"

#include "core/Angles.h"
#include "core/Mat4.h"
#include "core/PolylineOffset.h"
#include "core/SegmentPolygonTests.h"
#include "shape/SurfaceProbe.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

// Changes control points in place, taking curve spans as cubic Béziers. Splitting samples a copy
// of the curve to turn a length into a span and a parameter, then uses the span insertion to put a
// real point at the cut. Merging holes samples every outline first, then bridges the holes one by
// one into the first curve's point list. Elevation goes through world space and writes back
// heights only, while offsetting moves points in plan and rescales their handles. The point list
// is the shared state, and insertions, splits, merges and removals shift its indices, so an index
// kept from before such a call no longer fits.
void Curve::InsertPointInSpan(int s, float t, int heightChannel, bool heightsDown,
                              const Mat4& shapeTransform, const int* insertModes)
{
    const int n = int(points.size());
    // An open curve has no span after its last point, so n points give n - 1 spans; a closed one
    // has n. Any other index leaves the curve untouched.
    if (s < 0 || s >= n || (!closed && s >= n - 1))
        return;
    const int e = (s + 1) % n;
    CurvePoint S = points[s];
    CurvePoint E = points[e];
    Vec3 c1, c2;
    SpanControls(s, c1, c2);
    const float u = 1.0f - t;

    CurvePoint N;
    N.position = S.position * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                 E.position * (t * t * t);
    // De Casteljau subdivision: the new handles are the second-level points, and the neighbours'
    // facing handles are shortened further down, so both halves together retrace the old cubic. At
    // t = 0.5 the in handle weighs S, its out handle and E's in handle by 0.25, 0.5 and 0.25.
    N.inHandle = S.position * (u * u) + S.outHandle * (2 * u * t) + E.inHandle * (t * t);
    N.outHandle = S.outHandle * (u * u) + E.inHandle * (2 * u * t) + E.position * (t * t);
    N.id = nextId++;
    N.type = CurvePoint::TypeBetween(S, E);

    for (int k = 0; k < 16; ++k) {
        const int mode = insertModes ? insertModes[k] : 0;
        switch (mode) {
        case 1:
            N.data[k] = S.data[k] + t * (E.data[k] - S.data[k]);
            break;
        case 2:
            // The channel holds degrees, while the interpolation is done in radians, hence the
            // conversion there and back.
            N.data[k] = AngleLerp(S.data[k] * 0.017453292f, E.data[k] * 0.017453292f, t) *
                        57.295776f;
            break;
        case 3:
            N.data[k] = 0.0f;
            break;
        case 4:
            N.data[k] = 0.0f;
            // Flattens the new point in the shape's own space. This has to precede the height
            // block below, which reads N's position and handles.
            N.position.y = N.inHandle.y = N.outHandle.y = 0.0f;
            break;
        default:
            N.data[k] = S.data[k];
            break;
        }
    }

    // Runs after N is computed, because N needs the old handles. At t = 0.25 S's out handle keeps
    // a quarter of its length and E's in handle three quarters.
    S.outHandle = S.position * u + S.outHandle * t;
    E.inHandle = E.position * t + E.inHandle * u;
    // The two handles of each neighbour now differ in length, so a Bezier point becomes a corner
    // that can hold them independently.
    for (CurvePoint* p : {&S, &E}) {
        if (p->type == CurvePoint::Bezier)
            p->type = CurvePoint::BezierCorner;
    }

    const int h = heightChannel;
    // A height channel takes three consecutive slots: the height, then the in and out handle
    // heights relative to the point. It therefore has to be 13 or less.
    if (h >= 0 && h + 2 < 16 && (!insertModes || insertModes[h] != 3)) {
        CurvePoint* trio[3] = {&S, &N, &E};
        CurvePoint world[3] = {S, N, E};
        for (CurvePoint& w : world) {
            Mat4TransformPoints(shapeTransform, &w.position, 1);
            Mat4TransformPoints(shapeTransform, &w.inHandle, 1);
            Mat4TransformPoints(shapeTransform, &w.outHandle, 1);
        }
        // The base is the level S's height is measured from, in world space. With S at 5 and data
        // 2, upward heights give base 3, so N at 6 stores 3; downward heights give base 7 and N
        // stores 1.
        const float base = heightsDown ? world[0].position.y + S.data[h]
                                       : world[0].position.y - S.data[h];
        N.data[h] = heightsDown ? base - world[1].position.y : world[1].position.y - base;
        for (int i = 0; i < 3; ++i) {
            trio[i]->data[h + 1] = world[i].inHandle.y - world[i].position.y;
            trio[i]->data[h + 2] = world[i].outHandle.y - world[i].position.y;
        }
    }

    points[s] = S;
    points[e] = E;
    // On the closing span E is point 0, so the new point belongs at the end of the list. Elsewhere
    // it goes right after S, and in both cases its index is s + 1.
    if (e == 0)
        points.push_back(N);
    else
        points.insert(points.begin() + s + 1, N);
}

Curve* Curve::SplitAtLength(float length)
{
    // A ring is opened by repeating its first point at the end, which turns the closing span into
    // an ordinary one that can be cut.
    if (closed && !points.empty()) {
        points.push_back(points.front());
        closed = false;
    }
    Curve copy = *this;
    copy.nextId = copy.MaxPointId() + 1;
    std::vector<Vec3> samples;
    std::vector<PolyVertexInfo> records;
    copy.Sample(samples, false, &records, kNone, 0, 80);

    float walked = 0.0f;
    for (size_t k = 1; k < samples.size(); ++k) {
        float d = Length(samples[k] - samples[k - 1]);
        if (d < kEpsilon)
            d = 1.0f;
        if (length <= walked + d) {
            const float f = (length - walked) / d;
            const int span = records[k - 1].source;
            // When the next sample already belongs to the following span its t starts again there,
            // so the end of this span, 1, stands in. From t 0.75, halfway along the step gives
            // 0.875.
            const float tEnd = records[k].source != span ? 1.0f : records[k].t;
            const float t = records[k - 1].t + f * (tEnd - records[k - 1].t);
            InsertPointInSpan(span, t, -1, false, kIdentityMatrix, nullptr);
            auto before = std::make_unique<Curve>();
            // The inserted point sits at span + 1 and goes to both parts: the first ends with it
            // and this curve starts with it. Cutting span 1 of four points gives three points on
            // each side.
            before->points.assign(points.begin(), points.begin() + span + 2);
            before->nextId = before->MaxPointId() + 1;
            points.erase(points.begin(), points.begin() + span + 1);
            return before.release();
        }
        walked += d;
    }
    // The length lies beyond the sampled end, or there were too few samples to walk: the caller
    // gets the whole curve and this one is left without points.
    Curve* whole = new Curve(*this);
    whole->nextId = whole->MaxPointId() + 1;
    points.clear();
    return whole;
}

void Curve::ApplyElevation(const Mat4& shapeTransform, int mode, float elevation,
                           int heightChannel, bool heightsDown, float floorHeight, int pickMask)
{
    // Most outlines are placed by the identity, and each is elevated twice in every rebuild:
    // its inverse is made once.
    static const Mat4 identityInverse = [] {
        Mat4 m = kIdentityMatrix;
        Mat4Invert(m);
        return m;
    }();
    Mat4 inverse = shapeTransform;
    if (std::memcmp(&shapeTransform, &kIdentityMatrix, sizeof inverse) == 0)
        inverse = identityInverse;
    else
        Mat4Invert(inverse);
    // A channel without room for its two handle slots counts as none, and the point and both
    // handles then get the same height.
    const int h = heightChannel >= 0 && heightChannel + 2 < 16 ? heightChannel : -1;
    // Each point with its handles, placed by the shape's transform in one call for the whole
    // curve and brought back in one: a design's outlines are elevated twice in every rebuild,
    // and a call for each point and handle there and back was much of elevating one.
    thread_local std::vector<Vec3> placed;
    PlacePoints(shapeTransform, placed);
    for (size_t i = 0; i < points.size(); ++i) {
        const CurvePoint& p = points[i];
        Vec3& position = placed[3 * i];
        Vec3& inHandle = placed[3 * i + 1];
        Vec3& outHandle = placed[3 * i + 2];
        // The height before elevation is kept because Spline handles below are shifted by the
        // difference, which preserves their slope: going from 10 to 30 takes a handle at 12 to 32.
        const float w = position.y;
        float y = elevation;
        // In modes 1 to 5 the elevation is added to the surface under the point; in any other mode
        // it is itself the world height. Surface 100, elevation 20 and channel value 5 give 125,
        // or 115 with heights down.
        if (mode >= 1 && mode <= 5) {
            const float surface = SurfaceHeightForMode(position.x, position.z, mode, pickMask);
            y = ElevatedPointHeight(surface, elevation, floorHeight);
        }
        if (h < 0) {
            position.y = inHandle.y = outHandle.y = y;
        } else {
            const float y2 = heightsDown ? y - p.data[h] : y + p.data[h];
            position.y = y2;
            if (p.type == CurvePoint::Bezier || p.type == CurvePoint::BezierCorner) {
                inHandle.y = y2 + p.data[h + 1];
                outHandle.y = y2 + p.data[h + 2];
            } else if (p.type == CurvePoint::Spline) {
                inHandle.y += y2 - w;
                outHandle.y += y2 - w;
            } else {
                inHandle.y = outHandle.y = y2;
            }
        }
    }
    Mat4TransformPoints(inverse, placed.data(), int(placed.size()));
    // Only the heights change: the plan position stays as it was.
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].position.y = placed[3 * i].y;
        points[i].inHandle.y = placed[3 * i + 1].y;
        points[i].outHandle.y = placed[3 * i + 2].y;
    }
}

// Tries each pair of outer and hole points for the shortest bridge, then joins both rings into one
// list that crosses the bridge twice. Neither ring is reversed, so the hole keeps the winding it
// came with.
void Curve::MergeHole(const std::vector<Vec3>& outerOutline, const Curve& hole,
                      const std::vector<Vec3>& holeOutline)
{
    const int no = int(points.size());
    const int nh = int(hole.points.size());
    if (no == 0 || nh == 0)
        return;
    float bestValid = 1e14f, bestFallback = 1e14f;
    int validI = -1, validJ = -1, fallI = -1, fallJ = -1;
    for (int i = 0; i < no; ++i) {
        const Vec3& o = points[i].position;
        for (int j = 0; j < nh; ++j) {
            const Vec3& q = hole.points[j].position;
            const float e = Length(q - o);
            // The tested segment is trimmed at both ends so that it does not touch the outlines at
            // its own end points. A distance of 4 loses 0.4 at each end, one of 50 loses 1.
            const float D = std::min(0.1f * e, 1.0f);
            Vec3 dir = q - o;
            if (e > kEpsilon)
                dir *= 1.0f / e;
            const Vec3 a = o + dir * D;
            const Vec3 b = q - dir * D;
            const float H = LengthSq(b - a);
            // Comparing lengths first spares the two polygon tests for pairs that cannot win.
            if (!(H < bestValid))
                continue;
            if (SegmentPolygonIntersectXZ(a, b, outerOutline) < 0 &&
                SegmentPolygonIntersectXZ(a, b, holeOutline) < 0) {
                bestValid = H;
                validI = i;
                validJ = j;
            } else if (H < bestFallback) {
                // Remembers the shortest bridge that crosses an outline, used only if no pair is
                // free of crossings.
                bestFallback = H;
                fallI = i;
                fallJ = j;
            }
        }
    }
    int i = validI, j = validJ;
    if (i < 0) {
        i = std::max(fallI, 0);
        j = std::max(fallJ, 0);
    }

    const Vec3 delta = (hole.points[j].position - points[i].position) * 0.25f;
    std::vector<CurvePoint> merged;
    merged.reserve(no + nh + 2);
    CurvePoint a = points[i];
    a.type = CurvePoint::BezierCorner;
    // Both bridge ends appear twice in the list. One copy of each gets id -1, so the original id
    // is not repeated.
    a.id = -1;
    a.outHandle = a.position + delta;
    merged.push_back(a);
    CurvePoint b = hole.points[j];
    b.type = CurvePoint::BezierCorner;
    b.inHandle = b.position - delta;
    merged.push_back(b);
    for (int k = 1; k < nh; ++k)
        merged.push_back(hole.points[(j + k) % nh]);
    CurvePoint d = hole.points[j];
    d.type = CurvePoint::BezierCorner;
    d.id = -1;
    d.outHandle = d.position - delta;
    merged.push_back(d);
    CurvePoint e = points[i];
    e.type = CurvePoint::BezierCorner;
    e.inHandle = e.position + delta;
    merged.push_back(e);
    // The rest of the outer ring follows, ending just before the starting point. A square with a
    // triangular hole gives 4 + 3 + 2 = 9 points.
    for (int k = 1; k < no; ++k)
        merged.push_back(points[(i + k) % no]);
    points.swap(merged);
}

void MergeHolesIntoOutline(std::vector<Curve*>& curves)
{
    if (curves.size() < 2)
        return;
    std::vector<std::vector<Vec3>> outlines(curves.size());
    for (size_t c = 0; c < curves.size(); ++c)
        curves[c]->Sample(outlines[c], true, nullptr);
    // The next hole is at index 1 on each pass because merged ones are erased, while its samples
    // keep their first index. Hence the separate counter.
    for (size_t hole = 1; curves.size() > 1; ++hole) {
        curves[0]->MergeHole(outlines[0], *curves[1], outlines[hole]);
        delete curves[1];
        curves.erase(curves.begin() + 1);
    }
}

void Curve::RemoveShortSegments(float minLength, std::vector<int>* removed)
{
    size_t i = 0;
    while (points.size() >= 2 && i < points.size()) {
        size_t next = i + 1;
        if (next == points.size()) {
            if (!closed)
                break;
            next = 0;
        }
        // The earlier point goes and the later one takes over its in handle. The index stays put
        // so the survivor is measured against its new neighbour: 0, 0.4, 0.8, 5 with minimum 1
        // leaves 0.8 and 5.
        if (Length(points[next].position - points[i].position) < minLength) {
            points[next].inHandle = points[i].inHandle;
            points[next].type = CurvePoint::BezierCorner;
            // Indices refer to the list as it stands at that moment, so the example above records
            // 0 twice. They have to be replayed in order.
            if (removed)
                removed->push_back(int(i));
            points.erase(points.begin() + i);
        } else {
            ++i;
        }
    }
}

void Curve::Offset(float distance)
{
    ComputeAutoHandles();
    const int n = int(points.size());
    if (n == 0)
        return;
    std::vector<Vec3> positions(n);
    for (int i = 0; i < n; ++i)
        positions[i] = points[i].position;
    std::vector<Vec3> miters;
    std::vector<float> factors, lengths, newLengths;
    ComputeMiterVectors(positions, nullptr, closed, miters, &factors, &lengths);
    std::vector<Vec3> moved(n);
    for (int i = 0; i < n; ++i)
        moved[i] = miters[i] * (distance * factors[i]);
    std::vector<Vec3> offsetPositions(n);
    for (int i = 0; i < n; ++i)
        offsetPositions[i] = positions[i] + moved[i];
    std::vector<Vec3> unusedMiters;
    ComputeMiterVectors(offsetPositions, nullptr, closed, unusedMiters, nullptr, &newLengths);
    auto ratio = [&](int k) {
        // Both lengths are held at kEpsilon or more, so coincident points cannot cause a division
        // by zero.
        return std::max(newLengths[k], kEpsilon) / std::max(lengths[k], kEpsilon);
    };
    for (int i = 0; i < n; ++i) {
        CurvePoint& p = points[i];
        // The in handle scales with the edge before the point and the out handle with the one
        // after. The first point of an open curve has no edge before it and uses its own.
        const int prev = i > 0 ? i - 1 : (closed ? n - 1 : 0);
        // Handles are scaled about the old position and only then moved along with the point. An
        // edge growing from 10 to 12 turns a handle of length 3 into 3.6.
        p.inHandle = p.position + (p.inHandle - p.position) * ratio(prev);
        p.outHandle = p.position + (p.outHandle - p.position) * ratio(i);
        p.position += moved[i];
        p.inHandle += moved[i];
        p.outHandle += moved[i];
    }
    // Automatic handles depend on neighbouring points, so they are computed again from the moved
    // positions.
    ComputeAutoHandles();
}
