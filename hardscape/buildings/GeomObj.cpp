/*
 * Keeps a solid's plan position, elevation, angles and mirror flag and turns them into the root
 * matrix of its own model. Moves, turns, transforms and placement edits in the panel change those
 * fields and then call PlaceOnGround, which probes the ground, builds the matrix and renews
 * RestElevation. SetMatrix writes the matrix directly and leaves the fields alone. NewMeshPart
 * supplies a fresh tree for a mesh and carries the old matrix across, and RefreshMaterials passes
 * a changed material to the existing meshes without a rebuild.
 */
#include "hardscape/buildings/GeomObj.h"

#include "catalog/SnapSurfaceFilter.h"
#include "core/Angles.h"
#include "core/Box3.h"
#include "core/GeomTests.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "document/SpatialGrid.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

constexpr int kGeomTitleType = 0;
constexpr int kGeomGroupType = 1;
constexpr int kGeomLengthUnits = 1;
constexpr int kGeomAngleUnits = 3;
constexpr uint32_t kGeomGroundPickMask = 0x90000;
constexpr float kGeomProbeTop = 7200.0f, kGeomProbeBottom = -7200.0f;
// Matrices closer than this count as equal, so that placing a solid where it already stands
// doesn't mark its model as changed.
constexpr float kGeomMatrixTolerance = 1e-5f;
constexpr float kGeomTwoPi = 6.2831855f;

std::wstring GeomWords(int id) { return StringTable::Text(uint32_t(id)); }

bool GeomIsZero(const Vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// Degrees into [-180, 180); what is no number stays 0.
float GeomWrapDegrees(float degrees)
{
    if (!std::isfinite(degrees))
        return 0.0f;
    // Subtracts the nearest whole number of turns: 350 becomes -10 and 540 becomes -180. A tie
    // goes to the even multiple, so 180 comes back as 180 and the next step moves it to -180.
    float d = std::remainder(degrees, 360.0f);
    if (d >= 180.0f)
        d -= 360.0f;
    if (d < -180.0f)
        d += 360.0f;
    return d;
}

// Radians into [-pi, pi) in one step, whatever the size of the value: a loop of 2 pi steps never
// ends for a heading of 1e30 or NaN.
float GeomWrapRadians(float radians)
{
    if (!std::isfinite(radians))
        return 0.0f;
    float r = std::remainder(radians, kGeomTwoPi);
    if (r >= kGeomTwoPi / 2)
        r -= kGeomTwoPi;
    if (r < -kGeomTwoPi / 2)
        r += kGeomTwoPi;
    return r;
}

// Rows 0 to 2 are the turned x, y and z axes, row 3 is the translation.
Vec3 GeomRowOf(const Mat4& m, int row) { return {m.m[row * 4], m.m[row * 4 + 1], m.m[row * 4 + 2]}; }

// A point goes through a first and then through b; swapping the two gives another placement.
Mat4 GeomTimes(const Mat4& a, const Mat4& b)
{
    Mat4 m = a;
    Mat4Multiply(m, b);
    return m;
}

Prop GeomGroup(int id, int textId, const std::wstring& extra) { return Prop(id, GeomWords(textId), kGeomGroupType, L"1", extra, {}, 0, 0); }

} // namespace

// ---- Free helpers ----

float GeomNumber(const std::wstring& text, float fallback)
{
    wchar_t* end = nullptr;
    // Only the start of the text has to be a number: "12 ft" gives 12, while an empty text, "nan"
    // or the overflowing "1e50" gives the fallback.
    const float v = std::wcstof(text.c_str(), &end);
    return end != text.c_str() && std::isfinite(v) ? v : fallback;
}

// Stops at the first field that doesn't start with a number, or that no comma follows: "1,,3" sets
// x and keeps y and z. A field that reads as NaN or infinity is only skipped, so "1,nan,3" sets x
// and z.
void GeomReadTriple(const std::wstring& text, Vec3& out)
{
    float* fields[3] = {&out.x, &out.y, &out.z};
    const wchar_t* p = text.c_str();
    for (float* field : fields) {
        wchar_t* end = nullptr;
        const float v = std::wcstof(p, &end);
        if (end == p)
            return;
        if (std::isfinite(v))
            *field = v;
        p = end;
        while (*p == L' ')
            ++p;
        if (*p != L',')
            return;
        ++p;
    }
}

std::wstring GeomTripleText(const Vec3& v)
{
    const float values[3] = {v.x, v.y, v.z};
    return FloatsToText(values, 3, 0);
}

std::wstring GeomDecimalText(float v)
{
    // The largest float prints as 39 digits, a point and 6 decimals, 47 characters with a sign, so
    // 64 leaves room for the terminator.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

// A value that is not finite becomes 1 held to the range: 1 for 0.5..10, but 2 for 2..10. lo must
// not exceed hi, as std::clamp requires.
float GeomClampSize(float v, float lo, float hi)
{
    // NaN passes std::clamp unchanged and would size the mesh with no number.
    if (!std::isfinite(v))
        return std::clamp(1.0f, lo, hi);
    return std::clamp(v, lo, hi);
}

// ---- Class table ----

PropList& GeomObj::DefaultProps()
{
    static PropList table;
    return table;
}

void GeomObj::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table means the defaults are already set and registered, so concrete classes can
    // call this as often as they like.
    if (!table.empty())
        return;
    // AppendBaseDefaults drops the first row by position and not by id, so this title has to come
    // out first when the table is walked.
    table.Set(Prop(11, LoadStringWithArg(6438, 7079), kGeomTitleType, {}, {}, {}, 0, 0));
    Object::InitDefaultProps();
    bool first = true;
    for (const Prop& row : Object::DefaultProps()) {
        if (!first)
            table.Set(row);
        first = false;
    }
    table.Set(GeomGroup(kMaterialGroupRow, 6227, kClassName));
    ObjectMaterial::AddMaterialRow(kMaterialRow, kDefaultTexture, kMaterialFolders, GeomWords(6321), GeomWords(5336), table,
                                   kClassId, 2);
    table.Set(GeomGroup(kOptionsGroupRow, 6229, kClassName));
    table.Set(Prop::MakeFloat(kElevationRow, kGeomLengthUnits, 0, 0, -3600, 3600, GeomWords(6289), 0, 360, 1, 0));
    RegisterDefaultProps(kClassId, table);
}

void GeomObj::AppendBaseDefaults(PropList& table)
{
    InitDefaultProps();
    bool first = true;
    for (const Prop& row : DefaultProps()) {
        if (!first)
            table.Set(row);
        first = false;
    }
}

// ---- Life ----

GeomObj::GeomObj(const ObjectHandle& handle) : Object(handle)
{
    SetStateBits(kAddedState, true);
    MaterialSlot.baseId = kMaterialRow;
    MaterialSlot.classId = kClassId;
    MaterialSlot.folderList = kMaterialFolders;
    MaterialSlot.label = GeomWords(6321);
    MaterialSlot.browserTitle = GeomWords(5336);
    MaterialSlot.materialKind = 2;
    MaterialSlot.RowFlags = 3;
    // Setting the text picture loads it through the slot's own loader.
    MaterialSlot.SetFromText(kDefaultTexture);
    MaterialSlot.UpdateUVTransform();
    OwnModel.Reset(reinterpret_cast<Resource*>(TheDesignHost().CreateModel(L"geomobj")));
}

GeomObj::~GeomObj() { OwnModel.Reset(); }

Model* GeomObj::GetOwnModel() const { return reinterpret_cast<Model*>(OwnModel.Get()); }

// Sets the fields only: no mesh is built and the solid is not placed here. The elevation is 0 when
// the table has no such row or its text is no number.
void GeomObj::InitFromDefaults(GeomObj& object, const Vec3& point, const PropList& table)
{
    object.Pos = point;
    object.MaterialSlot.ApplyProps(table);
    const Prop* elevation = table.Find(kElevationRow);
    object.Elevation = elevation ? GeomNumber(elevation->value, 0.0f) : 0.0f;
    object.Angles = {0, 0, 0};
    object.MarkChanged(1);
}

// ---- Model ----

Part* GeomObj::NewMeshPart(const wchar_t* childName)
{
    // The caller gets an empty child to hang its mesh on, or null when there is no model. Pointers
    // into the old tree must not be used after this call.
    Model* model = GetOwnModel();
    if (!model)
        return nullptr;
    // The placement survives the new tree: PlaceOnGround sets it again at the end of Rebuild.
    const Mat4 kept = model->Root() ? model->Root()->local : kIdentityMatrix;
    auto* root = new Part(L"", model);
    root->local = kept;
    model->SetRoot(root);
    model->MarkChanged();
    auto* child = new Part(childName, model);
    root->AddChild(child);
    return child;
}

// The argument is read as well as written: its type goes into the new material, so the caller has
// to set the type before the call.
void GeomObj::MakeRenderMaterial(Material& out) const { out = Material(MaterialSlot, int32_t(out.type), -1); }

// Changes the texture on the meshes that exist now, so a new material needs no new geometry.
// Without a tree there is nothing to do.
void GeomObj::RefreshMaterials()
{
    Model* model = GetOwnModel();
    if (!model || !model->Root())
        return;
    std::vector<ModelMesh*> meshes;
    model->Root()->CollectMeshes(meshes, true, 0);
    for (ModelMesh* mesh : meshes)
        if (mesh)
            mesh->material.SetTexture(MaterialSlot, -1);
}

// ---- Placement ----

void GeomObj::PlaceOnGround()
{
    Model* model = GetOwnModel();
    if (!model)
        return;
    if (!model->Root())
        model->SetRoot(new Part(L"", model));
    Part* root = model->Root();

    // With an absolute elevation, no open design or no hit below the plan position, the ground
    // counts as 0 and Elevation alone gives the height.
    float g = 0.0f;
    if (!IsAbsoluteElevation()) {
        if (Scene* scene = TheDesignHost().OpenDesign()) {
            PickQuery query;
            PickQuery::Init(query, Vec3{Pos.x, kGeomProbeTop, Pos.z}, Vec3{Pos.x, kGeomProbeBottom, Pos.z}, kGeomGroundPickMask,
                            &SnapSurfaceFilter, nullptr, this, 2);
            scene->PickRay(query);
            if (query.Hit && std::isfinite(query.HitPoint.y))
                g = query.HitPoint.y;
        }
    }

    // The middle height of the mesh in its own frame: the primitive turns about it.
    const Mat4 before = root->local;
    // The bounds include the root matrix, so it is set to identity while the mesh is measured and
    // put back afterwards. Otherwise the middle height would depend on the placement from the last
    // call.
    if (!Mat4NearlyEqual(before, kIdentityMatrix, kGeomMatrixTolerance)) {
        root->local = kIdentityMatrix;
        model->MarkChanged();
    }
    const Box3 own = model->GetBounds();
    const float c = Box3IsEmpty(own) ? 0.0f : (own.minY + own.maxY) / 2;
    if (!Mat4NearlyEqual(before, root->local, kGeomMatrixTolerance)) {
        root->local = before;
        model->MarkChanged();
    }

    // The order matters: mirror, shift the middle height to 0, turn about z, x and y, shift back,
    // then move into the world. A mesh 12 high has c = 6 and turns about its middle; with no turn
    // the two shifts cancel and it stands on its base. ApplyTransform takes the angles apart in
    // the reverse of this order.
    Mat4 m = kIdentityMatrix;
    if (Mirror)
        Mat4Scale(m, 1, 1, -1);
    if (c != 0)
        Mat4Translate(m, 0, -c, 0);
    Mat4RotateZ(m, Angles.z * kDegToRad);
    Mat4RotateX(m, -Angles.x * kDegToRad);
    Mat4RotateY(m, -Angles.y * kDegToRad);
    if (c != 0)
        Mat4Translate(m, 0, c, 0);
    // Pos.y plays no part here: the height is the ground plus Elevation.
    const Vec3 at{Pos.x, g + Elevation, Pos.z};
    if (!GeomIsZero(at))
        Mat4TranslateVec(m, at);
    if (!Mat4NearlyEqual(root->local, m, kGeomMatrixTolerance)) {
        root->local = m;
        model->MarkChanged();
    }
    const Box3 world = model->GetBounds();
    // The elevation at which the lowest point of the turned solid touches the ground. A box 12
    // high and 4 wide, turned 90 degrees about z, spans 4 to 8 above its origin, so this becomes
    // -4; an upright one gives 0. Translate snaps to this value.
    RestElevation = Box3IsEmpty(world) ? 0.0f : (g + Elevation) - world.minY;
    MarkChanged(1);
}

void GeomObj::SetElevation(float value)
{
    if (!std::isfinite(value))
        return;
    Elevation = value;
    PlaceOnGround();
}

void GeomObj::Translate(const Mat4& /*saved*/, const Vec3& start, const Vec3& offset, bool vertical, bool snap)
{
    // A move by no number would leave no number behind.
    for (float v : {start.x, start.y, start.z, offset.x, offset.y, offset.z})
        if (!std::isfinite(v))
            return;
    // Both branches start from the start point and not from the current place, so repeated calls
    // with a growing offset don't add up. For a vertical move start.y has to be the elevation, as
    // GetMovePivot gives it: 24 with an offset of 6 becomes 30.
    if (vertical) {
        Elevation = start.y + offset.y;
        if (snap) {
            // RestElevation and the bounds date from the last placement. They still hold, because
            // a vertical move changes neither the angles nor the mesh.
            const Box3 bounds = GetBounds3D();
            if (!Box3IsEmpty(bounds) && std::fabs(Elevation - RestElevation) < Box3SnapTolerance(bounds))
                Elevation = RestElevation;
        }
    } else {
        Pos.x = start.x + offset.x;
        Pos.z = start.z + offset.z;
    }
    PlaceOnGround();
}

// Shifts the pivot to the origin, transforms and shifts back: a half turn about x = 10 takes a
// start at x = 12 to x = 8. A result that is not finite leaves Pos as it was, and x and z are set
// together or not at all.
void GeomObj::PlaceAboutPivot(const Mat4& transform, const Vec3& pivot, const Vec3& start)
{
    Mat4 s = kIdentityMatrix;
    if (!GeomIsZero(pivot))
        Mat4Translate(s, -pivot.x, -pivot.y, -pivot.z);
    Mat4Multiply(s, transform);
    if (!GeomIsZero(pivot))
        Mat4TranslateVec(s, pivot);
    Vec3 p = start;
    Mat4TransformPoints(s, &p, 1);
    if (std::isfinite(p.x) && std::isfinite(p.z)) {
        Pos.x = p.x;
        Pos.z = p.z;
    }
}

// Position and heading both come from the start values, so a later call with another angle
// replaces the earlier turn instead of adding to it. Angles.x and Angles.z stay as they are, and
// the saved matrix is not used.
void GeomObj::Rotate(const Mat4& /*saved*/, const Vec3& pivot, const Vec3& start, float startHeading, float angle)
{
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, angle);
    PlaceAboutPivot(turn, pivot, start);
    // The heading turns against the matrix angle: the world matrix turns by -Angles.y.
    Angles.y = GeomWrapRadians(startHeading - angle) * kRadToDeg;
    PlaceOnGround();
}

// Folds a whole matrix into the fields: builds the present placement from Pos, the angles and the
// mirror, applies the matrix, and reads position, mirror and angles back out of the product.
// Scaling has no field to go to, so it is not kept.
void GeomObj::ApplyTransform(const Mat4& t)
{
    Mat4 m = kIdentityMatrix;
    if (Mirror)
        Mat4Scale(m, 1, 1, -1);
    Mat4RotateZ(m, Angles.z * kDegToRad);
    Mat4RotateX(m, -Angles.x * kDegToRad);
    Mat4RotateY(m, -Angles.y * kDegToRad);
    if (!GeomIsZero(Pos))
        Mat4TranslateVec(m, Pos);
    Mat4Multiply(m, t);
    const Vec3 at = GeomRowOf(m, 3);
    if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z))
        Pos = at;
    // Mirroring is stored as a flipped z axis, so a mirrored product has its z row flipped back
    // before the angles are read from it.
    const bool mirrored = Mat4IsMirrored(m);
    Mirror = mirrored;
    Vec3 d = GeomRowOf(m, 2);
    if (mirrored)
        d = Vec3{-d.x, -d.y, -d.z};
    Vec3Normalize(d);
    // A z axis that is nearly level counts as level, which keeps rounding from leaving a tiny
    // tilt. The clamp keeps asin from returning NaN when rounding takes the value just past 1.
    const float b = std::fabs(d.y) < 1e-5f ? 0.0f : -std::asin(std::clamp(d.y, -1.0f, 1.0f));
    const float c = HeadingAngle(d) + 1.5707964f;
    // Undoing the heading and then the tilt leaves only the turn about z, which shows in the x
    // axis of what remains. The signs below match the negated x and y turns in PlaceOnGround.
    Mat4 n = m;
    Mat4RotateY(n, -c);
    Mat4RotateX(n, -b);
    const float e = Vec2Angle(n.m[0], n.m[1]);
    Angles = {GeomWrapDegrees(-b * kRadToDeg), GeomWrapDegrees(-c * kRadToDeg), GeomWrapDegrees(e * kRadToDeg)};
    PlaceOnGround();
}

const Mat4& GeomObj::GetMatrixRef() const
{
    Model* model = GetOwnModel();
    return model && model->Root() ? model->Root()->local : kIdentityMatrix;
}

// Pos, Elevation, Angles and Mirror keep their values, so the next PlaceOnGround replaces this
// matrix by one built from them. A change that has to last goes through ApplyTransform or the
// fields.
void GeomObj::SetMatrix(const Mat4& a, const Mat4& b)
{
    Model* model = GetOwnModel();
    if (!model)
        return;
    if (!model->Root())
        model->SetRoot(new Part(L"", model));
    const Mat4 m = GeomTimes(a, b);
    if (!Mat4NearlyEqual(model->Root()->local, m, kGeomMatrixTolerance)) {
        model->Root()->local = m;
        model->MarkChanged();
    }
    // The object goes into the grid again even when the matrix stayed the same.
    if (Scene* scene = TheDesignHost().OpenDesign())
        if (SpatialGrid* grid = scene->GetGrid())
            grid->InsertObject(this);
}

Box3 GeomObj::GetBounds3D() const
{
    Model* model = GetOwnModel();
    return model && model->Root() ? model->GetBounds() : kEmptyBox3;
}

// ---- Properties ----

void GeomObj::GetBaseProps(PropList& props) const
{
    props.Set(GeomGroup(kMaterialGroupRow, 6227, ClassName()));
    MaterialSlot.GetProps(props);
    props.Set(GeomGroup(kOptionsGroupRow, 6229, ClassName()));
    props.Set(Prop::MakeFloat(kElevationRow, kGeomLengthUnits, Elevation, 0, -3600, 3600, GeomWords(6289), 0, 360, 1, 0));
    props.Set(Prop::MakeFloat(kAngleXRow, kGeomAngleUnits, Angles.x, 0, -359, 359, GeomWords(6245)));
    props.Set(Prop::MakeFloat(kAngleYRow, kGeomAngleUnits, Angles.y, 0, -359, 359, GeomWords(6246)));
    props.Set(Prop::MakeFloat(kAngleZRow, kGeomAngleUnits, Angles.z, 0, -359, 359, GeomWords(6247)));
}

void GeomObj::GetProps(PropList& props) const { GetBaseProps(props); }

void GeomObj::SetProperty(int id, const std::wstring& text)
{
    // The slot answers for its own rows first. A material edit changes neither mesh nor placement,
    // so it returns before PlaceOnGround.
    if (MaterialSlot.SetProp(id, text, nullptr)) {
        RefreshMaterials();
        MarkChanged(1);
        return;
    }
    // An id that is not listed returns without placing anything, and a text that is no number
    // keeps the old value. Angles are stored as typed: 350 stays 350 here, while Rotate and Load
    // would make it -10.
    float* field = nullptr;
    switch (id) {
    case kElevationRow: field = &Elevation; break;
    case kAngleXRow: field = &Angles.x; break;
    case kAngleYRow: field = &Angles.y; break;
    case kAngleZRow: field = &Angles.z; break;
    default: return;
    }
    *field = GeomNumber(text, *field);
    PlaceOnGround();
}

void GeomObj::GetProperty(int id, std::wstring& text) const
{
    if (MaterialSlot.GetProp(id, text, nullptr))
        return;
    // An unknown id leaves the caller's text untouched.
    switch (id) {
    case kElevationRow: text = GeomDecimalText(Elevation); break;
    case kAngleXRow: text = GeomDecimalText(Angles.x); break;
    case kAngleYRow: text = GeomDecimalText(Angles.y); break;
    case kAngleZRow: text = GeomDecimalText(Angles.z); break;
    default: break;
    }
}

// ---- Keys ----

void GeomObj::Save(PersistStream& stream)
{
    Object::Save(stream);
    MaterialSlot.Save(stream);
    // RestElevation is not written, since PlaceOnGround works it out from the mesh and the angles.
    stream.WriteValue(L"Elevation", FloatToText(Elevation, 0));
    stream.WriteValue(L"Pos", GeomTripleText(Pos));
    stream.WriteValue(L"Angles", GeomTripleText(Angles));
    stream.WriteValue(L"Mirror", Mirror ? L"1" : L"0");
}

void GeomObj::Load(PersistStream& stream)
{
    Object::Load(stream);
    MaterialSlot.Load(stream);
    std::wstring text;
    if (stream.ReadValue(L"Elevation", text))
        Elevation = GeomNumber(text, Elevation);
    if (stream.ReadValue(L"Pos", text))
        GeomReadTriple(text, Pos);
    if (stream.ReadValue(L"Angles", text)) {
        GeomReadTriple(text, Angles);
        // A heading of 1e30 is a number, but no angle anyone turned to: kept within a turn.
        Angles = {GeomWrapDegrees(Angles.x), GeomWrapDegrees(Angles.y), GeomWrapDegrees(Angles.z)};
    }
    // Without its key the mirror is off, even if it was on before loading; the other fields keep
    // their present values. Only a number above 0 turns it on.
    Mirror = false;
    if (stream.ReadValue(L"Mirror", text))
        Mirror = std::wcstol(text.c_str(), nullptr, 10) > 0;
    // The fields are set but PlaceOnGround is not called here, so the matrix has to be brought up
    // to date by a placement afterwards.
    MarkChanged(1);
}

// ---- Drawing and picking ----

void GeomObj::Draw()
{
    Model* model = GetOwnModel();
    if (!model)
        return;
    model->Draw(this);
    const RenderContext* context = RenderContext::Current();
    // The outline needs a current render context, since the mark depends on what the render is
    // for.
    if (context && IsMarkedInPlan(int(context->purpose)))
        DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
}

void GeomObj::DrawShadow()
{
    if (Model* model = GetOwnModel())
        model->DrawShadow(this);
}

// Snow is kept off the same shape that casts the shadow.
void GeomObj::DrawSnowBlocker() { DrawShadow(); }

void GeomObj::DrawPlanShadow(PlanShadows& shadows)
{
    if (Model* model = GetOwnModel())
        model->DrawPlanShadow(shadows);
}

void GeomObj::DrawGrassBlocker()
{
    if (Model* model = GetOwnModel())
        model->DrawGrassBlocker(false);
}

Rect2 GeomObj::GetViewRect() const
{
    // The render being drawn or, between frames, the view the tools work in.
    const RenderContext* context = RenderContext::Current();
    if (!context)
        context = ShapeViewState::Current().view;
    Model* model = GetOwnModel();
    if (!context || !model || !model->Root())
        return kEmptyRect2;
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

void GeomObj::RayPick(PickQuery& query)
{
    if (Model* model = GetOwnModel(); model && model->Root())
        model->RayPick(query, this, 0);
}

void GeomObj::CollectModels(std::vector<Model*>& list) const
{
    if (Model* model = GetOwnModel())
        list.push_back(model);
}
