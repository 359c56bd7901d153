// Editing a custom model below the object: its points (modes 0 and 1) or its triangles (mode 2),
// picked, moved, inserted, deleted and put back from whole-mesh snapshots, mirrored, and grown
// as polygon selections.
#include "catalog/CustomModel.h"

#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/Rect2.h"
#include "core/ScreenScale.h"
#include "core/TextUtil.h"
#include "core/Vec2.h"
#include "core/ViewRect.h"
#include "objects/DesignHost.h"
#include "platform/window/WindowMessages.h"
#include "render/MeshMath.h"
#include "render/Model.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/DrawOverlayTriangles.h"
#include "render/DrawSprite.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"
#include "render/Texture.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeSubObjectInfo.h"
#include "tools/ToolHost.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Bit 30 tells a triangle id from a point id: triangle 5 is 0x40000005. Edge ids use the top two
// bits differently, as the edge number, so the same value there means edge 1 of triangle 5.
constexpr int kTriBit = 0x40000000;
// Translucent red over the picked and selected triangles.
constexpr uint32_t kOverlayColour = 0x200000FF;

bool IsTriId(int id) { return (id & kTriBit) != 0; }
// Dropping both top bits means the result can't be negative, so callers need to check it just
// against the triangle count.
int TriIndex(int id) { return id & 0x3FFFFFFF; }

// Appends the value's bytes as they lie in memory. The width of T is thus part of the snapshot
// format, which is why callers cast to int32_t or uint16_t first.
template <class T>
void Put(std::vector<uint8_t>& out, const T& value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

struct Reader
{
    // A reference, so the block has to outlive the reader. A failed read leaves both the value and
    // the position as they were.
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    template <class T>
    bool Get(T& value)
    {
        // If the position lies past the end, the unsigned subtraction wraps to a huge number and
        // passes the first test; the second one catches it.
        if (bytes.size() - at < sizeof(T) || at > bytes.size())
            return false;
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return true;
    }
};

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3.
float RoundPixel(float v) { return v < 0 ? -std::floor(-v + 0.5f) : std::floor(v + 0.5f); }

// The display scale, at least 1.
float PixelScale()
{
    // Scaling 1000 instead of 1 keeps three decimals of the factor: 1500 comes back as 1.5.
    const float s = float(ScaleForDpi(1000)) / 1000.0f;
    return s < 1 ? 1.0f : s;
}

} // namespace

std::vector<Texture*> ReadTextureList(const std::vector<uint8_t>& block, size_t& offset)
{
    Reader r{block, offset};
    // Starting with one name makes n separators give n + 1 entries, so the texture numbers stored
    // with the triangles stay in step. The text "a\n\nb" gives three entries, the middle one null.
    std::vector<std::wstring> names(1);
    uint16_t c = 0;
    while (r.Get(c) && c != 0) {
        if (c == L'\n')
            names.emplace_back();
        else
            names.back() += wchar_t(c);
    }
    offset = r.at;
    std::vector<Texture*> textures;
    for (const std::wstring& name : names)
        textures.push_back(name.empty() ? nullptr : TheDesignHost().LoadTexture(name, 0));
    return textures;
}

Vec3 CustomModel::WorldPoint(int vertex) const
{
    Vec3 p = vertices[size_t(vertex)].position;
    return TransformPoint(p, GetTransform());
}

float CustomModel::GetTriangleArea(int tri) const
{
    // The corners go through the world transform first, so the object's scale counts in the area.
    // The index isn't checked here.
    const CustomModelTri& t = *tris[size_t(tri)];
    return PolygonArea3D({WorldPoint(t.corners[0]), WorldPoint(t.corners[1]), WorldPoint(t.corners[2])});
}

// ---- Selection ----

void CustomModel::ToggleSubObjectSelected(int id, bool on)
{
    // Triangles keep their selection in a flag bit and points in a byte of their own, so each mode
    // has a separate selection and separate cached lists to drop. The model isn't marked as
    // changed, since selecting leaves the geometry alone.
    if (editMode == 2) {
        const int i = TriIndex(id);
        if (i >= 0 && i < int(tris.size())) {
            if (on)
                tris[size_t(i)]->flags |= CustomModelTri::Selected;
            else
                tris[size_t(i)]->flags &= ~uint32_t(CustomModelTri::Selected);
        }
        DropSelectedTris();
        return;
    }
    if (id >= 0 && id < int(vertices.size()))
        vertices[size_t(id)].selected = on ? 1 : 0;
    m_selectedVerticesValid = false;
}

void CustomModel::ClearSubObjectSelection()
{
    // Clears the current mode's selection and leaves that of the other kind in place.
    if (editMode == 2) {
        for (auto& t : tris)
            t->flags &= ~uint32_t(CustomModelTri::Selected);
        DropSelectedTris();
        return;
    }
    for (CustomModelVertex& v : vertices)
        v.selected = 0;
    m_selectedVerticesValid = false;
}

bool CustomModel::IsSubObjectSelected(int id) const
{
    if (editMode == 2) {
        const int i = TriIndex(id);
        return i >= 0 && i < int(tris.size()) && (tris[size_t(i)]->flags & CustomModelTri::Selected);
    }
    return id >= 0 && id < int(vertices.size()) && vertices[size_t(id)].selected;
}

void CustomModel::ListSubObjects(std::vector<int>& ids) const
{
    // Ids are appended; what the list already holds stays.
    if (editMode == 2) {
        for (size_t i = 0; i < tris.size(); ++i)
            ids.push_back(int(i) | kTriBit);
        return;
    }
    for (size_t i = 0; i < vertices.size(); ++i)
        ids.push_back(int(i));
}

int CustomModel::CountSubObjects() const { return editMode == 2 ? int(tris.size()) : int(vertices.size()); }

std::unique_ptr<ShapeSubObjectInfo> CustomModel::MakeSubObjectInfo(int id) const
{
    if (editMode == 2) {
        auto info = std::make_unique<CustomModelTriSubObjectInfo>();
        info->id = id;
        return info;
    }
    auto info = std::make_unique<CustomModelPointSubObjectInfo>();
    info->id = id;
    // An id out of range still gives a record, with its position left at the default.
    if (id >= 0 && id < int(vertices.size()))
        info->point.position = WorldPoint(id);
    return info;
}

bool CustomModel::SetSubObjectInfo(const ShapeSubObjectInfo& record)
{
    if (editMode == 2 || record.id < 0 || record.id >= int(vertices.size()))
        return false;
    Vec3 p = record.point.position;
    // Records hold world positions and the mesh holds model ones, so inverseXform has to match the
    // current transform here.
    TransformPoint(p, inverseXform);
    Vec3& at = vertices[size_t(record.id)].position;
    const bool moved = std::fabs(p.x - at.x) >= 1e-5f || std::fabs(p.y - at.y) >= 1e-5f || std::fabs(p.z - at.z) >= 1e-5f;
    // The position is stored even when the difference is below the tolerance; the tolerance just
    // decides whether the model is marked as changed and what is returned.
    at = p;
    if (moved)
        Changed();
    return moved;
}

Vec3 CustomModel::GetSubObjectPosition(int id) const
{
    if (editMode == 2 || id < 0 || id >= int(vertices.size()))
        return {0, 0, 0};
    return WorldPoint(id);
}

void CustomModel::MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                                bool /*rotateHandles*/)
{
    const int id = original.id;
    if (IsTriId(id) || id < 0 || id >= int(vertices.size()))
        return;
    // The matrix is applied to the position in the original record, not to the point's current
    // one, so repeated calls during a drag don't add up.
    const float tx = matrix.m[12], ty = matrix.m[13], tz = matrix.m[14];
    Vec3 world;
    // A purely vertical move keeps the point's current x and z and limits its height: from 3590 a
    // move of 20 ends at 3600, not 3610.
    if (std::fabs(tx) < 1e-5f && std::fabs(tz) < 1e-5f && std::fabs(ty) >= 1e-5f) {
        world = WorldPoint(id);
        world.y = std::clamp(original.point.position.y + ty, -kMaxElevation, kMaxElevation);
    } else {
        TransformPointTo(original.point.position, world, matrix);
    }
    // The record takes the world position before the next step turns the same variable into model
    // space.
    out.id = id;
    out.point.position = world;
    TransformPoint(world, inverseXform);
    vertices[size_t(id)].position = world;
    Changed();
}

bool CustomModel::CanDeleteSubObjects(const std::vector<int>& ids) const
{
    if (ids.empty() || !m_hasTris)
        return false;
    // What is left is counted, not guessed from the list's length: one shared point of a quad
    // takes both its triangles.
    std::vector<uint8_t> gone(vertices.size(), 0), triGone(tris.size(), 0);
    // The first id decides how the whole list is read, so a list must not mix points and
    // triangles.
    const bool triangles = IsTriId(ids.front());
    for (int id : ids) {
        if (triangles) {
            if (TriIndex(id) < int(tris.size()))
                triGone[size_t(TriIndex(id))] = 1;
        } else if (id >= 0 && id < int(vertices.size())) {
            gone[size_t(id)] = 1;
        }
    }
    // Points are counted through the triangles that remain. In a quad of (0,1,2) and (0,2,3),
    // removing point 1 leaves one triangle with three points and is allowed; removing point 0
    // leaves nothing and is refused.
    std::vector<uint8_t> used(vertices.size(), 0);
    int left = 0;
    for (size_t i = 0; i < tris.size(); ++i) {
        const CustomModelTri& t = *tris[i];
        if (triGone[i] || gone[size_t(t.corners[0])] || gone[size_t(t.corners[1])] || gone[size_t(t.corners[2])])
            continue;
        ++left;
        for (int k = 0; k < 3; ++k)
            used[size_t(t.corners[k])] = 1;
    }
    const int points = int(std::count(used.begin(), used.end(), uint8_t(1)));
    return left >= 1 && points >= 3;
}

// ---- Snapshots ----

CustomModelSnapshot CustomModel::WriteSnapshot() const
{
    // Each distinct texture is listed once, in order of first use, and triangles refer to it by
    // number: textures A, B, A give 0, 1, 0. A missing texture takes a place in the list as well.
    std::vector<const Texture*> textures;
    std::vector<int32_t> numbers;
    numbers.reserve(tris.size());
    for (const auto& t : tris) {
        const Texture* tex = t->GetTexture();
        auto it = std::find(textures.begin(), textures.end(), tex);
        if (it == textures.end()) {
            textures.push_back(tex);
            it = textures.end() - 1;
        }
        numbers.push_back(int32_t(it - textures.begin()));
    }
    std::vector<uint8_t> out;
    // A triangle takes 128 bytes: 12 for corners, 24 for texture coordinates, 36 for normals, 28
    // for mapping, 4 for the texture number, 20 for material values and 4 for flags and slot.
    // ReadSnapshot relies on the same sizes, so a new field has to be added in both.
    out.reserve(12 + 12 * vertices.size() + 128 * tris.size() + 64);
    Put(out, int32_t(vertices.size()));
    Put(out, int32_t(tris.size()));
    Put(out, int32_t(textures.size()));
    // The selected state of points isn't stored, while that of triangles travels in their flags.
    // After a restore the points are therefore unselected.
    for (const CustomModelVertex& v : vertices) {
        Put(out, v.position.x);
        Put(out, v.position.y);
        Put(out, v.position.z);
    }
    for (size_t i = 0; i < tris.size(); ++i) {
        const CustomModelTri& t = *tris[i];
        for (int k = 0; k < 3; ++k)
            Put(out, int32_t(t.corners[k]));
        for (int k = 0; k < 3; ++k) {
            Put(out, t.cornerUV[k][0]);
            Put(out, t.cornerUV[k][1]);
        }
        for (int k = 0; k < 3; ++k) {
            Put(out, t.cornerNormal[k].x);
            Put(out, t.cornerNormal[k].y);
            Put(out, t.cornerNormal[k].z);
        }
        for (float f : {t.mapAngle, t.mapWidth, t.mapHeight, t.mapOffsetX, t.mapOffsetY, t.mapFlipH, t.mapFlipV})
            Put(out, f);
        Put(out, numbers[i]);
        for (float f : {t.metallic, t.smoothness, t.glow, t.transparency, t.materialExtra})
            Put(out, f);
        Put(out, uint16_t(t.flags & 0xFFFF));
        Put(out, uint16_t(uint32_t(t.shaderSlot) & 0xFFFF));
    }
    for (size_t i = 0; i < textures.size(); ++i) {
        if (i > 0)
            Put(out, uint16_t(L'\n'));
        // A missing texture is written as an empty name, which keeps the numbers of those after it
        // right.
        const std::wstring name = textures[i] ? textures[i]->name : std::wstring();
        for (wchar_t c : name)
            Put(out, uint16_t(c));
    }
    Put(out, uint16_t(0));
    return out;
}

bool CustomModel::ReadSnapshot(const CustomModelSnapshot& block)
{
    Reader r{block};
    int32_t points = 0, count = 0, textureCount = 0;
    // Reading three counts also proves that the block has at least 12 bytes, so the subtraction in
    // the size check can't wrap.
    if (!r.Get(points) || !r.Get(count) || !r.Get(textureCount) || points < 0 || count < 0 || textureCount < 0)
        return false;
    // The counts must fit the block before anything is sized by them.
    if (uint64_t(points) * 12 + uint64_t(count) * 128 > block.size() - 12)
        return false;
    // New points and triangles are built aside and swapped in at the end, so a return of false
    // leaves the present mesh untouched. Four points and two triangles, for instance, need 4 * 12
    // + 2 * 128 = 304 bytes after the counts.
    std::vector<CustomModelVertex> newPoints(static_cast<size_t>(points));
    for (CustomModelVertex& v : newPoints)
        if (!r.Get(v.position.x) || !r.Get(v.position.y) || !r.Get(v.position.z))
            return false;
    struct Stored
    {
        std::unique_ptr<CustomModelTri> tri;
        int32_t texture;
    };
    std::vector<Stored> stored;
    stored.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        auto t = std::make_unique<CustomModelTri>();
        int32_t c[3];
        for (int32_t& v : c)
            r.Get(v);
        // Corners are checked before they are kept, because the rest of the editing code indexes
        // the points with them unchecked.
        for (int k = 0; k < 3; ++k) {
            if (c[k] < 0 || c[k] >= points)
                return false;
            t->corners[k] = c[k];
        }
        for (int k = 0; k < 3; ++k) {
            r.Get(t->cornerUV[k][0]);
            r.Get(t->cornerUV[k][1]);
        }
        for (int k = 0; k < 3; ++k) {
            r.Get(t->cornerNormal[k].x);
            r.Get(t->cornerNormal[k].y);
            r.Get(t->cornerNormal[k].z);
        }
        for (float* f : {&t->mapAngle, &t->mapWidth, &t->mapHeight, &t->mapOffsetX, &t->mapOffsetY, &t->mapFlipH,
                         &t->mapFlipV})
            r.Get(*f);
        int32_t number = 0;
        r.Get(number);
        for (float* f : {&t->metallic, &t->smoothness, &t->glow, &t->transparency, &t->materialExtra})
            r.Get(*f);
        uint16_t flags = 0, slot = 0;
        r.Get(flags);
        if (!r.Get(slot))
            return false;
        t->flags = flags;
        // Going through int16_t brings back the sign: a stored 0xFFFF becomes -1 again.
        t->shaderSlot = int16_t(slot);
        stored.push_back({std::move(t), number});
    }
    const std::vector<Texture*> textures = ReadTextureList(block, r.at);
    tris.clear();
    for (Stored& s : stored) {
        // A number outside the list leaves the triangle without a texture instead of failing the
        // whole restore.
        if (s.texture >= 0 && s.texture < int32_t(textures.size()))
            s.tri->texture.Reset(textures[size_t(s.texture)]);
        tris.push_back(std::move(s.tri));
    }
    vertices = std::move(newPoints);
    m_hasTris = true;
    // The vertex lists held indices into the old triangles. While they are empty, SelectConnected
    // does nothing and FlatRegion returns just its seed, unless the mesh has no points.
    vertexTriHeads.clear();
    DropCaches();
    Changed();
    return true;
}

// ---- Inserting and deleting ----

int CustomModel::InsertPointOnEdge(int tri, int edge, const Vec3& worldPoint)
{
    const CustomModelTri& seed = *tris[size_t(tri)];
    // Both ends are copied out because the loop below rewrites the corners of this very triangle.
    const int a = seed.corners[edge], b = seed.corners[(edge + 1) % 3];
    const Vec3 A = vertices[size_t(a)].position, B = vertices[size_t(b)].position;
    Vec3 P = worldPoint;
    TransformPoint(P, inverseXform);
    const double ex = double(B.x) - A.x, ey = double(B.y) - A.y, ez = double(B.z) - A.z;
    const double len2 = ex * ex + ey * ey + ez * ez;
    // The position is projected onto the edge and held between its ends. With an edge from (0,0,0)
    // to (10,0,0), a position of (4,3,0) gives 40 / 100 = 0.4 and the point (4,0,0). An edge of no
    // length keeps 0, which puts the point on its first end.
    double t = 0;
    if (len2 > 0)
        t = std::clamp(((double(P.x) - A.x) * ex + (double(P.y) - A.y) * ey + (double(P.z) - A.z) * ez) / len2, 0.0, 1.0);
    const Vec3 point{float(A.x + t * ex), float(A.y + t * ey), float(A.z + t * ez)};
    const int index = int(vertices.size());
    // The new point goes at the end, so the corner indices in use stay valid, and it starts out
    // selected.
    vertices.push_back({point, 1});
    m_selectedVerticesValid = false;
    m_screenPosValid = false;
    vertexTriHeads.clear();
    // The count is fixed before the loop, as the split halves are appended to the same list.
    const size_t existing = tris.size();
    for (size_t i = 0; i < existing; ++i) {
        CustomModelTri& tr = *tris[i];
        // Any triangle that has both ends is split, whichever way round it runs. Splitting just
        // the picked one would leave its neighbour with a whole edge against two half edges.
        int ka = -1, kb = -1;
        for (int k = 0; k < 3; ++k) {
            if (tr.corners[k] == a)
                ka = k;
            if (tr.corners[k] == b)
                kb = k;
        }
        if (ka < 0 || kb < 0)
            continue;
        const float tf = float(t);
        // Texture coordinates and normals belong to a triangle's corners, not to the point, so
        // they are interpolated anew for each triangle. Going from ka to kb follows the direction
        // from a to b, so one parameter fits them all.
        float uv[2] = {tr.cornerUV[ka][0] + (tr.cornerUV[kb][0] - tr.cornerUV[ka][0]) * tf,
                       tr.cornerUV[ka][1] + (tr.cornerUV[kb][1] - tr.cornerUV[ka][1]) * tf};
        Vec3 n = tr.cornerNormal[ka] + (tr.cornerNormal[kb] - tr.cornerNormal[ka]) * tf;
        // A blend of two different unit normals is shorter than one, hence the normalizing.
        Vec3Normalize(n);
        // The copy is made while the triangle still has its old corners. Its vertex links and mark
        // keep their defaults, since it is in no list yet; the plane can be shared because both
        // halves lie in it.
        auto copy = std::make_unique<CustomModelTri>();
        std::memcpy(copy->corners, tr.corners, sizeof tr.corners);
        std::memcpy(copy->cornerUV, tr.cornerUV, sizeof tr.cornerUV);
        for (int k = 0; k < 3; ++k)
            copy->cornerNormal[k] = tr.cornerNormal[k];
        copy->planeNormal = tr.planeNormal;
        copy->planeD = tr.planeD;
        copy->flags = tr.flags;
        copy->mapAngle = tr.mapAngle;
        copy->mapWidth = tr.mapWidth;
        copy->mapHeight = tr.mapHeight;
        copy->mapOffsetX = tr.mapOffsetX;
        copy->mapOffsetY = tr.mapOffsetY;
        copy->mapFlipH = tr.mapFlipH;
        copy->mapFlipV = tr.mapFlipV;
        copy->texture = tr.texture;
        copy->metallic = tr.metallic;
        copy->smoothness = tr.smoothness;
        copy->glow = tr.glow;
        copy->transparency = tr.transparency;
        copy->materialExtra = tr.materialExtra;
        copy->shaderSlot = tr.shaderSlot;
        // With ends a and b and third corner c, (a,b,c) becomes (new,b,c) and its copy (a,new,c).
        // Both keep the winding.
        tr.corners[ka] = index;
        tr.cornerUV[ka][0] = uv[0];
        tr.cornerUV[ka][1] = uv[1];
        tr.cornerNormal[ka] = n;
        copy->corners[kb] = index;
        copy->cornerUV[kb][0] = uv[0];
        copy->cornerUV[kb][1] = uv[1];
        copy->cornerNormal[kb] = n;
        tris.push_back(std::move(copy));
    }
    DropCaches();
    Changed();
    return index;
}

int CustomModel::InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record)
{
    // The top two bits are the edge and the rest the triangle: 0x80000007 is edge 2 of triangle 7.
    // The unsigned cast keeps the shift from dragging the sign along, and an id of -1 reads as
    // edge 3, which is rejected below.
    const int tri = edgeId & 0x3FFFFFFF, edge = int(uint32_t(edgeId) >> 30);
    if (!m_hasTris || tri >= int(tris.size()) || edge > 2)
        return -1;
    // The snapshot has to be taken before the insertion, since undoing puts this whole mesh back.
    record.snapshot = WriteSnapshot();
    record.id = InsertPointOnEdge(tri, edge, position);
    return record.id;
}

void CustomModel::RemoveInsertedPoint(const CustomModelSnapshot& snapshot)
{
    if (!snapshot.empty())
        ReadSnapshot(snapshot);
}

void CustomModel::DeleteSubObjectIds(const std::vector<int>& ids)
{
    std::vector<uint8_t> triGone(tris.size(), 0), pointGone(vertices.size(), 0);
    // The list must not be empty, as its first id is read to tell triangles from points.
    if (IsTriId(ids.front())) {
        for (int id : ids)
            if (TriIndex(id) < int(tris.size()))
                triGone[size_t(TriIndex(id))] = 1;
    } else {
        for (int id : ids)
            if (id >= 0 && id < int(vertices.size()))
                pointGone[size_t(id)] = 1;
        // A triangle goes as soon as one of its corners does, or its index would point at a
        // removed point.
        for (size_t i = 0; i < tris.size(); ++i)
            for (int k = 0; k < 3; ++k)
                if (pointGone[size_t(tris[i]->corners[k])])
                    triGone[i] = 1;
    }
    // Moving the survivors over keeps their order but changes their indices, so triangle ids taken
    // earlier no longer hold.
    std::vector<std::unique_ptr<CustomModelTri>> kept;
    for (size_t i = 0; i < tris.size(); ++i)
        if (!triGone[i])
            kept.push_back(std::move(tris[i]));
    tris = std::move(kept);
    // The triangles have to go first: by now no remaining one uses a marked point. When triangles
    // were deleted, the marks are all zero.
    RemoveUnusedVertices(&pointGone);
    Changed();
}

void CustomModel::DeleteSubObjects(const std::vector<int>& ids, std::vector<PointDeleteRecord>& records)
{
    // Besides skipping needless work, this guards the read of the first id in DeleteSubObjectIds.
    if (ids.empty() || !m_hasTris)
        return;
    PointDeleteRecord record;
    record.kind = 1;
    // One record holds the whole mesh, however many ids are deleted.
    record.snapshot = WriteSnapshot();
    records.push_back(std::move(record));
    DeleteSubObjectIds(ids);
}

void CustomModel::RestoreDeletedSubObjects(const std::vector<PointDeleteRecord>& records)
{
    // A single snapshot restores everything, so the search from the end stops at the first record
    // that has one.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (!it->snapshot.empty()) {
            ReadSnapshot(it->snapshot);
            return;
        }
}

// ---- Mirroring ----

void CustomModel::Mirror(bool x, bool y, bool z)
{
    if (!x && !y && !z)
        return;
    EnsureTris();
    Box3 box = kEmptyBox3;
    for (const CustomModelVertex& v : vertices)
        Box3Extend(box, v.position);
    // Mirroring about the middle of the bounds keeps the model where it stands; a mesh without
    // points uses the origin.
    const Vec3 c = Box3IsEmpty(box) ? Vec3{0, 0, 0} : Box3Center(box);
    // Moved to the centre, negated and moved back: with the centre at x = 10, a point at 13 goes
    // to 3, then -3, then 7.
    Mat4 m = kIdentityMatrix;
    Mat4Translate(m, -c.x, -c.y, -c.z);
    Mat4Scale(m, x ? -1.0f : 1.0f, y ? -1.0f : 1.0f, z ? -1.0f : 1.0f);
    Mat4TranslateVec(m, c);
    for (CustomModelVertex& v : vertices)
        TransformPoint(v.position, m);
    // One or three mirrored axes turn the winding round, so the corner order is swapped to keep
    // the faces outward. Two mirrored axes amount to a half turn and need no swap.
    const bool odd = ((x ? 1 : 0) + (y ? 1 : 0) + (z ? 1 : 0)) % 2 == 1;
    for (auto& t : tris) {
        for (Vec3& n : t->cornerNormal) {
            n = {x ? -n.x : n.x, y ? -n.y : n.y, z ? -n.z : n.z};
            Vec3Normalize(n);
        }
        if (odd) {
            std::swap(t->corners[0], t->corners[2]);
            std::swap(t->cornerNormal[0], t->cornerNormal[2]);
            std::swap(t->cornerUV[0][0], t->cornerUV[2][0]);
            std::swap(t->cornerUV[0][1], t->cornerUV[2][1]);
        }
    }
    m_screenPosValid = false;
    Changed();
}

// ---- Growing the polygon selection ----

void CustomModel::SelectConnected()
{
    // The walk needs the lists of triangles at each point. Inserting a point or reading a snapshot
    // clears them, and the selection then stays as it is.
    if (vertexTriHeads.size() != vertices.size())
        return;
    // Marks are scratch space shared with FlatRegion, so they are reset before use.
    for (auto& t : tris)
        t->mark = -1;
    // A copy of the cached list, so the walk runs over the triangles selected at the start and not
    // those it adds.
    const std::vector<int> seeds = GetSelectedTris();
    int walk = 0;
    for (int seed : seeds) {
        std::vector<int> stack{seed};
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            CustomModelTri& t = *tris[size_t(i)];
            if (t.mark == walk)
                continue;
            t.mark = walk;
            for (int k = 0; k < 3; ++k)
                for (int e = vertexTriHeads[size_t(t.corners[k])]; e != -1;) {
                    // A list entry packs the triangle in the low 30 bits and its corner in the top
                    // two. The corner picks the link that leads on. The end mark -1 would be
                    // corner 3, so it can't clash with a real entry.
                    const int j = e & 0x3FFFFFFF, corner = int(uint32_t(e) >> 30);
                    CustomModelTri& o = *tris[size_t(j)];
                    // Sharing one point is enough here, while FlatRegion asks for an edge. Setting
                    // the flag at once keeps a triangle from being pushed again by another
                    // neighbour.
                    if (o.mark == -1 && !(o.flags & CustomModelTri::Selected) && o.GetTexture() == t.GetTexture()) {
                        o.flags |= CustomModelTri::Selected;
                        stack.push_back(j);
                    }
                    e = o.nextInVertexList[corner];
                }
        }
        ++walk;
    }
    DropSelectedTris();
}

void CustomModel::SelectSameMaterial()
{
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-5f; };
    // Mapping values and flags play no part: triangles that differ just in a map width of 36
    // against 48 count as the same material.
    auto same = [&](const CustomModelTri& a, const CustomModelTri& b) {
        return a.GetTexture() == b.GetTexture() && a.shaderSlot == b.shaderSlot && near(a.metallic, b.metallic) &&
               near(a.smoothness, b.smoothness) && near(a.glow, b.glow) && near(a.transparency, b.transparency) &&
               near(a.materialExtra, b.materialExtra);
    };
    // Keeps one triangle per distinct material, so 500 selected triangles of two materials leave
    // two comparisons at most for each triangle below.
    std::vector<const CustomModelTri*> keys;
    for (int i : GetSelectedTris()) {
        const CustomModelTri* t = tris[size_t(i)].get();
        if (std::none_of(keys.begin(), keys.end(), [&](const CustomModelTri* k) { return same(*k, *t); }))
            keys.push_back(t);
    }
    std::vector<uint8_t> select(tris.size(), 0);
    for (size_t i = 0; i < tris.size(); ++i)
        select[i] = std::any_of(keys.begin(), keys.end(), [&](const CustomModelTri* k) { return same(*k, *tris[i]); });
    // The selection is replaced, not extended, but the triangles selected before match their own
    // key and stay in.
    for (size_t i = 0; i < tris.size(); ++i)
        tris[i]->flags = select[i] ? (tris[i]->flags | CustomModelTri::Selected)
                                   : (tris[i]->flags & ~uint32_t(CustomModelTri::Selected));
    DropSelectedTris();
}

// ---- Picking ----

int CustomModel::PickTriangle(const Vec3& start, const Vec3& end, Vec3& worldHit, float& distance) const
{
    // Bringing the ray into model space once saves transforming the corners of each triangle.
    Vec3 s = start, e = end;
    TransformPoint(s, inverseXform);
    TransformPoint(e, inverseXform);
    Vec3 dir = e - s;
    // Normalizing also returns the former length, which bounds the search to the segment.
    float limit = Vec3Normalize(dir);
    int best = -1;
    float bestQ = 9999999.0f;
    for (size_t i = 0; i < tris.size(); ++i) {
        const CustomModelTri& t = *tris[i];
        const Vec3& p0 = vertices[size_t(t.corners[0])].position;
        const Vec3& p1 = vertices[size_t(t.corners[1])].position;
        const Vec3& p2 = vertices[size_t(t.corners[2])].position;
        Vec3 hit;
        bool found = RayIntersectTriangle(s, dir, limit, p0, p1, p2, &hit);
        // The test hits one side of a triangle, so those visible from both sides are tried again
        // with their corners reversed.
        if (!found && (t.flags & CustomModelTri::BothSides))
            found = RayIntersectTriangle(s, dir, limit, p2, p1, p0, &hit);
        if (!found)
            continue;
        Vec3 w = hit;
        TransformPoint(w, GetTransform());
        // The distance is measured in world units for the caller, while the limit below stays in
        // model units like the ray it bounds.
        const float q = Length(w - start);
        if (q < bestQ) {
            bestQ = q;
            best = int(i);
            worldHit = w;
            limit = Length(hit - s);
        }
    }
    // Without a hit this is 9999999 and worldHit is left as the caller passed it.
    distance = bestQ;
    return best;
}

std::vector<int> CustomModel::FlatRegion(int seed, bool sameSelection) const
{
    std::vector<int> region;
    if (vertexTriHeads.size() != vertices.size())
        return {seed};
    for (const auto& t : tris)
        t->mark = -1;
    // Texture and plane are compared with the seed and not with the last neighbour, so the region
    // can't creep round a gentle curve.
    const CustomModelTri& s = *tris[size_t(seed)];
    std::vector<int> stack{seed};
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        CustomModelTri& t = *tris[size_t(i)];
        // Two neighbours may both have pushed the same triangle before it was marked.
        if (t.mark != -1)
            continue;
        t.mark = 1;
        region.push_back(i);
        for (int k = 0; k < 3; ++k)
            for (int e = vertexTriHeads[size_t(t.corners[k])]; e != -1;) {
                const int j = e & 0x3FFFFFFF, corner = int(uint32_t(e) >> 30);
                const CustomModelTri& o = *tris[size_t(j)];
                // The step to the next entry comes before the tests, because each continue would
                // otherwise loop on the same one.
                e = o.nextInVertexList[corner];
                if (o.mark != -1 || o.GetTexture() != s.GetTexture())
                    continue;
                // Compared with the neighbour the walk came from; as that one passed the same
                // test, the seed's state holds for the whole region.
                if (sameSelection && (o.flags & CustomModelTri::Selected) != (t.flags & CustomModelTri::Selected))
                    continue;
                // A dot product of 0.9998 allows about 1.1 degrees of tilt, and the planes may lie
                // less than one unit apart.
                if (Dot(o.planeNormal, s.planeNormal) < 0.9998f || std::fabs(o.planeD - s.planeD) >= 1.0f)
                    continue;
                // Counts equal corner pairs: (1,2,3) and (3,2,5) share 2, which makes an edge.
                int shared = 0;
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b)
                        shared += o.corners[a] == t.corners[b] ? 1 : 0;
                if (shared >= 2)
                    stack.push_back(j);
            }
    }
    return region;
}

void CustomModel::PickSubObject(PickQuery& query)
{
    if (!m_hasTris)
        return;
    const bool ctrl = TheToolHost().KeyHeld(MK_CONTROL);
    const bool shift = TheToolHost().KeyHeld(MK_SHIFT);
    if (editMode == 2) {
        // The planes and the triangle lists are only valid once the rebuild has run.
        if (GetChangeMask() != 0)
            return;
        Vec3 hit;
        float q = 0;
        const int best = PickTriangle(query.Start, query.End, hit, q);
        if (best < 0)
            return;
        // Ctrl, or a query that wants just the first hit, gives the triangle under the cursor
        // alone instead of its flat region.
        if ((query.Flags & PickQuery::StopAtFirstHit) || ctrl) {
            PickQuery::RecordHit(query, this, hit, {0, 1, 0}, q, best | kTriBit, 0);
            return;
        }
        // The region is recorded with one common hit point and distance. With Shift it stays
        // within triangles in the same selection state as the one picked.
        for (int i : FlatRegion(best, shift))
            PickQuery::RecordHit(query, this, hit, {0, 1, 0}, q, i | kTriBit, 0);
        return;
    }
    // Picks come between frames: the view the tools work in, not the last render started.
    const RenderContext* view = ShapeViewState::Current().view;
    if (vertices.empty() || !view)
        return;
    float bestD = 9.999998e13f;
    int best = -1;
    Vec3 bestC{0, 0, 0};
    // The point nearest to the ray is found in world space, and that one alone is then tested on
    // the screen.
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 w = WorldPoint(int(i));
        Vec3 c;
        ClosestPointOnSegment(c, w, query.Start, query.End);
        const Vec3 d = w - c;
        const float d2 = Dot(d, d);
        if (d2 < bestD) {
            bestD = d2;
            best = int(i);
            bestC = c;
        }
    }
    if (best < 0)
        return;
    Vec2 a, b;
    ProjectPoint(bestC, a, view->Viewport, view->ViewProjection);
    ProjectPoint(WorldPoint(best), b, view->Viewport, view->ViewProjection);
    const float dx = RoundPixel(a.x) - RoundPixel(b.x), dy = RoundPixel(a.y) - RoundPixel(b.y);
    // The reach is measured in pixels and grows with the display scale: 17.5 at 1, 26.25 at 1.5.
    const float radius = 17.5f * PixelScale();
    if (dx * dx + dy * dy >= radius * radius)
        return;
    PickQuery::RecordHit(query, this, bestC, {0, 1, 0}, Length(bestC - query.Start), best, 0);
}

void CustomModel::PickOutline(PickQuery& query)
{
    // Picks come between frames: the view the tools work in, not the last render started.
    const RenderContext* view = ShapeViewState::Current().view;
    if (editMode != 1 || !m_hasTris || !view)
        return;
    Mat4 inverse = GetTransform();
    Mat4Invert(inverse);
    Vec3 s = query.Start, e = query.End;
    TransformPoint(s, inverse);
    TransformPoint(e, inverse);
    // The bound is a squared model-space distance from the ray's start, so it compares directly
    // with K below.
    float bound = 9.999998e13f;
    if (query.Hit) {
        Vec3 h = query.HitPoint;
        TransformPoint(h, inverse);
        bound = Dot(h - s, h - s);
    }
    // The model's own surface is picked too, so that edges hidden behind it are left out.
    if (::Model* m = GetModel()) {
        PickQuery own;
        PickQuery::Init(own, query.Start, query.End, 1, nullptr, nullptr, nullptr, 0x7fff0000);
        m->Pick(own, this, 0);
        if (own.Hit) {
            Vec3 dir = query.End - query.Start;
            Vec3Normalize(dir);
            // The surface hit is pushed one unit further along the ray; otherwise edges lying on
            // that very surface could be lost to rounding.
            Vec3 h = own.HitPoint + dir;
            TransformPoint(h, inverse);
            bound = std::min(bound, Dot(h - s, h - s));
        }
    }
    const float radius = 14.0f * PixelScale();
    int bestId = -1;
    Vec3 bestPoint{0, 0, 0};
    for (size_t i = 0; i < tris.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            const Vec3& a = vertices[size_t(tris[i]->corners[k])].position;
            const Vec3& b = vertices[size_t(tris[i]->corners[(k + 1) % 3])].position;
            Vec3 onRay, onEdge;
            if (!ClosestPointsOfSegments(s, e, a, b, onRay, onEdge))
                continue;
            const float K = Dot(onRay - s, onRay - s);
            if (K >= bound)
                continue;
            Vec3 wr = onRay, we = onEdge;
            TransformPoint(wr, GetTransform());
            TransformPoint(we, GetTransform());
            Vec2 pr, pe;
            ProjectPoint(wr, pr, view->Viewport, view->ViewProjection);
            ProjectPoint(we, pe, view->Viewport, view->ViewProjection);
            const float dx = RoundPixel(pr.x) - RoundPixel(pe.x), dy = RoundPixel(pr.y) - RoundPixel(pe.y);
            if (dx * dx + dy * dy < radius * radius) {
                // Tightening the bound makes the edge nearest to the viewer win among those within
                // reach, even if another is closer to the cursor on the screen.
                bound = K;
                // This is the form InsertShapePoint takes apart again.
                bestId = int(i) | (k << 30);
                bestPoint = we;
            }
        }
    // Edge 2 sets the top bit and makes a valid id negative, so the test is against -1 and not for
    // less than zero.
    if (bestId != -1)
        PickQuery::RecordHit(query, this, bestPoint, {0, 1, 0}, Length(bestPoint - query.Start), bestId, 0);
}

Rect2 CustomModel::GetSubObjectScreenRect(const RenderContext& view, int id) const
{
    // Starts empty and grows with each projected corner. Corners behind the viewer are skipped, so
    // the result stays empty if none is in front.
    Rect2 rect = kEmptyRect2;
    auto add = [&](int v) {
        Vec2 p;
        if (ProjectPoint(WorldPoint(v), p, view.Viewport, view.ViewProjection) & OutBehind)
            return;
        rect.minX = std::min(rect.minX, p.x);
        rect.minY = std::min(rect.minY, p.y);
        rect.maxX = std::max(rect.maxX, p.x);
        rect.maxY = std::max(rect.maxY, p.y);
    };
    if (IsTriId(id)) {
        const int i = TriIndex(id);
        if (i < int(tris.size()))
            for (int k = 0; k < 3; ++k)
                add(tris[size_t(i)]->corners[k]);
    } else if (id >= 0 && id < int(vertices.size())) {
        add(id);
    }
    return rect;
}

// ---- The editing overlay ----

bool CustomModel::WantsOverlay() const
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->purpose != 1 || HasHost())
        return false;
    if (IsEditing())
        return editMode == 1;
    return HasState(StateHighlighted) || IsSelected();
}

void CustomModel::DrawOverlay()
{
    if (!WantsOverlay())
        return;
    if (IsSelected() && EditPointsOn() && m_hasTris) {
        if (editMode != 2) {
            // Two passes over the points, so that the selected ones are drawn last and aren't
            // covered by unselected neighbours.
            for (int pass = 0; pass < 2; ++pass)
                for (size_t i = 0; i < vertices.size(); ++i)
                    if ((vertices[i].selected != 0) == (pass == 1)) {
                        if (pass == 0)
                            DrawControlPointSprite(WorldPoint(int(i)), 0);
                        else
                            DrawSelectedControlPointSprite(WorldPoint(int(i)), 0);
                    }
            return;
        }
        const std::vector<int>& selected = GetSelectedTris();
        if (!selected.empty()) {
            // The world corners are kept between frames and made again once the selection or the
            // matrix has dropped them.
            if (!m_overlayValid)
                BuildSelectionOverlay(selected);
            DrawOverlayTriangles(selectionOverlay, kOverlayColour);
        }
        Rect2 rect = GetViewRect();
        if (!Rect2IsEmpty(rect)) {
            // A margin of 4 on each side sets the outline off from the model: 10 to 50 becomes 6
            // to 54.
            rect = {rect.minX - 4, rect.minY - 4, rect.maxX + 4, rect.maxY + 4};
            DrawRectOutline(rect, false);
        }
        return;
    }
    const Rect2 rect = GetViewRect();
    if (!Rect2IsEmpty(rect))
        DrawRectOutline(rect, HasState(StateHighlighted));
}

void CustomModel::BuildSelectionOverlay(const std::vector<int>& selected)
{
    selectionOverlay.clear();
    selectionOverlay.reserve(selected.size() * 3);
    for (int i : selected)
        if (i >= 0 && i < int(tris.size()))
            for (int k = 0; k < 3; ++k)
                selectionOverlay.push_back(WorldPoint(tris[size_t(i)]->corners[k]));
    m_overlayValid = true;
}

void CustomModel::DrawHover(const std::vector<int>& ids)
{
    if (ids.empty())
        return;
    // As in the deletion, the first id tells whether the list holds points or triangles.
    if (!IsTriId(ids.front())) {
        for (int id : ids)
            if (id >= 0 && id < int(vertices.size()) && !vertices[size_t(id)].selected)
                DrawSelectedControlPointSprite(WorldPoint(id), 0);
        return;
    }
    std::vector<Vec3> corners;
    for (int id : ids) {
        const int i = TriIndex(id);
        // Selected triangles already carry the same translucent colour from DrawOverlay, and a
        // second layer would darken them.
        if (i >= int(tris.size()) || (tris[size_t(i)]->flags & CustomModelTri::Selected))
            continue;
        for (int k = 0; k < 3; ++k)
            corners.push_back(WorldPoint(tris[size_t(i)]->corners[k]));
    }
    DrawOverlayTriangles(corners, kOverlayColour);
}
