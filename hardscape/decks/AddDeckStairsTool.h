#pragma once

// Adds stairs to an existing deck: a preview flight stays on the edge of the deck under the
// cursor, or on the nearest edge of any visible deck over the ground, and a click adds it. The
// tool refuses to start while no deck is visible.
#include "tools/HostedPreviewTool.h"

class DeckStairs;
class PropList;

extern template class HostedPreviewTool<DeckStairs>;

class AddDeckStairsTool : public HostedPreviewTool<DeckStairs>
{
public:
    static constexpr int kToolIndex = 30;
    static constexpr int kCommandId = 1506;
    static constexpr uint32_t kPickFlags = 0x70010;

    AddDeckStairsTool();
    ~AddDeckStairsTool() override;

    bool Activate() override;
    void OpenDefaultsPanel() override;
    int GetClassId() const override;
    const PropList* GetDefaults() const override;

    void PlacePreviewAtCursor(int x, int y) override;

protected:
    void TakeDefaults() override;
};
