#pragma once

// Showing or hiding layers of an overlay's drawing as one undoable step: the overlay takes the
// size of the visible part and moves so that the visible lines keep their place on the ground.
#include "core/Vec3.h"
#include "document/Cmd.h"
#include "import/DwgDrawing.h"
#include "objects/ObjectHandle.h"

class Overlay;

class SetDwgLayersCmd : public Cmd
{
public:
    static constexpr int kNameId = 6554;  // "Edit Layers"
    SetDwgLayersCmd(Scene* scene, Overlay& overlay, const DwgLayerArray& newLayers);
    void Do() override;
    void Undo() override;

    // By handle: a command on the stack outlives an overlay that was deleted since, and then
    // does nothing.
    ObjectHandle overlay;
    DwgLayerArray oldLayers;
    float oldWidth = 0, oldLength = 0;
    // Inches of the overlay per inch of the drawing.
    float scale = 1.0f;
    DwgLayerArray newLayers;
    bool done = false;
    Vec3 oldPosition{0, 0, 0};
    Vec3 oldDrawingCentre{0, 0, 0};
};
