/*
 * Shows the photograph as a textured quad on the ground plane, 200 units high and as wide as its
 * aspect demands. Choosing a picture loads the texture, rebuilds the quad and then fits the
 * drawing size, lot, grid and view to the new frame. Quad and placement both derive from the same
 * measurement of the current texture, so they agree on its proportions. Drawing does nothing until
 * the model has a root part.
 */
#include "zezav/ZezavBack.h"

#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/SpatialGrid.h"
#include "terrain/Terrain.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "zezav/ZezavMask.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPhotoHeight = 200.0f;
constexpr float kLeastGround = 120.0f;
constexpr float kMostGround = 36000.0f;
// The quad draws behind everything that sorts by depth.
constexpr float kBackSortDepth = 9999999.0f;
constexpr int kLotChanged = 9;
// The photo background shader's device slot.
constexpr int32_t kBackShaderSlot = 86;
} // namespace

BackPictureFrame MeasureBackPicture(uint32_t pictureWidth, uint32_t pictureHeight, uint32_t textureWidth,
                                    uint32_t textureHeight, bool padded)
{
    BackPictureFrame frame;
    if (pictureWidth > 0 && pictureHeight > 0)
        frame.aspect = static_cast<float>(pictureWidth) / static_cast<float>(pictureHeight);
    frame.width = kPhotoHeight * frame.aspect;
    // Only the ground is clamped; the picture keeps its true width. An aspect of 0.5 gives a
    // picture 100 wide on ground 120 wide.
    frame.groundWidth = std::clamp(frame.width, kLeastGround, kMostGround);
    if (padded && textureWidth >= pictureWidth && textureHeight >= pictureHeight && textureWidth > 0 &&
        textureHeight > 0 && pictureWidth > 0 && pictureHeight > 0) {
        // Padding is split evenly on both sides, so half the unused share is cut from each edge. A
        // picture 800 wide in a 1024 texture gives f = (1 - 0.78125) / 2 = 0.109375, and u runs
        // from 0.109375 to 0.890625.
        const float f = (1.0f - static_cast<float>(pictureWidth) / static_cast<float>(textureWidth)) / 2.0f;
        const float e = (1.0f - static_cast<float>(pictureHeight) / static_cast<float>(textureHeight)) / 2.0f;
        frame.uMin = f;
        frame.uMax = 1.0f - f;
        frame.vMin = e;
        frame.vMax = 1.0f - e;
    }
    return frame;
}

Mat4 BackPicturePlacement(float aspect)
{
    // Turns the centred unit quad into one with a corner at the origin: aspect 1.5 gives w = 300,
    // so x from -0.5 to 0.5 becomes 0 to 300 and z becomes 0 to 200.
    const float w = kPhotoHeight * aspect;
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, w, 1.0f, kPhotoHeight);
    Mat4Translate(m, w / 2.0f, 0.0f, kPhotoHeight / 2.0f);
    return m;
}

ZezavBack::ZezavBack(Scene* design) : m_design(design)
{
    m_picture.Reset(TheDesignHost().LoadTexture(kDefaultPicture, kPictureFlags));
    m_model.Reset(TheDesignHost().CreateModel(L"photoback"));
}

ZezavBack::~ZezavBack() = default;

Texture* ZezavBack::Picture() const { return static_cast<Texture*>(m_picture.Get()); }

Model* ZezavBack::GetModel() const { return static_cast<Model*>(m_model.Get()); }

BackPictureFrame ZezavBack::Frame() const
{
    const Texture* picture = Picture();
    if (!picture)
        return MeasureBackPicture(0, 0, 0, 0, false);
    // The logical size is the picture's own; the texture may have been padded around it.
    const uint32_t w = picture->logicalWidth ? picture->logicalWidth : picture->width;
    const uint32_t h = picture->logicalHeight ? picture->logicalHeight : picture->height;
    return MeasureBackPicture(w, h, picture->width, picture->height, (picture->flags & kTexPadToPow2) != 0);
}

void ZezavBack::SetPicture(const std::wstring& path)
{
    m_picture.Reset(TheDesignHost().LoadTexture(path, kPictureFlags));
    // The texture coordinates and material are baked into the mesh, so the quad must be rebuilt
    // after the texture is replaced and before the frame is used.
    BuildQuad();
    const BackPictureFrame frame = Frame();
    if (Settings* settings = Settings::Current()) {
        settings->PrintScaleWorld = 1.0f;
        settings->PrintScalePaper = 1.0f;
        settings->DrawingSize[0] = frame.width;
        settings->DrawingSize[1] = kPhotoHeight;
    }
    Scene* scene = m_design ? m_design : TheDesignHost().OpenDesign();
    if (!scene)
        return;
    if (Terrain* terrain = scene->GetTerrain()) {
        // The lot takes the clamped width, while the drawing size above takes the picture's own.
        // The grid is built from the terrain, so it follows the resize.
        terrain->SetLotSize(frame.groundWidth, kPhotoHeight);
        if (SpatialGrid* grid = scene->GetGrid())
            grid->Build(terrain, &scene->GetObjectList());
    }
    scene->Notify(kLotChanged);
    if (View* view = View::Current())
        view->ZoomExtents(true);
    {
        // The list stays locked just for this walk, which marks the masks as changed now that the
        // picture behind them differs.
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* o : scene->Objects())
            if (o->IsKindOf(ZezavMask::kClassId))
                o->MarkChanged(1);
    }
    scene->redraw = true;
}

void ZezavBack::SetDefaultPicture()
{
    std::wstring path = MakeRelativePath(DesignSettings().BackPicTex);
    if (path.empty())
        path = kDefaultPicture;
    SetPicture(path);
}

void ZezavBack::BuildQuad()
{
    Model* model = GetModel();
    if (!model)
        return;
    if (!model->Root())
        model->SetRoot(new Part(L"photoback", model));
    Part* root = model->Root();
    // The root part is kept and only its meshes are replaced, so repeated calls don't pile up
    // quads.
    root->meshes.DeleteAll();
    model->MarkChanged();
    const float white[4] = {1, 1, 1, 1};
    const Material material(white, Picture(), 0, kBackShaderSlot, false);
    const BackPictureFrame f = Frame();
    auto corner = [](float x, float z, float u, float v) {
        return MeshVertex{{x, 0.0f, z}, {0.0f, 1.0f, 0.0f}, u, v};
    };
    // The corners span one unit around the origin; the real size comes from the placement in Draw.
    // The larger z takes vMin, which puts the top row of the picture at the far edge.
    const MeshVertex a = corner(-0.5f, -0.5f, f.uMin, f.vMax);
    const MeshVertex b = corner(-0.5f, 0.5f, f.uMin, f.vMin);
    const MeshVertex c = corner(0.5f, 0.5f, f.uMax, f.vMin);
    const MeshVertex d = corner(0.5f, -0.5f, f.uMax, f.vMax);
    Mesh mesh;
    mesh.AddTriangle(a, b, c);
    mesh.AddTriangle(c, d, a);
    std::vector<ModelMesh*> meshes;
    mesh.Finish(meshes, material);
    root->AddMeshes(meshes);
    root->sortDepth = kBackSortDepth;
}

void ZezavBack::Draw()
{
    Model* model = GetModel();
    if (!model || !model->Root())
        return;
    const Mat4 placement = BackPicturePlacement(Frame().aspect);
    // The model is marked as changed only when the aspect has really moved the placement, not on
    // every draw.
    if (!Mat4NearlyEqual(model->Root()->local, placement, 1e-5f)) {
        model->Root()->local = placement;
        model->MarkChanged();
    }
    model->Draw(nullptr);
}
