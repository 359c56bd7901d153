#include "plan/objects/CadSymbol.h"

#include "app/App.h"
#include "core/MeshVertex.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "render/Material.h"
#include "render/ModelMesh.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "render/shaders/PlanShader.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSymbolFileKindSym = 12;
constexpr float kSymbolDegreesToRadians = 0.017453292f;
constexpr int32_t kSymbolPictureSlot = 97;
constexpr float kSymbolPictureSize = 120.0f;
} // namespace

CadSymbol::~CadSymbol()
{
    for (Object* part : GetParts())
        App::QueueControlDeletion(part);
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
    Texture* picture = App::LoadTexture(Path, 2);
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
        App::Log("Symbol picture %s has no size; it is not shown", WideToUtf8(Path).c_str());
    }
    if (!(Size[0] > 0.0f))
        Size[0] = Size[1] = kSymbolPictureSize;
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
