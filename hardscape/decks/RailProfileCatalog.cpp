/*
 * Turns the parts of a railing model into rail cross-sections and sweeps a chosen one along a
 * polyline as mesh geometry. Loading happens on first use: the parts whose names match a prefix
 * are traced into closed outlines, measured, named and sorted by number, and a choice string is
 * made from the sorted list. BuildRail then places one copy of the outline at each polyline point,
 * joins neighbouring copies with quads and caps the ends on request. Ordinary profiles take the
 * caller's material, while chrome ones get their own.
 */
#include "hardscape/decks/RailProfileCatalog.h"

#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/WeldVertices.h"
#include "objects/DesignHost.h"
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// Tolerance for each axis on its own, not for the distance between two points.
constexpr float kSame = 0.01f;
// Texture units per unit of length: 25 units along a surface advance the coordinate by 2.
constexpr float kUPerInch = 1.0f / 12.5f;

bool Near(const Vec3& a, const Vec3& b)
{
    return std::fabs(a.x - b.x) < kSame && std::fabs(a.y - b.y) < kSame && std::fabs(a.z - b.z) < kSame;
}

// Nearest whole number, halves away from zero.
float RoundHalfAway(float v) { return v < 0 ? -std::floor(-v + 0.5f) : std::floor(v + 0.5f); }

Vec3 Transformed(const Mat4& m, const Vec3& p)
{
    Vec3 out = p;
    Mat4TransformPoints(m, &out, 1);
    return out;
}

// Applies only the rotation and scale rows, so translation cannot bend a normal, and renormalises
// because a scale would change the length.
Vec3 TransformedDirection(const Mat4& m, const Vec3& d)
{
    Vec3 out{d.x * m.m[0] + d.y * m.m[4] + d.z * m.m[8], d.x * m.m[1] + d.y * m.m[5] + d.z * m.m[9],
             d.x * m.m[2] + d.y * m.m[6] + d.z * m.m[10]};
    Vec3Normalize(out);
    return out;
}

} // namespace

bool RailProfileNumberLess(const RailProfile& a, const RailProfile& b) { return a.number < b.number; }

// The choice text is derived from the profiles, so both go together; the empty list also makes the
// next Load read the model again.
void RailProfileCatalog::Release()
{
    profiles.clear();
    choiceText.clear();
}

void RailProfileCatalog::Load()
{
    // The list doubles as the loaded flag, so a load that yielded no profile is tried again on the
    // next call.
    if (!profiles.empty())
        return;
    Model* model = TheDesignHost().LoadModelCopy(kRailingModel);
    if (!model)
        return;
    // Brings the part matrices up to date before the tree is searched.
    model->UpdateMatrices();
    if (model->Root())
        LoadFromPart(*model->Root());
}

void RailProfileCatalog::LoadFromPart(Part& root)
{
    std::vector<PartPlacement> parts;
    root.FindByPrefix(Prefix(), parts, kIdentityMatrix, true);
    for (const PartPlacement& placement : parts)
        if (placement.part)
            AddProfile(*placement.part, Prefix());
    // Must come before the text is built, so that entry i of the text describes profiles[i]. The
    // stable sort keeps equal numbers in the order they were found.
    std::stable_sort(profiles.begin(), profiles.end(), RailProfileNumberLess);
    choiceText.clear();
    for (size_t i = 0; i < profiles.size(); ++i) {
        if (i)
            choiceText += L",";
        choiceText += L"#GDIHANDLE#" + std::to_wstring(profiles[i].thumbnail) + L"#" + profiles[i].label;
    }
}

// Recovers the 2D section from an extruded part by walking the edges its side triangles have on
// the back face. Only the first mesh counts, and a part without a closed back outline adds no
// profile.
void RailProfileCatalog::AddProfile(Part& part, const std::wstring& prefix)
{
    std::vector<ModelMesh*> meshes;
    part.CollectMeshes(meshes, true, 0);
    if (meshes.empty() || !meshes[0] || !meshes[0]->data)
        return;
    const MeshData& data = *meshes[0]->data;
    const Box3 box = data.bounds;
    if (Box3IsEmpty(box))
        return;
    const std::vector<MeshVertex>& v = data.vertices;
    const std::vector<uint32_t>& idx = data.indices;
    const size_t triangles = idx.size() / 3;
    // Checked before the lambdas below index the vertices; one index out of range rejects the
    // part.
    for (uint32_t i : idx)
        if (i >= v.size())
            return;
    // Back means within 1 unit of the lowest z, so a part less than 1 unit deep has no front
    // corner and yields no outline.
    auto back = [&](uint32_t i) { return v[i].position.z < box.minZ + 1.0f; };
    std::vector<uint8_t> used(triangles, 0);
    for (size_t t = 0; t < triangles; ++t) {
        const Vec3& a = v[idx[3 * t]].position;
        const Vec3& b = v[idx[3 * t + 1]].position;
        const Vec3& c = v[idx[3 * t + 2]].position;
        // Triangles with coinciding corners are marked as used up front, since a zero-length edge
        // would stall or falsely close the trace.
        if (Near(a, b) || Near(b, c) || Near(a, c))
            used[t] = 1;
    }
    // The rotation of a triangle whose first two corners lie at the back and whose third lies
    // in front; -1 when none does.
    auto rotation = [&](size_t t, int& r) {
        for (r = 0; r < 3; ++r) {
            const uint32_t a = idx[3 * t + size_t(r)], b = idx[3 * t + size_t((r + 1) % 3)],
                           c = idx[3 * t + size_t((r + 2) % 3)];
            if (back(a) && back(b) && !back(c))
                return true;
        }
        return false;
    };
    std::vector<uint32_t> loop;
    for (size_t t = 0; t < triangles && loop.empty(); ++t) {
        int r = 0;
        if (used[t] || !rotation(t, r))
            continue;
        used[t] = 1;
        // The edge is stored second corner first, and the trace goes on from the first corner, now
        // at the end of the loop.
        loop.push_back(idx[3 * t + size_t((r + 1) % 3)]);
        loop.push_back(idx[3 * t + size_t(r)]);
    }
    if (loop.empty())
        return;
    // Each step takes one triangle, so a malformed part cannot keep the trace going for ever.
    bool closed = Near(v[loop.back()].position, v[loop.front()].position);
    for (size_t step = 0; step < triangles && !closed; ++step) {
        bool extended = false;
        for (size_t t = 0; t < triangles && !extended; ++t) {
            if (used[t])
                continue;
            for (int r = 0; r < 3; ++r) {
                const uint32_t a = idx[3 * t + size_t(r)], b = idx[3 * t + size_t((r + 1) % 3)],
                               c = idx[3 * t + size_t((r + 2) % 3)];
                // Neighbours are matched by position, not index, because faces may have their own
                // copies of a corner. Both ends of the edge are pushed, so a corner appears twice,
                // each time with its own face's normal. A rectangular section thus gives 4 edges
                // and 8 outline vertices, the last lying on the first.
                if (Near(v[b].position, v[loop.back()].position) && back(a) && !back(c)) {
                    used[t] = 1;
                    loop.push_back(b);
                    loop.push_back(a);
                    extended = true;
                    break;
                }
            }
        }
        if (!extended)
            break;
        closed = Near(v[loop.back()].position, v[loop.front()].position);
    }
    if (!closed)
        return;

    RailProfile profile;
    float travelled = 0.0f;
    for (size_t i = 0; i < loop.size(); ++i) {
        MeshVertex vertex = v[loop[i]];
        // The doubled corners add almost nothing here, so u runs on smoothly around the section.
        if (i > 0)
            travelled += Length(v[loop[i]].position - v[loop[i - 1]].position);
        // Moves the back face to z = 0, so the outline lies at the polyline point when it is
        // placed.
        vertex.position.z -= box.minZ;
        vertex.u = travelled * kUPerInch;
        profile.outline.push_back(vertex);
    }

    std::wstring rest = part.name.size() > prefix.size() ? part.name.substr(prefix.size()) : std::wstring();
    if (rest.size() > 258)
        rest.resize(258);
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= L'0' && rest[digits] <= L'9')
        ++digits;
    // At most nine digits are converted, which always fits an int. "12_chrome" gives number 12 and
    // the chrome flag; "3Round" gives number 3 and the name "Round".
    profile.number = digits ? int(std::wcstol(rest.substr(0, std::min<size_t>(digits, 9)).c_str(), nullptr, 10)) : 0;
    std::wstring suffix = rest.substr(digits);
    if (EqualNoCase(suffix, L"_chrome")) {
        profile.chrome = true;
        suffix.clear();
    }
    if (!suffix.empty()) {
        profile.label = profile.name = suffix;
    } else {
        // The added 0.1 favours rounding up: 3.45 becomes 3.55 and shows as 4, while 3.3 becomes
        // 3.4 and shows as 3.
        const float w = RoundHalfAway(box.maxX - box.minX + 0.1f);
        const float h = RoundHalfAway(box.maxY - box.minY + 0.1f);
        profile.name = L"(" + FormatValue(kValueLength, w, 0) + L" x " + FormatValue(kValueLength, h, 0) + L")";
        if (profile.chrome)
            profile.name = StringTable::Text(8457) + L" " + profile.name;
        profile.label = StringTable::Text(top ? 8390 : 8391) + L" " + std::to_wstring(profile.number + 1) + L" " +
                        profile.name;
    }
    // Twice the larger reach from x = 0, so an off-centre section from -1 to 2 counts as 4 wide.
    profile.width = 2.0f * std::max(std::fabs(box.maxX), std::fabs(box.minX));
    // Measured from y = 0, upwards for top rails and downwards for bottom rails, and at least
    // 0.25.
    profile.height = std::max(0.25f, top ? box.maxY : -box.minY);
    profile.box = box;
    profiles.push_back(std::move(profile));
}

void RailProfileCatalog::BuildRail(std::vector<ModelMesh*>& out, int index, const std::vector<Vec3>& polyline,
                                   const std::vector<Vec3>& mitreDirections, const std::vector<float>& mitreScales,
                                   const Material& material, bool startCap, bool endCap)
{
    Load();
    const RailProfile* profile = At(index);
    // Each point needs its own mitre direction, whereas missing mitre scales count as 1.
    if (!profile || profile->outline.empty() || polyline.size() < 2 || mitreDirections.size() != polyline.size())
        return;
    const std::vector<MeshVertex>& outline = profile->outline;
    const size_t n = polyline.size(), m = outline.size();
    std::vector<std::vector<MeshVertex>> rings(n);
    std::vector<Mat4> ringMatrices(n);
    for (size_t i = 0; i < n; ++i) {
        const float s = i < mitreScales.size() ? mitreScales[i] : 1.0f;
        Mat4 ring = kIdentityMatrix;
        // Scale comes first, while x still runs across the profile, so only the width is stretched
        // along the mitre; then the ring is turned and moved to its point.
        if (s != 1.0f)
            Mat4Scale(ring, s, 1.0f, 1.0f);
        Mat4RotateY(ring, float(M_PI) + HeadingAngle(mitreDirections[i]));
        Mat4Translate(ring, polyline[i].x, polyline[i].y, polyline[i].z);
        ringMatrices[i] = ring;
        // Normals follow the segment, not the mitre, and take no stretch; after the first point it
        // is the segment arriving at the point.
        Vec3 d = i == 0 ? polyline[1] - polyline[0] : polyline[i] - polyline[i - 1];
        Vec3Normalize(d);
        Mat4 normalMatrix = kIdentityMatrix;
        Mat4RotateY(normalMatrix, float(M_PI) + HeadingAngle({-d.z, d.y, d.x}));
        rings[i].resize(m);
        for (size_t j = 0; j < m; ++j) {
            MeshVertex vertex;
            vertex.position = Transformed(ring, outline[j].position);
            vertex.normal = TransformedDirection(normalMatrix, outline[j].normal);
            vertex.u = outline[j].u;
            float along = 0.0f;
            if (i == 0) {
                Vec3 first = polyline[1] - polyline[0];
                Vec3Normalize(first);
                const Vec3 across{-first.z, first.y, first.x};
                const float c = std::clamp(Dot(across, mitreDirections[0]), -1.0f, 1.0f);
                // A mitred start shifts each outline point along the rail in proportion to its x.
                // At 45 degrees the tangent is 1, so x = 2 starts at 2 and v = 0.16. The clamp
                // keeps rounding from taking acos out of its domain.
                along = std::tan(std::acos(c)) * outline[j].position.x;
                if (!std::isfinite(along))
                    along = 0.0f;
            } else {
                // Continues from the same outline vertex in the previous ring, so rings must be
                // filled in order: v = 0.8 means 10 units, and 5 more give v = 1.2.
                along = rings[i - 1][j].v / kUPerInch + Length(vertex.position - rings[i - 1][j].position);
            }
            vertex.v = along * kUPerInch;
            rings[i][j] = vertex;
        }
    }
    Mesh mesh(false);
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = 0; j < m; ++j) {
            // Wraps the last outline vertex round to the first.
            const size_t k = (j + 1) % m;
            mesh.AddQuad(rings[i][j], rings[i + 1][j], rings[i + 1][k], rings[i][k]);
        }
    auto cap = [&](const Mat4& ring, bool reverse, const Vec3& normal) {
        std::vector<Vec3> points;
        // The end cap walks the outline backwards, so its winding is opposite to the start cap's
        // and agrees with its reversed normal.
        for (size_t j = 0; j < m; ++j)
            points.push_back(Transformed(ring, outline[reverse ? m - 1 - j : j].position));
        Mat4 frame;
        Mat4FromPoints(frame, Transformed(ring, {0, 0, 0}), Transformed(ring, {profile->width, 0, 0}), normal, 0.08f);
        mesh.AddPolygon(&points, 1, normal, frame);
    };
    if (startCap) {
        const Vec3& m0 = mitreDirections.front();
        // For travel along +x with mitre direction (0, 0, 1) this normal is -x, facing back out of
        // the rail; the end cap below gets +x.
        cap(ringMatrices.front(), false, {-m0.z, m0.y, m0.x});
    }
    if (endCap) {
        const Vec3& mn = mitreDirections.back();
        cap(ringMatrices.back(), true, {mn.z, -mn.y, -mn.x});
    }
    if (!profile->chrome) {
        mesh.Finish(out, material);
        return;
    }
    DesignHost& design = TheDesignHost();
    Texture* chrome = design.LoadTexture(kChromeTexture, 0);
    if (!chrome)
        chrome = design.LoadTexture(L"data\\default\\default_white.dds", 0);
    const float white[4] = {1, 1, 1, 1};
    Material shiny(white, chrome, 0, -1, true);
    // The chrome reflection preset, as the material option "shader_chrome" selects it.
    shiny.Pbr[0] = 1.0f;
    shiny.Pbr[1] = 0.925f;
    shiny.Pbr[2] = 0.0f;
    if (mesh.indices.size() < 3)
        return;
    WeldableList<MeshVertex> vertices;
    vertices.Items = mesh.Vertices();
    std::vector<uint32_t> indices = mesh.indices;
    // Welding works on copies and may renumber the indices, so the mesh is made from both welded
    // lists.
    WeldVertices(vertices, indices, 1e-5f);
    if (ModelMesh* made = CreateModelMesh(shiny, indices, vertices.Items, false))
        out.push_back(made);
}
