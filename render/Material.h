#pragma once

// Render material of a drawable mesh: the shader slot that draws it, its colour, three textures
// (colour picture, bump map, physically based detail map), the texture transform, three shading
// values and a few switches. A plain value: copied freely, holding its textures through counted
// references.
//
// The shader slot, the colour and the three textures make up the cached batching hash, so they
// are changed only through the operations below, each of which drops the cached hash.
#include "core/Mat4.h"
#include "core/ResourceRef.h"

#include <cstdint>
#include <string>

class DataStream;
class PersistStream;
class Texture;
struct ObjectMaterial;

// The shared texture of a material's texture path, from the design host's texture loader; an
// empty path names none. Where the loader gives none, the defaults stand in.
Texture* LoadMaterialTexture(const std::wstring& path, uint32_t flags);

// Shader slots a material names by number.
enum MaterialShader : int32_t {
    MeshShader = 8,
    MeshLitShader = 9,
    MeshAccentShader = 10,
    MeshDecalShader = 11,
    WallDecalShader = 12,
    CoveringShader = 14,
    PlantShader = 15,
    SkinShader = 17,
    PictureShader = 22,
    HDPlantShader = 23,
    Fur0Shader = 24,
    Hair0Shader = 25,
    PlanZezavWaterShader = 90,
    AlphaMeshShader = 112,
    AlphaMirrorShader = 113,
};

constexpr uint32_t kMaterialRoughCut = 45;
constexpr uint32_t kMaterialRoughFace = 49;

struct Material
{
    Material();
    Material(const ObjectMaterial& objectMaterial, int32_t type, int32_t shader);
    Material(const float rgba[4], Texture* texture, int32_t type, int32_t shader, bool loadMaps);
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    ~Material() = default;

    std::wstring name;
    uint32_t type = 0;
    // u' = UVMat0 . (u, v, 0, 1), v' = UVMat1 . (u, v, 0, 1)
    float UVMat0[4] = {1, 0, 0, 0};
    float UVMat1[4] = {0, 1, 0, 0};
    float Pbr[3] = {0, 0.4f, 0};
    float fade = 1.0f;
    float ShaderParm = 0;
    // The mesh's own bump strength. Materials are matched and substituted without it, so a
    // mesh keeps its own when it takes another material.
    float BumpScale = 1.0f;
    uint8_t Cull = 1;
    uint8_t Clamp = 0;
    uint8_t NoPbrTex = 0;
    int32_t matchKey = -1;

    int32_t GetShader() const { return m_shader; }
    // -1 means the plain mesh shader.
    void SetShader(int32_t shader);
    const float* GetColor() const { return m_color; }
    void SetColor(float r, float g, float b, float a);
    void SetAlpha(float a);

    Texture* GetColorTexture() const;
    Texture* GetBumpTexture() const;
    Texture* GetDetailTexture() const;
    // Exactly the given texture (none allowed), without the picture's maps.
    void SetDetailTexture(Texture* texture);

    void SetTexture(const ObjectMaterial& objectMaterial, int32_t type);
    // Solid-colour pictures become the material colour over the default white texture.
    void SetColorTexture(Texture* texture);
    void SetBumpTexture(Texture* texture);
    void LoadBumpTexture();
    void ApplyName(const std::wstring& texturePath, PersistStream* document);
    std::wstring GetSaveName() const;
    uint32_t GetHash() const;
    // Kinds: 0 fade then full, 1 match key then full, 3 loose, any other full.
    bool Equals(const Material& other, int kind = 2) const;
    float GetOpacity() const;
    Texture* GetListTexture() const;

    void Save(PersistStream& stream) const;
    void Load(PersistStream& stream);
    // The same keys under the names the substitution lists use.
    void Write(PersistStream& stream) const { Save(stream); }
    void Read(PersistStream& stream) { Load(stream); }
    // The material block of a model-file mesh record; version 0 means the newest (107).
    bool WriteBinary(DataStream& stream, PersistStream* document) const;
    bool ReadBinary(DataStream& stream, uint32_t version, PersistStream* document);
    bool ReadLegacyBinary(DataStream& stream, PersistStream* document);

    // The texture transform as a matrix: rows 0 and 1 are UVMat0 and UVMat1, the rest identity.
    Mat4 TextureRows() const;

    // The colour texture's path as files store it: empty for the default white texture.
    std::wstring GetColorTexturePath() const;

private:
    void SetColorTextureRef(Texture* texture);
    void ApplyNameKeywords();

    int32_t m_shader = MeshShader;
    float m_color[4] = {1, 1, 1, 1};
    ResourceRef m_colorTex;
    ResourceRef m_bumpTex;
    ResourceRef m_detailTex;
    mutable uint32_t m_hash = 0;
};
