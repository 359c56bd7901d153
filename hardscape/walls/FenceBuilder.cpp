#include "hardscape/walls/FenceBuilder.h"

#include "core/DesignReach.h"
#include "core/MathConst.h"
#include "core/TextCompare.h"
#include "hardscape/walls/FenceGate.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/SurfaceProbe.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGroundAndObjects = 2;  // the curves' surface mode that probes with 0x30000
constexpr float kNearPost = 8.0f;
constexpr float kPostWidth = 3.5f;
constexpr float kModelHeight = 72.0f;
constexpr float kBoardModelWidth = 6.0f;
// Heights of stepped sections are sampled once per inch; a huge section (a gate opening across
// a long segment) samples no finer than this many times.
constexpr float kMaxStepSamples = 100000.0f;
// A fence line comes from a design file: points miles apart, or so far out that a step of the
// post spacing no longer moves a float, must not lay out sections without end. Twenty thousand
// sections are some four miles of posts a foot apart.
constexpr size_t kMaxSections = 20000;

float PlanDistance(const Vec3& a, const Vec3& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Every mesh of the tree, hidden parts included, with its part's world matrix.
void CollectPieces(const Part* part, std::vector<FenceBuilder::Piece>& out)
{
    if (!part)
        return;
    for (const Part* child : part->children)
        CollectPieces(child, out);
    for (const ModelMesh* mesh : part->meshes)
        out.push_back({mesh, part->world});
}

std::vector<FenceBuilder::Piece> PiecesOf(Model* model)
{
    std::vector<FenceBuilder::Piece> pieces;
    if (model) {
        model->UpdateMatrices();
        CollectPieces(model->Root(), pieces);
    }
    return pieces;
}

void AppendPieces(Mesh& mesh, const std::vector<FenceBuilder::Piece>& pieces, const Mat4& matrix)
{
    for (const FenceBuilder::Piece& piece : pieces) {
        Mat4 m = piece.world;
        Mat4Multiply(m, matrix);
        mesh.AppendModelMesh(*piece.mesh, &m);
    }
}

// Exactly the identity (a tolerance of 0 would match nothing).
bool IsIdentity(const Mat4& m)
{
    for (int i = 0; i < 16; ++i)
        if (m.m[i] != kIdentityMatrix.m[i])
            return false;
    return true;
}

} // namespace

float FenceBuilder::GetGroundHeight(const Vec3& point)
{
    return SurfaceHeightForMode(point.x, point.z, kGroundAndObjects, 0);
}

float FenceBuilder::HeightAt(const Vec3& p) const
{
    return std::max(absolute ? p.y : GetGroundHeight(p), BaseHeight);
}

void FenceBuilder::InsertGateOpenings(std::vector<Vec3>& points, const std::vector<ObjectHandle>& gates,
                                      const Shape& outline, std::vector<int>& flags) const
{
    std::vector<GateSpan> spans;
    for (const ObjectHandle& handle : gates) {
        Object* o = Object::FromHandle(handle);
        if (!o || !o->IsKindOf(FenceGate::kClassId) || !o->HasHost())
            continue;
        const FenceGate& gate = *static_cast<const FenceGate*>(o);
        spans.push_back({gate.hostLink.ID, gate.hostLink.Dist, gate.Width});
    }
    InsertOpenings(points, spans, outline, kPostWidth, flags);
}

void FenceBuilder::InsertOpenings(std::vector<Vec3>& points, const std::vector<GateSpan>& spans, const Shape& outline,
                                  float postWidth, std::vector<int>& flags)
{
    const int n = int(points.size());
    flags.assign(points.size(), 0);
    if (n < 2 || outline.curves.empty())
        return;
    const Curve& curve = *outline.curves[0];
    struct End
    {
        int segment;
        float fraction;
    };
    std::vector<End> ends;
    for (const GateSpan& gate : spans) {
        int j = -1;
        for (int k = 0; k < int(curve.points.size()) && k < n; ++k)
            if (curve.points[size_t(k)].id == gate.pointId) {
                j = k;
                break;
            }
        // The last point of an open line starts no segment: the way back to the start is no
        // part of the fence.
        if (j < 0 || j >= n - 1)
            continue;
        const float length = Length(points[size_t(j + 1)] - points[size_t(j)]);
        // A segment without length has no fraction along it: no opening.
        if (!(length > 1e-5f) || !std::isfinite(length) || !std::isfinite(gate.width) || !std::isfinite(gate.dist))
            continue;
        const float half = (gate.width + postWidth) / length * 0.5f;
        ends.push_back({j, std::clamp(gate.dist - half, 0.0f, 1.0f)});
        ends.push_back({j, std::clamp(gate.dist + half, 0.0f, 1.0f)});
    }
    if (ends.empty())
        return;
    std::stable_sort(ends.begin(), ends.end(), [](const End& a, const End& b) {
        return a.segment != b.segment ? a.segment < b.segment : a.fraction < b.fraction;
    });
    std::vector<Vec3> rebuilt;
    std::vector<int> rebuiltFlags;
    size_t e = 0;
    for (int k = 0; k < n; ++k) {
        rebuilt.push_back(points[size_t(k)]);
        rebuiltFlags.push_back(0);
        const Vec3 a = points[size_t(k)];
        const Vec3 b = points[size_t(k + 1 < n ? k + 1 : 0)];
        int flag = 1;
        for (; e < ends.size() && ends[e].segment == k; ++e) {
            rebuilt.push_back(a + (b - a) * ends[e].fraction);
            rebuiltFlags.push_back(flag);
            flag = 1 - flag;
        }
        rebuiltFlags.back() = 0;
    }
    points.swap(rebuilt);
    flags.swap(rebuiltFlags);
}

float FenceBuilder::StepHeight(const Vec3& a, const Vec3& b) const
{
    float r = b.y;
    const float d = PlanDistance(a, b);
    if (!(d > 0.0f) || !std::isfinite(d))
        return r;
    const float step = std::max(1.0f, d / kMaxStepSamples);
    for (float s = 0.0f; s < d; s += step) {
        const float f = s / d;
        const Vec3 p{a.x + f * (b.x - a.x), a.y, a.z + f * (b.z - a.z)};
        const float h = absolute ? a.y : GetGroundHeight(p);
        r = std::max(r, std::max(h, BaseHeight));
    }
    return r;
}

void FenceBuilder::LayOutSections(const std::vector<Vec3>& P, const std::vector<int>& G, float D, bool stepped,
                                  bool closed, std::vector<FenceSection>& out) const
{
    out.clear();
    const int n = int(P.size());
    if (n == 0 || G.size() != P.size())
        return;
    Vec3 cur = P[0];
    cur.y = HeightAt(P[0]);
    for (int k = 1; k <= n;) {
        if (!closed && k == n)
            break;
        const Vec3 target = P[size_t(k == n ? 0 : k)];
        const int gap = G[size_t(k - 1)];
        const float u = PlanDistance(cur, target);
        if (!std::isfinite(u))
            break;
        if (out.size() >= kMaxSections)
            break;
        if (u > kNearPost) {
            const float f = (gap || u < D) ? 1.0f : D / u;
            Vec3 next{cur.x + f * (target.x - cur.x), 0.0f, cur.z + f * (target.z - cur.z)};
            if (f < 1.0f && !(PlanDistance(next, target) < u))
                break;
            next.y = absolute ? cur.y + f * (target.y - cur.y) : GetGroundHeight(next);
            next.y = std::max(next.y, BaseHeight);
            out.push_back({cur, next, stepped ? StepHeight(cur, next) : 0.0f, gap});
            cur = next;
            if (u <= D)
                ++k;
        } else {
            if (G[size_t(k == n ? 0 : k)]) {
                Vec3 next = target;
                next.y = HeightAt(target);
                out.push_back({cur, next, stepped ? StepHeight(cur, next) : 0.0f, gap});
                cur = next;
            }
            ++k;
        }
    }
}

void FenceBuilder::AddPost(Part* root, Mesh& mesh, const std::vector<Piece>& posts, const std::vector<Piece>& caps,
                           const Material& material, const Vec3& base, float height, float angle)
{
    ++postCount;
    // A post model without meshes places nothing: its matrix is not made.
    if (!posts.empty()) {
        Mat4 m = kIdentityMatrix;
        Mat4RotateY(m, angle);
        if (height / kModelHeight != 1.0f)
            Mat4Scale(m, 1.0f, height / kModelHeight, 1.0f);
        if (base.x != 0.0f || base.y != 0.0f || base.z != 0.0f)
            Mat4Translate(m, base.x, base.y, base.z);
        AppendPieces(mesh, posts, m);
    }
    if (caps.empty() || !root)
        return;
    auto* cap = new Part(L"", root->owner);
    Mat4 local = kIdentityMatrix;
    Mat4RotateY(local, angle);
    Mat4Translate(local, base.x, base.y + height, base.z);
    if (!Mat4NearlyEqual(local, cap->local, 1e-5f) && root->owner)
        root->owner->MarkChanged();
    cap->local = local;
    root->AddChild(cap);
    for (const Piece& piece : caps) {
        auto* shared = new ModelMesh;
        shared->sharesGeometry = true;
        shared->data = piece.mesh->data;
        shared->material = EqualNoCase(piece.mesh->material.name, L"wood") ? material : piece.mesh->material;
        Part* holder = cap;
        // The cap list stands each cap centred on its post through the model's own matrices.
        if (!IsIdentity(piece.world)) {
            holder = new Part(L"", root->owner);
            holder->local = piece.world;
            cap->AddChild(holder);
        }
        holder->AddMeshes({shared});
    }
}

void FenceBuilder::AddRails(Mesh& mesh, const std::vector<Piece>& rails, const Vec3& S, float H, int N,
                            const Vec3& d, float R, float c)
{
    if (N < 1)
        return;
    // The rails of a section differ only in their height: the rest of their matrix is made once,
    // and not at all when the rail model has no meshes to place.
    Mat4 orient, turned = kIdentityMatrix;
    if (!rails.empty()) {
        Mat4Orient(orient, {0, 0, 0}, d, {0, 1, 0});
        const float s = R / kModelHeight;
        if (s != 1.0f)
            Mat4Scale(turned, s, 1.0f, 1.0f);
        Mat4RotateY(turned, -kPi * 0.5f);
    }
    const float lo = S.y + c;
    const float hi = std::max(lo, S.y + H - c);
    for (int i = 0; i < N; ++i) {
        const float y = N == 1 ? S.y + H * 0.5f : lo + (hi - lo) / float(N - 1) * float(i);
        railHeights.push_back(y);
        if (rails.empty())
            continue;
        Mat4 m = turned;
        Mat4 o = orient;
        o.m[12] = S.x;
        o.m[13] = y;
        o.m[14] = S.z;
        Mat4Multiply(m, o);
        AppendPieces(mesh, rails, m);
    }
}

void FenceBuilder::AddBoards(Mesh& mesh, const std::vector<Piece>& pieces, const Vec3& S, const Vec3& E, float a,
                             float w, float h, float s, float f, bool switchSides, bool shadowBox)
{
    const float L = PlanDistance(S, E);
    const float count = std::trunc((L - s - kPostWidth) / (w + s));
    if (!(count > 0.0f) || !std::isfinite(count))
        return;
    const int n = int(std::min(count, 1e6f));
    const float t = (L - kPostWidth - float(n) * w) / float(n + 1);
    float u = t / (L - kPostWidth) + 1.75f / L;
    const float du = (t + w) / L;
    const float v = (h - f) / kModelHeight;
    const float g = w / kBoardModelWidth;
    // The boards of a section differ only in their place along it and in the way they face: the
    // rest of a board's matrix is made once for each way, by the same steps, and not at all when
    // the board model has no meshes to place.
    Mat4 faced[2];
    bool made[2] = {false, false};
    const size_t before = boards.size();
    boards.resize(before + size_t(n));
    BoardPlace* const placed = boards.data() + before;
    // Shadow-box boards alternate sides; the others all face the fence's one side.
    const float fixedSide = switchSides ? -1.0f : 1.0f;
    const auto sideOf = [shadowBox, fixedSide](int c) {
        return shadowBox ? ((c & 1) != 0 ? -1.0f : 1.0f) : fixedSide;
    };
    if (pieces.empty()) {
        // Only the places: a design of many fences without board models counts its boards
        // through this loop alone, the counter kept out of memory.
        int c = boardCounter;
        for (int i = 0; i < n; ++i, ++c) {
            placed[i] = {u, sideOf(c)};
            u += du;
        }
        boardCounter = c;
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int c = boardCounter++;
        const bool odd = (c & 1) != 0;
        const float side = sideOf(c);
        placed[i] = {u, side};
        Mat4& base = faced[odd ? 1 : 0];
        if (!made[odd ? 1 : 0]) {
            made[odd ? 1 : 0] = true;
            base = kIdentityMatrix;
            if (odd)
                Mat4RotateY(base, kPi);
            Mat4Translate(base, 3.0f, 0.0f, 1.25f * side);
            if (g != 1.0f || v != 1.0f)
                Mat4Scale(base, g, v, 1.0f);
            Mat4RotateY(base, a);
        }
        Mat4 m = base;
        const Vec3 p{S.x + u * (E.x - S.x), S.y + u * (E.y - S.y) + f, S.z + u * (E.z - S.z)};
        if (p.x != 0.0f || p.y != 0.0f || p.z != 0.0f)
            Mat4Translate(m, p.x, p.y, p.z);
        AppendPieces(mesh, pieces, m);
        u += du;
    }
}

void FenceBuilder::BuildPickModel(Model* pickModel, const std::vector<Vec3>& B, const std::vector<float>& K,
                                  const std::vector<int>* gaps)
{
    if (!pickModel)
        return;
    pickModel->ResetParts();
    Mesh mesh;
    for (size_t i = 0; i + 1 < B.size() && i + 1 < K.size(); ++i) {
        if (gaps && i < gaps->size() && (*gaps)[i])
            continue;
        const Vec3 b0 = B[i], b1 = B[i + 1];
        const Vec3 t0 = b0 + Vec3{0, K[i], 0}, t1 = b1 + Vec3{0, K[i + 1], 0};
        mesh.AddQuadMapped(b0, t0, t1, b1, 0.0f);
        mesh.AddQuadMapped(b1, t1, t0, b0, 0.0f);
        const float dx = b1.x - b0.x, dz = b1.z - b0.z;
        const float o = Length(t1 - b0);
        const float scale = o <= 1e-5f ? 12.0f : 12.0f / o;
        const Vec3 off{dz * scale, 0.0f, -dx * scale};
        mesh.AddQuadMapped(t0 + off, t0 - off, t1 - off, t1 + off, 0.0f);
        mesh.AddQuadMapped(t1 + off, t1 - off, t0 - off, t0 + off, 0.0f);
    }
    if (mesh.indices.empty())
        return;
    std::vector<ModelMesh*> made;
    mesh.Finish(made, Material());
    pickModel->Root()->AddMeshes(made);
    pickModel->MarkChanged();
}

bool FenceBuilder::Build(Model* fenceModel, Model* boardModel, Model* capModel, Model* postModel, Model* railModel,
                         const Shape& outline, float PostHeight, float baseHeight, bool isAbsolute, Texture* texture,
                         float BoardWidth, float BoardHeight, float BoardSpacing, float BoardOffset, float PostSpacing,
                         float RailOffset, int RailStyle, bool Stepped, bool SwitchSides, bool ShadowBox, int NumRails,
                         const std::vector<ObjectHandle>& Gates, Model* pickModel, float& FenceLength)
{
    FenceLength = 0.0f;
    BaseHeight = baseHeight;
    absolute = isAbsolute;
    sections.clear();
    postBases.clear();
    postHeights.clear();
    postGaps.clear();
    railHeights.clear();
    boards.clear();
    postCount = 0;

    const std::vector<Piece> boardPieces = PiecesOf(boardModel);
    const std::vector<Piece> postPieces = PiecesOf(postModel);
    const std::vector<Piece> railPieces = PiecesOf(railModel);
    const std::vector<Piece> capPieces = PiecesOf(capModel);

    Part* root = nullptr;
    if (fenceModel) {
        fenceModel->ResetParts();
        root = fenceModel->Root();
    }

    // The builder's own lists, emptied: a builder kept for the thread keeps their room.
    std::vector<Vec3>& points = m_points;
    points.clear();
    if (!outline.curves.empty()) {
        points.reserve(outline.curves[0]->points.size());
        for (const CurvePoint& p : outline.curves[0]->points)
            points.push_back(outline.ToWorld(p.position));
    }

    const float white[4] = {1, 1, 1, 1};
    const Material material(white, texture, 0, -1, false);

    if (!WithinDesignReach(points))
        points.clear();
    std::vector<int>& flags = m_flags;
    InsertGateOpenings(points, Gates, outline, flags);
    const size_t n = points.size();
    const bool closed = n > 2 && std::fabs(points[0].x - points[n - 1].x) <= 1e-5f &&
                        std::fabs(points[0].y - points[n - 1].y) <= 1e-5f &&
                        std::fabs(points[0].z - points[n - 1].z) <= 1e-5f;
    LayOutSections(points, flags, PostSpacing, Stepped, closed, sections);

    // The direction and the angle of a section only place the posts, caps, rails and boards
    // along it: models without meshes place none, and a design of many fences spared a root, a
    // division and an arc cosine a section.
    const bool placesPieces =
        !postPieces.empty() || !capPieces.empty() || !boardPieces.empty() || !railPieces.empty();
    // Summed here, not through the reference, which went to memory and back for every section.
    float length = 0.0f;
    Mesh mesh;
    for (size_t i = 0; i < sections.size(); ++i) {
        const FenceSection& section = sections[i];
        Vec3 S = section.start, E = section.end;
        const float J = section.stepHeight;
        float K = PostHeight;
        if (Stepped) {
            S.y = E.y = J;
            const float previous = i > 0 ? sections[i - 1].stepHeight : closed ? sections.back().stepHeight : J;
            K = std::max(J, previous) + PostHeight - section.start.y;
        }
        Vec3 d = E - S;
        float R = 0.0f, angle = 0.0f;
        if (placesPieces) {
            R = Length(d);
            if (R > 1e-5f)
                d = d * (1.0f / R);
            Vec3 plan{d.x, 0.0f, d.z};
            if (Vec3Normalize(plan) >= 1e-5f) {
                angle = std::acos(std::clamp(plan.x, -1.0f, 1.0f));
                if (plan.z > 0.0f)
                    angle = -angle;
            }
        }
        AddPost(root, mesh, postPieces, capPieces, material, section.start, K, angle);
        postBases.push_back(section.start);
        postHeights.push_back(K);
        postGaps.push_back(section.gap);
        if (!section.gap) {
            if (NumRails != 0)
                AddRails(mesh, railPieces, S, PostHeight, NumRails, d, R, RailOffset + 1.75f);
            if (RailStyle != 1)
                AddBoards(mesh, boardPieces, S, E, angle, BoardWidth, BoardHeight, BoardSpacing, BoardOffset,
                          SwitchSides, ShadowBox);
            length += PlanDistance(section.start, section.end);
        }
        if (i + 1 == sections.size()) {
            Vec3 endBase = section.end;
            if (Stepped)
                endBase.y = J;
            postBases.push_back(endBase);
            postHeights.push_back(PostHeight);
            if (!closed || section.gap)
                AddPost(root, mesh, postPieces, capPieces, material, endBase, PostHeight, angle);
        }
    }
    FenceLength = length;
    if (root && !mesh.indices.empty()) {
        std::vector<ModelMesh*> made;
        mesh.Finish(made, material);
        root->AddMeshes(made);
    }
    if (fenceModel)
        fenceModel->MarkChanged();
    BuildPickModel(pickModel, postBases, postHeights, &postGaps);
    return true;
}
