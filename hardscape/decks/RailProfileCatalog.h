#pragma once

// The cross-sections of top and bottom rails: the parts "nocol_top<n>" or "nocol_bot<n>" of the
// railing model, each traced into a closed outline, and the sweep of one along a polyline.
#include "core/Box3.h"
#include "core/MeshVertex.h"
#include "core/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

class Part;
struct Material;
struct ModelMesh;

struct RailProfile
{
    int number = 0;
    std::wstring label;
    std::wstring name;
    std::vector<MeshVertex> outline;
    // The 20 x 16 picture of the draw layer that shows the outline; 0 when there is none.
    uint32_t thumbnail = 0;
    float width = 0.0f;
    float height = 0.0f;
    Box3 box = kEmptyBox3;
    bool chrome = false;
};

class RailProfileCatalog
{
public:
    static constexpr const wchar_t* kRailingModel = L"data\\deck_fence\\deck_model\\railing.bfm";
    static constexpr const wchar_t* kChromeTexture = L"data\\accessory\\texture\\chrome.tga";

    explicit RailProfileCatalog(bool topRails) : top(topRails) {}
    RailProfileCatalog(const RailProfileCatalog&) = delete;
    RailProfileCatalog& operator=(const RailProfileCatalog&) = delete;
    ~RailProfileCatalog() { Release(); }

    // Fills the catalogue from the railing model when it holds no profile yet.
    void Load();
    // The parts of one tree whose names begin with the catalogue's prefix, sorted by number.
    void LoadFromPart(Part& root);
    // One profile from a part; nothing when it has no mesh or no closed back outline.
    void AddProfile(Part& part, const std::wstring& prefix);
    // Sweeps the profile at the index along the polyline into meshes appended to out; nothing
    // for a bad index, an empty outline, fewer than 2 points or a mitre list of another length.
    void BuildRail(std::vector<ModelMesh*>& out, int index, const std::vector<Vec3>& polyline,
                   const std::vector<Vec3>& mitreDirections, const std::vector<float>& mitreScales,
                   const Material& material, bool startCap, bool endCap);
    void Release();

    const RailProfile* At(int index) const
    {
        return index >= 0 && size_t(index) < profiles.size() ? &profiles[size_t(index)] : nullptr;
    }
    const std::wstring& Choices() const { return choiceText; }
    std::wstring Prefix() const { return top ? L"nocol_top" : L"nocol_bot"; }

    bool top;
    std::vector<RailProfile> profiles;
    bool ownsProfiles = true;
    std::wstring choiceText;
};

bool RailProfileNumberLess(const RailProfile& a, const RailProfile& b);
