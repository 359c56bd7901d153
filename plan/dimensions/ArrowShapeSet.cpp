/*
 * Loads arrow heads from shape files into a name-sorted list and turns them into drawable geometry
 * on demand. Lookups by name and requests for geometry first call LoadArrowShapes, so the list
 * fills itself on first use. DrawArrow asks GetArrowGeom for an entry, cached by arrow, placement
 * and width, and queues its ribbon or triangles. Cached entries refer to arrows by index, so
 * loading a new list empties the cache first.
 */
#include "plan/dimensions/ArrowShapeSet.h"

#include "core/Box3.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/StringTable.h"
#include "core/Tessellator.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "plan/dimensions/WideLine.h"
#include "render/DrawQueue.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

constexpr int kShapeFileKind = 11;

std::wstring Stem(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

} // namespace

ArrowShapeSet& ArrowShapeSet::Get()
{
    static ArrowShapeSet set;
    return set;
}

void ArrowShapeSet::LoadArrowShapes()
{
    // LoadFromPaths puts in the "None" entry even when no file is found, so a loaded list is never
    // empty and this test stops a second load.
    if (!shapes.empty())
        return;
    PathList paths;
    SuperFileMgr::Get().ListFilesOfKind(kShapeFileKind, L"data\\ui\\arrow\\", paths);
    if (!customDataFolder.empty())
        SuperFileMgr::Get().ListFilesOfKind(
            kShapeFileKind, customDataFolder + L"Shape\\Custom\\Dimension Arrows\\", paths);
    LoadFromPaths(std::move(paths));
}

void ArrowShapeSet::LoadFromPaths(std::vector<std::wstring> paths)
{
    FreeArrowGeomCache();
    shapes.clear();
    std::sort(paths.begin(), paths.end(), [](const std::wstring& a, const std::wstring& b) {
        return CompareNoCase(Stem(a), Stem(b)) < 0;
    });
    // A user's file replaces the program's file of the same name.
    for (size_t i = 0; i + 1 < paths.size();) {
        // The list is sorted by name, so files of one name are neighbours, in no fixed order.
        // After a removal i stays put and the survivor meets the next neighbour, which also
        // settles three files of one name. When neither path is a custom one, the earlier of the
        // two goes.
        if (CompareNoCase(Stem(paths[i]), Stem(paths[i + 1])) != 0) {
            ++i;
            continue;
        }
        if (ContainsNoCase(paths[i], L"\\Custom\\") || ContainsNoCase(paths[i], L"/Custom/"))
            paths.erase(paths.begin() + long(i) + 1);
        else
            paths.erase(paths.begin() + long(i));
    }
    // "None" has no points, which is how GetArrowGeom knows to return nothing for it. It must stay
    // first because FindArrowByName falls back to index 0.
    auto none = std::make_unique<ArrowShape>();
    none->name = StringTable::Has(6678) ? LoadStr(6678) : L"None";
    shapes.push_back(std::move(none));
    for (const std::wstring& path : paths)
        LoadArrowShape(path);
    // Comes last because the text contains each shape's bitmap value and name in list order.
    BuildPickerText();
}

bool ArrowShapeSet::LoadArrowShape(const std::wstring& path)
{
    Shape shape(0);
    unsigned classId = 0;
    const std::filesystem::path native = NativePath(path);
    const std::string file = native.empty() ? WideToUtf8(path) : native.string();
    if (!shape.LoadFromFile(file, classId)) {
        Log("Error loading arrow shape %s", WideToUtf8(path).c_str());
        return false;
    }
    shape.Rebuild(5, 0.0f, kNone, false, kNone);
    std::vector<Vec3> points = shape.poly.points;
    if (points.empty()) {
        Log("Invalid arrow shape: %s", WideToUtf8(path).c_str());
        return false;
    }
    Box3 bounds = kEmptyBox3;
    for (const Vec3& p : points)
        Box3Extend(bounds, p);
    const Vec3 c = Box3Center(bounds);
    const float width = bounds.maxX - bounds.minX;
    // One scale serves x and z, so the head keeps its proportions; y is only centred. A shape from
    // x = 0 to 20 has s = 0.05, and its back end lands at -1. A shape with no width is scaled by
    // its depth instead, taken as at least 1 to avoid dividing by zero.
    const float s =
        width > kEpsilon ? 1.0f / width : 1.0f / std::max(bounds.maxZ - bounds.minZ, 1.0f);
    // The shape's x = 20 becomes the tip at the origin, and the arrow one unit long.
    for (Vec3& p : points)
        p = {s * (p.x - 20.0f), p.y - c.y, s * (p.z - c.z)};

    auto arrow = std::make_unique<ArrowShape>();
    arrow->name = Stem(path);
    arrow->points = std::move(points);
    arrow->closed = !shape.curves.empty() && shape.curves[0]->closed;
    // Only a closed outline can be filled; the file name decides whether it is.
    arrow->filled = arrow->closed && ContainsNoCase(arrow->name, L"Filled");
    shapes.push_back(std::move(arrow));
    MakeArrowBitmap(*shapes.back());
    return true;
}

// The picker pictures wait for the drawing layer; the shapes are usable without them.
void ArrowShapeSet::MakeArrowBitmap(ArrowShape& shape)
{
    shape.bitmap = 0;
}

void ArrowShapeSet::BuildPickerText()
{
    // Entries are joined by commas: "None" and "Dot" without pictures give
    // "#GDIHANDLE#0#None,#GDIHANDLE#0#Dot".
    pickerText.clear();
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (i > 0)
            pickerText += L',';
        pickerText += L"#GDIHANDLE#" + std::to_wstring(shapes[i]->bitmap) + L"#" + shapes[i]->name;
    }
}

int32_t ArrowShapeSet::FindArrowByName(const std::wstring& name)
{
    LoadArrowShapes();
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (CompareNoCase(shapes[i]->name, name) == 0)
            return int32_t(i);
    }
    return 0;
}

ArrowGeomEntry* ArrowShapeSet::GetArrowGeom(int32_t index, const Mat4& placement, float width)
{
    LoadArrowShapes();
    // The cast turns a negative index into a huge one, so one comparison rejects both ends of the
    // range.
    if (uint32_t(index) >= shapes.size() || shapes[size_t(index)]->points.empty())
        return nullptr;
    // The cache ages its entries by the frame.
    const uint32_t frame = TheDesignHost().FrameNumber();
    for (const std::unique_ptr<ArrowGeomEntry>& e : geomCache) {
        // Width and placement must match exactly; the smallest change makes another entry. Colour
        // is not part of the key, as DrawArrow sets it per item.
        if (e->index == index && e->width == width &&
            std::equal(std::begin(e->placement.m), std::end(e->placement.m),
                       std::begin(placement.m))) {
            e->lastUsed = frame;
            return e.get();
        }
    }
    ArrowGeomEntry* entry;
    if (geomCache.size() < kCacheSize) {
        geomCache.push_back(std::make_unique<ArrowGeomEntry>());
        entry = geomCache.back().get();
    } else {
        // A full cache reuses the entry with the oldest frame, or the first one if all were used
        // in this frame. A returned pointer therefore stays valid in memory, but a later call may
        // refill it for another arrow.
        entry = geomCache.front().get();
        uint32_t oldest = frame;
        for (const std::unique_ptr<ArrowGeomEntry>& e : geomCache) {
            if (e->lastUsed < oldest) {
                oldest = e->lastUsed;
                entry = e.get();
            }
        }
    }
    // A reused entry may hold the other kind of geometry, and DrawArrow would prefer a leftover
    // ribbon to new triangles.
    entry->outlineGeom.reset();
    entry->outlineUv.clear();
    entry->fillGeom.reset();
    entry->index = index;
    entry->placement = placement;
    entry->width = width;
    entry->lastUsed = frame;

    const ArrowShape& shape = *shapes[size_t(index)];
    std::vector<Vec3> points = shape.points;
    Mat4TransformPoints(placement, points.data(), int(points.size()));
    if (shape.filled) {
        Tessellator tess;
        tess.Triangulate(&points, 1);
        auto triangles = std::make_unique<std::vector<Vec3>>();
        for (int32_t i : tess.indices) {
            if (i >= 0 && size_t(i) < tess.vertices.size())
                triangles->push_back(
                    {tess.vertices[size_t(i)].x, 0.0f, tess.vertices[size_t(i)].z});
        }
        entry->fillGeom = std::move(triangles);
    } else {
        const WideLine ribbon({1, width, 0, 0xFFFFFFFF}, points, shape.closed, 0.0f, 0.0f, false);
        if (ribbon.geometry) {
            auto strip = std::make_unique<std::vector<Vec3>>();
            for (const WideLineVertex& v : *ribbon.geometry) {
                strip->push_back({v.x, v.y, v.z});
                // Two floats per vertex, in step with the positions in strip.
                entry->outlineUv.push_back(v.u);
                entry->outlineUv.push_back(v.v);
            }
            entry->outlineGeom = std::move(strip);
        }
    }
    return entry;
}

void ArrowShapeSet::DrawArrow(int32_t index, const Mat4& placement, uint32_t colour, float width)
{
    const ArrowGeomEntry* entry = GetArrowGeom(index, placement, width);
    if (!entry)
        return;
    DrawQueue::Item item;
    item.colour = colour;
    item.value = -kNone;
    item.depthTest = false;
    if (entry->outlineGeom) {
        item.kind = DrawQueue::Kind::WideLine;
        item.points = *entry->outlineGeom;
        item.uv = entry->outlineUv;
        item.size = width;
        item.texture = "data\\ui\\linetype_solid.dds";
    } else if (entry->fillGeom) {
        item.kind = DrawQueue::Kind::Triangles;
        item.points = *entry->fillGeom;
        item.texture = "data\\default\\default_white.dds";
    } else {
        return;
    }
    DrawQueue::Add(std::move(item));
}

void ArrowShapeSet::FreeArrowGeomCache()
{
    geomCache.clear();
}

void ArrowShapeSet::FreeArrowShapes()
{
    // The next lookup by name or request for geometry loads the list again; cached geometry stays
    // until that load clears it.
    pickerText.clear();
    shapes.clear();
}
