/*
 * Lays a picture over a four-cornered outline as a textured grid at y = 0. Rebuild takes the
 * corners from the shape, sets Simple by whether they are square, and has BuildGrid make the mesh
 * before the material is put on. Simple then governs how fine the grid is and whether a new
 * picture may refit the outline. The property code reuses the shape's rows but swaps in its own
 * picture row.
 */
#include "zezav/ZezavPicture.h"

#include "core/GeomTests.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Texture.h"
#include "render/TextureDisplayName.h"
#include "shape/Curve.h"
#include "zezav/ZezavPicturePropDlg.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr uint32_t kPictureNameId = 6468;
constexpr float kSquareness = 1e-5f;

Vec3 Unit(Vec3 v)
{
    Vec3Normalize(v);
    return v;
}

MeshVertex Corner(const Vec3& p, float u, float v)
{
    return MeshVertex{{p.x, 0.0f, p.z}, {0.0f, 1.0f, 0.0f}, u, v};
}

// A triangle of the grid, turned to face up whichever way its corners ran.
void AddUpTriangle(Mesh& mesh, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c)
{
    const Vec3 n = Cross(b.position - a.position, c.position - a.position);
    if (n.y < 0.0f)
        mesh.AddTriangle(a, c, b);
    else
        mesh.AddTriangle(a, b, c);
}
} // namespace

PropList& ZezavPicture::DefaultProps()
{
    static PropList table;
    return table;
}

void ZezavPicture::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(21, LoadStringWithArg(6438, kPictureNameId), kTitleType, {}, {}, {}, 0, 0));
    ZezavShape::InitDefaultProps();
    for (const Prop& row : ZezavShape::DefaultProps()) {
        if (row.type == kTitleType || row.id == kShapeGroupRow || row.id == kCurveTypeRow)
            continue;
        if (row.id == kPictureRow)
            table.Set(Prop(kPictureRow, kDefaultPicture, kTextureType, StringTable::Text(6340),
                           L"data\\picture\\", StringTable::Text(5326), kClassId, 4));
        else
            table.Set(row);
    }
    RegisterDefaultProps(kClassId, table);
}

void ZezavPicture::Save(PersistStream& stream)
{
    stream.WriteInt(L"Simple", Simple ? 1 : 0);
    ZezavShape::Save(stream);
}

void ZezavPicture::Load(PersistStream& stream)
{
    int32_t simple = 0;
    // A missing or non-positive entry loads as false; the value holds until Rebuild works it out
    // again from the corners.
    Simple = stream.ReadInt(L"Simple", simple) && simple > 0;
    ZezavShape::Load(stream);
}

void ZezavPicture::ListProperties(PropList& rows) const
{
    if (rows.empty())
        rows.Set(Prop(21, LoadStringWithArg(6445, kPictureNameId), kTitleType, {}, {}, {}, 0, 0));
    ListShapeRows(rows, true, false, nullptr);
    if (Prop* picture = rows.Find(kPictureRow))
        picture->extra2 = StringTable::Text(5326);
}

std::unique_ptr<PropDlg> ZezavPicture::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<ZezavPicturePropDlg>();
    panel->InitForSelection(selection, -1, -1, kEditPointsRow, kCurveTypeRow, -1);
    return panel;
}

std::wstring ZezavPicture::GetDescription(int& nameId) const
{
    nameId = int(kPictureNameId);
    return m_picturePath;
}

int ZezavPicture::InsertShapePoint(const Vec3& /*position*/, int /*edgeId*/,
                                   PointInsertRecord& /*record*/)
{
    // Four corners, always.
    return -1;
}

Vec3 ZezavPicture::GetBasePoint() const
{
    // Rebuild leaves the bounds empty for an outline without four corners, and an empty box has no
    // meaningful middle, so the origin stands in.
    if (Box3IsEmpty(m_bounds))
        return {0.0f, 0.0f, 0.0f};
    return {(m_bounds.minX + m_bounds.maxX) / 2.0f, m_bounds.minY, m_bounds.minZ};
}

void ZezavPicture::AddToMaterialList()
{
    TheDesignHost().AddMaterialListRow(6066, 6094, GetTextureDisplayName(m_picturePath), 1.0f, 0,
                                       0);
}

void ZezavPicture::SetPicture(const std::wstring& text)
{
    // The base call comes first so that the fit works with the new picture and not the old one.
    ZezavShape::SetPicture(text);
    FitToPicture();
    MarkChanged(1);
}

void ZezavPicture::FitToPicture()
{
    if (Simple)
        ZezavShape::FitToPicture();
}

// The dot product of two unit edges is the cosine of the angle between them; at corners 0 and 2
// its size must stay under 1e-5, which allows about 0.0006 degrees off square.
bool ZezavPicture::IsRectangle(const Vec3 p[4])
{
    if (std::fabs(Dot(Unit(p[1] - p[0]), Unit(p[3] - p[0]))) >= kSquareness)
        return false;
    return std::fabs(Dot(Unit(p[3] - p[2]), Unit(p[1] - p[2]))) < kSquareness;
}

void ZezavPicture::BuildGrid(Mesh& mesh, const Vec3 p[4]) const
{
    // A rectangle needs one cell. A skewed quad gets 9 by 9 cells, since two large triangles would
    // each stretch the picture differently and show a crease along the diagonal.
    const int r = Simple ? 2 : 10;
    float uLeft = 0.0f, uRight = 1.0f, vTop = 0.0f, vBottom = 1.0f;
    if (const Texture* picture = Picture();
        picture && (picture->flags & kTexPadToPow2) && picture->width > 0 && picture->height > 0 &&
        picture->logicalWidth > 0 && picture->logicalHeight > 0) {
        // The picture sits centred in a larger padded texture: 300 of 512 texels gives uLeft = (1
        // - 0.586) / 2 = 0.207 and uRight = 0.793, which leaves the padding out.
        uLeft = (1.0f - float(picture->logicalWidth) / float(picture->width)) / 2.0f;
        uRight = 1.0f - uLeft;
        vTop = (1.0f - float(picture->logicalHeight) / float(picture->height)) / 2.0f;
        vBottom = 1.0f - vTop;
    }
    Vec3 normal;
    PolygonNormal(normal, p, 4);
    // Both branches give vTop to the edge from p[0] to p[1] and vBottom to the edge from p[3] to
    // p[2]; the facing decides only which of them is row 0.
    const bool upward = normal.y > 0.0f;
    std::vector<MeshVertex> grid(size_t(r * r));
    for (int row = 0; row < r; ++row) {
        const float a = float(row) / float(r - 1);
        Vec3 left, right;
        float v;
        if (upward) {
            left = p[3] + (p[0] - p[3]) * a;
            right = p[2] + (p[1] - p[2]) * a;
            v = vBottom + (vTop - vBottom) * a;
        } else {
            left = p[0] + (p[3] - p[0]) * a;
            right = p[1] + (p[2] - p[1]) * a;
            v = vTop + (vBottom - vTop) * a;
        }
        for (int col = 0; col < r; ++col) {
            const float s = float(col) / float(r - 1);
            float u = uLeft + (uRight - uLeft) * s;
            float vv = v;
            // Mirroring about 0.5 stays inside the picture because the padding is equal on both
            // sides: 0.207 becomes 0.793.
            if (FlipHoriz)
                u = 1.0f - u;
            if (FlipVert)
                vv = 1.0f - vv;
            grid[size_t(row * r + col)] = Corner(left + (right - left) * s, u, vv);
        }
    }
    for (int row = 0; row + 1 < r; ++row)
        for (int col = 0; col + 1 < r; ++col) {
            const MeshVertex& a = grid[size_t(row * r + col)];
            const MeshVertex& b = grid[size_t(row * r + col + 1)];
            const MeshVertex& c = grid[size_t((row + 1) * r + col + 1)];
            const MeshVertex& d = grid[size_t((row + 1) * r + col)];
            // Winding is settled for each triangle by itself, because the grid of a crossed quad
            // can face up in one part and down in another.
            AddUpTriangle(mesh, a, b, c);
            AddUpTriangle(mesh, a, c, d);
        }
}

void ZezavPicture::Rebuild()
{
    m_shape.Rebuild(0, 0.0f);
    m_bounds = m_shape.poly.GetBounds();
    Mesh mesh;
    Vec3 corners[4];
    // A damaged outline of another point count cannot be a quad: nothing is drawn but its marks.
    const bool quad = FourCorners(corners);
    if (quad) {
        // Has to come before BuildGrid, which picks its cell count from Simple.
        Simple = IsRectangle(corners);
        BuildGrid(mesh, corners);
    }
    const float alpha = std::clamp(1.0f - Transp / 100.0f, 0.0f, 1.0f);
    // A transparency of 25 gives alpha 0.75; a NaN passes through the clamp and is drawn opaque.
    const float colour[4] = {1.0f, 1.0f, 1.0f, std::isfinite(alpha) ? alpha : 1.0f};
    Material material(colour, Picture(), 0, kPictureShaderSlot, false);
    material.SetShader(kPictureShaderSlot);
    material.SetColor(1.0f, 1.0f, 1.0f, colour[3]);
    ReplaceMeshes(mesh, material);
    if (!quad)
        m_bounds = kEmptyBox3;
}
