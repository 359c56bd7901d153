/*
 * Drives one GLU tessellator run from setup to deletion, and builds the difference and union of
 * outlines on the turning sense of their contours. RunGluTessellation feeds flat x, y, z
 * coordinates and numbers each vertex, and results reach the owner through the callbacks. Its true
 * result says only that the run took place: GLU errors go to the error callback, so a caller
 * checks its code with ReportGluError afterwards.
 */
#include "core/Tessellate.h"
#include "core/GluTess.h"
#include "core/Log.h"
#include "core/OutlineTessellator.h"
#include "core/TextConv.h"

#include <algorithm>
#include <cmath>

bool RunGluTessellation(GLUtesselator*& tess, void* owner, const GluTessSetup& setup,
                        const std::vector<double>& coords, const std::vector<int>& contourSizes,
                        std::intptr_t firstNumber)
{
    // A handle still set from an earlier run is freed first, so it does not leak.
    if (tess) {
        gluDeleteTess(tess);
        tess = nullptr;
    }
    // A point that is not a number derails the sweep inside GLU; outlines read from files can
    // hold one, so they are refused here for every caller.
    for (double c : coords) {
        if (!std::isfinite(c)) {
            Log("Triangulation refused: a point of the outline is not a finite number");
            return false;
        }
    }
    tess = gluNewTess();
    if (!tess)
        return false;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, setup.begin);
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, setup.vertex);
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, setup.combine);
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, setup.error);
    // With an edge flag callback present, even an empty one, GLU sends separate triangles only, no
    // strips or fans.
    if (setup.edgeFlag)
        gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, setup.edgeFlag);
    // The fixed normal along y settles which turning sense counts as positive; without it GLU
    // works out a normal from the points.
    if (setup.outlineMode)
        gluTessNormal(tess, 0.0, 1.0, 0.0);
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, setup.windingRule);
    if (setup.outlineMode)
        gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, 1.0);

    gluTessBeginPolygon(tess, owner);
    std::intptr_t number = firstNumber;
    // GLU keeps the coordinate pointers until the polygon ends, so they point into `coords`.
    double* point = const_cast<double*>(coords.data());
    for (int size : contourSizes) {
        // An empty contour has no coordinates, so point and number stay in step. Numbering runs on
        // across contours: sizes 3 and 4 from 0 give 0 to 2 and 3 to 6.
        if (size <= 0)
            continue;
        gluTessBeginContour(tess);
        for (int i = 0; i < size; ++i, ++number, point += 3)
            gluTessVertex(tess, point, IndexToVertexData(number));
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    tess = nullptr;
    return true;
}

bool ReportGluError(int errorCode)
{
    if (errorCode == 0)
        return true;
    const std::wstring text = GluErrorText(errorCode);
    // A code GLU has no text for goes unlogged but still fails.
    if (!text.empty())
        Log("Triangulation error (%XH): %s", static_cast<unsigned>(errorCode),
                 WideToUtf8(text).c_str());
    return false;
}

void GLAPIENTRY TessIgnoreBeginCallback(GLenum, void*) {}
void GLAPIENTRY TessIgnoreEdgeFlagCallback(GLboolean, void*) {}

std::wstring GluErrorText(int code)
{
    const GLubyte* text = gluErrorString(static_cast<GLenum>(code));
    if (!text)
        return {};
    return Utf8ToWide(reinterpret_cast<const char*>(text));
}

std::vector<Vec3d> DoublePointsFromVec3(const std::vector<Vec3>& points)
{
    std::vector<Vec3d> out;
    out.reserve(points.size());
    for (const Vec3& p : points)
        out.push_back({p.x, p.y, p.z});
    return out;
}

void ReverseDoublePoints(std::vector<Vec3d>& points) { std::reverse(points.begin(), points.end()); }

void OutlineSubtract(const std::vector<std::vector<Vec3>>& a, const std::vector<std::vector<Vec3>>& b,
                     std::vector<std::vector<Vec3>>& out)
{
    std::vector<std::vector<Vec3d>> contours;
    contours.reserve(a.size() + b.size());
    for (const auto& contour : a)
        contours.push_back(DoublePointsFromVec3(contour));
    for (const auto& contour : b) {
        contours.push_back(DoublePointsFromVec3(contour));
        // Reversed, a contour of positive area counts -1, which brings the winding to 1 - 1 = 0
        // where it overlaps a.
        ReverseDoublePoints(contours.back());
    }
    OutlineTessellator merger;
    // When the merge fails, out is left as it was.
    if (merger.Merge(contours.data(), static_cast<int>(contours.size())))
        merger.GetContours(out);
}

void OutlineUnion(const std::vector<Vec3>& a, const std::vector<Vec3>& b,
                  std::vector<std::vector<Vec3>>& out, bool separate)
{
    std::vector<std::vector<Vec3d>> contours;
    contours.push_back(DoublePointsFromVec3(a));
    if (separate) {
        contours.push_back(DoublePointsFromVec3(b));
    } else {
        // The loop runs along a, across to b's first point and from b's last point back to a's
        // first, so the second side of a stroke must run against the first or the loop crosses
        // itself.
        for (const Vec3& p : b)
            contours[0].push_back({p.x, p.y, p.z});
    }
    OutlineTessellator merger;
    if (merger.Merge(contours.data(), static_cast<int>(contours.size())))
        merger.GetContours(out);
}
