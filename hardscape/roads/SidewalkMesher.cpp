// The sidewalk's geometry: section pieces stretched along the strip and bent round its corners,
// the joints between its slabs as decals and plan lines, and its plan outlines.
#include "hardscape/roads/Sidewalk.h"

#include "core/ClipPolygonToRect.h"
#include "core/CoreHost.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PolylineEdit.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "objects/DesignHost.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "shape/Curve.h"
#include "shape/SurfaceProbe.h"
#include "shape/kernels/PolyOffset.h"

#include <algorithm>
#include <cmath>

namespace {

// Narrower strips are not built at all, because StripWidth is a divisor in the sweep and in the
// decal mapping.
constexpr float kMinStripWidth = 0.01f;
constexpr float kMinSlabLength = 1.0f;
constexpr float kMaxSlabs = 100000.0f;
constexpr int kTerrainMode = 1;

// A row's distance along the strip is read from its first vertex alone; its other vertices may lie
// a little before or behind it. EmitSectionRow carries those differences over to the swept row.
float Along(const MeshProfileRow* row) { return row->vertices.empty() ? 0.0f : row->vertices[0].position.x; }

float PlanDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

// Starting from a copy of a keeps whatever else a vertex holds. The blended normal is not of unit
// length; EmitSectionRow normalizes it after turning it into place.
MeshVertex LerpVertex(const MeshVertex& a, const MeshVertex& b, float t)
{
    MeshVertex v = a;
    v.position = Lerp(a.position, b.position, t);
    v.normal = Lerp(a.normal, b.normal, t);
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    return v;
}

// The vertices of one piece of the section model, moved to start at the origin; false when the
// model does not hold exactly one such part with exactly one mesh.
bool ReadPiece(Model& model, const std::string& prefix, std::vector<MeshVertex>& out)
{
    out.clear();
    std::vector<PartPlacement> found;
    if (model.Root())
        model.Root()->FindByPrefix(Utf8ToWide(prefix), found, kIdentityMatrix, true);
    if (found.size() != 1)
        return false;
    std::vector<ModelMesh*> meshes;
    found[0].part->CollectMeshes(meshes, true, 0);
    if (meshes.size() != 1 || !meshes[0]->data)
        return false;
    // The part's own matrix is combined with that of its placement, so the box below is measured
    // in the model's space and not the part's.
    Mat4 matrix = found[0].part->local;
    Mat4Multiply(matrix, found[0].matrix);
    out = meshes[0]->data->vertices;
    // A mesh without vertices is a valid but empty piece: the caller gets true and an empty list,
    // not a failure.
    if (out.empty())
        return true;
    Box3 box = kEmptyBox3;
    for (MeshVertex& v : out) {
        Mat4TransformPoints(matrix, &v.position, 1);
        Box3Extend(box, v.position);
    }
    // With the lowest corner at the origin, a piece's coordinates run from 0 to its size on each
    // axis, so placing it takes just a scale and an offset.
    const Vec3 low = Box3Min(box);
    for (MeshVertex& v : out)
        v.position -= low;
    return true;
}

void FreeRows(std::vector<MeshProfileRow*>& rows)
{
    for (MeshProfileRow* row : rows)
        delete row;
    // Clearing the list along with the rows leaves no dangling pointers, so freeing the same list
    // twice does no harm.
    rows.clear();
}

} // namespace

// ---- Section table ----

SidewalkSectionTable& SidewalkSectionTable::Get()
{
    static SidewalkSectionTable table;
    return table;
}

float SidewalkSectionTable::DefaultCurbWidth(int curbType)
{
    const int c = CurbIndex(curbType);
    // Type 0 has no curb piece to measure. For the other types the straight piece's size across
    // the strip is the width that SetProperty takes over when the type changes.
    return c == 0 ? 0.0f : pieces[c][0][0].size.z;
}

void LoadSidewalkSections()
{
    SidewalkSectionTable& table = SidewalkSectionTable::Get();
    // Loaded once, whatever it holds: a table whose curb pieces are empty is not read again for
    // every sidewalk.
    if (table.loaded)
        return;
    table.loaded = true;
    const std::wstring path = SidewalkSectionTable::kModelPath;
    ResourceRef hold(static_cast<Resource*>(TheDesignHost().LoadModelCopy(path)));
    auto* model = static_cast<Model*>(hold.Get());
    const auto fail = [&] {
        TheCoreHost().FatalError(WideToUtf8(FormatWithText(StringTable::Text(6138), path)));
    };
    if (!model) {
        fail();
        return;
    }
    // The walk pieces are kept in this array because the curb types share them: each is built once
    // for type 0 here and again below beside the curb piece of the same kind, so a lookup by curb
    // type finds both.
    std::vector<MeshVertex> walk[SidewalkSectionTable::kKinds];
    for (int kind = 0; kind < SidewalkSectionTable::kKinds; ++kind) {
        if (!ReadPiece(*model, std::string("nocol_") + SidewalkSectionTable::kKindNames[kind], walk[kind])) {
            fail();
            return;
        }
        table.pieces[0][kind][1].Build(walk[kind]);
    }
    for (int curb = 1; curb < SidewalkSectionTable::kCurbTypes; ++curb) {
        for (int kind = 0; kind < SidewalkSectionTable::kKinds; ++kind) {
            std::vector<MeshVertex> piece;
            const std::string prefix =
                "nocol_curb" + std::to_string(curb) + "_" + SidewalkSectionTable::kKindNames[kind];
            if (!ReadPiece(*model, prefix, piece)) {
                fail();
                return;
            }
            if (piece.empty())
                continue;
            table.pieces[curb][kind][0].Build(piece);
            table.pieces[curb][kind][1].Build(walk[kind]);
        }
    }
}

// ---- Planning ----

void Sidewalk::BuildSectionRuns(float length, const std::vector<RampSpan>& spans, float acrossOffset, int piece,
                                std::vector<float>& joints, std::vector<SectionRun>& runs,
                                std::vector<MeshProfileRow*>& rows) const
{
    // A slab length below an inch would never move the joint pass on; a strip of more slabs than
    // any design holds would fill memory with joints.
    const bool produce = JointType != 0 && joints.empty() && std::isfinite(SlabLength) &&
                         SlabLength >= kMinSlabLength && length / SlabLength <= kMaxSlabs;
    // Written as a negated comparison so that a NaN length is turned away too. Nothing is added to
    // the lists in that case.
    if (!(length >= 0.01f) || !std::isfinite(length))
        return;
    const bool closed = OutlineClosed();
    // A closed strip has a joint at 0, so one shortly before the end would leave a sliver of slab.
    // With length 1000 and slabs of 120 the limit is 958: the joint at 960 is dropped and the last
    // slab runs from 840 to 1000. An open strip keeps the joint at 960.
    const float limit = closed ? std::max(length - 0.35f * SlabLength, 0.0f) : length;
    const auto jointPass = [&](float c, float e, bool ramp) {
        if (!produce)
            return;
        while (c < e) {
            // An open strip gets no joint at its very start, where the slab ends anyway; a closed
            // one needs it there, since its last slab meets its first.
            if (c >= -0.01f && c < limit && (closed || c > 0.0f))
                joints.push_back(c);
            // A ramp is one slab with a joint at its start and false joints at 30 and 70 percent.
            // From 200 to 250 that gives 200, -215 and -235; the joint at 250 comes from the run
            // that follows.
            if (ramp) {
                for (const float f : {c + 0.3f * (e - c), c + 0.7f * (e - c)})
                    if (f >= -0.01f && f < length)
                        joints.push_back(-f);
                c = e;
            } else {
                // A false joint halves a slab if more than nine tenths of it fits in the run. With
                // slabs of 120, a run from 0 to 200 gets one at 60, but the 80 left after 120 gets
                // none. Counting starts afresh in each run, so slabs after a ramp are measured
                // from the ramp's end.
                const float g = std::min(e - c, SlabLength);
                if (g > 0.9f * SlabLength && c + g / 2.0f < limit)
                    joints.push_back(-(c + g / 2.0f));
                c += SlabLength;
            }
        }
    };
    // The loop covers the length with ramp runs and straight runs in turn. It relies on the spans
    // being sorted by start, since it looks at them once, in order.
    size_t next = 0;
    float c = 0.0f;
    while (c < length) {
        if (next < spans.size() && c >= spans[next].start - 0.01f) {
            const float f = spans[next].start;
            // A ramp takes up at least one inch but ends where the next one starts. Two ramps with
            // the same start leave a run of no length, which the loop over the runs skips.
            float e = f + std::max(spans[next].width, 1.0f);
            if (next + 1 < spans.size())
                e = std::min(e, spans[next + 1].start);
            runs.push_back({4, f, e});
            jointPass(f, e, true);
            ++next;
            c = std::min(e, length);
        } else {
            const float e = next < spans.size() ? spans[next].start : length;
            runs.push_back({0, c, e});
            jointPass(c, e, false);
            c = e;
        }
    }
    const SidewalkSectionTable& table = SidewalkSectionTable::Get();
    for (const SectionRun& run : runs) {
        const SectionMesh& source = table.Piece(CurbType, run.kind, piece);
        if (source.rows.empty() || !(run.end - run.start > 0.0f))
            continue;
        // The piece is scaled to the run's length, the strip's height and the width of its own
        // part. A walk beside a curb is moved across by acrossOffset, so with a curb of 12 it
        // covers 12 to 36 for a Width of 24.
        const Vec3 size{run.end - run.start, Height, piece == 0 ? CurbWidth : Width};
        source.Instantiate(rows, size, {run.start, 0.0f, acrossOffset}, uint32_t(run.kind));
    }
}

// ---- Sweeping ----

bool Sidewalk::EmitSectionRow(const std::vector<MeshProfileRow*>& pieceRows, float s, const Vec3& p, const Vec3& q,
                              MeshProfileRow& out, std::vector<float>* across) const
{
    if (pieceRows.size() < 2)
        return false;
    // The distance is held within the rows, and the first pair around it within a hundredth is
    // taken. Where two runs meet, that is the pair ending there, so the shared place is built from
    // the earlier run.
    s = std::clamp(s, Along(pieceRows.front()), Along(pieceRows.back()));
    size_t r = 0;
    for (; r + 1 < pieceRows.size(); ++r)
        if (Along(pieceRows[r]) - 0.01f <= s && s < Along(pieceRows[r + 1]) + 0.01f)
            break;
    if (r + 1 >= pieceRows.size())
        return false;
    const MeshProfileRow& a = *pieceRows[r];
    const MeshProfileRow& b = *pieceRows[r + 1];
    if (a.vertices.size() != b.vertices.size())
        return false;
    // Rows in the same place would make this a division by zero. With 1 in its stead, t stays near
    // 0 and the result is nearly row a. Ordinary rows at 0 and 120 give t = 0.25 for s = 30.
    float gap = Along(&b) - Along(&a);
    if (gap < 0.01f)
        gap = 1.0f;
    const float t = (s - Along(&a)) / gap;
    // The row stands on the line from the curb line to the far edge: across along it, scaled to
    // the segment's own width there, up as up and along at right angles to both.
    Vec3 acrossDir{q.x - p.x, 0.0f, q.z - p.z};
    // The segment's end can be wider than the strip at a corner. If p and q lie 50.9 apart on a
    // strip of 36, the scale is 1.414 and a vertex 12 across lands 17 from the curb line; heights
    // are not scaled.
    const float span = Vec3Normalize(acrossDir);
    const float scale = span / StripWidth;
    const Vec3 up{0, 1, 0};
    const Vec3 alongDir{acrossDir.z, 0.0f, -acrossDir.x};
    out.vertices.resize(a.vertices.size());
    out.tag = a.tag;
    if (across)
        across->resize(a.vertices.size());
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const MeshVertex local = LerpVertex(a.vertices[i], b.vertices[i], t);
        MeshVertex& v = out.vertices[i];
        v = local;
        const float x = local.position.x - s;
        v.position = p + alongDir * x + up * local.position.y + acrossDir * (local.position.z * scale);
        Vec3 n = alongDir * local.normal.x + up * local.normal.y + acrossDir * (local.normal.z * scale);
        Vec3Normalize(n);
        v.normal = n;
        if (across)
            (*across)[i] = local.position.z;
    }
    return true;
}

void Sidewalk::SweepSegment(const std::vector<MeshProfileRow*>& pieceRows, std::vector<MeshProfileRow*>& world,
                            const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1, float s0, float s1,
                            bool c0, bool c1)
{
    if (pieceRows.size() < 2)
        return;
    const float lo = Along(pieceRows.front()), hi = Along(pieceRows.back());
    // The segment is cut to the stretch that has rows; when nothing measurable is left it adds no
    // rows.
    const float a0 = std::clamp(s0, lo, hi), a1 = std::clamp(s1, lo, hi);
    if (std::fabs(a1 - a0) < 1e-5f)
        return;
    const size_t first = world.size();
    std::vector<float> across;
    auto emit = [&](float s, const Vec3& p, const Vec3& q, std::vector<float>* z) {
        auto* row = new MeshProfileRow;
        if (EmitSectionRow(pieceRows, s, p, q, *row, z))
            world.push_back(row);
        else
            delete row;
    };
    // Rows are emitted at both ends of the segment and at the section rows strictly between them.
    // Neighbouring segments therefore both emit a row at their common point, each with its own
    // picture coordinates, and BuildPieceMeshes skips the empty gap between the two.
    emit(a0, p0, q0, &across);
    const float range = s1 - s0;
    for (const MeshProfileRow* row : pieceRows) {
        const float x = Along(row);
        if (x <= a0 || x >= a1)
            continue;
        // The same fraction moves along the curb line and the far edge, so a row stays paired with
        // matching points on both, though the two sides differ in length on a bend.
        const float t = std::fabs(range) > 1e-9f ? (x - s0) / range : 0.0f;
        emit(x, Lerp(p0, p1, t), Lerp(q0, q1, t), nullptr);
    }
    emit(a1, p1, q1, nullptr);
    if (world.size() == first)
        return;
    // At a corner the rows fan round the corner point: the picture runs on by the vertices' own
    // distances instead of the centre line's, so the slabs do not shear.
    if (c0 && across.size() == world[first]->vertices.size() && across.size() > 1) {
        const float z0 = across.front(), z1 = across.back();
        Vec3 acrossDir = q0 - p0;
        acrossDir.y = 0.0f;
        const float width = Vec3Normalize(acrossDir);
        Vec3 segment = p1 - p0;
        segment.y = 0.0f;
        Vec3Normalize(segment);
        if (std::fabs(z1 - z0) > 1e-5f && StripWidth > 0.0f)
            for (size_t i = 0; i < across.size(); ++i)
                world[first]->vertices[i].u += (across[i] - z0) / (z1 - z0) * Dot(acrossDir, segment) * width *
                                               (z1 - z0) / StripWidth / 36.0f;
    }
    // The later rows add up from the row before them, so the first row's u must be final by now.
    // Segments without a corner at either end keep the u that came with the section rows.
    if (c0 || c1)
        for (size_t r = first + 1; r < world.size(); ++r)
            for (size_t i = 0; i < world[r]->vertices.size() && i < world[r - 1]->vertices.size(); ++i)
                world[r]->vertices[i].u = world[r - 1]->vertices[i].u +
                                          PlanDistance(world[r]->vertices[i].position,
                                                       world[r - 1]->vertices[i].position) /
                                              36.0f;
    // The strip lies on the ground, half an inch proud where the ground is not at its reference.
    for (size_t r = first; r < world.size(); ++r)
        for (MeshVertex& v : world[r]->vertices) {
            // At a ground height of 0.05 over GroundRef the strip rises by 0.05; at 3 it rises by
            // 3.5. The height is added to each vertex by itself, so the strip follows the ground
            // across its width as well as along it.
            const float g = SurfaceHeightForMode(v.position.x, v.position.z, kTerrainMode, 0) - GroundRef;
            v.position.y += std::fabs(g) < 0.1f ? g : g + 0.5f;
            PeakHeight = std::max(PeakHeight, v.position.y);
        }
}

// ---- Meshes ----

void Sidewalk::BuildPieceMeshes(int piece, const std::vector<MeshProfileRow*>& world, Part* meshPart, bool closed,
                                Mesh* decals[3], const Material& material)
{
    // The straight piece sorts the faces into meshes for ramp rows too, by the position of a
    // segment in its row. Positions it has no entry for go to the first mesh.
    const SectionMesh& straight = SidewalkSectionTable::Get().Piece(CurbType, 0, piece);
    const size_t groups = std::max<size_t>(1, straight.segmentKinds.size());
    std::vector<Mesh> meshes;
    meshes.reserve(groups);
    for (size_t g = 0; g < groups; ++g)
        meshes.emplace_back(true);
    const auto groupOf = [&](size_t i) {
        const int run = i < straight.segmentRuns.size() ? straight.segmentRuns[i] : 0;
        return std::min(size_t(std::max(run, 0)), groups - 1);
    };
    for (size_t k = 0; k + 1 < world.size(); ++k) {
        const MeshProfileRow* a = world[k];
        const MeshProfileRow* b = world[k + 1];
        if (a->vertices.size() != b->vertices.size() || a->vertices.size() < 2)
            continue;
        // Both ends must coincide before a pair is skipped. Where rows fan round a corner just one
        // end may stay in place, and those faces are needed.
        if (PlanDistance(a->vertices.front().position, b->vertices.front().position) < 0.01f &&
            PlanDistance(a->vertices.back().position, b->vertices.back().position) < 0.01f)
            continue;
        // Faces keep facing outwards when the strip lies on the other side.
        if (SwitchSides)
            std::swap(a, b);
        for (size_t i = 0; i + 1 < a->vertices.size(); ++i)
            meshes[groupOf(i)].AddQuad(a->vertices[i], a->vertices[i + 1], b->vertices[i + 1], b->vertices[i]);
    }
    std::vector<ModelMesh*> made;
    for (Mesh& mesh : meshes)
        if (mesh.indices.size() >= 3)
            mesh.Finish(made, material);
    // The ends of an open strip are closed by a face each.
    if (!closed && world.size() >= 2) {
        for (int end = 0; end < 2; ++end) {
            std::vector<Vec3> cap;
            for (const MeshVertex& v : (end == 0 ? world.front() : world.back())->vertices)
                cap.push_back(v.position);
            // The two ends face opposite ways, so one is turned round; SwitchSides mirrors the
            // strip and turns both once more.
            if (end == 0)
                std::reverse(cap.begin(), cap.end());
            if (SwitchSides)
                std::reverse(cap.begin(), cap.end());
            Vec3 normal{0, 0, 0};
            PolygonNormal(normal, cap.data(), int(cap.size()));
            // An end without area has no direction to face, and the heading below could not be
            // worked out from it.
            if (LengthSq(normal) < 1e-10f)
                continue;
            const float heading = std::atan2(-normal.z, normal.x);
            Mat4 texture = kIdentityMatrix;
            Mat4RotateY(texture, -(heading + float(M_PI) / 2.0f));
            Mat4RotateX(texture, -float(M_PI) / 2.0f);
            // The picture repeats every 36 inches along the face and once over Width in the other
            // direction. Without a Width the scale falls back to -1 to avoid dividing by zero.
            Mat4Scale(texture, 1.0f / 36.0f, Width > 0.0f ? -1.0f / Width : -1.0f, 1.0f);
            Mesh mesh(true);
            mesh.AddPolygon(&cap, 1, normal, texture);
            if (mesh.indices.size() >= 3)
                mesh.Finish(made, material);
        }
    }
    // Joint decals: the strip's own triangles under each joint, copied with the decal's picture.
    const bool walk = piece == 1;
    // Here t is the decal's size along the strip, s the part of the picture's width laid over it,
    // and a the part of its height laid across the walk or curb.
    const float t = walk ? 4.5f : 0.75f, s = walk ? 0.5f : 0.25f, a = walk ? 0.875f : 0.75f;
    const bool haveJoint = walk ? bool(JointTexture) : bool(CurbJointTexture);
    if (haveJoint && !JointLines.empty())
        for (const auto& joint : JointLines) {
            // Curbs show no false joints, and a walk shows them just when their texture was
            // loaded.
            if (joint->falseJoint && (!walk || !FalseJointTexture))
                continue;
            Mesh* target = walk ? decals[joint->falseJoint ? 1 : 0] : decals[2];
            const float jx = joint->outer[0] - joint->inner[0], jz = joint->outer[1] - joint->inner[1];
            const float e = std::hypot(jx, jz);
            if (e < 1e-5f)
                continue;
            const float dx = jx / e, dz = jz / e;
            // The joint line spans curb and walk together and is shared out by their widths. For a
            // line of 36 with a curb of 12 and a walk of 24, the curb's decal takes 0 to 12 and
            // the walk's 12 to 36.
            const float part = walk ? e * Width / StripWidth : e * CurbWidth / StripWidth;
            const float start = walk ? e - part : 0.0f;
            if (!(part > 1e-5f))
                continue;
            // Coordinates relative to the joint: x is the distance to either side of its line, z
            // the distance along it from the curb line.
            const auto local = [&](const Vec3& p, float& x, float& z) {
                const float px = p.x - joint->inner[0], pz = p.z - joint->inner[1];
                x = px * dz - pz * dx;
                z = px * dx + pz * dz;
            };
            for (const ModelMesh* mesh : made) {
                if (!mesh->data)
                    continue;
                const std::vector<MeshVertex>& vs = mesh->data->vertices;
                const std::vector<uint32_t>& is = mesh->data->indices;
                for (size_t k = 0; k + 2 < is.size(); k += 3) {
                    float xs[3], zs[3];
                    bool valid = true;
                    for (int m = 0; m < 3; ++m) {
                        if (is[k + m] >= vs.size()) {
                            valid = false;
                            break;
                        }
                        local(vs[is[k + m]].position, xs[m], zs[m]);
                    }
                    if (!valid)
                        continue;
                    // The box test is quick and discards most triangles far from the joint before
                    // the exact clipping. The margin of 0.1 keeps triangles that just touch the
                    // decal's edge.
                    const float half = t / 2.0f + 0.1f;
                    if (std::max({xs[0], xs[1], xs[2]}) < -half || std::min({xs[0], xs[1], xs[2]}) > half ||
                        std::max({zs[0], zs[1], zs[2]}) < -0.1f || std::min({zs[0], zs[1], zs[2]}) > e + 0.1f)
                        continue;
                    // A triangle beside the joint whose box only touches the decal's gets none.
                    const std::vector<Vec2> local2 = {{xs[0], zs[0]}, {xs[1], zs[1]}, {xs[2], zs[2]}};
                    if (ClipPolygonToRect(local2, {-half, -0.1f, half, e + 0.1f}).size() < 3)
                        continue;
                    MeshVertex copy[3];
                    for (int m = 0; m < 3; ++m) {
                        copy[m] = vs[is[k + m]];
                        // The triangle is copied whole, not cut. On a walk, x from -2.25 to 2.25
                        // maps to u from 0.25 to 0.75, and the walk's width to v from 0.0625 to
                        // 0.9375; parts farther out get coordinates beyond that.
                        copy[m].u = 0.5f + s * xs[m] / t;
                        copy[m].v = 0.5f + a * ((zs[m] - start) / part - 0.5f);
                    }
                    target->AddTriangle(copy[0], copy[1], copy[2]);
                }
            }
        }
    // The meshes are handed over last because the decal pass above still reads their vertices and
    // indices.
    meshPart->AddMeshes(made);
}

void Sidewalk::BuildMesh()
{
    const bool closed = OutlineClosed();
    JointLines.clear();
    plannedJoints.clear();
    // m_decals points into the part tree that SetRoot replaces below, so it is cleared first and
    // set again if this build makes decals.
    m_decals = nullptr;
    PeakHeight = kBuilding;
    StripOutline.Clear();
    CurbLine.Clear();
    Model* model = GetModel();
    auto* meshPart = new Part(L"mesh", model);
    if (model)
        model->SetRoot(meshPart);
    // The early returns go through here so that the starting value of PeakHeight, far below any
    // ground, does not stay behind for the plan's depths.
    const auto finish = [&] {
        if (PeakHeight == kBuilding)
            PeakHeight = 0.0f;
        if (!model)
            DeletePart(meshPart);
    };
    // Curb type 0 adds no curb and a curb alone adds no walk. A curb of 12 beside a walk of 24
    // makes 36.
    StripWidth = (CurbType != 0 ? CurbWidth : 0.0f) + (IsCurb() ? 0.0f : Width);
    // Without a width there is no strip: every division by it below would be 0 / 0.
    if (!std::isfinite(StripWidth) || StripWidth < kMinStripWidth || !std::isfinite(Height)) {
        finish();
        return;
    }
    const float offset = SwitchSides ? -StripWidth : StripWidth;

    // The strip is laid out flat in plan; SweepSegment adds the ground's height later, vertex by
    // vertex.
    std::vector<Vec3> inner = m_shape.poly.points;
    for (Vec3& p : inner)
        p.y = 0.0f;
    std::vector<uint8_t> corners = GetCornerFlags(m_shape.poly.records);
    corners.resize(inner.size(), 0);
    std::vector<int32_t> removed;
    RemoveClosePoints(inner, closed, &removed, nullptr, 1e-5f);
    for (const int32_t index : removed)
        if (index >= 0 && size_t(index) < corners.size())
            corners.erase(corners.begin() + index);
    if (inner.size() < 2) {
        finish();
        return;
    }
    std::vector<Vec3> outer;
    PolyOffset offsetter(32.0);
    offsetter.Compute(inner, offset, closed);
    offsetter.GetResult(outer);
    // The curb line and the far edge are paired by index from here on, so an offset line that
    // gained or lost points cannot be used and the strip stays empty.
    if (outer.size() != inner.size()) {
        finish();
        return;
    }
    const size_t n = inner.size();
    std::vector<Vec3> centre(n);
    for (size_t i = 0; i < n; ++i)
        centre[i] = (inner[i] + outer[i]) * 0.5f;
    // Distances run along the middle of the strip. The last entry includes the way back to the
    // first point, which counts for a closed strip; an open one ends at entry n - 1.
    std::vector<float> lengths(n + 1, 0.0f);
    for (size_t i = 1; i <= n; ++i)
        lengths[i] = lengths[i - 1] + PlanDistance(centre[i - 1], centre[i % n]);
    const float length = closed ? lengths[n] : lengths[n - 1];

    std::vector<RampSpan> spans;
    ramps.CollectRampSpans(spans);
    std::vector<SectionRun> curbRuns, walkRuns;
    std::vector<MeshProfileRow*> curbRows, walkRows;
    // The curb goes first and fills plannedJoints; the walk's call then finds the list filled and
    // leaves it alone, so the joints run through curb and walk at the same places.
    if (CurbType != 0)
        BuildSectionRuns(length, spans, 0.0f, 0, plannedJoints, curbRuns, curbRows);
    if (!IsCurb())
        BuildSectionRuns(length, spans, CurbType != 0 ? CurbWidth : 0.0f, 1, plannedJoints, walkRuns, walkRows);

    // Joint lines, on the segment of the centre line that holds each joint.
    const size_t segments = closed ? n : n - 1;
    for (const float signedJoint : plannedJoints) {
        const bool isFalse = signedJoint < 0.0f;
        // The false joints stay in plannedJoints whatever the type, but get a line, and with it a
        // decal, just for type 2.
        if (isFalse && JointType != 2)
            continue;
        const float f = std::fabs(signedJoint);
        for (size_t k = 0; k < segments; ++k) {
            const float g = lengths[k], j = lengths[k + 1];
            // The tolerance lets a joint on a shared point match both segments; the break after
            // the first match keeps it from being added twice.
            if (!(g - 0.01f <= f && f <= j + 0.01f))
                continue;
            const size_t k1 = (k + 1) % n;
            const float t = j - g > 1e-9f ? std::clamp((f - g) / (j - g), 0.0f, 1.0f) : 0.0f;
            const Vec3 in = Lerp(inner[k], inner[k1], t);
            Vec3 out = Lerp(outer[k], outer[k1], t);
            const bool straight = !corners[k] && !corners[k1];
            const bool outerPoint = std::fabs(outer[k].x - outer[k1].x) <= 0.01f &&
                                    std::fabs(outer[k].z - outer[k1].z) <= 0.01f;
            // Beside a corner, joining equal fractions of both edges would slant the joint, so it
            // is set square to the curb line. With an offset of 36, a curb segment along x and the
            // far edge running from x = 36 to 100, a joint at x = 20 gives u = -0.25: it would
            // miss the far edge and is dropped. Where the far edge shrinks to a point, the slanted
            // line is kept.
            if (!straight && !outerPoint) {
                Vec3 d = inner[k1] - inner[k];
                d.y = 0.0f;
                Vec3Normalize(d);
                out = in + Vec3{-d.z, 0.0f, d.x} * offset;
                const Vec3 seg = outer[k1] - outer[k];
                const float segLength = seg.x * seg.x + seg.z * seg.z;
                if (segLength > 1e-5f) {
                    const float u = ((out.x - outer[k].x) * seg.x + (out.z - outer[k].z) * seg.z) / segLength;
                    if (u < -1e-5f || u > 1.00001f)
                        break;
                }
            }
            auto line = std::make_unique<JointLine>();
            line->inner[0] = in.x;
            line->inner[1] = in.z;
            line->outer[0] = out.x;
            line->outer[1] = out.z;
            line->falseJoint = isFalse;
            JointLines.push_back(std::move(line));
            break;
        }
    }

    // The order matches the texture and type tables below: walk joints, false walk joints, curb
    // joints. Both sweeps add to these meshes, so they are finished after the second one.
    Mesh walkExpansion(true), walkFalse(true), curbJoints(true);
    Mesh* decals[3] = {&walkExpansion, &walkFalse, &curbJoints};
    const auto sweep = [&](const std::vector<MeshProfileRow*>& rows, int piece, const ViewMaterial& look, int type) {
        if (rows.empty())
            return;
        const Material material(look.material3D, type, -1);
        std::vector<MeshProfileRow*> world;
        for (size_t k = 0; k < segments; ++k) {
            const size_t k1 = (k + 1) % n;
            SweepSegment(rows, world, inner[k], inner[k1], outer[k], outer[k1], lengths[k], lengths[k + 1],
                         corners[k] != 0, corners[k1] != 0);
        }
        BuildPieceMeshes(piece, world, meshPart, closed, decals, material);
        FreeRows(world);
    };
    // JointLines must be complete before the sweeps, because BuildPieceMeshes lays the decals
    // along them.
    sweep(curbRows, 0, CurbMaterial, kCurbSurface);
    sweep(walkRows, 1, SidewalkMaterial, kWalkSurface);
    FreeRows(curbRows);
    FreeRows(walkRows);

    if (model && (walkExpansion.indices.size() >= 3 || walkFalse.indices.size() >= 3 || curbJoints.indices.size() >= 3)) {
        auto* decalPart = new Part(L"Decals", model);
        decalPart->flags &= ~uint32_t(Part::CastsShadow);
        const float white[4] = {1, 1, 1, 1};
        std::vector<ModelMesh*> made;
        const ResourceRef* textures[3] = {&JointTexture, &FalseJointTexture, &CurbJointTexture};
        const int types[3] = {kWalkJointDecal, kWalkJointDecal, kCurbJointDecal};
        for (int d = 0; d < 3; ++d) {
            if (decals[d]->indices.size() < 3)
                continue;
            Material material(white, static_cast<Texture*>(textures[d]->Get()), types[d], -1, false);
            decals[d]->Finish(made, material);
        }
        decalPart->AddMeshes(made);
        // The mesh part is released from the model before it goes under a new root with the
        // decals, so that setting the root does not meet a part the model still holds. Without
        // decals the mesh part stays the root.
        Part* released = model->ReleaseRoot();
        auto* root = new Part(L"", model);
        root->AddChild(released);
        root->AddChild(decalPart);
        model->SetRoot(root);
        m_decals = decalPart;
    }
    if (PeakHeight == kBuilding)
        PeakHeight = 0.0f;

    std::vector<Vec3> strip;
    // A closed strip is outlined by its far edge alone. An open one runs back along the curb line
    // and out along the far edge, so three points give six: inner 2, 1, 0, then outer 0, 1, 2.
    if (closed) {
        strip = outer;
    } else {
        strip.assign(inner.rbegin(), inner.rend());
        strip.insert(strip.end(), outer.begin(), outer.end());
    }
    StripOutline.SetFromPoints(strip, std::vector<int>(strip.size(), CurvePoint::Line), true, 0);
    if (CurbType != 0 && CurbMaterial.CustomView && CurbMaterial.PlanLineStyle.type != 0) {
        // The line marks the side of the curb away from the drawn curve: a third of the way across
        // for a curb of 12 and a walk of 24, and the far edge itself for a curb alone.
        const float f = IsCurb() ? 1.0f : CurbWidth / (CurbWidth + Width);
        std::vector<Vec3> line(n);
        for (size_t i = 0; i < n; ++i)
            line[i] = Lerp(inner[i], outer[i], f);
        CurbLine.SetFromPoints(line, std::vector<int>(n, CurvePoint::Line), closed, 0);
    }
}
