#include "render/Model.h"

#include "core/AtomicFile.h"
#include "core/Box3.h"
#include "core/FrameTiming.h"
#include "core/GeomTests.h"
#include "core/Log.h"
#include "core/PickQuery.h"
#include "core/Rect2.h"
#include "core/Vec2.h"
#include "core/ScreenRect.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/DynMemStream.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "render/MeshData.h"
#include "render/Part.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "shape/ShapeViewState.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

namespace {
const wchar_t* const kDefaultModelPath = L"data\\default\\default.bfm";

bool BoxesOverlap(const Box3& a, const Box3& b)
{
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY && a.minZ <= b.maxZ &&
           b.minZ <= a.maxZ;
}

bool ReadModelFile(Model& model, const std::wstring& path)
{
    std::unique_ptr<MemStream> stream = SuperFileMgr::Get().OpenRead(path, TextEncoding::Raw);
    return stream && stream->IsOpen() && model.Read(*stream, nullptr);
}
} // namespace

void Model::RootDeleter::operator()(Part* part) const { DeletePart(part); }

// The name is taken over, not copied: models made for every fence of a design are named anew.
Model::Model(std::wstring path) { name = std::move(path); }

// The selector goes before the tree whose parts it names.
Model::~Model() { DropLod(); }

std::wstring Model::GetPath() const
{
    const auto* base = static_cast<const Model*>(baseModel.Get());
    std::wstring path = !base ? name : m_basePath.empty() ? base->name : m_basePath;
    if (const size_t cut = path.find_first_of(L"*|"); cut != std::wstring::npos)
        path.resize(cut);
    return path;
}

bool Model::Load()
{
    flags |= Loaded;
    Log("Loading %s", WideToUtf8(name).c_str());
    if (ReadModelFile(*this, StripPathOptions(name)))
        return true;
    Log("Model %s not found, loading %s", WideToUtf8(name).c_str(), WideToUtf8(kDefaultModelPath).c_str());
    flags &= ~Loaded;
    if (ReadModelFile(*this, kDefaultModelPath))
        return true;
    // A program without its default model cannot go on; the caller ends it with this line.
    Log("Error opening %s", WideToUtf8(kDefaultModelPath).c_str());
    return false;
}

bool Model::WriteFile(const std::wstring& path, PersistStream* document) const
{
    DynMemStream bytes;
    if (!Write(bytes, document))
        return false;
    // The resolved path is the program's form ("\" between folders): the file system's own
    // path is another text.
    const std::filesystem::path target = NativePath(ResolvePath(path));
    if (!WriteFileAtomically(target, bytes.Bytes().data(), bytes.Bytes().size())) {
        Log("Error writing %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

void Model::ResetParts()
{
    baseModel.Reset();
    DropLod();
    m_root.reset(new Part(L"", this));
    MarkChanged();
}

void Model::SetRoot(Part* part)
{
    DropLod();
    m_root.reset(part);
    if (part)
        part->owner = this;
    MarkChanged();
}

Part* Model::ReleaseRoot()
{
    DropLod();
    MarkChanged();
    return m_root.release();
}

void Model::CopyFrom(Model& source)
{
    source.UpdateMatrices();
    DropLod();
    m_root.reset();
    if (source.Root()) {
        m_root.reset(new Part(source.Root()->name, this));
        m_root->CopyFrom(*source.Root());
    }
    baseModel.Reset(&source);
    m_basePath = source.GetPath();
    bounds = source.bounds;
    flags = source.flags;
    if (m_root)
        m_root->ResolveBones();
    SetupLod();
    MarkChanged();
}

void Model::CollectClipMeshes(OwnedPtrList<ModelMesh>& list)
{
    UpdateMatrices();
    if (!m_root)
        return;
    std::vector<MeshPlacement> placements;
    m_root->CollectMeshPlacements(placements);
    for (const MeshPlacement& placed : placements)
        if (placed.mesh->data && placed.mesh->material.GetShader() == AlphaMirrorShader && placed.mesh->data->IndexCount() >= 3)
            list.Add(placed.mesh->Transformed(placed.world, nullptr, true));
}

namespace {
// The material kinds a merged custom model keeps: the mesh, picture, plant, covering, zezav
// water and alpha mesh families.
// High-detail plants (23) stay: without them a design of plants merges into nothing.
bool MergedModelDraws(int32_t kind)
{
    return (kind >= 8 && kind <= 12) || kind == 14 || kind == 15 || kind == 22 || kind == HDPlantShader ||
           kind == 90 || (kind >= 112 && kind <= 114);
}

void DropUndrawnMeshes(Part& part)
{
    for (int i = part.meshes.Count() - 1; i >= 0; --i)
        if (ModelMesh* mesh = part.meshes[i]; mesh && !MergedModelDraws(mesh->material.GetShader()))
            DeleteModelMesh(part.meshes.Detach(i));
    for (Part* child : part.children)
        DropUndrawnMeshes(*child);
}
} // namespace

bool Model::MergeModels(const std::vector<Model*>& sources, Vec3& basePoint, bool recentre)
{
    if (!m_root)
        SetRoot(new Part(L"", this));
    for (Model* source : sources) {
        if (!source || source == this || !source->Root())
            continue;
        // A copy of the source's tree sharing its geometry, as a private instance would hold it.
        source->UpdateMatrices();
        auto* copy = new Part(source->Root()->name, this);
        copy->CopyFrom(*source->Root());
        // One model of a source with detail levels: its finest, shown whatever level was last
        // drawn.
        if (source->HasLodLevels())
            copy->KeepFinestLevel();
        m_root->AddChild(copy);
        if (source->flags & Skinned)
            flags |= Skinned;
    }
    m_root->ResolveBones();
    MarkChanged();
    const Box3 merged = GetBounds();
    if (Box3IsEmpty(merged))
        return false;
    basePoint = {(merged.minX + merged.maxX) / 2.0f, merged.minY, (merged.minZ + merged.maxZ) / 2.0f};
    if (recentre) {
        Mat4 moved = kIdentityMatrix;
        Mat4Translate(moved, -basePoint.x, -basePoint.y, -basePoint.z);
        bool differs = false;
        for (int i = 0; i < 16; ++i)
            differs = differs || std::fabs(moved[i] - m_root->local[i]) >= 1e-5f;
        if (differs) {
            m_root->local = moved;
            MarkChanged();
        }
    }
    UpdateMatrices();
    DropUndrawnMeshes(*m_root);
    MarkChanged();
    return !Box3IsEmpty(GetBounds());
}

void Model::UpdateMatrices()
{
    if (!(flags & MatricesStale))
        return;
    // Cleared first: resolving bones on the way asks for the matrices again.
    flags &= ~MatricesStale;
    if (m_root) {
        m_root->UpdateWorld(kIdentityMatrix);
        if (flags & Skinned)
            m_root->UpdateBones();
    }
    flags |= BoundsStale;
    viewRectContext = 0;
}

namespace {
void BakePart(Part& part)
{
    for (int i = 0; i < part.meshes.Count(); ++i) {
        ModelMesh* copy = part.meshes[i]->Transformed(part.world, nullptr, false);
        ModelMesh* old = part.meshes.Detach(i);
        part.meshes.Insert(i, copy);
        OwnedPtrDeleter<ModelMesh>::Delete(old);
    }
    part.local = kIdentityMatrix;
    part.world = kIdentityMatrix;
    for (Part* child : part.children)
        BakePart(*child);
}
} // namespace

// A one-quad model painted from a ".tga" picture is a solid-colour decal: it takes the colour.
void Model::SetSolidColorIfTga(uint32_t colour)
{
    if (!Root())
        return;
    std::vector<ModelMesh*> meshes;
    Root()->CollectMeshes(meshes, true, -1);
    if (meshes.size() != 1 || !meshes[0] || !meshes[0]->data || meshes[0]->data->vertices.size() != 4)
        return;
    Material& m = meshes[0]->material;
    const std::wstring texture = StripPathOptions(m.GetColorTexturePath());
    if (!EqualNoCase(SplitPath(texture).ext, L".tga"))
        return;
    m.type = 12;
    m.SetColor(float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
               float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 24) & 0xFF) / 255.0f);
}

void Model::UpdateIfDirty(bool bake)
{
    UpdateMatrices();
    if (!bake || (flags & Skinned) || !m_root)
        return;
    BakePart(*m_root);
    baseModel.Reset(nullptr);
    MarkChanged();
}

const Box3& Model::GetBounds()
{
    UpdateMatrices();
    if (flags & BoundsStale) {
        bounds = kEmptyBox3;
        if (m_root)
            m_root->AddToBounds(bounds);
        flags &= ~BoundsStale;
        viewRectContext = 0;
    }
    return bounds;
}

const Rect2& Model::GetViewRect(const RenderContext& view, uint32_t contextId, int purpose)
{
    UpdateMatrices();
    if (viewRectContext == contextId && contextId != 0)
        return viewRect;
    viewRect = kEmptyRect2;
    const Box3& box = GetBounds();
    if (Box3IsEmpty(box))
        return viewRect;
    Rect2FromProjectedBox(viewRect, box, view);
    if (Rect2IsEmpty(viewRect))
        return viewRect;
    if (purpose != 32 && ((flags & Skinned) || viewRect.maxX - viewRect.minX < 20 || viewRect.maxY - viewRect.minY < 20)) {
        viewRectContext = contextId;
        return viewRect;
    }
    viewRect = kEmptyRect2;
    if (m_root)
        m_root->AddToViewRect(viewRect, view);
    viewRectContext = contextId;
    return viewRect;
}

namespace {
// Deeper nesting than this does not occur (a shadow or depth render inside a reflection inside
// the view); a longer chain is cut, its outer contexts left out.
constexpr int kModelLodChainDepth = 8;

// The current render and the renders it is nested in, as the detail selector reads them: the
// purpose bits are its pass word, the lighting mode its purpose. Null without a current render.
const ModelLodPass* ModelLodPassesOfCurrent(ModelLodPass (&chain)[kModelLodChainDepth])
{
    const RenderContext* context = RenderContext::Current();
    if (!context)
        return nullptr;
    int n = 0;
    for (; context && n < kModelLodChainDepth; context = context->parent, ++n) {
        chain[n].passWord = context->purpose;
        chain[n].purpose = context->lighting.mode;
        chain[n].eye = context->eye;
        chain[n].parent = nullptr;
        if (n)
            chain[n - 1].parent = &chain[n];
    }
    return chain;
}

ModelLodTime ModelLodTimeNow()
{
    ModelLodTime time;
    time.seconds = float(ProgramTime);
    time.frame = int32_t(FrameCount);
    time.offlineRender = g_Device && g_Device->offlineRender;
    return time;
}
} // namespace

template <class Walk>
void Model::WithLod(const ModelLodPass* pass, const ModelLodTime* time, bool shadow, Walk&& walk)
{
    // The program's draws name no pass: they draw for the current render, at the frame's time.
    ModelLodPass chain[kModelLodChainDepth];
    ModelLodTime now;
    if (m_lod && !pass && !time) {
        pass = ModelLodPassesOfCurrent(chain);
        now = ModelLodTimeNow();
        time = &now;
    }
    const bool choose = m_lod && pass && time;
    if (choose) {
        if (shadow)
            m_lod->BeginShadowDraw(*pass, *time);
        else
            m_lod->BeginDraw(*pass, *time);
    }
    UpdateMatrices();
    if (m_root)
        walk(*m_root);
    if (choose)
        m_lod->EndDraw();
}

void Model::Draw(Object* object, const ModelLodPass* pass, const ModelLodTime* time)
{
    WithLod(pass, time, false, [object](Part& root) { root.Draw(object); });
}

void Model::DrawShadow(Object* object, const ModelLodPass* pass, const ModelLodTime* time)
{
    WithLod(pass, time, true, [object](Part& root) { root.DrawShadow(object); });
}

void Model::DrawGrassBlocker(bool flag, const ModelLodPass* pass, const ModelLodTime* time)
{
    WithLod(pass, time, false, [flag](Part& root) { root.DrawGrassBlocker(flag); });
}

void Model::DrawPlanShadow(PlanShadows& shadows, const ModelLodPass* pass, const ModelLodTime* time)
{
    WithLod(pass, time, true, [&shadows](Part& root) { root.DrawPlanShadow(shadows); });
}

void Model::GetLodBounds(Vec3* minimum, Vec3* maximum) const
{
    const Box3& box = const_cast<Model*>(this)->GetBounds();
    *minimum = Box3Min(box);
    *maximum = Box3Max(box);
}

bool Model::IsLevelVisible(int level) const
{
    return level >= 0 && level < 3 && m_lodParts[level] && m_lodParts[level]->IsVisible();
}

void Model::SetLevelVisible(int level, bool visible)
{
    if (level < 0 || level >= 3 || !m_lodParts[level])
        return;
    Part& part = *m_lodParts[level];
    const uint32_t shown = visible ? (part.flags | Part::Visible) : (part.flags & ~Part::Visible);
    if (shown == part.flags)
        return;
    part.flags = shown;
    // Bounds and the screen rectangle follow the parts shown.
    MarkChanged();
}

void Model::SetLevelMeshFade(int level, float fade)
{
    if (level < 0 || level >= 3 || !m_lodParts[level])
        return;
    std::vector<ModelMesh*> meshes;
    m_lodParts[level]->CollectMeshes(meshes, true, 1);
    for (ModelMesh* mesh : meshes)
        mesh->material.fade = fade;
}

void Model::DropLod()
{
    m_lod.reset();
    for (Part*& p : m_lodParts)
        p = nullptr;
}

Part* Model::FindParent(const Part* part) const { return m_root ? m_root->FindParentOf(part) : nullptr; }

void Model::Flatten(bool cpuOnly)
{
    if ((flags & Skinned) || !m_root)
        return;
    UpdateMatrices();
    DropLod();
    m_root->KeepFinestLevel();
    UpdateMatrices();
    m_root->BakeTransforms(cpuOnly);
    baseModel.Reset();
    MarkChanged();
}

void Model::Pick(PickQuery& query, Object* object, int mode)
{
    UpdateMatrices();
    if (query.IsDone() || !m_root)
        return;
    const Part& root = *m_root;
    if (!root.IsVisible() || (root.flags & Part::NotPickable))
        return;
    const bool wideModes = query.Mode == 2 || query.Mode == 6 || query.Mode == 7;
    if ((root.flags & Part::SkipSomePicks) && wideModes)
        return;
    const Box3& box = GetBounds();
    if (!BoxesOverlap(box, query.Bounds))
        return;
    Vec3 entry{};
    if (!wideModes) {
        Vec3 dir = query.End - query.Start;
        const float length = Vec3Normalize(dir);
        if (!RayIntersectBox(box, query.Start, dir, length, &entry, 0.01f))
            return;
    }
    if (mode == 1 && query.Mode == 1) {
        PickBounds(query, object, box, entry);
        return;
    }
    m_root->Pick(query, object, query.Mode);
}

void Model::PickBounds(PickQuery& query, Object* object, const Box3& box, const Vec3& entry)
{
    // A point pick on the bounds is a pick on the screen: the entry point must show inside the
    // model's rectangle in the view the cursor is in.
    const RenderContext* view = ShapeViewState::Current().view;
    if (!view)
        view = RenderContext::Current();
    if (!view)
        return;
    Vec2 screen;
    if (ProjectPoint(entry, screen, view->Viewport, view->ViewProjection) & OutBehind)
        return;
    const Rect2& rect = GetViewRect(*view, uint32_t(view->id), int(view->purpose));
    if (Rect2IsEmpty(rect) || screen.x < rect.minX || screen.x > rect.maxX || screen.y < rect.minY ||
        screen.y > rect.maxY)
        return;
    // The hit stands at the middle of the bounds; the record refuses it when it is not nearer
    // than the best so far, behind the start, beyond the ray, or ground behind water.
    const Vec3 centre = Box3Center(box);
    PickQuery::RecordHit(query, object, centre, {0.0f, 1.0f, 0.0f}, Length(centre - query.Start), -1, 0);
}

bool Model::SetupLod()
{
    DropLod();
    if (!m_root)
        return false;
    Part* last[3] = {nullptr, nullptr, nullptr};
    int flagged = 0;
    for (Part* child : m_root->children) {
        const int level = child->DetailLevel();
        if (level >= 0) {
            ++flagged;
            last[level] = child;
        }
    }
    if (flagged != 3 || !last[0] || !last[1] || !last[2])
        return false;
    for (int i = 0; i < 3; ++i)
        m_lodParts[i] = last[i];
    m_lod = std::make_unique<ModelLodSelector>(this);
    return true;
}
