#pragma once

// The description of a high-detail tree species (".hdt"): a list of styles, each valid for an
// age and a set of seasons and holding every parameter the tree generator reads. Seeds are
// shared by path; every build works on its own blended copy of the styles it chooses.
#include "core/ResourceRef.h"
#include "plants/CurveParam.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
class PersistStream;
class Texture;

struct HDTreePlacement
{
    HDTreePlacement();
    // The defaults of the placements of boughs (kind 0), branches (1), twigs (2) and leaves (3).
    explicit HDTreePlacement(int kind);

    bool Add = false;
    CurveParam StartDist, EndDist, Spacing, Yaw, Pitch, Roll, Clusters;
    bool UseEnd = false;
    bool YawSymmetry = false;
    CurveParam Probability;

    // Every curve but Yaw blended between a and b; Yaw taken from b.
    void Blend(HDTreePlacement& a, HDTreePlacement& b, float f);
};

struct HDTreeLevel
{
    // Level 0 trunk, 1 bough, 2 branch, 3 twig.
    explicit HDTreeLevel(int level = 0);

    CurveParam Len, LenScale, Diam, Curl, Gravity, Crookedness;
    HDTreePlacement Children;
    int32_t Wind = 0;
    bool LocalCurl = false;
    bool LocalGravity = false;
    bool AutoScaleDiam = true;
};

class HDTreeFoliage
{
public:
    HDTreeFoliage();
    HDTreeFoliage(const HDTreeFoliage& other);
    HDTreeFoliage& operator=(const HDTreeFoliage& other);
    ~HDTreeFoliage();

    std::wstring TypeName = L"Default";
    int32_t TypeIndex = 0;
    std::wstring Path;
    ResourceRef Picture;
    bool Enabled = false;
    std::shared_ptr<Model> FallingLeaf;
    CurveParam Size, SunAngle, SunAngleStrength, Gravity;
    int32_t Attach = 0;
    bool FallInWind = false;
    bool Smooth = false;
    int32_t Shininess = 0;
    HDTreePlacement Placement;
    int32_t Curl = 0;
    CurveParam CurlAngle;

    Texture* GetPicture() const;
    // Stores the path made relative; takes the picture while enabled, drops it otherwise.
    void SetPath(const std::wstring& path);
    void Read(PersistStream& stream);
    void Write(PersistStream& stream) const;
    // The single-leaf model falling leaves are drawn with, made on first request; none when
    // the layer's form has no geometry.
    std::shared_ptr<Model> GetFallingLeafModel();
};

class HDTreeStyle
{
public:
    static constexpr int kFoliageLayers = 16;
    static constexpr int kMaxTrunks = 20;

    HDTreeStyle();
    HDTreeStyle(const HDTreeStyle& other) = default;
    HDTreeStyle& operator=(const HDTreeStyle& other) = default;
    virtual ~HDTreeStyle();

    void Assign(const HDTreeStyle& other);
    // Called on a copy of lower.
    void Blend(HDTreeStyle& lower, HDTreeStyle& upper, float f);
    void Read(PersistStream& stream);
    void Write(PersistStream& stream) const;
    Texture* GetBark() const;

    float Age = 60;
    uint32_t Seasons = 15;
    uint32_t Seed = 0;
    int32_t NumTrunks = 1;
    CurveParam TrunkSpacing, TrunkYaw, TrunkPitch, TrunkRoll;
    std::array<HDTreeLevel, 4> Levels;
    std::array<HDTreeFoliage, kFoliageLayers> Foliage;
    std::wstring BarkPath;
    ResourceRef Bark;
    int32_t BarkShininess = 0;
    float BarkSize = 0;
    float BarkAngle = 0;
    float BarkOffset[2] = {0, 0};
    bool ExcludeTwigs = false;
};

class HDTreeSeed
{
public:
    static constexpr uint32_t kTreeVersion = 103;
    static constexpr uint32_t kFileVersion = 104;

    explicit HDTreeSeed(std::wstring name);
    virtual ~HDTreeSeed();
    HDTreeSeed(const HDTreeSeed&) = delete;
    HDTreeSeed& operator=(const HDTreeSeed&) = delete;

    // Fills the seed from the file of its name, or from the default tree when that is missing;
    // false when neither opens (the seed then has no styles).
    virtual bool Load();
    virtual void Write(PersistStream& stream) const;
    virtual void Read(PersistStream& stream);

    // The two styles to blend for the age (months) and season bits and the blend factor; false
    // (0, 0, 0) when no style shares a season bit.
    bool PickStyles(float age, uint32_t seasons, int& lower, int& upper, float& factor) const;

    std::wstring Name;
    std::vector<std::unique_ptr<HDTreeStyle>> Styles;
    bool ShadowsEnabled = true;
    float ShadowIntensity = 30;
    bool Loaded = false;
    // The file the styles came from (the default tree after a fallback), its size in bytes and
    // its modification time: what a cached tree is checked against.
    std::wstring SourcePath;
    uint64_t FileSize = 0;
    uint64_t FileTime = 0;
};

// The shared seed of a path, loaded on first request; a seed that fell back to the default tree
// is loaded again on the next request.
std::shared_ptr<HDTreeSeed> LoadHDTreeSeed(const std::wstring& path);
// Forgets every shared seed (tests, and the program when the data may have changed).
void ForgetHDTreeSeeds();
