/*
 * Chooses the ground's textures and how they are laid over it. ReplacePicture passes a different
 * picture on to LoadPicture, which loads it and hands it to SetTexture; there the base texture,
 * both transforms and the two detail textures are set together and the terrain is marked changed.
 */
#include "terrain/Terrain.h"

#include "core/MathConst.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "objects/DesignHost.h"
#include "render/DefaultTextures.h"
#include "render/Texture.h"
#include "settings/Settings.h"

#include <cmath>

namespace {

constexpr const wchar_t* kFarDetail = L"data\\terrain\\detail\\far_detail.jpg";
constexpr uint32_t kGroundFlags = 4;
constexpr uint32_t kFarDetailFlags = 128;

Texture* LoadGroundTexture(const std::wstring& path, uint32_t flags)
{
    return TheDesignHost().LoadTexture(path, flags);
}

// The shared empty texture of the default table, loaded once and kept.
Texture* EmptyTexture() { return DefaultTextures::Get(DefaultTextures::kEmpty); }

// Tips the ground plane into the texture plane, turns it, then scales so that one picture spans
// repeat units. The turn must come before the scale to be in ground units. repeat must not be 0.
Mat4 GroundTransform(float repeat, float angleDegrees)
{
    Mat4 m = kIdentityMatrix;
    Mat4RotateX(m, -kPi / 2);
    const float angle = angleDegrees * kPi / 180.0f;
    if (std::fabs(angle) >= 1e-5f)
        Mat4RotateZ(m, angle);
    Mat4Scale(m, 1.0f / repeat, -1.0f / repeat, 1.0f);
    return m;
}

}  // namespace

// A bare "name.ext" becomes "detail\name~d.ext". The dot is looked for in the file name alone, so
// one in a folder name is not taken for an extension.
std::wstring Terrain::NearDetailPath(const std::wstring& picture)
{
    // "folder\name.ext" -> "folder\detail\name~d.ext".
    const size_t slash = picture.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? L"" : picture.substr(0, slash + 1);
    const std::wstring file = slash == std::wstring::npos ? picture : picture.substr(slash + 1);
    const size_t dot = file.find_last_of(L'.');
    const std::wstring name = dot == std::wstring::npos ? file : file.substr(0, dot);
    const std::wstring ext = dot == std::wstring::npos ? L"" : file.substr(dot);
    return folder + L"detail\\" + name + L"~d" + ext;
}

// Null is accepted: the detail textures become the empty one and the stored path stays as it was.
void Terrain::SetTexture(Texture* texture)
{
    baseTexture.Reset(texture);
    const SettingsValues& settings = DesignSettings();
    float size = settings.TerrainMaterialSize;
    if (!std::isfinite(size) || size <= 0.0f)
        size = 72.0f;  // a damaged setting must not divide by zero
    const float angle = std::isfinite(settings.TerrainMaterialAngle) ? settings.TerrainMaterialAngle : 0.0f;
    // The large transform repeats far less often: a size of 72 gives about 2400 units.
    largeTextureTransform = GroundTransform(size * 33.333332f, angle);
    smallTextureTransform = GroundTransform(size, angle);

    if (texture && texture->kind == 2) {
        const std::wstring picture = StripPathOptions(texture->name);
        if (settings.AddTerrainNearDetail) {
            std::wstring detail = NearDetailPath(picture);
            // Without a detail picture of its own, the base picture serves as its detail.
            if (!SuperFileMgr::Get().Exists(detail))
                detail = picture;
            detailTexture.Reset(LoadGroundTexture(detail, kGroundFlags));
        } else {
            detailTexture.Reset(EmptyTexture());
        }
        farDetailTexture.Reset(settings.AddTerrainFarDetail ? LoadGroundTexture(kFarDetail, kFarDetailFlags) : EmptyTexture());
    } else {
        detailTexture.Reset(EmptyTexture());
        farDetailTexture.Reset(EmptyTexture());
    }
    if (texture)
        m_texturePath = WideToUtf8(texture->name);
    MarkChanged(1);
}

// Paths are compared without case and in their relative, stripped form, so another spelling of the
// current picture does not reload it.
void Terrain::ReplacePicture(const std::wstring& path)
{
    const std::wstring current = baseTexture ? GetRelativeStrippedPath(GetBaseTexture()->name) : L"";
    if (baseTexture && EqualNoCase(current, GetRelativeStrippedPath(path)))
        return;
    LoadPicture(path);
}

void Terrain::LoadPicture(const std::wstring& path)
{
    // Stored before loading, so the requested path is kept even if no texture results.
    m_texturePath = WideToUtf8(path);
    SetTexture(LoadGroundTexture(path, kGroundFlags));
}

Texture* Terrain::GetBaseTexture() const { return static_cast<Texture*>(baseTexture.Get()); }
Texture* Terrain::GetDetailTexture() const { return static_cast<Texture*>(detailTexture.Get()); }
Texture* Terrain::GetFarDetailTexture() const { return static_cast<Texture*>(farDetailTexture.Get()); }
