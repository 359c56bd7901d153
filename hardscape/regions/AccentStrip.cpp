/*
 * Lays a band of paving along a path and carries its width, side and contour settings through
 * defaults, properties and the design file. Rebuild has SlabBuilder offset the path, keeps the
 * meshes in StripMeshes and the band's edges as rings in OutlinePolys, and marks the host meshes
 * as pending. UpdateFrameLate then makes one surface, from the strip meshes when FollowContour is
 * on and from the rings otherwise, and passes it to BuildHostMeshes. It depends on a Rebuild
 * before it, and during an edit nothing is laid on the hosts.
 */
#include "hardscape/regions/AccentStrip.h"

#include "core/GeomTests.h"
#include "core/MathConst.h"
#include "core/Measure.h"
#include "core/PolylineEdit.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "hardscape/regions/AccentStripPropDlg.h"
#include "hardscape/regions/SlabBuilder.h"
#include "objects/OutlineDetailRefusal.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Mesh.h"
#include "shape/Curve.h"
#include "shape/SubObjectId.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr int kStripCheckbox = 12;
constexpr int kStripStatic = 2;
constexpr int kStripCornerType = 30;

bool StripFacesUp(const std::vector<Vec3>& points)
{
    // Too few points for a normal count as facing up, so callers that test this alone leave them
    // unturned.
    if (points.size() < 2)
        return true;
    Vec3 n{0, 0, 0};
    PolygonNormal(n, points.data(), int(points.size()));
    return n.y > 0.0f;
}

bool StripNumber(const std::wstring& text, float& out)
{
    // Text without a leading number reads as 0 and is accepted; infinite, NaN and overflowing
    // values are refused and leave out unchanged.
    const float v = std::wcstof(text.c_str(), nullptr);
    if (!std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Only a positive whole number switches a flag on: "1" does, while "0", "-1" and "true" do not.
bool StripFlag(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10) > 0; }

Prop WidthRow(float width)
{
    return Prop::MakeFloat(47, 1, width, 1, 0.5f, 120, StringTable::Text(6425));
}

// The caller owns the new poly; Rebuild gives each one to OutlinePolys, which deletes it.
Poly* RingOf(const std::vector<Vec3>& points, float height)
{
    auto* poly = new Poly;
    poly->points = points;
    poly->closed = true;
    poly->SetHeight(height);
    return poly;
}

} // namespace

AccentStrip::~AccentStrip() { StripMeshes.DeleteAll(); }

PropList& AccentStrip::DefaultProps()
{
    static PropList table;
    return table;
}

void AccentStrip::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // InitFromPoints calls this for each new strip, so a table that is already filled keeps its
    // values.
    if (!table.empty())
        return;
    table.Set(Prop(46, FormatWithText(StringTable::Text(6438), StringTable::Text(9176)), 0, {}, {}, {}, 0, 0));
    Accent::InitDefaultProps();
    for (const Prop& row : Accent::DefaultProps())
        if (row.id != 11)
            table.Set(row);
    InsertAfter(table, 12, Prop::MakeChoice(50, 1, StringTable::Text(8411)));
    // Row 47 has to go in before row 49, which is placed after it; without its anchor a row lands
    // at the end.
    InsertAfter(table, 36, WidthRow(10.0f));
    InsertAfter(table, 47, Prop::MakeChoice(49, 0, StringTable::Text(6395)));
    RegisterDefaultProps(kClassId, table);
}

// Just under half the width, so borders from both edges cannot meet: a width of 10 and a border of
// 6 give 4.9, leaving 0.2 between them.
float AccentStrip::GetBorderWidth() const { return std::min(BorderWidth, Width * 0.49f); }

std::wstring AccentStrip::GetDescription(int& nameId) const
{
    nameId = 9176;
    return GetDetailText();
}

std::unique_ptr<PropDlg> AccentStrip::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<AccentStripPropDlg>();
    panel->InitForSelection(selection, AccentPropDlg::kMaterialBase, -1, AccentPropDlg::kToggleRow,
                            AccentPropDlg::kCurveTypeRow, -1);
    return panel;
}

void AccentStrip::TransformShape(const Mat4& matrix)
{
    // A mirror image of a band on an open path lies on the other side of the mirrored path;
    // moves and turns keep the side.
    const float* m = matrix.m;
    // The determinant of the upper 3x3 part, so a move has no say: a mirror in x gives -1, a
    // quarter turn gives 1.
    const float det = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                      m[2] * (m[4] * m[9] - m[5] * m[8]);
    const bool closed = !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed;
    if (det < 0.0f && !closed)
        SwitchSides = !SwitchSides;
    Object::TransformShape(matrix);
}

// ---- Making ----

void AccentStrip::TakeStripDefaults(const PropList& defaults)
{
    TakeDefaults(defaults);
    float v = 0.0f;
    // A missing row or a refused number gives width 0, and missing flags read as off.
    Width = defaults.Find(47) && StripNumber(defaults.ValueOf(47), v) ? v : 0.0f;
    SwitchSides = defaults.Find(49) && StripFlag(defaults.ValueOf(49));
    FollowContour = defaults.Find(50) && StripFlag(defaults.ValueOf(50));
    AssignRenderPriority();
}

void AccentStrip::InitFromPoints(const std::vector<Vec3>& points, const std::vector<int>& pointTypes, bool closed)
{
    std::vector<int> types = pointTypes;
    // A short list of types is filled up with 0 and a long one is cut, so there is one type per
    // point.
    types.resize(points.size(), 0);
    m_shape.SetFromPoints(kIdentityMatrix, points, types, closed);
    // Data slot 0 is the corner type that Rebuild reads back for each path point.
    m_shape.SetPointData(0, 1.0f, true, false);
    InitDefaultProps();
    TakeStripDefaults(DefaultProps());
    MarkChanged(1);
}

void AccentStrip::InitFromShape(const Shape& shape, int sourceClassId, const PropList* defaults)
{
    m_shape.CopyFrom(shape, m_shape.slot);
    m_shape.RemoveHoles();
    // Another class's slot 0 need not hold a corner type, so it is overwritten; a shape from a
    // strip keeps its corners.
    if (sourceClassId != kClassId)
        m_shape.SetPointData(0, 1.0f, true, false);
    // Without a table the width, side, contour flag and render priority stay as they are.
    if (defaults)
        TakeStripDefaults(*defaults);
    MarkChanged(1);
}

// ---- Properties ----

void AccentStrip::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(46, FormatWithText(StringTable::Text(6445), StringTable::Text(9176)), 0, {}, {}, {}, 0, 0));
    Accent::GetProps(props);
    const bool closed = !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed;
    InsertAfter(props, 12, Prop::MakeChoice(50, FollowContour ? 1 : 0, StringTable::Text(8411)));
    InsertAfter(props, 36, WidthRow(Width));
    // Each row hangs on the one before: 48 follows 47 and 49 follows 48, so these inserts must
    // keep their order.
    InsertAfter(props, 47, Prop::MakeChoice(48, closed ? 1 : 0, StringTable::Text(6265)));
    InsertAfter(props, 48, Prop::MakeChoice(49, SwitchSides ? 1 : 0, StringTable::Text(6395)));
    const float corner = m_shape.GetCommonPointData(0, !m_shape.selection.empty());
    InsertAfter(props, 42, Prop::MakeTyped(52, corner >= 0.0f ? int(corner) : int(corner), kStripCornerType,
                                           StringTable::Text(9311), {}));
    const float length = const_cast<Poly&>(m_shape.poly).GetLength();
    InsertAfter(props, 44, Prop(51, FormatValue(kValueLength, length, 0), kStripStatic, StringTable::Text(6310), {},
                                {}, 0, 0));
}

void AccentStrip::SetProperty(int id, const std::wstring& value)
{
    float number = 0.0f;
    switch (id) {
    case 47:
        // A refused width returns before MarkChanged, so the strip is neither altered nor marked.
        if (!StripNumber(value, number))
            return;
        Width = number;
        break;
    case 48:
        if (!StripFlag(value))
            m_shape.RemoveHoles();
        if (!m_shape.curves.empty() && m_shape.curves[0])
            m_shape.curves[0]->SetClosed(StripFlag(value), false);
        break;
    case 49: SwitchSides = StripFlag(value); break;
    case 50: FollowContour = StripFlag(value); break;
    case 52: m_shape.SetDataProperty(0, value, nullptr, !m_shape.selection.empty()); break;
    // The base class deals with its own ids completely, so the MarkChanged below is for the
    // strip's ids alone.
    default: Accent::SetProperty(id, value); return;
    }
    MarkChanged(1);
}

void AccentStrip::GetProperty(int id, std::wstring& value) const
{
    wchar_t buffer[64];
    switch (id) {
    case 47:
        // The largest float prints as 39 digits, a point and six decimals, which fits in 64
        // characters.
        std::swprintf(buffer, 64, L"%f", double(Width));
        value = buffer;
        return;
    case 48: {
        const bool closed = !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed;
        value = closed ? L"1" : L"0";
        return;
    }
    case 49: value = SwitchSides ? L"1" : L"0"; return;
    case 50: value = FollowContour ? L"1" : L"0"; return;
    case 52: {
        std::vector<float> records;
        m_shape.GetDataProperty(0, !m_shape.selection.empty(), value, records);
        return;
    }
    default: Accent::GetProperty(id, value); return;
    }
}

// ---- Design file ----

void AccentStrip::Save(PersistStream& stream)
{
    stream.WriteValue(L"Width", FloatToText(Width, 0));
    stream.WriteInt(L"SwitchSides", SwitchSides ? 1 : 0);
    stream.WriteInt(L"FollowContour", FollowContour ? 1 : 0);
    Accent::Save(stream);
}

void AccentStrip::Load(PersistStream& stream)
{
    float width = 0.0f;
    // A file without a width gives 0, while a width that is not finite is ignored and the present
    // one kept.
    if (!stream.ReadFloat(L"Width", width))
        Width = 0.0f;
    else if (std::isfinite(width))
        Width = width;
    int32_t flag = 0;
    SwitchSides = stream.ReadInt(L"SwitchSides", flag) && flag > 0;
    flag = 0;
    FollowContour = stream.ReadInt(L"FollowContour", flag) && flag > 0;
    Accent::Load(stream);
}

// ---- Rebuild ----

void AccentStrip::Rebuild()
{
    Accent::Rebuild();
    std::vector<Vec3> path = m_shape.poly.points;
    std::vector<uint8_t> corners = GetCornerFlags(m_shape.poly.records);
    // The corner flags run parallel to the path, one per point, with 0 where there is no record.
    corners.resize(path.size(), 0);
    for (size_t i = 0; i < corners.size() && i < m_shape.poly.records.size(); ++i) {
        if (!corners[i])
            continue;
        const int32_t source = m_shape.poly.records[i].source;
        const int c = SubObjectId::Curve(source), k = SubObjectId::Point(source);
        // A sampled point that leads back to no existing curve point keeps the flag it has.
        if (source < 0 || c >= int(m_shape.curves.size()) || !m_shape.curves[size_t(c)] ||
            k >= int(m_shape.curves[size_t(c)]->points.size()))
            continue;
        const int type = int(m_shape.curves[size_t(c)]->points[size_t(k)].data[0]);
        // Type 0 also leaves the flag alone; other types are held to 1..3, so 5 becomes 3 and -2
        // becomes 1.
        if (type != 0)
            corners[i] = uint8_t(std::clamp(type, 1, 3));
    }
    // Running the path backwards puts the band on its other side; the flags turn with it to stay
    // at their points.
    if (SwitchSides) {
        std::reverse(path.begin(), path.end());
        std::reverse(corners.begin(), corners.end());
    }
    // Cleared before the checks below, so a refused or too short path leaves no old strip behind.
    StripMeshes.DeleteAll();
    const bool closed = !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed;
    OutlinePolys.DeleteAll();
    // A path of more teeth than a strip is built along lays none; it stays as it is.
    if (path.size() >= 2 && !RefuseOutlineDetail(path, m_detailTold)) {
        const float white[4] = {1, 1, 1, 1};
        Material surface(white, nullptr, int32_t(kSurfaceType), MeshAccentShader, true);
        surface.SetTexture(material.material3D, -1);
        surface.LoadBumpTexture();
        SlabBuilder builder;
        std::vector<ModelMesh*> built;
        const std::vector<uint8_t> edges(path.size(), 1);
        // During an edit the builder gets edge type 0 even when the strip follows its contour.
        const int edgeType = FollowContour && !IsEditing() ? 1 : 0;
        builder.Build(built, surface, Width, 0.0f, 0.0f, path, closed, edges, edgeType, nullptr, 1.0f, true, nullptr,
                      0.0f, corners, true, nullptr, !FollowContour, false, true);
        for (ModelMesh* mesh : built)
            StripMeshes.Add(mesh);
        std::vector<Vec3> line = builder.outline, offset = builder.offsetOutline;
        std::vector<uint8_t> keep = builder.cornerFlags;
        // The two edges are paired point by point, so they are simplified together and only when
        // their counts match. The corner flags are brought to the same length first.
        if (line.size() == offset.size() && !line.empty()) {
            keep.resize(line.size(), 0);
            std::vector<int32_t> removed;
            SimplifyPolylineTo(line, offset, closed, &removed, 0.001f, kNone, &keep);
        }
        if (PolylineSelfIntersects(ToPlanPoints(line), closed) ||
            PolylineSelfIntersects(ToPlanPoints(offset), closed))
            SelfIntersecting = true;
        if (closed) {
            std::vector<Vec3> a = line, b = offset;
            // Which edge lies outside depends on the way the path runs. For a path facing down the
            // edges swap roles and both are reversed, so b is added first in either case:
            // UpdateFrameLate takes ring 0 as the outer contour and the later one as a hole.
            if (line.size() > 1 && !StripFacesUp(line)) {
                a.assign(offset.rbegin(), offset.rend());
                b.assign(line.rbegin(), line.rend());
            }
            OutlinePolys.Add(RingOf(b, HostTop));
            OutlinePolys.Add(RingOf(a, HostTop));
        } else if (line.size() == offset.size() && !line.empty()) {
            // An open band is one ring, out along the path and back along the offset: 0, 1, 2 and
            // then 2', 1', 0'.
            std::vector<Vec3> ring = line;
            ring.insert(ring.end(), offset.rbegin(), offset.rend());
            if (ring.size() > 1 && !StripFacesUp(ring))
                std::reverse(ring.begin(), ring.end());
            OutlinePolys.Add(RingOf(ring, HostTop));
        }
    }
    // An edit leaves the bounds and the host meshes as they were; the next rebuild outside it
    // renews both. The heights set here are flat, and BuildHostMeshes replaces them with those of
    // the fitted meshes.
    if (!IsEditing()) {
        Bounds = kEmptyBox3;
        for (Poly* poly : OutlinePolys) {
            if (!poly || poly->points.empty())
                continue;
            const Box3 b = poly->GetBounds();
            Box3Extend(Bounds, Box3Min(b));
            Box3Extend(Bounds, Box3Max(b));
        }
        m_meshesPending = true;
    }
}

void AccentStrip::UpdateFrameLate()
{
    // The pending flag lets one rebuild lay the surface once, however many frames follow.
    if (IsEditing() || !m_meshesPending)
        return;
    m_meshesPending = false;
    Mesh surface(true);
    if (FollowContour) {
        for (const ModelMesh* mesh : StripMeshes)
            if (mesh)
                surface.AppendModelMesh(*mesh);
        // The surface now holds its own copy of the triangles, so another pass needs a Rebuild to
        // fill the list again.
        StripMeshes.DeleteAll();
    } else {
        std::vector<std::vector<Vec3>> rings;
        for (int i = 0; i < OutlinePolys.Count(); ++i) {
            if (!OutlinePolys[i])
                continue;
            // Turned as a copy, so the rings in OutlinePolys keep their direction for other users.
            std::vector<Vec3> ring = OutlinePolys[i]->points;
            const bool up = StripFacesUp(ring);
            // Ring 0 must face up and the later ones down, so that the polygon fill leaves the
            // inside of a closed band open.
            if (i == 0 ? (ring.size() >= 2 && !up) : (ring.size() < 2 || up))
                std::reverse(ring.begin(), ring.end());
            rings.push_back(std::move(ring));
        }
        Mat4 mapping = kIdentityMatrix;
        Mat4RotateX(mapping, -float(kPi) / 2.0f);
        // The picture repeats by plan distance and not along the path: 72 units in the plan come
        // to 2 in the mapping.
        Mat4Scale(mapping, 1.0f / 36.0f, 1.0f / 36.0f, 1.0f);
        if (!rings.empty())
            surface.AddPolygon(rings.data(), int(rings.size()), {0, 1, 0}, mapping);
    }
    // Called for an empty surface too, so that a strip lying on the ground alone drops its old
    // meshes.
    BuildHostMeshes(surface);
}
