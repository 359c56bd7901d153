/*
 * Adds up what the open design costs to draw and shows the totals in a message box.
 * App::ShowDesignStatistics passes the scene and the two resource tables to
 * CollectDesignStatistics, which fills a DesignStatistics and draws markers into the scene as it
 * goes; DesignStatisticsText then words the figures. Counting and marking go together: a heavy
 * model or a shadow light enters its count only when a marker is drawn for it. The light test
 * depends on the lightCastsShadows hook.
 */
#include "app/DesignStats.h"

#include "app/App.h"
#include "app/AppWin.h"
#include "catalog/ResMgr.h"
#include "catalog/ResourceManagers.h"
#include "core/Box3.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "core/Vec3.h"
#include "document/ObjectList.h"
#include "document/Scene.h"
#include "objects/ClassIds.h"
#include "objects/Object.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr uint64_t kMillion = 1048576; // 2^20: the unit of both totals
constexpr int kHeavyTriangles = 100000;
constexpr uint32_t kHeavyModelColour = 0xFFFFFF00;
constexpr uint32_t kShadowLightColour = 0xFF00FFFF;
constexpr float kNoPosition = 9999999.0f;
constexpr float kFiniteLimit = 39999996.0f;
constexpr int kMillionText = 10598;
constexpr int kMegabytesText = 10307; // "%u MB"
constexpr int kTotalsText = 10596;
constexpr int kAdviceText = 10597;

bool InRange(int format, int first, int last) { return format >= first && format <= last; }

// Bytes per pixel of a format, in halves (the block formats of four bits a pixel take one).
uint64_t HalfBytesPerPixel(int format)
{
    // The ranges do not overlap, so the order of the tests does not matter. A format that none of
    // them names falls through to 8 halves, four bytes a pixel.
    if (InRange(format, 2, 5))
        return 32;
    if (InRange(format, 6, 8))
        return 24;
    if (InRange(format, 9, 22))
        return 16;
    if (InRange(format, 48, 59) || format == 85 || format == 86 || InRange(format, 100, 112) ||
        format == 114 || format == 115 || InRange(format, 130, 132))
        return 4;
    if (InRange(format, 60, 66) || InRange(format, 73, 78) || InRange(format, 82, 84) ||
        InRange(format, 94, 99) || format == 113)
        return 2;
    if (InRange(format, 70, 72) || InRange(format, 79, 81))
        return 1;
    return 8;
}

// A mark: a post 240 inches up from the point and two 72-inch bars across it.
void AddMarker(Scene& scene, const Vec3& p, uint32_t colour)
{
    scene.AddDebugLine(p, {p.x, p.y + 240, p.z}, colour);
    scene.AddDebugLine({p.x - 36, p.y, p.z}, {p.x + 36, p.y, p.z}, colour);
    scene.AddDebugLine({p.x, p.y, p.z - 36}, {p.x, p.y, p.z + 36}, colour);
}

bool IsShadowLight(const Object& object)
{
    // The hook is a plain pointer that starts out null, so it is tested before any call through
    // it.
    if (!lightCastsShadows)
        return false;
    return (object.IsKindOf(ClassIds::Light) || object.IsKindOf(ClassIds::BuildingLight)) &&
           lightCastsShadows(object);
}

} // namespace

bool IsFinitePoint(const Vec3& point)
{
    // Both limits are excluded, and the infinities fail the same comparison.
    for (const float v : {point.x, point.y, point.z})
        if (std::isnan(v) || !(v > -kFiniteLimit && v < kFiniteLimit))
            return false;
    return true;
}

uint64_t TextureMemory(uint32_t width, uint32_t height, int format)
{
    // Widening the width first makes the whole product 64-bit; in 32 bits a large texture could
    // overflow. A 256 x 256 texture at one half per pixel gives 65536 halves, so 32768 bytes.
    const uint64_t halves = uint64_t(width) * height * HalfBytesPerPixel(format);
    // Adding one rounds an odd half up: a single pixel of one half takes 1 byte, not 0.
    return (halves + 1) / 2;
}

std::wstring TriangleCountText(uint64_t triangles)
{
    // The unit is 2^20, not 10^6: 1000000 is still written out in full, while 1572864 becomes
    // "1.50 " followed by the unit's text.
    if (triangles < kMillion)
        return std::to_wstring(triangles);
    wchar_t text[64];
    std::swprintf(text, 64, L"%.2f ", static_cast<double>(triangles) / static_cast<double>(kMillion));
    return text + LoadStr(kMillionText);
}

std::wstring DesignStatisticsText(const DesignStatistics& statistics)
{
    // The integer division drops the remainder, so anything below 1048576 bytes shows as 0.
    const std::wstring memory = FormatWithNumber(
        LoadStr(kMegabytesText), static_cast<long long>(statistics.textureBytes / kMillion));
    // The values go in one after another, each into the result of the call before: triangles,
    // memory, lights. A changed order would hand them to the template differently.
    std::wstring text = FormatWithText(LoadStr(kTotalsText), TriangleCountText(statistics.triangles));
    text = FormatWithText(text, memory);
    text = FormatWithNumber(text, statistics.shadowLights);
    if (statistics.heavyModels > 0 || statistics.shadowLights > 0)
        text += L"\n\n" + LoadStr(kAdviceText);
    return text;
}

DesignStatistics CollectDesignStatistics(Scene& scene, ResMgr& models, ResMgr& textures)
{
    DesignStatistics result;
    // Clearing first keeps the markers of an earlier run from piling up under the new ones.
    scene.ClearDebugDrawings();
    for (size_t slot = 0; slot < models.SlotCount(); ++slot) {
        // Empty slots and resources of another class both come out of the cast as null and are
        // skipped.
        auto* model = dynamic_cast<Model*>(models.SlotAt(slot));
        if (!model || !model->Root())
            continue;
        const int triangles = model->Root()->CountTriangles();
        // A negative count is taken as 0, since the cast would turn it into a huge unsigned
        // number. Instances are added to the total too; only the marking below passes over them.
        result.triangles += static_cast<uint64_t>(std::max(triangles, 0));
        // An instance draws its source's triangles, which are marked with the source.
        if (triangles <= kHeavyTriangles || model->baseModel)
            continue;
        const Box3& box = model->GetBounds();
        const Vec3 low = Box3Min(box), high = Box3Max(box);
        // Without usable bounds there is no centre to mark, so the model adds its triangles but is
        // not counted as heavy.
        if (!IsFinitePoint(low) || !IsFinitePoint(high) || Box3IsEmpty(box))
            continue;
        AddMarker(scene, (low + high) * 0.5f, kHeavyModelColour);
        ++result.heavyModels;
    }
    {
        ObjectList& list = scene.GetObjectList();
        // The lock covers the whole walk over the objects and is released at the end of this
        // block, before the textures are read.
        ObjectListLock lock(&list);
        for (Object* object : list.UpdateOrder()) {
            if (!object || !IsShadowLight(*object))
                continue;
            const Vec3 position = object->GetPosition();
            // A light whose x is exactly this value is neither marked nor counted.
            if (position.x == kNoPosition)
                continue;
            AddMarker(scene, position, kShadowLightColour);
            ++result.shadowLights;
        }
    }
    for (size_t slot = 0; slot < textures.SlotCount(); ++slot)
        if (const auto* texture = dynamic_cast<const Texture*>(textures.SlotAt(slot)))
            result.textureBytes += TextureMemory(texture->width, texture->height, texture->format);
    return result;
}

void App::ShowDesignStatistics()
{
    Scene* scene = GetScene();
    ResourceManagers* resources = Resources();
    if (!scene || !resources)
        return;
    const DesignStatistics statistics =
        CollectDesignStatistics(*scene, resources->Get(ResourceManagers::kModels), resources->Textures());
    AppWin* frame = AppWin::Current();
    MessageBoxText(DesignStatisticsText(statistics), MB_OK, frame ? frame->Handle() : nullptr);
}
