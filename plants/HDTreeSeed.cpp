/*
 * Reads, writes and blends the text description of a tree: a seed holds styles for different ages
 * and seasons, and a style holds four branch levels, their placements and the foliage layers.
 * LoadHDTreeSeed looks a path up in a shared map, and on a miss lets the seed open its file, or
 * the default tree in its place, and read the styles in turn. PickStyles then finds the two styles
 * around an age and a factor between them, the values that the style's Blend works from. Reading
 * and writing take the lines in the same order, so a new line belongs at the same place in both.
 */
#include "plants/HDTreeSeed.h"

#include "core/Log.h"
#include "core/TextUtil.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "plants/LeafForms.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>

namespace {

constexpr const wchar_t* kDefaultTree = L"data\\default\\default.hdt";
// Stands in for a missing Bark line and is also the bark of a newly made style.
constexpr const wchar_t* kDefaultBark = L"data\\hdplant\\bark\\default_bark.jpg";
constexpr const wchar_t* kDefaultFoliage = L"data\\hdplant\\foliage\\default_foliage.jpg";
// A tree file is a few hundred kilobytes; anything far larger is not one.
constexpr uint64_t kMaxTreeFileBytes = 16u << 20;

// A flag line: true when its number is above 0; the fallback when the line is missing.
bool ReadFlag(PersistStream& stream, std::wstring_view key, bool missing)
{
    // Zero and negative numbers both count as off. The fallback applies only when ReadInt fails.
    int32_t v = 0;
    return stream.ReadInt(key, v) ? v > 0 : missing;
}

int32_t ReadInteger(PersistStream& stream, std::wstring_view key, int32_t missing)
{
    // A line that holds 0 gives 0, not the fallback, so callers can tell "set to zero" from "left
    // out".
    int32_t v = 0;
    return stream.ReadInt(key, v) ? v : missing;
}

// A float line; a missing line gives the fallback, a value that is not a finite number keeps
// what the record held.
float ReadNumber(PersistStream& stream, std::wstring_view key, float missing, float current)
{
    float v = 0;
    if (!stream.ReadFloat(key, v))
        return missing;
    // An age that is not a number would compare false with every other age and upset the ordering
    // in PickStyles, so such a value never gets into the record.
    return std::isfinite(v) ? v : current;
}

void WriteFlag(PersistStream& stream, std::wstring_view key, bool on) { stream.WriteValue(key, on ? L"1" : L"0"); }

void WriteNumber(PersistStream& stream, std::wstring_view key, float v) { stream.WriteValue(key, FloatToText(v, 0)); }

std::wstring ReadTreePath(PersistStream& stream, std::wstring_view key, std::wstring_view missing)
{
    std::wstring path;
    stream.ReadPath(key, path, missing);
    return path;
}

// An empty path gives null without asking the texture loader, and the holder is then reset to no
// picture.
Texture* LoadTreePicture(const std::wstring& path) { return path.empty() ? nullptr : LoadMaterialTexture(path, 0); }

// Replaces the whole parameter, so a range set here discards whatever the parameter held before.
void SetRange(CurveParam& p, float lo, float hi, float v) { p = CurveParam(lo, hi, v); }

// The placements of one child kind (bough, branch, twig) in file order, with the flags first.
void ReadLevelBlock(PersistStream& s, const std::wstring& name, const wchar_t* addKey, HDTreeLevel& level,
                    HDTreePlacement& place, int32_t& wind)
{
    // The key of this flag is passed in because it does not follow the prefix pattern: with the
    // name "Bough" the other keys become BoughUseEnd, BoughLen and so on, but this one is
    // AddBoughs.
    place.Add = ReadFlag(s, addKey, false);
    place.UseEnd = ReadFlag(s, name + L"UseEnd", false);
    place.YawSymmetry = ReadFlag(s, name + L"YawSymmetry", false);
    place.StartDist.Load(s, name + L"StartDist");
    place.EndDist.Load(s, name + L"EndDist");
    level.Len.Load(s, name + L"Len");
    level.LenScale.Load(s, name + L"LenScale");
    level.Diam.Load(s, name + L"Diam");
    place.Spacing.Load(s, name + L"Spacing");
    place.Yaw.Load(s, name + L"Yaw");
    place.Pitch.Load(s, name + L"Pitch");
    place.Roll.Load(s, name + L"Roll");
    level.Curl.Load(s, name + L"Curl");
    level.Gravity.Load(s, name + L"Gravity");
    level.Crookedness.Load(s, name + L"Crookedness");
    place.Clusters.Load(s, name + L"Clusters");
    // Handed back through the reference rather than stored in the level; HDTreeStyle::Read puts
    // all four wind values into their levels together.
    wind = ReadInteger(s, name + L"Wind", 0);
    level.LocalCurl = ReadFlag(s, name + L"LocalCurl", false);
    level.LocalGravity = ReadFlag(s, name + L"LocalGravity", false);
    level.AutoScaleDiam = ReadFlag(s, name + L"AutoScaleDiam", false);
    place.Probability.Load(s, name + L"Probability");
}

void WriteLevelBlock(PersistStream& s, const std::wstring& name, const wchar_t* addKey, const HDTreeLevel& level,
                     const HDTreePlacement& place)
{
    // Mirrors ReadLevelBlock line for line; a key that is renamed or moved here must change there
    // too.
    WriteFlag(s, addKey, place.Add);
    WriteFlag(s, name + L"UseEnd", place.UseEnd);
    WriteFlag(s, name + L"YawSymmetry", place.YawSymmetry);
    place.StartDist.Save(s, name + L"StartDist");
    place.EndDist.Save(s, name + L"EndDist");
    level.Len.Save(s, name + L"Len");
    level.LenScale.Save(s, name + L"LenScale");
    level.Diam.Save(s, name + L"Diam");
    place.Spacing.Save(s, name + L"Spacing");
    place.Yaw.Save(s, name + L"Yaw");
    place.Pitch.Save(s, name + L"Pitch");
    place.Roll.Save(s, name + L"Roll");
    level.Curl.Save(s, name + L"Curl");
    level.Gravity.Save(s, name + L"Gravity");
    level.Crookedness.Save(s, name + L"Crookedness");
    place.Clusters.Save(s, name + L"Clusters");
    s.WriteInt(name + L"Wind", level.Wind);
    WriteFlag(s, name + L"LocalCurl", level.LocalCurl);
    WriteFlag(s, name + L"LocalGravity", level.LocalGravity);
    WriteFlag(s, name + L"AutoScaleDiam", level.AutoScaleDiam);
    place.Probability.Save(s, name + L"Probability");
}

// Orders paths without regard to case, so two spellings of one file name find the same seed.
struct NoCaseLess
{
    bool operator()(const std::wstring& a, const std::wstring& b) const { return CompareNoCase(a, b) < 0; }
};

// The map is built on the first call, so it does not depend on the start-up order of other
// globals. Its shared pointers keep each seed alive until ForgetHDTreeSeeds empties it.
std::map<std::wstring, std::shared_ptr<HDTreeSeed>, NoCaseLess>& SharedSeeds()
{
    static std::map<std::wstring, std::shared_ptr<HDTreeSeed>, NoCaseLess> seeds;
    return seeds;
}

} // namespace

// ---- Placements and levels ----

HDTreePlacement::HDTreePlacement() = default;

// Kinds 0 to 2 place boughs, branches and twigs, and kind 3 places leaves. Kind 1, for example,
// allows start and end distances of 0 to 120 and a spacing of 0.5 to 120 that begins at 24.
HDTreePlacement::HDTreePlacement(int kind)
{
    static constexpr float kStartMax[4] = {300, 120, 72, 72};
    static constexpr float kSpacingMax[4] = {240, 120, 36, 36};
    // Keeps the index inside the four-entry tables: kind 7 is treated as leaves, kind -1 as
    // boughs.
    const int k = std::clamp(kind, 0, 3);
    const bool leaves = k == 3;
    // Only boughs are switched on from the start; the other kinds wait for their flag in the file.
    Add = k == 0;
    SetRange(StartDist, 0, kStartMax[k], leaves ? 3.0f : 0.0f);
    SetRange(EndDist, 0, kStartMax[k], leaves ? 3.0f : 0.0f);
    SetRange(Spacing, 0.5f, kSpacingMax[k], leaves ? 3.0f : 24.0f);
    SetRange(Yaw, -360, 360, 0);
    SetRange(Pitch, -89, 89, 0);
    SetRange(Roll, -180, 180, 0);
    // Leaves get the range 0 to 0 here, while the other kinds may go up to 16.
    SetRange(Clusters, 0, leaves ? 0.0f : 16.0f, 0);
    UseEnd = !leaves;
    YawSymmetry = false;
    SetRange(Probability, 0, 100, 100);
}

// Mixes the curves but leaves Add, UseEnd and YawSymmetry as this placement held them, so the
// caller must have set those flags beforehand.
void HDTreePlacement::Blend(HDTreePlacement& a, HDTreePlacement& b, float f)
{
    StartDist.Blend(a.StartDist, b.StartDist, f);
    EndDist.Blend(a.EndDist, b.EndDist, f);
    Spacing.Blend(a.Spacing, b.Spacing, f);
    Pitch.Blend(a.Pitch, b.Pitch, f);
    Roll.Blend(a.Roll, b.Roll, f);
    Clusters.Blend(a.Clusters, b.Clusters, f);
    Probability.Blend(a.Probability, b.Probability, f);
    // Yaw is not mixed: the upper placement's curve is taken whole at any factor, even 0.
    Yaw = b.Yaw;
}

// Levels 0 to 3 are trunk, bough, branch and twig, clamped like the placement kinds. Level 1, for
// example, starts with length 120 in 0.5 to 480 and diameter 2 in 0.1 to 24.
HDTreeLevel::HDTreeLevel(int level)
{
    static constexpr float kLenMin[4] = {1, 0.5f, 0.1f, 0.1f};
    static constexpr float kLenMax[4] = {840, 480, 300, 300};
    static constexpr float kLen[4] = {240, 120, 60, 24};
    static constexpr float kDiamMax[4] = {24, 24, 12, 3};
    static constexpr float kDiam[4] = {8, 2, 1, 0.5f};
    const int k = std::clamp(level, 0, 3);
    SetRange(Len, kLenMin[k], kLenMax[k], kLen[k]);
    SetRange(LenScale, 10, 200, 100);
    SetRange(Diam, 0.1f, kDiamMax[k], kDiam[k]);
    SetRange(Curl, -180, 180, 0);
    SetRange(Gravity, -100, 100, 0);
    SetRange(Crookedness, 0, 100, 0);
    // Twigs are the last level and carry no further branches, so their Children stays as
    // default-constructed. Leaves have a placement of their own in each foliage layer.
    if (k < 3)
        Children = HDTreePlacement(k);
}

// ---- Foliage layers ----

HDTreeFoliage::HDTreeFoliage() : Placement(3)
{
    SetRange(Size, 0.5f, 120, 6);
    SetRange(SunAngle, 0, 90, 0);
    SetRange(SunAngleStrength, 0, 100, 0);
    SetRange(Gravity, -100, 100, 0);
    SetRange(CurlAngle, -60, 60, 0);
}

HDTreeFoliage::HDTreeFoliage(const HDTreeFoliage& other) = default;
HDTreeFoliage& HDTreeFoliage::operator=(const HDTreeFoliage& other) = default;
HDTreeFoliage::~HDTreeFoliage() = default;

// The cast is unchecked; it rests on SetPath filling Picture from LoadTreePicture, which returns a
// Texture. Null when the layer is off or has no path.
Texture* HDTreeFoliage::GetPicture() const { return static_cast<Texture*>(Picture.Get()); }

// Enabled must be right before this call, because a layer that is off keeps the path but loads no
// picture. Switching a layer on later therefore needs another SetPath.
void HDTreeFoliage::SetPath(const std::wstring& path)
{
    Path = MakeRelativePath(path);
    if (Enabled)
        Picture.Reset(LoadTreePicture(Path));
    else
        Picture.Reset();
}

void HDTreeFoliage::Read(PersistStream& s)
{
    Enabled = ReadFlag(s, L"FoliageEnabled", false);
    // Held back until the end of the read, where SetPath loads the picture.
    const std::wstring path = ReadTreePath(s, L"FoliagePath", L"");
    Size.Load(s, L"FoliageSize");
    Placement.StartDist.Load(s, L"FoliageStartDist");
    Placement.EndDist.Load(s, L"FoliageEndDist");
    Placement.Spacing.Load(s, L"FoliageSpacing");
    Placement.Yaw.Load(s, L"FoliageYaw");
    Placement.Pitch.Load(s, L"FoliagePitch");
    Placement.Roll.Load(s, L"FoliageRoll");
    SunAngle.Load(s, L"SunAngle");
    SunAngleStrength.Load(s, L"SunAngleStrength");
    Gravity.Load(s, L"FoliageGravity");
    Placement.UseEnd = ReadFlag(s, L"UseEndpoint", false);
    Placement.YawSymmetry = ReadFlag(s, L"YawSymmetry", false);
    Attach = ReadInteger(s, L"Attach", 0);
    FallInWind = ReadFlag(s, L"FallInWind", false);
    Smooth = ReadFlag(s, L"Smooth", false);
    // Unlike the integers around it, a missing shininess keeps the value the layer already had.
    Shininess = ReadInteger(s, L"Shininess", Shininess);
    Placement.Probability.Load(s, L"FoliageProbability");
    std::wstring type;
    if (!s.ReadString(L"FoliageType", type))
        type = L"Default";
    // Only the four curl kinds have forms; anything else lies flat.
    Curl = ReadInteger(s, L"Curl", 0);
    if (Curl < 0 || Curl > 3)
        Curl = 0;
    CurlAngle.Load(s, L"CurlAngle");
    // Attach has the last word on the end leaf and replaces what the UseEndpoint line gave: Attach
    // 0 means none at the end, 1 or more means one.
    Placement.UseEnd = Attach > 0;
    LeafFormLibrary& library = TheLeafFormLibrary();
    // The names have to be loaded before FindName can match the type against them.
    library.Load();
    TypeIndex = library.FindName(type);
    // An unknown type and index 0 end up alike, so TypeIndex is never negative after a read and
    // TypeName agrees with it.
    if (TypeIndex <= 0) {
        TypeIndex = 0;
        TypeName = L"Default";
    } else {
        TypeName = library.Names()[size_t(TypeIndex)];
    }
    // A falling leaf kept from before the read would no longer fit the values just loaded.
    FallingLeaf.reset();
    SetPath(path);
}

void HDTreeFoliage::Write(PersistStream& s) const
{
    WriteFlag(s, L"FoliageEnabled", Enabled);
    s.WritePath(L"FoliagePath", Path);
    Size.Save(s, L"FoliageSize");
    Placement.StartDist.Save(s, L"FoliageStartDist");
    Placement.EndDist.Save(s, L"FoliageEndDist");
    Placement.Spacing.Save(s, L"FoliageSpacing");
    Placement.Yaw.Save(s, L"FoliageYaw");
    Placement.Pitch.Save(s, L"FoliagePitch");
    Placement.Roll.Save(s, L"FoliageRoll");
    SunAngle.Save(s, L"SunAngle");
    SunAngleStrength.Save(s, L"SunAngleStrength");
    Gravity.Save(s, L"FoliageGravity");
    WriteFlag(s, L"UseEndpoint", Placement.UseEnd);
    WriteFlag(s, L"YawSymmetry", Placement.YawSymmetry);
    s.WriteInt(L"Attach", Attach);
    WriteFlag(s, L"FallInWind", FallInWind);
    WriteFlag(s, L"Smooth", Smooth);
    s.WriteInt(L"Shininess", Shininess);
    Placement.Probability.Save(s, L"FoliageProbability");
    LeafFormLibrary& library = TheLeafFormLibrary();
    library.Load();
    const auto& names = library.Names();
    // The name is written rather than the index, so a file still finds its form if the library's
    // order changes. The bounds test covers an index that the loaded library does not have.
    s.WriteString(L"FoliageType", TypeIndex >= 0 && size_t(TypeIndex) < names.size() ? names[size_t(TypeIndex)] : L"Default");
    s.WriteInt(L"Curl", Curl);
    CurlAngle.Save(s, L"CurlAngle");
}

// ---- Styles ----

HDTreeStyle::HDTreeStyle() : Levels{HDTreeLevel(0), HDTreeLevel(1), HDTreeLevel(2), HDTreeLevel(3)}
{
    SetRange(TrunkSpacing, 0, 120, 6);
    SetRange(TrunkYaw, -360, 360, 0);
    SetRange(TrunkPitch, -89, 89, 0);
    SetRange(TrunkRoll, -180, 180, 0);
    BarkPath = kDefaultBark;
    Bark.Reset(LoadTreePicture(BarkPath));
    // Must come before SetPath, which would otherwise leave the layer without its picture.
    Foliage[0].Enabled = true;
    Foliage[0].SetPath(kDefaultFoliage);
}

HDTreeStyle::~HDTreeStyle() = default;

void HDTreeStyle::Assign(const HDTreeStyle& other) { *this = other; }

Texture* HDTreeStyle::GetBark() const { return static_cast<Texture*>(Bark.Get()); }

void HDTreeStyle::Read(PersistStream& s)
{
    // Kept for the pitch correction further down, which can only be done once the levels are
    // loaded.
    const int32_t fileVersion = ReadInteger(s, L"FileVersion", 0);
    Age = ReadNumber(s, L"Age", 0, Age);
    uint32_t u = 0;
    Seed = s.ReadUnsigned(L"Seed", u) ? u : 0;
    // A style without a Seasons line gets no season bits, and PickStyles then passes over it for
    // every season.
    Seasons = s.ReadUnsigned(L"Seasons", u) ? u : 0;
    // The line is read for its place in the file only; its value is dropped and twigs stay
    // included.
    ReadFlag(s, L"ExcludeTwigs", false);
    ExcludeTwigs = false;
    NumTrunks = ReadInteger(s, L"NumTrunks", 0);

    HDTreeLevel& trunk = Levels[0];
    trunk.Len.Load(s, L"TrunkLen");
    trunk.LenScale.Load(s, L"TrunkLenScale");
    trunk.Diam.Load(s, L"TrunkDiam");
    TrunkSpacing.Load(s, L"TrunkSpacing");
    TrunkYaw.Load(s, L"TrunkYaw");
    TrunkPitch.Load(s, L"TrunkPitch");
    TrunkRoll.Load(s, L"TrunkRoll");
    trunk.Crookedness.Load(s, L"TrunkCrookedness");
    trunk.Curl.Load(s, L"TrunkCurl");
    trunk.Gravity.Load(s, L"TrunkGravity");
    // Only the trunk's wind is read here, right after its gravity. The other three have their
    // lines inside the blocks below and are filled in by those calls.
    int32_t wind[4] = {ReadInteger(s, L"TrunkWind", 0), 0, 0, 0};
    // Each block is split over two levels: the bough's own shape goes into level 1, while where
    // boughs sit goes into the Children of level 0, the trunk that bears them. Branches and twigs
    // follow the same pattern one step down.
    ReadLevelBlock(s, L"Bough", L"AddBoughs", Levels[1], Levels[0].Children, wind[1]);
    ReadLevelBlock(s, L"Branch", L"AddBranches", Levels[2], Levels[1].Children, wind[2]);
    ReadLevelBlock(s, L"Twig", L"AddTwigs", Levels[3], Levels[2].Children, wind[3]);
    for (int i = 0; i < 4; ++i)
        Levels[size_t(i)].Wind = wind[i];

    // Older files stored the mirrored pitch of symmetric branches and twigs.
    if (fileVersion < int32_t(HDTreeSeed::kFileVersion)) {
        // Level 1's Children place the branches and level 2's the twigs; the bough placement in
        // level 0 is left as read.
        if (Levels[1].Children.YawSymmetry)
            Levels[1].Children.Pitch.MirrorValues();
        if (Levels[2].Children.YawSymmetry)
            Levels[2].Children.Pitch.MirrorValues();
    }
    // A missing line gave 0, which becomes one trunk here; a large number in the file stops at
    // kMaxTrunks.
    NumTrunks = std::clamp(NumTrunks, 1, kMaxTrunks);
    // These three have no line in the trunk's part of the file, so they are set to the same values
    // after each read.
    trunk.LocalCurl = true;
    trunk.LocalGravity = true;
    trunk.AutoScaleDiam = false;

    BarkPath = ReadTreePath(s, L"Bark", kDefaultBark);
    BarkSize = ReadNumber(s, L"BarkSize", 0, BarkSize);
    BarkAngle = ReadNumber(s, L"BarkAngle", 0, BarkAngle);
    std::wstring offset;
    BarkOffset[0] = BarkOffset[1] = 0;
    // The value is a pair such as "0.5,0.25": the first wcstod stops at the comma and gives 0.5,
    // the second starts after it and gives 0.25. Without a comma the second part is 0, and a part
    // that is not finite becomes 0 too.
    if (s.ReadValue(L"BarkOffset", offset)) {
        const double x = std::wcstod(offset.c_str(), nullptr);
        const size_t comma = offset.find(L',');
        const double y = comma == std::wstring::npos ? 0.0 : std::wcstod(offset.c_str() + comma + 1, nullptr);
        BarkOffset[0] = std::isfinite(x) ? float(x) : 0.0f;
        BarkOffset[1] = std::isfinite(y) ? float(y) : 0.0f;
    }
    BarkShininess = ReadInteger(s, L"BarkShininess", BarkShininess);
    Bark.Reset(LoadTreePicture(BarkPath));
    for (HDTreeFoliage& layer : Foliage)
        layer.Read(s);
}

void HDTreeStyle::Write(PersistStream& s) const
{
    // Writes the current version whatever the style was read from, since the pitches in memory are
    // already corrected; an older number would make Read mirror them a second time.
    s.WriteInt(L"FileVersion", int32_t(HDTreeSeed::kFileVersion));
    WriteNumber(s, L"Age", Age);
    s.WriteUnsigned(L"Seed", Seed);
    s.WriteUnsigned(L"Seasons", Seasons);
    WriteFlag(s, L"ExcludeTwigs", ExcludeTwigs);
    s.WriteInt(L"NumTrunks", NumTrunks);
    const HDTreeLevel& trunk = Levels[0];
    trunk.Len.Save(s, L"TrunkLen");
    trunk.LenScale.Save(s, L"TrunkLenScale");
    trunk.Diam.Save(s, L"TrunkDiam");
    TrunkSpacing.Save(s, L"TrunkSpacing");
    TrunkYaw.Save(s, L"TrunkYaw");
    TrunkPitch.Save(s, L"TrunkPitch");
    TrunkRoll.Save(s, L"TrunkRoll");
    trunk.Crookedness.Save(s, L"TrunkCrookedness");
    trunk.Curl.Save(s, L"TrunkCurl");
    trunk.Gravity.Save(s, L"TrunkGravity");
    s.WriteInt(L"TrunkWind", trunk.Wind);
    WriteLevelBlock(s, L"Bough", L"AddBoughs", Levels[1], Levels[0].Children);
    WriteLevelBlock(s, L"Branch", L"AddBranches", Levels[2], Levels[1].Children);
    WriteLevelBlock(s, L"Twig", L"AddTwigs", Levels[3], Levels[2].Children);
    s.WritePath(L"Bark", BarkPath);
    WriteNumber(s, L"BarkSize", BarkSize);
    WriteNumber(s, L"BarkAngle", BarkAngle);
    // Both parts go into one value, joined by the comma that Read splits at.
    std::wstring offset = FloatToText(BarkOffset[0], ',');
    offset += FloatToText(BarkOffset[1], 0);
    s.WriteValue(L"BarkOffset", offset);
    s.WriteInt(L"BarkShininess", BarkShininess);
    for (const HDTreeFoliage& layer : Foliage)
        layer.Write(s);
}

// Mixes the numbers of two styles, with 0 giving lower and 1 giving upper. Whatever is not
// assigned here, such as the bark, the wind and the level flags, stays as this style held it, so
// it should start as a copy of a real style.
void HDTreeStyle::Blend(HDTreeStyle& lower, HDTreeStyle& upper, float f)
{
    // With 2 and 5 trunks and a factor of 0.25 this is 2.75, which rounds to 3 trunks.
    const float n = float(lower.NumTrunks) + float(upper.NumTrunks - lower.NumTrunks) * f;
    NumTrunks = int32_t(std::lround(n));
    if (NumTrunks < 2)
        NumTrunks = 1;
    if (NumTrunks > kMaxTrunks)
        NumTrunks = kMaxTrunks;
    TrunkSpacing.Blend(lower.TrunkSpacing, upper.TrunkSpacing, f);
    TrunkYaw.Blend(lower.TrunkYaw, upper.TrunkYaw, f);
    TrunkPitch.Blend(lower.TrunkPitch, upper.TrunkPitch, f);
    TrunkRoll.Blend(lower.TrunkRoll, upper.TrunkRoll, f);
    for (size_t i = 0; i < Levels.size(); ++i) {
        HDTreeLevel& me = Levels[i];
        HDTreeLevel& a = lower.Levels[i];
        HDTreeLevel& b = upper.Levels[i];
        me.Len.Blend(a.Len, b.Len, f);
        me.LenScale.Blend(a.LenScale, b.LenScale, f);
        me.Diam.Blend(a.Diam, b.Diam, f);
        me.Curl.Blend(a.Curl, b.Curl, f);
        me.Gravity.Blend(a.Gravity, b.Gravity, f);
        me.Crookedness.Blend(a.Crookedness, b.Crookedness, f);
        me.Children.Blend(a.Children, b.Children, f);
    }
    for (size_t i = 0; i < Foliage.size(); ++i) {
        HDTreeFoliage& me = Foliage[i];
        HDTreeFoliage& a = lower.Foliage[i];
        HDTreeFoliage& b = upper.Foliage[i];
        // Pictures, leaf forms and flags cannot be mixed, so past the halfway point the whole
        // upper layer is taken; at exactly 0.5 the layer stays as it was. This has to precede the
        // blends, or the copy would overwrite their results.
        if (f > 0.5f)
            me = b;
        me.Size.Blend(a.Size, b.Size, f);
        me.SunAngle.Blend(a.SunAngle, b.SunAngle, f);
        me.SunAngleStrength.Blend(a.SunAngleStrength, b.SunAngleStrength, f);
        me.Gravity.Blend(a.Gravity, b.Gravity, f);
        me.Placement.Blend(a.Placement, b.Placement, f);
    }
}

// ---- Seeds ----

HDTreeSeed::HDTreeSeed(std::wstring name) : Name(std::move(name)) {}

HDTreeSeed::~HDTreeSeed() = default;

// Returns false only when neither the tree's own file nor the default could be opened. True does
// not promise any styles: an obsolete file also returns true.
bool HDTreeSeed::Load()
{
    const std::wstring path = StripPathOptions(Name);
    std::unique_ptr<MemStream> file = SuperFileMgr::Get().OpenRead(path, TextEncoding::Utf16, kMaxTreeFileBytes);
    // Noted before the fallback below reuses the pointer, so Loaded speaks of the tree's own file
    // and stays false when the default stands in. LoadHDTreeSeed relies on that to try again.
    Loaded = file != nullptr;
    if (!file) {
        Log("%ls not found, loading %ls", path.c_str(), kDefaultTree);
        file = SuperFileMgr::Get().OpenRead(kDefaultTree, TextEncoding::Utf16, kMaxTreeFileBytes);
    }
    if (!file) {
        // Without either tree the plant shows no tree; the program goes on.
        Log("Error opening %ls", kDefaultTree);
        // Drops styles of an earlier load, so PickStyles reports that there is nothing to grow.
        Styles.clear();
        return false;
    }
    // Path, size and time describe the file actually opened, which is the default tree when the
    // named one was not found.
    SourcePath = Loaded ? path : std::wstring(kDefaultTree);
    FileSize = file->GetSize();
    FileTime = SuperFileMgr::Get().GetFileTime(SourcePath);
    PersistStream stream(*file);
    // The start of the text, past the byte-order mark.
    const size_t start = stream.Tell();
    int32_t version = 0;
    if (stream.ReadInt(L"TreeVersion", version) && version >= int32_t(kTreeVersion)) {
        // Read checks the version line itself, so the stream goes back to the start of the text
        // first.
        stream.Seek(start);
        Read(stream);
        return true;
    }
    const std::wstring text = L"Sorry, " + GetFileName(StripPathOptions(path)) + L" is an obsolete file format";
    Log("%ls", text.c_str());
    TheDesignHost().ShowMessage(text);
    return true;
}

void HDTreeSeed::Read(PersistStream& s)
{
    // Cleared before the version test, so reading again does not append to old styles and an
    // obsolete stream leaves none.
    Styles.clear();
    int32_t version = 0;
    if (!s.ReadInt(L"TreeVersion", version) || version < int32_t(kTreeVersion)) {
        Log("Sorry, %ls is an obsolete file format", GetFileName(StripPathOptions(Name)).c_str());
        return;
    }
    ShadowsEnabled = ReadFlag(s, L"ShadowsEnabled", false);
    ShadowIntensity = ReadNumber(s, L"ShadowIntensity", 0, ShadowIntensity);
    int32_t skeleton = 0;
    // The value is not used, and Write puts a constant 0 on this line.
    s.ReadInt(L"SkeletonEnabled", skeleton);
    const int32_t count = ReadInteger(s, L"NumStyles", 0);
    // The count is only a claim: styles stop where the text does, and a style that took no line
    // of it ends them too, or a huge count would build that many default styles from nothing.
    for (int32_t i = 0; i < count && s.Tell() < s.Size(); ++i) {
        const size_t before = s.Tell();
        auto style = std::make_unique<HDTreeStyle>();
        style->Read(s);
        // The first style is kept even if it took no line, so a file that claims styles and has
        // text left yields at least one.
        if (s.Tell() == before && !Styles.empty())
            break;
        Styles.push_back(std::move(style));
    }
}

void HDTreeSeed::Write(PersistStream& s) const
{
    s.WriteInt(L"TreeVersion", int32_t(kTreeVersion));
    WriteFlag(s, L"ShadowsEnabled", ShadowsEnabled);
    WriteNumber(s, L"ShadowIntensity", ShadowIntensity);
    s.WriteInt(L"SkeletonEnabled", 0);
    s.WriteInt(L"NumStyles", int32_t(Styles.size()));
    for (const auto& style : Styles)
        style->Write(s);
}

// Gives indices into Styles, not ages. With styles at ages 24, 72 and 120 and an age of 96, lower
// is the one at 72, upper the one at 120 and the factor (96 - 72) / 48 = 0.5.
bool HDTreeSeed::PickStyles(float age, uint32_t seasons, int& lower, int& upper, float& factor) const
{
    lower = upper = 0;
    factor = 0;
    std::vector<int> list;
    for (size_t i = 0; i < Styles.size(); ++i) {
        // One shared season bit is enough for a style to take part.
        if ((Styles[i]->Seasons & seasons) == 0)
            continue;
        const float a = Styles[i]->Age;
        // Inserting before the first older style keeps the list sorted by age, and styles of equal
        // age stay in file order.
        auto at = std::find_if(list.begin(), list.end(), [&](int j) { return Styles[size_t(j)]->Age > a; });
        list.insert(at, int(i));
    }
    if (list.empty())
        return false;
    const int n = int(list.size());
    int j = 0;
    // Stops at the first style older than the age, so a style of exactly that age becomes the
    // lower one with factor 0.
    while (j < n && !(Styles[size_t(list[size_t(j)])]->Age > age))
        ++j;
    // Outside the covered ages both indices clamp to the same style: below the youngest j is 0,
    // above the oldest j is n. The factor then stays 0.
    lower = list[size_t(std::clamp(j - 1, 0, n - 1))];
    upper = list[size_t(std::clamp(j, 0, n - 1))];
    const float al = Styles[size_t(lower)]->Age, au = Styles[size_t(upper)]->Age;
    // The divisor is at least 0.1, so styles only a hair apart in age do not divide by almost
    // nothing.
    if (al < au)
        factor = std::clamp((age - al) / std::max(au - al, 0.1f), 0.0f, 1.0f);
    return true;
}

// Never returns null: a seed whose files could not be opened is handed out and kept all the same,
// with no styles in it.
std::shared_ptr<HDTreeSeed> LoadHDTreeSeed(const std::wstring& path)
{
    auto& seeds = SharedSeeds();
    const std::wstring key = MakeRelativePath(path);
    auto it = seeds.find(key);
    if (it != seeds.end()) {
        // A seed whose own file was missing tries again on each request, so a file that appears
        // later is picked up. It reloads in place, and everyone already holding the seed sees the
        // new styles.
        if (!it->second->Loaded)
            it->second->Load();
        return it->second;
    }
    auto seed = std::make_shared<HDTreeSeed>(key);
    seed->Load();
    seeds.emplace(key, seed);
    return seed;
}

// Seeds still held elsewhere live on through their shared pointers; the next LoadHDTreeSeed reads
// the file afresh into a new seed.
void ForgetHDTreeSeeds() { SharedSeeds().clear(); }
