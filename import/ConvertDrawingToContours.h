#pragma once

// A drawing's lines as contour lines: the elevation import's way into the drawing reader.
#include <cstdint>
#include <vector>

class DwgDrawing;
struct ExtractedCurve;
class DwgLayerArray;
class Object;
class Wnd;
struct Mat4;

// The curves of the drawing's entities on the listed layers (none: the drawing's own visibility)
// in world inches centred on the origin with heights from the drawing's lowest z, transformed,
// coloured (the fixed colour unless it is 0) and joined when asked; the drawing's layer list is
// restored afterwards. Without any, the user is told (string 9709) and the answer is false.
bool CollectExtractedCurves(DwgDrawing& drawing, const Mat4& transform, uint32_t color, const DwgLayerArray* layers,
                            bool join, float tolerance, bool contourLines, bool keepPolylines,
                            std::vector<ExtractedCurve>& curves);

// Walks the entities on the listed layers (none: the drawing's own visibility), turns them into
// curves in world inches centred on the origin with heights from the drawing's lowest z, applies
// the transform, joins curves whose ends meet within the tolerance when asked, and makes contour
// lines of them (MakeContourObjects). Points and, unless keepPolylines, 3D polyline vertices
// become spot heights. The drawing's own layer list is restored afterwards. False when nothing
// was extracted (the user is told) or nothing made.
bool ConvertDrawingToContours(DwgDrawing& drawing, std::vector<Object*>& out, Wnd* owner, const Mat4& transform,
                              uint32_t color, const DwgLayerArray* layers, bool join, float tolerance,
                              bool contourLines, bool keepPolylines);
