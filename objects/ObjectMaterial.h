#pragma once

#include "core/Mat4.h"
#include "core/ResourceRef.h"
#include "objects/properties/PropUndoData.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PersistStream;
class PropList;
class Texture;

// An object's material slot: the picture that covers a surface, how large, turned and shifted
// it is laid, and three render parameters. It shows itself as nine property rows from a base id
// its owner chooses, saves itself among the owner's keys and makes the texture matrix.
struct ObjectMaterial
{
    ObjectMaterial() = default;
    explicit ObjectMaterial(std::wstring picture) : texture(std::move(picture)) {}
    ObjectMaterial(const ObjectMaterial&) = default;
    ObjectMaterial& operator=(const ObjectMaterial&) = default;
    virtual ~ObjectMaterial();

    // Layout version of the copy text and of the saved keys.
    static constexpr int kCopyVersion = 2;
    static constexpr int kSaveVersion = 202;
    // Entry of the property undo data that carries the laying and render values.
    static constexpr size_t kUndoEntry = 10;

    // Set by the owner after construction.
    int baseId = 0;
    int classId = 0;
    std::wstring folderList;
    std::wstring label;
    std::wstring browserTitle;
    int materialKind = 2;  // 2 object material, 3 plan-view material
    int RowFlags = 0;      // bit 0: offset rows shown; bit 1: render rows shown

    // A picture path, or a "*" value describing a solid colour or a gradient; empty: the
    // default white texture.
    std::wstring texture;
    // The parameter map the picture's information names; none stands for the default white
    // texture. Held by secondMapRef when the material loaded it.
    const Texture* secondMap = nullptr;
    float size = 0;  // inches; 0 takes the picture's real-world width
    float angle = 0; // degrees
    float offsetX = 0, offsetY = 0; // percent
    Mat4 uvTransform = kIdentityMatrix;
    // Percent, 0..100.
    float Metallic = 0, Smoothness = 40, Glow = 0;
    // Use the default render parameters (or the second map's) instead of the three above.
    bool defaultRender = true;

    // Metallic, smoothness and glow as fractions.
    static const float DefaultRenderParams[3];
    // The three render parameters as fractions: the material's own without default render;
    // with it the defaults, or (1, 1, 1) when the second map carries the values.
    void GetRenderParams(float params[3]) const;
    // The same three values as the surfaces and the pool's coping shade with them.
    void GetColor(float params[3]) const { GetRenderParams(params); }

    // The nine rows from the base id.
    void GetProps(PropList& list) const;
    // The material picker row alone, for class default tables.
    static void AddMaterialRow(int id, const std::wstring& texturePath, const std::wstring& folders,
                               const std::wstring& rowLabel, const std::wstring& title, PropList& list,
                               int ownerClassId, int kind);
    // A new object's picture from a class default table: only the material row is read.
    void ApplyProps(const PropList& list);
    // False when the id is none of the nine.
    bool SetProp(int id, const std::wstring& text, const PropUndoData* undo);
    bool GetProp(int id, std::wstring& text, PropUndoData* undo) const;
    // A copy text (all values, true) or a plain path (false); the picture is loaded either way.
    bool SetFromText(const std::wstring& text);
    // The copy text the picture control puts on the clipboard.
    std::wstring CopyText() const;
    // Takes the picture (null: the default white texture) and the maps its information names.
    void SetTexture(Texture* picture);
    Texture* GetTexture() const;
    Texture* GetBumpMap() const;
    void UpdateUVTransform();
    void Save(PersistStream& stream) const;
    void Load(PersistStream& stream);

    // A number typed, pasted or read from a design; false (value untouched) for no number, NaN,
    // an infinity or a value beyond the float range.
    static bool ReadNumber(std::wstring_view text, float& value);

private:
    // Loads the path (none without a loader, or for the empty path) and takes it.
    void LoadTexture(const std::wstring& path);
    // The picture's real-world width and height in inches; false without a picture.
    bool PictureSize(float& width, float& height) const;
    std::vector<uint8_t> UndoBlob() const;
    void RestoreUndoBlob(const std::vector<uint8_t>& blob);

    ResourceRef m_texture;
    ResourceRef m_bumpMap;
    ResourceRef m_secondMapRef;
};
