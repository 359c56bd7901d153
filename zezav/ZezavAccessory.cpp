/*
 * Shows a model in the plan through a perspective camera of its own, while the object's position
 * stays at height 0. Loading, property edits and drags store position, size and angles and mark
 * the object changed; Rebuild then turns these into the root part's matrix and measures the bounds
 * from the result. A size of all zeros means that the model still has to be fitted, which happens
 * in the next rebuild. Drawing, the view rectangle and picking share MakeZezavCamera, so a click
 * is tested against the picture the user sees. Sizes are in world units and become scale factors
 * by division by the model's extents.
 */
#include "zezav/ZezavAccessory.h"

#include "catalog/PlacementText.h"
#include "core/GeomTests.h"
#include "core/MathConst.h"
#include "core/PickQuery.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "core/Vec2.h"
#include "core/ViewRect.h"
#include "document/DocumentHost.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/MaterialSlots.h"
#include "objects/SurfaceSnap.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "plan/dimensions/LineDrawing.h"
#include "render/Camera.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"
#include "render/View.h"
#include "settings/Settings.h"
#include "zezav/ZezavAccessoryPropDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {
enum ZezavAccessoryRowType { kZaTitle = 0, kZaGroup = 1, kZaFloat = 4, kZaModel = 6, kZaCheck = 12 };
constexpr int kZaPlainUnits = 0, kZaAngleUnits = 3;
constexpr float kZaDegToRad = 0.017453292f;
constexpr float kZaRadToDeg = 57.295776f;
constexpr int kZaTypeName = 6428;      // "Accessory"
constexpr int kZaDescription = 6536;   // "Accessory"
constexpr int kZaMaterialCategory = 6066, kZaMaterialItem = 6071;
constexpr float kZaDefaultLargest = 50.0f;

// A component that is not a number fails the comparison, so such a vector does not count as small.
bool ZaAllBelow(const Vec3& v, float limit)
{
    return std::fabs(v.x) < limit && std::fabs(v.y) < limit && std::fabs(v.z) < limit;
}

// The fallback serves only infinite or not-a-number results. Text without a number reads as 0, and
// "1e12" is cut to 1e9.
float ZaNumber(const std::wstring& text, float fallback)
{
    const double v = std::wcstod(text.c_str(), nullptr);
    return std::isfinite(v) ? float(std::clamp(v, -1e9, 1e9)) : fallback;
}

bool ZaFlag(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10) > 0; }

std::wstring ZaFormat(const wchar_t* format, double value)
{
    // The longest float printed with %f takes 47 characters: a sign, 39 digits, the point and six
    // decimals. The buffer holds that with its terminator.
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, value);
    return buffer;
}

// Takes the raw memory of the vector. ZaSizeFrom copies it back in the same layout, so the two
// have to change together.
std::vector<uint8_t> ZaSizeBytes(const Vec3& size)
{
    std::vector<uint8_t> bytes(sizeof size);
    std::memcpy(bytes.data(), &size, sizeof size);
    return bytes;
}

// The three floats of a values slot; the fallback when the slot lacks them or they are not
// finite.
Vec3 ZaSizeFrom(const PropUndoData& values, size_t slot, const Vec3& fallback)
{
    if (slot >= values.size() || values[slot].size() < sizeof(Vec3))
        return fallback;
    Vec3 v;
    std::memcpy(&v, values[slot].data(), sizeof v);
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : fallback;
}

// A null list means the caller wants no undo data. The list grows with empty slots as needed, so
// slots may be written in any order.
void ZaPut(PropUndoData* values, size_t slot, std::vector<uint8_t> bytes)
{
    if (!values)
        return;
    if (values->size() <= slot)
        values->resize(slot + 1);
    (*values)[slot] = std::move(bytes);
}

// Brings an angle into the range from -pi up to, but not including, pi. For 4 the sum 7.14 leaves
// 0.86 after fmod, which gives -2.28, the same direction.
float ZaWrapRadians(float r)
{
    if (!std::isfinite(r))
        return 0.0f;
    r = std::fmod(r + kPi, 2 * kPi);
    // fmod keeps the sign of its first argument, so a negative remainder needs one full turn
    // added: -4 gives -0.86, then 5.42, then 2.28.
    if (r < 0)
        r += 2 * kPi;
    return r - kPi;
}

// The tolerance lets matrices that differ only by rounding count as equal, so they cause neither a
// write nor a change mark.
bool ZaDiffers(const Mat4& a, const Mat4& b) { return !Mat4NearlyEqual(a, b, 1e-5f); }

float ZaFinite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

Vec3 ZaFiniteVec(const Vec3& v)
{
    return {ZaFinite(v.x, 0.0f), ZaFinite(v.y, 0.0f), ZaFinite(v.z, 0.0f)};
}
} // namespace

ZezavAccessory::ZezavAccessory(const ObjectHandle& handle) : ZezavObject(handle) {}

ZezavAccessory::~ZezavAccessory()
{
    materials.Clear();
    m_model.Reset();
}

// The cast relies on m_model holding nothing but a Model, which is what SetModel puts there.
Model* ZezavAccessory::GetModel() const { return static_cast<Model*>(m_model.Get()); }

std::wstring ZezavAccessory::GetModelPath() const
{
    const Model* model = GetModel();
    return model ? StripPathOptions(model->GetPath()) : std::wstring();
}

// ---- Class defaults ----

PropList& ZezavAccessory::DefaultProps()
{
    // Built at the first call, so its use does not depend on the order in which source files
    // initialise their statics.
    static PropList table;
    return table;
}

// Copies the base class's default rows without their title, so the title the caller has set stays.
// The base table is initialised first because its rows are read right after. With modelRows false,
// rows 12, 13 and 16 are left to the caller.
void ZezavAccessory::AppendDefaultRows(PropList& table, bool modelRows)
{
    ZezavObject::InitDefaultProps();
    for (const Prop& row : ZezavObject::DefaultProps())
        if (row.type != kZaTitle)
            table.Set(row);
    if (!modelRows)
        return;
    table.Set(Prop(12, StringTable::Text(6228), kZaGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(13, kDefaultModel, kZaModel, StringTable::Text(6329), kModelFolders, StringTable::Text(5300),
                   kClassId, 0));
    table.Set(Prop::MakeChoice(16, 1, StringTable::Text(6551)));
}

void ZezavAccessory::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table means an earlier call has done the work, so the rows are registered once
    // however often this is called.
    if (!table.empty())
        return;
    table.Set(Prop(11, LoadStringWithArg(6438, kZaTypeName), kZaTitle, {}, {}, {}, 0, 0));
    AppendDefaultRows(table, true);
    RegisterDefaultProps(kClassId, table);
}

// ---- Document ----

void ZezavAccessory::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WritePath(L"Path", GetModelPath());
    stream.WriteValue(L"Pos", JoinFloats(Pos));
    stream.WriteValue(L"Size", JoinFloats(Size));
    stream.WriteValue(L"Angles", JoinFloats(Angles));
    stream.WriteFloat(L"Persp", Persp);
    stream.WriteValue(L"PerspOffset", std::wstring(FloatToText(PerspOffset[0], 0)) + L"," +
                                          FloatToText(PerspOffset[1], 0));
    stream.WriteInt(L"Aspect", Aspect ? 1 : 0);
    stream.WriteUnsigned(L"RenderPriority", m_renderPriority);
    stream.WriteInt(L"Shadow", Shadow ? 1 : 0);
    stream.WriteInt(L"Version", kVersion);
    stream.WriteInt(L"OldMethod", OldMethod ? 1 : 0);
    // The flag goes out ahead of the slots because Load reads it to learn whether slot data is
    // there. Without changed materials neither is written.
    if (materials.CountChanged() != 0) {
        stream.WriteValue(L"CustMats", L"1");
        materials.Save(stream);
    }
}

// The order matters towards the end: the size is settled before the model arrives, and the
// material slots are read after it because they are matched against the loaded model.
void ZezavAccessory::Load(PersistStream& stream)
{
    Object::Load(stream);
    std::wstring path, text;
    stream.ReadPath(L"Path", path);
    // A damaged design's values that are not numbers take the defaults.
    Pos = stream.ReadValue(L"Pos", text) ? ZaFiniteVec(ParseTriple(text, {0, 0, 0})) : Vec3{0, 0, 0};
    Pos.y = 0.0f;
    Size = stream.ReadValue(L"Size", text) ? ZaFiniteVec(ParseTriple(text, {0, 0, 0})) : Vec3{0, 0, 0};
    Angles = stream.ReadValue(L"Angles", text) ? ZaFiniteVec(ParseTriple(text, {0, 0, 0})) : Vec3{0, 0, 0};
    Persp = kDefaultPersp;
    if (stream.ReadValue(L"Persp", text))
        Persp = ZaNumber(text, kDefaultPersp);
    Persp = std::clamp(Persp, 10.0f, 90.0f);
    PerspOffset[0] = PerspOffset[1] = 0.0f;
    if (stream.ReadValue(L"PerspOffset", text)) {
        float x = 0, y = 0;
        // Both numbers have to parse, otherwise both offsets stay 0.
        if (std::swscanf(text.c_str(), L"%f,%f", &x, &y) == 2) {
            PerspOffset[0] = ZaFinite(x, 0.0f);
            PerspOffset[1] = ZaFinite(y, 0.0f);
        }
    }
    int32_t value = 0;
    // A missing key turns Aspect off, whereas a missing Shadow key below leaves that switch as it
    // was.
    Aspect = stream.ReadInt(L"Aspect", value) && value > 0;
    uint32_t priority = m_renderPriority;
    stream.ReadUnsigned(L"RenderPriority", priority);
    m_renderPriority = LoadedRenderPriority(priority);
    if (stream.ReadInt(L"Shadow", value))
        Shadow = value > 0;
    int32_t version = 0;
    stream.ReadInt(L"Version", version);
    // Without the key the design is taken to use the old order of turns, see PlacementMatrix.
    OldMethod = stream.ReadInt(L"OldMethod", value) ? value > 0 : true;
    // Data below version 100 holds the heading with the opposite sign.
    if (version < 100)
        Angles.y = -Angles.y;
    // A size of all zeros must stay zero here: ClampSize would raise it to 1 on each axis, and
    // UpdatePlacement would no longer see that the model needs its first fit.
    if (!ZaAllBelow(Size, 1e-5f))
        ClampSize();
    LoadModel(path);
    if (stream.ReadValue(L"CustMats", text) && ZaFlag(text))
        if (Model* model = GetModel()) {
            // LoadModel has already applied the materials held before this point, so the ones just
            // read are applied in a second step.
            materials.Load(stream, *model, false);
            materials.ApplyToModel(*model);
        }
    MarkChanged(1);
}

// ---- Models ----

void ZezavAccessory::SetModel(Model* model)
{
    m_model.Reset(model);
    extents = {1, 1, 1};
    if (model) {
        materials.ApplyToModel(*model);
        model->MarkChanged();
        // Without a model, or with empty bounds, the extents stay 1 on each axis, so scale factors
        // then equal the sizes.
        const Box3 box = model->GetBounds();
        if (!Box3IsEmpty(box))
            extents = {box.maxX - box.minX, box.maxY - box.minY, box.maxZ - box.minZ};
        model->UpdateMatrices();
        if (Part* root = model->Root()) {
            std::vector<Part*> parts;
            root->CollectDescendants(parts);
            root->sortDepth = 0.0f;
            for (Part* part : parts)
                part->sortDepth = 0.0f;
        }
    }
    // A flat model has an extent of 0 on one axis. The lower limit of 0.01 keeps the divisions by
    // extents in GetScale and the size methods finite.
    extents = {std::max(extents.x, 0.01f), std::max(extents.y, 0.01f), std::max(extents.z, 0.01f)};
    MarkChanged(1);
}

void ZezavAccessory::LoadModel(const std::wstring& path)
{
    SetModel(TheDesignHost().LoadModelCopy(MakeRelativePath(path)));
}

// The reported model is the shared one that the object's own copy was made from, hence the
// comparison with baseModel and not with the copy itself.
void ZezavAccessory::OnModelReloaded(Model* model, const std::wstring& path)
{
    const Model* own = GetModel();
    if (!own || !model || own->baseModel.Get() != model)
        return;
    // The new file may have other proportions, so the old size is dropped and the next rebuild
    // fits the model afresh.
    Size = {0, 0, 0};
    MarkChanged(1);
    LoadModel(path);
}

// Finds the object's model by file name where OnModelReloaded compares the model itself. It loads
// by the object's own path; the argument serves only for the test.
void ZezavAccessory::OnModelFileChanged(const std::wstring& path)
{
    if (UsesModel(path)) {
        Size = {0, 0, 0};
        MarkChanged(1);
        LoadModel(GetModelPath());
    }
}

// Both paths lose their options and become relative before they are compared without regard to
// case, so different spellings of one file match. Without a model the answer is false.
bool ZezavAccessory::UsesModel(const std::wstring& path) const
{
    return GetModel() && CompareNoCase(MakeRelativePath(GetModelPath()), MakeRelativePath(StripPathOptions(path))) == 0;
}

void ZezavAccessory::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        models.push_back(model);
}

// The pairs have to be stored before the load, because SetModel applies the stored materials to
// the copy it receives. The size is kept, as the model's shape stays the same.
void ZezavAccessory::SetMaterialPairs(const std::vector<MaterialPair>& pairs)
{
    materials.CopyFrom(pairs);
    LoadModel(GetModelPath());
}

std::unique_ptr<MaterialSlotList> ZezavAccessory::GetMaterialSlots() const
{
    return ModelMaterialSlots(this, GetModel());
}

void ZezavAccessory::AddToMaterialList()
{
    if (Scene* scene = TheDesignHost().OpenDesign())
        scene->AddMaterialListModelItem(kZaMaterialCategory, kZaMaterialItem, GetModel(), 1.0f, 0);
}

std::wstring ZezavAccessory::GetDescription(int& nameId) const
{
    nameId = kZaDescription;
    return GetModelPath();
}

// ---- Sizes ----

void ZezavAccessory::ClampSize()
{
    // Values that are not finite become 0 here and then 1 in the last step, so the comparisons in
    // between work on real numbers.
    Size = ZaFiniteVec(Size);
    const float m = std::max({Size.x, Size.y, Size.z});
    // An oversized model is shrunk as a whole to keep its proportions. With a limit of 1000,
    // (2000, 100, 1) becomes (1000, 50, 0.5); only the last step, which lifts 0.5 to 1, changes
    // the proportions.
    if (m > sizeLimit) {
        const float f = sizeLimit / m;
        Size = {Size.x * f, Size.y * f, Size.z * f};
    }
    Size = {std::clamp(Size.x, 1.0f, sizeLimit), std::clamp(Size.y, 1.0f, sizeLimit),
            std::clamp(Size.z, 1.0f, sizeLimit)};
}

// The width leads and the other two sides follow the model's proportions. With extents (2, 1, 4)
// and a width of 10, the depth z becomes 20 and the height y 5. An edit of another side therefore
// has to set the width first.
void ZezavAccessory::ApplyScaleEvenly()
{
    Size.z = Size.x / extents.x * extents.z;
    Size.y = Size.x / extents.x * extents.y;
    ClampSize();
}

// Gives the longest side 50 units and keeps the proportions: extents (2, 1, 4) have a factor of
// 12.5 and give (25, 12.5, 50).
void ZezavAccessory::ApplyDefaultSize()
{
    const float largest = std::max({extents.x, extents.y, extents.z});
    const float f = kZaDefaultLargest / largest;
    Size = {extents.x * f, extents.y * f, extents.z * f};
}

Vec3 ZezavAccessory::GetScale() const
{
    // The extents are at least 0.01, so the division is defined. Before the first fit the factors
    // are 0, which is why UpdatePlacement settles the size before it builds the matrix.
    return {Size.x / extents.x, Size.y / extents.y, Size.z / extents.z};
}

// ---- Properties ----

void ZezavAccessory::ListProperties(PropList& rows) const
{
    // A list that already has rows keeps its own title.
    if (rows.empty())
        rows.Set(Prop(11, LoadStringWithArg(6445, kZaTypeName), kZaTitle, {}, {}, {}, 0, 0));
    rows.Set(Prop(12, StringTable::Text(6228), kZaGroup, L"1", {}, {}, 0, 0));
    rows.Set(Prop(13, GetModelPath(), kZaModel, StringTable::Text(6329), kModelFolders, StringTable::Text(5300),
                  ClassId(), kMaterialsCode));
    rows.Set(Prop(15, StringTable::Text(6229), kZaGroup, L"1", ClassName(), {}, 0, 0));
    rows.Set(Prop::MakeFloat(17, kZaPlainUnits, Size.x, 0, 1.0f, sizeLimit, StringTable::Text(6373), 1.0f,
                             softSizeLimit));
    // Row 19 edits Size.z and stands before row 18, which edits Size.y. The ids, not the
    // positions, link the rows to GetProperty and SetProperty.
    rows.Set(Prop::MakeFloat(19, kZaPlainUnits, Size.z, 0, 1.0f, sizeLimit, StringTable::Text(6375), 1.0f,
                             softSizeLimit));
    rows.Set(Prop::MakeFloat(18, kZaPlainUnits, Size.y, 0, 1.0f, sizeLimit, StringTable::Text(6374), 1.0f,
                             softSizeLimit));
    rows.Set(Prop::MakeFloat(20, kZaAngleUnits, Angles.x, 0, -180, 180, StringTable::Text(6245), 0, 70));
    rows.Set(Prop::MakeFloat(21, kZaAngleUnits, Angles.y, 0, -180, 180, StringTable::Text(6246)));
    rows.Set(Prop::MakeFloat(22, kZaAngleUnits, Angles.z, 0, -180, 180, StringTable::Text(6247)));
    rows.Set(Prop::MakeChoice(23, Aspect ? 1 : 0, StringTable::Text(6320)));
    rows.Set(Prop::MakeChoice(16, Shadow ? 1 : 0, StringTable::Text(6551)));
    rows.Set(Prop(24, StringTable::Text(6214), kZaGroup, L"0", ClassName(), {}, 0, 0));
    rows.Set(Prop::MakeFloat(25, kZaAngleUnits, Persp, 0, 10, 90, StringTable::Text(6530)));
    rows.Set(Prop::MakeFloat(26, kZaPlainUnits, PerspOffset[0], 0, -100, 100, StringTable::Text(6332)));
    rows.Set(Prop::MakeFloat(27, kZaPlainUnits, PerspOffset[1], 0, -100, 100, StringTable::Text(6333)));
}

// Gives a row's value as text and, when undo is wanted, what SetProperty needs beyond that text to
// restore the former state. Ids not handled here leave value untouched.
void ZezavAccessory::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 13:
        value = GetModelPath();
        if (undo) {
            PropUndoData blobs;
            materials.WriteBlob(blobs);
            // Slot 0 is filled even when there is no material data, so the size is found in slot
            // 1, where SetProperty looks for it.
            ZaPut(undo, 0, blobs.empty() ? std::vector<uint8_t>() : blobs[0]);
            ZaPut(undo, 1, ZaSizeBytes(Size));
        }
        return;
    case 16: value = ZaFormat(L"%d", Shadow ? 1 : 0); return;
    // All three sizes are recorded for one edited side, because even scaling and the size limit
    // can change the other two with it.
    case 17: value = ZaFormat(L"%f", Size.x); ZaPut(undo, 0, ZaSizeBytes(Size)); return;
    case 18: value = ZaFormat(L"%f", Size.y); ZaPut(undo, 0, ZaSizeBytes(Size)); return;
    case 19: value = ZaFormat(L"%f", Size.z); ZaPut(undo, 0, ZaSizeBytes(Size)); return;
    case 20: value = ZaFormat(L"%f", Angles.x); return;
    case 21: value = ZaFormat(L"%f", Angles.y); return;
    case 22: value = ZaFormat(L"%f", Angles.z); return;
    case 23: value = ZaFormat(L"%d", Aspect ? 1 : 0); ZaPut(undo, 0, ZaSizeBytes(Size)); return;
    case 25: value = ZaFormat(L"%f", Persp); return;
    case 26: value = ZaFormat(L"%f", PerspOffset[0]); return;
    case 27: value = ZaFormat(L"%f", PerspOffset[1]); return;
    default: return;
    }
}

// Applies a typed value or, when undo data is present, restores a recorded state. While restoring,
// the recorded sizes take precedence over the text.
void ZezavAccessory::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    const bool restoring = undo && !undo->empty();
    switch (id) {
    case 13:
        if (restoring) {
            // The materials are read back before LoadModel runs, since SetModel applies them to
            // the new copy. A missing or damaged size slot gives zeros and so a new fit.
            PropUndoData blobs{(*undo)[0]};
            materials.ReadBlob(blobs);
            Size = ZaSizeFrom(*undo, 1, {0, 0, 0});
        } else {
            // Another model has other extents, so its size is left to the fit in the next rebuild.
            Size = {0, 0, 0};
        }
        LoadModel(value);
        return;
    case 16: Shadow = ZaFlag(value); return;
    case 17:
    case 18:
    case 19:
        if (restoring) {
            Size = ZaSizeFrom(*undo, 0, Size);
            MarkChanged(1);
            return;
        }
        if (id == 17) {
            Size.x = ZaNumber(value, Size.x);
        } else if (id == 18) {
            Size.y = ZaNumber(value, Size.y);
            // The new height is first expressed as a width, from which ApplyScaleEvenly derives
            // the rest. With extents (2, 1, 4) a height of 10 gives a width of 20 and a depth of
            // 40.
            if (Aspect)
                Size.x = Size.y / extents.y * extents.x;
        } else {
            Size.z = ZaNumber(value, Size.z);
            if (Aspect)
                Size.x = Size.z / extents.z * extents.x;
        }
        if (Aspect)
            ApplyScaleEvenly();
        ClampSize();
        MarkChanged(1);
        return;
    case 20: Angles.x = ZaNumber(value, Angles.x); MarkChanged(1); return;
    case 21: Angles.y = ZaNumber(value, Angles.y); MarkChanged(1); return;
    case 22: Angles.z = ZaNumber(value, Angles.z); MarkChanged(1); return;
    case 23:
        // Turning the switch on adapts height and depth to the present width; turning it off
        // changes no size. Undo therefore needs the recorded sizes to bring the earlier
        // proportions back.
        Aspect = ZaFlag(value);
        if (restoring)
            Size = ZaSizeFrom(*undo, 0, Size);
        else if (Aspect)
            ApplyScaleEvenly();
        MarkChanged(1);
        return;
    // The camera rows are read at the next draw: nothing to rebuild.
    case 25: Persp = std::clamp(ZaNumber(value, Persp), 10.0f, 90.0f); return;
    case 26: PerspOffset[0] = ZaNumber(value, PerspOffset[0]); return;
    case 27: PerspOffset[1] = ZaNumber(value, PerspOffset[1]); return;
    default: return;
    }
}

std::unique_ptr<PropDlg> ZezavAccessory::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<ZezavAccessoryPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

// ---- Placement ----

Mat4 ZezavAccessory::PlacementMatrix(const Vec3& c, bool turnUp) const
{
    // Each call appends its step after the earlier ones, so the order of the lines is the order in
    // which a point is moved.
    const Vec3 s = GetScale();
    Mat4 m = kIdentityMatrix;
    if (!OldMethod) {
        // The model's centre is moved to the origin before scaling and turning, so every turn runs
        // about the centre, and the centre ends up at Pos.
        Mat4Translate(m, -c.x, -c.y, -c.z);
        Mat4Scale(m, s.x, s.y, s.z);
        Mat4RotateY(m, -Angles.y * kZaDegToRad);
        Mat4RotateX(m, -Angles.x * kZaDegToRad);
        Mat4RotateZ(m, Angles.z * kZaDegToRad);
    } else {
        // In the old order the Y and X turns run about the model's own origin and only the Z turn
        // about the scaled centre. Without a Z turn it is thus the model's origin that lands on
        // Pos. Merging the two branches would move the accessories in designs loaded with
        // OldMethod.
        const Vec3 cs{c.x * s.x, c.y * s.y, c.z * s.z};
        Mat4Scale(m, s.x, s.y, s.z);
        Mat4RotateY(m, -Angles.y * kZaDegToRad);
        Mat4RotateX(m, -Angles.x * kZaDegToRad);
        Mat4Translate(m, -cs.x, -cs.y, -cs.z);
        Mat4RotateZ(m, Angles.z * kZaDegToRad);
        Mat4Translate(m, cs.x, cs.y, cs.z);
    }
    // The quarter turn lays the model's upright axis into the plan, so that the view from above
    // shows its side instead of its top.
    if (turnUp || OldMethod)
        Mat4RotateX(m, kPi / 2);
    Mat4Translate(m, Pos.x, Pos.y, Pos.z);
    return m;
}

void ZezavAccessory::UpdatePlacement()
{
    // The fit comes first because the scale in PlacementMatrix depends on the size.
    if (ZaAllBelow(Size, 1e-5f)) {
        ApplyDefaultSize();
        // The panel of a just-placed accessory, or of one given another model, was filled before
        // this first fit, with sizes still 0 (shown as 1): its rows are read again.
        if (IsSelected())
            TheDocumentHost().RefreshPropertyPanel();
    }
    Model* model = GetModel();
    if (!model || !model->Root())
        return;
    Part* root = model->Root();
    // The bounds below must be those of the unplaced model. With the last placement still in the
    // root, the centre would include the old position, scale and turns.
    if (ZaDiffers(root->local, kIdentityMatrix)) {
        root->local = kIdentityMatrix;
        model->MarkChanged();
    }
    const Box3 box = model->GetBounds();
    const Vec3 c = Box3IsEmpty(box) ? Vec3{0, 0, 0} : Box3Center(box);
    bool vertical = false;
    // The call fills vertical before the right side of && reads it. Models that snap to horizontal
    // surfaces are not turned up, except under OldMethod, which turns every model.
    const bool horizontalSnap = GetSnapToSurfaceMode(GetModelPath(), vertical) && !vertical;
    const Mat4 m = PlacementMatrix(c, !horizontalSnap);
    if (ZaDiffers(m, root->local)) {
        root->local = m;
        model->MarkChanged();
    }
}

// ---- The photo camera ----

ZezavCamera ZezavAccessory::MakeZezavCamera(const RenderContext& context) const
{
    // Builds a camera that looks along the plan view's direction with its own opening angle. The
    // projection then carries the plan's zoom and shift, so that Pos appears exactly where the
    // plan shows it.
    ZezavCamera camera;
    const Mat4& v = context.View;
    // The length of the first row is the plan's zoom, held in the view matrix. It is divided out
    // of the x and z rows here and returns in the projection below.
    float e = std::sqrt(v.m[0] * v.m[0] + v.m[1] * v.m[1] + v.m[2] * v.m[2]);
    if (!(e > 0.0f))
        e = 1.0f;
    const float a = context.Viewport.width / std::max(1.0f, context.Viewport.height);
    Mat4 A = v;
    for (int i = 0; i < 4; ++i) {
        A.m[i] /= e;
        A.m[8 + i] /= e;
    }
    const float tx = A.m[12], ty = A.m[13], tz = A.m[14];
    const float half = std::tan(Persp * kZaDegToRad / 2.0f);
    // At this distance half the view's height spans 100 units, whatever the angle: 90 degrees
    // gives 100, 60 degrees about 173. Persp thus alters the foreshortening but not the size at
    // Pos.
    camera.distance = 100.0f / half;
    A.m[12] = -PerspOffset[0];
    A.m[13] = -PerspOffset[1];
    A.m[14] = camera.distance;
    camera.view = kIdentityMatrix;
    Mat4Translate(camera.view, -Pos.x, -Pos.y, -Pos.z);
    Mat4Multiply(camera.view, A);

    Mat4 p{};
    std::memset(p.m, 0, sizeof p.m);
    p.m[0] = p.m[5] = 1.0f / half;
    // Maps the near plane to depth 0 and the far plane to 1 after the division by w, which is the
    // view depth.
    p.m[10] = kFarPlane / (kFarPlane - kNearPlane);
    p.m[11] = 1.0f;
    p.m[14] = -kNearPlane * kFarPlane / (kFarPlane - kNearPlane);
    const float depth = std::fabs(tz) > 1e-6f ? tz : 1.0f;
    // The factor 200 * 0.5 undoes the 100 in the camera distance, so the two must change together.
    // With zoom 2, depth 100 and a square view sx is 2, and a point 10 units beside Pos lies 0.2
    // from it, as in the plan.
    const float sx = (200.0f / (depth * a)) * 0.5f * e, sy = (200.0f / depth) * 0.5f * e;
    Mat4Scale(p, sx, sy, 1.0f);
    // Adding PerspOffset cancels the shift in the view matrix, so the offsets change the angle of
    // sight and not the place on screen. Vertically Pos.z counts, because the plan spans x and z.
    const float ux = ((PerspOffset[0] + Pos.x) * e + tx) / (depth * a);
    const float uy = ((PerspOffset[1] + Pos.z) * e + ty) / depth;
    Mat4Translate(p, ux, uy, 0.0f);
    camera.projection = p;
    return camera;
}

// Wraps the photo camera as a render context through which meshes can be measured. The projection
// is passed whole, since the opening angle alone would lose the plan's zoom and shift.
std::unique_ptr<RenderContext> ZezavAccessory::MakeZezavContext(const RenderContext& context) const
{
    const ZezavCamera camera = MakeZezavCamera(context);
    const Camera eye = CameraOfView(camera.view);
    const float fov = Persp * kZaDegToRad;
    // The plan context's id: the photo context lives only for one measure or pick, and asks no
    // cache by it (the rectangle is measured afresh each time).
    // A pick context (the tools' view between frames) carries its viewport but no rectangle: the
    // photo context then spans that viewport, or it would measure everything into no pixels.
    int32_t rect[4] = {context.rect[0], context.rect[1], context.rect[2], context.rect[3]};
    if (rect[2] <= rect[0] || rect[3] <= rect[1]) {
        rect[0] = int32_t(context.Viewport.left);
        rect[1] = int32_t(context.Viewport.top);
        rect[2] = int32_t(context.Viewport.left + context.Viewport.width);
        rect[3] = int32_t(context.Viewport.top + context.Viewport.height);
    }
    return std::make_unique<RenderContext>(context.viewKind, context.purpose, context.target, rect, eye,
                                           camera.projection, fov, kNearPlane, kFarPlane,
                                           context.id != 0 ? context.id : 1, nullptr, true);
}

bool ZezavAccessory::ShadowsOn()
{
    const SettingsValues& s = DesignSettings();
    // Each of the two times of day has its own shadow switch; any value other than 1 uses
    // ZezavShadows0.
    return s.ZezavTimeOfDay == 1 ? s.ZezavShadows1 : s.ZezavShadows0;
}

// ---- Drawing ----

void ZezavAccessory::DrawHighlight()
{
    if (IsSelected() || HasState(StateHighlighted))
        DrawRectOutline(GetViewRect(), HasState(StateHighlighted));
}

void ZezavAccessory::DrawThroughCamera(bool shadow)
{
    Model* model = GetModel();
    const RenderContext* context = RenderContext::Current();
    if (!model || !model->Root() || !context)
        return;
    // The parts' world matrices are read below and have to match the root matrix that
    // UpdatePlacement last set.
    if (model->flags & Model::MatricesStale)
        model->UpdateMatrices();
    // The pass draws with the plan view's view-projection: carrying each mesh by the photo
    // camera's and then back out of the plan's gives the photo camera's picture in the same
    // pass, position for position.
    const ZezavCamera camera = MakeZezavCamera(*context);
    Mat4 through = camera.view;
    Mat4Multiply(through, camera.projection);
    Mat4 back = context->ViewProjection;
    Mat4Invert(back);
    Mat4Multiply(through, back);
    if (shadow)
        DrawZezavShadow(*model, &through);
    std::vector<PartPlacement> parts;
    model->Root()->FindByPrefix(L"", parts, kIdentityMatrix, false);
    for (PartPlacement& placed : parts) {
        if (!placed.part->IsVisible())
            continue;
        // Works on a copy: the part's own matrix must stay free of the camera, as GetViewRectIn
        // reads it too.
        Mat4 world = placed.part->world;
        Mat4Multiply(world, through);
        for (ModelMesh* mesh : placed.part->meshes)
            if (mesh && mesh->data)
                mesh->Draw(this, model, placed.part, world, 0.0f);
    }
}

void ZezavAccessory::Draw()
{
    DrawHighlight();
    // The clear is queued between the outline and the model, so that depth left by earlier objects
    // does not hide the accessory.
    QueueDepthClear();
    const RenderContext* context = RenderContext::Current();
    const bool finalPurpose = context && (context->purpose == 1 || context->purpose == 2);
    // A shadow needs the object's own switch, the setting for the time of day and a final purpose.
    // If one is lacking, the model is still drawn.
    DrawThroughCamera(Shadow && ShadowsOn() && finalPurpose);
}

// Measures the visible meshes through the same camera that draws them. The rectangle stays empty
// without a model or without a visible mesh that has data.
Rect2 ZezavAccessory::GetViewRectIn(const RenderContext& context) const
{
    Model* model = GetModel();
    if (!model)
        return kEmptyRect2;
    if (model->flags & Model::MatricesStale)
        model->UpdateMatrices();
    const std::unique_ptr<RenderContext> photo = MakeZezavContext(context);
    Rect2 rect = kEmptyRect2;
    std::vector<PartPlacement> parts;
    if (model->Root())
        model->Root()->FindByPrefix(L"", parts, kIdentityMatrix, false);
    for (const PartPlacement& placed : parts) {
        if (!placed.part->IsVisible())
            continue;
        for (const ModelMesh* mesh : placed.part->meshes)
            if (mesh && mesh->data)
                mesh->AddToViewRect(placed.part->world, rect, *photo, nullptr);
    }
    return rect;
}

Rect2 ZezavAccessory::GetViewRect() const
{
    // The render being drawn or, between frames (a rubber band), the view the tools work in.
    const RenderContext* context = ShapeViewState::Current().view;
    return context ? GetViewRectIn(*context) : kEmptyRect2;
}

const RenderContext* ZezavAccessory::ViewContext()
{
    // The scene rebuilds between frames, when the context activated last may be any render's (a
    // perspective one too): the view's own render context is the plan the user sees, with the
    // viewport and depth range the bounds are measured in.
    View* view = View::Current();
    // The result can be null when there is neither a view nor a current render, which
    // UpdateBoundsFromView checks.
    return view && view->Record().renderContext ? view->Record().renderContext.get() : RenderContext::Current();
}

// Turns the picture's rectangle on screen into a world box by carrying its four corners back
// through the plan camera. The perspective picture can reach beyond the placed model, so the
// model's own bounds would not cover it.
void ZezavAccessory::UpdateBoundsFromView()
{
    const RenderContext* context = ViewContext();
    const Rect2 r = context ? GetViewRectIn(*context) : kEmptyRect2;
    if (!context || Rect2IsEmpty(r)) {
        // Outside a render (a design just opened) the placed model stands in until the next
        // rebuild in one, so that picking finds the object from the start.
        Model* model = GetModel();
        if (model) {
            m_bounds = model->GetBounds();
            if (!Box3IsEmpty(m_bounds))
                m_bounds.maxY += 1.0f;
        }
        return;
    }
    const float left = context->Viewport.left, top = context->Viewport.top;
    const float width = std::max(1.0f, context->Viewport.width), height = std::max(1.0f, context->Viewport.height);
    const float depthRange = context->viewport[5] - context->viewport[4];
    // Finds the value that the viewport's depth range maps to 0.5. A range of 0 to 1 gives 0.5,
    // one of 0.2 to 0.7 gives 0.6; an empty range falls back to 0.5.
    const float z = std::fabs(depthRange) > 1e-6f ? (0.5f - context->viewport[4]) / depthRange : 0.5f;
    Box3 box = kEmptyBox3;
    const float xs[2] = {r.minX, r.maxX}, ys[2] = {r.minY, r.maxY};
    for (float px : xs)
        for (float py : ys) {
            // Pixel rows grow downwards, so y is flipped. In a view 800 by 600 at the origin,
            // pixel (200, 150) becomes (-0.5, 0.5).
            Vec3 ndc{(px - left) * 2.0f / width - 1.0f, 1.0f - (py - top) * 2.0f / height, z};
            Vec3 world;
            Mat4TransformPointProjective(context->inverseViewProjection, world, ndc);
            Box3Extend(box, world);
        }
    // The corners lie at the plan camera's middle depth; the box reaches down to the photo plane
    // too, where the picks and the spatial grid look for photo objects.
    box.minY = std::min(box.minY, 0.0f);
    // The box is at least 1 high, even when all corners lie in the plane.
    box.maxY = std::max(box.maxY, 0.0f) + 1.0f;
    m_bounds = box;
}

void ZezavAccessory::Rebuild()
{
    // The placement comes first because the bounds are measured from the placed model.
    UpdatePlacement();
    UpdateBoundsFromView();
}

// ---- Transforms ----

Mat4 ZezavAccessory::GetTransform() const
{
    const Model* model = GetModel();
    return model && model->Root() ? model->Root()->local : kIdentityMatrix;
}

void ZezavAccessory::Translate(const Mat4& /*saved*/, const Vec3& origin, const Vec3& offset, bool /*heightOnly*/,
                               bool /*snap*/)
{
    // The position is computed from the origin of the drag and not from the current one, so
    // repeated calls do not add up. Height is dropped, as the object stays on the plane.
    Pos = {origin.x + offset.x, 0.0f, origin.z + offset.z};
    MarkChanged(1);
}

// Works from the start position and start heading, so delta is the whole turn so far, in radians.
// Angles.y is in degrees and runs against delta, since PlacementMatrix negates it: from 0.5 a
// delta of 1 gives -0.5, about -28.6 degrees.
void ZezavAccessory::Rotate(const Mat4& /*saved*/, const Vec3& pivot, const Vec3& start, float startHeading,
                            float delta)
{
    Mat4 turn = kIdentityMatrix;
    Mat4RotateY(turn, delta);
    Pos = PointAboutPivot(pivot, turn, start);
    Pos.y = 0.0f;
    Angles.y = ZaWrapRadians(startHeading - delta) * kZaRadToDeg;
    MarkChanged(1);
}

void ZezavAccessory::Scale(const Mat4& /*saved*/, const Vec3& pivot, const Vec3& start, const Vec3& startRatios,
                           const Vec3& factors)
{
    // The factors are growth and not ratios: a start ratio of 2 with a factor of 0.5 gives 3, and
    // a factor of 0 changes nothing.
    Vec3 r{(1 + factors.x) * startRatios.x, (1 + factors.y) * startRatios.y, (1 + factors.z) * startRatios.z};
    if (Aspect) {
        // With even scaling the largest of the three ratios applies to all axes.
        const float largest = std::max({r.x, r.y, r.z});
        r = {largest, largest, largest};
    }
    Size = {r.x * extents.x, r.y * extents.y, r.z * extents.z};
    ClampSize();
    Mat4 stretch = kIdentityMatrix;
    // The stretch is taken from the size after clamping. An object already at its limit gets a
    // stretch of 1 and stays in place however far the drag goes.
    Mat4Scale(stretch, Size.x / extents.x - startRatios.x + 1, Size.y / extents.y - startRatios.y + 1,
              Size.z / extents.z - startRatios.z + 1);
    Pos = PointAboutPivot(pivot, stretch, start);
    Pos.y = 0.0f;
    MarkChanged(1);
}

// ---- Picking ----

bool ZezavAccessory::IsPickable(const PickQuery& query) const { return query.Mode == 1; }

// Only the ray's start counts: it is dropped to the plane, projected to the screen and compared
// with the picture's rectangle. The ray's direction plays no part, and a locked object is not hit.
void ZezavAccessory::IntersectRay(PickQuery& query)
{
    if (!(query.Length > 0.0f) || HasState(StateLocked))
        return;
    const Vec3 start{query.Start.x, 0.0f, query.Start.z};
    // Picks come between renders: the view the tools work in is the one the user clicked into.
    const RenderContext* context = ShapeViewState::Current().view;
    if (context) {
        Vec2 screen;
        // A point behind the eye has no usable place on screen, so it cannot be a hit.
        if (ProjectPoint(start, screen, context->Viewport, context->ViewProjection) & OutBehind)
            return;
        // The whole rectangle counts, including its corners where no mesh is drawn. An empty
        // rectangle is never hit.
        const Rect2 r = GetViewRectIn(*context);
        if (Rect2IsEmpty(r) || screen.x < r.minX || screen.x > r.maxX || screen.y < r.minY || screen.y > r.maxY)
            return;
    } else if (Box3IsEmpty(m_bounds) || start.x < m_bounds.minX || start.x > m_bounds.maxX ||
               start.z < m_bounds.minZ || start.z > m_bounds.maxZ) {
        // Outside a render the stored bounds stand for the view rectangle.
        return;
    }
    // Distance 0: an accessory wins over every surface behind it.
    PickQuery::RecordHit(query, this, query.Start, {0, 1, 0}, 0.0f, -1, 0);
}
