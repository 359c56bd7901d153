#pragma once

// The click-to-place pattern of the plan's single objects: a preview of the tool's class,
// set up from the class defaults, follows the cursor in the scene; a click adds it as one undo
// step (the text tools first ask for its text).
#include "core/Vec3.h"
#include "tools/CreateTool.h"

class Object;

class PlanPlaceTool : public CreateTool
{
public:
    PlanPlaceTool(int index, int commandId, uint32_t pickFlags, bool snapped)
        : CreateTool(index), m_commandId(commandId), m_pickFlags(pickFlags), m_snapped(snapped)
    {
    }
    ~PlanPlaceTool() override;

    int GetPromptId() const override { return m_commandId; }
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    void Deactivate() override;
    void Cancel() override;

    void RemovePreviewObjects();
    // While placing: the preview set up at the design point under the cursor, made first when
    // there is none.
    virtual void TrackCursor(int x, int y);
    void CreatePreviewObject(const Vec3& point);
    // The class of the preview and of the placed object: the tool's own unless a tool places
    // another class than it is activated for.
    virtual int PreviewClassId() const { return GetClassId(); }
    // Sets the preview up at the point from the class defaults.
    virtual void UpdatePreview(const Vec3& point) = 0;
    // After the preview has left the scene, before it is added; false drops it.
    virtual bool TakeText(Object& /*object*/) { return true; }

    Object* preview = nullptr;

protected:
    // The design point under the screen point, snapped when the tool snaps.
    bool PickAt(int x, int y, Vec3& point);
    // Asks for the object's rich text (property id row) in the rich-text dialog; an empty text
    // is refused. Cancel queues the object for deletion and leaves for the select tool.
    bool AskRichText(Object& object, int row);

    int m_commandId;
    uint32_t m_pickFlags;
    bool m_snapped;
};
