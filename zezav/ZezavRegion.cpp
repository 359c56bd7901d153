/*
 * Fills an outline on the ground with a repeating picture laid in perspective. Rebuild
 * triangulates the outline, sends each vertex through OnGroundPlane to tilt the ground, and
 * through MapToPicture to get its texture coordinates from size, stretch, skew, offset, angle and
 * flips. These values arrive from the document, the property rows, a picture text or an undo
 * block, and ClampValues brings them into range on each of these ways as well as at the start of
 * Rebuild. The picture text and the undo block each have a writer and a reader that must agree on
 * the order of the fields.
 */
#include "zezav/ZezavRegion.h"

#include "core/GeomTests.h"
#include "core/Measure.h"
#include "core/StringTable.h"
#include "core/Tessellator.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/TextureDisplayName.h"
#include "zezav/ZezavRegionPropDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {
constexpr uint32_t kRegionNameId = 6535;
constexpr float kDegrees = 0.017453292f;

// The finite test comes first because clamp would let a NaN through.
float Clamped(float v, float low, float high, float fallback)
{
    if (!std::isfinite(v))
        return fallback;
    return std::clamp(v, low, high);
}

Prop FloatRow(int id, int units, float value, float low, float high, uint32_t label)
{
    return Prop::MakeFloat(id, units, value, 0, low, high, StringTable::Text(label), low, high);
}
} // namespace

PropList& ZezavRegion::DefaultProps()
{
    static PropList table;
    return table;
}

void ZezavRegion::InitDefaultProps()
{
    PropList& table = DefaultProps();
    if (!table.empty())
        return;
    table.Set(Prop(21, LoadStringWithArg(6438, kRegionNameId), kTitleType, {}, {}, {}, 0, 0));
    ZezavShape::InitDefaultProps();
    // Rows are copied one by one to give the region its own order and to leave out base rows it
    // doesn't offer. An id the base lacks is skipped.
    const PropList& base = ZezavShape::DefaultProps();
    auto copy = [&](int id) {
        if (const Prop* row = base.Find(id))
            table.Set(*row);
    };
    copy(kPictureGroupRow);
    table.Set(Prop(kPictureRow, kDefaultPicture, kTextureType, StringTable::Text(6340),
                   kRegionFolders, StringTable::Text(5331), kClassId, 10));
    copy(kFlipHorizRow);
    copy(kFlipVertRow);
    table.Set(FloatRow(kSizeRow, kValuePlain, 50.0f, 1.0f, 100.0f, 6372));
    table.Set(FloatRow(kAngleRow, kValueAngle, 0.0f, 0.0f, 360.0f, 6244));
    table.Set(FloatRow(kPerspRow, kValuePlain, 50.0f, 0.0f, 100.0f, 6530));
    copy(kTransparencyRow);
    copy(kShapeGroupRow);
    copy(kCurveTypeRow);
    RegisterDefaultProps(kClassId, table);
}

// ---- Values ----

void ZezavRegion::ClampValues()
{
    PicSize = Clamped(PicSize, 1.0f, 100.0f, 50.0f);
    // Allows 100 full turns either way, so an angle outside 0 to 360 is kept as it is.
    PicAngle = Clamped(PicAngle, -36000.0f, 36000.0f, 0.0f);
    Persp = Clamped(Persp, 0.0f, 100.0f, 50.0f);
    Skew = Clamped(Skew, -100.0f, 100.0f, 0.0f);
    StretchX = Clamped(StretchX, 0.0f, 100.0f, 0.0f);
    StretchY = Clamped(StretchY, 0.0f, 100.0f, 0.0f);
    OffsetX = Clamped(OffsetX, -1e6f, 1e6f, 0.0f);
    OffsetY = Clamped(OffsetY, -1e6f, 1e6f, 0.0f);
    // Only made finite here; Rebuild limits the resulting alpha.
    if (!std::isfinite(Transp))
        Transp = 0.0f;
}

// Packs what a change of picture can alter, for undo: nine floats in bytes 0 to 35, then the two
// flips in bytes 36 and 37. TakeValuesBlock reads the same order, so a new field has to go into
// both.
std::vector<uint8_t> ZezavRegion::ValuesBlock() const
{
    const float values[9] = {PicSize,  PicAngle, Persp,   Transp, Skew,
                             StretchX, StretchY, OffsetX, OffsetY};
    std::vector<uint8_t> block(kValuesBlockSize);
    std::memcpy(block.data(), values, sizeof values);
    block[sizeof values] = FlipHoriz ? 1 : 0;
    block[sizeof values + 1] = FlipVert ? 1 : 0;
    return block;
}

// The caller must have checked that the block has kValuesBlockSize bytes, as SetProperty does;
// nothing here tests it.
void ZezavRegion::TakeValuesBlock(const std::vector<uint8_t>& block)
{
    float values[9];
    std::memcpy(values, block.data(), sizeof values);
    PicSize = values[0];
    PicAngle = values[1];
    Persp = values[2];
    Transp = values[3];
    Skew = values[4];
    StretchX = values[5];
    StretchY = values[6];
    OffsetX = values[7];
    OffsetY = values[8];
    FlipHoriz = block[sizeof values] != 0;
    FlipVert = block[sizeof values + 1] != 0;
    ClampValues();
}

void ZezavRegion::SetupRegion(const std::vector<Vec3>& points, const std::vector<int>& types,
                              const std::wstring& picture, bool flipHoriz, bool flipVert,
                              float persp, float picSize, float picAngle, float transp)
{
    // The values are set before Setup, which gets the flips and the transparency. A region has no
    // shadow, hence the false.
    PicSize = picSize;
    Persp = persp;
    PicAngle = picAngle;
    ClampValues();
    Setup(points, types, picture, flipHoriz, flipVert, false, transp);
}

// Takes a plain path or the text of GetPictureText: path, format number, nine numbers and two
// flips, parted by question marks, 13 parts in all. With another count or format the values stay
// as they are and only the path before the first question mark is used.
void ZezavRegion::SetPicture(const std::wstring& text)
{
    if (text.find(L'?') != std::wstring::npos) {
        const std::vector<std::wstring> parts = SplitAt(text, L'?');
        wchar_t* end = nullptr;
        const long format = parts.size() == 13 ? std::wcstol(parts[1].c_str(), &end, 10) : 0;
        if (parts.size() == 13 && end != parts[1].c_str() && format == kRegionTextFormat) {
            // A part that isn't a finite number keeps the field's present value, so one bad part
            // doesn't spoil the rest.
            auto number = [&](size_t i, float fallback) {
                wchar_t* stop = nullptr;
                const double v = std::wcstod(parts[i].c_str(), &stop);
                return stop != parts[i].c_str() && std::isfinite(v) ? float(v) : fallback;
            };
            PicSize = number(2, PicSize);
            PicAngle = number(3, PicAngle);
            Persp = number(4, Persp);
            Transp = number(5, Transp);
            Skew = number(6, Skew);
            StretchX = number(7, StretchX);
            StretchY = number(8, StretchY);
            OffsetX = number(9, OffsetX);
            OffsetY = number(10, OffsetY);
            FlipHoriz = std::wcstol(parts[11].c_str(), nullptr, 10) > 0;
            FlipVert = std::wcstol(parts[12].c_str(), nullptr, 10) > 0;
            ClampValues();
        }
        LoadPicture(parts[0]);
    } else {
        LoadPicture(text);
    }
    MarkChanged(1);
}

std::wstring ZezavRegion::GetPictureText() const
{
    wchar_t text[512];
    // Twelve question marks make the 13 parts that SetPicture expects, in the order in which it
    // reads them.
    std::swprintf(text, 512, L"?%d?%f?%f?%f?%f?%f?%f?%f?%f?%f?%d?%d", kRegionTextFormat,
                  double(PicSize), double(PicAngle), double(Persp), double(Transp), double(Skew),
                  double(StretchX), double(StretchY), double(OffsetX), double(OffsetY),
                  FlipHoriz ? 1 : 0, FlipVert ? 1 : 0);
    return m_picturePath + text;
}

// ---- Document ----

void ZezavRegion::Save(PersistStream& stream)
{
    stream.WriteFloat(L"Persp", Persp);
    stream.WriteFloat(L"PicSize", PicSize);
    stream.WriteFloat(L"PicAngle", PicAngle);
    stream.WriteInt(L"Version", kVersion);
    stream.WriteFloat(L"Skew", Skew);
    stream.WriteFloat(L"OffsetX", OffsetX);
    stream.WriteFloat(L"OffsetY", OffsetY);
    stream.WriteFloat(L"StretchX", StretchX);
    stream.WriteFloat(L"StretchY", StretchY);
    ZezavShape::Save(stream);
}

void ZezavRegion::Load(PersistStream& stream)
{
    stream.ReadFloat(L"Persp", Persp);
    stream.ReadFloat(L"PicSize", PicSize);
    stream.ReadFloat(L"PicAngle", PicAngle);
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    stream.ReadFloat(L"Skew", Skew);
    stream.ReadFloat(L"OffsetX", OffsetX);
    stream.ReadFloat(L"OffsetY", OffsetY);
    stream.ReadFloat(L"StretchX", StretchX);
    stream.ReadFloat(L"StretchY", StretchY);
    ZezavShape::Load(stream);
    // Clamping waits for the base load because it also covers Transp, which isn't read in this
    // method.
    ClampValues();
}

// ---- Properties ----

void ZezavRegion::ListProperties(PropList& rows) const
{
    if (rows.empty())
        rows.Set(Prop(21, LoadStringWithArg(6445, kRegionNameId), kTitleType, {}, {}, {}, 0, 0));
    // The base rows go into a list of their own, from which the region picks those it needs, in
    // its own order.
    PropList base;
    ListShapeRows(base, true, true, nullptr);
    auto copy = [&](int id) {
        if (const Prop* row = base.Find(id))
            rows.Set(*row);
    };
    copy(kPictureGroupRow);
    rows.Set(Prop(kPictureRow, m_picturePath, kTextureType, StringTable::Text(6340), kRegionFolders,
                  StringTable::Text(5331), ClassId(), 10));
    copy(kFlipHorizRow);
    copy(kFlipVertRow);
    rows.Set(FloatRow(kSizeRow, kValuePlain, PicSize, 1.0f, 100.0f, 6372));
    rows.Set(FloatRow(kAngleRow, kValueAngle, PicAngle, 0.0f, 360.0f, 6244));
    rows.Set(FloatRow(kPerspRow, kValuePlain, Persp, 0.0f, 100.0f, 6530));
    copy(kTransparencyRow);
    rows.Set(Prop(kAdvancedRow, StringTable::Text(6214), kGroupType, L"0", kClassName, {}, 0, 0));
    rows.Set(FloatRow(kOffsetXRow, kValuePlain, OffsetX, 0.0f, 100.0f, 6332));
    rows.Set(FloatRow(kOffsetYRow, kValuePlain, OffsetY, 0.0f, 100.0f, 6333));
    rows.Set(FloatRow(kStretchXRow, kValuePlain, StretchX, 0.0f, 100.0f, 7215));
    rows.Set(FloatRow(kStretchYRow, kValuePlain, StretchY, 0.0f, 100.0f, 7216));
    rows.Set(FloatRow(kSkewRow, kValuePlain, Skew, -100.0f, 100.0f, 7217));
    copy(kShapeGroupRow);
    copy(kEditPointsRow);
    copy(kCurveTypeRow);
}

// Ties the rows that hold a plain number to their fields, for both SetProperty and GetProperty;
// null means that the row is handled elsewhere. Transparency isn't among them, as the base class
// handles it.
float* ZezavRegion::FieldOfRow(int id)
{
    switch (id) {
    case kSizeRow:
        return &PicSize;
    case kAngleRow:
        return &PicAngle;
    case kPerspRow:
        return &Persp;
    case kOffsetXRow:
        return &OffsetX;
    case kOffsetYRow:
        return &OffsetY;
    case kStretchXRow:
        return &StretchX;
    case kStretchYRow:
        return &StretchY;
    case kSkewRow:
        return &Skew;
    default:
        return nullptr;
    }
}

void ZezavRegion::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (float* field = FieldOfRow(id)) {
        wchar_t* end = nullptr;
        const double v = std::wcstod(value.c_str(), &end);
        // Text without a leading number leaves the field alone. Numbers out of range are pulled in
        // afterwards: a size of "150" becomes 100, and "nan" becomes the default of 50.
        if (end == value.c_str())
            return;
        *field = float(v);
        ClampValues();
        MarkChanged(1);
        return;
    }
    switch (id) {
    case kPictureRow:
        // Undo puts the old values back before the picture. A plain path then leaves them alone,
        // while a text that carries its own values overrides them.
        if (undo && !undo->empty() && (*undo)[0].size() == kValuesBlockSize)
            TakeValuesBlock((*undo)[0]);
        SetPicture(value);
        MarkChanged(1);
        return;
    case kTransparencyRow:
        ZezavShape::SetProperty(id, value, undo);
        ClampValues();
        return;
    default:
        ZezavShape::SetProperty(id, value, undo);
        return;
    }
}

void ZezavRegion::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    // The cast only lets FieldOfRow be shared; the field is read and not changed.
    if (const float* field = const_cast<ZezavRegion*>(this)->FieldOfRow(id)) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%f", double(*field));
        value = text;
        return;
    }
    if (id != kPictureRow) {
        ZezavShape::GetProperty(id, value, undo);
        return;
    }
    // The value is also an input: "COPY" on entry asks for the path with all the values, anything
    // else gets the bare path. The undo block holds the values that the bare path lacks.
    value = EqualNoCase(value, L"COPY") ? GetPictureText() : m_picturePath;
    if (undo) {
        if (undo->empty())
            undo->resize(1);
        (*undo)[0] = ValuesBlock();
    }
}

std::unique_ptr<PropDlg> ZezavRegion::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<ZezavRegionPropDlg>();
    panel->InitForSelection(selection, -1, -1, kEditPointsRow, kCurveTypeRow, -1);
    return panel;
}

std::wstring ZezavRegion::GetDescription(int& nameId) const
{
    nameId = int(kRegionNameId);
    return m_picturePath;
}

void ZezavRegion::AddToMaterialList()
{
    TheDesignHost().AddMaterialListRow(6066, 6099, GetTextureDisplayName(m_picturePath), 1.0f, 0,
                                       0);
}

// ---- Rebuild ----

Vec3 ZezavRegion::OnGroundPlane(const Vec3& p, float cx, float z0) const
{
    // Persp 0 to 100 tilts the plane by 0 to 60 degrees about the line y = 0, z = z0. The point is
    // projected onto it from an eye 100 above that line. At Persp 0 a point at y 0 stays where it
    // is; at Persp 50 (30 degrees) a point 50 behind the line has t = 86.6 / 61.6 = 1.41 and lands
    // about 70.3 behind it and 40.6 below.
    const float k = Persp / 100.0f * 60.0f * kDegrees;
    const Vec3 n{0.0f, std::cos(k), std::sin(k)};
    const Vec3 eye{cx, 100.0f, z0};
    const float den = Dot(n, p - eye);
    // A ray parallel to the plane never meets it. The negated test catches a NaN too, and the
    // origin stands in for the point.
    if (!(std::fabs(den) > 0.0f))
        return {0.0f, 0.0f, 0.0f};
    const float t = -100.0f * std::cos(k) / den;
    return eye + (p - eye) * t;
}

void ZezavRegion::MapToPicture(const Vec3& point, const Vec3& c, float aspect, float height,
                               float& u, float& v) const
{
    // Relative to the centre, the ground turned up into the picture's plane: (x, z, -y).
    float x = point.x - c.x;
    float y = point.z - c.z;
    // x is divided by the aspect to keep the picture's proportions. y goes from the normalised
    // depth of 50 back to the real one and changes sign: with a height of 200, 25 becomes -100.
    x /= aspect;
    y *= -height / 50.0f;
    // Skews by shifting x in proportion to y, at up to 60 degrees either way. It comes before the
    // scaling, so size and stretch act on the skewed picture.
    x += y * std::tan(Skew / 100.0f * 60.0f * kDegrees);
    const float k = RepeatScale(PicSize);
    // Smaller coordinates mean a larger picture: a stretch of 100 leaves a factor of 1/3, which
    // makes the picture three times as long in that direction.
    x *= k * (1.0f - StretchX / 150.0f);
    y *= k * (1.0f - StretchY / 150.0f);
    // An offset of 100 is one whole picture. It is added before the turn, so it turns along with
    // the angle: an OffsetX of 25 at 90 degrees ends up as 0.25 in y.
    x += OffsetX / 100.0f;
    y += OffsetY / 100.0f;
    if (PicAngle != 0.0f) {
        const float a = PicAngle * kDegrees;
        const float rx = x * std::cos(a) - y * std::sin(a);
        const float ry = x * std::sin(a) + y * std::cos(a);
        x = rx;
        y = ry;
    }
    // The flips come before the half is added, so they mirror about the picture's middle. With no
    // offset, the centre of the region shows that middle.
    if (FlipVert)
        y = -y;
    if (FlipHoriz)
        x = -x;
    u = x + 0.5f;
    v = y + 0.5f;
}

void ZezavRegion::Rebuild()
{
    ClampValues();
    m_shape.Rebuild(0, 0.0f);
    m_bounds = m_shape.poly.GetBounds();
    std::vector<Vec3> outline = m_shape.poly.points;
    const float zmin = m_bounds.minZ;
    // At least 1, so that a flat or empty outline doesn't divide by zero below.
    const float depth =
        Box3IsEmpty(m_bounds) ? 1.0f : std::max(m_bounds.maxZ - m_bounds.minZ, 1.0f);
    if (outline.size() >= 2) {
        Vec3 normal;
        PolygonNormal(normal, outline.data(), int(outline.size()));
        // The outline is given to the tessellator in the order whose normal points up.
        if (normal.y <= 0.0f)
            std::reverse(outline.begin(), outline.end());
    }
    Tessellator tessellator;
    if (outline.size() >= 3)
        tessellator.Triangulate(&outline, 1);
    const std::vector<Vec3>& points = tessellator.vertices;
    std::vector<Vec3> normalised(points);
    Box3 box = kEmptyBox3;
    for (Vec3& p : normalised) {
        // Scales the depth to 50, so that the perspective looks the same on shallow and deep
        // regions. It also keeps OnGroundPlane solvable: at Persp 100 the ray to a point at y 0
        // would run parallel to the plane at a depth of about 57.7.
        p.z = zmin + (p.z - zmin) * 50.0f / depth;
        Box3Extend(box, p);
    }
    const Vec3 centre = Box3IsEmpty(box) ? Vec3{0, 0, 0} : (Box3Min(box) + Box3Max(box)) * 0.5f;
    const float z0 = Box3IsEmpty(box) ? 0.0f : box.minZ;
    const float aspect = PictureAspect();
    std::vector<MeshVertex> vertices(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // The eye stands over the middle of the x range at the near edge, so the picture narrows
        // evenly to both sides.
        const Vec3 ground = OnGroundPlane(normalised[i], centre.x, z0);
        MeshVertex& out = vertices[i];
        // x and z are the true ones, while u and v come from the projected point: the perspective
        // bends the picture and not the outline seen from above.
        out.position = {points[i].x, ground.y, points[i].z};
        out.normal = {0.0f, 1.0f, 0.0f};
        MapToPicture(ground, centre, aspect, depth, out.u, out.v);
    }
    std::vector<uint32_t> indices;
    // Rounds down to whole triangles, so the loop can read three indices each time.
    const size_t count = tessellator.indices.size() / 3 * 3;
    indices.reserve(count);
    for (size_t i = 0; i < count; i += 3) {
        const int32_t a = tessellator.indices[i], b = tessellator.indices[i + 1],
                      c = tessellator.indices[i + 2];
        // A triangle with an index outside the vertices is dropped before the points are read.
        if (a < 0 || b < 0 || c < 0 || size_t(a) >= points.size() || size_t(b) >= points.size() ||
            size_t(c) >= points.size())
            continue;
        // Every triangle faces up, whichever way the tessellator turned it.
        const Vec3 n =
            Cross(points[size_t(b)] - points[size_t(a)], points[size_t(c)] - points[size_t(a)]);
        indices.push_back(uint32_t(a));
        indices.push_back(uint32_t(n.y < 0.0f ? c : b));
        indices.push_back(uint32_t(n.y < 0.0f ? b : c));
    }
    // Transp is a percentage: 25 gives an alpha of 0.75, and 150 is held at 0.
    const float alpha = std::clamp(1.0f - Transp / 100.0f, 0.0f, 1.0f);
    const float colour[4] = {1.0f, 1.0f, 1.0f, alpha};
    // Without a picture the region is drawn in plain white.
    Texture* picture = Picture() ? Picture() : WhitePicture();
    Material material(colour, picture, 0, kRegionShaderSlot, false);
    material.SetShader(kRegionShaderSlot);
    material.SetColor(1.0f, 1.0f, 1.0f, alpha);
    material.SetBumpTexture(BumpPicture());
    material.SetDetailTexture(WhitePicture());
    std::vector<ModelMesh*> meshes;
    if (!vertices.empty() && indices.size() >= 3)
        meshes.push_back(CreateModelMesh(material, indices, vertices, false));
    // Also called with an empty list, when the outline is too small to give a triangle.
    ReplaceMeshes(meshes);
}
