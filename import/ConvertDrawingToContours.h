#pragma once

// A drawing's lines as contour lines: the elevation import's way into the drawing reader.
#include <cstdint>
#include <vector>

class DwgDrawing;
class DwgLayerArray;
class Object;
class Wnd;
struct Mat4;

// Walks the entities on the listed layers (none: the drawing's own visibility), turns them into
// curves in world inches centred on the origin with heights from the drawing's lowest z, applies
// the transform, joins curves whose ends meet within the tolerance when asked, and makes contour
// lines of them (MakeContoursFromCurves). Points and, unless keepPolylines, 3D polyline vertices
// become spot heights. The drawing's own layer list is restored afterwards. False when nothing
// was extracted (the user is told) or nothing made.
bool ConvertDrawingToContours(DwgDrawing& drawing, std::vector<Object*>& out, Wnd* owner, const Mat4& transform,
                              uint32_t color, const DwgLayerArray* layers, bool join, float tolerance,
                              bool contourLines, bool keepPolylines);
