/*
 * Moves the contour edges inwards event by event, records the paths of their corners as skeleton
 * lines, then links those lines into one closed walk per contour edge. MakeSkeleton fills the
 * vertex list, the border lines and the event queue, and applies events until the queue is empty.
 * GetFaces must follow it on the same object: it puts the border lines in front of the skeleton
 * lines, merges coinciding vertices and lets LinkFaces and NextFaceLine set the neighbour
 * pointers.
 */
#include "shape/kernels/CStraightSkeleton.h"

#include <cmath>

CStraightSkeleton::~CStraightSkeleton()
{
    m_borders.lines.clear();
    m_lines.lines.clear();
    m_vertices.Clear();
    m_queue.Clear();
}

const SkeletonLineList&
CStraightSkeleton::MakeSkeleton(std::vector<std::vector<SkeletonPoint>>& contours)
{
    m_queue.Clear();
    m_vertices.Clear();
    m_lines.lines.clear();
    m_borders.lines.clear();

    std::vector<std::pair<size_t, size_t>> ranges; // first vertex and count of each contour
    for (std::vector<SkeletonPoint>& contour : contours) {
        std::vector<SkeletonPoint> cleaned;
        for (const SkeletonPoint& p : contour)
            if (cleaned.empty() || !SkeletonSimilar(p.x, cleaned.back().x) ||
                !SkeletonSimilar(p.z, cleaned.back().z))
                cleaned.push_back(p);
        // A contour closed by repeating its first point would make an edge of no length.
        while (cleaned.size() > 1 && SkeletonSimilar(cleaned.back().x, cleaned.front().x) &&
               SkeletonSimilar(cleaned.back().z, cleaned.front().z))
            cleaned.pop_back();
        // The caller's contour is replaced by the cleaned one, whose points match the border lines
        // that LinkFaces looks up later.
        contour = cleaned;
        const size_t n = contour.size();
        const size_t first = m_vertices.Size();
        for (size_t j = 0; j < n; ++j) {
            const SkeletonPoint& prev = contour[(j + n - 1) % n];
            const SkeletonPoint& p = contour[j];
            const SkeletonPoint& next = contour[(j + 1) % n];
            // A point's slope belongs to the edge that leaves it, so the edge arriving at p brings
            // the slope of prev.
            m_vertices.Add(SkeletonVertex::FromContour({p.x, p.y, p.z}, {prev.x, prev.y, prev.z},
                                                       prev.slope, {next.x, next.y, next.z},
                                                       p.slope));
        }
        for (size_t j = 1; j < n; ++j)
            m_borders.Append(m_vertices[first + j - 1], m_vertices[first + j], -1);
        if (n > 0)
            m_borders.Append(m_vertices[first + n - 1], m_vertices[first], -1);
        ranges.emplace_back(first, n);
    }
    // Vertices from this index on are made by events; GetFaces merges only those.
    m_contourVertices = int(m_vertices.Size());
    if (m_contourVertices <= 2)
        return m_lines;

    for (const auto& [first, n] : ranges)
        for (size_t j = 0; j < n; ++j) {
            // The wavefront starts as one ring per contour: with n = 4, vertex 0 gets 3 as
            // previous and 1 as next.
            SkeletonVertex* v = m_vertices[first + j];
            v->previous = m_vertices[first + (j + n - 1) % n];
            v->next = m_vertices[first + (j + 1) % n];
        }
    for (size_t i = 0; i < m_vertices.Size(); ++i)
        if (!m_vertices[i]->done)
            m_queue.QueueNext(m_vertices, m_vertices[i]);

    while (!m_queue.Empty()) {
        const SkeletonEvent event = m_queue.Pop();
        const bool leftDone = event.left->done, rightDone = event.right->done;
        if (leftDone && rightDone)
            continue;
        // An earlier event used up one of the two vertices, so this meeting no longer applies; the
        // vertex still active gets its next event queued instead.
        if (leftDone || rightDone) {
            m_queue.QueueNext(m_vertices, leftDone ? event.right : event.left);
            continue;
        }
        if (event.kind == 1)
            event.ApplySplit(m_vertices, m_lines, m_queue);
        else if (event.IsLastThree())
            event.ApplyLastThree(m_vertices, m_lines);
        else
            event.ApplyEdge(m_vertices, m_lines, m_queue);
    }
    return m_lines;
}

std::vector<SkeletonLine> CStraightSkeleton::GetFaces(const std::vector<SkeletonPoint>& contour)
{
    std::vector<std::unique_ptr<SkeletonLine>>& lines = m_lines.lines;
    lines.insert(lines.begin(), std::make_move_iterator(m_borders.lines.begin()),
                 std::make_move_iterator(m_borders.lines.end()));
    m_borders.lines.clear();

    // Events that met at one plan point made a vertex each: keep the first.
    for (size_t i = size_t(m_contourVertices); i < m_vertices.Size(); ++i) {
        SkeletonVertex* kept = m_vertices[i];
        for (size_t j = i + 1; j < m_vertices.Size();) {
            SkeletonVertex* other = m_vertices[j];
            if (!PlanSimilar(other->point, kept->point)) {
                ++j;
                continue;
            }
            // Lines that end at the dropped vertex are redirected before it is removed, or they
            // would point to a vertex no longer in the list.
            for (const std::unique_ptr<SkeletonLine>& line : lines) {
                if (line->lower->id == other->id)
                    line->lower = kept;
                if (line->higher->id == other->id)
                    line->higher = kept;
            }
            m_vertices.Remove(j);
        }
    }
    // Merging can leave a line with both ends on one vertex. Border lines join contour vertices,
    // which the merge leaves alone, so those between different points keep their places at the
    // front.
    std::erase_if(lines, [](const std::unique_ptr<SkeletonLine>& line) {
        return line->lower->id == line->higher->id;
    });
    for (size_t i = 0; i < lines.size(); ++i) {
        SkeletonLine& line = *lines[i];
        // Renumbered because lines were inserted and erased; NextFaceLine tells lines apart by
        // this id.
        line.id = int(i);
        line.lowerLeft = line.lowerRight = line.higherLeft = line.higherRight = nullptr;
    }
    std::vector<SkeletonLine> result;
    if (!LinkFaces(contour))
        return result;
    for (const std::unique_ptr<SkeletonLine>& line : lines)
        result.push_back(*line);
    return result;
}

// Walks round the face of each contour edge a to b, leaving the border line at b and stopping on
// reaching b again by way of that same border line. For a triangle ABC with its peak at P, face AB
// visits AB, BP, PA and AB. Returns false if the border line or a next line is missing.
bool CStraightSkeleton::LinkFaces(const std::vector<SkeletonPoint>& contour)
{
    const size_t n = contour.size();
    const size_t lineCount = m_lines.lines.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec3D a{contour[i].x, contour[i].y, contour[i].z};
        const Vec3D b{contour[(i + 1) % n].x, contour[(i + 1) % n].y, contour[(i + 1) % n].z};
        SkeletonLine* r = nullptr;
        for (const std::unique_ptr<SkeletonLine>& line : m_lines.lines)
            if (PlanSimilar(line->lower->point, a) && PlanSimilar(line->higher->point, b)) {
                r = line.get();
                break;
            }
        if (!r)
            return false;
        bool upwards = true;
        // A face has at most every line once; more steps mean the walk is lost.
        for (size_t steps = 0;; ++steps) {
            if (steps > lineCount)
                return false;
            bool nextUpwards = true;
            SkeletonLine* s = NextFaceLine(r, upwards, nextUpwards);
            if (!s)
                return false;
            // A line has a face on either side: the right-hand slots serve the face that walks it
            // upwards, the left-hand ones the face that walks it downwards. A filled slot means
            // that side was walked already.
            SkeletonLine*& leaving = upwards ? r->higherRight : r->lowerLeft;
            SkeletonLine*& entering = nextUpwards ? s->lowerRight : s->higherLeft;
            if (leaving || entering)
                return false;
            leaving = s;
            entering = r;
            const SkeletonVertex* farEnd = nextUpwards ? s->higher : s->lower;
            if (PlanSimilar(farEnd->point, b))
                break;
            r = s;
            upwards = nextUpwards;
        }
    }
    return true;
}

SkeletonLine* CStraightSkeleton::NextFaceLine(const SkeletonLine* r, bool upwards,
                                              bool& nextUpwards) const
{
    const Vec3D e = upwards ? r->higher->point : r->lower->point;
    const Vec3D o = upwards ? r->lower->point : r->higher->point;
    const double dx = e.x - o.x, dz = e.z - o.z;
    const double dLength = std::sqrt(dx * dx + dz * dz);
    double best = 0.0;
    SkeletonLine* chosen = nullptr;
    for (const std::unique_ptr<SkeletonLine>& line : m_lines.lines) {
        if (line->id == r->id)
            continue;
        bool entersUp;
        const SkeletonVertex* far;
        if (PlanSimilar(line->lower->point, e)) {
            entersUp = true;
            far = line->higher;
        } else if (PlanSimilar(line->higher->point, e)) {
            entersUp = false;
            far = line->lower;
        } else {
            continue;
        }
        const double wx = far->point.x - e.x, wz = far->point.z - e.z;
        // Cosine of the angle between the arriving and the leaving direction. Arriving along +x, a
        // turn to -z scores 3, straight on 2 and a turn to +z 1. A line with no plan length gives
        // 0/0, and the NaN fails the test below.
        const double c = (dx * wx + dz * wz) / (dLength * std::sqrt(wx * wx + wz * wz));
        // Turning one way scores 2 to 4, the other way 0 to 2: the sharpest turn of the
        // preferred side wins.
        const double score = dx * wz - dz * wx < 0.0 ? 3.0 - c : 1.0 + c;
        // The margin lets the first of nearly equal candidates stand, and leaves out a line
        // running straight back, which scores 0.
        if (score >= best + 5e-5) {
            best = score;
            chosen = line.get();
            nextUpwards = entersUp;
        }
    }
    return chosen;
}
