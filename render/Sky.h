#pragma once

// What the sky passes share: the seven style slots the hours of the day blend between, the
// moon's pictures and the dome's size.
#include "core/ResourceRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LensFlare;

class MeshRenderGeom;
class Model;
class SkylineRenderGeom;
class Texture;
struct Mat4;

// The style slots an hour shows: the current one, and the next one it blends into by fraction.
struct SkyHourSlots
{
    int current;
    bool currentFlipped; // texture coordinates turned by 180 degrees about the centre
    int next;            // -1: none (a whole hour, or after 23:00)
    bool nextFlipped;
    float fraction;
};

struct SkyStyleSlot
{
    std::wstring texture; // data path of the slot's dome picture
    float colour[3];      // 0..1 as the style gives it: a tint over the picture
    // The slot's picture and the shared second picture, loaded on first use.
    ResourceRef picture, second;
};

// One corner of the skyline ring: white, or transparent where a repeat fades.
struct SkylineVertex
{
    float position[3];
    uint32_t colour; // RGBA, red in the lowest byte
    float uv[2];
};
static_assert(sizeof(SkylineVertex) == 24);

struct SkylineBatch
{
    std::vector<SkylineVertex> vertices;
    std::vector<uint32_t> indices;
};

// The raw resource information of a file in the program's resource database: the folder's
// column names (name and categories first) and the row's values (value i under column i + 2).
// False when it has none. The sky asks through the render host, which answers with these.
bool LookupSkyInfo(const std::wstring& path, std::vector<std::wstring>& names, std::vector<std::wstring>& values);

// The value columns of a sky style's resource information, or false when it has none.
bool LookupSkyStyleInfo(const std::wstring& stylePath, std::vector<std::wstring>& columns);

class Sky
{
public:
    Sky();
    ~Sky();
    Sky(const Sky&) = delete;
    Sky& operator=(const Sky&) = delete;

    // The sky loads its pictures and its dome model through the design host's shared loaders;
    // where they give none, pictures are read by the sky itself and the dome stays a
    // screen-filling triangle.
    // The open design's sky, installed by the scene; null without a design.
    static Sky* Design();
    static void SetDesign(Sky* sky);

    // The dome of an hour: textures 0 and 2 the current slot's picture and second picture, 1
    // and 3 the next slot's (white without one); the slots' colours and texture matrices for
    // (u, v, 1). Returns the blend fraction. An empty style path gives a white dome.
    float GetStyleForHour(const std::wstring& stylePath, float hour, ResourceRef textures[4], float colour1[3],
                          float colour2[3], Mat4& matrix1, Mat4& matrix2);
    // The picture of a "MoonStyle" value, kept until the style changes; null for no moon.
    Texture* GetMoonTexture(int32_t moonStyle);

    // Refills the slots from the style's resource information; a style without it, or with
    // another column count than 11, keeps the slots as they were.
    void LoadStyle(const std::wstring& stylePath);
    // Columns 0 to 6: the slots' pictures below "data\sky\style\texture\" (empty: white);
    // 7: the shared second picture; 8, 9, 10: "red,green,blue" (0 to 255) of night (slots 0 to
    // 2), dawn and dusk (3) and day (4 to 6). False, with the slots unchanged, unless 11 columns.
    bool ApplyStyleColumns(const std::vector<std::wstring>& columns);
    std::wstring loadedStyle;

    static SkyHourSlots SlotsForHour(float hour);
    // The moon picture of a "MoonStyle" value below "data\sky\"; empty for no moon.
    static std::wstring MoonPictureName(int32_t moonStyle);
    // The moon shows from 19:00 to 5:00 inclusive.
    static bool MoonVisibleAt(float hour);
    // Scale that makes a dome model of this width 91,200 inches across: inside the far plane.
    static float DomeScale(float modelWidth);

    // Until the styles' resource information is read, the slots carry the default style: the
    // pictures of data/sky/style/texture and its tints for night (0 to 2), dawn and dusk (3) and
    // day (4 to 6).
    SkyStyleSlot slots[7];
    std::wstring secondTexture; // shared by every slot

    // The private dome model (null until loaded) and the scale that fits it in the far plane.
    // The model manager keeps the copy; the sky holds a reference to it.
    Model* domeModel = nullptr;
    ResourceRef domeHold;
    float domeScale = 1;
    // The dome's mesh on the GPU; null without a loaded model or a device.
    const MeshRenderGeom* DomeGeometry() const;

    // ---- The skyline: a ring of picture panels far around the camera ----
    // Segments of the ring for a "SkylineSize" (clamped to 1..10), and the panels' height.
    static int SkylineSegments(float size);
    static float SkylineHeight(int segments);
    // The three batches of a ring: the picture's first run (0), its repeats (1) and the quads
    // that fade one repeat into the next (2). Angle in degrees.
    static void BuildSkylineBatches(int segments, float angle, SkylineBatch out[3]);
    // Texture index 0 to 3 of a "Skyline" path: the picture, its panel picture, and the winter
    // picture of each.
    static std::wstring SkylineTexturePath(const std::wstring& skyline, int index);
    // True when the skyline's resource information has a "Night" or "_Night" column above 0.
    static bool SkylineHasNight(const std::vector<std::wstring>& names, const std::vector<std::wstring>& values);

    // Rebuilds the ring from the design settings; clears the rebuild flag.
    void BuildSkyline();
    // Drops the ring's geometry and textures.
    void ReleaseSkyline();
    // Index 0 to 3, loaded when missing; null outside.
    Texture* GetSkylineTexture(int index);
    // "data\default\default_white.dds", loaded once.
    Texture* WhiteTexture();
    // True (and the rebuild flag set) when the settings differ from those of the last build.
    bool SkylineSettingsChanged();

    SkylineRenderGeom* skylineGeom[3] = {};
    ResourceRef skylineTextures[4];
    float skylineHeight = 1;
    bool skylineNight = false;
    bool skylineRebuild = true;
    // The sun's flare of the design's perspective views.
    std::unique_ptr<LensFlare> lensFlare;

private:
    // Through the program's loader, else read here and held by the sky.
    Texture* LoadPicture(const std::wstring& path, uint32_t flags);

    ResourceRef m_moon;
    int32_t m_moonStyle = -1;
    ResourceRef m_white;
    std::vector<std::unique_ptr<Texture>> m_ownPictures;
    // The settings of the last skyline build.
    std::wstring m_skylinePath;
    int m_skylineSegments = 0;
    float m_skylineAngle = 0;
};
