/*
 * Holds a panel fence's settings and turns changes to them into a fitted panel model and, from
 * that, the built fence. SetModel is the hub: loading, creation from defaults and edits of the
 * model, size or materials go through it, so the sizes and custom materials it reads must be set
 * before the call. Rebuild settles the line, BaseHeight and the gate list, then Build hands them
 * with the panel to PanelFenceBuilder, which fills the fence model, the pick model and
 * FenceLength. Drawing, bounds and the material list read those results, so they reflect the last
 * Build.
 */
#include "hardscape/walls/PanelFence.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PickQuery.h"
#include "core/Plane.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextUtil.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceValues.h"
#include "hardscape/walls/PanelFenceBuilder.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "hardscape/walls/PanelFencePropDlg.h"
#include "objects/DesignHost.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "shape/Curve.h"
#include "shape/Shape.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

using namespace fencevalues;

namespace {

enum RowType { kTitle = 0, kGroup = 1, kStatic = 2, kNumber = 4, kModelPicker = 6, kToggle = 11,
               kShapeOptions = 25, kCurveCommands = 29 };
constexpr int kLengthKind = 1;
constexpr int kGroundMode = 2;  // terrain and objects (pick mask 0x30000)
// Goes with the model row of a placed fence; the same row in the defaults passes 0 in its place.
constexpr int kEditMaterialsCommand = 23;

// Keeps the raw bytes of the float, so a size comes back from undo exactly, without the rounding
// of a number text.
std::vector<uint8_t> FloatBlob(float v)
{
    std::vector<uint8_t> bytes(sizeof v);
    std::memcpy(bytes.data(), &v, sizeof v);
    return bytes;
}

// Accepts an entry only if it exists, has the size of a float and is finite. v is written before
// the last test, so a caller may use it only when the result is true.
bool BlobFloat(const PropUndoData& blobs, size_t entry, float& v)
{
    if (blobs.size() <= entry || blobs[entry].size() != sizeof v)
        return false;
    std::memcpy(&v, blobs[entry].data(), sizeof v);
    return std::isfinite(v);
}

// A panel size read from a file: 0 (or nothing sound) takes the model's natural size, anything
// else stays within its row's range.
float ReadSize(float v, float lo, float hi)
{
    // NaN fails the <= test, so it needs the isfinite test to end as 0. For a width, -5 gives 0,
    // 10 gives 24 and 200 gives 144.
    if (!std::isfinite(v) || v <= 0.0f)
        return 0.0f;
    return std::clamp(v, lo, hi);
}

} // namespace

void PanelFence::InitDefaultProps()
{
    // On false the table is left untouched. Rows 15 and 16 are absent below because a new fence
    // takes its width and height from the model. The ids 13 and 17 must match those that
    // InitFromPoints, InitFromShape and SetProperty use.
    if (!BeginDefaultRows(8339))
        return;
    PropList& table = DefaultProps();
    table.Set(Prop(12, StringTable::Text(6228), kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop(13, kDefaultModel, kModelPicker, StringTable::Text(6329), kModelFolder, StringTable::Text(5370),
                   kClassId, 0));
    table.Set(Prop(14, StringTable::Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop::MakeFloat(17, kLengthKind, 0.0f, 0, -kMaxElevation, kMaxElevation, StringTable::Text(6289), 0,
                              600));
    table.Set(Prop(18, StringTable::Text(6286), kToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(19, {}, kShapeOptions, {}, {}, {}, 0, 0));
    RegisterDefaultProps(kClassId, table);
}

PanelFence::PanelFence(const ObjectHandle& handle) : GatedFence(handle)
{
    SetStateBits(StateElevation, true);
    static const std::wstring fencePrefix = L"panelfence", pickPrefix = L"selpanelfence";
    // These two are filled by Build; SourceModel and PanelModel stay empty until SetModel runs.
    FenceModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(fencePrefix)));
    PickModel.Reset(static_cast<Resource*>(TheDesignHost().CreateModel(pickPrefix)));
}

// The body runs before the members are destroyed, so the custom materials are cleared while the
// models are still held.
PanelFence::~PanelFence() { m_custom.Clear(); }

// Test the result of these getters for null: a model that could not be loaded leaves its reference
// empty.
Model* PanelFence::GetSourceModel() const { return static_cast<Model*>(SourceModel.Get()); }
Model* PanelFence::GetPanelModel() const { return static_cast<Model*>(PanelModel.Get()); }
Model* PanelFence::GetFenceModel() const { return static_cast<Model*>(FenceModel.Get()); }
Model* PanelFence::GetPickModel() const { return static_cast<Model*>(PickModel.Get()); }
std::wstring PanelFence::GetModelPath() const { return m_modelPath; }

// The path is compared as given, ignoring case, so it has to be in the relative form that SetModel
// stores.
bool PanelFence::UsesModel(const std::wstring& path) const { return EqualNoCase(path, m_modelPath); }

void PanelFence::SetModel(const std::wstring& path)
{
    // Callers pass m_modelPath itself, so path may be the very string assigned on the next line.
    // The rest of the method works from this local copy.
    const std::wstring relative = MakeRelativePath(path);
    m_modelPath = relative;
    Model* source = TheDesignHost().LoadModelCopy(relative);
    SourceModel.Reset(source);
    if (source)
        m_custom.Build(*source, relative);
    // The panel needs a copy of its own because Flatten and the new root matrix below change it.
    // The source copy is left out of that and serves the material slots and the reading of custom
    // materials.
    Model* panel = TheDesignHost().LoadModelCopy(relative);
    PanelModel.Reset(panel);
    // These values stand when the model is missing or has no bounds: no post and a natural size of
    // 1 by 1, which is still a width the builder's layout accepts.
    PostWidth = 0.0f;
    NaturalHeight = 1.0f;
    float W0 = 1.0f;
    Box3 B = kEmptyBox3;
    if (panel) {
        m_custom.Build(*panel, relative);
        panel->Flatten(true);
        B = panel->GetBounds();
    }
    if (!Box3IsEmpty(B)) {
        W0 = B.maxX - B.minX;
        NaturalHeight = std::max(B.maxY - B.minY, 1.0f);
        // A model without a part of this name keeps PostWidth 0 and counts its full width as the
        // natural width.
        if (Part* post = panel->Root() ? panel->Root()->FindByName(L"post_a") : nullptr) {
            Box3 PB = kEmptyBox3;
            post->AddToBounds(PB);
            if (!Box3IsEmpty(PB)) {
                const float mid = (PB.minY + PB.maxY) * 0.5f;
                // The slice mid <= y <= mid + 0.5: a wider cap or base does not count.
                const std::vector<Plane> slice{{{0, 1, 0}, -mid}, {{0, -1, 0}, mid + 0.5f}};
                Box3 S = kEmptyBox3;
                for (const ModelMesh* mesh : post->meshes) {
                    if (!post->IsVisible())
                        break;
                    Mesh cut(false);
                    cut.AppendModelMesh(*mesh, &post->world);
                    cut.ClipByPlanes(slice);
                    for (const MeshVertex& v : cut.plainVertices)
                        Box3Extend(S, v.position);
                }
                if (!Box3IsEmpty(S)) {
                    PostWidth = S.maxX - S.minX;
                    // Neighbouring panels share the post at their joint, so one whole post, cap
                    // included, comes off the width. A model 100 wide with posts 4 wide at both
                    // ends repeats every 96.
                    W0 = W0 - (PB.maxX - PB.minX);
                }
            }
        }
    }
    // An empty model, or a post as wide as the panel, would leave panels without width.
    W0 = std::isfinite(W0) ? std::max(W0, 1.0f) : 1.0f;
    m_naturalWidth = W0;
    // If either size is missing, both are taken from the model, so the panel keeps its
    // proportions.
    if (Width == 0.0f || Height == 0.0f) {
        Width = W0;
        Height = NaturalHeight;
    }
    // The post stretches with the panel: 4 wide at a natural width of 96 becomes 6 at a Width of
    // 144. W0 is at least 1 here, so the division is sound.
    PostWidth = Width * PostWidth / W0;
    if (panel && panel->Root() && !Box3IsEmpty(B)) {
        // Centres the model in x and z with its foot at y = 0, scales it, then moves it by half
        // the width. In the 96 example the post middles go from -48 and 48 to 0 and 96.
        // PanelFenceBuilder depends on this: it places a panel by its x = 0 and shifts the end
        // post back from x = Width. Depth is not scaled.
        Mat4 M = kIdentityMatrix;
        Mat4Translate(M, -(B.minX + B.maxX) * 0.5f, -B.minY, -(B.minZ + B.maxZ) * 0.5f);
        if (Width / W0 != 1.0f || Height / NaturalHeight != 1.0f)
            Mat4Scale(M, Width / W0, Height / NaturalHeight, 1.0f);
        if (Width * 0.5f != 0.0f)
            Mat4Translate(M, Width * 0.5f, 0.0f, 0.0f);
        if (!Mat4NearlyEqual(panel->Root()->local, M, 1e-5f)) {
            panel->Root()->local = M;
            panel->MarkChanged();
        }
        panel->Flatten(true);
    }
    MarkChanged(1);
}

void PanelFence::ReloadModel(const std::wstring& path)
{
    if (!EqualNoCase(path, m_modelPath))
        return;
    SourceModel.Reset();
    // Zero sizes make SetModel take the natural ones, since the changed file may have other
    // measurements.
    Width = Height = 0.0f;
    SetModel(path);
}

void PanelFence::SetCustomMaterials(const CustomMaterials& materials)
{
    // The pairs go in first because SetModel runs m_custom.Build over the freshly loaded copies.
    // Width and Height are not cleared, so the fence keeps its size.
    m_custom.CopyFrom(materials.pairs);
    SetModel(m_modelPath);
}

std::unique_ptr<MaterialSlotList> PanelFence::GetMaterialSlots() const
{
    return ModelMaterialSlots(this, GetSourceModel());
}

void PanelFence::SetMaterialPairs(const std::vector<MaterialPair>& pairs)
{
    m_custom.CopyFrom(pairs);
    SetModel(m_modelPath);
}

void PanelFence::InitFromPoints(const std::vector<Vec3>& points)
{
    // The rows must exist before they are read below; the Find tests cover a table that lacks one.
    InitDefaultProps();
    const PropList& defaults = DefaultProps();
    Width = Height = 0.0f;
    Elevation = defaults.Find(17) ? Number(defaults.ValueOf(17)) : 0.0f;
    m_shape.SetFromPoints(kIdentityMatrix, points, std::vector<int>(points.size(), CurvePoint::Line), false);
    SetModel(defaults.Find(13) ? defaults.ValueOf(13) : std::wstring());
}

void PanelFence::InitFromShape(const Shape& shape, int value, const PropList* defaults)
{
    (void)value;
    TakeFenceLine(shape);
    // Without defaults only the line changes, and the model, size, elevation and materials stay.
    // TakeShape calls it that way.
    if (defaults) {
        Width = Height = 0.0f;
        Elevation = defaults->Find(17) ? Number(defaults->ValueOf(17)) : 0.0f;
        SetModel(defaults->Find(13) ? defaults->ValueOf(13) : std::wstring());
    }
    MarkChanged(1);
}

void PanelFence::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    const float number = Number(value);
    switch (id) {
    case 13:
        // A new model drops the old size and takes its own, unless the undo data brings a size
        // back.
        Width = Height = 0.0f;
        if (undo) {
            m_custom.ReadBlob(*undo);
            float w = 0.0f, h = 0.0f;
            // Entries 1 and 2 are the width and height stored by GetProperty. Both must be
            // readable, or the natural size is used.
            if (BlobFloat(*undo, 1, w) && BlobFloat(*undo, 2, h)) {
                Width = ReadSize(w, kMinWidth, kMaxWidth);
                Height = ReadSize(h, kMinHeight, kMaxHeight);
            }
        }
        SetModel(value);
        return;
    case 15:
        Width = number;
        SetModel(m_modelPath);
        return;
    case 16:
        Height = number;
        SetModel(m_modelPath);
        return;
    case 17:
        Elevation = std::clamp(number, -kMaxElevation, kMaxElevation);
        // A fence that follows the ground cannot go below it: -50 becomes 0 there, but stays -50
        // at an absolute elevation. The panel does not depend on elevation, so SetModel is not
        // needed.
        if (!IsAbsoluteElevation())
            Elevation = std::max(Elevation, 0.0f);
        MarkChanged(1);
        return;
    default: return;
    }
}

void PanelFence::GetProperty(int id, std::wstring& value) const { GetProperty(id, value, nullptr); }

void PanelFence::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    switch (id) {
    case 13:
        value = m_modelPath;
        if (undo) {
            undo->clear();
            m_custom.WriteBlob(*undo);
            // Resizing after WriteBlob makes sure that entries 1 and 2 exist, whatever it wrote.
            // SetProperty reads the sizes back from these two places.
            undo->resize(3);
            (*undo)[1] = FloatBlob(Width);
            (*undo)[2] = FloatBlob(Height);
        }
        return;
    case 15: value = FloatText(Width); return;
    case 16: value = FloatText(Height); return;
    case 17: value = FloatText(Elevation); return;
    default: return;
    }
}

void PanelFence::GetProps(PropList& props) const
{
    // The title goes in only when the list is still empty, so a caller that has already put rows
    // there gets no second heading.
    if (props.empty())
        props.Set(Prop(11, Fill(6445, StringTable::Text(8339)), kTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(12, StringTable::Text(6228), kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop(13, m_modelPath, kModelPicker, StringTable::Text(6329), kModelFolder, StringTable::Text(5370),
                   kClassId, kEditMaterialsCommand));
    props.Set(Prop(14, StringTable::Text(6229), kGroup, L"1", kClassName, {}, 0, 0));
    props.Set(Prop::MakeFloat(15, kLengthKind, Width, 0, kMinWidth, kMaxWidth, StringTable::Text(6425), kMinWidth,
                              kMaxWidth));
    props.Set(Prop::MakeFloat(16, kLengthKind, Height, 0, kMinHeight, kMaxHeight, StringTable::Text(6303),
                              kMinHeight, kMaxHeight));
    props.Set(Prop::MakeFloat(17, kLengthKind, Elevation, 0, -kMaxElevation, kMaxElevation, StringTable::Text(6289),
                              0, 600));
    props.Set(Prop(18, StringTable::Text(6286), kToggle, {}, {}, {}, 0, 0));
    props.Set(Prop(19, {}, kShapeOptions, {}, {}, {}, 0, 0));
    props.Set(Prop(20, L"1", kCurveCommands, {}, {}, {}, 0, 0));
    props.Set(Prop(21, StringTable::Text(1928), kGroup, L"0", kClassName, {}, 0, 0));
    // This is the length of the drawn line. FenceLength, which the material list shows, adds up
    // the panels only and leaves out the gate openings.
    props.Set(Prop(22, FormatValue(kLengthKind, m_shape.poly.GetPlanLength(), 0), kStatic, StringTable::Text(6310),
                   {}, {}, 0, 0));
}

std::unique_ptr<PropDlg> PanelFence::NewPropDlg(const std::vector<Object*>& selection) const
{
    return PanelFencePropDlg::ForSelection(selection);
}

void PanelFence::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WritePath(L"Model", m_modelPath);
    stream.WriteFloat(L"Elevation", Elevation);
    stream.WriteFloat(L"Width", Width);
    stream.WriteFloat(L"Height", Height);
    m_shape.Save(stream);
    // The flag is written before the pairs because Load reads it to learn whether pairs follow. A
    // fence without changed materials writes neither.
    if (m_custom.CountChanged() > 0) {
        stream.WriteValue(L"CustMats", L"1");
        m_custom.Save(stream);
    }
}

void PanelFence::Load(PersistStream& stream)
{
    using namespace std::string_view_literals;
    Object::Load(stream);
    std::wstring model = kDefaultModel;
    if (stream.ReadPath(L"Model"sv, model))
        stream.SetCustomDataPath(model);
    float elevation = 0.0f, width = 0.0f, height = 0.0f;
    stream.ReadFloat(L"Elevation"sv, elevation);
    stream.ReadFloat(L"Width"sv, width);
    stream.ReadFloat(L"Height"sv, height);
    Elevation = std::isfinite(elevation) ? std::clamp(elevation, -kMaxElevation, kMaxElevation) : 0.0f;
    Width = ReadSize(width, kMinWidth, kMaxWidth);
    Height = ReadSize(height, kMinHeight, kMaxHeight);
    // A size is kept only as a pair: a width of 96 with no height becomes 0 and 0, and SetModel
    // then takes both from the model.
    if (Width == 0.0f || Height == 0.0f)
        Width = Height = 0.0f;
    m_shape.Load(stream);
    // Pairs left from before must go before SetModel builds with them.
    m_custom.Clear();
    SetModel(model);
    int custom = 0;
    // The pairs are read against the source model, so a first SetModel has to come before this.
    // The second one loads new copies and builds them with the pairs; the sizes are filled by then
    // and stay as they are.
    if (stream.ReadInt(L"CustMats"sv, custom) && custom > 0 && GetSourceModel()) {
        m_custom.Load(stream, *GetSourceModel(), false);
        SetModel(model);
    }
    MarkChanged(1);
}

void PanelFence::Rebuild()
{
    if (!RebuildLineAtElevation(kMaxElevation)) {
        // The first pass lays the line with the elevation only to find its lowest point; the
        // second uses that point as a floor. With a lowest point of 40, the builder puts a spot
        // with ground at 10 on 40 and leaves ground at 100 alone.
        m_shape.Rebuild(kGroundMode, std::max(Elevation, 0.0f));
        BaseHeight = LowestLinePoint();
        m_shape.Rebuild(kGroundMode, 0.0f, kNone, false, BaseHeight);
    }
    // The gate list has to be brought up to date before Build, which cuts an opening for each gate
    // in it.
    KeepLiveGates();
    // While the fence is being edited only the line follows; the models and FenceLength keep the
    // state of the last Build.
    if (!IsEditing())
        Build();
}

void PanelFence::Build()
{
    PanelFenceBuilder builder;
    // FenceLength is passed by reference and set by the builder. The panel must already be fitted
    // to the same Width and Height, as the builder does not scale it.
    builder.Build(GetFenceModel(), GetPanelModel(), m_shape, Width, Height, PostWidth, BaseHeight,
                  IsAbsoluteElevation(), Gates, GetPickModel(), FenceLength);
}

void PanelFence::Draw()
{
    if (Model* model = GetFenceModel())
        model->Draw(this);
    const RenderContext* context = RenderContext::Current();
    // The model is drawn in any case; the line over it needs a current context of view kind 0 and
    // a fence marked in plan.
    if (!context || context->viewKind != 0 || !IsMarkedInPlan(int(context->purpose)))
        return;
    const bool points = IsSelected() && ShapeViewState::Current().editPoints;
    m_shape.DrawPlan(points, IsSelected(), HasState(StateHighlighted) ? 1 : 0, 0xFFFFFFFFu, 0.0f);
}

std::wstring PanelFence::GetDescription(int& nameId) const
{
    nameId = 8339;
    return m_modelPath;
}

Box3 PanelFence::GetBounds3D() const
{
    Model* model = GetFenceModel();
    // Before the first Build, or when no panel came out of it, there are no meshes, and the bounds
    // of the drawn line stand in.
    if (model && model->Root() && !model->Root()->meshes.Empty()) {
        const Box3 box = model->GetBounds();
        if (!Box3IsEmpty(box))
            return box;
    }
    return OutlineHolder<Object>::GetBounds3D();
}

Rect2 PanelFence::GetViewRect() const
{
    const RenderContext* context = ShapeViewState::Current().view;
    Model* model = GetFenceModel();
    if (!context || !model || !model->Root() || model->Root()->meshes.Empty())
        return OutlineHolder<Object>::GetViewRect();
    return model->GetViewRect(*context, uint32_t(context->id), int(context->purpose));
}

void PanelFence::TransformShape(const Mat4& matrix)
{
    OutlineHolder<Object>::TransformShape(matrix);
    // The fence's next rebuild puts the turned gates on the mirrored segments.
    TurnGatesOver(matrix);
}

void PanelFence::AddToMaterialList()
{
    // The quantity is the length from the last Build, so it is 0 for a fence that has not been
    // built.
    TheDesignHost().AddMaterialListRow(6064, 8337, m_modelPath, FenceLength, 1, 0);
}
