#include "core/Tessellator.h"
#include "core/GluTess.h"

#include <cmath>

namespace {
// GLU's sweep keeps its active edges in a list it walks from the start: an outline whose many
// edges lie across the sweep (a zigzag of a million close teeth) takes time growing with the
// square of its points, while the same teeth along it pass in a moment. Large outlines are
// therefore turned about the vertical so that their prevailing edge direction runs along x, the
// direction the sweep passes quickly; a turn of the plane changes which triangles come out, not
// the area they cover. An outline whose edges run every way (a lawn's curve, a ring) has no such
// direction, and turning it by the angle its edges happen to leave over costs the sweep more than
// it saves: the beds of a lawn, lined up along x and z, come to lie across the sweep's line in
// a slant, so that more of them are open at once. Such outlines keep their plane.
constexpr size_t kTurnFromPoints = 1024;
// How far the edges must agree on one direction for a turn: the length of the summed doubled
// directions over the sum of their weights (1 when all edges are parallel, 0 when they run
// evenly every way).
constexpr double kPrevailingShare = 0.5;

struct PlanTurn
{
    double c = 1.0, s = 0.0;
    bool active = false;
};

struct CombineTarget
{
    Tessellator* owner;
    PlanTurn turn;
};

PlanTurn PrevailingEdgeTurn(const std::vector<Vec3>* contours, int count)
{
    // Edge directions are summed as doubled angles, so that an edge and its reverse agree, each
    // weighted by its squared length.
    double sumCos = 0.0, sumSin = 0.0, sumWeight = 0.0;
    for (int k = 0; k < count; ++k) {
        const std::vector<Vec3>& contour = contours[k];
        for (size_t i = 0; i < contour.size(); ++i) {
            const Vec3& a = contour[i];
            const Vec3& b = contour[(i + 1) % contour.size()];
            const double dx = double(b.x) - a.x, dz = double(b.z) - a.z;
            sumCos += dx * dx - dz * dz;
            sumSin += 2.0 * dx * dz;
            sumWeight += dx * dx + dz * dz;
        }
    }
    PlanTurn turn;
    const double prevailing = std::hypot(sumCos, sumSin);
    if (!std::isfinite(prevailing) || !std::isfinite(sumWeight) || prevailing <= 0.0 ||
        prevailing < kPrevailingShare * sumWeight)
        return turn;
    const double angle = 0.5 * std::atan2(sumSin, sumCos);
    turn.c = std::cos(angle);
    turn.s = std::sin(angle);
    turn.active = true;
    return turn;
}

// A vertex where edges cross or coincide; nothing but the position is interpolated. It is made
// in the turned plane and turned back.
void GLAPIENTRY TessCombineCallback(GLdouble coords[3], void*[4], GLfloat[4], void** outData,
                                    void* target)
{
    const auto* combine = static_cast<CombineTarget*>(target);
    Tessellator* self = combine->owner;
    const PlanTurn& t = combine->turn;
    const double x = t.active ? coords[0] * t.c - coords[2] * t.s : coords[0];
    const double z = t.active ? coords[0] * t.s + coords[2] * t.c : coords[2];
    self->vertices.push_back({static_cast<float>(x), static_cast<float>(coords[1]), static_cast<float>(z)});
    *outData = IndexToVertexData(static_cast<std::intptr_t>(self->vertices.size() - 1));
}

template <class Owner> void GLAPIENTRY TurnedVertexCallback(void* vertexData, void* target)
{
    TessVertexCallback<Owner>(vertexData, static_cast<CombineTarget*>(target)->owner);
}

template <class Owner> void GLAPIENTRY TurnedErrorCallback(GLenum error, void* target)
{
    TessErrorCallback<Owner>(error, static_cast<CombineTarget*>(target)->owner);
}
} // namespace

Tessellator::~Tessellator()
{
    if (tess)
        gluDeleteTess(tess);
}

bool Tessellator::Triangulate(const std::vector<Vec3>* contours, int count)
{
    indices.clear();
    vertices.clear();
    errorCode = 0;

    std::vector<int> sizes;
    sizes.reserve(count > 0 ? count : 0);
    for (int c = 0; c < count; ++c) {
        vertices.insert(vertices.end(), contours[c].begin(), contours[c].end());
        sizes.push_back(static_cast<int>(contours[c].size()));
    }
    if (vertices.empty())
        return false;
    CombineTarget target{this, {}};
    if (vertices.size() >= kTurnFromPoints)
        target.turn = PrevailingEdgeTurn(contours, count);
    const PlanTurn& turn = target.turn;
    std::vector<double> coords;
    coords.reserve(vertices.size() * 3);
    for (const Vec3& p : vertices) {
        coords.push_back(turn.active ? p.x * turn.c + p.z * turn.s : p.x);
        coords.push_back(p.y);
        coords.push_back(turn.active ? -p.x * turn.s + p.z * turn.c : p.z);
    }
    indices.reserve(vertices.size() * 3);

    GluTessSetup setup;
    setup.windingRule = GLU_TESS_WINDING_NONZERO;
    setup.begin = reinterpret_cast<GluCallback>(&TessIgnoreBeginCallback);
    setup.vertex = reinterpret_cast<GluCallback>(&TurnedVertexCallback<Tessellator>);
    setup.combine = reinterpret_cast<GluCallback>(&TessCombineCallback);
    setup.error = reinterpret_cast<GluCallback>(&TurnedErrorCallback<Tessellator>);
    setup.edgeFlag = reinterpret_cast<GluCallback>(&TessIgnoreEdgeFlagCallback);
    if (!RunGluTessellation(tess, &target, setup, coords, sizes))
        return false;
    if (!ReportGluError(errorCode))
        return false;
    return !vertices.empty() && indices.size() >= 3;
}
