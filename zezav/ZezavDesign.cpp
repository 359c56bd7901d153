/*
 * Holds the embedded design as one block of bytes in m_bytes and derives the rest from it: an
 * import turns the block into m_scene, and LoadModel takes the model from that scene and gathers
 * its clip parts. Load and ApplySceneBytes replace the block, and the scene has to be replaced
 * with it, because LoadModel parses only when m_scene is null. Edit sends the design out through
 * temporary files and wraps the returned block in a command, whose Do and Undo both go through
 * ApplySceneBytes. The pointers in m_clipParts belong to the current model and are gathered again
 * whenever the model is taken anew.
 */
#include "zezav/ZezavDesign.h"

#include "core/Log.h"
#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "core/TextConv.h"
#include "core/WaitCursor.h"
#include "document/DocumentHost.h"
#include "document/FileUtils.h"
#include "document/PathUtils.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/DesignHost.h"
#include "objects/ObjectTable.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "render/Material.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RenderContext.h"
#include "zezav/ZezavBack.h"
#include "zezav/ZezavDesignPropDlg.h"
#include "zezav/ZezavScene.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {
constexpr int kZdName = 8590;            // "3D Design"
constexpr int kZdMaterialItem = 8592;    // "3D Design"
constexpr int kZdMaterialCategory = 6066;
constexpr int kZdTitleType = 0, kZdFloatType = 4, kZdButtonType = 10;
constexpr float kZdSizeLimit = 1200.0f;

// The whole file, or false (logged) when it cannot be read.
bool ZdReadFile(const std::wstring& path, std::vector<uint8_t>& bytes)
{
    const std::wstring full = ResolvePath(path);
    // Opening at the end lets tellg give the size before anything is read.
    std::ifstream in(NativePath(full), std::ios::binary | std::ios::ate);
    if (!in) {
        Log("Error reading %s (%s)", NativePath(full).string().c_str(), std::strerror(errno));
        return false;
    }
    const std::streamoff size = in.tellg();
    // Save stores the block's length as a uint32_t, so a larger file could not be kept.
    if (size < 0 || size > std::streamoff(0xFFFFFFFFu))
        return false;
    in.seekg(0);
    bytes.resize(size_t(size));
    // An empty file counts as read and gives empty bytes; callers that need content check for that
    // themselves.
    return size == 0 || bool(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

bool ZdFillStream(MemStream& stream, const std::vector<uint8_t>& bytes)
{
    uint8_t* block = stream.Create(bytes.size(), TextEncoding::Raw);
    if (!block)
        return false;
    // data() of an empty vector may be null, which memcpy must not be given even for 0 bytes.
    if (!bytes.empty())
        std::memcpy(block, bytes.data(), bytes.size());
    return true;
}

// The photograph's width on the photo plane: 200 times its aspect ratio.
float ZdPhotoWidth()
{
    Scene* design = TheDesignHost().OpenDesign();
    const ZezavBack* back = design ? design->GetBackPicture() : nullptr;
    // Without an open design or background the width is that of a square picture, 200; an aspect
    // of 1.5 gives 300.
    return back ? 200.0f * back->Frame().aspect : 200.0f;
}
} // namespace

ZezavDesign::ZezavDesign(const ObjectHandle& handle) : ZezavAccessory(handle)
{
    sizeLimit = softSizeLimit = kZdSizeLimit;
}

ZezavDesign::~ZezavDesign()
{
    // Pointers into the scene's model go first, then the scene, then its bytes. Left to the
    // declaration order, m_bytes would be destroyed before m_scene.
    m_clipParts.clear();
    m_scene.reset();
    m_bytes.Close();
}

// ---- Class defaults ----

PropList& ZezavDesign::DefaultProps()
{
    static PropList table;
    return table;
}

void ZezavDesign::InitDefaultProps()
{
    PropList& table = DefaultProps();
    // A filled table means an earlier call did the work, so the rows are registered once.
    if (!table.empty())
        return;
    table.Set(Prop(28, LoadStringWithArg(6438, kZdName), kZdTitleType, {}, {}, {}, 0, 0));
    AppendDefaultRows(table, false);
    RegisterDefaultProps(kClassId, table);
}

// ---- Document ----

std::vector<uint8_t> ZezavDesign::SceneBytes() const
{
    // The result is a copy, so the edit command can keep it as the old block while ApplySceneBytes
    // refills m_bytes.
    const uint8_t* data = m_bytes.Data();
    return data ? std::vector<uint8_t>(data, data + const_cast<MemStream&>(m_bytes).GetSize()) : std::vector<uint8_t>();
}

// The order written here is the file format: version, block, ReflectStrength, then the base class.
// Load reads in the same order, so a change to one needs the same change in the other.
void ZezavDesign::Save(PersistStream& stream)
{
    stream.WriteInt(L"FileVersion", kFileVersion);
    const std::vector<uint8_t> bytes = SceneBytes();
    stream.WriteBinary(bytes.data(), uint32_t(bytes.size()));
    stream.WriteFloat(L"ReflectStrength", ReflectStrength);
    // Custom textures of the embedded design travel with an archived photo design.
    if (Model* model = GetModel(); model && model->Root())
        for (const ModelMesh* mesh : model->Root()->meshes)
            if (mesh)
                stream.PackPath(mesh->material.GetColorTexturePath());
    ZezavAccessory::Save(stream);
}

void ZezavDesign::Load(PersistStream& stream)
{
    stream.ReadFileVersion();
    std::vector<uint8_t> bytes;
    stream.ReadBinary(bytes);
    // With the scene gone, the next LoadModel parses the bytes read here instead of keeping the
    // former design.
    m_scene.reset();
    m_clipParts.clear();
    ZdFillStream(m_bytes, bytes);
    // A missing or non-finite value keeps the present strength; others are clamped, so 250 becomes
    // 100.
    float reflect = ReflectStrength;
    if (stream.ReadFloat(L"ReflectStrength", reflect) && std::isfinite(reflect))
        ReflectStrength = std::clamp(reflect, 0.0f, 100.0f);
    stream.ReadValue(L"EnableEffects");
    ZezavAccessory::Load(stream);
}

// ---- Models ----

void ZezavDesign::ParseScene()
{
    m_scene = std::make_unique<ZezavScene>();
    // The import reads from the start of the block, and the second Seek leaves the stream there
    // for the next reader.
    m_bytes.Seek(0);
    m_scene->Import(m_bytes);
    m_bytes.Seek(0);
}

void ZezavDesign::LoadModel(const std::wstring& path)
{
    // The path matters only while there is no block yet. Once bytes came from Load, an edit or an
    // earlier call, the file is not read again.
    if (m_bytes.GetSize() == 0) {
        std::vector<uint8_t> bytes;
        if (!ZdReadFile(path, bytes) || !ZdFillStream(m_bytes, bytes))
            return;
    }
    if (!m_scene)
        ParseScene();
    SetModel(m_scene->GetModel());
    // Cleared ahead of the model check, so that a scene without a model leaves no pointers to the
    // former model's parts.
    m_clipParts.clear();
    Model* model = GetModel();
    if (!model || !model->Root())
        return;
    // The root starts the list so that its own name is tested too.
    std::vector<Part*> parts{model->Root()};
    model->Root()->CollectDescendants(parts);
    for (Part* part : parts)
        if (PartNameStartsWith(part->name, L"fx_clipmesh")) {
            m_clipParts.push_back(part);
            for (ModelMesh* mesh : part->meshes)
                if (mesh)
                    mesh->material.SetShader(kClipShader);
        }
}

// One factor for all three sides keeps the proportions. Extents (2, 4, 1) with a photo width of
// 300 give f = 0.75 * 300 / 4 = 56.25 and a size of (112.5, 225, 56.25). The largest extent is the
// divisor and must be above 0.
Vec3 ZezavDesign::DefaultSize(const Vec3& extents, float photoWidth)
{
    const float largest = std::max({extents.x, extents.y, extents.z});
    const float f = 0.75f * photoWidth / largest;
    return {extents.x * f, extents.y * f, extents.z * f};
}

void ZezavDesign::ApplyDefaultSize() { Size = DefaultSize(extents, ZdPhotoWidth()); }

void ZezavDesign::UpdatePlacement() { ZezavAccessory::UpdatePlacement(); }

void ZezavDesign::Rebuild()
{
    ZezavAccessory::Rebuild();
    Model* model = GetModel();
    if (!model || !model->Root())
        return;
    // ReflectStrength is a percentage and alpha runs from 0 to 1, so 80 becomes 0.8. SetProperty
    // only stores the number; the material gets it here.
    for (ModelMesh* mesh : model->Root()->meshes)
        if (mesh && mesh->material.GetShader() == kWaterShader)
            mesh->material.SetAlpha(ReflectStrength / 100.0f);
}

void ZezavDesign::ShowClipParts(bool show) const
{
    for (Part* part : m_clipParts) {
        // Parts already in the wanted state are passed over, so the model is marked changed only
        // for a real switch.
        if (part->IsVisible() == show)
            continue;
        part->flags = show ? (part->flags | Part::Visible) : (part->flags & ~uint32_t(Part::Visible));
        if (Model* model = GetModel())
            model->MarkChanged();
    }
}

// Measures the object without its clip parts, which would otherwise count towards the rectangle.
// Only parts visible on entry are hidden and shown again, so those hidden before stay hidden.
Rect2 ZezavDesign::GetViewRectIn(const RenderContext& context) const
{
    std::vector<Part*> shown;
    for (Part* part : m_clipParts)
        if (part->IsVisible())
            shown.push_back(part);
    for (Part* part : shown)
        part->flags &= ~uint32_t(Part::Visible);
    if (!shown.empty())
        if (Model* model = GetModel())
            model->MarkChanged();
    const Rect2 r = ZezavAccessory::GetViewRectIn(context);
    for (Part* part : shown)
        part->flags |= Part::Visible;
    if (!shown.empty())
        if (Model* model = GetModel())
            model->MarkChanged();
    return r;
}

void ZezavDesign::Draw()
{
    const RenderContext* context = RenderContext::Current();
    const bool finalPurpose = context && (context->purpose == 1 || context->purpose == 2);
    // For these two purposes the clip parts are visible just during the base class's drawing and
    // are hidden afterwards, whatever their state was before. Other purposes leave the flags
    // alone.
    if (finalPurpose)
        ShowClipParts(true);
    ZezavAccessory::Draw();
    if (finalPurpose)
        ShowClipParts(false);
}

std::wstring ZezavDesign::GetDescription(int& nameId) const
{
    nameId = kZdName;
    return {};
}

void ZezavDesign::AddToMaterialList()
{
    TheDesignHost().AddMaterialListRow(kZdMaterialCategory, kZdMaterialItem, {}, 1.0f, 0, 0);
}

// ---- Properties ----

void ZezavDesign::ListProperties(PropList& rows) const
{
    if (rows.empty())
        rows.Set(Prop(28, LoadStringWithArg(6445, kZdName), kZdTitleType, {}, {}, {}, 0, 0));
    // The base class fills a separate list, so its rows can be filtered and the edit button set
    // just ahead of row 24. Row 11 is a placeholder title that the loop drops again.
    PropList own;
    own.Set(Prop(11, {}, kZdTitleType, {}, {}, {}, 0, 0));
    ZezavAccessory::ListProperties(own);
    for (const Prop& row : own) {
        if (row.id == 11 || row.id == 12 || row.id == 13 || row.id == 16)
            continue;
        if (row.id == 24)
            rows.Set(Prop(kEditButton, StringTable::Text(8607), kZdButtonType, {}, L"0,1", {}, 0, 0));
        rows.Set(row);
    }
    rows.Set(Prop::MakeFloat(kReflectRow, 0, ReflectStrength, 0, 0.0f, 100.0f, StringTable::Text(8593)));
}

void ZezavDesign::GetProperty(int id, std::wstring& value, PropUndoData* undo) const
{
    if (id == kReflectRow) {
        wchar_t buffer[64];
        std::swprintf(buffer, 64, L"%f", double(ReflectStrength));
        value = buffer;
        return;
    }
    ZezavAccessory::GetProperty(id, value, undo);
}

void ZezavDesign::SetProperty(int id, const std::wstring& value, const PropUndoData* undo)
{
    if (id == kReflectRow) {
        // Text without a number reads as 0 and is stored as 0, while "nan" or "inf" leaves the
        // strength as it is.
        const double v = std::wcstod(value.c_str(), nullptr);
        if (std::isfinite(v))
            ReflectStrength = std::clamp(float(v), 0.0f, 100.0f);
        return;
    }
    ZezavAccessory::SetProperty(id, value, undo);
}

std::unique_ptr<PropDlg> ZezavDesign::NewPropDlg(const std::vector<Object*>& selection) const
{
    auto panel = std::make_unique<ZezavDesignPropDlg>();
    panel->InitForSelection(selection);
    return panel;
}

// ---- Editing ----

bool ZezavDesign::ReadableBlock(const std::vector<uint8_t>& bytes)
{
    // A trial import into locals that are thrown away, so no object is touched. The scene is
    // declared after the stream and is therefore destroyed before it.
    MemStream stream;
    ZezavScene scene;
    return !bytes.empty() && ZdFillStream(stream, bytes) && scene.Import(stream);
}

bool ZezavDesign::ApplySceneBytes(const std::vector<uint8_t>& bytes, const Vec3* size)
{
    WaitCursor wait;
    // The new block is read in full before anything of the object changes: a block the import
    // refuses leaves the object as it was.
    auto scene = std::make_unique<ZezavScene>();
    MemStream parsed;
    if (bytes.empty() || !ZdFillStream(parsed, bytes) || !scene->Import(parsed))
        return false;
    if (!ZdFillStream(m_bytes, bytes))
        return false;
    m_scene = std::move(scene);
    // Do passes no size and the object keeps its own; Undo passes the size recorded before the
    // edit.
    if (size) {
        Size = *size;
        MarkChanged(1);
    }
    // The empty path is never opened: m_bytes was just filled with a non-empty block and m_scene
    // is set, so this only takes over the model and clip parts.
    LoadModel({});
    MarkChanged(1);
    return true;
}

bool ZezavDesign::Edit()
{
    if (!m_scene)
        return false;
    // An empty design would come back as an empty one in place of the user's.
    if (m_scene->DesignBytes().GetSize() == 0) {
        TheDesignHost().ShowMessage(StringTable::Text(8608));
        return false;
    }
    const std::wstring sent = MakeTempFileName(L".tmp");
    if (sent.empty())
        return false;
    m_scene->WriteDesign(sent);
    std::wstring back;
    bool changed = false;
    if (TheDocumentHost().EditDesign(sent, back) && !back.empty()) {
        // The constructor reads the returned file into memory, which is why both files can be
        // removed below whether or not the block is accepted.
        auto command = std::make_unique<ZezavDesignEditCmd>(*this, SceneBytes(), back);
        // Only a block the import takes becomes a command: a refused one leaves the object and
        // the undo stack as they were.
        if (command->HasNewBytes() && ReadableBlock(command->NewBytes())) {
            TheDesignHost().DoCommand(std::move(command));
            changed = true;
        }
    }
    RemoveFile(sent);
    if (!back.empty())
        RemoveFile(back);
    return changed;
}

// ---- The edit command ----

ZezavDesignEditCmd::ZezavDesignEditCmd(ZezavDesign& object, const std::vector<uint8_t>& oldBytes,
                                       const std::wstring& newBlock)
    : Cmd(TheDesignHost().OpenDesign(), kZdName, 0), m_handle(object.Handle()), m_old(oldBytes), m_size(object.Size)
{
    WaitCursor wait;
    if (!ZdReadFile(newBlock, m_new))
        m_new.clear();
}

void ZezavDesignEditCmd::Do()
{
    BeginDo();
    // The object is looked up by handle on each run instead of being held by pointer; when the
    // handle gives no ZezavDesign, nothing happens.
    if (auto* object = dynamic_cast<ZezavDesign*>(ObjectTable::ResolveHandle(m_handle)))
        object->ApplySceneBytes(m_new, nullptr);
}

void ZezavDesignEditCmd::Undo()
{
    EndUndo();
    if (auto* object = dynamic_cast<ZezavDesign*>(ObjectTable::ResolveHandle(m_handle)))
        object->ApplySceneBytes(m_old, &m_size);
}
