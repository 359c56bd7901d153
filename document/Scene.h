#pragma once

#include "core/Box3.h"
#include "core/Rect2.h"
#include "document/ObjectList.h"
#include "objects/Control.h"
#include "objects/ControlClass.h"
#include "objects/ObjectListOwner.h"
#include "render/ViewSettings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BirdFlock;
class Effect;
class MatList;
class Model;
class EffectLibrary;
class Object;
class Pool;
class SpatialGrid;
class PlanShadows;
class Sky;
class LogoOverlay;
class Terrain;
class ZezavBack;
class WaitCursor;
struct LineVertex;
struct Mat4;
struct ObjectMaterial;
struct PickQuery;
struct Vec3;

// The root of the open design: owns the design's objects through its object list, the
// terrain, the north arrow, the spatial grid and the design's effects; rebuilds what changed
// once per frame, draws the design pass by pass and answers ray picks.
class Scene : public Control, public ObjectListOwner
{
    SODWICK_CONTROL_CLASS(Scene, Control)
public:
    // Update order classes the per-frame update tells apart.
    static constexpr uint32_t kAccentPriority = 0x17000000;
    static constexpr uint32_t kPoolClass = 0x09000000;
    // The dirty areas, cascading from the terrain outward.
    enum DirtyArea { TerrainArea, BelowArea, ModelArea, AccentArea };

    explicit Scene(const ObjectHandle& handle);
    ~Scene() override;

    // Per-frame update: re-sort, rebuild what changed, cascade dirty areas, animate.
    void Update() override;
    // Draws the design for the renderer's current view and pass.
    void Draw() override;
    void DrawWaterMasks();
    void DrawSnowBlockers();
    // Before a render's main drawing: every object the render draws registers its mirrors.
    void RegisterMirrors();
    // Codes 2 to 9 go to every object in update order; code 1 is the view's camera change.
    void Notify(int code) override;
    // The wheel belongs to the property panel.
    bool OnMouseWheel(int direction) override;

    // Puts the object into the design (marked added) and marks it changed.
    void AddObject(Object* object);
    // Takes the object out of the design; it stays alive for its owner.
    void RemoveObject(Object* object);
    void RebuildObject(Object* object);
    // The same with the object's bounds before the rebuild as the caller has just worked them out.
    void RebuildObject(Object* object, const Box3& before);
    // Rebuilds changed objects and animates once, without the dirty-area cascade.
    void RebuildChanged();
    // One design step of a movie frame: changed objects rebuilt, every object's frame steps,
    // the effects and the bird flocks stepped, deferred adds and removes applied.
    void StepForMovie();
    // Widens the dirty areas by the object's bounds and stamps its class's change frame.
    void AddDirtyBounds(Object* object) final;
    // The same with the object's bounds as the caller has just worked them out.
    void AddDirtyBounds(Object* object, const Box3& bounds);
    void PickRay(PickQuery& query);
    void AddDebugLine(const Vec3& a, const Vec3& b, uint32_t colour);
    // The box's twelve edges as debug lines.
    void AddDebugBox(const Box3& box, uint32_t colour);
    void ClearDebugDrawings();
    void OnEnvironmentChanged();

    void ResetDesign();
    void NewDesign();
    void Clear();

    // ---- The design document ----
    // The document version that this program writes (515, the photo program's 415).
    static uint32_t FileVersion();
    // Replaces the open design by the document; a refused or unreadable document leaves the
    // open design untouched.
    bool Open(const std::wstring& path, bool showConversionNotice, bool addToRecent);
    // Writes the design into a temporary file beside the target, which then replaces the
    // target; a failed save leaves the target as it was and no temporary file behind.
    // keepDocumentState leaves path, recent files and the modified flag alone (backups,
    // copies); forceCustomData packs custom files even when the design has none yet.
    bool Save(const std::wstring& path, bool autoBackup, bool keepDocumentState, bool forceCustomData,
              bool addToRecent);
    // Asks whether to save a modified design; false when the user cancelled.
    bool SaveIfModified(int questionStringId);
    // Marks the design modified now, as an executed command does.
    void SetModifiedNow();
    // The selected objects with their dependents, the layers and their centre, for the
    // clipboard; false when nothing is selected or the file cannot be created.
    bool WriteSelectionFile(const std::wstring& path);
    // Pastes the objects of a selection file (or any current document) into the design;
    // moveToView moves them into the visible area, at least one grid step from where they were.
    void InsertDesign(const std::wstring& path, bool moveToView, const Mat4* transform);
    // The timed automatic backup, rotating over the backup files of the design.
    void AutoBackup();
    // "Default Price List.lst" of the price-list folder; a missing file changes nothing.
    void LoadDefaultPriceList();
    // The design's price list, which the Project Material List prices its rows by.
    MatList& GetPriceList() { return *m_priceList; }
    const MatList& GetPriceList() const { return *m_priceList; }
    void SetPriceList(const MatList& list);
    // The name of backup file n of the design.
    std::wstring AutoBackupPath(int n) const;
    bool IsOpeningOrSaving() const { return m_openCount > 0 || m_saveCount > 0; }
    bool IsOpening() const { return m_openCount > 0; }

    // ---- The Project Material List ----
    // Empties the list and fills it with the rows of every object that takes part, sorted and
    // totalled. Objects on hidden layers take part only with bit 0x1 of "ML_Options".
    void BuildMaterialList(MatList& list);
    // The same with the options word given (bits of "ML_Options"), the settings left as they are.
    void BuildMaterialList(MatList& list, int options);
    // The options of the build that runs, else the settings' "ML_Options".
    int MaterialListOptions() const;
    // Rows that objects add while a build runs (nothing at other times): the material's texture
    // or the model names the row; ids are string-table ids; kind and unit go to the row.
    void AddMaterialListItem(int categoryId, int itemId, const ObjectMaterial* material, float quantity,
                             int quantityKind, int unitId);
    void AddMaterialListModelItem(int categoryId, int itemId, const Model* model, float quantity,
                                  int quantityKind);
    // A row described by its own text (a plant's names); equal texts count up together.
    void AddMaterialListText(int categoryId, int itemId, std::wstring_view description, float quantity,
                             int quantityKind, int unitId);

    // ---- Walkthrough ----
    // Puts the design into its live state: wildlife, butterflies, sounds, the walkthrough tool
    // (none while a movie is made, the movie writer drives the camera).
    void StartWalkthrough(bool creatingMovie);
    void StopWalkthrough();
    // (Re)starts the design's ambient sound from the settings.
    void StartAmbientSound();
    // The same restart as the settings dialogs ask for it.
    void RestartAmbientSound() { StartAmbientSound(); }
    bool IsCreatingMovie() const { return m_creatingMovie; }
    const ObjectHandle& GetAmbientSound() const { return m_ambientSound; }
    // The walkthrough's wildlife: the bird flock and two further groups.
    BirdFlock& GetBirdFlock() { return *m_birds; }

    // ---- Edit commands on the selection; each records what it changes as one undoable step ----
    // The design's clipboard formats, named after the kind, the program and the file version,
    // so that data of another design version is never offered for pasting.
    enum ClipboardKind { ClipScene, ClipMaterial, ClipLineStyle, ClipBrightness, ClipShape };
    static uint32_t ClipboardFormat(ClipboardKind kind);
    // Runs the handler of an Edit menu command id (EditCommandIds.h); false for other ids.
    bool OnEditCommand(int commandId);
    // The selected points in edit-points mode, else the selected objects with their dependents.
    void DeleteSelection();
    // Copies, then deletes the selected objects; a failed copy deletes nothing.
    void CutSelection();
    // The selection file under the "Scene" format; false in edit-points mode or on failure.
    bool CopySelection();
    // offset: moved into view (Paste), else exactly where it was copied (Paste in Place).
    void PasteClipboard(bool offset);
    void GroupSelection();
    // Top-level groups only; nested groups stay.
    void UngroupSelection();
    void BreakSymbols();
    // Select All (select) or Select None; on points in edit-points mode.
    void SelectAll(bool select);
    // Visible, unlocked objects of the class of a selected one that show the same file.
    void SelectSimilar();
    // Visible, unlocked objects of exactly that class.
    void SelectByType(int classId);
    // Select Plants: the plants that pass the plant filter of the select dialog, their rows and
    // fills when the user agrees; nothing in edit-points mode.
    void SelectPlants();
    // Switches edit-points mode as the "Edit Points" toggle of the selection's panel does.
    void ToggleEditPoints();
    // Whether the object's property rows offer the "Edit Points" toggle.
    static bool OffersEditPoints(const Object* object);
    // Bring to Front, Send to Back, Bring Forward, Send Backward: in the first render-priority
    // class where the selection changes anything.
    void ChangeDrawOrder(int commandId);
    // "Boolean Add", "Boolean Subtract", "Boolean Intersect" (operation 0, 1, 2) on the two
    // selected closed outlines, the one selected first being the first operand; keepOperands
    // (Ctrl held) keeps the second, and for an intersection both.
    void CombineShapes(int operation, int commandId, bool keepOperands);
    // The solid booleans (operation 0 add, 1 subtract, 2 intersect, 3 clip) of the two selected
    // objects, the one selected first as the first operand; Ctrl (keep) changes only what stays.
    void CombineSolids(int operation, int commandId, bool keepOperands);
    // The one selected outline (in edit-points mode its selected runs) with its class id: onto
    // the clipboard under the "Shape" format, or into a shape file of the user's custom shapes.
    void CopyShape();
    void SaveShape();
    // An outline chosen in the shape library: for the current drawing tool, or onto the
    // selected objects where they stand.
    void LoadShape();
    // The clipboard's outline replaces the outlines of the selected objects.
    void PasteShape();
    // Align and distribute (mode 0 left sides, 1 horizontal centres, 2 right sides, 3 top
    // sides, 4 vertical centres, 5 bottom sides, 6 distribute in x, 7 distribute in z) the
    // selected objects in the plan as one undo step named by the command id.
    void AlignSelection(int mode, int commandId);
    // Mirrors every object of the design across the middle of the drawing's width (x becomes
    // width - x). Not undoable: the undo stack is emptied.
    void MirrorDesign();

    // Design effects.
    Effect* AddEffect(std::wstring_view name, const Vec3& position, const Vec3& direction, Object* owner);
    // A sound of the effect library at the point, unless a live sound of the design lies within
    // 240 inches; what the definition makes when it is no sound is dropped.
    Effect* AddSoundEffectAt(const std::wstring& definition, const Vec3& point, const Vec3& direction, Object* owner);
    Effect* AddWaterfallSound(const Vec3& position, Object* owner);
    // The same sound under the name the sprinkler heads and other water features give it.
    Effect* AddWaterSound(const Vec3& point, Object* owner) { return AddWaterfallSound(point, owner); }
    void ReleaseEffects(std::vector<ObjectHandle>& handles);
    // An effect made elsewhere (the falling snow) joins the design's effect list.
    void AppendEffect(Effect* effect);
    // Queues an effect of the effect list for deletion; anything else is left alone.
    void ReleaseObjectHandle(Control* control);
    Box3& GetSelectionBounds(Box3& out);
    // The help topic for F1 and the Help command; 0 when none is shown.
    int ShowContextHelp();

    // Selection. The selection lives in the objects' state; every change flags it so that the
    // next update refreshes the property panel and the tool.
    void GetSelectedObjects(std::vector<Object*>& out, bool includeNoSelectAll) const;
    void ClearSelection();
    void SetSelection(const std::vector<Object*>& objects);
    // The caller has just changed the selection; previous is how it was before. Records one
    // undoable step when the two differ (order counts), nothing otherwise.
    void SelectUndoable(const std::vector<Object*>& previous);
    // The objects a rubber band takes in the view (0, 1 plan, 2 perspective): visible, unlocked,
    // without a host, drawn in that view, their screen rectangle wholly inside rect (left, top,
    // right, bottom pixels, inclusive). Appended in design order.
    void GetObjectsInRect(int viewIndex, const int rect[4], std::vector<Object*>& out) const;
    // Selects the sub-objects of the pairs not yet selected; others keep their state.
    void SubSelect(const std::vector<std::pair<Object*, int>>& pairs);
    // Deselects the pairs; without pairs every sub-object of every visible, unlocked, selected
    // object.
    void ClearSubSelection(const std::vector<std::pair<Object*, int>>& pairs);
    void ClearSubSelection();
    // As SelectUndoable, for sub-objects.
    void SubSelectUndoable(const std::vector<std::pair<Object*, int>>& previous);
    void SetEditPointsMode(bool on);
    void ClearHighlight();
    // With the "Highlighting" preference on: highlights the outermost host of each object only.
    void SetHighlight(const std::vector<Object*>& objects);
    // Selection changed: cached selection lists emptied, property panel refreshed next update.
    void OnSelectionChanged() final;
    void RefreshPropertyPanel();
    // Whether Load Shape and Paste Shape, and Save Shape and Copy Shape, can act.
    bool CanApplyShape() const;
    bool CanTakeShape() const;
    // The prompt a tool shows: the selected objects, when all of one class, may give another.
    int GetToolPromptId(int toolIndex, int promptId) const;
    int GetSelectionToolPrompt(int toolId, int promptId) const { return GetToolPromptId(toolId, promptId); }

    void MarkUpdateOrderDirty() { m_updateOrderDirty = true; }
    void MarkRenderOrderDirty() { m_renderOrderDirty = true; }

    ObjectList& GetObjectList() { return m_objects; }
    const ObjectList& GetObjectList() const { return m_objects; }
    // The objects in update order.
    const std::vector<Object*>& Objects() const final { return m_objects.UpdateOrder(); }
    const std::vector<uint32_t>& ObjectFilters() const final { return m_objects.Filters(); }
    SpatialGrid* GetGrid() { return m_grid.get(); }
    Terrain* GetTerrain() { return m_terrain; }
    // What the sky passes share: dome, style pictures, moon and skyline.
    Sky* GetSky() { return m_sky.get(); }
    // The plan view's drop shadows of the design.
    PlanShadows* GetPlanShadows() { return m_planShadows.get(); }
    // The company logo of the design, made anew by every reset; null before the first.
    LogoOverlay* GetLogoOverlay() { return m_logo.get(); }
    Object* GetCompass() { return m_compass; }
    // The background photograph of a photo design; none in the 3D program.
    ZezavBack* GetBackPicture() { return m_back.get(); }
    EffectLibrary& GetEffectLibrary() { return *m_effectLibrary; }
    const Rect2& GetDirtyArea(DirtyArea area) const { return m_dirty[area]; }
    bool IsUpdating() const { return m_updateNesting > 0; }
    bool EditedThisFrame() const { return m_editedThisFrame; }
    uint32_t LastRebuildFrame() const { return m_lastRebuildFrame; }
    const Box3& GetDesignBounds() const { return m_designBounds; }
    const std::vector<ObjectHandle>& GetEffectList() const { return m_effects; }
    size_t DebugLineVertexCount() const;

    std::wstring path;
    // Change state set together by every design-changing command.
    bool modified = false;
    uint64_t changeTime = 0;
    bool autoBackupRequested = false;
    // The file the last automatic backup wrote; empty until one was written.
    std::wstring lastAutoBackupPath;
    bool changedSinceSave = false;
    bool redraw = false;
    bool selectionChanged = false;
    bool editPointsMode = false;
    // Clicks on outlines insert points; only while edit-points mode is on.
    bool InsertPointsMode = false;
    // Bezier handles of selected points are drawn and picked.
    bool ShowPointHandles = true;
    bool walkthroughRunning = false;
    bool hasCustomData = false;
    // Property-panel refreshes after selection changes and after the design settled.
    int propertyPanelRefreshes = 0;
    int settledCount = 0;

    // The layer table and the file version are the design's as its objects see it
    // (ObjectListOwner).
    // The cameras and saved viewpoints stored with the design.
    ViewSettings viewSettings;
    // Program time of the last automatic backup, in seconds.
    double lastBackupTime = 0;
    // Per class id: the frame at which an object of the class last changed.
    std::vector<uint32_t> classChangeFrames;

    // Refresh requests: grass map, snow cover, plan drop shadows, menus, sky, lighting.
    bool grassMapRebuildRequested = false;
    bool snowRefreshRequested = false;
    bool planShadowRefreshRequested = false;
    bool uiRefreshRequested = false;
    bool skyRebuildRequested = false;
    bool lightingResetRequested = false;

private:
    void SortOrders();
    // The document body into the open temporary file; false on a short write.
    bool WriteDocument(class FileStream& file, bool packCustomData);
    void PasteObjects(const std::vector<Object*>& objects, const LayerTable* sourceLayers, const Mat4* transform);
    // Replaces the selection (previous) by what matches, asking whether grouped matches should
    // bring their groups along.
    void SelectMatching(const std::vector<Object*>& previous, const std::function<bool(const Object*)>& matches);
    void AnimateAll();
    void ReleaseAmbientSound();
    void LinkPools();
    void UpdateEffects();
    bool DrawsObject(const Object* object) const;

    ObjectList m_objects{this};
    std::unique_ptr<SpatialGrid> m_grid;
    // The grid of the design before, kept with its node storage for the next design's.
    std::unique_ptr<SpatialGrid> m_spareGrid;
    std::unique_ptr<Sky> m_sky;
    std::unique_ptr<PlanShadows> m_planShadows;
    std::unique_ptr<LogoOverlay> m_logo;
    std::unique_ptr<ZezavBack> m_back;
    void ReplaceLogoOverlay(bool makeNew);
    bool m_updateOrderDirty = false, m_renderOrderDirty = false;
    std::vector<ObjectHandle> m_effects, m_waterfallSounds;
    std::unique_ptr<EffectLibrary> m_effectLibrary;
    Object* m_compass = nullptr;
    Terrain* m_terrain = nullptr;
    int m_updateNesting = 0;
    Rect2 m_dirty[4];
    std::vector<Pool*> m_pools;
    std::vector<Pool*> m_foundPools; // the pools met by the frame's walk, kept for its room
    uint32_t m_lastRebuildFrame = 0;
    Box3 m_designBounds = kEmptyBox3;
    bool m_editedThisFrame = false;
    std::vector<LineVertex> m_debugLines;
    int m_openCount = 0, m_saveCount = 0;
    MatList* m_buildingList = nullptr;
    int m_buildingOptions = -1;
    bool m_creatingMovie = false;
    ObjectHandle m_ambientSound = kNoHandle;
    std::unique_ptr<MatList> m_priceList;
    std::unique_ptr<BirdFlock> m_birds;
};

// Orders objects by ascending position x when used as a sort's comparison.
bool ComparePositionX(const Object* a, const Object* b);
