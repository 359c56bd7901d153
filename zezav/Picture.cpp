/*
 * Keeps a photograph standing in the design as a textured rectangle, which may turn to face the
 * camera. Setters and Load change the fields and mark the object changed; Rebuild then derives the
 * mesh, root matrix, plan outline and bounds from them. Perspective views and tilted pictures use
 * the model for drawing and picking, while an upright picture in the plan uses the four-point
 * outline. FaceCamera rewrites the root matrix between rebuilds and remembers the last camera,
 * which Rebuild clears so that the next view is worked out again.
 */
#include "zezav/Picture.h"

#include "catalog/ResourceInfoDb.h"
#include "catalog/SnapSurfaceFilter.h"
#include "core/GeomTests.h"
#include "core/LineStyle.h"
#include "core/PickQuery.h"
#include "core/Polyline.h"
#include "core/Rect2.h"
#include "core/StringPool.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "core/Vec2.h"
#include "document/GroundProbes.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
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
#include "render/shaders/ShaderList.h"
#include "shape/ShapeViewState.h"
#include "zezav/PicturePropDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {

constexpr int kPicTitle = 0, kPicGroup = 1, kPicTexture = 5;
constexpr int kPicLengthUnits = 1, kPicAngleUnits = 3;
constexpr float kPicDegrees = 0.017453292f;
// Solid, a tenth of an inch (the plan widens it to a pixel), mitred, opaque black.
const LineStyle kPicPlanLine{1, 0.1f, 1, 0xFF000000u};
// How far above and below the ground a plan click looks for the outline.
constexpr float kPickHeight = 7200.0f;

std::wstring PicWords(int id) { return StringTable::Text(uint32_t(id)); }

// Reads the number at the start of the text, so "12 in" gives 12. Text without one, or an infinite
// or NaN value, returns false and leaves out untouched.
bool PicNumber(const std::wstring& text, float& out)
{
    wchar_t* end = nullptr;
    const double v = std::wcstod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(v))
        return false;
    out = float(v);
    return true;
}

float PicNumberOr(const std::wstring& text, float fallback)
{
    float v = fallback;
    return PicNumber(text, v) ? v : fallback;
}

// Numbers above 0 count as on; empty text, words and negative numbers read as off.
bool PicFlag(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10) > 0; }

std::wstring PicDecimal(float v)
{
    // The largest float has 39 digits before the point and %f adds six after it, so 64 characters
    // hold any value.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

bool PicNear(const Vec3& a, const Vec3& b)
{
    return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f && std::fabs(a.z - b.z) <= 1e-5f;
}

// The first value of the picture's resource information, when it reads as a number above 0.
bool PicRecordHeight(const std::wstring& path, float& height)
{
    ResourceInfoDb* db = ResourceInfoDb::Instance();
    if (!db)
        return false;
    const ResourceInfoRow* row = db->Lookup(path, GetFileKind(path));
    if (!row || row->values.empty())
        return false;
    float v = 0.0f;
    if (!PicNumber(GetInternedString(row->values[0]), v) || !(v > 0.0f))
        return false;
    height = v;
    return true;
}

} // namespace

// ---- Class defaults ----

PropList& Picture::DefaultProps()
{
    // One table shared by the class, built on the first call.
    static PropList table;
    return table;
}

void Picture::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table is left alone, so calling this before each use does not undo values the user
    // has changed.
    if (!table.empty())
        return;
    table.Set(Prop(11, FormatWithText(PicWords(6438), PicWords(6468)), kPicTitle, {}, {}, {}, 0, 0));
    table.Set(Prop(12, PicWords(6229), kPicGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(13, kDefaultPicture, kPicTexture, PicWords(6340), L"data\\picture\\", PicWords(5326), kClassId, 4));
    table.Set(Prop::MakeFloat(16, kPicLengthUnits, 0, 0, -3600, 3600, PicWords(6289), 0, 600));
    // Width, height and even scaling have no default rows: PlaceAt gets the size from the picture
    // itself.
    table.Set(Prop::MakeFloat(17, kPicAngleUnits, 0, 0, 0, 90, PicWords(6405)));
    table.Set(Prop::MakeChoice(19, 0, PicWords(6542), L"0,2"));
    table.Set(Prop::MakeChoice(20, 0, PicWords(6543), L"1,2"));
    table.Set(Prop::MakeChoice(21, 1, PicWords(6290)));
    RegisterDefaultProps(kClassId, table);
}

// ---- Life ----

Picture::Picture(const ObjectHandle& handle) : Object(handle)
{
    m_model.Reset(TheDesignHost().CreateModel(L"picture"));
    // Closed from the start, since the outline is a rectangle; Rebuild sets this again after
    // clearing it.
    m_outline.closed = true;
}

Picture::~Picture() = default;

Model* Picture::GetModel() const { return static_cast<Model*>(m_model.Get()); }
Texture* Picture::GetTexture() const { return static_cast<Texture*>(m_texture.Get()); }

// Works out width over height from the logical size where there is one, since the texture may be
// padded. A missing texture or a zero size gives 1, so later divisions by Aspect have a usable
// value.
void Picture::TakeAspect()
{
    Aspect = 1.0f;
    if (const Texture* t = GetTexture()) {
        const uint32_t w = t->logicalWidth ? t->logicalWidth : t->width;
        const uint32_t h = t->logicalHeight ? t->logicalHeight : t->height;
        if (w > 0 && h > 0)
            Aspect = float(w) / float(h);
    }
}

// Without a record the longer side is kStartSize: aspect 0.5 halves the width and aspect 2 halves
// the height. With a record the height is limited to kMinSize..kMaxSize and the width follows from
// it. A zero, negative or non-finite aspect counts as 1.
void Picture::StartSize(float aspect, float recordHeight, bool hasRecord, float& width, float& height)
{
    width = height = kStartSize;
    if (!(aspect > 0.0f) || !std::isfinite(aspect))
        aspect = 1.0f;
    if (hasRecord) {
        height = std::clamp(recordHeight, kMinSize, kMaxSize);
        width = aspect * height;
    } else if (aspect < 1.0f) {
        width = aspect * kStartSize;
    } else {
        height = kStartSize / aspect;
    }
}

void Picture::SetTexture(const std::wstring& path, bool resize)
{
    m_texturePath = path;
    m_texture.Reset(TheDesignHost().LoadTexture(path, 0));
    // Must follow the load, because the sizes below use the new picture's proportions.
    TakeAspect();
    if (resize) {
        float record = 0.0f;
        const bool has = PicRecordHeight(path, record);
        StartSize(Aspect, record, has, Width, Height);
    }
    // Without resize the height stays and the width adapts to the new proportions, if even scaling
    // is on.
    if (ScaleEvenly)
        Width = Aspect * Height;
    MarkChanged(1);
}

// Sets a new picture up from the class defaults; a missing row reads as 0, off or an empty path.
void Picture::PlaceAt(const Vec3& point)
{
    InitDefaultProps();
    const PropList& d = DefaultProps();
    auto number = [&](int id) { return d.Find(id) ? PicNumberOr(d.ValueOf(id), 0.0f) : 0.0f; };
    auto flag = [&](int id) { return d.Find(id) && PicFlag(d.ValueOf(id)); };
    Pos = point;
    Angle = 0.0f;
    // A view direction is never zero, so zeros here make the next FaceCamera call work out the
    // matrix.
    m_lastEye = m_lastForward = {0, 0, 0};
    Elevation = number(16);
    FaceViewer = flag(21);
    Tilt = number(17);
    FlipHoriz = flag(19);
    FlipVert = flag(20);
    // Comes last because it sizes the picture and marks the object changed once the other fields
    // are in place.
    SetTexture(d.Find(13) ? d.ValueOf(13) : std::wstring(), true);
}

void Picture::ReplaceTexture(const std::wstring& path)
{
    // The caller passes a relative path, so the stored one is brought to that form before they are
    // compared without regard to case. Another object's file changes nothing here.
    if (!EqualNoCase(MakeRelativePath(m_texturePath), path))
        return;
    m_texture.Reset(TheDesignHost().LoadTexture(m_texturePath, kTexReload));
    TakeAspect();
    // The file may now have other proportions. With even scaling the height is kept and the width
    // follows; otherwise the picture is stretched into its old size.
    if (ScaleEvenly)
        Width = Aspect * Height;
    MarkChanged(1);
}

// ---- Geometry ----

void Picture::BuildMesh()
{
    // The mesh is a rectangle one unit wide and one high, with its bottom edge at y = 0. Real size
    // and place come from the root matrix, so a turn towards the camera needs no new mesh.
    float ua = 0.0f, ub = 1.0f, va = 0.0f, vb = 1.0f;
    const Texture* t = GetTexture();
    if (t && (t->flags & kTexPadToPow2) && t->width > 0 && t->height > 0) {
        const uint32_t pw = t->logicalWidth ? t->logicalWidth : t->width;
        const uint32_t ph = t->logicalHeight ? t->logicalHeight : t->height;
        // A padded texture holds the picture in its middle, and the margins are cut off. A picture
        // 300 wide in a texture 512 wide gives ua = (1 - 300/512) / 2, about 0.207, and ub about
        // 0.793.
        ua = (1.0f - float(pw) / float(t->width)) / 2.0f;
        va = (1.0f - float(ph) / float(t->height)) / 2.0f;
        ub = 1.0f - ua;
        vb = 1.0f - va;
    }
    // Flipping swaps texture coordinates and leaves the corners alone, so the triangles still face
    // the same way.
    if (FlipHoriz)
        std::swap(ua, ub);
    if (FlipVert)
        std::swap(va, vb);
    const Vec3 front{0, 0, -1}, back{0, 0, 1};
    const MeshVertex a{{-0.5f, 1, 0}, front, ua, va}, b{{0.5f, 1, 0}, front, ub, va},
        c{{0.5f, 0, 0}, front, ub, vb}, d{{-0.5f, 0, 0}, front, ua, vb};
    Mesh mesh;
    mesh.AddTriangle(a, b, c);
    mesh.AddTriangle(a, c, d);
    // A fixed picture can be seen from behind, so it gets a second pair of triangles with the
    // opposite winding and normal. One that turns to the viewer needs just its front.
    if (!FaceViewer) {
        MeshVertex a2 = a, b2 = b, c2 = c, d2 = d;
        a2.normal = b2.normal = c2.normal = d2.normal = back;
        mesh.AddTriangle(d2, c2, b2);
        mesh.AddTriangle(d2, b2, a2);
    }
    const float white[4] = {1, 1, 1, 1};
    Material material(white, GetTexture(), 0, 22, false);
    material.SetShader(22);
    std::vector<ModelMesh*> meshes;
    mesh.Finish(meshes, material);
    Model* model = GetModel();
    if (!model) {
        // Without a model nothing takes the finished meshes over, so they are deleted here.
        for (ModelMesh* m : meshes)
            DeleteModelMesh(m);
        return;
    }
    // The root part is made on the first build and kept, and its matrix with it; later builds
    // replace just the meshes.
    if (!model->Root())
        model->SetRoot(new Part(L"", model));
    Part* root = model->Root();
    root->meshes.DeleteAll();
    root->AddMeshes(meshes);
    model->MarkChanged();
}

// Gives the height the picture stands on: 0 for an absolute elevation, otherwise the ground at its
// position. During an edit the result is not below Pos.y and is stored back there, so ground at 10
// under a Pos.y of 25 gives 25.
float Picture::BaseHeight()
{
    if (IsAbsoluteElevation())
        return 0.0f;
    float base = GetGroundHeightAt({Pos.x, 0.0f, Pos.z}, this, SnapSurfaceFilter);
    if (IsEditing()) {
        base = std::max(base, Pos.y);
        Pos.y = base;
    }
    return base;
}

void Picture::SetRootMatrix(const Mat4& matrix)
{
    Model* model = GetModel();
    if (!model || !model->Root())
        return;
    Part* root = model->Root();
    // A matrix equal within 1e-5 is not written, so drawing an unmoved view again does not mark
    // the model changed.
    if (Mat4NearlyEqual(root->local, matrix, 1e-5f))
        return;
    root->local = matrix;
    model->MarkChanged();
    ++m_matrixWrites;
}

void Picture::Rebuild()
{
    // Sizes and tilt a damaged design holds that are not numbers, or not above 0, would make
    // the whole billboard NaN: the picture's aspect and an upright stand take their place.
    if (!std::isfinite(Height) || Height <= 0.0f)
        Height = kStartSize;
    if (!std::isfinite(Width) || Width <= 0.0f)
        Width = Aspect * Height;
    if (!std::isfinite(Tilt) || Tilt < 0.0f)
        Tilt = 0.0f;
    Tilt = std::min(Tilt, 90.0f);
    BuildMesh();
    float base = BaseHeight() + Elevation;
    // A picture lying almost flat would share the ground's plane, so it is raised by one unit.
    if (Tilt > 89.0f)
        base += 1.0f;
    Mat4 m = kIdentityMatrix;
    // Size comes first, then tilt, turn and place. The mesh stands on y = 0, so the tilt hinges on
    // the bottom edge, and the position is added last so that the turn stays about the picture's
    // own middle.
    Mat4Scale(m, Width, Height, 1.0f);
    Mat4RotateX(m, Tilt * kPicDegrees);
    Mat4RotateY(m, Angle);
    Mat4Translate(m, Pos.x, base, Pos.z);
    SetRootMatrix(m);
    m_lastEye = m_lastForward = {0, 0, 0};
    Mat4 o = kIdentityMatrix;
    // The plan outline takes the width but keeps a fixed depth of 12 units: a picture 40 wide
    // gives 40 by 12. The depth gives an upright picture, which has no thickness, something to
    // click on.
    Mat4Scale(o, Width, 1.0f, 1.0f);
    // A picture that faces the viewer has no fixed direction, so its outline stays along the x
    // axis.
    if (!FaceViewer)
        Mat4RotateY(o, Angle);
    Mat4Translate(o, Pos.x, 0.0f, Pos.z);
    // Cleared first: the plan's line is built from the points once and kept until they change.
    m_outline.Clear();
    m_outline.points = {{-0.5f, 0, 6}, {0.5f, 0, 6}, {0.5f, 0, -6}, {-0.5f, 0, -6}};
    Mat4TransformPoints(o, m_outline.points.data(), 4);
    m_outline.closed = true;
    Model* model = GetModel();
    m_bounds = model ? model->GetBounds() : kEmptyBox3;
    // The outline widens the bounds in x and z; the heights stay those of the model. With empty
    // model bounds the first point starts the box at height 0.
    for (const Vec3& p : m_outline.points) {
        if (Box3IsEmpty(m_bounds)) {
            m_bounds = {p.x, 0.0f, p.z, p.x, 0.0f, p.z};
            continue;
        }
        m_bounds.minX = std::min(m_bounds.minX, p.x);
        m_bounds.maxX = std::max(m_bounds.maxX, p.x);
        m_bounds.minZ = std::min(m_bounds.minZ, p.z);
        m_bounds.maxZ = std::max(m_bounds.maxZ, p.z);
    }
    MarkChanged(0);
}

// Turns the picture to the camera before it is drawn or measured. Hidden pictures, fixed ones and
// upright ones outside a perspective view are left as they are.
void Picture::FaceCamera(const RenderContext& context)
{
    const bool perspective = context.viewKind == 2 || context.viewKind == -1;
    if (!FaceViewer || HasState(StateHidden) || !(perspective || Tilt > 1.0f))
        return;
    // A camera that has not moved needs no new matrix, which saves the work when a still view is
    // drawn again.
    if (PicNear(context.eye, m_lastEye) && PicNear(context.forward, m_lastForward))
        return;
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, Width, Height, 1.0f);
    Mat4RotateX(m, Tilt * kPicDegrees);
    if (perspective) {
        // The quarter turn brings the flat side, not the edge, across the view direction.
        Mat4RotateY(m, HeadingAngle(context.forward) + 1.5707964f);
        m_lastEye = context.eye;
        m_lastForward = context.forward;
    }
    Mat4Translate(m, Pos.x, Pos.y + Elevation + (Tilt > 89.0f ? 1.0f : 0.0f), Pos.z);
    SetRootMatrix(m);
}

Mat4 Picture::GetTransform() const
{
    Model* model = GetModel();
    // Falls back to the identity while there is no model or no root part yet.
    return model && model->Root() ? model->Root()->local : kIdentityMatrix;
}

// ---- Drawing ----

void Picture::Draw()
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return;
    Model* model = GetModel();
    const bool perspective = context->viewKind == 2 || context->viewKind == -1;
    // Seen from above, an upright picture is edge-on and would vanish, so below a tilt of 1 degree
    // the plan draws the outline instead of the model.
    if (perspective || Tilt > 1.0f) {
        FaceCamera(*context);
        if (model)
            model->Draw(this);
    } else if (context->purpose == 1) {
        // A thin black line just above the standing picture, so that nothing of it covers the line.
        const float height = Box3IsEmpty(m_bounds) ? 1.0f : m_bounds.maxY + 1.0f;
        m_outline.DrawStyledOutline(kPicPlanLine, height, false, context->eye.y - height);
    }
    if (IsPlanHighlighted())
        DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
}

void Picture::DrawShadow()
{
    // A picture that turns with the camera would swing its shadow round with it, so it casts none.
    if (FaceViewer)
        return;
    if (Model* model = GetModel())
        model->DrawShadow(this);
}

void Picture::DrawPlanShadow(PlanShadows& shadows)
{
    // An upright picture is a line in the plan and gives no plan shadow; the limit is the one Draw
    // uses.
    if (Tilt <= 1.0f)
        return;
    if (Model* model = GetModel())
        model->DrawPlanShadow(shadows);
}

Rect2 Picture::GetViewRect() const
{
    // The render being drawn or, between frames (a rubber band), the view the tools work in.
    const RenderContext* context = ShapeViewState::Current().view;
    Model* model = GetModel();
    if (context && model && (context->viewKind == 2 || context->viewKind == -1 || Tilt > 1.0f)) {
        // The model must face this view before it is measured, or the rectangle would belong to
        // the last view drawn. The cast is needed because turning writes the root matrix.
        const_cast<Picture*>(this)->FaceCamera(*context);
        return model->GetViewRect(*context, 0, int(context->purpose));
    }
    // With no view, no model or an upright picture in the plan, the rectangle comes from the same
    // outline that Draw uses.
    return OutlineViewRect(m_outline);
}

std::wstring Picture::GetDescription(int& nameId) const
{
    nameId = 6468;
    return m_texturePath;
}

// ---- Transforms and picking ----

void Picture::Translate(const Mat4&, const Vec3& position, const Vec3& offset, bool heightOnly, bool snap)
{
    // A height move sets Elevation, within the limits of property row 16, and leaves x and z
    // alone; any other move does the reverse. With snap on, a height close to 0 becomes exactly 0.
    if (heightOnly) {
        Elevation = std::clamp(position.y + offset.y, -3600.0f, 3600.0f);
        if (snap && !Box3IsEmpty(m_bounds) && std::fabs(Elevation) < Box3SnapTolerance(m_bounds))
            Elevation = 0.0f;
    } else {
        Pos.x = position.x + offset.x;
        Pos.z = position.z + offset.z;
    }
    MarkChanged(1);
}

bool Picture::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

void Picture::IntersectRay(PickQuery& query)
{
    // A click comes between frames: the view it is for is the one the tools work in, not the
    // last render activated (the device's own perspective one, whose test would meet an upright
    // picture edge-on and miss it in the plan).
    const RenderContext* view = ShapeViewState::Current().view;
    if ((view && view->viewKind == 2) || Tilt > 1.0f) {
        if (Model* model = GetModel())
            model->Pick(query, this, 0);
        return;
    }
    // The plan test needs the four corners that Rebuild makes, and a ray with a length.
    if (m_outline.points.size() != 4 || !(query.Length > 0.0f))
        return;
    Box3 box = kEmptyBox3;
    for (const Vec3& p : m_outline.points)
        Box3Extend(box, p);
    // The outline is flat, so its box is stretched up and down; a ray that misses even this is
    // dropped before the exact test.
    box.minY = -kPickHeight;
    box.maxY = kPickHeight;
    if (!RayIntersectBox(box, query.Start, query.Dir, query.Length, nullptr, 0.01f))
        return;
    const float dy = query.End.y - query.Start.y;
    if (dy == 0.0f)
        return;
    // Finds where the ray crosses y = 0. From height 100 to -100, dy is -200 and t is 0.5, halfway
    // along. A level ray was refused above because it would divide by zero, and a t outside 0..1
    // means the ray ends before the plane.
    const float t = -query.Start.y / dy;
    if (!(t >= 0.0f && t <= 1.0f))
        return;
    const Vec3 hit = query.Start + (query.End - query.Start) * t;
    // The box ignores the outline's turn, so the exact point is tested against the turned
    // rectangle.
    if (!PointInPolygonXZ(m_outline.points, Vec2{hit.x, hit.z}))
        return;
    PickQuery::RecordHit(query, this, hit, {0.0f, 1.0f, 0.0f}, Length(hit - query.Start), -1, 0);
}

void Picture::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

void Picture::AddToMaterialList()
{
    TheDesignHost().AddMaterialListRow(6066, 6094, m_texturePath, 1.0f, 0, 0);
}

// ---- Properties ----

void Picture::GetProps(PropList& props) const
{
    // A title the caller has already set is kept; the class's own title goes into an empty list.
    if (props.empty())
        props.Set(Prop(11, FormatWithText(PicWords(6445), PicWords(6468)), kPicTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, PicWords(6229), kPicGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop(13, m_texturePath, kPicTexture, PicWords(6340), L"data\\picture\\", PicWords(5326), kClassId, 4));
    props.Set(Prop::MakeFloat(14, kPicLengthUnits, Width, 0, kMinSize, kMaxSize, PicWords(6425), 12, 1200));
    props.Set(Prop::MakeFloat(15, kPicLengthUnits, Height, 0, kMinSize, kMaxSize, PicWords(6303), 12, 1200));
    props.Set(Prop::MakeFloat(16, kPicLengthUnits, Elevation, 0, -3600, 3600, PicWords(6289), 0, 600));
    props.Set(Prop::MakeFloat(17, kPicAngleUnits, Tilt, 0, 0, 90, PicWords(6405)));
    props.Set(Prop::MakeChoice(19, FlipHoriz ? 1 : 0, PicWords(6542), L"0,2"));
    props.Set(Prop::MakeChoice(20, FlipVert ? 1 : 0, PicWords(6543), L"1,2"));
    props.Set(Prop::MakeChoice(18, ScaleEvenly ? 1 : 0, PicWords(6320)));
    props.Set(Prop::MakeChoice(21, FaceViewer ? 1 : 0, PicWords(6290)));
}

void Picture::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 13: value = m_texturePath; break;
    case 14: value = PicDecimal(Width); break;
    case 15: value = PicDecimal(Height); break;
    case 16: value = PicDecimal(Elevation); break;
    case 17: value = PicDecimal(Tilt); break;
    case 18: value = std::to_wstring(ScaleEvenly ? 1 : 0); break;
    case 19: value = std::to_wstring(FlipHoriz ? 1 : 0); break;
    case 20: value = std::to_wstring(FlipVert ? 1 : 0); break;
    case 21: value = std::to_wstring(FaceViewer ? 1 : 0); break;
    default: return;
    }
    // A change to any of these four rows can alter both sizes, so the undo data keeps width and
    // height together beside the value itself.
    if (undo && (id == 13 || id == 14 || id == 15 || id == 18)) {
        const float sizes[2] = {Width, Height};
        std::vector<uint8_t> blob(sizeof sizes);
        std::memcpy(blob.data(), sizes, sizeof sizes);
        undo->assign(1, blob);
    }
}

void Picture::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    // Undo data is used when it has exactly the two floats GetProperty stores. The sizes are then
    // put back first, and the cases below skip deriving one from the other.
    const bool restoring = undo && !undo->empty() && (*undo)[0].size() == 2 * sizeof(float) &&
                           (id == 13 || id == 14 || id == 15 || id == 18);
    if (restoring) {
        float sizes[2];
        std::memcpy(sizes, (*undo)[0].data(), sizeof sizes);
        if (std::isfinite(sizes[0]) && std::isfinite(sizes[1])) {
            Width = sizes[0];
            Height = sizes[1];
        }
    }
    float v = 0.0f;
    switch (id) {
    case 13: {
        // A new file name sizes the picture afresh. The same name in another folder, such as
        // "a\x.png" to "b\x.png", counts as the same picture and keeps its size.
        const bool resize =
            !restoring && !EqualNoCase(GetFileName(value), GetFileName(m_texturePath));
        SetTexture(value, resize);
        // Returns instead of breaking because SetTexture has already marked the object changed.
        return;
    }
    case 14:
        if (!PicNumber(value, v))
            return;
        Width = std::clamp(v, kMinSize, kMaxSize);
        // With even scaling the other side follows: aspect 2 and a width of 100 give a height of
        // 50. Row 15 does the reverse.
        if (ScaleEvenly && !restoring && Aspect > 0.0f)
            Height = Width / Aspect;
        break;
    case 15:
        if (!PicNumber(value, v))
            return;
        Height = std::clamp(v, kMinSize, kMaxSize);
        if (ScaleEvenly && !restoring)
            Width = Height * Aspect;
        break;
    case 16:
        // Text that is not a number leaves the old value in place.
        if (PicNumber(value, v))
            Elevation = std::clamp(v, -3600.0f, 3600.0f);
        break;
    case 17:
        if (PicNumber(value, v))
            Tilt = std::clamp(v, 0.0f, 90.0f);
        break;
    case 18:
        ScaleEvenly = PicFlag(value);
        // Turning even scaling on keeps the width and adapts the height.
        if (ScaleEvenly && !restoring && Aspect > 0.0f)
            Height = Width / Aspect;
        break;
    case 19: FlipHoriz = PicFlag(value); break;
    case 20: FlipVert = PicFlag(value); break;
    case 21: FaceViewer = PicFlag(value); break;
    default: return;
    }
    MarkChanged(1);
}

std::unique_ptr<PropDlg> Picture::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<PicturePropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

// ---- Document ----

void Picture::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    stream.WritePath(L"Texture", m_texturePath);
    // The position is one text with commas, "x,y,z", and Load expects all three numbers in that
    // order.
    std::wstring pos = FloatToText(Pos.x, 0);
    pos += L",";
    pos += FloatToText(Pos.y, 0);
    pos += L",";
    pos += FloatToText(Pos.z, 0);
    stream.WriteValue(L"Pos", pos);
    stream.WriteFloat(L"Width", Width);
    stream.WriteFloat(L"Height", Height);
    stream.WriteFloat(L"Angle", Angle);
    stream.WriteFloat(L"Elevation", Elevation);
    // This key holds the even-scaling switch, not the ratio. The ratio is not saved; Load takes it
    // from the texture.
    stream.WriteInt(L"Aspect", ScaleEvenly ? 1 : 0);
    stream.WriteInt(L"Facing", FaceViewer ? 1 : 0);
    stream.WriteFloat(L"Tilt", Tilt);
    stream.WriteInt(L"FlipHoriz", FlipHoriz ? 1 : 0);
    stream.WriteInt(L"FlipVert", FlipVert ? 1 : 0);
}

void Picture::Load(PersistStream& stream)
{
    Object::Load(stream);
    // The version is read past and its value is not used.
    stream.ReadValue(L"Version");
    std::wstring path = kDefaultPicture;
    stream.ReadPath(L"Texture", path, kDefaultPicture);
    std::wstring text;
    Pos = {0, 0, 0};
    if (stream.ReadValue(L"Pos", text)) {
        float x = 0, y = 0, z = 0;
        // The position counts when all three numbers are read and finite; otherwise the picture
        // goes to the origin.
        if (std::swscanf(text.c_str(), L"%f,%f,%f", &x, &y, &z) == 3 && std::isfinite(x) && std::isfinite(y) &&
            std::isfinite(z))
            Pos = {x, y, z};
    }
    // A missing or non-finite number becomes 0, which the size checks below then replace.
    auto readFloat = [&](const wchar_t* key) {
        float v = 0.0f;
        return stream.ReadFloat(key, v) && std::isfinite(v) ? v : 0.0f;
    };
    auto readFlag = [&](const wchar_t* key, bool fallback) {
        int32_t v = 0;
        return stream.ReadInt(key, v) ? v > 0 : fallback;
    };
    Width = readFloat(L"Width");
    Height = readFloat(L"Height");
    Angle = readFloat(L"Angle");
    Elevation = std::clamp(readFloat(L"Elevation"), -3600.0f, 3600.0f);
    ScaleEvenly = readFlag(L"Aspect", false);
    FaceViewer = readFlag(L"Facing", false);
    Tilt = readFloat(L"Tilt");
    // A design without the flip keys leaves these two as they were, while the other switches fall
    // back to off.
    FlipHoriz = readFlag(L"FlipHoriz", FlipHoriz);
    FlipVert = readFlag(L"FlipVert", FlipVert);
    m_texturePath = path;
    m_texture.Reset(TheDesignHost().LoadTexture(path, 0));
    // Comes before the size checks, which divide and multiply by Aspect: a width of 60 with no
    // height and aspect 2 gives a height of 30.
    TakeAspect();
    // Sizes that are not above 0 take the picture's aspect; a tilt outside 0..90 stands upright.
    if (!(Height > 0.0f))
        Height = !(Width > 0.0f) ? kStartSize : Width / Aspect;
    if (!(Width > 0.0f))
        Width = Aspect * Height;
    if (!(Tilt >= 0.0f && Tilt <= 90.0f))
        Tilt = 0.0f;
    // Even scaling overrules the saved width, so a file whose proportions changed since the save
    // is not shown distorted.
    if (ScaleEvenly)
        Width = Aspect * Height;
    m_lastEye = m_lastForward = {0, 0, 0};
    MarkChanged(1);
}
