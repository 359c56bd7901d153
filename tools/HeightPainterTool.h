#pragma once

// Paints into the one selected height painter: a left drag stamps the brush into the overlay on
// the ground, the release turns the overlay into new heights and weights by the painter's mode,
// one undo step per stroke.
#include "core/Vec3.h"
#include "objects/ObjectHandle.h"
#include "tools/Tool.h"

#include <cstdint>
#include <memory>

class HeightPainter;
class HeightPainterRegion;
class PainterBrush;

class HeightPainterTool : public Tool
{
public:
    HeightPainterTool();
    ~HeightPainterTool() override;

    bool Activate() override;
    void Deactivate() override;
    int GetPromptId() const override;
    void SelectionChanged() override;
    void Update() override;
    void DrawOverlay(int pass) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    bool OnLButtonUp(int x, int y) override;
    void Cancel() override;

    // The ground point under the screen point, held to the locked direction while Shift is.
    void PickBrushPoint(int x, int y);
    void StampAlongPath();
    // Ends the stroke: the overlay becomes the painter's new data, one command.
    void FinishStroke();
    HeightPainter* Painter() const;
    bool IsStroking() const { return stroking; }

    ObjectHandle painter = kNoHandle;
    int gridSize[2] = {0, 0};
    std::unique_ptr<PainterBrush> brush;
    HeightPainterRegion* overlay = nullptr;
    Vec3 cursorPoint{0, 0, 0};
    Vec3 lastStamp{0, 0, 0};
    Vec3 pressPoint{0, 0, 0};
    int directionLock = -1;
    int strokeRect[4] = {0, 0, 0, 0};
    int shownMode = -1;
    uint32_t seenRebuilds = 0;
    bool stroking = false;
};
