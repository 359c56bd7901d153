/*
 * Places a catalog model in a design. The stored position, size, angles, mirror flag and elevation
 * are turned into the root matrix of a model copy, which drawing, picking and bounds then use.
 * PlaceModel loads the copy and measures it, and must run before a size can become a scale. The
 * property, transform and load methods mostly store values and call Changed(); Rebuild probes the
 * ground, builds the matrix and renews water, mirrors, bounds and part effects. While an animation
 * carries the object, SetAnimTransform supplies the matrix instead and the stored placement stays
 * as it was.
 */
#include "catalog/Accessory.h"

#include "animation/AnimObj.h"
#include "animation/BirdFlock.h"
#include "animation/CollectEffectParts.h"
#include "animation/Effect.h"
#include "animation/EffectLibrary.h"
#include "animation/ParticleEmitter.h"
#include "animation/ObjectEffects.h"
#include "catalog/AccessoryPropDlg.h"
#include "catalog/PlacementText.h"
#include "core/Edition.h"
#include "core/Angles.h"
#include "core/GeomTests.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/ScreenRect.h"
#include "core/TextCompare.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "objects/SurfaceSnap.h"
#include "objects/TransformObj.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/MeshMath.h"
#include "settings/Settings.h"
#include "shape/ShapeViewState.h"
#include "water/features/Water.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {
// A model basin ripples a little, has no steam and needs no mask of its own.
constexpr int kAccessoryPoolEffect = 2;

enum RowType { kTitleRow = 0, kGroupRow = 1, kNumberRow = 4, kModelRow = 6, kCheckRow = 12 };
enum Units { kLengthUnits = 1, kAngleUnits = 3 };
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
// Heights are looked for from well above anything a design holds down to well below.
constexpr float kProbeTop = 7200.0f, kProbeBottom = -7200.0f;
constexpr uint32_t kGroundProbeMask = 0x90000;
// The states of objects that offer surfaces to models dropped on them.
constexpr int kTypeNameId = 6428;                  // "Accessory"
constexpr int kMaterialCategory = 6066, kMaterialItem = 6071; // "Landscaping - Other", "Accessory"

bool IsZero(const Vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }
// Used with a limit of 1e-5 to recognise a size of nothing, which throughout this code means "take
// the model's own size". Signs are ignored, and a NaN component makes the test fail.
bool AllBelow(const Vec3& v, float limit)
{
    return std::fabs(v.x) < limit && std::fabs(v.y) < limit && std::fabs(v.z) < limit;
}

// Brings an angle into the range from -180 up to but not including 180. For example 190 becomes
// fmod(370, 360) - 180 = -170, and -190 goes through -10, then 350, to 170. NaN and infinity
// become 0.
float WrapDegrees(float degrees)
{
    if (!std::isfinite(degrees))
        return 0.0f;
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument, so a negative remainder needs one more full turn
    // before the offset is taken off again.
    if (degrees < 0)
        degrees += 360.0f;
    return degrees - 180.0f;
}

// The same wrap in radians, without the test for finite input: a NaN passes through here and is
// only turned into 0 where WrapDegrees follows.
float WrapRadians(float r)
{
    r = std::fmod(r + kPi, 2 * kPi);
    if (r < 0)
        r += 2 * kPi;
    return r - kPi;
}

// Model paths compare in their stored form (relative, "\\" between folders), without options and
// without regard to case.
bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return CompareNoCase(MakeRelativePath(StripPathOptions(a)), MakeRelativePath(StripPathOptions(b))) == 0;
}

std::wstring FlagText(bool on) { return on ? L"1" : L"0"; }
// A flag is on for any number above zero. Text without a leading number parses as 0 and therefore
// reads as off.
bool IsFlag(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10) > 0; }

// Parses the leading number of the text and holds it within a billion either way. The fallback is
// used for infinity and NaN only; text with no number in it yields 0.
float Number(const std::wstring& text, float fallback)
{
    const double v = std::wcstod(text.c_str(), nullptr);
    return std::isfinite(v) ? float(std::clamp(v, -1e9, 1e9)) : fallback;
}

std::wstring Printf(const wchar_t* format, double value)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, value);
    return buffer;
}

// Copies the raw bytes of a value into an undo entry. VecFrom and FloatFrom read them back with
// the same in-memory float layout.
std::vector<uint8_t> BytesOf(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(p, p + size);
}

// A stored vector: what the entry holds of its three floats, the rest from the fallback.
Vec3 VecFrom(const PropUndoData& values, size_t entry, const Vec3& fallback)
{
    float out[3] = {fallback.x, fallback.y, fallback.z};
    if (entry < values.size()) {
        const std::vector<uint8_t>& b = values[entry];
        // A float is taken only when its four bytes are all there. An entry of 8 bytes thus
        // supplies x and y and leaves z at the fallback, as does a component that is not finite.
        for (size_t i = 0; i < 3 && (i + 1) * 4 <= b.size(); ++i) {
            float v = 0;
            std::memcpy(&v, b.data() + i * 4, 4);
            if (std::isfinite(v))
                out[i] = v;
        }
    }
    return {out[0], out[1], out[2]};
}

float FloatFrom(const PropUndoData& values, size_t entry, float fallback)
{
    // Checked before the copy, so a missing or short entry is never read beyond its end.
    if (entry >= values.size() || values[entry].size() < 4)
        return fallback;
    float v = 0;
    std::memcpy(&v, values[entry].data(), 4);
    return std::isfinite(v) ? v : fallback;
}

// The product in the order a, then b, leaving both arguments untouched; Mat4Multiply itself works
// in place on its first argument.
Mat4 Times(const Mat4& a, const Mat4& b)
{
    Mat4 m = a;
    Mat4Multiply(m, b);
    return m;
}

// The plan place of start after the transform about the pivot.
void PlaceAboutPivot(const Vec3& pivot, const Mat4& op, const Vec3& start, Vec3& pos)
{
    const Vec3 p = PointAboutPivot(pivot, op, start);
    // The height is deliberately not copied: it belongs to the ground probe and the elevation, not
    // to a turn or stretch on the plan.
    pos.x = p.x;
    pos.z = p.z;
}

// Angles (degrees) and mirror flag of a placement matrix, as the move and the animation take
// them: the forward row gives pitch and heading, what is left the roll.
Vec3 AnglesOfMatrix(const Mat4& m, bool& mirrored)
{
    Vec3 rotation{0, 0, 0};
    Mat4Decompose(m, rotation, nullptr, nullptr, &mirrored);
    // The signs mirror BuildMatrix for a model that is not snapped to a surface: it negates the
    // angles about X and Y and uses the one about Z as it is. Changing a sign in one place without
    // the other would turn a model when its angles are read back.
    return {WrapDegrees(-WrapRadians(rotation.x) * kRadToDeg), WrapDegrees(-WrapRadians(rotation.y) * kRadToDeg),
            WrapDegrees(WrapRadians(rotation.z) * kRadToDeg)};
}

// The move record of a placed model: the placement values of the start, so that undo puts the
// angles, size and mirror that a snap may have changed back too.
class TranslateAccessory : public TranslateObj
{
public:
    // The values are copied when the record is made, so it must be created before the move changes
    // the object.
    explicit TranslateAccessory(Accessory* object)
        : TranslateObj(object), base(object->GetBasePosition()), angles(object->angles), size(object->size),
          mirror(object->mirror), elevation(object->elevation)
    {
    }
    Vec3 base;
    Vec3 angles;
    Vec3 size;
    bool mirror;
    float elevation;
};

} // namespace

Accessory::Accessory(const ObjectHandle& handle) : Object(handle) { SetStateBits(kAddedState, true); }

// The part lists hold pointers into the model, so they are emptied before the model is let go.
Accessory::~Accessory()
{
    guideParts.clear();
    previewParts.clear();
    snapPoints.clear();
    mirrorItems.clear();
    materials.Clear();
    model.Reset();
    water.Clear();
}

::Model* Accessory::GetModel() const { return static_cast<::Model*>(model.Get()); }

std::wstring Accessory::ModelPath() const
{
    const ::Model* m = GetModel();
    return m ? StripPathOptions(m->GetPath()) : std::wstring();
}

// ---- Defaults ----

PropList& Accessory::DefaultProps()
{
    // Built on first use and shared by all accessories; RegisterDefaults fills it.
    static PropList table;
    return table;
}

void Accessory::RegisterDefaults()
{
    PropList& table = DefaultProps();
    // A filled table means the defaults are already registered, so repeated calls do nothing.
    if (!table.empty())
        return;
    Object::InitDefaultProps();
    table.Set(Prop(11, LoadStringWithArg(6438, kTypeNameId), kTitleRow, {}, {}, {}, 0, 0));
    // The base class rows are taken over except its title, which would otherwise compete with the
    // title set just above. The base table has to be initialised first for this loop to find its
    // rows.
    for (const Prop& row : Object::DefaultProps())
        if (row.type != kTitleRow)
            table.Set(row);
    table.Set(Prop(12, L"Options", kGroupRow, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(13, kDefaultModel, kModelRow, L"Model", TheEdition().accessoryFolders, LoadStr(5300), kClassId, 0));
    table.Set(Prop::MakeFloat(16, kLengthUnits, 0, 0, -kMaxElevation, kMaxElevation, L"Elevation", 0, 360));
    table.Set(Prop::MakeChoice(15, 0, L"Align to terrain"));
    RegisterDefaultProps(kClassId, table);
}

// ---- Set-up ----

void Accessory::Setup(const std::wstring& path, const Vec3& position, const Vec3& newSize, const Vec3& newAngles,
                      float newElevation, bool align, bool snap, bool even)
{
    // The flags are stored before the model is placed because PlaceModel reads snapToSurf to
    // choose the pivot. The mirror flag is no parameter here; Load sets it itself.
    pos = position;
    angles = newAngles;
    elevation = newElevation;
    alignToTerrain = align;
    snapToSurf = snap;
    scaleEvenly = even;
    const ::Model* current = GetModel();
    // The same model is not loaded again. In that case a new size of nothing keeps the current
    // size, while for a different model it lets PlaceModel choose the natural one.
    if (current && SamePath(current->GetPath(), path)) {
        if (!AllBelow(newSize, 1e-5f))
            size = newSize;
    } else {
        size = newSize;
        PlaceModel(path);
    }
    if (scaleEvenly)
        ApplyScaleEvenly();
    Changed();
}

void Accessory::ApplyScaleEvenly()
{
    // A width typed with the proportions free leaves height and depth as they are; the change
    // is still marked so the model is placed at the new width.
    const Vec3& e = modelExtents;
    if (!scaleEvenly || !(e.x > 0.0f)) {
        Changed();
        return;
    }
    // Width leads and the other two follow from the model's proportions. With extents 10, 20, 5 a
    // width of 30 gives a height of 60 and a depth of 15.
    size.x = std::min(size.x, maxSize);
    size.y = e.y * size.x / e.x;
    size.z = e.z * size.x / e.x;
    // If a side comes out too long, all three are derived again from that side at its limit. With
    // extents 10, 20, 5 and a limit of 50, a width of 30 ends as 25, 50, 12.5. The later depth
    // step can only shrink the height, so the height limit still holds after it.
    if (size.y > maxSize) {
        size.y = maxSize;
        size.x = e.x * maxSize / e.y;
        size.z = e.z * maxSize / e.y;
    }
    if (size.z > maxSize) {
        size.z = maxSize;
        size.x = e.x * maxSize / e.z;
        size.y = e.y * maxSize / e.z;
    }
    Changed();
}

// Replaces the model copy and everything measured from it. It expects size, materials and
// snapToSurf to be set already: a size of nothing is replaced by the model's own, any other size
// is kept.
void Accessory::PlaceModel(const std::wstring& rawPath)
{
    const std::wstring path = MakeRelativePath(rawPath);
    effects.clear();
    ::Model* copy = TheDesignHost().LoadModelCopy(path);
    model.Reset(copy);
    // These lists point at parts of the previous copy and must not outlive it into the next draw
    // or snap.
    guideParts.clear();
    previewParts.clear();
    snapPoints.clear();
    mirrorItems.clear();
    if (!copy || !copy->Root()) {
        // Without a usable model the extents become 1, so that the divisions in BuildMatrix and
        // GetScale stay defined.
        modelExtents = {1, 1, 1};
        pivotOffset = {0, 0, 0};
        if (AllBelow(size, 1e-5f))
            size = modelExtents;
        Changed();
        return;
    }
    materials.ApplyToModel(*copy);
    copy->MarkChanged();
    Box3 b = copy->GetBounds();
    modelExtents = Box3IsEmpty(b) ? Vec3{0, 0, 0} : Vec3{b.maxX - b.minX, b.maxY - b.minY, b.maxZ - b.minZ};
    // The root's matrix is where Rebuild puts the placement. Starting from identity keeps the
    // pivot and the snap frames below relative to the model itself.
    if (!Mat4NearlyEqual(copy->Root()->local, kIdentityMatrix, 1e-5f)) {
        copy->Root()->local = kIdentityMatrix;
        copy->MarkChanged();
    }
    b = copy->GetBounds();
    // The pivot lies at half the model's height and on its vertical axis. Bounds from 0 to 40 in y
    // give (0, 20, 0), so tilting swings the model about its middle rather than its foot.
    pivotOffset = Box3IsEmpty(b) ? Vec3{0, 0, 0} : Vec3{0, (b.minY + b.maxY) / 2, 0};
    snapVertical = false;
    // A model snapped to a surface turns about its own origin, so it has no pivot offset; the path
    // also decides whether it is stood upright first.
    if (snapToSurf) {
        pivotOffset = {0, 0, 0};
        GetSnapToSurfaceMode(path, snapVertical);
    }
    // The extents are divisors later. A flat model, such as a sheet with no thickness, would
    // otherwise give a division by zero.
    modelExtents.x = std::max(modelExtents.x, 0.01f);
    modelExtents.y = std::max(modelExtents.y, 0.01f);
    modelExtents.z = std::max(modelExtents.z, 0.01f);
    if (AllBelow(size, 1e-5f)) {
        size = modelExtents;
        Changed();
    }
    copy->UpdateMatrices();
    std::vector<PartPlacement> found;
    copy->Root()->FindByPrefix(L"preview", found, kIdentityMatrix, true);
    for (const PartPlacement& p : found)
        previewParts.push_back({p.part, p.matrix});
    // Preview parts are guide parts too, so this list is the preview parts followed by the
    // placement parts. Draw relies on that overlap.
    guideParts = previewParts;
    found.clear();
    copy->Root()->FindByPrefix(L"placement", found, kIdentityMatrix, true);
    for (const PartPlacement& p : found)
        guideParts.push_back({p.part, p.matrix});
    for (const PartEntry& g : guideParts)
        g.part->flags &= ~uint32_t(Part::CastsShadow);
    found.clear();
    copy->Root()->FindByPrefix(L"fx_snapmodel", found, kIdentityMatrix, true);
    for (const PartPlacement& p : found) {
        // The frame is a quarter turn about X, then the part's own matrix, then that of its
        // parents. The matrix found with a part does not include the part's own, hence the extra
        // factor.
        Mat4 frame = kIdentityMatrix;
        Mat4RotateX(frame, kPi / 2);
        Mat4Multiply(frame, Times(p.part->local, p.matrix));
        snapPoints.push_back({p.part, frame});
    }
    Changed();
}

std::vector<Mat4> Accessory::SnapFrames() const
{
    std::vector<Mat4> frames;
    for (const PartEntry& s : snapPoints)
        frames.push_back(s.matrix);
    return frames;
}

// Switches the guide parts on or off. The model is marked as changed only when at least one flag
// really flipped, so calling this on each draw is cheap when nothing differs.
void Accessory::ShowGuideParts(bool show)
{
    bool changed = false;
    for (const PartEntry& g : guideParts) {
        const bool visible = g.part->IsVisible();
        if (visible == show)
            continue;
        g.part->flags = show ? (g.part->flags | Part::Visible) : (g.part->flags & ~uint32_t(Part::Visible));
        changed = true;
    }
    if (changed)
        if (::Model* m = GetModel())
            m->MarkChanged();
}

// ---- Ground, terrain and matrix ----

float Accessory::GroundHeightAt(const Vec3& point, Object** hit, int /*mode*/)
{
    // The result is cleared first, so the early return and a probe that finds nothing both report
    // no object.
    if (hit)
        *hit = nullptr;
    if (IsAbsoluteElevation())
        return 0.0f;
    // The height is 0 when there is no open design or the vertical probe hits nothing.
    float height = 0.0f;
    if (Scene* scene = TheDesignHost().OpenDesign()) {
        PickQuery query;
        PickQuery::Init(query, Vec3{point.x, kProbeTop, point.z}, Vec3{point.x, kProbeBottom, point.z},
                        kGroundProbeMask, &SnapSurfaceFilter, nullptr, this, 0);
        scene->PickRay(query);
        if (query.Hit) {
            height = query.HitPoint.y;
            if (hit)
                *hit = query.HitObject;
        }
    }
    // A dragged model climbs onto what it passes but never sinks below where the drag began.
    if (IsEditing() && !snapToSurf)
        height = std::max(pos.y, height);
    // During an edit without surface snapping the result is at least pos.y. With pos.y at 12,
    // ground at 5 gives 12 and ground at 20 gives 20. Rebuild leaves pos.y alone during an edit so
    // that this floor does not creep upwards.
    return height;
}

// Tilts the model to the ground beneath it by setting the angles about X and Z; the heading is
// kept and used as input. The footprint comes from the bounds stored last, centred on pos, and the
// argument plays no part.
void Accessory::AlignToTerrain(const Vec3& /*point*/)
{
    float hx = 0, hz = 0;
    if (!Box3IsEmpty(modelBounds)) {
        hx = (modelBounds.maxX - modelBounds.minX) / 2;
        hz = (modelBounds.maxZ - modelBounds.minZ) / 2;
    }
    const float x = pos.x, z = pos.z;
    Vec3 points[8] = {{x - hx, 0, z - hz}, {x - hx, 0, z + hz}, {x + hx, 0, z + hz}, {x + hx, 0, z - hz},
                      {x, 0, z - hz},      {x, 0, z + hz},      {x + hx, 0, z},      {x - hx, 0, z}};
    // Each of the eight footprint points gets its own ground probe, so the slope follows corners
    // and edge middles, not just the centre.
    for (Vec3& p : points)
        p.y = GroundHeightAt(p, nullptr, 2);
    Vec3 n{0, 1, 0};
    PolygonNormal(n, points, 8);
    Vec3 f{0, 0, 1};
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, -angles.y * kDegToRad);
    f = TransformNormal(f, turn);
    // From the ground normal and the heading come a sideways and a forward direction lying in the
    // slope. With heading 0 and ground rising 30 degrees along +z, the forward direction has y =
    // 0.5 and angles.x becomes -30. Level ground gives 0 for both angles.
    Vec3 r = Cross(n, f);
    if (Length(r) > 1e-5f)
        Vec3Normalize(r);
    Vec3 f2 = Cross(r, n);
    if (Length(f2) > 1e-5f)
        Vec3Normalize(f2);
    // Rounding can push a component just past 1, for which asin has no result, hence the clamp.
    // Tiny values become exactly 0 so level ground leaves no stray tilt.
    auto asinDeg = [](float v) {
        return std::fabs(v) < 1e-5f ? 0.0f : std::asin(std::clamp(v, -1.0f, 1.0f)) * kRadToDeg;
    };
    angles.x = -asinDeg(f2.y);
    angles.z = -asinDeg(r.y);
}

// Adds scale and rotation to m, which the callers pass in as identity; position and elevation are
// added by them afterwards. The order of the steps defines what the three angles mean, so it must
// match the code that reads angles back out of a matrix.
void Accessory::BuildMatrix(Mat4& m)
{
    Vec3 s{size.x / modelExtents.x, size.y / modelExtents.y, size.z / modelExtents.z};
    // A mirrored model is one with its depth scale negated; the stored size itself stays positive.
    if (mirror)
        s.z = -s.z;
    if (IsAbsoluteElevation() || !snapToSurf) {
        Mat4ScaleVec(m, s);
        // The pivot is scaled like the model, since the scale is already in m. With a pivot height
        // of 20 and a height scale of 2, the model is lowered by 40, turned, and raised by 40
        // again.
        const Vec3 p{s.x * pivotOffset.x, s.y * pivotOffset.y, s.z * pivotOffset.z};
        if (!IsZero(p))
            Mat4Translate(m, -p.x, -p.y, -p.z);
        Mat4RotateZ(m, angles.z * kDegToRad);
        Mat4RotateX(m, -angles.x * kDegToRad);
        Mat4RotateY(m, -angles.y * kDegToRad);
        if (!IsZero(p))
            Mat4TranslateVec(m, p);
        return;
    }
    if (snapVertical)
        if (::Model* mod = GetModel(); mod && mod->Root()) {
            // The bounds include the root's matrix, so the current placement is set aside while
            // the bare model is measured, and put back afterwards. The centring and quarter turn
            // go in before the scale.
            const Mat4 kept = mod->Root()->local;
            mod->Root()->local = kIdentityMatrix;
            mod->MarkChanged();
            const Box3 b = mod->GetBounds();
            const float c = Box3IsEmpty(b) ? 0.0f : (b.minY + b.maxY) / 2;
            if (c != 0)
                Mat4Translate(m, 0, -c, 0);
            Mat4RotateX(m, kPi / 2);
            mod->Root()->local = kept;
            mod->MarkChanged();
        }
    Mat4ScaleVec(m, s);
    // For a snapped model the angles mean something else: angles.y spins it about its own upright
    // axis, angles.x then tilts it, and angles.z turns the direction of the tilt. Both outer turns
    // are therefore about Y.
    Mat4RotateY(m, -angles.y * kDegToRad);
    Mat4RotateX(m, -angles.x * kDegToRad);
    Mat4RotateY(m, -angles.z * kDegToRad);
}

void Accessory::SetRootMatrix(const Mat4& m)
{
    ::Model* mod = GetModel();
    if (!mod || !mod->Root())
        return;
    // Nearly equal matrices are left alone, so a rebuild that moves nothing does not mark the
    // model as changed.
    if (!Mat4NearlyEqual(mod->Root()->local, m, 1e-5f)) {
        mod->Root()->local = m;
        mod->MarkChanged();
    }
}

// ---- Rebuild ----

void Accessory::Rebuild()
{
    water.owner = Handle();
    water.Clear();
    ShowGuideParts(true);
    ::Model* mod = GetModel();
    // The animation that carries the object places its model every frame.
    const bool animated = AnimObj::DriverOf(this) != nullptr;
    // Places the model from the stored values. A carried model skips this, or each rebuild would
    // throw it back to its place in the design.
    if (mod && !animated) {
        Vec3 p = pos;
        p.y = GroundHeightAt(pos, nullptr, 2);
        // Must come before BuildMatrix, which uses the angles written here. Surface snapping and
        // absolute elevation both rule terrain alignment out.
        if (!IsAbsoluteElevation() && alignToTerrain && !snapToSurf)
            AlignToTerrain(p);
        Mat4 m = kIdentityMatrix;
        BuildMatrix(m);
        // Outside an edit pos.y takes the ground height. During one it keeps the height the drag
        // began with, which GroundHeightAt uses as its floor.
        if (IsEditing()) {
            pos.x = p.x;
            pos.z = p.z;
        } else {
            pos = p;
        }
        // The elevation goes into the matrix only, never into pos. With ground at 10 and an
        // elevation of 5, pos.y is 10 and the model's origin is drawn at 15; storing 15 would add
        // the elevation again on the next rebuild.
        p.y += elevation;
        if (!IsZero(p))
            Mat4TranslateVec(m, p);
        SetRootMatrix(m);
    }
    mirrorItems.clear();
    if (mod)
        CollectMirrorItems(*mod, mirrorItems);
    // Measured after the root matrix is set, because the bounds are those of the placed model.
    modelBounds = fullBounds = mod ? mod->GetBounds() : kEmptyBox3;
    // The elevation at which the model's lowest point would be level with pos.y. With pos.y 10,
    // elevation 5 and a lowest point at 13, the origin is 2 above the bottom, so the result is 2.
    // Vertical moves snap to it.
    restingElevation = pos.y + elevation - (Box3IsEmpty(modelBounds) ? pos.y : modelBounds.minY);
    Scene* scene = HasState(StateInList) ? TheDesignHost().OpenDesign() : nullptr;
    if (!animated) {
        effects.clear();
        // The effects of the model before go with it; a model placed anew makes its own.
        ReleaseObjectEffects(nullptr, this);
    } else {
        // A carried model's smoke and spray keep their particles in the air through the
        // rebuilds of its ride; everything else is made again.
        std::vector<ObjectHandle> kept;
        // Handles whose effect no longer exists are dropped. Emitters are carried over; other
        // effects are released from the scene and made again from their parts below.
        for (const ObjectHandle& h : effects) {
            Control* control = ObjectTable::ResolveHandle(h, Effect::kClassId);
            if (!control)
                continue;
            if (control->IsKindOf(ParticleEmitter::kClassId))
                kept.push_back(h);
            else if (scene)
                scene->ReleaseObjectHandle(control);
        }
        effects = std::move(kept);
    }
    if (mod && mod->Root() && (!IsEditing() || WantsPartEffects())) {
        std::vector<ModelPartEffect> fx;
        CollectEffectParts(*mod, fx);
        for (const ModelPartEffect& p : fx) {
            // The emitters of a carried model were kept above, so adding particle effects here
            // would put a second one beside them at every rebuild.
            if (animated && scene && EqualNoCase(scene->GetEffectLibrary().GetType(p.name), L"Particle"))
                continue;
            AddPartEffect(p);
        }
    }
    UpdateBounds();
}

bool Accessory::HandleModelPart(const ModelPartEffect& marker)
{
    return AttachPartObject(marker.name, marker.position, marker.matrix);
}

void Accessory::AddPartEffect(const ModelPartEffect& marker)
{
    // Only an accessory of the design's list starts effects in it.
    Scene* scene = HasState(StateInList) ? TheDesignHost().OpenDesign() : nullptr;
    // The part is handled first, even without a scene, so that a basin gets its water when the
    // accessory is not in the design's list. A result of true means the part needs no effect of
    // its own.
    if (HandleModelPart(marker) || !scene)
        return;
    // The model's root carries the placement: the parts' places are the design's.
    if (Effect* effect = scene->AddEffect(marker.name, marker.position, marker.normal, this))
        effects.push_back(effect->Handle());
}

bool Accessory::AttachPartObject(const std::wstring& name, const Vec3& position, const Mat4& /*matrix*/)
{
    static const wchar_t* const kIgnored[] = {L"ripple", L"rip", L"snapsurf", L"atst", L"lt_", L"light_"};
    // These parts are reported as handled, which keeps AddPartEffect from looking for an effect of
    // that name.
    for (const wchar_t* prefix : kIgnored)
        if (PartNameStartsWith(name, prefix))
            return true;
    // A bird part offers the walkthrough's birds a perch, tested at the flock's next refresh;
    // none while a tool edits the model, which is still moving.
    if (PartNameStartsWith(name, L"bird")) {
        if (!IsEditing())
            if (Scene* scene = TheDesignHost().OpenDesign())
                scene->GetBirdFlock().AddCandidate(*this, position);
        return true;
    }
    if (!PartNameStartsWith(name, L"pool"))
        return false;
    // A basin's still water: the part's own mesh at its place in the placed model, whatever
    // matrix a water feature's marker walk hands on.
    ::Model* mod = GetModel();
    // A pool part without a model still counts as handled, so it is not tried as an effect.
    if (!mod || !mod->Root())
        return true;
    const std::wstring full = L"fx_" + name;
    std::vector<PartPlacement> found;
    mod->Root()->FindByPrefix(full, found, kIdentityMatrix, true);
    for (const PartPlacement& p : found) {
        // The search goes by prefix, so looking for fx_pool1 also finds fx_pool10. Only the part
        // with exactly this name, regardless of case, supplies the water, and the first one ends
        // the loop.
        if (!EqualNoCase(p.part->name, full))
            continue;
        std::vector<ModelMesh*> meshes;
        p.part->CollectMeshes(meshes, false, 0);
        // The found matrix is that of the part's parents, so the part's own matrix comes first to
        // give its place in the design.
        Mat4 world = p.part->local;
        Mat4Multiply(world, p.matrix);
        water.AddPartPool(meshes, world, kAccessoryPoolEffect, false, false);
        break;
    }
    return true;
}

void Accessory::OnRemoved()
{
    Object::OnRemoved();
    water.owner = Handle();
    water.Clear();
}

// Keeps two boxes: modelBounds holds the model alone, fullBounds also takes in the water. Resting
// elevation and the terrain footprint use the first, so a wide basin does not affect how the model
// sits.
void Accessory::UpdateBounds()
{
    ::Model* mod = GetModel();
    modelBounds = mod ? mod->GetBounds() : kEmptyBox3;
    fullBounds = modelBounds;
    water.ExtendBounds(fullBounds);
}

// ---- Drawing and picking ----

void Accessory::Draw()
{
    ::Model* mod = GetModel();
    if (!mod)
        return;
    const RenderContext* context = RenderContext::Current();
    const bool designing = context && context->purpose == 1 && !TheRenderHost().WalkthroughRunning();
    if (designing) {
        ShowGuideParts(true);
        const bool perspective = context->viewKind == 2;
        bool changed = false;
        // This has to follow ShowGuideParts(true), which has just switched the preview parts on
        // along with the other guides. In a perspective view they are then hidden again, while the
        // placement parts stay.
        for (const PartEntry& p : previewParts) {
            const bool visible = p.part->IsVisible();
            if (visible == !perspective)
                continue;
            p.part->flags = perspective ? (p.part->flags & ~uint32_t(Part::Visible)) : (p.part->flags | Part::Visible);
            changed = true;
        }
        if (changed)
            mod->MarkChanged();
    } else {
        ShowGuideParts(false);
    }
    mod->Draw(this);
    water.Draw();
}

void Accessory::DrawShadow()
{
    if (::Model* mod = GetModel())
        mod->DrawShadow(this);
}

void Accessory::DrawMasks() { water.DrawMasks(); }

void Accessory::RegisterMirrors()
{
    if (mirrorItems.empty())
        return;
    std::vector<MirrorSurface*> surfaces;
    surfaces.reserve(mirrorItems.size());
    // The list borrows the mirrors for this call; mirrorItems remains their owner.
    for (const std::unique_ptr<MirrorSurface>& item : mirrorItems)
        surfaces.push_back(item.get());
    DrawMirrorItems(surfaces, GetPosition(), modelBounds);
}

void Accessory::DrawGrassBlocker()
{
    if (::Model* mod = GetModel())
        mod->DrawGrassBlocker(true);
}

void Accessory::DrawPlanShadow(PlanShadows& shadows)
{
    if (::Model* mod = GetModel())
        mod->DrawPlanShadow(shadows);
}

Rect2 Accessory::GetViewRect() const
{
    // The render being drawn or, between frames (a rubber band), the view the tools work in: the
    // last render activated is then any render's, the device's own small perspective one as often.
    const RenderContext* context = ShapeViewState::Current().view;
    ::Model* mod = GetModel();
    if (!context || !mod)
        return kEmptyRect2;
    // A basin wider than its model still shows where its water reaches.
    Rect2 rect = kEmptyRect2;
    for (const std::unique_ptr<Water>& element : water.elements) {
        Rect2 covered = kEmptyRect2;
        Rect2FromProjectedBox(covered, element->bounds, *context);
        // Empty rectangles are left out of the union, here and for the model below, so water
        // outside the view cannot distort the result.
        if (!Rect2IsEmpty(covered))
            Rect2Union(rect, covered);
    }
    const Rect2 drawn = mod->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
    if (!Rect2IsEmpty(drawn))
        Rect2Union(rect, drawn);
    return rect;
}

void Accessory::IntersectRay(PickQuery& query)
{
    ::Model* mod = GetModel();
    if (!mod)
        return;
    int small = 0;
    // The hint for small models is set only in pick mode 1, for an unlocked object whose longest
    // side is under 24. A size of 10, 23, 5 qualifies; a longest side of exactly 24 does not.
    if (query.Mode == 1 && !HasState(StateLocked))
        small = std::max({size.x, size.y, size.z}) < 24.0f ? 1 : 0;
    mod->Pick(query, this, small);
    water.RayTest(query, this);
}

// ---- Names and models ----

std::wstring Accessory::GetResourceName() const { return ModelPath(); }

std::wstring Accessory::GetTypeName(int& nameId) const
{
    nameId = kTypeNameId;
    return GetResourceName();
}

// Returns the matrix last given to the model's root, including elevation and any animation, rather
// than one computed from the stored fields. Without a model it is identity.
Mat4 Accessory::GetTransform() const
{
    const ::Model* mod = GetModel();
    return mod && mod->Root() ? mod->Root()->local : kIdentityMatrix;
}

void Accessory::GetModels(std::vector<::Model*>& models) const
{
    if (::Model* mod = GetModel())
        models.push_back(mod);
}

bool Accessory::UsesModel(const std::wstring& path) const
{
    return GetModel() && SamePath(ModelPath(), path);
}

void Accessory::ReloadModelIfPath(const std::wstring& path)
{
    if (!GetModel() || !SamePath(ModelPath(), path))
        return;
    // Clearing the size makes PlaceModel take the natural size of the reloaded model, so a size
    // set earlier is given up here.
    size = {0, 0, 0};
    PlaceModel(ModelPath());
}

void Accessory::SetMaterialPairs(const std::vector<MaterialPair>& pairs)
{
    materials.CopyFrom(pairs);
    // The model is loaded afresh because PlaceModel applies the materials to a new copy. The size
    // is not cleared, so it survives.
    PlaceModel(ModelPath());
}

std::unique_ptr<MaterialSlotList> Accessory::GetMaterialSlots() const
{
    return ModelMaterialSlots(this, GetModel());
}

void Accessory::AddToMaterialList()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(kMaterialCategory, kMaterialItem, GetModel(), 1.0f, 0);
}

void Accessory::ReleaseWalkthroughEffects()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->ReleaseEffects(walkthroughEffects);
    walkthroughEffects.clear();
}

// ---- Properties ----

void Accessory::ListProperties(PropList& list) const
{
    // The title is added only to an empty list; a list that already has rows keeps the title it
    // came with.
    if (list.empty())
        list.Set(Prop(11, LoadStringWithArg(6445, kTypeNameId), kTitleRow, {}, {}, {}, 0, 0));
    list.Set(Prop(12, L"Options", kGroupRow, L"1", ClassName(), {}, 0, 0));
    list.Set(Prop(13, ModelPath(), kModelRow, L"Model", TheEdition().accessoryFolders, LoadStr(5300), ClassId(), kMaterialButtonId));
    list.Set(Prop::MakeFloat(16, kLengthUnits, elevation, 0, -kMaxElevation, kMaxElevation, L"Elevation", 0, 360));
    list.Set(Prop(17, L"Advanced", kGroupRow, L"1", ClassName(), {}, 0, 0));
    list.Set(Prop::MakeFloat(18, kLengthUnits, size.x, 0, minSize, maxSize, L"Width", minSize, softMaxSize));
    // The ids do not follow the axes in order: 18 is x, 20 is z and 19 is y. GetProperty and
    // SetProperty use the same numbers, so the three must be changed together.
    list.Set(Prop::MakeFloat(20, kLengthUnits, size.z, 0, minSize, maxSize, L"Depth", minSize, softMaxSize));
    list.Set(Prop::MakeFloat(19, kLengthUnits, size.y, 0, minSize, maxSize, L"Height", minSize, softMaxSize));
    list.Set(Prop::MakeFloat(21, kAngleUnits, angles.x, 0, -359, 359, L"Rotate about X"));
    list.Set(Prop::MakeFloat(22, kAngleUnits, angles.y, 0, -359, 359, L"Rotate about Y"));
    list.Set(Prop::MakeFloat(23, kAngleUnits, angles.z, 0, -359, 359, L"Rotate about Z"));
    list.Set(Prop::MakeChoice(15, alignToTerrain ? 1 : 0, L"Align to terrain"));
    list.Set(Prop::MakeChoice(14, snapToSurf ? 1 : 0, L"Snap to surface"));
    list.Set(Prop::MakeChoice(24, scaleEvenly ? 1 : 0, L"Scale evenly"));
}

// Gives a property as text and, if values is passed, also the state that changing it would
// overwrite. The entry numbers and their contents are a contract with SetProperty, which reads
// them back on undo.
void Accessory::GetProperty(int id, std::wstring& text, PropUndoData* values) const
{
    auto put = [values](size_t entry, std::vector<uint8_t> bytes) {
        if (!values)
            return;
        // The list grows as needed, so entries may be written in any order, and a null list makes
        // this a no-op.
        if (values->size() <= entry)
            values->resize(entry + 1);
        (*values)[entry] = std::move(bytes);
    };
    switch (id) {
    case 13:
        text = ModelPath();
        if (values) {
            // A change of model also replaces the size and depends on materials and surface
            // snapping, so all of these are stored. Entries 1 and 2 hold the size and the snap
            // flag.
            materials.WriteBlob(*values);
            put(1, BytesOf(&size, sizeof size));
            const uint8_t snap = snapToSurf ? 1 : 0;
            put(2, BytesOf(&snap, 1));
        }
        break;
    case 14:
        text = Printf(L"%d", snapToSurf ? 1 : 0);
        put(0, BytesOf(&angles, sizeof angles));
        put(1, BytesOf(&elevation, sizeof elevation));
        break;
    case 15:
        text = Printf(L"%d", alignToTerrain ? 1 : 0);
        // Changing this flag clears two angles, so the old ones are kept for undo.
        put(0, BytesOf(&angles, sizeof angles));
        break;
    case 16: text = Printf(L"%f", elevation); break;
    // The whole size is stored even for one side, because with even scaling a change to one side
    // alters the others.
    case 18: text = Printf(L"%f", size.x); put(0, BytesOf(&size, sizeof size)); break;
    case 19: text = Printf(L"%f", size.y); put(0, BytesOf(&size, sizeof size)); break;
    case 20: text = Printf(L"%f", size.z); put(0, BytesOf(&size, sizeof size)); break;
    case 21: text = Printf(L"%f", angles.x); break;
    case 22: text = Printf(L"%f", angles.y); break;
    case 23: text = Printf(L"%f", angles.z); break;
    case 24:
        text = Printf(L"%d", scaleEvenly ? 1 : 0);
        put(0, BytesOf(&size, sizeof size));
        break;
    default: break;
    }
}

// Applies a property from text, or restores it when undo values are given. In restoring, the
// stored values win over what the text would lead to, so side effects of the original change are
// taken back too.
void Accessory::SetProperty(int id, const std::wstring& text, const PropUndoData* values)
{
    // An empty list counts as an ordinary change, the same as none at all.
    const bool restoring = values && !values->empty();
    auto clampSize = [this](float v) { return std::clamp(v, minSize, maxSize); };
    switch (id) {
    case 13:
        if (restoring) {
            // Materials, size and snap flag must be back before PlaceModel runs, since it applies
            // the first, keeps the second and picks the pivot by the third.
            materials.ReadBlob(*values);
            size = VecFrom(*values, 1, size);
            if (values->size() > 2 && !(*values)[2].empty())
                snapToSurf = (*values)[2][0] != 0;
        } else {
            // A newly chosen model starts at its own size, which PlaceModel fills in for a size of
            // nothing.
            size = {0, 0, 0};
        }
        PlaceModel(text);
        break;
    case 14:
        snapToSurf = IsFlag(text);
        if (restoring) {
            angles = VecFrom(*values, 0, angles);
            Changed();
            SetElevation(std::clamp(FloatFrom(*values, 1, elevation), -kMaxElevation, kMaxElevation));
        } else {
            Changed();
        }
        break;
    case 15:
        alignToTerrain = IsFlag(text);
        if (restoring) {
            angles = VecFrom(*values, 0, angles);
        } else {
            // The tilt from an earlier alignment is removed, so switching the option off leaves
            // the model upright. Switching it on lets the next rebuild work the tilt out again.
            // The heading is kept.
            angles.x = 0;
            angles.z = 0;
        }
        Changed();
        break;
    case 16: SetElevation(std::clamp(Number(text, elevation), -kMaxElevation, kMaxElevation)); break;
    case 18:
    case 19:
    case 20: {
        if (restoring) {
            size = VecFrom(*values, 0, size);
            Changed();
            break;
        }
        // A size of nothing would make the placement singular: held to the panel's range.
        const float v = clampSize(Number(text, id == 18 ? size.x : id == 19 ? size.y : size.z));
        if (id == 18) {
            size.x = v;
        } else if (id == 19) {
            size.y = v;
            // With even scaling a typed height or depth is first turned into the matching width,
            // and ApplyScaleEvenly derives the rest. With extents 10, 20, 5 a height of 40 gives a
            // width of 20, then 40 and 10.
            if (scaleEvenly)
                size.x = v / modelExtents.y * modelExtents.x;
        } else {
            size.z = v;
            if (scaleEvenly)
                size.x = v / modelExtents.z * modelExtents.x;
        }
        if (id == 18 || scaleEvenly)
            ApplyScaleEvenly();
        else
            Changed();
        break;
    }
    case 21: angles.x = Number(text, angles.x); Changed(); break;
    case 22: angles.y = Number(text, angles.y); Changed(); break;
    case 23: angles.z = Number(text, angles.z); Changed(); break;
    case 24:
        scaleEvenly = IsFlag(text);
        if (restoring) {
            // Even scaling discards the old height and depth, so undo needs the stored size and
            // cannot compute it.
            size = VecFrom(*values, 0, size);
            Changed();
        } else {
            ApplyScaleEvenly();
        }
        break;
    case 17: break;
    default: break;
    }
}

std::unique_ptr<PropDlg> Accessory::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<AccessoryPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

// ---- Persistence ----

void Accessory::Save(PersistStream& s)
{
    Object::Save(s);
    s.WritePath(L"Path", ModelPath());
    s.WriteValue(L"Elevation", FloatToText(elevation, 0));
    s.WriteValue(L"Pos", JoinFloats(pos));
    s.WriteValue(L"Size", JoinFloats(size));
    s.WriteValue(L"Angles", JoinFloats(angles));
    s.WriteValue(L"AlignToTerrain", FlagText(alignToTerrain));
    s.WriteValue(L"SnapToSurf", FlagText(snapToSurf));
    s.WriteValue(L"Aspect", FlagText(scaleEvenly));
    s.WriteValue(L"Mirror", FlagText(mirror));
    s.WriteValue(L"Version", std::to_wstring(kVersion));
    // Materials are written only if some were changed, and the CustMats flag tells Load whether to
    // read them.
    if (materials.CountChanged() != 0) {
        s.WriteValue(L"CustMats", L"1");
        materials.Save(s);
    }
}

// Reads the values into locals, then hands them to Setup in one go, so the model is loaded once
// with everything in place. Missing entries mostly fall back to zero or off.
void Accessory::Load(PersistStream& s)
{
    Object::Load(s);
    std::wstring text, path;
    s.ReadPath(L"Path", path);
    float newElevation = 0;
    if (s.ReadValue(L"Elevation", text))
        newElevation = std::clamp(Number(text, 0), -kMaxElevation, kMaxElevation);
    Vec3 newPos{0, 0, 0}, newSize{0, 0, 0}, newAngles{0, 0, 0};
    if (s.ReadValue(L"Pos", text))
        newPos = ParseTriple(text, {0, 0, 0});
    if (s.ReadValue(L"Size", text))
        newSize = ParseTriple(text, {0, 0, 0});
    if (s.ReadValue(L"Angles", text))
        newAngles = ParseTriple(text, {0, 0, 0});
    // A stored size of nothing asks for the model's own; anything else is held to the range.
    if (!AllBelow(newSize, 1e-5f)) {
        newSize.x = std::clamp(newSize.x, minSize, maxSize);
        newSize.y = std::clamp(newSize.y, minSize, maxSize);
        newSize.z = std::clamp(newSize.z, minSize, maxSize);
    } else {
        newSize = {0, 0, 0};
    }
    // Stored angles may lie outside the usual range: 270 is taken as -90.
    newAngles = {WrapDegrees(newAngles.x), WrapDegrees(newAngles.y), WrapDegrees(newAngles.z)};
    const bool align = s.ReadValue(L"AlignToTerrain", text) && IsFlag(text);
    // Unlike the other flags, a missing entry keeps the object's current setting instead of
    // switching it off.
    bool snap = snapToSurf;
    if (s.ReadValue(L"SnapToSurf", text))
        snap = IsFlag(text);
    const bool even = s.ReadValue(L"Aspect", text) && IsFlag(text);
    // Set directly on the object because Setup does not take it.
    mirror = s.ReadValue(L"Mirror", text) && IsFlag(text);
    int version = 0;
    if (s.ReadValue(L"Version", text))
        version = int(std::wcstol(text.c_str(), nullptr, 10));
    Setup(path, newPos, newSize, newAngles, newElevation, align, snap, even);
    // For versions below 103 the snap flag is decided by the model: it is on if the model has a
    // part whose name begins with fx_snapsurf. That needs the loaded model, so it comes after
    // Setup and overrides the flag read above.
    if (version < 103) {
        s.ReadValue(L"EnableBump");
        bool hasSnapSurf = false;
        if (::Model* mod = GetModel(); mod && mod->Root()) {
            std::vector<PartPlacement> found;
            mod->Root()->FindByPrefix(L"fx_snapsurf", found, kIdentityMatrix, true);
            hasSnapSurf = !found.empty();
        }
        snapToSurf = hasSnapSurf;
        snapVertical = false;
    }
    // The saved materials are read against the model, so they can only be loaded once Setup has
    // placed it.
    if (s.ReadValue(L"CustMats", text) && std::wcstol(text.c_str(), nullptr, 10) > 0)
        if (::Model* mod = GetModel())
            materials.Load(s, *mod, false);
    Changed();
}

// ---- Transforms ----

Vec3 Accessory::GetScale() const
{
    // The extents are at least 0.01 for a loaded model and 1 otherwise, so nothing divides by
    // zero. The sign of a mirrored model is not part of this scale.
    return {size.x / modelExtents.x, size.y / modelExtents.y, size.z / modelExtents.z};
}

void Accessory::SetElevation(float value)
{
    // A value that is not finite would spoil the whole root matrix, so it becomes 0.
    elevation = std::isfinite(value) ? value : 0.0f;
    Changed();
}

int Accessory::MapMoveMode(int mode) const
{
    return mode == 5 && snapToSurf && !IsAbsoluteElevation() ? 15 : mode;
}

std::unique_ptr<TranslateObj> Accessory::NewTranslateObj() { return NewTranslateRecord(); }
std::unique_ptr<TranslateObj> Accessory::NewTranslateRecord() { return std::make_unique<TranslateAccessory>(this); }

void Accessory::ApplyTranslate(TranslateObj& record)
{
    const auto* own = dynamic_cast<TranslateAccessory*>(&record);
    // The record's own start position is preferred; a record of another type supplies its centre
    // instead.
    Translate(record.savedTransform, own ? own->base : record.centre, record.offset, record.flag != 0,
              record.snap != 0);
}

void Accessory::RestoreTranslate(TranslateObj& record)
{
    const auto* own = dynamic_cast<TranslateAccessory*>(&record);
    if (!own) {
        Object::RestoreTranslate(record);
        return;
    }
    // The height is not put back: outside an edit Rebuild takes it from the ground at the restored
    // place.
    pos.x = own->base.x;
    pos.z = own->base.z;
    angles = own->angles;
    size = own->size;
    mirror = own->mirror;
    elevation = own->elevation;
    Changed();
}

void Accessory::Translate(const Mat4& saved, const Vec3& origin, const Vec3& offset, bool verticalOnly, bool snap)
{
    if (verticalOnly) {
        // In a vertical move origin.y is taken as the starting elevation, and the plan position
        // stays untouched. An origin of 5 with an offset of 3 gives 8, whatever earlier steps of
        // the same drag had set.
        elevation = origin.y + offset.y;
        // Close to the resting elevation the model settles on it exactly, which brings its lowest
        // point level with pos.y.
        if (snap && !Box3IsEmpty(modelBounds) && std::fabs(elevation - restingElevation) < Box3SnapTolerance(modelBounds))
            elevation = restingElevation;
        Changed();
        return;
    }
    // Computed from the start of the move, not from the current position, so repeated calls during
    // a drag do not add up.
    pos.x = origin.x + offset.x;
    pos.z = origin.z + offset.z;
    if (snap && IsSelected() && HasSnapPoints()) {
        int selected = 0;
        if (Scene* scene = TheDesignHost().OpenDesign())
            for (Object* o : scene->GetObjectList().UpdateOrder()) {
                if (!o)
                    break;
                if (o->IsSelected() && !o->HasState(StateNoSelectAll))
                    ++selected;
            }
        // Matching snap points may turn the model, so it is done only when a single object is
        // selected; several moved together keep their arrangement.
        if (selected == 1) {
            // The match is sought for the placement the model would have after the plain move: the
            // saved matrix shifted by the offset.
            Mat4 m = saved;
            if (!IsZero(offset))
                Mat4TranslateVec(m, offset);
            Mat4 result = kIdentityMatrix;
            if (FindSnapModelMatch(this, m, SnapFrames(), modelBounds, result)) {
                bool mirrored = false;
                angles = AnglesOfMatrix(result, mirrored);
                mirror = mirrored;
                const Vec3 at = RowOf(result, 3);
                pos.x = at.x;
                pos.z = at.z;
                // The probe uses the matched x and z, so those are stored first. The elevation is
                // what remains above the ground: a match at height 30 over ground at 10 gives 20.
                elevation = at.y - GroundHeightAt(pos, nullptr, 2);
            }
        }
    }
    Changed();
}

void Accessory::Rotate(const Mat4& /*saved*/, const Vec3& pivot, const Vec3& start, float startHeading,
                       float rotation)
{
    // The rotation is in radians and counts from the start of the gesture; start and startHeading
    // are the values from then, so each call replaces the last one's result.
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, rotation);
    PlaceAboutPivot(pivot, turn, start, pos);
    // The rotation is subtracted because BuildMatrix negates the heading. From heading 0, a
    // rotation of half pi stores -90, which BuildMatrix turns into +90 again.
    angles.y = WrapRadians(startHeading - rotation) * kRadToDeg;
    Changed();
}

void Accessory::Scale(const Mat4& /*saved*/, const Vec3& pivot, const Vec3& start, const Vec3& startFactors,
                      const Vec3& delta)
{
    Vec3 f{1 + delta.x, 1 + delta.y, 1 + delta.z};
    Mat4 stretch = kIdentityMatrix;
    Mat4Scale(stretch, f.x, f.y, f.z);
    PlaceAboutPivot(pivot, stretch, start, pos);
    // The stretch is applied to the factors at the start of the gesture. A delta of 0.5 on a start
    // factor of 2 gives 3, and with an extent of 10 a size of 30.
    f = {f.x * startFactors.x, f.y * startFactors.y, f.z * startFactors.z};
    if (scaleEvenly) {
        // Even scaling gives all sides the largest of the resulting factors: 3, 2, 2 becomes 3, 3,
        // 3.
        const float largest = std::max({f.x, f.y, f.z});
        f = {largest, largest, largest};
    }
    size = {std::clamp(f.x * modelExtents.x, minSize, maxSize), std::clamp(f.y * modelExtents.y, minSize, maxSize),
            std::clamp(f.z * modelExtents.z, minSize, maxSize)};
    Changed();
}

void Accessory::TransformShape(const Mat4& t)
{
    // The current placement is rebuilt from the stored fields, combined with t, and taken apart
    // again into fields. The elevation is not put into the matrix, so it stays as stored.
    Mat4 m = kIdentityMatrix;
    BuildMatrix(m);
    if (!IsZero(pos))
        Mat4TranslateVec(m, pos);
    Mat4Multiply(m, t);
    if (IsAbsoluteElevation() || !snapToSurf) {
        Vec3 rotation{0, 0, 0}, translation{0, 0, 0}, scale{1, 1, 1};
        bool mirrored = false;
        Mat4Decompose(m, rotation, &translation, &scale, &mirrored);
        // A nearly singular matrix would leave a size of nothing: held to the range as Scale does.
        size = {std::clamp(scale.x * modelExtents.x, minSize, maxSize),
                std::clamp(scale.y * modelExtents.y, minSize, maxSize),
                std::clamp(scale.z * modelExtents.z, minSize, maxSize)};
        angles = {WrapDegrees(-rotation.x * kRadToDeg), WrapDegrees(-rotation.y * kRadToDeg),
                  WrapDegrees(rotation.z * kRadToDeg)};
        // A position that is not finite is rejected and the old one kept.
        if (std::isfinite(translation.x) && std::isfinite(translation.y) && std::isfinite(translation.z))
            pos = translation;
        mirror = mirrored;
    } else {
        // For a snapped model only the direction of its upright axis is read: angles.x becomes its
        // tilt and angles.z the direction of that tilt, the roles BuildMatrix gives them. The spin
        // in angles.y and the size are left as they are.
        Vec3 u = RowOf(m, 1);
        Vec3Normalize(u);
        float pitch = PitchAngle(u) + kPi / 2;
        float heading = HeadingAngle(u) + kPi / 2 + kPi;
        // An axis that points straight up or down has no compass direction, so its heading is set
        // to 0 instead of whatever rounding would give.
        if (std::fabs(u.y) < 1e-5f)
            pitch += kPi;
        else if (std::fabs(u.y) > 0.99999f)
            heading = 0;
        else
            pitch = -pitch;
        angles.x = WrapDegrees(-pitch * kRadToDeg);
        angles.z = WrapDegrees(-heading * kRadToDeg);
        mirror = !mirror;
        TransformPoint(pos, t);
    }
    Changed();
}

// Shows the model at a place given by an animation, a followed by b, without altering the design's
// placement. Changed() is not called; the bounds are refreshed here directly.
void Accessory::SetAnimTransform(const Mat4& a, const Mat4& b)
{
    const Vec3 keptPos = pos, keptAngles = angles;
    const bool keptMirror = mirror;
    const Mat4 m = Times(a, b);
    pos = RowOf(m, 3);
    bool mirrored = false;
    angles = AnglesOfMatrix(m, mirrored);
    mirror = mirrored;
    // The matrix goes to the model as it is, so the size and elevation fields play no part in what
    // is shown.
    SetRootMatrix(m);
    // The carried model is drawn where the carrier puts it; its bounds follow.
    if (::Model* mod = GetModel()) {
        modelBounds = fullBounds = mod->GetBounds();
        UpdateBounds();
    }
    // The carried position, angles and mirror flag hold only during this call. Putting the
    // design's values back lets saving, and a rebuild after the ride, work from the original
    // place.
    pos = keptPos;
    angles = keptAngles;
    mirror = keptMirror;
}
