#pragma once

// Adds stairs to an existing deck: a preview flight stays on the edge of the deck under the
// cursor, or on the nearest edge of any visible deck over the ground, and a click adds it. The
// tool refuses to start while no deck is visible.
#include "tools/CreateTool.h"

class DeckStairs;
class PropList;

class AddDeckStairsTool : public CreateTool
{
public:
    static constexpr int kToolIndex = 30;
    static constexpr int kCommandId = 1506;
    static constexpr uint32_t kPickFlags = 0x70010;

    AddDeckStairsTool() : CreateTool(kToolIndex) {}
    ~AddDeckStairsTool() override;

    bool Activate() override;
    void Deactivate() override;
    void Cancel() override;
    void RestoreCursor() override { SetCursor(); }
    int GetPromptId() const override { return kCommandId; }
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    void OpenDefaultsPanel() override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;

    void SetCursor();
    void UpdatePreview(int x, int y);
    void PlacePreviewAtCursor(int x, int y);
    void RemovePreview();

    DeckStairs* Preview = nullptr;
};
