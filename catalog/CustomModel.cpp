/*
 * Implements a design object that owns its geometry as a model of its own instead of showing a
 * shared library model. The placement fields (position, elevation, angles, scale, rotation origin)
 * are the source of truth, and UpdateTransform turns them into the matrix of the model's root
 * part; moving, turning and scaling change the fields and then call it. Rebuild regenerates the
 * meshes if editable triangles exist, places the model and then derives the triangles' world
 * planes and vertex lists. Saving passes the geometry through a temporary file into the design's
 * stream, and loading falls back to a default model if none can be read.
 */
#include "catalog/CustomModel.h"

#include "catalog/CustomModelPropDlg.h"
#include "catalog/PlacementText.h"
#include "catalog/SnapSurfaceFilter.h"
#include "core/Angles.h"
#include "core/Box3.h"
#include "core/GeomTests.h"
#include "core/Log.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/DataStream.h"
#include "document/FileUtils.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/MeshMath.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/Texture.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <map>

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.2957763671875f;
// The ground is looked for along a vertical line between these two heights; surfaces outside them
// are not found.
constexpr float kProbeTop = 7200.0f, kProbeBottom = -7200.0f;
constexpr uint32_t kGroundProbeMask = 0x90000;
// Blobs beyond this are refused before anything is inflated.
constexpr uint64_t kMaxBlobBytes = 1ull << 30;

bool IsZero(const Vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// Brings an angle into the range from -pi up to but not including pi: 3.5 becomes about -2.783.
// The input must be finite, or the loops may not end.
float WrapRadians(float r)
{
    while (r >= kPi)
        r -= 2 * kPi;
    while (r < -kPi)
        r += 2 * kPi;
    return r;
}

float WrapDegrees180(float d)
{
    // Infinity would never leave the loops below, and NaN would pass through them unchanged.
    if (!std::isfinite(d))
        return 0.0f;
    while (d >= 180.0f)
        d -= 360.0f;
    while (d < -180.0f)
        d += 360.0f;
    return d;
}

// The part tree's meshes, collected depth first (what counts as "the model has meshes").
bool HasAnyMesh(const Part* part)
{
    if (!part)
        return false;
    if (part->meshes.Count() > 0)
        return true;
    for (const Part* child : part->children)
        if (HasAnyMesh(child))
            return true;
    return false;
}

// Skips the lines of a blob that is not read: its two sizes and every "Data" line.
void SkipBlobLines(PersistStream& s)
{
    // Leaves the stream where a successful read of the blob would, so that whatever follows the
    // blob can still be read.
    uint32_t ignored = 0;
    s.ReadUnsigned(L"NumBytes", ignored);
    s.ReadUnsigned(L"UCNumBytes", ignored);
    std::wstring line;
    for (;;) {
        // The position is noted before the line is read, because only its text shows whether it
        // still belongs to the blob. The first foreign line is handed back by seeking to its
        // start.
        const size_t at = s.Tell();
        if (!s.ReadLine(line))
            return;
        if (line.rfind(L"Data", 0) != 0) {
            s.Seek(at);
            return;
        }
    }
}

// The stream's failure flag is its writers' to set when a write falls short; a design object
// whose own data could not be made sets it the same way, so the save reports the failure.
struct WriteFailure : DataStream
{
    // Protected access requires the member to be named through the derived class. The resulting
    // pointer is still one to a DataStream member, so it works on a stream of any kind.
    static void Mark(DataStream& stream) { stream.*(&WriteFailure::m_writeFailed) = true; }
};

} // namespace

Texture* CustomModelTri::GetTexture() const { return static_cast<Texture*>(texture.Get()); }

std::wstring CustomModelTri::TextureName() const
{
    const Texture* t = GetTexture();
    return t ? t->name : std::wstring();
}

CustomModel::CustomModel(const ObjectHandle& handle) : Object(handle)
{
    ::Model* made = TheDesignHost().CreateModel(L"CustomModel");
    // When the host creates no model, the object keeps one of its own in m_unmanaged. The handle
    // then only points to it, and the rest of the class need not tell the two cases apart.
    if (!made) {
        m_unmanaged = std::make_unique<::Model>(L"CustomModel");
        m_unmanaged->ResetParts();
        made = m_unmanaged.get();
    }
    model.Reset(made);
    SetStateBits(kRemovedState, false);
    SetStateBits(kAddedState, true);
}

CustomModel::~CustomModel()
{
    // The order matters: the handle may point to the model that m_unmanaged owns, so it lets go
    // before that model is destroyed.
    tris.clear();
    model.Reset();
    m_unmanaged.reset();
}

::Model* CustomModel::GetModel() const { return static_cast<::Model*>(model.Get()); }

// ---- Defaults ----

PropList& CustomModel::DefaultProps()
{
    static PropList table;
    return table;
}

void CustomModel::RegisterDefaults()
{
    PropList& table = DefaultProps();
    // A filled table means the defaults are registered already, so repeated calls do nothing.
    if (!table.empty())
        return;
    // The base class fills its table first, since its rows are copied below.
    Object::InitDefaultProps();
    table.Set(Prop(11, LoadStringWithArg(6438, kTypeNameId), 0, {}, {}, {}, 0, 0));
    for (const Prop& row : Object::DefaultProps())
        if (row.type != 0)
            table.Set(row);
    RegisterDefaultProps(kClassId, table);
}

// ---- Filling and placing ----

void CustomModel::SetMeshes(std::vector<ModelMesh*> meshes)
{
    ::Model* m = GetModel();
    // The caller gives the meshes up in either case: without a model to take them they are deleted
    // here.
    if (!m) {
        for (ModelMesh* mesh : meshes)
            DeleteModelMesh(mesh);
        return;
    }
    // The editable triangles describe the old geometry. If m_hasTris stayed set, the next Rebuild
    // would generate meshes from them over the new ones.
    FreeTris();
    vertices.clear();
    m_hasTris = false;
    auto* root = new Part(L"CustomModel", m);
    root->AddMeshes(meshes);
    m->SetRoot(root);
    Changed();
}

std::vector<ModelMesh*> CustomModel::GetMeshes() const
{
    std::vector<ModelMesh*> out;
    if (const ::Model* m = GetModel(); m && m->Root())
        m->Root()->CollectMeshes(out, true, 0);
    return out;
}

void CustomModel::Place(const Vec3& position, float newElevation)
{
    // Starts a fresh placement: no rotation, no mirroring, no edit mode. The scale is not reset.
    pos = position;
    elevation = newElevation;
    angles = {0, 0, 0};
    editMode = 0;
    scaleEvenly = true;
    mirror = 0;
    float h = 0;
    if (::Model* m = GetModel()) {
        // The height of the geometry itself, whatever matrix the root carries now.
        Box3 b = kEmptyBox3;
        for (ModelMesh* mesh : GetMeshes())
            mesh->AddToBounds(kIdentityMatrix, b, nullptr);
        if (Box3IsEmpty(b))
            b = m->GetBounds();
        h = Box3IsEmpty(b) ? 0.0f : (b.maxY - b.minY) / 2;
    }
    // Half the height makes the model turn about its middle when its geometry stands on y = 0:
    // from 0 to 80 gives 40.
    rotOrigin = {0, h, 0};
    // The placement holds at once: what asks for the model's world geometry before the next
    // frame (a boolean right after another) finds it where it stands.
    UpdateTransform();
}

bool CustomModel::EditPointsOn() const
{
    const Scene* scene = TheDesignHost().OpenDesign();
    return scene && scene->editPointsMode;
}

void CustomModel::UpdateTransform()
{
    ::Model* m = GetModel();
    // Stays 0 with an absolute elevation, without an open design or when the ray finds nothing;
    // elevation is then the height itself.
    float g = 0;
    if (!IsAbsoluteElevation())
        if (Scene* scene = TheDesignHost().OpenDesign()) {
            PickQuery query;
            PickQuery::Init(query, Vec3{pos.x, kProbeTop, pos.z}, Vec3{pos.x, kProbeBottom, pos.z}, kGroundProbeMask,
                            &SnapSurfaceFilter, nullptr, this, 0);
            scene->PickRay(query);
            if (query.Hit)
                g = query.HitPoint.y;
        }
    // The scale is in percent: 250 becomes a factor of 2.5.
    const Vec3 s{scale.x / 100, scale.y / 100, scale.z / 100};
    Mat4 M = kIdentityMatrix;
    if (s.x != 1 || s.y != 1 || s.z != 1)
        Mat4ScaleVec(M, s);
    // The geometry is scaled before it is turned, so the rotation origin has to be scaled with it:
    // a height of 40 at 50 percent is 20.
    const Vec3 t{rotOrigin.x * s.x, rotOrigin.y * s.y, rotOrigin.z * s.z};
    if (!IsZero(t))
        Mat4Translate(M, -t.x, -t.y, -t.z);
    // The order Z, X, Y and the negated X and Y angles are repeated in TransformShape, which takes
    // angles back out of a matrix. Both must change together.
    Mat4RotateZ(M, angles.z * kDegToRad);
    Mat4RotateX(M, -angles.x * kDegToRad);
    Mat4RotateY(M, -angles.y * kDegToRad);
    if (!IsZero(t))
        Mat4TranslateVec(M, t);
    const Vec3 at{pos.x, g + elevation, pos.z};
    if (!IsZero(at))
        Mat4TranslateVec(M, at);
    // A matrix that is practically the same is not written, so an update without a real move
    // neither marks the model changed nor discards the overlay.
    if (m && m->Root() && !Mat4NearlyEqual(M, m->Root()->local, 1e-5f)) {
        m->Root()->local = M;
        m->MarkChanged();
        m_overlayValid = false;
    }
    m_ground = g;
    const Box3 b = m ? m->GetBounds() : kEmptyBox3;
    // The elevation at which the lowest point touches the ground. With ground 10, elevation 5 and
    // lowest point 3 it is 15 - 3 = 12: the origin then stands at 22 and the lowest point at 10.
    // The bounds must be taken after the root has its new matrix.
    groundElevation = (g + elevation) - (Box3IsEmpty(b) ? g + elevation : b.minY);
    inverseXform = M;
    Mat4Invert(inverseXform);
    // Called by the rebuild itself, the change is already being dealt with: marking it again
    // would queue the object for every frame to come.
    if (!m_inRebuild)
        Changed();
}

// ---- Rebuild and drawing ----

void CustomModel::Rebuild()
{
    // Nothing is rebuilt while an edit is open.
    if (GetEditDepth() > 0)
        return;
    m_inRebuild = true;
    // Meshes come before the transform, whose ground elevation depends on their bounds, and the
    // transform before the planes below, which need the root's final matrix.
    if (m_hasTris)
        RebuildMeshes();
    UpdateTransform();
    m_inRebuild = false;
    if (!m_hasTris)
        return;
    const ::Model* m = GetModel();
    const Mat4 world = m && m->Root() ? m->Root()->local : kIdentityMatrix;
    for (auto& tri : tris) {
        Vec3 p[3];
        for (int k = 0; k < 3; ++k)
            TransformPointTo(vertices[size_t(tri->corners[k])].position, p[k], world);
        // The corners are already in world space, so scale and rotation are included. The plane
        // holds the points with Dot(n, p) + planeD = 0; a triangle lying at y = 5 with its normal
        // straight up has planeD -5.
        Vec3 n = Cross(p[1] - p[0], p[2] - p[0]);
        Vec3Normalize(n);
        tri->planeNormal = n;
        tri->planeD = -Dot(n, p[0]);
    }
    // Builds a linked list per vertex of the triangle corners that use it, with -1 as the end.
    vertexTriHeads.assign(vertices.size(), -1);
    for (size_t i = 0; i < tris.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            const int v = tris[i]->corners[k];
            tris[i]->nextInVertexList[k] = vertexTriHeads[size_t(v)];
            // The entry packs the corner into the top two bits and the triangle into the lower 30:
            // triangle 5, corner 1 is 0x40000005. Entries for corner 2 are negative, so a walk
            // must test for exactly -1, not for less than 0. Corner 3 does not occur, which keeps
            // -1 free as the end mark.
            vertexTriHeads[size_t(v)] = int(i) | (k << 30);
        }
    // Screen positions and the triangle and vertex selections were derived from the previous
    // geometry and have to be worked out again.
    m_screenPosValid = false;
    m_selectedVerticesValid = false;
    DropSelectedTris();
}

void CustomModel::Draw()
{
    if (::Model* m = GetModel())
        m->Draw(this);
    // Comes after the model so that the overlay is drawn over it.
    DrawOverlay();
}

void CustomModel::DrawShadow()
{
    if (::Model* m = GetModel())
        m->DrawShadow(this);
}

void CustomModel::DrawGrassBlocker()
{
    if (::Model* m = GetModel())
        m->DrawGrassBlocker(true);
}

void CustomModel::DrawPlanShadow(PlanShadows& shadows)
{
    if (::Model* m = GetModel())
        m->DrawPlanShadow(shadows);
}

Rect2 CustomModel::GetViewRect() const
{
    // The render being drawn or, between frames (a rubber band), the view the tools work in.
    const RenderContext* context = ShapeViewState::Current().view;
    ::Model* m = GetModel();
    if (!context || !m)
        return kEmptyRect2;
    return m->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

void CustomModel::IntersectRay(PickQuery& query)
{
    // While the points of a selected model are being edited, the ray picks its parts and never the
    // model as a whole.
    if (editMode == 2 && EditPointsOn() && IsSelected() && m_hasTris) {
        PickSubObject(query);
        return;
    }
    if (::Model* m = GetModel())
        m->Pick(query, this, 0);
}

// ---- Names, bounds and transforms ----

std::wstring CustomModel::GetDescription(int& nameId) const
{
    nameId = kTypeNameId;
    return {};
}

int CustomModel::MapToolText(int textId) const
{
    return textId == 1709 && editMode == 2 && EditPointsOn() ? 7129 : textId;
}

std::wstring CustomModel::GetMainTextureName()
{
    // Areas are summed under names compared without case: "Oak" with 3 and "OAK" with 2 count as 5
    // and beat "Brick" with 4. Triangles without a texture share the empty name.
    std::map<std::wstring, double, KeyLessNoCase> areas;
    for (size_t i = 0; i < tris.size(); ++i)
        areas[tris[i]->TextureName()] += GetTriangleArea(int(i));
    std::wstring best;
    // Below any area, so even a texture with no area can win. On a tie the first name in the map's
    // order stays, and without triangles the result is empty.
    double bestArea = -1;
    for (const auto& [name, area] : areas)
        if (area > bestArea) {
            best = name;
            bestArea = area;
        }
    return best;
}

Box3 CustomModel::GetBounds3D() const
{
    ::Model* m = GetModel();
    return m ? m->GetBounds() : kEmptyBox3;
}

Mat4 CustomModel::GetTransform() const
{
    const ::Model* m = GetModel();
    return m && m->Root() ? m->Root()->local : kIdentityMatrix;
}

Vec3 CustomModel::GetPosition() const
{
    // Where the model's origin stands: the plan point at its height above the ground.
    return {pos.x, m_ground + elevation, pos.z};
}

void CustomModel::SetElevation(float value)
{
    // The finite test is needed because clamp lets NaN through, which would then spoil the whole
    // matrix.
    elevation = std::isfinite(value) ? std::clamp(value, -kMaxElevation, kMaxElevation) : 0.0f;
    UpdateTransform();
}

void CustomModel::Translate(const Mat4& /*saved*/, const Vec3& origin, const Vec3& offset, bool verticalOnly,
                            bool snap)
{
    // A vertical move changes only the elevation, any other move only the plan point, whose height
    // UpdateTransform then takes from the ground below it.
    if (verticalOnly) {
        elevation = std::clamp(origin.y + offset.y, -kMaxElevation, kMaxElevation);
        if (snap) {
            const Box3 b = GetBounds3D();
            // groundElevation comes from the last UpdateTransform but is still right here: raising
            // the model moves origin and lowest point alike, so their distance does not change.
            if (!Box3IsEmpty(b) && std::fabs(elevation - groundElevation) < Box3SnapTolerance(b))
                elevation = groundElevation;
        }
    } else {
        pos.x = origin.x + offset.x;
        pos.z = origin.z + offset.z;
    }
    UpdateTransform();
}

void CustomModel::Rotate(const Mat4& /*saved*/, const Vec3& pivot, const Vec3& start, float startHeading,
                         float rotation)
{
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, rotation);
    // Starts from the values at the beginning of the drag, not the current ones, so repeated calls
    // with a growing rotation do not add up.
    const Vec3 p = PointAboutPivot(pivot, turn, start);
    pos.x = p.x;
    pos.z = p.z;
    // Subtracted because UpdateTransform turns by the negated angle: from heading 0, a rotation of
    // pi / 2 gives -90 degrees. startHeading is in radians, angles in degrees.
    angles.y = WrapRadians(startHeading - rotation) * kRadToDeg;
    UpdateTransform();
}

void CustomModel::Scale(const Mat4& /*saved*/, const Vec3& pivot, const Vec3& start, const Vec3& startFactors,
                        const Vec3& delta)
{
    // The delta is relative to the factors at the start: 0.25 on a scale of 80 gives 80 * 1.25 =
    // 100.
    const Vec3 f{1 + delta.x, 1 + delta.y, 1 + delta.z};
    Mat4 stretch = kIdentityMatrix;
    Mat4Scale(stretch, f.x, f.y, f.z);
    const Vec3 p = PointAboutPivot(pivot, stretch, start);
    pos.x = p.x;
    pos.z = p.z;
    Vec3 s{startFactors.x * f.x, startFactors.y * f.y, startFactors.z * f.z};
    // The largest result wins on all axes: 100, 100, 100 stretched by 0.5 along x becomes 150,
    // 150, 150.
    if (scaleEvenly) {
        const float largest = std::max({s.x, s.y, s.z});
        s = {largest, largest, largest};
    }
    scale = {std::clamp(s.x, kMinScale, kMaxScale), std::clamp(s.y, kMinScale, kMaxScale),
             std::clamp(s.z, kMinScale, kMaxScale)};
    UpdateTransform();
}

void CustomModel::SetAnimTransform(const Mat4& local, const Mat4& parent)
{
    ::Model* m = GetModel();
    if (!m || !m->Root())
        return;
    // Only the root's matrix is replaced. The placement fields keep their values, so the next
    // UpdateTransform puts the model back where it was placed.
    Mat4 M = local;
    Mat4Multiply(M, parent);
    if (!Mat4NearlyEqual(M, m->Root()->local, 1e-5f)) {
        m->Root()->local = M;
        m_overlayValid = false;
        m->MarkChanged();
    }
}

void CustomModel::TransformShape(const Mat4& R)
{
    EnsureTris();
    // The placement is composed without its scale, R is applied, and position and angles are read
    // back from the result. The scale factors stay untouched.
    Mat4 M = kIdentityMatrix;
    Mat4RotateZ(M, angles.z * kDegToRad);
    Mat4RotateX(M, -angles.x * kDegToRad);
    Mat4RotateY(M, -angles.y * kDegToRad);
    if (!IsZero(pos))
        Mat4TranslateVec(M, pos);
    Mat4Multiply(M, R);
    pos = RowOf(M, 3);
    Vec3 z = RowOf(M, 2);
    // In a mirrored matrix the z axis is reversed before the angles are read from it.
    if (Mat4IsMirrored(M))
        z = -z;
    Vec3 n = z;
    Vec3Normalize(n);
    // The clamp keeps a value that rounding pushed just past 1 from turning asin into NaN. Slopes
    // below 1e-5 count as level.
    const float pitch = std::fabs(n.y) < 1e-5f ? 0.0f : -std::asin(std::clamp(n.y, -1.0f, 1.0f));
    const float heading = HeadingAngle(z) + 1.5707964f;
    // Undoes the rotations in reverse order, heading before pitch. What remains is the turn about
    // z, which shows in the first row.
    Mat4 rest = M;
    Mat4RotateY(rest, -heading);
    Mat4RotateX(rest, -pitch);
    const float roll = Vec2Angle(rest.m[0], rest.m[1]);
    // Pitch and heading change sign because they entered the matrix negated; roll did not.
    angles = {WrapDegrees180(-pitch * kRadToDeg), WrapDegrees180(-heading * kRadToDeg),
              WrapDegrees180(roll * kRadToDeg)};
    Mirror(mirror & 1, mirror & 2, mirror & 4);
    mirror ^= 4;
    Mirror(mirror & 1, mirror & 2, mirror & 4);
    Changed();
}

void CustomModel::GetModels(std::vector<::Model*>& models) const
{
    if (::Model* m = GetModel())
        models.push_back(m);
}

std::unique_ptr<PropDlg> CustomModel::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<CustomModelPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

// ---- Persistence ----

void CustomModel::Save(PersistStream& s)
{
    Object::Save(s);
    s.WriteValue(L"Pos", JoinFloats(pos));
    s.WriteValue(L"RotOrigin", JoinFloats(rotOrigin));
    s.WriteValue(L"Scale", JoinFloats(scale));
    s.WriteValue(L"Angles", JoinFloats(angles));
    s.WriteValue(L"Elevation", FloatToText(elevation, 0));
    s.WriteValue(L"ScaleEvenly", scaleEvenly ? L"1" : L"0");
    s.WriteValue(L"Mirror", std::to_wstring(mirror));
    ::Model* m = GetModel();
    // The model writes itself to a path, not into the stream, so its bytes take the way through a
    // temporary file.
    const std::wstring path = MakeTempFileName(L".tmp");
    bool written = false;
    if (m && !path.empty()) {
        if (!m->WriteFile(path, &s)) {
            Log("Error writing %s", WideToUtf8(path).c_str());
        } else {
            std::ifstream in(NativePath(ResolvePath(path)), std::ios::binary);
            std::vector<uint8_t> bytes;
            if (in) {
                bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                // A file read only in part is treated as not read at all, so no truncated model
                // gets into the design.
                if (in.bad())
                    bytes.clear();
            }
            if (bytes.empty()) {
                Log("Error reading %s", WideToUtf8(path).c_str());
            } else {
                s.WriteBinary(bytes.data(), uint32_t(bytes.size()));
                written = true;
            }
        }
    }
    // Removed whether or not the write succeeded, so failed saves leave no file behind.
    if (!path.empty())
        RemoveFile(path);
    // A design saved without the geometry would lose the model: the save fails instead, and the
    // file on disk stays as it was.
    if (!written)
        WriteFailure::Mark(s.Stream());
}

void CustomModel::Load(PersistStream& s)
{
    Object::Load(s);
    std::wstring text;
    pos = s.ReadValue(L"Pos", text) ? ParseTriple(text, {0, 0, 0}) : Vec3{0, 0, 0};
    rotOrigin = s.ReadValue(L"RotOrigin", text) ? ParseTriple(text, {0, 0, 0}) : Vec3{0, 0, 0};
    // Unlike position and angles, which fall back to zero, a missing scale keeps its current
    // value: zero would flatten the model. Stored values are brought into the allowed range.
    if (s.ReadValue(L"Scale", text)) {
        scale = ParseTriple(text, scale);
        scale = {std::clamp(scale.x, kMinScale, kMaxScale), std::clamp(scale.y, kMinScale, kMaxScale),
                 std::clamp(scale.z, kMinScale, kMaxScale)};
    }
    angles = s.ReadValue(L"Angles", text) ? ParseTriple(text, {0, 0, 0}) : Vec3{0, 0, 0};
    float value = 0;
    elevation = s.ReadFloat(L"Elevation", value) && std::isfinite(value)
                    ? std::clamp(value, -kMaxElevation, kMaxElevation)
                    : 0.0f;
    int32_t even = 0;
    if (s.ReadInt(L"ScaleEvenly", even))
        scaleEvenly = even > 0;
    uint32_t bits = 0;
    // Only the three mirror bits are kept, whatever else a damaged value contains.
    mirror = s.ReadUnsigned(L"Mirror", bits) ? (bits & 7u) : 0u;

    // The sizes are looked at before anything is read: a blob larger than the rest of the file
    // or than any model is refused without inflating it.
    const size_t at = s.Tell();
    uint32_t numBytes = 0, ucNumBytes = 0;
    const bool hasBlob = s.ReadUnsigned(L"NumBytes", numBytes);
    s.ReadUnsigned(L"UCNumBytes", ucNumBytes);
    // Compared first because the sizes are unsigned: a position at or past the end gives 0 and not
    // a huge number.
    const size_t left = s.Size() > s.Tell() ? s.Size() - s.Tell() : 0;
    // Back to the size lines, which ReadBinary and SkipBlobLines both expect to read themselves.
    s.Seek(at);
    std::vector<uint8_t> block;
    // The check counts two characters of the file per stored byte: 600 bytes need at least 1200
    // left. The product is taken in 64 bits, where it cannot wrap.
    if (hasBlob && (numBytes > kMaxBlobBytes || ucNumBytes > kMaxBlobBytes || uint64_t(numBytes) * 2 > left)) {
        Log("Custom model data refused: %u bytes (%u uncompressed)", numBytes, ucNumBytes);
        // The refused data is still passed over, so the rest of the design loads normally.
        SkipBlobLines(s);
    } else if (hasBlob) {
        s.ReadBinary(block);
    }
    // The old triangles go even if no new geometry can be read, since the model is replaced either
    // way.
    FreeTris();
    vertices.clear();
    m_hasTris = false;
    ::Model* m = GetModel();
    bool read = false;
    if (block.empty()) {
        Log("Error reading custom model from stream");
    } else if (m) {
        MemStream memory;
        memory.Attach(block.data(), block.size(), TextEncoding::Raw);
        m->ResetParts();
        m->MarkChanged();
        read = m->Read(memory, &s);
    }
    // A model that was read but holds no mesh counts as a failure too. The object then keeps its
    // loaded placement and shows the default model.
    if (!read || !m || !HasAnyMesh(m->Root()))
        ReplaceModelWithDefault();
    // The placement read above reaches the model through Rebuild, which calls UpdateTransform.
    Changed();
}

void CustomModel::ReplaceModelWithDefault()
{
    // If the default cannot be loaded either, the object keeps the model it has.
    if (::Model* fallback = TheDesignHost().LoadModelCopy(kDefaultModel))
        model.Reset(fallback);
}
