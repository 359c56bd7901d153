/*
 * Reads the leaf meshes of the form folder, picks one by type, curl and picture shape, bends it
 * and keeps the bent copy for the next leaf that asks for the same. GetLeafMesh goes through
 * FindForm, the cache and, on a miss, CurlLeaf. The curled meshes and the picture classes share
 * one recursive mutex, since GetLeafMesh holds it while CurlLeaf asks IsStemlessPicture, which
 * locks it again. The form lists are read without that lock, so forms must be added before other
 * threads look them up.
 */
#include "plants/LeafForms.h"

#include "core/CoreHost.h"
#include "core/FrameTiming.h"
#include "core/Mat4.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const wchar_t* kFormFolder = L"data\\hdplant\\form\\model\\";
LeafFormLibrary* g_library = nullptr;

bool StartsWithDefault(const std::wstring& title)
{
    return title.size() >= 8 && CompareNoCase(std::wstring_view(title).substr(0, 8), L"default_") == 0;
}

Vec3 RotateAbout(const Vec3& v, const Vec3& pivot, const Mat4& r)
{
    Vec3 p = v - pivot;
    Mat4TransformPoints(r, &p, 1);
    return p + pivot;
}

// Uses only the upper 3x3 of the matrix, as a direction has no position, and restores length 1
// because the inverse transpose passed by Load may scale it.
Vec3 RotateNormal(const Vec3& n, const Mat4& r)
{
    Vec3 out{n.x * r.m[0] + n.y * r.m[4] + n.z * r.m[8], n.x * r.m[1] + n.y * r.m[5] + n.z * r.m[9],
             n.x * r.m[2] + n.y * r.m[6] + n.z * r.m[10]};
    Vec3Normalize(out);
    return out;
}

std::wstring PictureKey(const Texture* picture)
{
    return picture ? MakeRelativePath(StripPathOptions(picture->name)) : std::wstring();
}

} // namespace

bool LeafForm::Load(const std::wstring& path)
{
    Model model(path);
    model.Load();
    Name = GetFileTitle(path);
    model.UpdateMatrices();
    std::vector<Part*> parts;
    if (model.Root()) {
        parts.push_back(model.Root());
        model.Root()->CollectDescendants(parts);
    }
    bool any = false;
    for (Part* part : parts) {
        if (!part->IsVisible())
            continue;
        // Normals need the inverse transpose to stay at right angles to a scaled surface: a part
        // stretched by 2 along x halves the x of its normals before they are normalized.
        Mat4 normals = part->world;
        Mat4Invert(normals);
        Mat4Transpose(normals);
        for (ModelMesh* mesh : part->meshes) {
            if (!mesh->data || mesh->data->vertices.empty() || mesh->data->indices.empty())
                continue;
            Vertices = mesh->data->vertices;
            Indices = mesh->data->indices;
            for (MeshVertex& v : Vertices) {
                Mat4TransformPoints(part->world, &v.position, 1);
                v.normal = RotateNormal(v.normal, normals);
                Box3Extend(Bounds, v.position);
            }
            any = true;
        }
    }
    return any;
}

bool LeafFormLibrary::NoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const
{
    return CompareNoCase(a, b) < 0;
}

// Default forms stay out of m_names, so a type index counts only the named forms after the
// "Default" entry at 0.
void LeafFormLibrary::AddForm(std::unique_ptr<LeafForm> form)
{
    if (StartsWithDefault(form->Name)) {
        m_defaultForms.push_back(std::move(form));
    } else {
        m_names.push_back(form->Name);
        m_forms.push_back(std::move(form));
    }
}

void LeafFormLibrary::Load()
{
    if (!m_defaultForms.empty() || m_loaded)
        return;
    m_loaded = true;
    m_names.assign(1, L"Default");
    PathList files;
    SuperFileMgr::Get().ListFiles(L".bfm", kFormFolder, files);
    // Listings of several sources come in their own orders; names keep the type indices stable.
    std::sort(files.begin(), files.end(), [](const std::wstring& a, const std::wstring& b) {
        return CompareNoCase(GetFileTitle(a), GetFileTitle(b)) < 0;
    });
    // unique drops only neighbours, so it relies on the sort above using the same comparison; a
    // title found in two sources then fills one type index.
    files.erase(std::unique(files.begin(), files.end(),
                            [](const std::wstring& a, const std::wstring& b) {
                                return CompareNoCase(GetFileTitle(a), GetFileTitle(b)) == 0;
                            }),
                files.end());
    for (const std::wstring& file : files) {
        auto form = std::make_unique<LeafForm>();
        form->Load(file);
        AddForm(std::move(form));
    }
}

int LeafFormLibrary::FindName(const std::wstring& name) const
{
    for (size_t i = 0; i < m_names.size(); ++i)
        if (CompareNoCase(m_names[i], name) == 0)
            return int(i);
    return -1;
}

LeafForm* LeafFormLibrary::FindForm(int typeIndex, int curl, float curlAngle, const Texture* picture)
{
    if (typeIndex > 0) {
        if (size_t(typeIndex) >= m_names.size())
            return nullptr;
        for (auto& form : m_forms)
            if (CompareNoCase(form->Name, m_names[size_t(typeIndex)]) == 0)
                return form.get();
        return nullptr;
    }
    // A curl of 2 at angle 0.5 with a 400 by 200 picture (ratio 2) builds default_curlyb; with a
    // square picture, or none, it is default_curlya.
    std::wstring name = L"default_quad";
    if (std::fabs(curlAngle) >= 1e-5f && curl != 0)
        name = curl == 1 ? L"default_curlx" : curl == 2 ? L"default_curly" : L"default_curlxy";
    const bool wide = picture && picture->height > 0 && float(picture->width) / float(picture->height) > 1.5f;
    name += wide ? L"b" : L"a";
    for (auto& form : m_defaultForms)
        if (CompareNoCase(form->Name, name) == 0)
            return form.get();
    return nullptr;
}

bool LeafFormLibrary::IsStemlessPixels(const std::vector<uint32_t>& pixels, int w, int h)
{
    if (h < 33 || w < 33)
        return true;
    // The probe covers 32 columns around the centre of the picture, or of its left half when it is
    // wide: 256 by 128 gives c = 64 and columns 48 to 79. A c below 17 is turned away next, which
    // keeps c - 16 inside the row.
    const int c = float(w) / float(h) > 1.5f ? w / 4 : w / 2;
    if (c < 17 || size_t(w) * size_t(h) > pixels.size())
        return true;
    // One pixel with alpha above 16 in the last two rows is enough to count as a stem that reaches
    // the lower edge.
    for (int row = h - 2; row < h; ++row)
        for (int x = c - 16; x <= c + 15; ++x)
            if ((pixels[size_t(row) * size_t(w) + size_t(x)] >> 24) > 0x10)
                return false;
    return true;
}

void LeafFormLibrary::PrepareLeafPicture(const Texture* picture)
{
    const std::wstring key = PictureKey(picture);
    if (!key.empty())
        IsStemlessPicture(key);
}

bool LeafFormLibrary::IsStemlessPicture(const std::wstring& path)
{
    // The lock is held across the read, so two threads asking for the same picture read it once. A
    // failed read is remembered as stemmed too and not tried again.
    const std::lock_guard<std::recursive_mutex> lock(m_cacheMutex);
    if (auto it = m_pictureClasses.find(path); it != m_pictureClasses.end())
        return it->second;
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    // A picture whose pixels cannot be read is taken for stemmed: its form stays as drawn.
    bool stemless = false;
    if (TheCoreHost().PicturePixels(path, pixels, &w, &h))
        stemless = IsStemlessPixels(pixels, w, h);
    m_pictureClasses.emplace(path, stemless);
    return stemless;
}

// Bends the vertices in place: each turns about the pivot by an angle that grows with its distance
// from the middle, reaching x at the edge. With x = 1, bx = 0 and hw = 2, a vertex at 1 turns by
// 0.5. The hw and hl checks keep a flat form from dividing by zero.
void LeafFormLibrary::CurlLeaf(const LeafForm& form, int curl, float x, const std::wstring& picturePath,
                               std::vector<MeshVertex>& vertices, Vec3& pivot, bool& stemless)
{
    const Box3& b = form.Bounds;
    const bool empty = Box3IsEmpty(b);
    const float bx = empty ? 0.0f : (b.minX + b.maxX) / 2, by = empty ? 0.0f : (b.minY + b.maxY) / 2;
    stemless = !picturePath.empty() && IsStemlessPicture(picturePath);
    const float bz = stemless && !empty ? (b.minZ + b.maxZ) / 2 : 0.0f;
    pivot = {bx, by, bz};
    const float hw = empty ? 0.0f : b.maxX - bx, hl = empty ? 0.0f : b.maxZ - bz;
    if ((curl == 2 || curl == 3) && std::fabs(x) >= 1e-5f && hw > 0.0f)
        for (MeshVertex& v : vertices) {
            Mat4 r = kIdentityMatrix;
            Mat4RotateZ(r, x * (v.position.x - bx) / hw);
            v.position = RotateAbout(v.position, pivot, r);
            v.normal = RotateNormal(v.normal, r);
        }
    // With curl 3 this pass follows the first; a turn about Z leaves z unchanged, so the distances
    // here are still those of the flat form.
    if ((curl == 1 || curl == 3) && std::fabs(x) >= 1e-5f && hl > 0.0f)
        for (MeshVertex& v : vertices) {
            Mat4 r = kIdentityMatrix;
            Mat4RotateX(r, -x * (v.position.z - bz) / hl);
            v.position = RotateAbout(v.position, pivot, r);
            v.normal = RotateNormal(v.normal, r);
        }
    // A stemless leaf ends up centred on the origin and turned a quarter about X: unlike
    // RotateAbout, nothing adds the pivot back, so the caller gets it separately.
    if (stemless) {
        Mat4 r = kIdentityMatrix;
        Mat4RotateX(r, kHalfPi);
        for (MeshVertex& v : vertices) {
            v.position = v.position - pivot;
            Mat4TransformPoints(r, &v.position, 1);
            v.normal = RotateNormal(v.normal, r);
        }
    }
}

void LeafFormLibrary::GetLeafMesh(int typeIndex, int curl, float curlAngle, const Texture* picture,
                                  std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices, Vec3* pivot,
                                  bool* stemless)
{
    vertices.clear();
    indices.clear();
    if (pivot)
        *pivot = {0, 0, 0};
    if (stemless)
        *stemless = false;
    const LeafForm* form = FindForm(typeIndex, curl, curlAngle, picture);
    if (!form)
        return;
    vertices = form->Vertices;
    indices = form->Indices;
    const std::wstring key = PictureKey(picture);
    const std::lock_guard<std::recursive_mutex> lock(m_cacheMutex);
    for (const CurledLeaf& c : m_curled)
        if (c.form == form && c.curl == curl && std::fabs(c.angle - curlAngle) < 1e-5f && CompareNoCase(c.path, key) == 0) {
            if (c.vertices.size() == vertices.size())
                vertices = c.vertices;
            if (pivot)
                *pivot = c.pivot;
            if (stemless)
                *stemless = c.stemless;
            return;
        }
    CurledLeaf entry;
    entry.form = form;
    entry.path = key;
    entry.curl = curl;
    entry.angle = curlAngle;
    CurlLeaf(*form, curl, curlAngle, key, vertices, entry.pivot, entry.stemless);
    entry.vertices = vertices;
    entry.stamp = ProgramTime;
    if (pivot)
        *pivot = entry.pivot;
    if (stemless)
        *stemless = entry.stemless;
    // At kMaxCurledLeaves entries the vector stops growing: the new mesh takes the slot with the
    // largest stamp, or slot 0 if none is above 0.
    if (m_curled.size() >= size_t(kMaxCurledLeaves)) {
        size_t newest = 0;
        double stamp = 0;
        for (size_t i = 0; i < m_curled.size(); ++i)
            if (m_curled[i].stamp > stamp) {
                stamp = m_curled[i].stamp;
                newest = i;
            }
        m_curled[newest] = std::move(entry);
    } else {
        m_curled.push_back(std::move(entry));
    }
}

void LeafFormLibrary::BuildRings()
{
    for (int n = kMinRingSides; n <= kMaxRingSides; ++n) {
        std::vector<MeshVertex>& ring = m_rings[size_t(n)];
        ring.clear();
        for (int k = 0; k <= n; ++k) {
            // The last vertex repeats the first at angle 0, not 2 pi, so both positions match
            // exactly and only u differs, 0 against 1. For n = 4, k = 1 lies at about (-0.5, 0, 0)
            // with u = 0.25.
            const float a = k == n ? 0.0f : 2.0f * kPi * float(k) / float(n);
            const float s = std::sin(a), c = std::cos(a);
            ring.push_back({{-0.5f * s, 0.5f * c, 0}, {-s, c, 0}, k == n ? 1.0f : float(k) / float(n), 0});
        }
    }
}

const std::vector<MeshVertex>& LeafFormLibrary::Ring(int sides) const
{
    static const std::vector<MeshVertex> none;
    return sides >= kMinRingSides && sides <= kMaxRingSides ? m_rings[size_t(sides)] : none;
}

LeafFormLibrary& TheLeafFormLibrary()
{
    if (!g_library) {
        static LeafFormLibrary fallback;
        if (fallback.Ring(3).empty())
            fallback.BuildRings();
        return fallback;
    }
    return *g_library;
}

// The pointer is kept, not owned: the library must outlive its use here, and null brings back the
// fallback.
void InstallLeafFormLibrary(LeafFormLibrary* library) { g_library = library; }
