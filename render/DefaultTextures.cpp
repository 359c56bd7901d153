/*
 * Serves a fixed set of textures from a path and flag table, loading each through the design host
 * when it is first asked for. The table and the array of held references share one index, the id,
 * so both have kCount slots. A load that yields nothing leaves its slot empty, and the next Get
 * tries again.
 */
#include "render/DefaultTextures.h"

#include "core/ResourceRef.h"
#include "objects/DesignHost.h"
#include "render/Texture.h"

namespace {

struct Entry
{
    const wchar_t* path;
    uint32_t flags;
};

// The position in this table is the id, so a row inserted or moved shifts the ids of the header's
// enum. Ids 0 and 1 share one file, as do 40 and 41, yet each id has its own slot in g_held.
const Entry kEntries[DefaultTextures::kCount] = {
    {L"data\\default\\default_empty.dds", 0x84},
    {L"data\\default\\default_empty.dds", 0x84},
    {L"data\\default\\default_black.dds", 0x4},
    {L"data\\default\\default_white.dds", 0x4},
    {L"data\\default\\default_bump.dds", 0x180},
    {L"data\\default\\roughcut_bump.dds", 0x180},
    {L"data\\default\\roughface_bump.dds", 0x180},
    {L"data\\default\\brdf.dds", 0x84},
    {L"data\\effect\\waterwaves.dds", 0x84},
    {L"data\\default\\noise.dds", 0x84},
    {L"data\\default\\noise_raw.dds", 0x20},
    {L"data\\default\\dither.dds", 0x84},
    {L"data\\default\\dithernoise.dds", 0x8C},
    {L"data\\default\\bayerfilter.dds", 0x8C},
    {L"data\\default\\previewback.dds", 0x4},
    {L"data\\ui\\litline.dds", 0xC},
    {L"data\\ui\\selline.dds", 0xC},
    {L"data\\ui\\selrect.dds", 0xC},
    {L"data\\ui\\ctrlpoint.dds", 0xC},
    {L"data\\ui\\closectrlpoint.dds", 0xC},
    {L"data\\ui\\grayctrlpoint.dds", 0xC},
    {L"data\\ui\\SelCtrlPoint.dds", 0xC},
    {L"data\\ui\\lockedctrlpoint.dds", 0xC},
    {L"data\\ui\\sellockedctrlpoint.dds", 0xC},
    {L"data\\ui\\tanpoint.dds", 0xC},
    {L"data\\ui\\axis.dds", 0x4},
    {L"data\\ui\\snaps.dds", 0xC},
    {L"data\\ui\\rotatehandle.dds", 0xC},
    {L"data\\ui\\scalehandle.dds", 0xC},
    {L"data\\ui\\rotatetool.dds", 0xC},
    {L"data\\ui\\roamcam\\icon_arrow.dds", 0},
    {L"data\\ui\\roamcam\\icon_arrow_stop.dds", 0},
    {L"data\\ui\\roamcam\\icon_cut.dds", 0},
    {L"data\\ui\\roamcam\\icon_text.dds", 0},
    {L"data\\stringlight\\bulb_mini.dds", 0},
    {L"data\\stringlight\\bulb_c.dds", 0},
    {L"data\\stringlight\\bulb_globe.dds", 0},
    {L"data\\stringlight\\bulb_icicle.dds", 0},
    {L"data\\stringlight\\bulb_meteor.dds", 0},
    {L"data\\stringlight\\bulb_glow.dds", 0},
    {L"data\\ui\\linetype_solid.dds", 0xC},
    {L"data\\ui\\linetype_solid.dds", 0xC},
    {L"data\\ui\\linetype_dot.dds", 0xC},
    {L"data\\ui\\linetype_dash.dds", 0xC},
    {L"data\\ui\\linetype_dotdash.dds", 0xC},
    {L"data\\ui\\linetype_dotdotdash.dds", 0xC},
};

ResourceRef g_held[DefaultTextures::kCount];

} // namespace

const wchar_t* DefaultTextures::Path(int id) { return id >= 0 && id < kCount ? kEntries[id].path : nullptr; }

// An unknown id gives 0, which is also the real value of ids 30 to 39; Path tells the two apart by
// returning null.
uint32_t DefaultTextures::Flags(int id) { return id >= 0 && id < kCount ? kEntries[id].flags : 0; }

Texture* DefaultTextures::Get(int id)
{
    if (id < 0 || id >= kCount)
        return nullptr;
    if (!g_held[id])
        g_held[id].Reset(TheDesignHost().LoadTexture(kEntries[id].path, kEntries[id].flags));
    // The pointer is lent: g_held keeps the reference, and callers do not release it.
    return static_cast<Texture*>(g_held[id].Get());
}

void DefaultTextures::ReleaseAll()
{
    // Slots become empty, not unusable: a later Get loads the texture again.
    for (ResourceRef& ref : g_held)
        ref.Reset();
}
