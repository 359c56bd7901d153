#pragma once

// The application's leaf forms: the small meshes leaves of high-detail trees are made of, read
// from the form model folder, curled and re-centred per leaf picture, with the caches that keep
// a tree of thousands of leaves from curling each one again. It also holds the ring templates
// the bark tubes are made of.
#include "core/Box3.h"
#include "core/MeshVertex.h"
#include "core/Vec3.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Texture;

struct LeafForm
{
    std::wstring Name;
    Box3 Bounds = kEmptyBox3;
    std::vector<MeshVertex> Vertices;
    std::vector<uint32_t> Indices;

    // The form's mesh from the model file; false when it has none.
    bool Load(const std::wstring& path);
};

class LeafFormLibrary
{
public:
    static constexpr int kMaxCurledLeaves = 1000;
    static constexpr int kMinRingSides = 3;
    static constexpr int kMaxRingSides = 8;

    // Loads the forms once: a user calls it first while the default forms are missing.
    void Load();
    LeafForm* FindForm(int typeIndex, int curl, float curlAngle, const Texture* picture);
    // The form's vertices curled for the leaf and its indices; empty when no form matches.
    void GetLeafMesh(int typeIndex, int curl, float curlAngle, const Texture* picture, std::vector<MeshVertex>& vertices,
                     std::vector<uint32_t>& indices, Vec3* pivot = nullptr, bool* stemless = nullptr);
    bool IsStemlessPicture(const std::wstring& path);
    // Classifies the leaf picture now: a tree grown off the interface thread then finds its
    // class without reading the picture (which only that thread may load).
    void PrepareLeafPicture(const Texture* picture);
    void CurlLeaf(const LeafForm& form, int curl, float curlAngle, const std::wstring& picturePath,
                  std::vector<MeshVertex>& vertices, Vec3& pivot, bool& stemless);
    // Classifies a picture from its pixels (red-first RGBA, rows top down).
    static bool IsStemlessPixels(const std::vector<uint32_t>& pixels, int width, int height);

    // The tube rings of 3 to 8 sides: once, at start-up.
    void BuildRings();
    // The n + 1 vertices of the ring of n sides; empty before BuildRings or outside 3..8.
    const std::vector<MeshVertex>& Ring(int sides) const;

    // "Default" first, then the name of every form that is not a default one.
    const std::vector<std::wstring>& Names() const { return m_names; }
    // The index of the name without regard to case; -1 when unknown.
    int FindName(const std::wstring& name) const;
    size_t CurledCount() const { return m_curled.size(); }
    // Adds a form directly (tests and generated forms); default_ names go to the default list.
    void AddForm(std::unique_ptr<LeafForm> form);

private:
    struct CurledLeaf
    {
        const LeafForm* form = nullptr;
        std::wstring path;
        int curl = 0;
        float angle = 0;
        std::vector<MeshVertex> vertices;
        double stamp = 0;
        Vec3 pivot{0, 0, 0};
        bool stemless = false;
    };
    struct NoCaseLess
    {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    std::vector<std::unique_ptr<LeafForm>> m_forms;
    std::vector<std::unique_ptr<LeafForm>> m_defaultForms;
    std::vector<std::wstring> m_names{L"Default"};
    std::map<std::wstring, bool, NoCaseLess> m_pictureClasses;
    std::vector<CurledLeaf> m_curled;
    std::array<std::vector<MeshVertex>, kMaxRingSides + 1> m_rings;
    bool m_loaded = false;
    // The caches of curled leaves and picture classes: a tree may grow off the interface thread
    // while that thread grows another.
    std::recursive_mutex m_cacheMutex;
};

// The program's library (start-up installs it); a library of its own is made on first use
// when none is installed.
LeafFormLibrary& TheLeafFormLibrary();
void InstallLeafFormLibrary(LeafFormLibrary* library);
