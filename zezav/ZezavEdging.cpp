/*
 * Keeps a border drawn over the photograph as an outline with a width, a tilt and a material, and
 * turns these into a wall mesh. Property rows and saved keys feed the same members, and Rebuild
 * hands those to BuildZezavWallModel, which works on the model that drawing and picking use.
 * Property calls go to the material first and to the outline rows only when the material does not
 * take the id. Height has no member of its own: it sits in a data channel of the shape and is read
 * and written through it.
 */
#include "zezav/ZezavEdging.h"

#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "hardscape/walls/WallModelView.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Model.h"
#include "render/RenderContext.h"
#include "render/TextureDisplayName.h"
#include "settings/Settings.h"
#include "shape/Curve.h"
#include "shape/ShapeEditRecords.h"
#include "shape/ShapeViewState.h"
#include "zezav/ZezavEdgingPropDlg.h"
#include "zezav/ZezavWallModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace {

constexpr int kZeTitle = 0, kZeGroup = 1, kZeToggle = 11, kZeCheck = 12, kZeCurveType = 23;
constexpr int kZePlainUnits = 0, kZeAngleUnits = 3;

std::wstring ZeWords(int id) { return StringTable::Text(uint32_t(id)); }

// When no number can be read, wcstod leaves end at the start of the text and the fallback is
// returned, as it is for infinity and NaN. Trailing text is ignored, so "12abc" gives 12.
float ZeNumber(const std::wstring& text, float fallback)
{
    wchar_t* end = nullptr;
    const double v = std::wcstod(text.c_str(), &end);
    return end == text.c_str() || !std::isfinite(v) ? fallback : float(v);
}

// Writes six decimals, so 2 becomes "2.000000". The largest float needs 39 digits before the
// point, so 64 characters hold any value.
std::wstring ZeDecimal(float v)
{
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", double(v));
    return buffer;
}

// Packs the raw bytes for an undo slot, three floats giving 12 bytes. An empty list skips memcpy,
// whose pointers could then be null.
std::vector<uint8_t> ZeFloatsBlob(const std::vector<float>& values)
{
    std::vector<uint8_t> blob(values.size() * sizeof(float));
    if (!values.empty())
        std::memcpy(blob.data(), values.data(), blob.size());
    return blob;
}

// Reverses ZeFloatsBlob. Bytes beyond the last whole float are dropped: a blob of 10 bytes gives
// two floats.
std::vector<float> ZeBlobFloats(const std::vector<uint8_t>& blob)
{
    std::vector<float> values(blob.size() / sizeof(float));
    if (!values.empty())
        std::memcpy(values.data(), blob.data(), values.size() * sizeof(float));
    return values;
}

} // namespace

PropList& ZezavEdging::DefaultProps()
{
    static PropList table;
    return table;
}

void ZezavEdging::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table is left alone, so SetupEdging can call this each time without resetting
    // defaults that were changed since.
    if (!table.empty())
        return;
    table.Set(Prop(12, FormatWithText(ZeWords(6438), ZeWords(6444)), kZeTitle, {}, {}, {}, 0, 0));
    ZezavObject::InitDefaultProps();
    // The base table has to be filled before this loop, hence the call just above. Its title rows
    // are skipped because this table already has its own title.
    for (const Prop& row : ZezavObject::DefaultProps())
        if (row.type != kZeTitle)
            table.Set(row);
    table.Set(Prop(13, ZeWords(6227), kZeGroup, L"1", kClassName, {}, 0, 0));
    ObjectMaterial::AddMaterialRow(kMaterialBase, kPicture, kFolders, ZeWords(6321), ZeWords(5311), table,
                                   kClassId, 2);
    table.Set(Prop(23, ZeWords(6229), kZeGroup, L"1", kClassName, {}, 0, 0));
    table.Set(Prop::MakeFloat(kWidthRow, kZePlainUnits, kDefaultWidth, 0, 1, 60, ZeWords(6422), 1, 24));
    table.Set(Prop(kEditRow, ZeWords(6286), kZeToggle, {}, {}, {}, 0, 0));
    table.Set(Prop(kCurveTypeRow, L"1", kZeCurveType, ZeWords(6121), {}, L"0", 0, 0));
    table.Set(Prop::MakeFloat(kHeightRow, kZePlainUnits, 6, 0, kMinHeight, kMaxHeight, ZeWords(6303), 1, 36));
    RegisterDefaultProps(kClassId, table);
}

ZezavEdging::ZezavEdging(const ObjectHandle& handle) : ZezavObject(handle)
{
    m_model.Reset(TheDesignHost().CreateModel(L"photoedging"));
    Material.baseId = kMaterialBase;
    Material.classId = kClassId;
    Material.folderList = kFolders;
    Material.label = ZeWords(6321);
    Material.browserTitle = ZeWords(5311);
    Material.SetFromText(kPicture);
    Material.UpdateUVTransform();
    ConfigureOutline(kMaxHeight);
}

ZezavEdging::~ZezavEdging() = default;

// Runs in the constructor and again after the shape has been loaded, so that the channel and the
// height limits always come from the class and not from the stream.
void ZezavEdging::ConfigureOutline(float maxHeight)
{
    m_shape.heightChannel = kHeightChannel;
    m_shape.heightsDown = false;
    m_shape.minHeight = kMinHeight;
    m_shape.maxHeight = maxHeight;
}

Model* ZezavEdging::GetModel() const { return static_cast<Model*>(m_model.Get()); }

// The first curve alone decides. An outline without curves, or with a null first curve, counts as
// open.
bool ZezavEdging::IsClosed() const
{
    return !m_shape.curves.empty() && m_shape.curves[0] && m_shape.curves[0]->closed;
}

// Sets the outline before the height, because the height is stored as data on the outline's
// points. Width and height come from the defaults table, where a missing row gives 0, while the
// tilt always starts from kDefaultPersp.
void ZezavEdging::SetupEdging(const std::vector<Vec3>& points, const std::vector<int>& types, bool closed)
{
    InitDefaultProps();
    const PropList& defaults = DefaultProps();
    m_shape.SetFromPoints(kIdentityMatrix, points, types, closed);
    Material.ApplyProps(defaults);
    Width = defaults.Find(kWidthRow) ? ZeNumber(defaults.ValueOf(kWidthRow), 0.0f) : 0.0f;
    const float height = defaults.Find(kHeightRow) ? ZeNumber(defaults.ValueOf(kHeightRow), 0.0f) : 0.0f;
    m_shape.SetPointData(kHeightChannel, height, true, false);
    Persp = kDefaultPersp;
    if (Scene* scene = TheDesignHost().OpenDesign())
        SetRenderPriority(scene->GetObjectList().NextRenderPriority(kRenderClass));
    MarkChanged(1);
}

std::unique_ptr<PropDlg> ZezavEdging::NewPropDlg(const std::vector<Object*>& selection) const
{
    return std::make_unique<ZezavEdgingPropDlg>(selection);
}

// Curve type and height are asked of the shape with the edit flag, so while points are edited they
// describe the point selection. The limits listed for width, tilt and height have to agree with
// the clamps in SetOutlineProperty and with ConfigureOutline.
void ZezavEdging::ListOutlineRows(PropList& props, float maxHeight, float sliderMax) const
{
    const bool edit = ShapeViewState::Current().editPoints;
    props.Set(Prop(23, ZeWords(6229), kZeGroup, L"1", ClassName(), {}, 0, 0));
    props.Set(Prop::MakeFloat(kWidthRow, kZePlainUnits, Width, 0, 1, 60, ZeWords(6425), 1, 24));
    props.Set(Prop::MakeFloat(kPerspRow, kZeAngleUnits, Persp, 0, 10, 90, ZeWords(6530)));
    props.Set(Prop::MakeChoice(kClosedRow, IsClosed() ? 1 : 0, ZeWords(6265)));
    props.Set(Prop(kEditRow, ZeWords(6286), kZeToggle, {}, {}, {}, 0, 0));
    props.Set(Prop::MakeTyped(kCurveTypeRow, m_shape.GetCommonPointType(edit), kZeCurveType, ZeWords(6121), L"1"));
    props.Set(Prop::MakeFloat(kHeightRow, kZePlainUnits, m_shape.GetCommonPointData(kHeightChannel, edit), 0,
                              kMinHeight, maxHeight, ZeWords(6303), 1, sliderMax));
}

void ZezavEdging::GetProps(PropList& props) const
{
    if (props.empty())
        props.Set(Prop(12, FormatWithText(ZeWords(6445), ZeWords(6444)), kZeTitle, {}, {}, {}, 0, 0));
    props.Set(Prop(13, ZeWords(6227), kZeGroup, L"1", ClassName(), {}, 0, 0));
    Material.GetProps(props);
    ListOutlineRows(props, kMaxHeight, 36);
}

// Returns true when the id is one of the outline rows, even if the value changed nothing, and
// false only for an id it does not know. Cases that break mark the edging changed; those that
// return early leave it as it was.
bool ZezavEdging::SetOutlineProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    const bool edit = ShapeViewState::Current().editPoints;
    const long integer = std::wcstol(value.c_str(), nullptr, 10);
    switch (id) {
    // Unreadable text keeps the current width; otherwise 75 is held to 60 and 0.2 is raised to 1.
    case kWidthRow: Width = std::clamp(ZeNumber(value, Width), 1.0f, 60.0f); break;
    case kPerspRow: Persp = std::clamp(ZeNumber(value, Persp), 10.0f, 90.0f); break;
    case kClosedRow:
        // Holes need a closed outline around them, so they are removed before the curve is opened.
        if (integer <= 0)
            m_shape.RemoveHoles();
        // Opened without a copy of the first point at its end: the closing side goes, and
        // unticking (or undoing a tick) gives back the open curve as it was drawn.
        if (!m_shape.curves.empty())
            m_shape.curves[0]->SetClosed(integer > 0, false);
        break;
    case kCurveTypeRow:
        if (!m_shape.SetCurveTypeProperty(value, nullptr, edit))
            return true;
        break;
    // Reads the heights before and after the write. Text and records must both match for the call
    // to count as no change and skip the marking.
    case kHeightRow: {
        std::wstring before, after;
        std::vector<float> a, b;
        m_shape.GetDataProperty(kHeightChannel, edit, before, a);
        std::vector<float> restored;
        // Slot 0 holds the heights that GetOutlineProperty packed. They go to the shape beside the
        // text; without them it gets a null pointer and works from the text alone.
        if (undo && !undo->empty() && !(*undo)[0].empty())
            restored = ZeBlobFloats((*undo)[0]);
        m_shape.SetDataProperty(kHeightChannel, value, restored.empty() ? nullptr : &restored, edit);
        m_shape.GetDataProperty(kHeightChannel, edit, after, b);
        if (before == after && a == b)
            return true;
        break;
    }
    default: return false;
    }
    MarkChanged(1);
    return true;
}

// The result of SetOutlineProperty is dropped, so an id that neither the material nor the outline
// knows is ignored.
void ZezavEdging::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (Material.SetProp(id, value, undo)) {
        MarkChanged(1);
        return;
    }
    SetOutlineProperty(id, value, undo);
}

bool ZezavEdging::GetOutlineProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    const bool edit = ShapeViewState::Current().editPoints;
    switch (id) {
    case kWidthRow: value = ZeDecimal(Width); return true;
    case kPerspRow: value = ZeDecimal(Persp); return true;
    case kClosedRow: value = std::to_wstring(IsClosed() ? 1 : 0); return true;
    case kCurveTypeRow: {
        std::vector<PointTypeRecord> types;
        m_shape.GetCurveTypeProperty(edit, value, types);
        return true;
    }
    case kHeightRow: {
        std::vector<float> records;
        m_shape.GetDataProperty(kHeightChannel, edit, value, records);
        if (undo) {
            // Grows the undo data only when it is empty, so slots filled by someone else stay and
            // just the first one is replaced.
            if (undo->empty())
                undo->resize(1);
            (*undo)[0] = ZeFloatsBlob(records);
        }
        return true;
    }
    default: return false;
    }
}

void ZezavEdging::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    if (Material.GetProp(id, value, undo))
        return;
    GetOutlineProperty(id, value, undo);
}

// Writes the keys in the order in which Load and LoadOutlineKeys read them; a new key belongs at
// the same place in both.
void ZezavEdging::Save(PersistStream& stream)
{
    Object::Save(stream);
    stream.WriteInt(L"Version", kVersion);
    Material.Save(stream);
    stream.WriteFloat(L"Width", Width);
    stream.WriteFloat(L"Persp", Persp);
    m_shape.Save(stream);
    stream.WriteUnsigned(L"RenderPriority", m_renderPriority);
}

// Tests for finite values first because std::clamp lets NaN through. Infinity also becomes the
// default and not the nearer limit.
void ZezavEdging::ClampLoadedValues(float defaultWidth, float defaultPersp)
{
    Width = std::isfinite(Width) ? std::clamp(Width, 1.0f, 60.0f) : defaultWidth;
    Persp = std::isfinite(Persp) ? std::clamp(Persp, 10.0f, 90.0f) : defaultPersp;
}

void ZezavEdging::Load(PersistStream& stream)
{
    Object::Load(stream);
    stream.ReadValue(L"Version");
    Material.Load(stream);
    LoadOutlineKeys(stream, kDefaultWidth, kDefaultPersp, kMaxHeight);
}

// A missing width or tilt falls back to the caller's default, and a missing priority keeps the
// current one. The outline limits are set again after the shape is read, and the clamping comes
// last so that it sees the final numbers.
void ZezavEdging::LoadOutlineKeys(PersistStream& stream, float defaultWidth, float defaultPersp, float maxHeight)
{
    float value = defaultWidth;
    Width = stream.ReadFloat(L"Width", value) ? value : defaultWidth;
    value = defaultPersp;
    Persp = stream.ReadFloat(L"Persp", value) ? value : defaultPersp;
    m_shape.Load(stream);
    ConfigureOutline(maxHeight);
    uint32_t priority = m_renderPriority;
    stream.ReadUnsigned(L"RenderPriority", priority);
    m_renderPriority = LoadedRenderPriority(priority);
    ClampLoadedValues(defaultWidth, defaultPersp);
    MarkChanged(1);
}

// The wall builder gets a pointer to this object's material, not a copy, and returns the bounds of
// what it built.
void ZezavEdging::Rebuild()
{
    ZezavWallInputs in;
    in.width = Width;
    in.persp = Persp;
    in.maxHeight = kMaxHeight;
    in.body = &Material;
    m_bounds = BuildZezavWallModel(m_shape, GetModel(), IsClosed(), in);
}

void ZezavEdging::DrawOutlineAndModel()
{
    const RenderContext* context = RenderContext::Current();
    // The outline is decoration for purpose 1 only. Control points need a selection in edit mode;
    // lengths need a selection, AutoDim, and either edit mode or the shape's own
    // alwaysShowLengths.
    if (context && context->purpose == 1 && (IsEditing() || IsSelected() || HasState(StateHighlighted))) {
        const bool highlighted = HasState(StateHighlighted);
        const bool editPoints = TheDesignHost().EditPointsMode();
        m_shape.poly.DrawPlanEdges(highlighted ? 1 : 0, 0xFFFFFFFFu, 0.0f);
        if (IsSelected() && editPoints)
            m_shape.DrawControlPoints();
        if (IsSelected() && DesignSettings().AutoDim && (m_shape.alwaysShowLengths || editPoints))
            m_shape.DrawPlanOutline();
    }
    // Clearing the depth first keeps whatever was drawn earlier from hiding the wall.
    QueueDepthClear();
    if (Model* model = GetModel())
        model->Draw(this);
}

void ZezavEdging::Draw() { DrawOutlineAndModel(); }

Rect2 ZezavEdging::GetViewRect() const { return WallModelViewRect(GetModel()); }

std::wstring ZezavEdging::GetDescription(int& nameId) const
{
    nameId = 6444;
    return GetTextureDisplayName(Material.texture);
}

// The mesh is built from the shape, so moving the shape means that the model has to be built
// again.
void ZezavEdging::SetTransform(const Mat4& matrix)
{
    m_shape.transform = matrix;
    MarkChanged(1);
}

void ZezavEdging::IntersectRay(PickQuery& query)
{
    if (Model* model = GetModel())
        model->Pick(query, this, 0);
}

void ZezavEdging::GetModels(std::vector<Model*>& models) const
{
    if (Model* model = GetModel())
        if (std::find(models.begin(), models.end(), model) == models.end())
            models.push_back(model);
}

void ZezavEdging::AddToMaterialList()
{
    TheDesignHost().AddMaterialListRow(6066, 6079, GetTextureDisplayName(Material.texture), 1.0f, 0, 0);
}

bool ZezavEdging::IsPickable(const PickQuery& query) const { return query.Mode == 1; }
