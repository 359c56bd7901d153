#pragma once

// Places single plants by clicking: a preview plant follows the mouse over the ground, in its
// edit state, and a click adds it as one undoable step. New plants take the plant file,
// elevation and random heading of the Plant defaults.
#include "core/Vec3.h"
#include "tools/CreateTool.h"

class Plant;

class AddPlantTool : public CreateTool
{
public:
    static constexpr int kCommandId = 1525;

    AddPlantTool() : CreateTool(43) {}

    int GetPromptId() const override { return kCommandId; }
    int GetClassId() const override;
    const PropList* GetDefaults() const override;
    bool Activate() override;
    void Deactivate() override;
    void OpenDefaultsPanel() override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;

    void UpdatePreview(int x, int y);
    void CreatePreview(const Vec3& point);
    void PlacePreview(const Vec3& point);
    void RemovePreviews();
    // A heading in -180..180 degrees from the program's random generator.
    static float NextHeading();

    Plant* preview = nullptr;
    float heading = 0;

private:
    // A preview taken out of the design waits here for the next one.
    Plant* m_spare = nullptr;
};
