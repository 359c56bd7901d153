#pragma once

// Tools 11 and 12: round (or bevel) the corners at the selected points. A horizontal drag
// sets the radius live, half a unit a pixel; Enter types it. A press on the centre of a corner
// rounded before takes that corner's points and drags its radius anew.
#include "document/CmdObjects.h"
#include "objects/FilletHandle.h"
#include "tools/FilletCmd.h"
#include "tools/SubSelectTool.h"

#include <vector>

class FilletTool : public SubSelectTool
{
public:
    enum : int { kRoundCursor = 70, kBevelCursor = 71 };

    explicit FilletTool(int index) : SubSelectTool(index), bevel(index == 12) {}
    ~FilletTool() override;

    bool Activate() override;
    void Deactivate() override;
    int GetPromptId() const override { return bevel ? 1711 : 1710; }
    int GetHelpTopicId() const override { return bevel ? 646 : 647; }
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    bool OnKeyDown(int key) override;
    void Cancel() override;
    void SetCursorOverSelected() override { ShowCursor(bevel ? kBevelCursor : kRoundCursor); }
    void SetCursorOverUnselected() override { SetCursorOverSelected(); }

    void UpdateHandles();
    // The first handle whose square holds the screen point, else -1.
    int HandleAt(int x, int y) const;
    void UpdateCanOperate();

    const bool bevel;
    bool canOperate = false;
    bool dragging = false;
    float radius = 0;
    std::vector<ShapeSnapshot> snapshots;
    DependentPlacements children;
    std::vector<FilletHandle> handles;
};
