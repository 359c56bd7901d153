#include "import/ConvertDrawingToContours.h"

#include "core/Mat4.h"
#include "core/PolylineEdit.h"
#include "core/WaitCursor.h"
#include "import/DwgDrawing.h"
#include "import/JoinExtractedCurves.h"
#include "objects/DesignHost.h"
#include "platform/window/MessageBox.h"
#include "terrain/MakeContourObjects.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr int kNothingExtracted = 9709;
constexpr int kShapesExtracted = 9708;
// A point becomes a line this long eastwards, so that later steps know it for a small item.
constexpr float kMarkerLength = 0.5f;
// A line shorter than this on every axis is drawn this long in x.
constexpr float kZeroLine = 0.01f, kZeroLineLength = 0.1f;
// Sampled curves are thinned to this (which the simplifier takes as 0.01).
constexpr float kSampledTolerance = 0.05f;
} // namespace

bool CollectExtractedCurves(DwgDrawing& drawing, const Mat4& transform, uint32_t color, const DwgLayerArray* layers,
                            bool join, float tolerance, bool contourLines, bool keepPolylines,
                            std::vector<ExtractedCurve>& curves)
{
    curves.clear();
    if (!drawing.IsLoaded())
        return false;
    WaitCursor wait;
    const uint8_t savedMarkers = drawing.pointMarkers, savedKeep = drawing.keepPolylines;
    drawing.pointMarkers = contourLines ? 1 : 0;
    drawing.keepPolylines = keepPolylines ? 1 : 0;
    const DwgLayerArray saved = drawing.layers;
    if (layers)
        drawing.SetLayers(*layers, false);
    std::vector<DwgCurve> found;
    drawing.CollectCurves(found, true);
    auto restore = [&]() {
        if (layers)
            drawing.SetLayers(saved, false);
        drawing.pointMarkers = savedMarkers;
        drawing.keepPolylines = savedKeep;
    };
    // World inches: the plan in x-z, centred on the drawing, heights from its lowest z.
    const double s = drawing.scale;
    auto world = [&](const Vec3d& p) {
        return Vec3{float((p.x - drawing.centre[0]) * s), float((p.z - drawing.centre[2]) * s),
                    float((p.y - drawing.centre[1]) * s)};
    };
    curves.reserve(found.size());
    for (const DwgCurve& d : found) {
        // Points are spot heights only for contour lines.
        if (d.points.empty() || (!d.marker && d.points.size() < 2) || (d.marker && !drawing.pointMarkers))
            continue;
        ExtractedCurve c;
        c.closed = d.closed;
        c.entityColor = d.color;
        c.color = color ? color : d.color;
        if (d.marker) {
            const Vec3 p = world(d.points[0]);
            c.points = {p, p + Vec3{kMarkerLength, 0, 0}};
        } else {
            c.points.reserve(d.points.size());
            for (const Vec3d& p : d.points)
                c.points.push_back(world(p));
            if (d.sampled) {
                SimplifyPolyline(c.points, c.closed, nullptr, kSampledTolerance);
                if (c.points.size() < 2)
                    continue;
            }
            if (c.points.size() == 2 && std::fabs(c.points[0].x - c.points[1].x) < kZeroLine &&
                std::fabs(c.points[0].y - c.points[1].y) < kZeroLine &&
                std::fabs(c.points[0].z - c.points[1].z) < kZeroLine)
                c.points[1].x = c.points[0].x + kZeroLineLength;
        }
        Mat4TransformPoints(transform, c.points.data(), int(c.points.size()));
        // Coordinates past the float range say nothing of a site.
        if (!std::all_of(c.points.begin(), c.points.end(), [](const Vec3& p) {
                return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
            }))
            continue;
        ExtendBoundsByPoints(c.bounds, c.points);
        if (join && !Box3IsEmpty(c.bounds))
            c.bounds.Grow({tolerance, 0, tolerance});
        curves.push_back(std::move(c));
    }
    restore();
    if (curves.empty()) {
        TheDesignHost().MessageBoxRes(kNothingExtracted, {}, MB_OK | MB_ICONWARNING);
        return false;
    }
    if (join)
        JoinExtractedCurves(curves, tolerance);
    return true;
}

bool ConvertDrawingToContours(DwgDrawing& drawing, std::vector<Object*>& out, Wnd* owner, const Mat4& transform,
                              uint32_t color, const DwgLayerArray* layers, bool join, float tolerance,
                              bool contourLines, bool keepPolylines)
{
    std::vector<ExtractedCurve> curves;
    if (!CollectExtractedCurves(drawing, transform, color, layers, join, tolerance, contourLines, keepPolylines,
                                curves))
        return false;
    const double s = drawing.scale;

    std::vector<ContourCurve> lines;
    lines.reserve(curves.size());
    for (ExtractedCurve& c : curves) {
        ContourCurve line;
        line.points = std::move(c.points);
        // The contour knows a closed line by its last point repeating its first.
        if (c.closed && line.points.size() > 2)
            line.points.push_back(line.points.front());
        line.bounds = c.bounds;
        lines.push_back(std::move(line));
    }
    const size_t before = out.size();
    if (contourLines)
        MakeContourObjects(lines, out, float(drawing.centre[2] * s), owner);
    const size_t made = out.size() - before;
    if (made == 0)
        return false;
    // A count, not a fault: the box carries no icon.
    TheDesignHost().MessageBoxRes(kShapesExtracted, std::to_wstring(made), MB_OK);
    return true;
}
