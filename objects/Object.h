#pragma once

#include "objects/Control.h"
#include "objects/ControlClass.h"
#include "objects/properties/PropUndoData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct AccentLink;
struct FilletHandle;
struct Box3;
class CustomMaterials;
struct Mat4;
struct MaterialPair;
struct MaterialSlotList;
class Model;
class ModelMesh;
class ObjectListOwner;
class PlanShadows;
class WaterList;
struct RenderSources;
class SurfaceTriangleList;
class WaterList;
struct PickQuery;
struct Rect2;
struct RenderContext;
struct Vec3;
struct VertexRect;
struct ZezavSceneParts;
class PropList;
class RotateObj;
class ScaleObj;
class Shape;
class TranslateObj;
class ShapeSubObjectInfo;
class SnapEngine;
class PropDlg;
struct PointDeleteRecord;
struct PointInsertRecord;

// Where a dependent object (a door in a wall, a gate in a fence) stands on its host, so that a
// copy of it can find its place on a reshaped copy of the host.
struct ObjectAttachment
{
    ObjectHandle host = kNoHandle;
    float position[3] = {0, 0, 0};
};

// Base of all design objects: host link, advanced flags, plan-shadow offset, layer, state word
// and change mask, with the neutral defaults of every operation the rest of the system calls
// without knowing the class.
class Object : public Control
{
    SODWICK_CONTROL_CLASS(Object, Control)
public:
    // State bits. Class bits are set by class constructors and tell what the class supports.
    enum StateBits : uint32_t {
        StateSelected = 0x1,
        StateReceivesShadows = 0x2,    // class
        StateCastsShadows = 0x4,       // class
        StateNoSelectAll = 0x8,        // class: never in selection lists, exempt from layers
        StateSaved = 0x10,             // class: saved in designs
        StateSingleInstance = 0x20,    // class: one per design
        StateHighlighted = 0x40,
        StateHidden = 0x80,
        StateLocked = 0x100,
        StateNotBuilt = 0x200,         // added to the design, not yet rebuilt
        StateDirtiesAccents = 0x400,   // class: carries accents, its change dirties their area
        StateGroundLike = 0x800,       // class: paved surface others build on
        StateModelsStandOn = 0x1000,   // class: raised or water surface models stand on
        StateRemoved = 0x2000,
        StateBlocksGrass = 0x4000,     // class
        StateInList = 0x8000,
        StatePerspective = 0x10000,    // class: rendered in the perspective view
        StateMaterialList = 0x20000,   // class: can appear in the project material list
        StatePlanShadow = 0x40000,     // class: casts a plan-view shadow
        StateAnimatable = 0x80000,     // class
        StateSnowPass = 0x100000,      // class: can block snow
        StateReceivesSnow = 0x200000,  // class
        StateNeverSnow = 0x400000,     // class: regions
        StateElevation = 0x800000,     // class: elevation may be absolute
        StateRenderOptionsOn = 0x1000000,
    };
    static constexpr uint32_t kInitialState = 0x270016;

    // Advanced object properties, one option per bit.
    enum AdvFlagBits : uint32_t {
        AdvMaterialList = 0x1,
        AdvReceiveShadows = 0x2,
        AdvCastShadows = 0x4,
        AdvRenderPlan = 0x8,
        AdvRenderPerspective = 0x10,
        AdvPlanShadow = 0x20,
        AdvCustomShadowOffset = 0x40,
        AdvAnimate = 0x80,
        AdvBlockSnow = 0x100,
        AdvReceiveSnow = 0x200,
        AdvAbsoluteElevation = 0x400,
        AdvBlockGrass = 0x800,
    };
    // Every option on except the custom shadow offset and absolute elevation.
    static constexpr uint32_t kDefaultAdvFlags = 0xFFFFFBBF;
    static constexpr uint32_t kDefaultUpdatePriority = 0x16000000;
    static constexpr uint32_t kDefaultRenderPriority = 0x0E000000;

    // Objects made outside the object table (tool previews, tests) carry no handle.
    Object() : Object(kNoHandle) {}
    explicit Object(const ObjectHandle& handle);

    bool IsObject() const override { return true; }
    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;

    // Properties travel as text by row id. The undo data form carries what an object needs
    // beyond the text to put an old value back (null: none); by default it is the text alone.
    virtual void SetProperty(int /*id*/, const std::wstring& /*value*/) {}
    virtual void GetProperty(int /*id*/, std::wstring& /*value*/) const {}
    virtual void SetProperty(int id, const std::wstring& value, const PropUndoData* /*undo*/)
    {
        SetProperty(id, value);
    }
    virtual void GetProperty(int id, std::wstring& value, PropUndoData* /*undo*/) const { GetProperty(id, value); }
    virtual void GetProps(PropList& /*props*/) const {}
    // The property panel for a selection of objects of this class (not yet created); a plain
    // panel unless the class has its own.
    virtual std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const;

    // Rebuild and per-frame work. Every drawable class rebuilds its geometry here.
    virtual void Rebuild() {}
    virtual void UpdateFrame() {}
    virtual void UpdateFrameLate() {}
    // The per-frame passes as the water owners call them, and as the design's update runs them.
    void FrameUpdate() { UpdateFrame(); }
    void LateFrameUpdate() { UpdateFrameLate(); }
    void Animate() { UpdateFrame(); }
    void PostUpdate() { UpdateFrameLate(); }
    // Terrain modifiers: called by the terrain's update, with the vertex rectangle it rebuilds.
    virtual void PrepareTerrainEffect() {}
    virtual void PrepareTerrainRun() {}
    virtual void BuildTerrainOffsets(const VertexRect& /*rect*/) {}
    virtual void ApplyToTerrain(const VertexRect& /*rect*/) {}
    virtual bool AffectsTerrain() const { return false; }
    virtual void MarkChanged(uint32_t bits);
    virtual uint32_t GetChangeMask() const { return m_changeMask; }
    virtual void OnRemoved();
    virtual bool IsInPass(uint32_t purposeBit) const { return (RenderPurposeMask & purposeBit) != 0; }
    bool IsVisibleInPass(uint32_t purposeBit) const { return IsInPass(purposeBit); }
    virtual void DrawShadow() {}
    virtual void DrawMasks() {}
    void DrawMask() { DrawMasks(); }
    virtual void DrawGrassBlocker() {}
    virtual void DrawSnowBlocker() {}
    // The snow-depth pass is the snow blocker's.
    void DrawSnowDepth() { DrawSnowBlocker(); }
    // Whether the plan view draws the selection or edit marks; only in the interactive view
    // (render purpose 1).
    virtual bool IsMarkedInPlan(int renderPurpose) const;
    // The same test for the render under way.
    bool IsPlanHighlighted() const;
    virtual bool HasMasks() const { return false; }
    bool HasMask() const { return HasMasks(); }
    virtual bool HasWaterMask() const { return false; }
    virtual void DrawWaterMask() {}
    // The mirror pass's registration round: an object with reflecting surfaces hands each to
    // the current render's mirror pass; others register nothing.
    virtual void RegisterMirrors() {}
    virtual uint32_t GetUpdatePriority() const { return kDefaultUpdatePriority; }
    virtual uint32_t GetRenderPriority() const { return kDefaultRenderPriority; }
    virtual void SetUpdatePriority(uint32_t) {}
    virtual void SetRenderPriority(uint32_t) {}
    uint32_t GetUpdatePriorityClass() const { return GetUpdatePriority() & 0xFF000000; }
    uint32_t GetRenderPriorityClass() const { return GetRenderPriority() & 0xFF000000; }

    // Selection, editing, names and the ground.
    virtual void Select(bool on);
    virtual bool IsSelected() const { return HasState(StateSelected); }
    virtual bool IsEditing() const { return m_editDepth > 0; }
    bool IsBeingEdited() const { return IsEditing(); }
    // Only the interactive view's render (purpose 1) of an object standing free that is being
    // edited, highlighted or selected draws its outline's editing overlay.
    virtual bool WantsShapeOverlay() const;
    // The same rule for the selection outlines and edit marks of objects that may stand in a
    // group: the host does not matter.
    virtual bool ShowsSelection() const;
    // Whether the object's selection frame is drawn in the current render: the interactive
    // view's (purpose 1), for a selected or lit object. The plan objects have a rule of their own.
    virtual bool ShowsSelectionMarks() const;
    virtual Rect2 GetViewRect() const;
    virtual void BeginEdit();
    virtual int EndEdit();
    virtual std::wstring GetResourceName() const { return {}; }
    // The type name's string id and the text after it in the object's description.
    virtual std::wstring GetDescription(int& nameId) const;
    virtual int MapToolText(int textId) const { return textId; }
    // True only for the design's terrain.
    virtual bool IsTerrain() const { return false; }
    // How far a change of the ground or of nearby objects concerns the object: 0 never, 1 under
    // it, 2 and 3 wider bands.
    virtual int GetChangeReach() const { return 0; }
    // The same reach as the design's update weighs it against the changed areas.
    int GetDependencyLevel() const { return GetChangeReach(); }
    // The editable outline; objects without one answer false, null or empty from the
    // outline operations.
    virtual Shape* GetShape() const { return nullptr; }

    // Ray picking through the design's spatial grid: a cheap test first, then the object's own
    // test, which records its hits in the query. Objects without geometry are never hit.
    virtual bool IsPickable(const PickQuery& /*query*/) const { return true; }
    virtual void IntersectRay(PickQuery& /*query*/) {}
    // The animated water elements the object owns; splashes and the scene reach another
    // object's water through it.
    virtual WaterList* GetWaterList() { return nullptr; }
    // The screen rectangle (min x, min y, max x, max y) in a view; empty by default.
    virtual void GetScreenRect(float out[4], int viewKind) const;
    // Sub-objects (points of the outline) for rubber-band and sub-selection.
    virtual void ListSubObjects(std::vector<int>& ids) const;
    virtual bool IsSubObjectSelected(int id) const;
    // The screen rectangle of the addressed point in the view; empty when the id names none.
    virtual Rect2 GetSubObjectScreenRect(const RenderContext& view, int id) const;
    // Adds the shape's items to a list of the shape editing tools.
    virtual void CollectShapeItems(std::vector<void*>& /*items*/) const {}
    bool HasShape() const { return GetShape() != nullptr; }
    virtual Vec3 GetPosition() const;
    // Moves the object by offset from its reference placement (the transform it had when the
    // move began), so that moving again from the same reference replaces the earlier move.
    virtual void Translate(const Mat4& reference, const Vec3& position, const Vec3& offset, bool heightOnly = false,
                           bool snap = false);
    // Rotation about the vertical through centre, and scaling about centre, from the saved
    // transform; ownPivot is the object's own point for classes that turn about it.
    virtual void Rotate(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, float angle, float change);
    virtual void Scale(const Mat4& saved, const Vec3& centre, const Vec3& ownPivot, const Vec3& start,
                       const Vec3& change);

    // ---- Transform records: each class says how a move, rotation or scaling applies to it ----
    virtual std::unique_ptr<TranslateObj> NewTranslateObj();
    // The move record as the design's own commands ask for it.
    std::unique_ptr<TranslateObj> NewTranslation();
    virtual std::unique_ptr<RotateObj> NewRotateObj();
    virtual std::unique_ptr<ScaleObj> NewScaleObj();
    virtual void ApplyTranslate(TranslateObj& record);
    virtual void RestoreTranslate(TranslateObj& record);
    // The centre of the 3D bounds; the origin when the object has none.
    virtual Vec3 GetCenter() const;
    Vec3 Center() const;
    // The box the object's lights reach; objects without lights answer their bounds.
    virtual Box3 GetLightBounds() const;
    virtual Vec3 GetMovePivot() const;
    virtual void ApplyRotate(RotateObj& record);
    virtual void RestoreRotate(RotateObj& record);
    virtual void ApplyScale(ScaleObj& record);
    virtual void RestoreScale(ScaleObj& record);
    virtual Vec3 GetRotatePivot() const;
    virtual Vec3 GetScalePivot() const;
    virtual Vec3 GetScale() const;
    // Radians.
    virtual float GetRotation() const { return 0.0f; }
    // The host link resolves.
    bool HasHost() const { return GetHost() != nullptr; }
    Object* GetHost() const { return FromHandle(m_host); }
    // Recomputes hidden (0x80) and locked (0x100) from the design's type filters, the layer
    // and the advanced flags, before each view is drawn.
    void UpdateHiddenLocked(int viewKind);

    // Point editing, forwarded to the editable outline; objects without one do nothing and
    // answer false, null or -1.
    virtual bool HasEditableShape() const;
    // An editable outline with a selected point in every curve.
    virtual bool HasSelectedShapePart() const;
    virtual void ToggleSubObjectSelected(int id, bool on);
    virtual void ClearSubObjectSelection();
    virtual std::unique_ptr<ShapeSubObjectInfo> NewSubObjectInfo(int id) const;
    // Writes the point back; marks the object changed and answers true when it changed.
    virtual bool SetSubObjectInfo(const ShapeSubObjectInfo& record);
    // One drag step of a point or handle, always from the record taken when the drag started;
    // out receives the moved point. Marks the object changed.
    virtual void MoveSubObject(const Mat4& matrix, const ShapeSubObjectInfo& original, ShapeSubObjectInfo& out,
                               bool rotateHandles);
    // After the point-move tool snapped the cursor for a drag of one part: the object may take
    // more from the snap into the record the drag writes (the engine may be asked further).
    virtual void SnapSubObject(ShapeSubObjectInfo& record, SnapEngine& engine) { (void)record, (void)engine; }
    virtual int InsertShapePoint(const Vec3& position, int edgeId, PointInsertRecord& record);
    virtual void UndoInsertShapePoint(const PointInsertRecord& record);
    // False when too few points would remain or a listed point is locked.
    virtual bool CanDeletePoints(const std::vector<int>& ids) const;
    virtual void DeleteShapePoints(const std::vector<int>& ids,
                                   std::vector<PointDeleteRecord>& records);
    virtual void ReinsertShapePoints(const std::vector<PointDeleteRecord>& records);
    virtual void CyclePointFlag(int channel, int id);
    // The points the first and the second half of a split at the point must lose.
    virtual void GetSplitIds(int id, std::vector<int>& after, std::vector<int>& before) const;
    virtual bool CanSplitAt(int id) const;
    virtual bool CanConnect(int id, const Object* other, int otherId) const;
    // Replaces the outline by a copy of the shape's curves (a shape of another class id is
    // the object's own business).
    virtual void TakeShape(const Shape& shape, int classId);
    // Transforms the object by a world matrix and marks it changed.
    virtual void TransformShape(const Mat4& matrix);

    // Positions, picks, corner rounding and snapping of the outline, forwarded to the shape
    // (objects/ObjectShapeQueries.cpp); without one they answer zero, false or nothing.
    virtual Vec3 GetSubObjectPosition(int id) const;
    virtual bool GetEdgeMidpoint(int first, int second, Vec3& position) const;
    virtual void PickPoint(PickQuery& query);
    virtual void PickOutline(PickQuery& query);
    virtual void PickEdge(PickQuery& query);
    virtual bool CanRoundCorners() const { return HasShape(); }
    // The rounded corners and whole circles of the outline, in world space.
    virtual void CollectFilletHandles(std::vector<FilletHandle>& out);
    // Whether the point tools may select and move the outline's points across the ground, and
    // whether its points carry heights of their own that they may move up and down.
    virtual bool CanSelectSubObjects() const { return true; }
    virtual bool CanDragPointHeights() const { return false; }
    // Told by the point move tool once a drag has moved some of the object's points.
    virtual void OnSubObjectMoved() {}
    virtual bool CanBevelCorners() const { return HasShape(); }
    // Copies the source's curves, then rounds (or bevels) its selected corners; marks changed.
    virtual void RoundCorners(const Shape& source, float radius, bool addToRadius, bool bevel);
    virtual void CollectArcs(std::vector<struct ArcRecord>& arcs);
    // The point snapped with the point as reference and cursor; unchanged without an engine.
    virtual struct Vec3d SnapPoint(const struct Vec3d& point, class SnapEngine* engine);
    virtual void CollectSnapCandidates(class SnapEngine& engine);
    // Where a dragged object without an outline lands: the proposed position snapped with the
    // engine (no axis constraint); unchanged without an engine.
    virtual void SnapMovedPosition(struct Vec3& out, const struct Vec3& proposed, class SnapEngine* engine);

    // Objects that depend on this one (doors in a building's walls, gates in a fence), all of
    // them for sub-object -1, else those on that sub-object; appended to list.
    virtual void AddDependents(std::vector<Object*>& /*list*/, int /*subObjectId*/) const {}
    // What a deletion of this object takes with it (a fence its gates): -1 for the whole object.
    void CollectDependents(std::vector<Object*>& list, int subObjectId) const { AddDependents(list, subObjectId); }
    virtual ObjectAttachment GetHostAttachment() const;
    // Attaches this copy to the candidate whose outline runs nearest its place within the
    // distance (by default: through it), or to none.
    virtual void Rehost(const ObjectAttachment& where, const std::vector<Object*>& hosts,
                        float maxDistance = 1.0f);
    // Puts back a placement taken with GetTransform.
    virtual void SetTransform(const Mat4& /*matrix*/) {}

    virtual void StartWalkthrough() {}
    virtual void StopWalkthrough() {}
    // Adds the object's rows through the design's material-list operations.
    virtual void AddToMaterialList() {}
    // The model, plant description or texture file the object shows; empty without one.
    virtual std::wstring GetResourcePath() const { return {}; }
    virtual int GetToolPrompt(int /*toolId*/, int promptId) const { return promptId; }
    int GetToolPromptId(int toolIndex, int promptId) const { return GetToolPrompt(toolIndex, promptId); }
    // The tool that stands in for the one asked for while this object is the only one selected.
    virtual int OverrideToolId(int toolId) const { return toolId; }

    // Layers, bounds and placement.
    virtual void SetLayer(int layer) { Layer = layer; }
    virtual Box3 GetBounds3D() const;
    // The world bounds under the name the drawing and grass passes use.
    Box3 GetBounds() const;
    virtual Box3 GetCullBounds() const;
    virtual Mat4 GetTransform() const;
    virtual Mat4 GetTransformForCommand() const;
    virtual void SetElevation(float) {}
    virtual bool CanChangeElevation() const { return false; }
    virtual bool AllowsMoveMode(int /*mode*/) const { return true; }
    // Whether the move tool shows its handle of that kind on this object.
    bool AllowsHandle(int kind) const { return AllowsMoveMode(kind); }
    virtual int MapTool(int tool) const { return tool; }
    bool HasNoShape() const { return GetShape() == nullptr; }
    virtual void OnHostMirrored() {}

    // Hosts, lists and validity.
    virtual bool HasAccents() const { return false; }
    virtual void DetachFromHost() {}
    virtual float GetPlanShadowOffset() const;
    virtual bool IsAbsoluteElevation() const { return (AdvFlags & AdvAbsoluteElevation) != 0; }
    // Whether the rebuild leaves the heights off the terrain, as the outline objects ask it.
    bool UsesAbsoluteElevation() const { return IsAbsoluteElevation(); }
    bool HasAbsoluteElevation() const { return IsAbsoluteElevation(); }
    // Rewires the host link after reading: saved handle -> the object created for it.
    virtual void ResolveLinks(const std::map<ObjectHandle, Control*>& created);
    virtual unsigned GetItemCount() const { return 0; }
    // How many objects this one counts as for the custom-model commands.
    unsigned CountObjects() const { return GetItemCount(); }
    virtual bool IsValid() const { return true; }
    virtual void SetHost(const ObjectHandle* host) { m_host = host ? *host : kNoHandle; }

    // The same operations as the pools, walls and roads call them.
    Rect2 GetPlanRect() const;
    int GetTerrainReach() const { return GetChangeReach(); }
    int TerrainDependency() const { return GetChangeReach(); }
    bool IsVerticallyMovable() const { return CanChangeElevation(); }
    bool MovesPointsVertically() const { return CanDragPointHeights(); }
    bool CanMovePointsVertically() const { return CanDragPointHeights(); }
    Vec3 GetMoveReference() const;
    Box3 Bounds3D() const;
    void SelectSubObject(int id, bool on) { ToggleSubObjectSelected(id, on); }
    Rect2 GetSubObjectRect(const RenderContext& view, int id) const;
    void OnRemove() { OnRemoved(); }
    void CollectChildren(std::vector<Object*>& list, int which = -1) const { CollectAttached(list, which); }
    // A host transformed as a whole hands the matrix to each child: a mirror turns it over.
    void TransformChild(const Mat4& matrix);
    Vec3 SnapMovePoint(const Vec3& proposed, SnapEngine* engine);
    std::wstring GetMaterialText() const { return GetResourcePath(); }
    std::unique_ptr<MaterialSlotList> NewMaterialList() const;
    // The outline and its edit marks in the current render: the interactive view's rule of
    // IsMarkedInPlan; ShowsEditMarkers draws them in the plan view alone.
    bool ShowsEditOverlay() const;
    bool ShowsEditMarkers() const;

    // Appends the objects of the design hosted by this one that are of the class, all of them
    // for sub-object -1, else those standing on the edge that starts at that point.
    void AddHostedObjects(std::vector<Object*>& list, int subObjectId, int classId) const;

    // Drawing, placement, accents, materials, models and render sources: operations every
    // design object has; the classes with the matching data override them.
    // The object's drop shadow in the plan view, drawn into the plan-shadow renderer.
    virtual void DrawPlanShadow(PlanShadows& /*shadows*/) {}
    // The selected-point marker at the world position of each listed sub-object.
    virtual void DrawSubObjectMarkers(const std::vector<int>& subObjectIds);
    // The elements of the object's water simulation, or null without one.
    virtual WaterList* GetWaterElements() const { return nullptr; }
    // Model-based and parametric objects: their placement matrix; SetPlacement takes
    // base x transform when it differs by more than 1e-5.
    virtual void GetPlacement(Mat4& /*out*/) const {}
    virtual void SetPlacement(const Mat4& /*base*/, const Mat4& /*transform*/) {}
    // The objects attached to this one (which -1: all of them), appended to list.
    virtual void CollectAttached(std::vector<Object*>& list, int which) const { AddDependents(list, which); }
    virtual void SetCustomMaterials(const CustomMaterials& /*materials*/) {}
    virtual CustomMaterials* GetCustomMaterials() const { return nullptr; }
    virtual void GetModels(std::vector<Model*>& /*models*/) const {}
    // Appends the render meshes of every part of the object's models, visible or not.
    virtual void CollectMeshes(std::vector<ModelMesh*>& list) const;
    // Appends the object's models (GetModels) to a list of distinct models (none twice); the
    // index of the last one in the list, -1 when the object has none.
    int CollectModels(std::vector<Model*>& models) const;
    // What the object hands a photo scene export: by default its models (CollectModels) and those
    // of the items attached to it.
    virtual void ContributeToZezavScene(ZezavSceneParts& scene) const;
    // Model-based objects: a new list of the object's editable materials, the caller's to delete;
    // null for objects without material substitution.
    virtual std::unique_ptr<MaterialSlotList> GetMaterialSlots() const;
    // Model-based objects replace their substitutions by a copy of the pairs and rebuild their
    // private model copy; others keep nothing.
    virtual void SetMaterialPairs(const std::vector<MaterialPair>& /*pairs*/) {}
    // The model file of that relative path changed on disk: an object showing it places its
    // model again.
    virtual void OnModelFileChanged(const std::wstring& /*path*/) {}
    // Called by an animated object that carries this one: the object is drawn at local x parent
    // while its own placement values stay as they are.
    virtual void SetAnimTransform(const Mat4& /*local*/, const Mat4& /*parent*/) {}
    // Whether the object shows the model of that path (compared without regard to case).
    virtual bool UsesModel(const std::wstring& /*path*/) const { return false; }
    // Appends every model of GetModels and the object's water elements to the target.
    virtual void CollectRenderSources(RenderSources& target) const;
    // Accent hosts: the top surface handed to accents, and the links of the accents lying on
    // the object. A link nobody takes stays the caller's (false).
    virtual SurfaceTriangleList* GetAccentSurface() { return nullptr; }
    virtual bool AddAccentLink(AccentLink* /*link*/) { return false; }
    virtual void FindAccentLinks(Object* /*accent*/, std::vector<AccentLink*>& /*out*/) const {}
    virtual void RemoveAccent(Object* /*accent*/) {}
    // Replaces the object's picture by the file unless it already shows it.
    virtual void ReplacePicture(const std::wstring& /*path*/) {}
    // The picture file of that relative path was installed anew: an object that shows it loads
    // it again; others keep what they have.
    virtual void ReplaceTexture(const std::wstring& /*path*/) {}
    // Outline forwards: the main outline (slot 0), a selection that copies as whole curves, the
    // number of points and the fewest the outline keeps.
    virtual bool IsMainShape() const;
    virtual bool HasCopyableSelection() const;
    virtual int CountShapePoints() const;
    virtual int GetMinPoints() const;
    // The source's outline moved out by distance; marks the object changed.
    virtual bool CanOffsetShape() const { return GetShape() != nullptr; }
    virtual void OffsetShape(const Shape& source, float distance);
    // Whether the offset tool applies to the object's outline.
    bool SupportsOffset() const { return CanOffsetShape(); }
    // Whether Load, Paste, Save and Copy Shape apply to it: the labels' outlines are leaders,
    // which no shape file describes.
    virtual bool SupportsShapeFiles() const { return true; }

    // The object a handle names, or null (see App::ResolveHandle).
    static Object* FromHandle(const ObjectHandle& handle);

    // The abstract bases' default table (Object, CadObject): one title row, not registered.
    static void InitDefaultProps();
    static PropList& DefaultProps();

    // Takes part in layers: saved in designs, neither kept out of selections nor one per design.
    bool TakesPartInLayers() const
    {
        return HasState(StateSaved) && !HasState(StateNoSelectAll | StateSingleInstance);
    }
    uint32_t GetState() const { return m_state; }
    bool HasState(uint32_t bits) const { return (m_state & bits) != 0; }
    void SetStateBits(uint32_t bits, bool on) { m_state = on ? (m_state | bits) : (m_state & ~bits); }
    const ObjectHandle& GetHostLink() const { return m_host; }
    int GetEditDepth() const { return m_editDepth; }
    void ClearChangeMask() { m_changeMask = 0; }
    // Adds change bits without widening the design's dirty areas (the design's own cascade).
    void OrChangeMask(uint32_t bits) { m_changeMask |= bits; }
    uint32_t GetPassMask() const { return RenderPurposeMask; }
    // The design whose object list holds the object; while it is in none (being made, read or
    // kept by a command), the open design. Null when there is neither.
    ObjectListOwner* ListOwner() const;
    // Set by the list that takes the object in, to the design the list belongs to.
    void SetListOwner(ObjectListOwner* owner) { m_listOwner = owner; }
    uint32_t SelectionStamp = 0;
    uint32_t RebuildFrame = 0;
    uint32_t PickStamp = 0;
    int GridCells[4] = {2147483647, 2147483647, -2147483647, -2147483647};

    uint32_t AdvFlags = kDefaultAdvFlags;
    float PlanShadowOffset = 6.0f;
    int Layer = 0;

protected:
    // The host link resolved to a group, or null.
    Object* ResolveHostGroup() const;

    ObjectHandle m_host = kNoHandle;
    int m_editDepth = 0;
    uint32_t m_state = kInitialState;
    uint32_t m_changeMask = 1;
    uint32_t RenderPurposeMask = 0xFFFFFFFF;
    ObjectListOwner* m_listOwner = nullptr;
};

