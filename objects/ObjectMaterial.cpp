/*
 * Keeps one surface material of an object: a picture path, its size, angle and offsets, three
 * render percentages and a default-render switch. Property rows, pasted text, undo data and saved
 * streams all end in the same fields. A path goes through SetFromText or ApplyProps to LoadTexture
 * and SetTexture, which also fetch the bump and second maps named by the picture's info.
 * UpdateUVTransform then derives the texture matrix from the fields and the picture's dimensions,
 * so it has to run after the picture is loaded and after a change of size, angle or offset.
 */
#include "objects/ObjectMaterial.h"

#include "core/Caption.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Texture.h"
#include "render/TextureInfo.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

constexpr int kMaterialPictureRow = 5;
constexpr uint32_t kMaterialBumpLoadFlags = 0x180;
constexpr uint32_t kMaterialSecondMapLoadFlags = 0x80;
constexpr float kMaterialDegreesToRadians = 0.0174533f;

// A number typed, pasted or read from a design. Nothing readable, NaN or an infinity leaves the
// old value: one of them would spread through the texture matrix into every drawn vertex.
} // namespace

bool ObjectMaterial::ReadNumber(std::wstring_view text, float& value)
{
    // wcstod needs a terminated string, which a view doesn't promise, hence the copy.
    const std::wstring copy(text);
    wchar_t* end = nullptr;
    const double read = std::wcstod(copy.c_str(), &end);
    // The limit lies just below the largest float, so the cast can't turn a finite double into
    // infinity. Text after a readable number is ignored: "12abc" reads as 12.
    if (end == copy.c_str() || !std::isfinite(read) || std::fabs(read) > 3.0e38)
        return false;
    value = static_cast<float>(read);
    return true;
}

namespace {

std::wstring FormatMaterialValue(float value)
{
    // The longest value ReadNumber lets through has 39 digits before the point; with sign, point
    // and six decimals that is 47 characters, so 64 are enough.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", static_cast<double>(value));
    return buffer;
}

// The "?"- or comma-separated fields of a text, each trimmed (none for the empty text).
std::vector<std::wstring> SplitMaterialText(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> fields;
    SplitString(text.c_str(), fields, separator);
    return fields;
}


} // namespace

// Fractions in the order metallic, smoothness, glow, as GetRenderParams returns them.
const float ObjectMaterial::DefaultRenderParams[3] = {0, 0.4f, 0};

ObjectMaterial::~ObjectMaterial() = default;

void ObjectMaterial::GetRenderParams(float params[3]) const
{
    // The fields hold percentages while the result holds fractions: Smoothness 40 gives 0.4. With
    // defaultRender on, the three fields are ignored but keep their values; a material with a
    // second map then gets 1 for all three.
    if (!defaultRender) {
        params[0] = Metallic / 100;
        params[1] = Smoothness / 100;
        params[2] = Glow / 100;
        return;
    }
    for (int i = 0; i < 3; ++i)
        params[i] = secondMap ? 1.0f : DefaultRenderParams[i];
}

void ObjectMaterial::GetProps(PropList& list) const
{
    // Row ids run from baseId to baseId + 8, and SetProp and GetProp switch on the same offsets,
    // so a row moved here has to move there too.
    const int b = baseId;
    // Each flag is 1 when its RowFlags bit is clear: bit 1 governs the two offset rows, bit 2 the
    // four render rows.
    const uint8_t noOffsets = (RowFlags & 1) ? 0 : 1;
    const uint8_t noRender = (RowFlags & 2) ? 0 : 1;
    list.Set(Prop(b, texture, kMaterialPictureRow, label, folderList, browserTitle, classId, materialKind));
    list.Set(Prop::MakeFloat(b + 1, 1, size, 0, 1, 36000, StringTable::Text(6323), 2, 360));
    list.Set(Prop::MakeFloat(b + 2, 3, angle, 0, 0, 359, StringTable::Text(6322), 0, 359));
    list.Set(Prop::MakeFloat(b + 3, 0, offsetX, 1, 0, 100, StringTable::Text(6332), 0, 100, 1, noOffsets));
    list.Set(Prop::MakeFloat(b + 4, 0, offsetY, 1, 0, 100, StringTable::Text(6333), 0, 100, 1, noOffsets));
    list.Set(Prop::MakeChoice(b + 5, defaultRender ? 1 : 0, StringTable::Text(10152), {}, noRender));
    list.Set(Prop::MakeFloat(b + 6, 0, Metallic, 0, 0, 100, StringTable::Text(10153), 0, 100, 1, noRender));
    list.Set(Prop::MakeFloat(b + 7, 0, Smoothness, 0, 0, 100, StringTable::Text(10154), 0, 100, 1, noRender));
    list.Set(Prop::MakeFloat(b + 8, 0, Glow, 0, 0, 100, StringTable::Text(10155), 0, 100, 1, noRender));
}

void ObjectMaterial::AddMaterialRow(int id, const std::wstring& texturePath, const std::wstring& folders,
                                    const std::wstring& rowLabel, const std::wstring& title, PropList& list,
                                    int ownerClassId, int kind)
{
    list.Set(Prop(id, texturePath, kMaterialPictureRow, rowLabel, folders, title, ownerClassId, kind));
}

// Only the picture row is read from the list; without one the material ends up with no picture.
// Size, angle and offsets start over, and the zero size makes UpdateUVTransform take the picture's
// own width. The render values stay as they were.
void ObjectMaterial::ApplyProps(const PropList& list)
{
    const Prop* row = list.Find(baseId);
    LoadTexture(row ? row->value : std::wstring());
    texture = row ? row->value : std::wstring();
    size = angle = offsetX = offsetY = 0;
    UpdateUVTransform();
}

bool ObjectMaterial::SetProp(int id, const std::wstring& text, const PropUndoData* undo)
{
    const int row = id - baseId;
    if (row < 0 || row > 8)
        return false;
    switch (row) {
    // In an undo the numbers come from the blob and the path from the text, so the remembered size
    // is kept. Otherwise a picture with a different file title takes its own width as size, or 36
    // if its dimensions are unknown, unless the pasted text brought its own values. The old title
    // must be taken before SetFromText overwrites texture.
    case 0:
        if (undo) {
            if (undo->size() > kUndoEntry)
                RestoreUndoBlob((*undo)[kUndoEntry]);
            SetFromText(text);
        } else {
            const std::wstring oldTitle = GetFileTitle(StripPathOptions(texture));
            if (!SetFromText(text) && !EqualNoCase(GetFileTitle(StripPathOptions(texture)), oldTitle)) {
                float width = 36, height = 36;
                PictureSize(width, height);
                size = width;
            }
        }
        UpdateUVTransform();
        return true;
    case 1: ReadNumber(text, size); break;
    case 2: ReadNumber(text, angle); break;
    case 3: ReadNumber(text, offsetX); break;
    case 4: ReadNumber(text, offsetY); break;
    // This row and the three below return early because the texture matrix doesn't depend on them.
    case 5: defaultRender = std::wcstol(text.c_str(), nullptr, 10) > 0; return true;
    case 6: ReadNumber(text, Metallic); return true;
    case 7: ReadNumber(text, Smoothness); return true;
    case 8: ReadNumber(text, Glow); return true;
    }
    UpdateUVTransform();
    return true;
}

bool ObjectMaterial::GetProp(int id, std::wstring& text, PropUndoData* undo) const
{
    const int row = id - baseId;
    if (row < 0 || row > 8)
        return false;
    switch (row) {
    case 0:
        // The text is also an input: a caller that passes "COPY" in any case gets the path with
        // all values appended, any other gets the bare path.
        text = EqualNoCase(text, L"COPY") ? CopyText() : texture;
        if (undo) {
            if (undo->size() <= kUndoEntry)
                undo->resize(kUndoEntry + 1);
            (*undo)[kUndoEntry] = UndoBlob();
        }
        return true;
    case 1: text = FormatMaterialValue(size); return true;
    case 2: text = FormatMaterialValue(angle); return true;
    case 3: text = FormatMaterialValue(offsetX); return true;
    case 4: text = FormatMaterialValue(offsetY); return true;
    case 5: text = defaultRender ? L"1" : L"0"; return true;
    case 6: text = FormatMaterialValue(Metallic); return true;
    case 7: text = FormatMaterialValue(Smoothness); return true;
    default: text = FormatMaterialValue(Glow); return true;
    }
}

// Writes the path and nine "?"-separated fields, angle before size. SetFromText reads them by
// position and expects exactly ten, so both must change together.
std::wstring ObjectMaterial::CopyText() const
{
    std::wstring text = texture;
    wchar_t buffer[256];
    std::swprintf(buffer, 256, L"?%d?%f?%f?%f?%f?%d?%f?%f?%f", kCopyVersion, double(angle), double(size),
                  double(offsetX), double(offsetY), defaultRender ? 1 : 0, double(Metallic), double(Smoothness),
                  double(Glow));
    return text + buffer;
}

// Returns true only if the text carried the full set of values, which tells SetProp not to replace
// the size. With a wrong field count or another version, just the part before the first "?" is
// used, as the path.
bool ObjectMaterial::SetFromText(const std::wstring& text)
{
    bool full = false;
    std::wstring path = text;
    if (text.find(L'?') != std::wstring::npos) {
        const std::vector<std::wstring> fields = SplitMaterialText(text, L'?');
        path = fields[0];
        if (fields.size() == 10 && std::wcstol(fields[1].c_str(), nullptr, 10) == kCopyVersion) {
            // Each value pasted from outside is checked on its own; a broken one keeps the old.
            ReadNumber(fields[2], angle);
            ReadNumber(fields[3], size);
            ReadNumber(fields[4], offsetX);
            ReadNumber(fields[5], offsetY);
            defaultRender = std::wcstol(fields[6].c_str(), nullptr, 10) != 0;
            ReadNumber(fields[7], Metallic);
            ReadNumber(fields[8], Smoothness);
            ReadNumber(fields[9], Glow);
            full = true;
        }
    }
    texture = path;
    LoadTexture(path);
    return full;
}

void ObjectMaterial::LoadTexture(const std::wstring& path)
{
    SetTexture(path.empty() ? nullptr : LoadMaterialTexture(path, 0));
}

void ObjectMaterial::SetTexture(Texture* picture)
{
    // The same picture again needs no reload of its maps. A null picture still goes on while a
    // bump map is held, so that the map gets released.
    if (picture == GetTexture() && (picture || !m_bumpMap))
        return;
    m_texture.Reset(picture);
    m_bumpMap.Reset();
    m_secondMapRef.Reset();
    // secondMap points to the texture held by m_secondMapRef, so the two are cleared and set
    // together. GetRenderParams also tests it.
    secondMap = nullptr;
    TextureInfo* info = picture ? picture->GetInfo() : nullptr;
    if (!info)
        return;
    if (!info->bumpMapPath.empty())
        m_bumpMap.Reset(LoadMaterialTexture(info->bumpMapPath, kMaterialBumpLoadFlags));
    if (!info->detailMapPath.empty()) {
        Texture* second = LoadMaterialTexture(info->detailMapPath, kMaterialSecondMapLoadFlags);
        m_secondMapRef.Reset(second);
        secondMap = second;
    }
}

Texture* ObjectMaterial::GetTexture() const { return static_cast<Texture*>(m_texture.Get()); }
Texture* ObjectMaterial::GetBumpMap() const { return static_cast<Texture*>(m_bumpMap.Get()); }

// Prefers the loaded picture's info and looks the path up in the table only when no picture is
// loaded. On false both arguments are left untouched, so callers fill in their fallback of 36
// beforehand.
bool ObjectMaterial::PictureSize(float& width, float& height) const
{
    const TextureInfo* info = nullptr;
    if (Texture* picture = GetTexture())
        info = picture->GetInfo();
    else if (!texture.empty())
        info = TextureInfoTable::Get().Find(GetRelativeStrippedPath(texture));
    if (!info)
        return false;
    width = info->width;
    height = info->height;
    return true;
}

// Size 36 gives scale 1. A 48 by 24 picture at size 48 gets s = 0.75 and k = -2, so the diagonal
// is 0.75 and -1.5; the negative k flips the vertical direction. Without known dimensions k stays
// -1.
void ObjectMaterial::UpdateUVTransform()
{
    float w = 36, h = 36;
    float k = -1;
    if (PictureSize(w, h))
        k = -(w / std::max(h, 1.0f));
    // Zero means "use the picture's width" and is replaced in the field itself, so later reads and
    // saves see the real number.
    if (size == 0)
        size = w;
    const float s = 36 / std::max(size, 1.0f);
    Mat4 m = kIdentityMatrix;
    if (angle == 0) {
        m.m[0] = s;
        m.m[5] = s * k;
    } else {
        Mat4RotateZ(m, angle * kMaterialDegreesToRadians);
        Mat4Scale(m, s, s * k, 1);
    }
    // Offsets are percentages: 25 shifts by 0.25.
    Mat4Translate(m, offsetX / 100, offsetY / 100, 0);
    uvTransform = m;
}

// Seven floats and one switch byte, 29 bytes in all. The order must match the field list in
// RestoreUndoBlob. The path isn't included; it travels as the row's text.
std::vector<uint8_t> ObjectMaterial::UndoBlob() const
{
    const float values[7] = {size, angle, offsetX, offsetY, Metallic, Smoothness, Glow};
    std::vector<uint8_t> blob(sizeof(values) + 1);
    std::memcpy(blob.data(), values, sizeof(values));
    blob[sizeof(values)] = defaultRender ? 1 : 0;
    return blob;
}

void ObjectMaterial::RestoreUndoBlob(const std::vector<uint8_t>& blob)
{
    float values[7];
    // A blob that is too short changes nothing. The matrix isn't rebuilt here; SetProp does that
    // once the picture is set as well.
    if (blob.size() < sizeof(values) + 1)
        return;
    std::memcpy(values, blob.data(), sizeof(values));
    float* fields[7] = {&size, &angle, &offsetX, &offsetY, &Metallic, &Smoothness, &Glow};
    for (int i = 0; i < 7; ++i)
        if (std::isfinite(values[i]))
            *fields[i] = values[i];
    defaultRender = blob[sizeof(values)] != 0;
}

void ObjectMaterial::Save(PersistStream& stream) const
{
    stream.WriteInt(L"Version", kSaveVersion);
    stream.WritePath(L"Material", texture);
    stream.WriteFloat(L"MatSize", size);
    stream.WriteFloat(L"MatAngle", angle);
    const float offsets[2] = {offsetX, offsetY};
    stream.WriteValue(L"MatOffset", FloatsToText(offsets, 2, 0));
    stream.WriteInt(L"DefaultRender", defaultRender ? 1 : 0);
    const float pbr[3] = {Metallic, Smoothness, Glow};
    stream.WriteValue(L"Pbr", FloatsToText(pbr, 3, 0));
}

void ObjectMaterial::Load(PersistStream& stream)
{
    // Reads a list of numbers into the fields; a list with a broken number changes none.
    auto readList = [&stream](const wchar_t* key, std::initializer_list<float*> fields) {
        std::wstring value;
        if (!stream.ReadValue(key, value))
            return false;
        const std::vector<std::wstring> parts = SplitMaterialText(value, L',');
        if (parts.size() < fields.size())
            return true;
        // Values are collected here first, so a bad second number can't leave the first field
        // already changed.
        std::vector<float> read(fields.size());
        for (size_t i = 0; i < fields.size(); ++i)
            if (!ReadNumber(parts[i], read[i]))
                return true;
        size_t i = 0;
        for (float* field : fields)
            *field = read[i++];
        return true;
    };
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    std::wstring path;
    stream.ReadPath(L"Material", path);
    readList(L"MatSize", {&size});
    // Angle and offsets are zeroed first, so a missing or broken entry gives 0, whereas size keeps
    // its previous value.
    angle = 0;
    readList(L"MatAngle", {&angle});
    offsetX = offsetY = 0;
    readList(L"MatOffset", {&offsetX, &offsetY});
    // Version 201 stores smoothness as a step: 2 becomes 20 percent, 3 becomes 60, and 0 or a
    // missing entry becomes 40.
    if (version == 201) {
        int32_t shininess = 0;
        float smoothness = 0.4f;
        if (stream.ReadInt(L"Shininess", shininess))
            smoothness = shininess == 0 ? 0.4f : shininess == 2 ? 0.2f : shininess == 3 ? 0.6f : shininess == 4 ? 1.0f : 0;
        Smoothness = 100 * smoothness;
        stream.ReadValue(L"EnableBump");
    } else if (version >= 202) {
        int32_t flag = 1;
        // A missing entry counts as on.
        defaultRender = !stream.ReadInt(L"DefaultRender", flag) || flag > 0;
        readList(L"Pbr", {&Metallic, &Smoothness, &Glow});
        stream.ReadValue(L"BumpScale");
    }
    // Comes after the numbers because a path text with a full set of values overrides them. The
    // matrix follows last, since it needs the loaded picture's dimensions.
    SetFromText(path);
    UpdateUVTransform();
}
