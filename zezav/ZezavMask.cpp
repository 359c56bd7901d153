/*
 * Draws the part of the background photograph that lies inside the outline once more. Rebuild
 * turns the shape's polygon upward, clips it to the ground rectangle and maps each point to its
 * place in the background picture, so the mesh carries that picture and not the mask's own. The
 * default property table is the shape's, without its picture rows and under the mask's own title.
 */
#include "zezav/ZezavMask.h"

#include "core/GeomTests.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Texture.h"
#include "terrain/Terrain.h"
#include "zezav/ZezavBack.h"
#include "zezav/ZezavMaskPropDlg.h"

#include <algorithm>

namespace {
constexpr uint32_t kMaskNameId = 6539;
// The photo background shader's device slot.
constexpr int32_t kBackShaderSlot = 86;
constexpr float kPhotoHeight = 200.0f;
} // namespace

PropList& ZezavMask::DefaultProps()
{
    static PropList table;
    return table;
}

void ZezavMask::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(21, LoadStringWithArg(6438, kMaskNameId), kTitleType, {}, {}, {}, 0, 0));
    ZezavShape::InitDefaultProps();
    // The shape's table has to be filled before this loop, or there would be nothing to copy.
    for (const Prop& row : ZezavShape::DefaultProps())
        if (row.type != kTitleType && (row.id < kPictureGroupRow || row.id > kFlipVertRow))
            table.Set(row);
    RegisterDefaultProps(kClassId, table);
}

void ZezavMask::ListProperties(PropList& rows) const
{
    if (rows.empty())
        rows.Set(Prop(21, LoadStringWithArg(6445, kMaskNameId), kTitleType, {}, {}, {}, 0, 0));
    ListShapeRows(rows, false, true, nullptr);
}

std::unique_ptr<PropDlg> ZezavMask::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<ZezavMaskPropDlg>();
    panel->InitForSelection(selection, -1, -1, kEditPointsRow, kCurveTypeRow, -1);
    return panel;
}

std::wstring ZezavMask::GetDescription(int& nameId) const
{
    nameId = int(kMaskNameId);
    return {};
}

void ZezavMask::SetupMask(const std::vector<Vec3>& points, const std::vector<int>& types)
{
    Setup(points, types, std::wstring(), false, false, false, 0.0f);
}

void ZezavMask::Rebuild()
{
    Shadow = false;
    m_shape.Rebuild(0, 0.0f);
    m_bounds = m_shape.poly.GetBounds();
    // A copy, because the reversal and the clipping below must not alter the outline itself;
    // m_bounds likewise keeps the unclipped extent.
    std::vector<Vec3> polygon = m_shape.poly.points;
    if (polygon.size() >= 2) {
        Vec3 normal;
        PolygonNormal(normal, polygon.data(), int(polygon.size()));
        if (!(normal.y > 0.0f))
            std::reverse(polygon.begin(), polygon.end());
    }
    Scene* scene = TheDesignHost().OpenDesign();
    // The photograph's frame: the picture's proportions and the part of the texture it covers.
    ZezavBack* back = scene ? scene->GetBackPicture() : nullptr;
    const BackPictureFrame frame = back ? back->Frame() : MeasureBackPicture(0, 0, 0, 0, false);
    // In a photo design the ground is the photograph's rectangle; without one, the photograph.
    float sizeX = frame.width, sizeZ = kPhotoHeight;
    if (scene)
        if (Terrain* terrain = scene->GetTerrain()) {
            sizeX = terrain->GetExtent().x;
            sizeZ = terrain->GetExtent().z;
        }
    // Each entry is an inward normal and an offset, which keeps 0 <= x <= sizeX and 0 <= z <=
    // sizeZ.
    ClipPolygonByPlanes(
        polygon, {{{0, 0, -1}, sizeZ}, {{0, 0, 1}, 0.0f}, {{1, 0, 0}, 0.0f}, {{-1, 0, 0}, sizeX}});
    const float w = frame.width;
    // The matrix gives u = x / w and v = 1 - z / 200: z = 200 gives (200 - 100) * (-1 / 200) + 0.5
    // = 0, and z = 0 gives 1. A cropped frame then squeezes this into its own u and v range, and
    // the last turn moves v from z into y.
    Mat4 t = kIdentityMatrix;
    Mat4Translate(t, -w / 2.0f, 0.0f, -kPhotoHeight / 2.0f);
    Mat4Scale(t, 1.0f / w, 1.0f, -1.0f / kPhotoHeight);
    Mat4Translate(t, 0.5f, 0.0f, 0.5f);
    if (frame.uMin != 0.0f || frame.vMin != 0.0f) {
        Mat4Scale(t, frame.uMax - frame.uMin, 1.0f, frame.vMax - frame.vMin);
        Mat4Translate(t, frame.uMin, 0.0f, frame.vMin);
    }
    Mat4RotateX(t, -1.5707964f);
    Mesh mesh;
    // An outline clipped to fewer than three points leaves the mesh empty, and ReplaceMeshes still
    // runs with it.
    if (polygon.size() >= 3)
        mesh.AddPolygon(&polygon, 1, {0.0f, 1.0f, 0.0f}, t);
    const float white[4] = {1, 1, 1, 1};
    Material material(white, back ? back->Picture() : nullptr, 0, kBackShaderSlot, false);
    material.SetBumpTexture(BumpPicture());
    material.SetDetailTexture(WhitePicture());
    ReplaceMeshes(mesh, material);
}
