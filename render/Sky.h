#pragma once

// What the sky passes share: the seven style slots the hours of the day blend between, the
// moon's pictures and the dome's size.
#include <cstdint>
#include <string>
#include <vector>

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
};

// The value columns of a sky style's resource information, or false when it has none. By
// default the program's resource information answers; null restores that.
using SkyStyleLookup = bool (*)(const std::wstring& stylePath, std::vector<std::wstring>& columns);
void SetSkyStyleLookup(SkyStyleLookup lookup);
bool LookupSkyStyleInfo(const std::wstring& stylePath, std::vector<std::wstring>& columns);

class Sky
{
public:
    Sky();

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
    // Colours of the current and next slot raised to 2.2 and the blend fraction.
    float ColoursForHour(float hour, float current[3], float next[3]) const;

    // Until the styles' resource information is read, the slots carry the default style: the
    // pictures of data/sky/style/texture and its tints for night (0 to 2), dawn and dusk (3) and
    // day (4 to 6).
    SkyStyleSlot slots[7];
    std::wstring secondTexture; // shared by every slot
};
