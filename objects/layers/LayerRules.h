#pragma once

#include "objects/ObjectHandle.h"

#include <vector>

class Object;
class Scene;

// Appends every object of the design on the layer that takes part in layers, in design order.
void GetObjectsOnLayer(int layer, std::vector<Object*>& out);

// "Select objects in this layer": selects the current layer's objects except locked ones, tells
// the user once when some were locked, and records the change as one selection step.
void SelectObjectsOnCurrentLayer();

// Makes the layer current; a change asks for a new grass map while objects outside the current
// layer are disabled.
void SetCurrentLayer(Scene& scene, int layer);

// After a layer command changed what is hidden: a new grass map and snow cover; the Edit Layers
// command also renders the plan drop shadows again and refreshes the menus and bars.
void RefreshAfterLayerChange(Scene& scene, bool withShadowsAndUi);

// True when objects moved onto the layer leave the selection: it is hidden or locked, or not
// current while inactive layers are disabled. False for a layer outside the table.
bool LayerClearsSelection(const Scene& scene, int layer);

// The selection a layer command remembers, by handle, so that objects released meanwhile drop
// out: the selected objects kept out of no selection, without those on locked layers.
std::vector<ObjectHandle> RememberSelection(const Scene& scene);
// Makes the remembered objects that still resolve the selection.
void RestoreSelection(Scene& scene, const std::vector<ObjectHandle>& selection);
