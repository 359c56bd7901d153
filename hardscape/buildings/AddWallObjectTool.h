#pragma once

// Puts a door or a window into a house wall: a preview of the class hangs on the wall under the
// cursor, or, over the ground, on the nearest wall of any visible house, and a click adds it as
// one undo step. With Ctrl held the next preview waits two frames, so that one click adds one.
#include "tools/CreateTool.h"

#include <cstdint>

struct PickQuery;
class WallObject;

class AddWallObjectTool : public CreateTool
{
public:
    static constexpr int kAttachedCursor = 19;
    static constexpr int kLooseCursor = 90;
    static constexpr int kHouseName = 6454;
    static constexpr int kPickMode = 8;
    static constexpr uint32_t kPickFlags = 0x90010;
    static constexpr uint32_t kFramesBetweenAdds = 2;

    ~AddWallObjectTool() override;

    bool Activate() override;
    void Deactivate() override;
    void RestoreCursor() override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;

    void UpdatePreview(int x, int y);
    virtual void ShowPreview(int x, int y);
    virtual void MovePreview(int x, int y);
    void PlacePreview(int x, int y);
    void PlacePreviewOnWall(int x, int y) { PlacePreview(x, y); }
    void RemovePreview();
    static bool IsBuilding(const PickQuery& query, Object* object);

    WallObject* preview = nullptr;
    bool active = false;
    uint32_t lastAddFrame = 0;
    bool added = false;

protected:
    explicit AddWallObjectTool(int index) : CreateTool(index) {}
};

class AddDoorTool : public AddWallObjectTool
{
public:
    static constexpr int kToolIndex = 18;
    static constexpr int kPromptId = 1508;

    AddDoorTool() : AddWallObjectTool(kToolIndex) {}

    int GetPromptId() const override { return kPromptId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
};

class AddWindowTool : public AddWallObjectTool
{
public:
    static constexpr int kToolIndex = 19;
    static constexpr int kPromptId = 1540;

    AddWindowTool() : AddWallObjectTool(kToolIndex) {}

    int GetPromptId() const override { return kPromptId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
};
