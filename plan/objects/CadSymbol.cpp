#include "plan/objects/CadSymbol.h"

#include "core/Log.h"
#include "core/MeshVertex.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "render/Material.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/shaders/PlanShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {
constexpr int kSymbolFileKindSym = 12;
constexpr float kSymbolDegreesToRadians = 0.017453292f;
constexpr int32_t kSymbolPictureSlot = 97;
constexpr float kSymbolPictureSize = 120.0f;
constexpr wchar_t kSymbolDefaultPath[] = L"data\\symbol\\other\\North Indicator2.sym";
constexpr size_t kSymbolSizeUndoEntry = 0;

// Up to count numbers separated by commas; false unless all are there and finite.
bool ReadSymbolNumbers(const std::wstring& text, float* values, int count)
{
    const wchar_t* p = text.c_str();
    for (int k = 0; k < count; ++k) {
        wchar_t* end = nullptr;
        const float v = std::wcstof(p, &end);
        if (end == p || !std::isfinite(v))
            return false;
        values[k] = v;
        p = end;
        if (k + 1 < count) {
            if (*p != L',')
                return false;
            ++p;
        }
    }
    return true;
}

std::wstring SymbolFloatText(float value)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(value));
    return buffer;
}

// The file's name without folder and extension.
std::wstring SymbolFileTitle(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    if (const size_t dot = name.rfind(L'.'); dot != std::wstring::npos)
        name.resize(dot);
    return name;
}
} // namespace

CadSymbol::~CadSymbol()
{
    for (Object* part : GetParts())
        ObjectTable::QueueControlDeletion(part);
    ReleaseContents();
}

bool CadSymbol::IsSymbolFile() const
{
    return Path.size() >= 4 && EqualNoCase(std::wstring_view(Path).substr(Path.size() - 4), L".sym");
}

void CadSymbol::AddPart(Object* part)
{
    if (part)
        m_parts.push_back(part->Handle());
}

std::vector<Object*> CadSymbol::GetParts() const
{
    std::vector<Object*> parts;
    for (const ObjectHandle& h : m_parts)
        if (Object* part = Object::FromHandle(h))
            parts.push_back(part);
    return parts;
}

Texture* CadSymbol::GetPicture() const { return static_cast<Texture*>(Picture.Get()); }

void CadSymbol::ReleaseContents()
{
    Picture.Reset();
    if (PictureMesh) {
        DeleteModelMesh(PictureMesh);
        PictureMesh = nullptr;
    }
}

void CadSymbol::SetPath(const std::wstring& path)
{
    Path = MakeRelativePath(path);
    ReleaseContents();
    if (GetFileKind(Path) == kSymbolFileKindSym)
        return;
    Texture* picture = TheDesignHost().LoadTexture(Path, 2);
    NaturalSize[0] = NaturalSize[1] = 0.0f;
    // A picture the loader could not give a size to has nothing to show: keeping it would
    // divide by its size of 0 when the symbol is placed.
    if (picture && picture->width > 0 && picture->height > 0) {
        Picture.Reset(picture);
        const bool padded = picture->logicalWidth > 0 && picture->logicalHeight > 0 &&
                            (picture->logicalWidth < picture->width || picture->logicalHeight < picture->height);
        NaturalSize[0] = float(padded ? picture->logicalWidth : picture->width);
        NaturalSize[1] = float(padded ? picture->logicalHeight : picture->height);
    } else {
        Log("Symbol picture %s has no size; it is not shown", WideToUtf8(Path).c_str());
    }
    if (!(Size[0] > 0.0f))
        Size[0] = Size[1] = kSymbolPictureSize;
    UpdateMatrix();
}

void CadSymbol::Save(PersistStream& stream)
{
    CadObject::Save(stream);
    stream.WritePath(L"Path", Path);
    std::wstring pos;
    AppendFloatText(pos, Pos.x, L',');
    AppendFloatText(pos, Pos.y, L',');
    AppendFloatText(pos, Pos.z, 0);
    stream.WriteValue(L"Pos", pos);
    stream.WriteValue(L"Size", FloatsToText(Size, 2, 0));
    stream.WriteValue(L"Angle", FloatToText(Angle, 0));
    stream.WriteInt(L"Aspect", Aspect ? 1 : 0);
    stream.WriteValue(L"Transp", FloatToText(Transp, 0));
    stream.WriteInt(L"Mirror", Mirror ? 1 : 0);
}

void CadSymbol::Load(PersistStream& stream)
{
    CadObject::Load(stream);
    std::wstring path;
    stream.ReadPath(L"Path", path, kSymbolDefaultPath);
    // Numbers that are missing, short or not finite keep the defaults of a symbol read back.
    std::wstring text;
    float pos[3] = {0, 0, 0};
    if (!stream.ReadValue(L"Pos", text) || !ReadSymbolNumbers(text, pos, 3))
        pos[0] = pos[1] = pos[2] = 0.0f;
    Pos = {pos[0], pos[1], pos[2]};
    float size[2] = {0, 0};
    if (!stream.ReadValue(L"Size", text) || !ReadSymbolNumbers(text, size, 2))
        size[0] = size[1] = 0.0f;
    Size[0] = size[0];
    Size[1] = size[1];
    float number = 0.0f;
    Angle = stream.ReadFloat(L"Angle", number) && std::isfinite(number) ? number : 0.0f;
    int32_t flag = 0;
    Aspect = stream.ReadInt(L"Aspect", flag) && flag > 0;
    number = 0.0f;
    Transp = stream.ReadFloat(L"Transp", number) && std::isfinite(number) ? std::clamp(number, 0.0f, 100.0f) : 0.0f;
    flag = 0;
    Mirror = stream.ReadInt(L"Mirror", flag) && flag > 0;
    SetPath(path);
    UpdateMatrix();
}

void CadSymbol::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 13: value = Path; break;
    case 14: value = SymbolFloatText(Angle); break;
    case 15: value = Aspect ? L"1" : L"0"; break;
    case 16: value = SymbolFloatText(Size[0]); break;
    case 17: value = SymbolFloatText(Size[1]); break;
    case 18: value = SymbolFloatText(Transp); break;
    default: return;
    }
    if (undo && (id == 13 || (id >= 15 && id <= 17))) {
        if (undo->size() <= kSymbolSizeUndoEntry)
            undo->resize(kSymbolSizeUndoEntry + 1);
        std::vector<uint8_t>& blob = (*undo)[kSymbolSizeUndoEntry];
        blob.resize(sizeof(Size));
        std::memcpy(blob.data(), Size, sizeof(Size));
    }
}

void CadSymbol::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (id < 13 || id > 18)
        return;
    // An undo or redo puts the size back as it was and applies the value as it stands; only
    // the user's edit follows the aspect.
    const bool user = undo == nullptr;
    if (!user && id != 14 && id != 18 && undo->size() > kSymbolSizeUndoEntry &&
        (*undo)[kSymbolSizeUndoEntry].size() == sizeof(Size)) {
        float size[2];
        std::memcpy(size, (*undo)[kSymbolSizeUndoEntry].data(), sizeof(size));
        if (std::isfinite(size[0]) && std::isfinite(size[1])) {
            Size[0] = size[0];
            Size[1] = size[1];
        }
    }
    if (id == 13) {
        // Another symbol starts from its natural size.
        if (user && !EqualNoCase(SymbolFileTitle(Path), SymbolFileTitle(value)))
            Size[0] = Size[1] = 0.0f;
        SetPath(value);
        UpdateMatrix();
        return;
    }
    if (id == 15) {
        const bool on = std::wcstol(value.c_str(), nullptr, 10) > 0;
        if (user && on && !Aspect && HasNaturalSize())
            Size[1] = Size[0] / (NaturalSize[0] / NaturalSize[1]);
        Aspect = on;
        UpdateMatrix();
        return;
    }
    float number = 0.0f;
    if (!ReadSymbolNumbers(value, &number, 1))
        return;
    const bool ratio = user && Aspect && HasNaturalSize();
    switch (id) {
    case 14: Angle = number; break;
    case 16:
        Size[0] = number;
        if (ratio)
            Size[1] = number / (NaturalSize[0] / NaturalSize[1]);
        break;
    case 17:
        Size[1] = number;
        if (ratio)
            Size[0] = number * (NaturalSize[0] / NaturalSize[1]);
        break;
    default:
        // Transparency changes nothing else.
        Transp = std::clamp(number, 0.0f, 100.0f);
        return;
    }
    UpdateMatrix();
}

void CadSymbol::UpdateMatrix()
{
    if (Size[0] == 0.0f) {
        Size[0] = NaturalSize[0];
        Size[1] = NaturalSize[1];
    }
    Size[0] = std::min(std::max(Size[0], MinSize), MaxSize);
    Size[1] = std::min(std::max(Size[1], MinSize), MaxSize);
    Placement = kIdentityMatrix;
    if (HasNaturalSize()) {
        if (Aspect)
            Size[1] = Size[0] / (NaturalSize[0] / NaturalSize[1]);
        Placement[0] = Size[0] / NaturalSize[0];
        Placement[10] = (Mirror ? -Size[1] : Size[1]) / NaturalSize[1];
    }
    Mat4RotateY(Placement, -(Angle * kSymbolDegreesToRadians));
    Mat4TranslateVec(Placement, Pos);
    MarkChanged(1);
}

void CadSymbol::BuildPictureMesh()
{
    if (PictureMesh) {
        DeleteModelMesh(PictureMesh);
        PictureMesh = nullptr;
    }
    Texture* picture = GetPicture();
    if (!picture || !HasNaturalSize())
        return;
    float a = 0.0f, c = 0.0f;
    if (picture->logicalWidth > 0 && picture->logicalHeight > 0 &&
        (picture->logicalWidth < picture->width || picture->logicalHeight < picture->height)) {
        a = (1.0f - float(picture->logicalWidth) / float(picture->width)) / 2.0f;
        c = (1.0f - float(picture->logicalHeight) / float(picture->height)) / 2.0f;
    }
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, NaturalSize[0], 1.0f, NaturalSize[1]);
    Mat4Multiply(m, Placement);
    std::vector<MeshVertex> vertices = {
        {{-0.5f, 0, -0.5f}, {0, 1, 0}, a, 1.0f - c},
        {{-0.5f, 0, 0.5f}, {0, 1, 0}, a, c},
        {{0.5f, 0, 0.5f}, {0, 1, 0}, 1.0f - a, c},
        {{0.5f, 0, -0.5f}, {0, 1, 0}, 1.0f - a, 1.0f - c},
    };
    for (MeshVertex& v : vertices)
        Mat4TransformPoints(m, &v.position, 1);
    // A mirroring placement turns the quad over: exchanging the sides keeps it facing up.
    if (Mat4IsMirrored(Placement)) {
        std::swap(vertices[0], vertices[3]);
        std::swap(vertices[1], vertices[2]);
    }
    Material material;
    material.SetShader(kSymbolPictureSlot);
    material.SetColor(1, 1, 1, 1);
    material.SetColorTexture(picture);
    PictureMesh = CreateModelMesh(material, {0, 1, 2, 0, 2, 3}, vertices, false);
}

void CadSymbol::ComputeBounds()
{
    Bounds = kEmptyBox3;
    for (Object* part : GetParts()) {
        const Box3 box = part->GetBounds3D();
        if (!Box3IsEmpty(box)) {
            Box3Extend(Bounds, Box3Min(box));
            Box3Extend(Bounds, Box3Max(box));
        }
    }
    if (PictureMesh)
        PictureMesh->AddToBounds(kIdentityMatrix, Bounds, nullptr);
}

void CadSymbol::Rebuild()
{
    if (!Picture && m_parts.empty())
        return;
    UpdateMatrix();
    if (Picture)
        BuildPictureMesh();
    ComputeBounds();
}

void CadSymbol::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->viewKind != 0 || !PictureMesh)
        return;
    const float opacity = (1.0f - Transp / 100.0f) * DrawOpacity;
    PictureMesh->material.SetColor(1, 1, 1, opacity);
    if (DrawElevation == kNoElevation) {
        PictureMesh->Draw(this, nullptr, nullptr, kIdentityMatrix, PlanShader::kTopKey);
        return;
    }
    Mat4 lift = kIdentityMatrix;
    Mat4Translate(lift, 0.0f, DrawElevation - Bounds.maxY, 0.0f);
    PictureMesh->Draw(this, nullptr, nullptr, lift, context->eye.y - DrawElevation);
}
