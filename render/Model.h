#pragma once

// A loaded model file held as a shared, named resource, or a private instance of one that
// shares its mesh geometry. The model owns a tree of parts.
#include "catalog/ModelLodSelector.h"
#include "catalog/Resource.h"
#include "core/Box3.h"
#include "core/Rect2.h"
#include "core/ResourceRef.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DataStream;
class Object;
class Part;
class PersistStream;
class PlanShadows;
struct ModelMesh;
template <class T>
class OwnedPtrList;
struct Mat4;
struct PickQuery;
struct RenderContext;

class Model : public Resource, public ModelLodParts
{
public:
    enum Flags : uint32_t { Loaded = 0x1, Skinned = 0x2, MatricesStale = 0x4, BoundsStale = 0x8 };
    static constexpr uint32_t kFirstVersion = 102;
    static constexpr uint32_t kVersion = 107;

    explicit Model(std::wstring path = {});
    ~Model() override;

    // The name lists show for the model.
    const std::wstring& GetDisplayName() const { return name; }
    // The base model's path, or this model's own, without options ("*...") or copy number
    // ("|n"). A copy keeps the path its base had when it was made: a base renamed later (a
    // model file written anew while copies of it are shown) still came from that file.
    std::wstring GetPath() const;

    // Reads the file named by the path; a missing or unreadable file gives the default model.
    // False only when the default model cannot be read either.
    bool Load();
    bool Read(DataStream& stream, PersistStream* document);
    bool Write(DataStream& stream, PersistStream* document) const;
    bool WriteFile(const std::wstring& path, PersistStream* document) const;

    void ResetParts();
    void SetRoot(Part* part);
    // Hands the tree to the caller (who hangs it elsewhere or deletes it), leaving no root.
    Part* ReleaseRoot();
    void CopyFrom(Model& source);
    void UpdateMatrices();
    // Brings the matrices up to date; with bake (not for a skinned model) every part's meshes
    // become private copies in model space, every part matrix the identity, and the model no
    // longer leans on the one it was copied from.
    void UpdateIfDirty(bool bake = false);
    // A one-quad model painted from a ".tga" picture is a solid-colour decal: it takes the
    // colour (red in the low byte) and the wall-decal material type.
    void SetSolidColorIfTga(uint32_t colour);
    // The same, as the thumbnail renderer asks it.
    void SetSingleMeshColor(uint32_t colour) { SetSolidColorIfTga(colour); }
    const Box3& GetBounds();
    // The model on screen, cached for one render context (its unique id); contexts of purpose
    // 32 always bound the hull points.
    const Rect2& GetViewRect(const RenderContext& view, uint32_t contextId, int purpose);
    // With a detail selector, the selector chooses the level shown for the draw and puts level 0
    // back afterwards; without a pass it chooses for the current render at the frame's time.
    void Draw(Object* object, const ModelLodPass* pass = nullptr, const ModelLodTime* time = nullptr);
    void DrawShadow(Object* object, const ModelLodPass* pass = nullptr, const ModelLodTime* time = nullptr);
    void DrawGrassBlocker(bool flag, const ModelLodPass* pass = nullptr, const ModelLodTime* time = nullptr);
    void DrawPlanShadow(PlanShadows& shadows, const ModelLodPass* pass = nullptr, const ModelLodTime* time = nullptr);
    Part* FindParent(const Part* part) const;
    // World-space copies (CPU only, with their bounds) of the visible parts' clip meshes: those
    // drawn by slot 113 with at least one triangle. Wall-mounted and model-based objects cut
    // with them.
    void CollectClipMeshes(OwnedPtrList<ModelMesh>& list);
    // Hangs a copy of each source's tree under the root, keeps only the meshes a custom model
    // can draw and answers whether anything with bounds is left. The base point is the bottom
    // centre of the merged bounds; with recentre the root moves it to the origin.
    bool MergeModels(const std::vector<Model*>& sources, Vec3& basePoint, bool recentre);
    void Flatten(bool cpuOnly);
    // The ray test below, as the plants and lights call it.
    void IntersectRay(PickQuery& query, Object* object, int mode) { Pick(query, object, mode); }
    // Mode 1 with a point pick (query mode 1) takes the bounds for the model: a hit at their
    // middle when the ray enters them inside the model's screen rectangle; otherwise the
    // visible parts' triangles.
    void Pick(PickQuery& query, Object* object, int mode);
    // The same ray test as the roads and decks call it.
    void RayTest(PickQuery& query, Object* object, int mode) { Pick(query, object, mode); }
    // ... and as the modelled objects forward their picking to it.
    void RayPick(PickQuery& query, Object* object, int mode) { Pick(query, object, mode); }
    void ResolvePlaceholders();
    // Counts the detail-level flags of the root's children; when the three levels each have a
    // part, makes the detail selector that chooses among them.
    bool SetupLod();
    bool HasLodLevels() const { return m_lodParts[0] != nullptr; }
    Part* LodPart(int level) const { return m_lodParts[level]; }
    ModelLodSelector* LodSelector() const { return m_lod.get(); }

    // What the detail selector needs of the model.
    void GetLodBounds(Vec3* minimum, Vec3* maximum) const override;
    bool IsLevelVisible(int level) const override;
    void SetLevelVisible(int level, bool visible) override;
    void SetLevelMeshFade(int level, float fade) override;

    Part* Root() const { return m_root.get(); }
    // Marks matrices and bounds for recomputing.
    void MarkChanged() { flags |= MatricesStale | BoundsStale; }

    uint32_t flags = MatricesStale | BoundsStale;
    ResourceRef baseModel;
    Box3 bounds = kEmptyBox3;
    Rect2 viewRect = kEmptyRect2;
    uint32_t viewRectContext = 0xFFFFFFFFu;
    // Four values of this instance that its draws hand to the shaders (a character's pulse,
    // negative and positive swing and wave); zero for every model nothing animates.
    float animValues[4] = {0, 0, 0, 0};

private:
    struct RootDeleter
    {
        void operator()(Part* part) const;
    };
    std::unique_ptr<Part, RootDeleter> m_root;
    // The base's path when this copy was made from it.
    std::wstring m_basePath;
    void DropLod();
    void PickBounds(PickQuery& query, Object* object, const Box3& box, const Vec3& entry);
    // Runs a walk of the tree with the detail selector choosing the level, when there is one.
    template <class Walk>
    void WithLod(const ModelLodPass* pass, const ModelLodTime* time, bool shadow, Walk&& walk);

    Part* m_lodParts[3] = {nullptr, nullptr, nullptr};
    std::unique_ptr<ModelLodSelector> m_lod;
};
