/*
 * Keeps a surface's colour, shader, shading values and three texture references, and moves them
 * between object settings, names, text streams and binary blocks. The colour texture leads: its
 * info names the bump and detail maps, which LoadBumpTexture fetches again when the colour texture
 * changes. The stored forms carry no shader number; the loaders set the name and colour and then
 * call ApplyName, which derives the shader and rough stone type from them. Setters that touch
 * hashed values zero m_hash, and GetHash computes it again on demand.
 */
#include "render/Material.h"

#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/AnsiText.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/ObjectMaterial.h"
#include "render/DefaultTextures.h"
#include "render/ModelFileIo.h"
#include "render/Texture.h"
#include "render/TextureInfo.h"
#include "render/TextureSpec.h"

#include <cmath>
#include <cstdio>
#include <tuple>
#include <utility>

namespace {

constexpr uint32_t kBlockMagic105 = 0x32323232;
constexpr uint32_t kBlockMagic107 = 0x32443244;
constexpr uint32_t kBlockMagicLegacy = 0x33333333;


// Truncation toward zero as a 64-bit integer; values no integer holds count as 0.
int64_t Trunc64(double value)
{
    // The limit lies just below 2 to the power of 63 (about 9.22e18); casting a larger value, an
    // infinity or a NaN to int64_t is undefined.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return 0;
    return static_cast<int64_t>(value);
}

// The tolerance is absolute, and a NaN on either side is near nothing, not even itself.
bool Near(float a, float b) { return std::fabs(a - b) <= 0.00001f; }

uint8_t ColorByte(float value)
{
    const int64_t v = Trunc64(double(value) * 255.0);
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

Texture* DefaultWhite() { return DefaultTextures::Get(DefaultTextures::kWhite); }
Texture* DefaultBump() { return DefaultTextures::Get(DefaultTextures::kBump); }
// The rough stone bumps are found by position: they must stay the first and second entries after
// kBump in the default textures.
Texture* RoughCutBump() { return DefaultTextures::Get(DefaultTextures::kBump + 1); }
Texture* RoughFaceBump() { return DefaultTextures::Get(DefaultTextures::kBump + 2); }

struct Keyword
{
    const wchar_t* text;
    int32_t shader;  // -1: unchanged
    float pbr[3];    // first value below 0: unchanged
    float alpha;     // below 0: unchanged
    bool clearName;
    bool cullOff;
};

// An entry must equal the name's whole text from "shader_" to its end, ignoring case, so
// "shader_plant2" matches none. GetSaveName writes several of these words, so renaming one here
// would break the way back from a saved file.
const Keyword kKeywords[] = {
    {L"shader_alpha", AlphaMeshShader, {-1, 0, 0}, -1, false, false},
    {L"shader_hair", Hair0Shader, {-1, 0, 0}, -1, false, true},
    {L"shader_chrome", -1, {1, 0.925f, 0}, -1, true, false},
    {L"shader_phongenv_low", -1, {0, 0.9f, 0}, -1, true, false},
    {L"shader_phongenv_med", -1, {0, 1, 0}, -1, true, false},
    {L"shader_mirror", AlphaMirrorShader, {0, 1, 0}, -1, false, false},
    {L"shader_window", AlphaMirrorShader, {0, 1, 0}, 0.5f, false, false},
    {L"shader_glass", AlphaMeshShader, {0, 1, 0}, 0.05f, true, false},
    {L"shader_hdplant", HDPlantShader, {0, 0.2f, 0}, -1, false, false},
    {L"shader_covering", CoveringShader, {-1, 0, 0}, -1, false, false},
    {L"shader_meshdecal", MeshDecalShader, {-1, 0, 0}, -1, false, false},
    {L"shader_walldecal", WallDecalShader, {-1, 0, 0}, -1, false, false},
    {L"shader_meshaccent", MeshAccentShader, {-1, 0, 0}, -1, false, false},
    {L"shader_meshlit", MeshLitShader, {-1, 0, 0}, -1, false, false},
    {L"shader_picture", PictureShader, {-1, 0, 0}, -1, false, false},
    {L"shader_plant", PlantShader, {0, 0.2f, 0}, -1, false, false},
    {L"shader_zezav_water", PlanZezavWaterShader, {-1, 0, 0}, -1, false, false},
};

// Each row holds Pbr[1] and Pbr[2] for one fur number, 0 to 7; ApplyNameKeywords picks the row.
const float kFurTable[8][2] = {{0.5f, 0},     {0.5f, 0.75f}, {0.7f, 0.75f}, {0.75f, 0.5f},
                               {0.75f, 0.8f}, {0.85f, 0.75f}, {0.9f, 0.5f}, {1.0f, 0.5f}};

// The 124-byte block of the newest files (the 76-byte one of versions 105 and 106 shares its
// first 44 bytes, then has the flags where this has the texture-path length).
struct Block107
{
    uint32_t magic;
    uint32_t nameLength;
    uint32_t reserved0;
    float color[4];
    float pbr[3];
    uint32_t reserved1;
    uint32_t pathLength;
    uint32_t flags;
    float uv0[4];
    float uv1[4];
    float shaderParm;
    uint32_t reserved2[9];
};
static_assert(sizeof(Block107) == 124, "stored byte for byte");

// The path length sits at byte 40 here but at byte 44 in Block107, and the flags at 44 instead of
// 48, so neither struct can read the other's data.
struct Block105
{
    uint32_t magic;
    uint32_t nameLength;
    uint32_t unused0;
    float color[4];
    float pbr[3];
    uint32_t pathLength;
    uint32_t flags;
    uint32_t unused1[7];
};
static_assert(sizeof(Block105) == 76, "stored byte for byte");

// Cull is stored inverted: a set bit means Cull is 0, so a block with no flags culls.
constexpr uint32_t kFlagCullOff = 0x1, kFlagPbrValid = 0x2, kFlagClamp = 0x4, kFlagNoPbrTex = 0x8;

// An ANSI text field of fixed size: it ends at its first zero byte or at the field's end.
std::wstring FieldText(const char* field, size_t size)
{
    size_t n = 0;
    while (n < size && field[n])
        ++n;
    return AnsiToWide(std::string_view(field, n));
}

} // namespace

// An empty path gives null without asking the host; callers put a default texture in place of
// null.
Texture* LoadMaterialTexture(const std::wstring& path, uint32_t flags)
{
    return path.empty() ? nullptr : TheDesignHost().LoadTexture(path, flags);
}

Material::Material()
    : m_colorTex(DefaultWhite()), m_bumpTex(DefaultBump()), m_detailTex(DefaultWhite())
{
}

// The type must be set before SetTexture, because the bump map loaded there depends on it. Passing
// -1 on then leaves that type alone.
Material::Material(const ObjectMaterial& objectMaterial, int32_t type_, int32_t shader) : Material()
{
    this->type = type_ < 0 ? 0 : uint32_t(type_);
    SetShader(shader);
    SetTexture(objectMaterial, -1);
}

Material::Material(const float rgba[4], Texture* texture, int32_t type_, int32_t shader, bool loadMaps)
    : Material()
{
    this->type = type_ < 0 ? 0 : uint32_t(type_);
    SetShader(shader);
    SetColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    // Sets the reference directly, because SetColorTexture would replace the colour just given
    // with the texture's own colour or with white. The maps are then loaded only on request, again
    // after the type is known.
    SetColorTextureRef(texture ? texture : DefaultWhite());
    if (loadMaps)
        LoadBumpTexture();
}

void Material::SetShader(int32_t shader)
{
    // -1 asks for the default shader, so m_shader does not hold -1 after this call.
    m_shader = shader == -1 ? MeshShader : shader;
    m_hash = 0;
}

void Material::SetColor(float r, float g, float b, float a)
{
    m_color[0] = r;
    m_color[1] = g;
    m_color[2] = b;
    m_color[3] = a;
    m_hash = 0;
}

void Material::SetAlpha(float a) { SetColor(m_color[0], m_color[1], m_color[2], a); }

Texture* Material::GetColorTexture() const { return static_cast<Texture*>(m_colorTex.Get()); }
Texture* Material::GetBumpTexture() const { return static_cast<Texture*>(m_bumpTex.Get()); }
Texture* Material::GetDetailTexture() const { return static_cast<Texture*>(m_detailTex.Get()); }

// Swaps the picture alone. Colour, bump and detail stay as they were, so a caller that wants
// matching maps calls LoadBumpTexture next.
void Material::SetColorTextureRef(Texture* texture)
{
    m_colorTex.Reset(texture);
    m_hash = 0;
}

void Material::SetDetailTexture(Texture* texture)
{
    m_detailTex.Reset(texture);
    m_hash = 0;
}

void Material::SetTexture(const ObjectMaterial& objectMaterial, int32_t type_)
{
    if (type_ != -1)
        type = uint32_t(type_);
    if (m_shader == -1)
        SetShader(MeshShader);
    // The object's material slot carries its picture; its maps come with the picture.
    Texture* texture = LoadMaterialTexture(objectMaterial.texture, 0);
    // Must come before the detail texture is forced to white below, since loading the picture's
    // maps may set the detail texture again.
    SetColorTexture(texture);
    // The second map shades only under the default render settings; otherwise the material's
    // own values do, over plain white.
    if (!objectMaterial.defaultRender)
        SetDetailTexture(DefaultWhite());
    objectMaterial.GetColor(Pbr);
    m_hash = 0;
}

void Material::SetColorTexture(Texture* texture)
{
    if (!texture) {
        // A material that is already plain white keeps its maps. The second test matters when no
        // default white exists: two nulls would otherwise count as a match.
        if (GetColorTexture() == DefaultWhite() && GetColorTexture())
            return;
        SetColorTextureRef(DefaultWhite());
        LoadBumpTexture();
        return;
    }
    TextureSpec spec;
    ParseTextureSpec(texture->name, spec);
    // A solid colour moves into m_color and the picture becomes plain white. Red is the lowest
    // byte: 0x800000FF gives red 1, green 0, blue 0 and multiplies the present alpha by 128 / 255
    // = 0.502.
    if (spec.kind == 0) {
        SetColor((spec.color & 0xFF) / 255.0f, ((spec.color >> 8) & 0xFF) / 255.0f,
                 ((spec.color >> 16) & 0xFF) / 255.0f, m_color[3] * ((spec.color >> 24) & 0xFF) / 255.0f);
        texture = DefaultWhite();
    } else {
        // A real picture shows untinted, so an earlier colour is dropped; the alpha is kept.
        SetColor(1, 1, 1, m_color[3]);
    }
    // Tested after the colour is set, because two solid colours share the white texture and differ
    // in m_color alone.
    if (texture == GetColorTexture())
        return;
    SetColorTextureRef(texture);
    LoadBumpTexture();
}

// Rough stone types override whatever texture is passed, so the result depends on type; change
// type first, then call this.
void Material::SetBumpTexture(Texture* texture)
{
    if (type == kMaterialRoughCut)
        texture = RoughCutBump();
    else if (type == kMaterialRoughFace)
        texture = RoughFaceBump();
    else if (!texture)
        texture = DefaultBump();
    m_bumpTex.Reset(texture);
    m_hash = 0;
}

void Material::LoadBumpTexture()
{
    Texture* color = GetColorTexture();
    TextureInfo* info = color ? color->GetInfo() : nullptr;
    Texture* bump = info && !info->bumpMapPath.empty() ? LoadMaterialTexture(info->bumpMapPath, 0x180) : nullptr;
    SetBumpTexture(bump);
    // With NoPbrTex set, the detail texture stays as it is, so the switch has to be in place
    // before the maps are loaded.
    if (NoPbrTex)
        return;
    Texture* detail = info && !info->detailMapPath.empty() ? LoadMaterialTexture(info->detailMapPath, 0x80) : nullptr;
    SetDetailTexture(detail ? detail : DefaultWhite());
}

// Reads meaning out of the name, then loads the picture. The type comes first because the bump map
// depends on it; the keywords come last, so they overrule the shader and shading values set
// before.
void Material::ApplyName(const std::wstring& texturePath, PersistStream* document)
{
    // Tokens after the first comma mark rough stone.
    if (const size_t comma = name.find(L','); comma != std::wstring::npos) {
        // "granite,rc" becomes rough cut with the name "granite". If both marks occur the last one
        // wins, and unknown tokens are lost when the name is cut. The view points into name, so
        // the cut has to wait until the loop is done.
        std::wstring_view rest = std::wstring_view(name).substr(comma + 1);
        for (;;) {
            const size_t next = rest.find(L',');
            const std::wstring_view token = rest.substr(0, next);
            if (EqualNoCase(token, L"rc"))
                type = kMaterialRoughCut;
            else if (EqualNoCase(token, L"rf"))
                type = kMaterialRoughFace;
            if (next == std::wstring_view::npos)
                break;
            rest.remove_prefix(next + 1);
        }
        name.resize(comma);
    }
    // These are the words GetSaveName writes for the two rough types, so a saved type comes back
    // through the name.
    if (EqualNoCase(name, L"roughcut"))
        type = kMaterialRoughCut;
    else if (EqualNoCase(name, L"roughface"))
        type = kMaterialRoughFace;

    if (!texturePath.empty()) {
        Texture* texture = LoadMaterialTexture(MakeRelativePath(texturePath), 0);
        // A picture that cannot be loaded falls back to white and its maps are replaced too, so
        // none are left from the previous picture.
        if (!texture) {
            SetColorTextureRef(DefaultWhite());
            LoadBumpTexture();
        } else if (texture != GetColorTexture()) {
            SetColorTextureRef(texture);
            LoadBumpTexture();
        }
        // A non-empty path resets red, green and blue to 1 even if loading failed; a stored colour
        // therefore survives only without a path. The alpha still counts.
        SetColor(1, 1, 1, m_color[3]);
        if (document && GetColorTexture() != DefaultWhite())
            document->SetCustomDataPath(texturePath);
    }
    // The plain mesh shader gives way to the blended one below 95 percent opacity. This happens
    // before the keywords, so "shader_hair" at alpha 0.5 still ends with the hair shader.
    if (m_color[3] < 0.95f && m_shader == MeshShader)
        SetShader(AlphaMeshShader);
    ApplyNameKeywords();
}

void Material::ApplyNameKeywords()
{
    const wchar_t* found = StrStrNoCase(name.c_str(), L"shader_");
    if (!found)
        return;
    const size_t at = size_t(found - name.c_str());
    // The word runs to the end of the name and is a view into it, so it must not be used once the
    // name is cleared.
    const std::wstring_view word = std::wstring_view(name).substr(at);
    if (word.size() >= 10 && EqualNoCase(word.substr(0, 10), L"shader_fur")) {
        const double n = ReadLeadingNumber(word.substr(10));
        // "shader_fur3" takes row 3, giving Pbr[1] = 0.75 and Pbr[2] = 0.5. Negative and
        // non-finite numbers take row 0, numbers above 7 take row 7, and fractions are cut off.
        const int row = n < 0 || !std::isfinite(n) ? 0 : n > 7 ? 7 : int(n);
        SetShader(Fur0Shader);
        Pbr[1] = kFurTable[row][0];
        Pbr[2] = kFurTable[row][1];
        return;
    }
    for (const Keyword& k : kKeywords) {
        if (!EqualNoCase(word, k.text))
            continue;
        if (k.shader >= 0)
            SetShader(k.shader);
        // A negative first value leaves Pbr as it is; otherwise the three values are replaced
        // together.
        if (k.pbr[0] >= 0)
            for (int i = 0; i < 3; ++i)
                Pbr[i] = k.pbr[i];
        if (k.alpha >= 0)
            SetAlpha(k.alpha);
        if (k.cullOff)
            Cull = 0;
        if (EqualNoCase(k.text, L"shader_phongenv_low") && NoPbrTex)
            SetDetailTexture(DefaultWhite());
        // For these words the effect lives on in Pbr and alpha, which are saved themselves. A
        // saved "shader_glass" has no name, but its alpha of 0.05 makes ApplyName choose the
        // blended shader again.
        if (k.clearName)
            name.clear();
        return;
    }
}

// The shader decides before the rough type, and both replace the real name. "shader_window" is
// saved as "shader_mirror": the two share a shader and Pbr values, and the window's alpha travels
// in the saved colour.
std::wstring Material::GetSaveName() const
{
    switch (m_shader) {
    case MeshLitShader: return L"shader_meshlit";
    case MeshAccentShader: return L"shader_meshaccent";
    case MeshDecalShader: return L"shader_meshdecal";
    case WallDecalShader: return L"shader_walldecal";
    case CoveringShader: return L"shader_covering";
    case PlantShader: return L"shader_plant";
    case PictureShader: return L"shader_picture";
    case HDPlantShader: return L"shader_hdplant";
    case PlanZezavWaterShader: return L"shader_zezav_water";
    case AlphaMirrorShader: return L"shader_mirror";
    default: break;
    }
    if (type == kMaterialRoughCut)
        return L"roughcut";
    if (type == kMaterialRoughFace)
        return L"roughface";
    return name;
}

uint32_t Material::GetHash() const
{
    // 0 means not computed yet; a sum that happens to be 0 is merely computed again on each call.
    if (m_hash == 0) {
        // Different weights keep swapped channels apart: with colour 1, 1, 1, 1 they add 1000 +
        // 10000 + 100000 + 1000000 = 1111000 to the shader number.
        int64_t sum = m_shader;
        sum += Trunc64(double(m_color[3]) * 1000000.0);
        sum += Trunc64(double(m_color[2]) * 100000.0);
        sum += Trunc64(double(m_color[1]) * 10000.0);
        sum += Trunc64(double(m_color[0]) * 1000.0);
        // Texture addresses go into the sum, so the hash is valid within one run and must not be
        // stored. Swapping two textures leaves the sum unchanged; Equals compares them one by one.
        for (const ResourceRef* ref : {&m_colorTex, &m_bumpTex, &m_detailTex})
            sum += int64_t(uint32_t(reinterpret_cast<uintptr_t>(ref->Get())));
        m_hash = uint32_t(uint64_t(sum));
    }
    return m_hash;
}

// kind picks how strict the comparison is: 0 also compares fade, 1 also compares matchKey, and 3
// is a looser match that ignores type, shader, ShaderParm and the hash.
bool Material::Equals(const Material& other, int kind) const
{
    const bool sameTextures = m_colorTex.Get() == other.m_colorTex.Get() &&
                              m_bumpTex.Get() == other.m_bumpTex.Get() &&
                              m_detailTex.Get() == other.m_detailTex.Get();
    const bool sameSwitches = Cull == other.Cull && Clamp == other.Clamp && NoPbrTex == other.NoPbrTex;
    bool near = true;
    for (int i = 0; i < 3; ++i)
        near = near && Near(Pbr[i], other.Pbr[i]);
    for (int i = 0; i < 4; ++i)
        near = near && Near(UVMat0[i], other.UVMat0[i]) && Near(UVMat1[i], other.UVMat1[i]);
    if (kind == 3) {
        // Alpha is compared in whole percent and may differ by one: 0.50 and 0.51 match, 0.50 and
        // 0.52 do not.
        const auto percent = [](float a) { return std::round(double(a) * 100.0); };
        return sameTextures && sameSwitches && near &&
               std::fabs(percent(m_color[3]) - percent(other.m_color[3])) < 2 && Near(m_color[0], other.m_color[0]) &&
               Near(m_color[1], other.m_color[1]) && Near(m_color[2], other.m_color[2]);
    }
    if (kind == 0 && fade != other.fade)
        return false;
    if (kind == 1 && matchKey != other.matchKey)
        return false;
    for (int i = 0; i < 4; ++i)
        near = near && Near(m_color[i], other.m_color[i]);
    // The hash test is finer than Near for alpha, which it scales by a million: values about
    // 0.000005 apart pass Near but give different sums.
    return type == other.type && m_shader == other.m_shader && sameTextures && sameSwitches &&
           ShaderParm == other.ShaderParm && near && GetHash() == other.GetHash();
}

float Material::GetOpacity() const
{
    const Texture* texture = GetColorTexture();
    if (!texture)
        return m_color[3];
    TextureSpec spec;
    ParseTextureSpec(texture->name, spec);
    // A solid colour texture that was set by reference still holds its own alpha, so it is
    // multiplied in here; SetColorTexture would already have moved it into m_color.
    return spec.kind == 0 ? m_color[3] * ((spec.color >> 24) & 0xFF) / 255.0f : m_color[3];
}

// Gives a texture that shows the material's colour by itself. White becomes a solid colour, a
// tinted picture becomes a tinted copy, and if the host cannot make one the present texture is
// returned.
Texture* Material::GetListTexture() const
{
    Texture* texture = GetColorTexture();
    if (!texture)
        return nullptr;
    TextureSpec spec;
    ParseTextureSpec(texture->name, spec);
    if (spec.kind != 2 || spec.HasAdjustments())
        return texture;
    // Red goes into the lowest byte, as texture specs have it; Save packs red into bits 16 to 23,
    // so the two values are not interchangeable.
    const uint32_t rgb = ColorByte(m_color[0]) | ColorByte(m_color[1]) << 8 | ColorByte(m_color[2]) << 16;
    if (texture == DefaultWhite()) {
        TextureSpec solid;
        solid.kind = 0;
        // The solid colour is made opaque whatever the material's alpha: pure red gives
        // 0xFF0000FF.
        solid.color = rgb | 0xFF000000u;
        if (Texture* made = LoadMaterialTexture(FormatTextureSpec(solid), 0))
            return made;
        return texture;
    }
    if (m_shader != WallDecalShader &&
        (std::fabs(m_color[0] - 1) >= 0.00001f || std::fabs(m_color[1] - 1) >= 0.00001f ||
         std::fabs(m_color[2] - 1) >= 0.00001f)) {
        spec.tint = rgb | uint32_t(ColorByte(m_color[3])) << 24;
        if (Texture* made = LoadMaterialTexture(FormatTextureSpec(spec), 0))
            return made;
    }
    return texture;
}

// The two stored texture rows replace the first two rows of an identity matrix; the other two stay
// as they are.
Mat4 Material::TextureRows() const
{
    Mat4 m = kIdentityMatrix;
    for (int i = 0; i < 4; ++i) {
        m[i] = UVMat0[i];
        m[4 + i] = UVMat1[i];
    }
    return m;
}

std::wstring Material::GetColorTexturePath() const
{
    const Texture* texture = GetColorTexture();
    // The default white counts as no picture, so a saved file names no path for it.
    if (!texture || texture == DefaultWhite())
        return {};
    return texture->name;
}

// Bump and detail textures are not written, since loading finds them again through the colour
// texture. Shader and rough type travel in the name alone.
void Material::Save(PersistStream& stream) const
{
    stream.WriteUnsigned(L"Version", 101);
    stream.WriteString(L"Name", GetSaveName());
    // Eight bits per channel, alpha highest: opaque red is 0xFFFF0000. An alpha of 0.5 is stored
    // as 127 and comes back as 0.498.
    const uint32_t packed = uint32_t(ColorByte(m_color[3])) << 24 | uint32_t(ColorByte(m_color[0])) << 16 |
                            uint32_t(ColorByte(m_color[1])) << 8 | ColorByte(m_color[2]);
    stream.WriteUnsigned(L"Color", packed);
    stream.WriteVec4(L"UVMat0", UVMat0);
    stream.WriteVec4(L"UVMat1", UVMat1);
    std::wstring pbr;
    for (int i = 0; i < 3; ++i) {
        if (i)
            pbr += L',';
        pbr += FloatToText(Pbr[i], 0);
    }
    stream.WriteValue(L"Pbr", pbr);
    stream.WriteInt(L"Cull", Cull);
    stream.WriteInt(L"Clamp", Clamp);
    stream.WriteInt(L"NoPbrTex", NoPbrTex);
    stream.WriteValue(L"ShaderParm", FloatToText(ShaderParm, 0));
    stream.WritePath(L"ColorTex", GetColorTexturePath());
}

namespace {
// "%f,%f,..." into values; false unless all count numbers are there.
bool ParseFloats(const std::wstring& text, float* values, int count)
{
    // Numbers are collected here first, so a text that fails halfway leaves values untouched. The
    // buffer limits count to 4, and text after the last number is ignored.
    float parsed[4] = {};
    std::wstring_view rest = text;
    for (int i = 0; i < count; ++i) {
        size_t used = 0;
        const double v = ReadLeadingNumber(rest, &used);
        if (used == 0)
            return false;
        parsed[i] = float(v);
        rest.remove_prefix(used);
        if (i + 1 < count) {
            if (rest.empty() || rest.front() != L',')
                return false;
            rest.remove_prefix(1);
        }
    }
    for (int i = 0; i < count; ++i)
        values[i] = parsed[i];
    return true;
}
} // namespace

void Material::Load(PersistStream& stream)
{
    uint32_t version = 0;
    // A missing version or one below 100 leaves the material exactly as it was.
    if (!stream.ReadUnsigned(L"Version", version) || version < 100)
        return;
    name.clear();
    stream.ReadString(L"Name", name);
    uint32_t packed = 0;
    stream.ReadUnsigned(L"Color", packed);
    SetColor(((packed >> 16) & 0xFF) / 255.0f, ((packed >> 8) & 0xFF) / 255.0f, (packed & 0xFF) / 255.0f,
             ((packed >> 24) & 0xFF) / 255.0f);
    // Rows and shading values that are missing or unreadable keep what a new material has:
    // zeros would collapse the texture mapping to one texel.
    const Material fresh;
    std::wstring text;
    // The arrays turn into pointers inside the tuples, so writing through a copied tuple still
    // fills the material's own members.
    for (auto [key, values, defaults, count] :
         {std::tuple{L"UVMat0", UVMat0, fresh.UVMat0, 4}, std::tuple{L"UVMat1", UVMat1, fresh.UVMat1, 4},
          std::tuple{L"Pbr", Pbr, fresh.Pbr, 3}}) {
        if (!stream.ReadValue(key, text) || !ParseFloats(text, values, count))
            for (int i = 0; i < count; ++i)
                values[i] = defaults[i];
    }
    stream.ReadValue(L"BumpScale", text);
    // A switch that is missing, zero or negative becomes 0. NoPbrTex has to be read before
    // ApplyName, whose map loading checks it.
    for (auto [key, field] : {std::pair{L"Cull", &Cull}, std::pair{L"Clamp", &Clamp}, std::pair{L"NoPbrTex", &NoPbrTex}}) {
        int32_t value = 0;
        *field = stream.ReadInt(key, value) && value > 0 ? 1 : 0;
    }
    ShaderParm = 0;
    stream.ReadFloat(L"ShaderParm", ShaderParm);
    std::wstring path;
    // Runs after colour and Pbr are read: the alpha may pick the blended shader, and a keyword
    // overrules the stored Pbr. With "shader_plant" the values become 0, 0.2, 0 whatever the file
    // held.
    if (stream.ReadPath(L"ColorTex", path))
        ApplyName(path, nullptr);
    m_hash = 0;
}

bool Material::WriteBinary(DataStream& stream, PersistStream* document) const
{
    std::wstring path = GetColorTexturePath();
    if (document && !path.empty())
        path = document->PackPath(path);
    const std::u16string nameUnits = modelfile::Utf16WithZero(GetSaveName());
    const std::u16string pathUnits = modelfile::Utf16WithZero(path);
    // The braces zero the reserved fields, which go into the file with the rest of the block.
    Block107 block{};
    block.magic = kBlockMagic107;
    // Lengths count 16-bit units, so the byte counts written below are twice as large.
    block.nameLength = uint32_t(nameUnits.size());
    for (int i = 0; i < 4; ++i) {
        block.color[i] = m_color[i];
        block.uv0[i] = UVMat0[i];
        block.uv1[i] = UVMat1[i];
    }
    for (int i = 0; i < 3; ++i)
        block.pbr[i] = Pbr[i];
    block.pathLength = uint32_t(pathUnits.size());
    block.flags = kFlagPbrValid | (Cull ? 0 : kFlagCullOff) | (Clamp ? kFlagClamp : 0) | (NoPbrTex ? kFlagNoPbrTex : 0);
    block.shaderParm = ShaderParm;
    // The reader expects block, name and path in this order; the first write that fails stops the
    // rest.
    return modelfile::WriteBytes(stream, &block, sizeof block) &&
           modelfile::WriteBytes(stream, nameUnits.data(), nameUnits.size() * 2) &&
           modelfile::WriteBytes(stream, pathUnits.data(), pathUnits.size() * 2);
}

// Version 0 is read as the newest layout, 102 to 104 go to the older reader, and any other unknown
// version fails. After a false result the switches, rows or name may already have been replaced.
bool Material::ReadBinary(DataStream& stream, uint32_t version, PersistStream* document)
{
    if (version >= 102 && version <= 104)
        return ReadLegacyBinary(stream, document);
    // These point into the two blocks declared below, which is why the blocks live outside the
    // branches.
    const float* color = nullptr;
    const float* pbr = nullptr;
    uint32_t flags = 0, nameLength = 0, pathLength = 0;
    Block105 b105;
    Block107 b107;
    if (version == 105 || version == 106) {
        if (!modelfile::ReadBytes(stream, &b105, sizeof b105) || b105.magic != kBlockMagic105)
            return false;
        color = b105.color;
        pbr = b105.pbr;
        flags = b105.flags;
        nameLength = b105.nameLength;
        pathLength = b105.pathLength;
    } else if (version == 0 || version == 107) {
        if (!modelfile::ReadBytes(stream, &b107, sizeof b107) || b107.magic != kBlockMagic107)
            return false;
        color = b107.color;
        pbr = b107.pbr;
        flags = b107.flags;
        nameLength = b107.nameLength;
        pathLength = b107.pathLength;
        Clamp = (flags & kFlagClamp) ? 1 : 0;
        NoPbrTex = (flags & kFlagNoPbrTex) ? 1 : 0;
        ShaderParm = b107.shaderParm;
        for (int i = 0; i < 4; ++i) {
            UVMat0[i] = b107.uv0[i];
            UVMat1[i] = b107.uv1[i];
        }
    } else {
        return false;
    }
    std::wstring path;
    if (!modelfile::ReadUtf16(stream, nameLength, name) || !modelfile::ReadUtf16(stream, pathLength, path))
        return false;
    SetColor(color[0], color[1], color[2], color[3]);
    Cull = (flags & kFlagCullOff) ? 0 : 1;
    // Without the valid flag, a material with a picture keeps the Pbr it already had; one without
    // a picture takes the stored values anyway.
    if ((flags & kFlagPbrValid) || path.empty())
        for (int i = 0; i < 3; ++i)
            Pbr[i] = pbr[i];
    ApplyName(path, document);
    return true;
}

bool Material::ReadLegacyBinary(DataStream& stream, PersistStream* document)
{
    struct Legacy
    {
        uint32_t magic;
        char name[256];
        char path[256];
        float color[4];
    } block;
    static_assert(sizeof(Legacy) == 532, "stored byte for byte");
    if (!modelfile::ReadBytes(stream, &block, sizeof block) || block.magic != kBlockMagicLegacy)
        return false;
    name = FieldText(block.name, sizeof block.name);
    std::wstring path;
    // A path starting with the bytes FF FE is UTF-16 with the low byte first; any other path is
    // ANSI text.
    if (uint8_t(block.path[0]) == 0xFF && uint8_t(block.path[1]) == 0xFE) {
        std::u16string units;
        // After the two marker bytes the field has room for 127 units, and a zero unit ends it
        // early. The casts to uint8_t keep a byte such as 0xE9 from being sign-extended into the
        // upper half.
        for (size_t i = 2; i + 1 < sizeof block.path; i += 2) {
            const char16_t unit = char16_t(uint8_t(block.path[i]) | uint8_t(block.path[i + 1]) << 8);
            if (!unit)
                break;
            units.push_back(unit);
        }
        path = Utf16ToWide(units);
    } else {
        path = FieldText(block.path, sizeof block.path);
    }
    // This block has no shading values or switches, so those keep their present state unless a
    // keyword in the name changes them.
    SetColor(block.color[0], block.color[1], block.color[2], block.color[3]);
    ApplyName(path, document);
    return true;
}
