#pragma once

// Places a new model with one click: a preview model follows the cursor over the design, on the
// ground, on surfaces or joined to another model's snap point, and a click adds it as one
// undoable step. The tools of parts and road accessories differ in their class, defaults and
// panel, and never snap.
#include "core/Vec3.h"
#include "tools/CreateTool.h"

#include <memory>

class Accessory;
class PropDlg;

class AddAccessoryTool : public CreateTool
{
public:
    static constexpr int kToolIndex = 40;
    static constexpr int kCommandId = 1500;

    AddAccessoryTool() : AddAccessoryTool(kToolIndex) {}
    ~AddAccessoryTool() override;

    int GetPromptId() const override { return PromptId(); }
    virtual int PromptId() const { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void Deactivate() override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;

    // What the cursor's design point is picked on, and how.
    virtual unsigned PickMask() const { return 0x40000; }
    virtual int PickMode() const { return 2; }
    // The preview placed at the design point under the cursor.
    void TrackCursor(int x, int y);
    void CreatePreview(const Vec3& point);
    virtual void PlacePreview(const Vec3& point);
    // Takes the preview out of the design and drops it.
    void RemovePreviewObjects();

    Accessory* preview = nullptr;

protected:
    explicit AddAccessoryTool(int index) : CreateTool(index) {}
    virtual std::unique_ptr<PropDlg> NewDefaultsPanel() const;
    // The screen point of the cursor, for the surface pick of the last placement.
    int m_cursor[2] = {0, 0};
    // Whether the chosen model snaps to surfaces, worked out once per model: the answer reads
    // the model's attributes and parts, and the preview is placed on every pointer move.
    bool SnapsToSurfaces(const std::wstring& path);

private:
    std::wstring m_snapModelPath;
    bool m_snapModel = false;
};

class AddPartTool : public AddAccessoryTool
{
public:
    static constexpr int kToolIndex = 127;
    static constexpr int kCommandId = 1563;
    AddPartTool() : AddAccessoryTool(kToolIndex) {}
    int PromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void PlacePreview(const Vec3& point) override;

protected:
    explicit AddPartTool(int index) : AddAccessoryTool(index) {}
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};

class AddRoadAccessoryTool : public AddPartTool
{
public:
    static constexpr int kToolIndex = 88;
    static constexpr int kCommandId = 1572;
    AddRoadAccessoryTool() : AddPartTool(kToolIndex) {}
    int PromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;

protected:
    std::unique_ptr<PropDlg> NewDefaultsPanel() const override;
};
