/*
 * Works out what happens next to a wavefront vertex and applies it to the vertex loops. The
 * constructor compares plan distances from the vertex to its bisector's crossings with both
 * neighbours' bisectors and to the nearest split, and keeps the closest. The apply methods mark
 * the used vertices done, add new ones at the event point and append lines from old to new. Links
 * must be rewired before a new vertex is queued, because its next event is computed from them.
 */
#include "shape/kernels/SkeletonEvent.h"

#include "shape/kernels/SkeletonEventQueue.h"
#include "shape/kernels/SkeletonLineList.h"
#include "shape/kernels/SkeletonVertexList.h"

#include <cmath>
#include <numbers>

namespace {

bool AtMost(double a, double b)
{
    return a <= b || SkeletonSimilar(a, b);
}

} // namespace

SkeletonEvent::SkeletonEvent(const SkeletonVertexList& list, SkeletonVertex* v)
    : point(SkeletonNonePoint()), left(v), right(v), height(kSkeletonNone)
{
    SkeletonVertex* p = v->previous;
    SkeletonVertex* n = v->next;
    if (!p || !n)
        return;
    const Vec3D ip =
        v->axis.IsFacing(p->axis) ? SkeletonNonePoint() : v->axis.IntersectForward(p->axis);
    const Vec3D in =
        v->axis.IsFacing(n->axis) ? SkeletonNonePoint() : v->axis.IntersectForward(n->axis);
    const double hp = IsSkeletonNone(ip) ? kSkeletonNone : v->LeftHeight(ip);
    const double hn = IsSkeletonNone(in)
                          ? kSkeletonNone
                          : std::tan(v->rightLine.slope) * v->rightLine.DistanceTo(in);
    const double l = IsSkeletonNone(ip) ? kSkeletonNone : PlanDistance(v->point, ip);
    const double u = IsSkeletonNone(in) ? kSkeletonNone : PlanDistance(v->point, in);

    // A reflex (or straight) vertex may reach an opposite edge first.
    double dist = kSkeletonNone;
    Vec3D splitPoint = SkeletonNonePoint();
    const double d = NormalizeSkeletonAngle(v->leftLine.angle - v->rightLine.angle);
    // With the right edge at 0 degrees, a left edge at 90 gives d = 90, a reflex corner; a left
    // edge at -90 gives -90 and skips the split search.
    if (d > 0.0 || SkeletonSimilar(d, 0.0) || SkeletonSimilar(d, -std::numbers::pi)) {
        const Vec3D meet = v->leftLine.IntersectForward(v->rightLine);
        if (IsSkeletonNone(meet) || PlanSimilar(meet, v->point)) {
            SkeletonVertex *e0 = nullptr, *e1 = nullptr;
            dist = v->NearestSplit(list, e0, e1, splitPoint);
        }
    }
    // When there is no candidate at all the three distances are equal, so this branch and the edge
    // branch both run and height still ends as kSkeletonNone.
    if (AtMost(dist, l) && AtMost(dist, u)) {
        point = splitPoint;
        kind = 1;
        // Another vertex whose bisector passes through this one at no greater height takes
        // the corner first: no split.
        for (size_t i = 0; i < list.Size(); ++i) {
            SkeletonVertex* c = list[i];
            if (c->done || !c->next || !c->previous || c == v)
                continue;
            const Vec3D x = v->axis.IntersectForward(c->axis);
            if (IsSkeletonNone(x) ||
                (v->axis.Contains(c->axis.origin) && c->axis.Contains(v->axis.origin)))
                continue;
            const double e = v->LeftHeight(x);
            if (e >= 5e-5)
                continue;
            if (AtMost(c->LeftHeight(x), e + 5e-5)) {
                // Without this reset, dist could still beat the edge distances compared below.
                dist = kSkeletonNone;
                point = SkeletonNonePoint();
                kind = 0;
                break;
            }
        }
    }
    // This runs after the split test, so an edge event wins a tie, and the left neighbour wins
    // over the right one.
    if (AtMost(l, u) && AtMost(l, dist)) {
        point = {ip.x, hp, ip.z};
        left = p;
        right = v;
        kind = 0;
    } else if (AtMost(u, l) && AtMost(u, dist)) {
        point = {in.x, hn, in.z};
        left = v;
        right = n;
        kind = 0;
    }
    height =
        IsSkeletonNone(point) || SkeletonSimilar(point.z, kSkeletonNone) ? kSkeletonNone : point.y;
}

// In a loop A, B, C with left A and right B, A's previous is C and C's previous is B, so the test
// holds.
bool SkeletonEvent::IsLastThree() const
{
    return (left->previous && right == left->previous->previous) ||
           (right->next && left == right->next->next);
}

void SkeletonEvent::ApplyEdge(SkeletonVertexList& list, SkeletonLineList& lines,
                              SkeletonEventQueue& queue) const
{
    // The edge between left and right has shrunk away, so v keeps left's left edge and right's
    // right edge.
    SkeletonVertex* v = list.Add(SkeletonVertex::FromEvent(point, *left, *right));
    v->previous = left->previous;
    v->next = right->next;
    left->previous->next = v;
    right->next->previous = v;
    left->higher = right->higher = v;
    left->done = right->done = true;
    queue.QueueNext(list, v);
    lines.Append(left, v);
    lines.Append(right, v);
}

// Expects IsLastThree to hold, since third is taken to be the one vertex remaining. The apex joins
// no loop and queues nothing.
void SkeletonEvent::ApplyLastThree(SkeletonVertexList& list, SkeletonLineList& lines) const
{
    SkeletonVertex* third = left->previous;
    left->done = right->done = third->done = true;
    SkeletonVertex* apex = list.Add(SkeletonVertex::FromEvent(point, *left, *right));
    apex->done = true;
    lines.Append(left, apex);
    lines.Append(right, apex);
    lines.Append(third, apex);
}

void SkeletonEvent::ApplySplit(SkeletonVertexList& list, SkeletonLineList& lines,
                               SkeletonEventQueue& queue) const
{
    SkeletonVertex* v = left;
    SkeletonVertex *e0 = nullptr, *e1 = nullptr;
    Vec3D found;
    // The edge may have moved on since the event was queued.
    if (v->NearestSplit(list, e0, e1, found) == kSkeletonNone || !PlanSimilar(found, point))
        return;
    // v1 sits between the split edge and v's right edge, v2 between v's left edge and the split
    // edge.
    SkeletonVertex v1 = SkeletonVertex::FromEvent(point, *e1, *v);
    SkeletonVertex v2 = SkeletonVertex::FromEvent(point, *v, *e0);
    v->done = true;

    SkeletonVertex* b = e0->Newest();
    v1.previous = b;
    v1.next = v->next;
    SkeletonVertex* pv1 = list.Add(v1);
    b->next = pv1;
    v->next->previous = pv1;
    v->higher = pv1;

    SkeletonVertex* f = e1->Newest();
    v2.previous = v->previous;
    v2.next = f;
    SkeletonVertex* pv2 = list.Add(v2);
    v->previous->next = pv2;
    f->previous = pv2;
    // Overwrites pv1 as the higher vertex, so Newest called on v leads to pv2.
    v->higher = pv2;

    // The last two have no length; completing the faces removes them.
    lines.Append(v, pv1);
    lines.Append(pv1, pv2);
    lines.Append(pv2, pv1);

    // A loop reduced to two vertices is closed with a single line instead of a new event.
    if (v->next == b) {
        pv1->done = true;
        v->next->done = true;
        lines.Append(pv1, v->next);
    } else {
        queue.QueueNext(list, pv1);
    }
    if (f == v->previous) {
        pv2->done = true;
        f->done = true;
        lines.Append(pv2, f);
    } else {
        queue.QueueNext(list, pv2);
    }
}
