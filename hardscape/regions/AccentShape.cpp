#include "hardscape/regions/AccentShape.h"

#include "core/GeomTests.h"
#include "core/MathConst.h"
#include "core/PolylineEdit.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "hardscape/regions/AccentShapePropDlg.h"
#include "objects/OutlineDetailRefusal.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Mesh.h"
#include "shape/Curve.h"
#include "shape/kernels/ConvexClip.h"
#include "terrain/Terrain.h"

#include <algorithm>
#include <cmath>

namespace {

bool FacesUp(const std::vector<Vec3>& points)
{
    if (points.size() < 2)
        return true;
    Vec3 n{0, 0, 0};
    PolygonNormal(n, points.data(), int(points.size()));
    return n.y > 0.0f;
}

// The contours cut to the ground's grid and one cell around it: what lies beyond is dropped when
// the surface is draped, and a large outline laid far over the lot would first be cut into
// triangles and bands that are then thrown away. Each contour keeps its winding inside the
// grid, so the holes stay holes. Contours within the grid are left as they are.
void ClipContoursToGround(std::vector<std::vector<Vec3>>& contours, const Terrain& ground)
{
    const float x0 = -Terrain::CellWidth, z0 = -Terrain::CellDepth;
    const float x1 = float(ground.VertexCountX()) * Terrain::CellWidth;
    const float z1 = float(ground.VertexCountZ()) * Terrain::CellDepth;
    bool inside = true;
    for (const std::vector<Vec3>& contour : contours)
        for (const Vec3& p : contour)
            inside = inside && p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1;
    if (inside)
        return;
    const Plane sides[4] = {{{1, 0, 0}, -x0}, {{-1, 0, 0}, x1}, {{0, 0, 1}, -z0}, {{0, 0, -1}, z1}};
    std::vector<std::vector<Vec3>> kept;
    for (std::vector<Vec3>& contour : contours)
        if (ClipClosedPolygonToPlanes(contour, sides, 4))
            kept.push_back(std::move(contour));
    contours = std::move(kept);
}

} // namespace

AccentShape::AccentShape(const ObjectHandle& handle) : Accent(handle)
{
    m_shape.autoOrient = true;
    // The holes are sampled with the outline and parted again per curve.
    m_shape.mergeHoles = true;
}

PropList& AccentShape::DefaultProps()
{
    static PropList table;
    return table;
}

void AccentShape::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(46, FormatWithText(StringTable::Text(6438), StringTable::Text(9173)), 0, {}, {}, {}, 0, 0));
    Accent::InitDefaultProps();
    for (const Prop& row : Accent::DefaultProps())
        if (row.id != 11)
            table.Set(row);
    ViewMaterial::AddDefaultProps(kMaterialBase, kNewTexture, kMaterialFolders, StringTable::Text(6321),
                                  StringTable::Text(9172), table, kClassId, nullptr, nullptr, 72);
    RegisterDefaultProps(kClassId, table);
}

void AccentShape::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(46, FormatWithText(StringTable::Text(6445), StringTable::Text(9173)), 0, {}, {}, {}, 0, 0));
    Accent::GetProps(props);
}

std::unique_ptr<PropDlg> AccentShape::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<AccentShapePropDlg>();
    panel->InitForSelection(selection, AccentPropDlg::kMaterialBase, -1, AccentPropDlg::kToggleRow,
                            AccentPropDlg::kCurveTypeRow, -1);
    return panel;
}

std::wstring AccentShape::GetDescription(int& nameId) const
{
    nameId = 9173;
    return GetDetailText();
}

void AccentShape::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes)
{
    m_shape.autoOrient = true;
    std::vector<int> types = pointTypes;
    types.resize(points.size(), 0);
    m_shape.SetFromPoints(kIdentityMatrix, points, types, true);
    InitDefaultProps();
    TakeDefaults(DefaultProps());
    AssignRenderPriority();
    MarkChanged(1);
}

void AccentShape::InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults)
{
    (void)sourceClassId;
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.autoOrient = true;
    m_shape.mergeHoles = true;
    if (!m_shape.curves.empty() && m_shape.curves[0])
        m_shape.curves[0]->SetClosed(true, false);
    if (defaults) {
        TakeDefaults(*defaults);
        AssignRenderPriority();
    }
    MarkChanged(1);
}

void AccentShape::Rebuild()
{
    Accent::Rebuild();
    OutlinePolys.DeleteAll();
    for (std::vector<Vec3>& points : m_shape.poly.GetCurvePolylines()) {
        if (!FacesUp(points))
            std::reverse(points.begin(), points.end());
        if (points.empty())
            continue;
        if (PolylineSelfIntersects(ToPlanPoints(points), true))
            SelfIntersecting = true;
        auto* poly = new Poly;
        poly->points = std::move(points);
        poly->closed = true;
        OutlinePolys.Add(poly);
    }
    if (!IsEditing()) {
        Bounds = m_shape.poly.GetBounds();
        m_meshesPending = true;
    }
}

void AccentShape::UpdateFrameLate()
{
    if (IsEditing() || !m_meshesPending)
        return;
    m_meshesPending = false;
    const Vec3 origin = !OutlinePolys.Empty() && OutlinePolys[0] && !OutlinePolys[0]->points.empty()
                            ? OutlinePolys[0]->points[0]
                            : Vec3{0, 0, 0};
    // The outer curve turns up, the holes the other way, so the tessellator leaves them open.
    std::vector<std::vector<Vec3>> contours = m_shape.poly.GetCurvePolylines();
    for (size_t i = 0; i < contours.size(); ++i)
        if (FacesUp(contours[i]) != (i == 0))
            std::reverse(contours[i].begin(), contours[i].end());
    Mat4 mapping = kIdentityMatrix;
    Mat4Translate(mapping, -origin.x, -origin.y, -origin.z);
    Mat4RotateX(mapping, -float(kPi) / 2.0f);
    Mat4Scale(mapping, 1.0f / 36.0f, 1.0f / 36.0f, 1.0f);
    // An outline of more teeth than a surface is built for lays none; it stays as it is.
    if (RefuseOutlineDetail(contours, m_detailTold))
        contours.clear();
    Mesh surface(true);
    Object* only = Hosts.size() == 1 ? FromHandle(Hosts[0]) : nullptr;
    std::vector<std::vector<std::vector<Vec3>>> cells;
    if (only && only->IsTerrain() && !contours.empty()) {
        const auto& ground = *static_cast<const Terrain*>(only);
        ClipContoursToGround(contours, ground);
        // On the ground the surface is triangulated cell by cell of the lines the draping cuts
        // along: one outline triangulated whole gives thin triangles across it, each of which
        // the draping would cut at every line it crosses.
        if (ground.CutOutlineToDrapeCells(contours, cells))
            contours.clear();
    }
    for (const std::vector<std::vector<Vec3>>& cell : cells)
        surface.AddPolygon(cell.data(), int(cell.size()), {0, 1, 0}, mapping);
    if (!contours.empty())
        surface.AddPolygon(contours.data(), int(contours.size()), {0, 1, 0}, mapping);
    BuildHostMeshes(surface);
}
