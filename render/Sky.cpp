/*
 * Works out what the sky shows at an hour and builds the skyline ring around the view.
 * GetStyleForHour loads a style when its path changes, picks two slots with SlotsForHour and hands
 * out their pictures, tints and texture matrices. Pictures are loaded on first use through
 * LoadPicture, which asks the design host before reading a file itself. The skyline works in
 * steps: SkylineSettingsChanged raises the rebuild flag, BuildSkyline drops the old ring and
 * textures and makes new geometry, and GetSkylineTexture then loads pictures on demand. The
 * references held by a Sky may point into its own picture list, so they have to be released before
 * that list.
 */
#include "render/Sky.h"

#include "catalog/ResourceInfoDb.h"
#include "core/Mat4.h"
#include "core/MathConst.h"
#include "core/StringPool.h"
#include "core/TextCompare.h"
#include "objects/DesignHost.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "render/DdsPicture.h"
#include "render/LensFlare.h"
#include "render/Device.h"
#include "render/Geom.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderHost.h"
#include "render/Texture.h"
#include "settings/Settings.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {
// One row of the hour table. Where both slots and both flips are equal the hour shows a steady
// picture: 2:30 blends slot 1 with itself. The 5:00 row goes from slot 2 turned to slot 3 upright,
// so the two pictures need separate matrices.
struct SkyHourRow
{
    int current;
    bool currentFlipped;
    int next;
    bool nextFlipped;
};

// By whole hour: the slot shown and the slot the hour blends into.
constexpr SkyHourRow kSkyHours[24] = {
    {0, true, 0, true},   {0, true, 1, true},   {1, true, 1, true},   {1, true, 2, true},
    {2, true, 2, true},   {2, true, 3, false},  {3, false, 4, false}, {4, false, 4, false},
    {4, false, 4, false}, {4, false, 5, false}, {5, false, 5, false}, {5, false, 6, true},
    {6, true, 6, true},   {6, true, 5, true},   {5, true, 5, true},   {5, true, 4, true},
    {4, true, 4, true},   {4, true, 3, true},   {3, true, 2, false},  {2, false, 2, false},
    {2, false, 2, false}, {2, false, 1, false}, {1, false, 1, false}, {1, false, 0, true},
};

Sky* g_designSky = nullptr;

constexpr float kSkylineRadius = 44400.0f;
constexpr uint32_t kSkylineWhite = 0xFFFFFFFFu;
constexpr uint32_t kSkylineClear = 0x00FFFFFFu;

// Texture coordinates of a flipped slot turn about the texture centre; the translation moves
// to the third row so that the matrix applies to (u, v, 1).
Mat4 SkySlotMatrix(bool flipped)
{
    Mat4 m = kIdentityMatrix;
    if (!flipped)
        return m;
    // Moving the centre to the origin, turning by half a circle and moving back maps (u, v) to (1
    // - u, 1 - v): (0.25, 0.1) becomes (0.75, 0.9).
    Mat4Translate(m, -0.5f, -0.5f, 0);
    Mat4RotateZ(m, kPi);
    Mat4Translate(m, 0.5f, 0.5f, 0);
    m.m[8] = m.m[12];
    m.m[9] = m.m[13];
    // The translation now sits in the third row; left here as well, it would remain in the fourth.
    m.m[12] = m.m[13] = 0;
    return m;
}

// A damaged angle turns nothing (and, unequal to itself, would rebuild every frame).
float SkylineAngleOf(const SettingsValues& settings)
{
    return std::isfinite(settings.SkylineAngle) ? settings.SkylineAngle : 0.0f;
}

void AddSkylineQuad(SkylineBatch& batch, const Vec3 corners[4], const uint32_t colours[4], const float u[4])
{
    // Corners: previous bottom, previous top, current top, current bottom.
    static const float kV[4] = {1, 0, 0, 1};
    // Indices count from the start of the whole batch, so the vertex count must be taken before
    // the four corners are added.
    const uint32_t base = uint32_t(batch.vertices.size());
    for (int k = 0; k < 4; ++k)
        batch.vertices.push_back({{corners[k].x, corners[k].y, corners[k].z}, colours[k], {u[k], kV[k]}});
    // Two triangles that share the diagonal from the previous bottom corner to the current top
    // corner.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        batch.indices.push_back(base + i);
}

const wchar_t kSkyWhitePicture[] = L"data\\default\\default_white.dds";

std::wstring SkyStylePicture(const std::wstring& name)
{
    // A name is a file of the texture folder: one that would reach out of it is not taken.
    const bool outside = name.find_first_of(L"/\\:") != std::wstring::npos || name.find(L"..") != std::wstring::npos;
    return name.empty() || outside ? std::wstring(kSkyWhitePicture) : L"data\\sky\\style\\texture\\" + name;
}

// "red,green,blue" with each 0 to 255, as 0..1; anything but three numbers is black.
void ParseSkyColour(const std::wstring& text, float out[3])
{
    float c[3] = {};
    const wchar_t* p = text.c_str();
    int count = 0;
    for (;;) {
        wchar_t* end = nullptr;
        const double v = std::wcstod(p, &end);
        // The test for a fourth number also guards the array, since c has room for three. Text
        // ending in a comma fails here too, because no number follows it.
        if (end == p || count == 3 || !std::isfinite(v)) {
            count = -1;
            break;
        }
        // Values out of range are clamped, not refused: 300 counts as 255 and gives 1, and -5
        // gives 0.
        c[count++] = float(v < 0 ? 0 : v > 255 ? 255 : v) / 255.0f;
        while (*end == L' ')
            ++end;
        if (*end == 0)
            break;
        if (*end != L',') {
            count = -1;
            break;
        }
        p = end + 1;
    }
    // Output is all or nothing. A count of -1 marks bad text, and a list that stops early, such as
    // "10,20", leaves count at 2, so both come out black with no partial colour.
    for (int k = 0; k < 3; ++k)
        out[k] = count == 3 ? c[k] : 0.0f;
}

const float kSkyDefaultColours[3][3] = {{200, 205, 230}, {255, 236, 222}, {255, 255, 255}};
} // namespace

// Sets up a usable sky before any style is read: default pictures and tints in the slots, and the
// dome if the data has one. Without a loaded dome the scale keeps its initial 1.
Sky::Sky() : secondTexture(L"data\\sky\\style\\texture\\skyclouds.dds"), lensFlare(std::make_unique<LensFlare>())
{
    for (int i = 0; i < 7; ++i) {
        slots[i].texture = L"data\\sky\\style\\texture\\sky" + std::to_wstring(i) + L".dds";
        const float* c = kSkyDefaultColours[i < 3 ? 0 : i == 3 ? 1 : 2];
        for (int k = 0; k < 3; ++k)
            slots[i].colour[k] = c[k] / 255.0f;
    }
    // Only a dome the data has: the default model standing in for a missing one gives no scale.
    const std::wstring dome = L"data\\sky\\skydome.bfm";
    if (SuperFileMgr::Get().Exists(ResolvePath(dome)) && (domeModel = TheDesignHost().LoadModelCopy(dome))) {
        domeHold.Reset(domeModel);
        // Bounds are read only from a model flagged as loaded; the reference is held either way.
        if (domeModel->flags & Model::Loaded) {
            const Box3& b = domeModel->GetBounds();
            domeScale = DomeScale(b.maxX - b.minX);
        }
    }
}

SkyHourSlots Sky::SlotsForHour(float hour)
{
    // Written as a negated test so that a NaN hour, which fails every comparison, also becomes 0
    // and never indexes the table.
    if (!(hour >= 0))
        hour = 0;
    const float whole = std::floor(hour);
    float f = hour - whole;
    f = f < 0 ? 0 : f > 1 ? 1 : f;
    // The table ends with the 23:00 row, which still blends slot 1 into slot 0 until midnight.
    // From 24 on, slot 0 is shown alone.
    if (whole > 23)
        return {0, true, -1, true, f};
    const SkyHourRow& r = kSkyHours[int(whole)];
    // At 5:15 this gives slot 2 turned, slot 3 upright and a fraction of 0.25. On a whole hour
    // next is -1, so no second picture has to be loaded.
    return {r.current, r.currentFlipped, f == 0 ? -1 : r.next, r.nextFlipped, f};
}

std::wstring Sky::MoonPictureName(int32_t moonStyle)
{
    static const wchar_t* const kNames[7] = {L"",
                                             L"moon_1_8.dds",
                                             L"moon_1_4.dds",
                                             L"moon_1_2.dds",
                                             L"moon_3_4.dds",
                                             L"moon_full.dds",
                                             L"moon_harvest.dds"};
    // The range test comes before the lookup, so any value outside 1 to 6 means no moon instead of
    // reading past the table.
    return moonStyle >= 1 && moonStyle <= 6 ? kNames[moonStyle] : std::wstring();
}

bool Sky::MoonVisibleAt(float hour)
{
    return !(hour > 5 && hour < 19);
}

float Sky::DomeScale(float modelWidth)
{
    // A model 456 units wide gets 91,200 / 456 = 200. A width of zero, a negative one or NaN gives
    // 1, which avoids the division.
    return modelWidth > 0 ? 1 / modelWidth * 48000.0f * 0.95f * 2 : 1.0f;
}

// Pads the row to the folder's full column count, so a folder of 13 columns yields 11 values even
// if the row stops early. The padded ones are empty, which ApplyStyleColumns turns into the white
// picture or a black tint.
bool LookupSkyStyleInfo(const std::wstring& stylePath, std::vector<std::wstring>& columns)
{
    std::vector<std::wstring> names;
    if (!LookupSkyInfo(stylePath, names, columns))
        return false;
    // The folder's columns after the name and categories; a row may leave trailing ones out.
    columns.resize(names.size() > 2 ? names.size() - 2 : 0);
    return true;
}

void Sky::LoadStyle(const std::wstring& stylePath)
{
    // Recorded before the lookup, so a style without usable information is not looked up again on
    // every call.
    loadedStyle = stylePath;
    std::vector<std::wstring> columns;
    if (TheRenderHost().SkyStyleInfo(stylePath, columns))
        ApplyStyleColumns(columns);
}

bool Sky::ApplyStyleColumns(const std::vector<std::wstring>& columns)
{
    // Checked before anything is written, which is what leaves the slots whole when the columns do
    // not fit.
    if (columns.size() != 11)
        return false;
    float colours[3][3];
    for (int i = 0; i < 3; ++i)
        ParseSkyColour(columns[size_t(8 + i)], colours[i]);
    secondTexture = SkyStylePicture(columns[7]);
    for (int i = 0; i < 7; ++i) {
        slots[i].texture = SkyStylePicture(columns[size_t(i)]);
        // Both references are dropped because they belong to the old paths. GetStyleForHour loads
        // only into empty references, so a kept one would go on showing the previous style.
        slots[i].picture.Reset();
        slots[i].second.Reset();
        const float* c = colours[i < 3 ? 0 : i == 3 ? 1 : 2];
        for (int k = 0; k < 3; ++k)
            slots[i].colour[k] = c[k];
    }
    return true;
}

// ---- The design's sky and the pictures of the hour ----

bool LookupSkyInfo(const std::wstring& path, std::vector<std::wstring>& names, std::vector<std::wstring>& values)
{
    // Cleared first, so a failed lookup leaves both lists empty and not filled with an earlier
    // answer.
    names.clear();
    values.clear();
    ResourceInfoDb* db = ResourceInfoDb::Instance();
    const ResourceInfoFolder* entry = nullptr;
    const ResourceInfoRow* row = db ? db->Lookup(path, GetFileKind(path), &entry) : nullptr;
    if (!row || !entry)
        return false;
    for (uint32_t id : entry->columns)
        names.push_back(GetInternedString(id));
    for (uint32_t id : row->values)
        values.push_back(GetInternedString(id));
    return true;
}

Sky* Sky::Design()
{
    return g_designSky;
}

// Stores the pointer without taking ownership. The destructor does not reset it, so a sky must be
// uninstalled with another call before it is destroyed.
void Sky::SetDesign(Sky* sky)
{
    g_designSky = sky;
}

Sky::~Sky()
{
    // Comes first because the skyline textures may also be pictures from m_ownPictures.
    ReleaseSkyline();
    // The references go before the pictures the sky may hold itself.
    for (SkyStyleSlot& slot : slots) {
        slot.picture.Reset();
        slot.second.Reset();
    }
    m_moon.Reset();
    m_white.Reset();
    m_ownPictures.clear();
    domeHold.Reset();
    domeModel = nullptr;
}

// Gives a picture even when the file cannot be read: a single white pixel stands in and is kept
// under that path, so the file is not tried again. Own pictures are found by path without regard
// to case; the flags take no part in the match. The sky keeps ownership of those it read itself.
Texture* Sky::LoadPicture(const std::wstring& path, uint32_t flags)
{
    if (Texture* shared = TheDesignHost().LoadTexture(path, flags))
        return shared;
    for (const std::unique_ptr<Texture>& own : m_ownPictures)
        if (EqualNoCase(own->name, path))
            return own.get();
    // Without the program's textures a missing picture is white, as the loader's default is.
    DdsPicture picture;
    if (!ReadDdsPicture(path, picture))
        picture = {1, 1, 1, {0xFFFFFFFFu}};
    auto texture = std::make_unique<Texture>(path, flags);
    texture->width = picture.width;
    texture->height = picture.height;
    texture->view = CreatePictureView(picture, !(flags & kTexLinear));
    m_ownPictures.push_back(std::move(texture));
    return m_ownPictures.back().get();
}

Texture* Sky::WhiteTexture()
{
    if (!m_white)
        m_white.Reset(LoadPicture(kSkyWhitePicture, kTexGenerated));
    return static_cast<Texture*>(m_white.Get());
}

// Fills all four textures on every path, so the caller can bind them without checking for a blend.
// The caller's references are replaced, and the slots keep their own for the next call.
float Sky::GetStyleForHour(const std::wstring& stylePath, float hour, ResourceRef textures[4], float colour1[3],
                           float colour2[3], Mat4& matrix1, Mat4& matrix2)
{
    matrix1 = matrix2 = kIdentityMatrix;
    if (!EqualNoCase(stylePath, loadedStyle)) {
        // Reached while another style is loaded. That style stays in loadedStyle and in the slots,
        // so going back to it needs no new lookup.
        if (stylePath.empty()) {
            for (int i = 0; i < 4; ++i)
                textures[i].Reset(WhiteTexture());
            for (int k = 0; k < 3; ++k)
                colour1[k] = colour2[k] = 0;
            return 0;
        }
        LoadStyle(stylePath);
    }
    const SkyHourSlots s = SlotsForHour(hour);
    // Loads a picture once per slot reference and reuses it until ApplyStyleColumns resets the
    // reference. The next slot's pictures are therefore read only when an hour first blends into
    // it.
    auto picture = [this](ResourceRef& ref, const std::wstring& path) {
        if (!ref)
            ref.Reset(LoadPicture(path, 0));
        return ref.Get();
    };
    SkyStyleSlot& c = slots[s.current];
    textures[0].Reset(picture(c.picture, c.texture));
    textures[2].Reset(picture(c.second, secondTexture));
    const bool blend = s.next >= 0 && s.fraction > 0;
    for (int k = 0; k < 3; ++k) {
        colour1[k] = c.colour[k];
        // Without a blend the second tint is white, to match the white textures set below.
        colour2[k] = blend ? slots[s.next].colour[k] : 1.0f;
    }
    if (blend) {
        SkyStyleSlot& b = slots[s.next];
        textures[1].Reset(picture(b.picture, b.texture));
        textures[3].Reset(picture(b.second, secondTexture));
    } else {
        textures[1].Reset(WhiteTexture());
        textures[3].Reset(WhiteTexture());
    }
    matrix1 = SkySlotMatrix(s.currentFlipped);
    matrix2 = SkySlotMatrix(s.nextFlipped);
    return blend ? s.fraction : 0.0f;
}

const MeshRenderGeom* Sky::DomeGeometry() const
{
    if (!domeModel || !(domeModel->flags & Model::Loaded) || !domeModel->Root())
        return nullptr;
    std::vector<ModelMesh*> meshes;
    domeModel->Root()->CollectMeshes(meshes, true, 0);
    // Takes the first mesh that has both buffers on the GPU; later meshes are ignored. The pointer
    // belongs to the model and is valid only as long as that is.
    for (const ModelMesh* mesh : meshes)
        if (mesh->data && mesh->data->gpu && mesh->data->gpu->vertexBuffer && mesh->data->gpu->indexBuffer)
            return mesh->data->gpu;
    return nullptr;
}

Texture* Sky::GetMoonTexture(int32_t moonStyle)
{
    // The style is remembered even when it has no picture, so "no moon" is cached as a null
    // reference like any other answer.
    if (moonStyle != m_moonStyle) {
        m_moonStyle = moonStyle;
        const std::wstring name = MoonPictureName(moonStyle);
        m_moon.Reset(name.empty() ? nullptr : LoadPicture(L"data\\sky\\" + name, kTexGenerated));
    }
    return static_cast<Texture*>(m_moon.Get());
}

// ---- The skyline ----

int Sky::SkylineSegments(float size)
{
    // The negated test sends NaN to 1 together with sizes below 1. The count therefore lies
    // between about 40 (size 10) and 400 (size 1).
    const double a = !(size >= 1) ? 1.0 : size > 10 ? 10.0 : double(size);
    int n = int(std::lround(400.0 / a));
    // After the first ten segments each repeat advances by nine, because it overlaps the one
    // before by one segment. Size 4 gives 100 segments and 99 / 9 = 11 exactly, so the ring gets
    // 102.
    const double repeats = double(n - 1) / 9.0;
    const double fraction = repeats - std::floor(repeats);
    // A ring whose repeats end (almost) at the closing point gets two more segments, so that
    // the fade over the first segment does not meet a repeat's own fade.
    if (fraction < 0.1 || fraction > 0.9)
        n += 2;
    return n;
}

// Fewer segments make wider panels, so the height grows in step: 100 segments give 6660 and 40
// give 16650. The count must be above zero because it is a divisor.
float Sky::SkylineHeight(int segments)
{
    return float(0.5 / (double(segments) / 10.0 * 0.25) * 0.75 * double(kSkylineRadius));
}

void Sky::BuildSkylineBatches(int segments, float angle, SkylineBatch out[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = {};
    if (segments < 1)
        return;
    Mat4 placement = kIdentityMatrix;
    Mat4Scale(placement, kSkylineRadius, SkylineHeight(segments), kSkylineRadius);
    // Turns the ring after it is scaled. Both steps are part of the placement, so every point
    // passes through them alike.
    Mat4RotateY(placement, -angle * kPi / 180.0f);
    auto point = [&](int j, float height) {
        // Point 0 lies an eighth of a turn before the +z direction, and point number "segments"
        // falls on it again, which closes the ring.
        const double c = double(j) / segments * 2 * 3.14159265358979323846 - 3.14159265358979323846 / 4;
        Vec3 p = {float(std::sin(c)), height, float(std::cos(c))};
        Mat4TransformPoints(placement, &p, 1);
        return p;
    };
    const uint32_t white[4] = {kSkylineWhite, kSkylineWhite, kSkylineWhite, kSkylineWhite};
    const uint32_t fadeIn[4] = {kSkylineClear, kSkylineClear, kSkylineWhite, kSkylineWhite};
    const uint32_t fadeOut[4] = {kSkylineWhite, kSkylineWhite, kSkylineClear, kSkylineClear};
    int g = 0;
    for (int j = 1; j <= segments; ++j) {
        ++g;
        const Vec3 corners[4] = {point(j - 1, 0), point(j - 1, 1), point(j, 1), point(j, 0)};
        const float u[4] = {(g - 1) * 0.1f, (g - 1) * 0.1f, g * 0.1f, g * 0.1f};
        AddSkylineQuad(out[j <= 10 ? 0 : 1], corners, white, u);
        // The tenth segment is drawn twice: with the end of the picture (u 0.9 to 1) and, fading
        // in over it, with its start (u 0 to 0.1). Setting g to 1 makes the next segment go on at
        // 0.1 to 0.2, so the repeat shows no hard edge.
        if (g == 10) {
            const float fadeU[4] = {0, 0, 0.1f, 0.1f};
            AddSkylineQuad(out[2], corners, fadeIn, fadeU);
            g = 1;
        }
    }
    // The picture goes on past the closing point and fades out over the first segment.
    const Vec3 corners[4] = {point(0, 0), point(0, 1), point(1, 1), point(1, 0)};
    const float u[4] = {(g - 1) * 0.1f, (g - 1) * 0.1f, g * 0.1f, g * 0.1f};
    AddSkylineQuad(out[2], corners, fadeOut, u);
}

// Apart from index 0, only the file name and extension are kept and the folders are fixed. For
// city.dds, index 1 gives data\skyline\panels\city_b.dds and index 2 gives
// data\skyline\winter\Winter city.dds.
std::wstring Sky::SkylineTexturePath(const std::wstring& skyline, int index)
{
    const PathParts parts = SplitPath(skyline);
    switch (index) {
    case 0:
        return skyline;
    case 1:
        return L"data\\skyline\\panels\\" + parts.name + L"_b" + parts.ext;
    case 2:
        return L"data\\skyline\\winter\\Winter " + parts.name + parts.ext;
    case 3:
        return L"data\\skyline\\winter\\panels\\Winter " + parts.name + L"_b" + parts.ext;
    default:
        return {};
    }
}

bool Sky::SkylineHasNight(const std::vector<std::wstring>& names, const std::vector<std::wstring>& values)
{
    bool night = false;
    // The values must match the columns one for one after the first two, or values[k - 2] could
    // read past the end.
    if (names.size() <= 2 || values.size() + 2 != names.size())
        return false;
    for (size_t k = 2; k < names.size(); ++k)
        if (EqualNoCase(names[k], L"Night") || EqualNoCase(names[k], L"_Night"))
            night = std::wcstol(values[k - 2].c_str(), nullptr, 10) > 0;
    return night;
}

// Deletes the geometry, which the sky owns through plain pointers, and nulls it, so the destructor
// and BuildSkyline can both call this at any time.
void Sky::ReleaseSkyline()
{
    for (SkylineRenderGeom*& geom : skylineGeom) {
        delete geom;
        geom = nullptr;
    }
    for (ResourceRef& texture : skylineTextures)
        texture.Reset();
}

Texture* Sky::GetSkylineTexture(int index)
{
    if (index < 0 || index > 3)
        return nullptr;
    // Uses the settings of the moment but loads only into an empty reference. After the skyline
    // setting changes, the old picture therefore stays until BuildSkyline has released it.
    if (!skylineTextures[index])
        skylineTextures[index].Reset(LoadPicture(SkylineTexturePath(DesignSettings().Skyline, index), kTexGenerated));
    return static_cast<Texture*>(skylineTextures[index].Get());
}

bool Sky::SkylineSettingsChanged()
{
    const SettingsValues& settings = DesignSettings();
    // Compares the segment count, not the raw size, so a size change that rounds to the same
    // count, such as 2 to 2.001 (both 200), causes no rebuild. The flag is only raised here;
    // BuildSkyline lowers it.
    if (!EqualNoCase(settings.Skyline, m_skylinePath) || SkylineSegments(settings.SkylineSize) != m_skylineSegments ||
        SkylineAngleOf(settings) != m_skylineAngle)
        skylineRebuild = true;
    return skylineRebuild;
}

void Sky::BuildSkyline()
{
    ReleaseSkyline();
    skylineNight = false;
    const SettingsValues& settings = DesignSettings();
    std::vector<std::wstring> names, values;
    if (TheRenderHost().SkyInfo(settings.Skyline, names, values))
        skylineNight = SkylineHasNight(names, values);
    const int segments = SkylineSegments(settings.SkylineSize);
    skylineHeight = SkylineHeight(segments);
    SkylineBatch batches[3];
    BuildSkylineBatches(segments, SkylineAngleOf(settings), batches);
    // Without a device the entries stay null, as ReleaseSkyline left them.
    for (int i = 0; i < 3; ++i)
        if (!batches[i].indices.empty() && g_D3DDevice)
            skylineGeom[i] = new SkylineRenderGeom(batches[i].vertices.data(), int32_t(batches[i].vertices.size()),
                                                   batches[i].indices.data(), int32_t(batches[i].indices.size()));
    // These must be the same derived values that SkylineSettingsChanged compares; storing the raw
    // angle, for example, would make a NaN setting differ on every check.
    m_skylinePath = settings.Skyline;
    m_skylineSegments = segments;
    m_skylineAngle = SkylineAngleOf(settings);
    skylineRebuild = false;
}
