#pragma once

// The base of every tool that adds a new design object. It refuses to start while the class or
// the current layer is hidden or locked, shows the class defaults while it is current, takes the
// selection out of the way while placing (giving it back when nothing was added), and adds the
// finished object as one undoable step, returning to the select tool unless Ctrl is held.
//
// The selection is held by handle: an undo or a delete elsewhere may free an object while the
// tool waits, and such an object simply drops out.
#include "objects/ObjectHandle.h"
#include "shape/SnapEngine.h"
#include "tools/Tool.h"

#include <memory>
#include <vector>

class Object;
class PropList;

class CreateTool : public Tool
{
public:
    // Strings of the refusals.
    enum : int { kLayerHidden = 7068, kLayerLocked = 7069, kTypeHidden = 7070, kTypeLocked = 7071 };
    // Type-filter bits of a class entry.
    static constexpr uint32_t kFilterHidden = 0x10000, kFilterLocked = 0x20000;
    static constexpr int kCreateCursor = 19;

    explicit CreateTool(int index);
    ~CreateTool() override;

    virtual void SaveAndClearSelection();
    virtual void RestoreSelection();
    // Puts the new object (made, set up, not yet in the design) in as one undo step named by the
    // command id; a ground shaper applies after those already there.
    virtual void AddObject(Object* object, int commandId);
    // A preview that followed the cursor in the scene becomes the new object: out of the scene,
    // saved again, its edit ended, and added as one undo step.
    void AddPreviewObject(Object* preview, int commandId);
    // A preview that followed the cursor in the scene is dropped: the design never keeps it, a
    // save would hold it.
    static void DropPreviewObject(Object* preview);
    // The class's property panel on its defaults; nothing until the class brings one.
    virtual void OpenDefaultsPanel() {}
    virtual int GetClassId() const = 0;
    // The class's default properties; null when the class has none.
    virtual const PropList* GetDefaults() const { return nullptr; }
    int ClassId() const { return GetClassId(); }
    const PropList* Defaults() const { return GetDefaults(); }

    bool Activate() override;
    // The activation's refusals: a locked or hidden class or current layer is reported with its
    // warning and refuses; nothing else is touched.
    bool RefusesActivation();
    void Deactivate() override;
    void RestoreCursor() override;
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    void Cancel() override;

    // The objects of savedSelection that still exist, in order.
    std::vector<Object*> SavedSelection() const;

    bool selectionSaved = false;
    bool continueAfterAdd = false;
    std::vector<ObjectHandle> savedSelection;
    SnapEngine snap;
};
