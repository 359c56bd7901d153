#pragma once

// Places a person with one click: a preview character of the default model stands where the
// cursor points, and the click adds that same character as one undoable step.
#include "core/Vec3.h"
#include "tools/CreateTool.h"

class Character;

class AddCharacterTool : public CreateTool
{
public:
    static constexpr int kToolIndex = 95;
    static constexpr int kCommandId = 1602;
    static constexpr unsigned kPickMask = 0x40000;
    static constexpr int kPickMode = 2;

    AddCharacterTool() : CreateTool(kToolIndex) {}
    ~AddCharacterTool() override;

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    void OpenDefaultsPanel() override;
    void Deactivate() override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;

    void UpdatePreview(int x, int y);
    void RemovePreviews();

    Character* preview = nullptr;
};
