/*
 * Draws, picks, saves and edits a picture laid over an outline on the plane y = 0. m_shape holds
 * the outline, m_model the meshes that arrive through ReplaceMeshes, and m_picture the texture
 * loaded from m_picturePath. Setup, Load and SetProperty all bring a picture in through
 * SetPicture, which first splits options off the text and then loads the path. GetProperty writes
 * undo blobs that SetProperty reads back, so both must agree on slots and byte layout. SetOutline
 * and FitToPicture do not call MarkChanged, so their callers do it afterwards. A free function at
 * the end clips polygons by planes.
 */
#include "zezav/ZezavShape.h"

#include "core/GeomTests.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "core/Vec2.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/OutlineHolder.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeViewState.h"

#include <cmath>
#include <cstring>
#include <cwchar>

namespace {

// The constructor hands these to SetStateBits with false; whether Draw adds a shadow depends on
// the Shadow option and the design settings instead.
constexpr uint32_t kClassBits =
    Object::StateReceivesShadows | Object::StateCastsShadows | Object::StatePlanShadow;
// IntersectRay stretches the model's bounds to y from -7200 to 7200 with this.
constexpr float kBoxHeight = 7200.0f;

std::wstring Printf(const wchar_t* format, double value)
{
    // Long enough for any float: the largest one under %f takes 39 digits, a point and six
    // decimals, 46 characters plus a sign.
    wchar_t text[64];
    std::swprintf(text, 64, format, value);
    return text;
}

// A number typed or stored: what does not read as a finite number gives the fallback.
float NumberOf(const std::wstring& text, float fallback)
{
    wchar_t* end = nullptr;
    const double v = std::wcstod(text.c_str(), &end);
    // When nothing was read, end still points at the start. Trailing text is ignored, so "12abc"
    // gives 12, while "abc", "inf" and "nan" give the fallback.
    if (end == text.c_str() || !std::isfinite(v))
        return fallback;
    return float(v);
}

bool FlagOf(const std::wstring& text)
{
    // wcstol gives 0 for text without a number, so "abc" is false, as are "0" and "-1"; "2" is
    // true.
    return std::wcstol(text.c_str(), nullptr, 10) > 0;
}

// The record of slot 10: the outline's transform, then its four corners.
struct OutlineRecord
{
    float matrix[16];
    Vec3 corners[4];
};
// 16 floats and four corners of three floats make 64 + 48 = 112 bytes without padding. The record
// is copied as raw bytes and recognised by this size alone.
static_assert(sizeof(OutlineRecord) == 112);
// Six bytes: the transparency as a float in bytes 0 to 3, FlipHoriz in byte 4, FlipVert in byte 5.
constexpr size_t kOptionsRecordSize = sizeof(float) + 2;

} // namespace

// ---- Class defaults ----

PropList& ZezavShape::DefaultProps()
{
    static PropList table;
    return table;
}

void ZezavShape::AppendBaseDefaults(PropList& table)
{
    // The base table has to be filled before it is copied. Title rows are left out because the
    // receiving table brings its own, as InitDefaultProps does with row 11.
    ZezavObject::InitDefaultProps();
    for (const Prop& row : ZezavObject::DefaultProps())
        if (row.type != kTitleType)
            table.Set(row);
    table.Set(
        Prop(kPictureGroupRow, StringTable::Text(6308), kGroupType, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(kPictureRow, kDefaultPicture, kTextureType, StringTable::Text(6340),
                   L"data\\picture\\", StringTable::Text(5331), kClassId, 4));
    table.Set(Prop::MakeChoice(kFlipHorizRow, 0, StringTable::Text(6542), L"0,2"));
    table.Set(Prop::MakeChoice(kFlipVertRow, 0, StringTable::Text(6543), L"1,2"));
    table.Set(Prop::MakeChoice(kShadowRow, 1, StringTable::Text(6551)));
    table.Set(Prop::MakeFloat(kTransparencyRow, 0, 0.0f, 0, 0.0f, 80.0f, StringTable::Text(6409),
                              0.0f, 80.0f));
    table.Set(
        Prop(kShapeGroupRow, StringTable::Text(6233), kGroupType, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(kCurveTypeRow, L"0", kCurveTypeType, StringTable::Text(6121), {}, {}, 0, 0));
}

void ZezavShape::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table means an earlier call has built and registered it, so later calls do nothing.
    if (!table.empty())
        return;
    table.Set(Prop(11, std::wstring(), kTitleType, {}, {}, {}, 0, 0));
    AppendBaseDefaults(table);
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

ZezavShape::ZezavShape(const ObjectHandle& handle) : ZezavObject(handle), m_shape(0)
{
    SetStateBits(kClassBits, false);
    m_model.Reset(TheDesignHost().CreateModel(L"photoshape"));
    // The white picture is used until SetPicture or LoadPicture runs, although m_picturePath
    // already names the default picture.
    m_picture.Reset(WhitePicture());
}

ZezavShape::~ZezavShape() = default;

Texture* ZezavShape::WhitePicture()
{
    // The reference is set on the first call and held for the rest of the run, so later calls hand
    // out the same texture.
    static ResourceRef white(TheDesignHost().LoadTexture(kWhitePicture, 0));
    return static_cast<Texture*>(white.Get());
}

Texture* ZezavShape::BumpPicture()
{
    static ResourceRef bump(TheDesignHost().LoadTexture(kBumpPicture, 0));
    return static_cast<Texture*>(bump.Get());
}

Model* ZezavShape::GetModel() const
{
    return static_cast<Model*>(m_model.Get());
}

Texture* ZezavShape::Picture() const
{
    return static_cast<Texture*>(m_picture.Get());
}

float ZezavShape::PictureAspect() const
{
    const Texture* picture = Picture();
    if (!picture)
        return 1.0f;
    // Each side falls back to the texture's size on its own. A 300 by 200 picture in a 512 by 256
    // texture gives 1.5 by its logical size, not 2.
    const uint32_t w = picture->logicalWidth ? picture->logicalWidth : picture->width;
    const uint32_t h = picture->logicalHeight ? picture->logicalHeight : picture->height;
    if (w == 0 || h == 0)
        return 1.0f;
    return float(w) / float(h);
}

bool ZezavShape::FourCorners(Vec3 corners[4]) const
{
    // Only the first curve is looked at, and on false the caller's array is left untouched.
    if (m_shape.curves.empty() || !m_shape.curves[0] || m_shape.curves[0]->points.size() != 4)
        return false;
    // The curve stores points in the shape's own space. These come out in world space, so whoever
    // feeds them back to SetOutline must pass the identity matrix.
    for (int i = 0; i < 4; ++i)
        corners[i] = m_shape.ToWorld(m_shape.curves[0]->points[size_t(i)].position);
    return true;
}

void ZezavShape::ReplaceMeshes(Mesh& mesh, const Material& material)
{
    std::vector<ModelMesh*> meshes;
    // Finish fills the list with meshes, and the other overload takes charge of them, including
    // deleting them when there is no model.
    mesh.Finish(meshes, material);
    ReplaceMeshes(meshes);
}

void ZezavShape::ReplaceMeshes(const std::vector<ModelMesh*>& meshes)
{
    Model* model = GetModel();
    if (!model) {
        // The meshes belong to this method from the call on, so without a model to hold them they
        // must be deleted here or they would leak.
        for (ModelMesh* mesh : meshes)
            DeleteModelMesh(mesh);
        return;
    }
    if (!model->Root())
        model->SetRoot(new Part(L"photoshape", model));
    Part* root = model->Root();
    // The old meshes go before the new ones are added, so the list passed in must not contain
    // meshes the root already holds.
    root->meshes.DeleteAll();
    root->AddMeshes(meshes);
    root->sortDepth = 0.0f;
    model->MarkChanged();
    // IntersectRay tests against these bounds, so they are taken once the new meshes are in;
    // otherwise picking would go by the old extent.
    m_bounds = model->GetBounds();
}

// ---- Set-up and pictures ----

void ZezavShape::Setup(const std::vector<Vec3>& points, const std::vector<int>& types,
                       const std::wstring& picture, bool flipHoriz, bool flipVert, bool shadow,
                       float transp)
{
    // Without an open design the render priority stays as it was.
    if (Scene* scene = TheDesignHost().OpenDesign())
        SetRenderPriority(scene->GetObjectList().NextRenderPriority(kRenderClass));
    FlipHoriz = flipHoriz;
    FlipVert = flipVert;
    Shadow = shadow;
    Transp = std::isfinite(transp) ? transp : 0.0f;
    std::vector<int> kinds = types;
    // Brings the types to the number of points: four points with types {1} get {1, 0, 0, 0}, and
    // surplus types are dropped.
    kinds.resize(points.size(), 0);
    SetOutline(kIdentityMatrix, points, kinds);
    // Comes after the options, since a picture text that carries its own transparency and flips
    // overrides the arguments set above.
    SetPicture(picture);
    MarkChanged(1);
}

std::vector<std::wstring> ZezavShape::SplitAt(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::wstring::npos ? std::wstring::npos : at - start));
        if (at == std::wstring::npos)
            break;
        start = at + 1;
    }
    return parts;
}

// The full form is path, format, transparency, horizontal flip and vertical flip: "a.tga?4?25?1?0"
// sets Transp to 25, FlipHoriz to true and FlipVert to false. With another number of parts or
// another format only the path is taken and the options keep their values.
void ZezavShape::ReadPictureText(const std::wstring& text)
{
    if (text.find(L'?') == std::wstring::npos) {
        m_picturePath = text;
        return;
    }
    const std::vector<std::wstring> parts = SplitAt(text, L'?');
    wchar_t* end = nullptr;
    const long format = parts.size() == 5 ? std::wcstol(parts[1].c_str(), &end, 10) : 0;
    // The count is tested first because parts[1] need not exist; the test on end then rejects a
    // format part without digits.
    if (parts.size() == 5 && end != parts[1].c_str() && format == kPictureTextFormat) {
        Transp = NumberOf(parts[2], 0.0f);
        FlipHoriz = FlipOf(parts[3]);
        FlipVert = FlipOf(parts[4]);
    }
    m_picturePath = parts[0];
}

bool ZezavShape::FlipOf(const std::wstring& text)
{
    return FlagOf(text);
}

void ZezavShape::LoadPicture(const std::wstring& path)
{
    // The path is kept even when loading fails and the white picture is used, so Save still writes
    // the chosen name. SetPicture passes m_picturePath itself, a self-assignment that std::wstring
    // allows.
    m_picturePath = path;
    Texture* picture = path.empty() ? nullptr : TheDesignHost().LoadTexture(path, 0);
    m_picture.Reset(picture ? picture : WhitePicture());
}

void ZezavShape::SetPicture(const std::wstring& text)
{
    ReadPictureText(text);
    LoadPicture(m_picturePath);
    MarkChanged(1);
}

std::wstring ZezavShape::GetPictureText() const
{
    wchar_t options[96];
    // Writes the form ReadPictureText takes apart: a.tga with transparency 25 and a horizontal
    // flip gives "a.tga?4?25.000000?1?0".
    std::swprintf(options, 96, L"?%d?%f?%d?%d", kPictureTextFormat, double(Transp),
                  FlipHoriz ? 1 : 0, FlipVert ? 1 : 0);
    return m_picturePath + options;
}

// Keeps the centre, the length of the left side and the two edge directions, and sets the width to
// aspect times height. Corners (0,0,10), (10,0,10), (10,0,0), (0,0,0) with aspect 2 have centre
// (5,0,5), half height 5 and half width 10, and become (-5,0,10), (15,0,10), (15,0,0), (-5,0,0).
// An outline without exactly four points is left alone.
void ZezavShape::FitToPicture()
{
    Vec3 p[4];
    if (!FourCorners(p))
        return;
    Vec3 u = p[1] - p[0];
    Vec3Normalize(u);
    Vec3 v = p[0] - p[3];
    const float h = Length(v);
    // Avoids dividing by zero when the two left corners coincide.
    if (h > 1e-5f)
        v = v * (1.0f / h);
    const Vec3 m = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
    const float halfHeight = h / 2.0f;
    const float halfWidth = PictureAspect() * halfHeight;
    const std::vector<Vec3> corners = {
        m + v * halfHeight - u * halfWidth, m + v * halfHeight + u * halfWidth,
        m - v * halfHeight + u * halfWidth, m - v * halfHeight - u * halfWidth};
    // The corners are already in world space; keeping the old transform would apply it a second
    // time.
    SetOutline(kIdentityMatrix, corners, std::vector<int>(4, 0));
}

void ZezavShape::SetOutline(const Mat4& transform, const std::vector<Vec3>& points,
                            const std::vector<int>& types)
{
    // A picture's points keep their order whichever way they run (its first point is its
    // top-left corner); other outlines run as loading turns them.
    std::vector<CurvePoint> curve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Both handles start on the point itself, and a point without an entry in types gets type
        // 0.
        curve[i].position = curve[i].inHandle = curve[i].outHandle = points[i];
        curve[i].type = i < types.size() ? types[i] : 0;
    }
    m_shape.SetFromCurvePoints(curve, true, m_shape.autoOrient ? 1 : -1);
    m_shape.transform = transform;
}

void ZezavShape::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

// ---- Document ----

void ZezavShape::Save(PersistStream& stream)
{
    // The path and the options are stored under separate names, not as one picture text, and Load
    // must use the same names.
    Object::Save(stream);
    m_shape.Save(stream);
    stream.WriteUnsigned(L"RenderPriority", m_renderPriority);
    stream.WritePath(L"Texture", m_picturePath);
    stream.WriteInt(L"FlipHoriz", FlipHoriz ? 1 : 0);
    stream.WriteInt(L"FlipVert", FlipVert ? 1 : 0);
    stream.WriteInt(L"Shadow", Shadow ? 1 : 0);
    stream.WriteFloat(L"Transp", Transp);
}

void ZezavShape::Load(PersistStream& stream)
{
    Object::Load(stream);
    m_shape.Load(stream);
    uint32_t priority = m_renderPriority;
    stream.ReadUnsigned(L"RenderPriority", priority);
    std::wstring path = kDefaultPicture;
    stream.ReadPath(L"Texture", path, kDefaultPicture);
    int32_t flag = 0;
    // A flag missing from the stream leaves its field as it was, whereas a missing or non-finite
    // transparency becomes 0.
    if (stream.ReadInt(L"FlipHoriz", flag))
        FlipHoriz = flag > 0;
    if (stream.ReadInt(L"FlipVert", flag))
        FlipVert = flag > 0;
    if (stream.ReadInt(L"Shadow", flag))
        Shadow = flag > 0;
    float transp = 0.0f;
    Transp = stream.ReadFloat(L"Transp", transp) && std::isfinite(transp) ? transp : 0.0f;
    m_renderPriority = LoadedRenderPriority(priority);
    // Runs after the options are read, because a stored path that carries picture text options
    // overrides them.
    SetPicture(path);
    MarkChanged(1);
}

// ---- Properties ----

void ZezavShape::ListShapeRows(PropList& rows, bool pictureRows, bool curveTypeRow,
                               const wchar_t* /*label*/) const
{
    // The rows use the same ids as AppendBaseDefaults and the switches in SetProperty and
    // GetProperty, but show this object's current values.
    if (pictureRows) {
        rows.Set(Prop(kPictureGroupRow, StringTable::Text(6308), kGroupType, L"1", kClassName, {},
                      0, 0));
        rows.Set(Prop(kPictureRow, m_picturePath, kTextureType, StringTable::Text(6340),
                      L"data\\picture\\", StringTable::Text(5326), ClassId(), 4));
        rows.Set(
            Prop::MakeChoice(kFlipHorizRow, FlipHoriz ? 1 : 0, StringTable::Text(6542), L"0,2"));
        rows.Set(Prop::MakeChoice(kFlipVertRow, FlipVert ? 1 : 0, StringTable::Text(6543), L"1,2"));
        rows.Set(Prop::MakeChoice(kShadowRow, Shadow ? 1 : 0, StringTable::Text(6551)));
        rows.Set(Prop::MakeFloat(kTransparencyRow, 0, Transp, 0, 0.0f, 80.0f,
                                 StringTable::Text(6409), 0.0f, 80.0f));
    }
    rows.Set(Prop(kShapeGroupRow, StringTable::Text(6233), kGroupType, L"1", kClassName, {}, 0, 0));
    rows.Set(Prop(kEditPointsRow, StringTable::Text(6286), kToggleType, {}, {}, {}, 0, 0));
    if (curveTypeRow)
        rows.Set(Prop::MakeTyped(kCurveTypeRow,
                                 m_shape.GetCommonPointType(TheDesignHost().EditPointsMode()),
                                 kCurveTypeType, StringTable::Text(6121), L"1"));
}

void ZezavShape::ListProperties(PropList& rows) const
{
    // A caller that has already put its own title or other rows in the list keeps them as the
    // start.
    if (rows.empty())
        rows.Set(Prop(11, std::wstring(), kTitleType, {}, {}, {}, 0, 0));
    ListShapeRows(rows, true, true, nullptr);
}

void ZezavShape::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    switch (id) {
    case kPictureRow:
        // Undo data means going back to an earlier state, so outline and options are restored from
        // their slots, each skipped if its size does not match. Without it a new picture is being
        // chosen.
        if (undo) {
            if (undo->size() > kOutlineSlot &&
                (*undo)[kOutlineSlot].size() == sizeof(OutlineRecord)) {
                OutlineRecord record;
                // Copied out with memcpy because the bytes of a vector may not be read directly as
                // a record.
                std::memcpy(&record, (*undo)[kOutlineSlot].data(), sizeof record);
                Mat4 matrix;
                std::memcpy(matrix.m, record.matrix, sizeof record.matrix);
                std::vector<Vec3> corners(record.corners, record.corners + 4);
                SetOutline(matrix, corners, std::vector<int>(4, 0));
            }
            if (undo->size() > kOptionsSlot && (*undo)[kOptionsSlot].size() == kOptionsRecordSize) {
                const std::vector<uint8_t>& blob = (*undo)[kOptionsSlot];
                float transp = 0.0f;
                std::memcpy(&transp, blob.data(), sizeof transp);
                Transp = std::isfinite(transp) ? transp : 0.0f;
                FlipHoriz = blob[4] != 0;
                FlipVert = blob[5] != 0;
            }
            // There is no fitting here, as it would replace the corners just restored. A plain
            // path also leaves the restored options alone.
            SetPicture(value);
        } else {
            SetPicture(value);
            // Must follow SetPicture, since the proportions come from the loaded texture.
            FitToPicture();
        }
        break;
    case kShadowRow:
        Shadow = FlagOf(value);
        // Draw reads Shadow directly each time, so this case leaves without MarkChanged.
        return;
    case kTransparencyRow:
        Transp = NumberOf(value, 0.0f);
        break;
    case kFlipHorizRow:
        FlipHoriz = FlagOf(value);
        break;
    case kFlipVertRow:
        FlipVert = FlagOf(value);
        break;
    case kCurveTypeRow:
        // A curve type that is not accepted changes nothing, so the object is not marked.
        if (!OutlineRows::Set(m_shape, OutlineRows::kCurveType, value, undo))
            return;
        break;
    default:
        return;
    }
    MarkChanged(1);
}

void ZezavShape::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case kPictureRow: {
        // The incoming value is read too: "COPY" in any case asks for the path with its options,
        // anything else for the path alone.
        value = EqualNoCase(value, L"COPY") ? GetPictureText() : m_picturePath;
        if (!undo)
            return;
        // Only ever grows the list, so further slots a caller uses survive.
        if (undo->size() <= kOptionsSlot)
            undo->resize(kOptionsSlot + 1);
        Vec3 corners[4];
        // With any other number of points the outline slot is not written, and SetProperty skips a
        // slot whose size is not 112.
        if (FourCorners(corners)) {
            // The corners as world points under the identity: what they look like is kept.
            OutlineRecord record;
            std::memcpy(record.matrix, kIdentityMatrix.m, sizeof record.matrix);
            for (int i = 0; i < 4; ++i)
                record.corners[i] = corners[i];
            (*undo)[kOutlineSlot].resize(sizeof record);
            std::memcpy((*undo)[kOutlineSlot].data(), &record, sizeof record);
        }
        std::vector<uint8_t>& blob = (*undo)[kOptionsSlot];
        blob.resize(kOptionsRecordSize);
        std::memcpy(blob.data(), &Transp, sizeof Transp);
        blob[4] = FlipHoriz ? 1 : 0;
        blob[5] = FlipVert ? 1 : 0;
        return;
    }
    case kShadowRow:
        value = Shadow ? L"1" : L"0";
        return;
    case kFlipHorizRow:
        value = FlipHoriz ? L"1" : L"0";
        return;
    case kFlipVertRow:
        value = FlipVert ? L"1" : L"0";
        return;
    case kTransparencyRow:
        value = Printf(L"%f", double(Transp));
        return;
    case kCurveTypeRow:
        OutlineRows::Get(m_shape, OutlineRows::kCurveType, value, undo);
        return;
    default:
        return;
    }
}

// ---- Drawing ----

bool ZezavShape::ShowsEditMarks() const
{
    const RenderContext* context = RenderContext::Current();
    if (!context || context->purpose != 1)
        return false;
    const bool editPoints = TheDesignHost().EditPointsMode();
    // With a host, being selected or highlighted is not enough; only editing an outline that has
    // curves shows the marks.
    if (HasHost())
        return IsEditing() && !m_shape.curves.empty();
    const bool highlighted = HasState(StateHighlighted);
    if (!highlighted && SelectsAsRectangle() && !editPoints)
        return IsEditing() || IsSelected();
    return IsEditing() || highlighted || IsSelected();
}

void ZezavShape::Draw()
{
    // Queued ahead of the shadow and the model, so that depth left by objects drawn earlier does
    // not hide this one.
    QueueDepthClear();
    Model* model = GetModel();
    const SettingsValues& settings = DesignSettings();
    // A shadow needs three things: a model, this object's Shadow option and the design setting for
    // the current time of day.
    const bool shadows =
        settings.ZezavTimeOfDay == 1 ? settings.ZezavShadows1 : settings.ZezavShadows0;
    if (model && Shadow && shadows)
        DrawZezavShadow(*model);
    if (model)
        model->Draw(this);
    if (!ShowsEditMarks())
        return;
    const bool editPoints = TheDesignHost().EditPointsMode();
    const bool highlighted = HasState(StateHighlighted);
    // A shape selected as a rectangle shows just its frame and stops here. In edit-points mode it
    // goes on to the real outline, whose points the user needs to see.
    if (SelectsAsRectangle() && (IsSelected() || highlighted) && !editPoints) {
        DrawRectOutline(GetViewRect(), highlighted);
        return;
    }
    m_shape.poly.DrawPlanEdges(highlighted ? 1 : 0, 0xFFFFFFFFu, 0.0f);
    if (IsSelected() && editPoints)
        m_shape.DrawControlPoints();
    if (IsSelected() && settings.AutoDim && (m_shape.alwaysShowLengths || editPoints))
        m_shape.DrawPlanOutline();
}

Rect2 ZezavShape::GetViewRect() const
{
    return OutlineViewRect(m_shape.poly);
}

// ---- Picking ----

bool ZezavShape::AcceptsPick(const PickQuery& query) const
{
    return query.Mode == 1;
}

void ZezavShape::IntersectRay(PickQuery& query)
{
    if (Box3IsEmpty(m_bounds))
        return;
    Box3 box = m_bounds;
    // Changes a copy, so m_bounds keeps the true extent. The tall box keeps this first test from
    // turning away rays because the model is thin in y.
    box.minY = -kBoxHeight;
    box.maxY = kBoxHeight;
    Vec3 direction = query.End - query.Start;
    const float length = Vec3Normalize(direction);
    if (!RayIntersectBox(box, query.Start, direction, length, nullptr, 0.01f))
        return;
    const float dy = query.End.y - query.Start.y;
    // A segment parallel to the plane has no single crossing point, and dividing by dy would fail.
    if (dy == 0.0f)
        return;
    // The fraction of the segment at which y reaches 0. From y = 100 to y = -100 it is 100 / 200 =
    // 0.5; from 100 to 50 it is 2, past the end, and is rejected.
    const float t = -query.Start.y / dy;
    // Written as a negated range so that a NaN is rejected too.
    if (!(t >= 0.0f && t <= 1.0f))
        return;
    const Vec3 hit = query.Start + (query.End - query.Start) * t;
    // A shape selected as a rectangle accepts the hit without this test; others need it to lie
    // inside the outline, seen in x and z.
    if (!SelectsAsRectangle()) {
        if (m_shape.poly.points.empty() ||
            !PointInPolygonXZ(m_shape.poly.points, Vec2{hit.x, hit.z}))
            return;
    }
    PickQuery::RecordHit(query, this, hit, {0.0f, 1.0f, 0.0f}, Length(hit - query.Start), -1, 0);
}

// ---- Clipping ----

void ClipPolygonByPlanes(std::vector<Vec3>& polygon, const std::vector<ClipPlane>& planes)
{
    // Sutherland-Hodgman clipping: each plane cuts what the previous one left. The work is done on
    // copies, so the caller's polygon changes only at the end or when it is emptied.
    std::vector<Vec3> current = polygon, next;
    for (const ClipPlane& plane : planes) {
        next.clear();
        const size_t n = current.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec3& a = current[i];
            const Vec3& b = current[(i + 1) % n];
            const float da = Dot(plane.normal, a) + plane.offset;
            const float db = Dot(plane.normal, b) + plane.offset;
            // A corner exactly on the plane counts as inside and is kept.
            if (da >= 0.0f)
                next.push_back(a);
            // Adds the crossing point where an edge changes sides. With da = 3 and db = -1, t is 3
            // / 4. The signs differ, so da - db cannot be 0. An edge coming in to a corner on the
            // plane adds nothing, as that corner is added on its own turn.
            if ((da >= 0.0f && db < 0.0f) || (da < 0.0f && db > 0.0f)) {
                const float t = da / (da - db);
                next.push_back(a + (b - a) * t);
            }
        }
        // Fewer than three points no longer enclose an area, so the polygon is emptied and the
        // remaining planes are skipped.
        if (next.size() < 3) {
            polygon.clear();
            return;
        }
        current.swap(next);
    }
    // Can fail only when there are no planes and the input had under three points; the input then
    // stays as it was.
    if (current.size() > 2)
        polygon = current;
}
