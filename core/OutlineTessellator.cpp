/*
 * Runs outlines through the GLU tessellator and collects the resulting boundaries as lists of
 * indices into points. Merge appends the input to points and starts the tessellation, whose
 * callbacks fill contours and add new points; GetContours then turns the indices into float
 * positions, so it belongs after a successful Merge.
 */
#include "core/OutlineTessellator.h"
#include "core/GluTess.h"

namespace {
void GLAPIENTRY OutlineBeginCallback(GLenum, void* owner)
{
    static_cast<OutlineTessellator*>(owner)->contours.emplace_back();
}

void GLAPIENTRY OutlineVertexCallback(void* vertexData, void* owner)
{
    auto* self = static_cast<OutlineTessellator*>(owner);
    if (self->contours.empty())
        self->contours.emplace_back();
    // Vertices travel through GLU as indices rather than addresses, so they stay valid when points
    // grows and reallocates.
    self->contours.back().push_back(VertexDataToIndex(vertexData));
}

// GLU asks for a new vertex here, as where edges cross. It goes to the end of points: with 8
// points stored, the new one gets index 8.
void GLAPIENTRY OutlineCombineCallback(GLdouble coords[3], void*[4], GLfloat[4], void** outData,
                                       void* owner)
{
    auto* self = static_cast<OutlineTessellator*>(owner);
    self->points.push_back({coords[0], coords[1], coords[2]});
    *outData = IndexToVertexData(static_cast<std::intptr_t>(self->points.size() - 1));
}
} // namespace

OutlineTessellator::~OutlineTessellator()
{
    if (tess)
        gluDeleteTess(tess);
}

bool OutlineTessellator::Merge(const std::vector<Vec3d>* input, int count)
{
    errorCode = 0;
    // Neither points nor contours is cleared, so the input's indices start at the current size.
    const size_t first = points.size();
    std::vector<int> sizes;
    for (int c = 0; c < count; ++c) {
        points.insert(points.end(), input[c].begin(), input[c].end());
        sizes.push_back(static_cast<int>(input[c].size()));
    }
    // A separate copy, because the combine callback may reallocate points while the tessellation
    // runs.
    std::vector<double> coords;
    coords.reserve((points.size() - first) * 3);
    for (size_t i = first; i < points.size(); ++i) {
        coords.push_back(points[i].x);
        coords.push_back(points[i].y);
        coords.push_back(points[i].z);
    }
    GluTessSetup setup;
    setup.windingRule = GLU_TESS_WINDING_POSITIVE;
    setup.outlineMode = true;
    setup.begin = reinterpret_cast<GluCallback>(&OutlineBeginCallback);
    setup.vertex = reinterpret_cast<GluCallback>(&OutlineVertexCallback);
    setup.combine = reinterpret_cast<GluCallback>(&OutlineCombineCallback);
    setup.error = reinterpret_cast<GluCallback>(&TessErrorCallback<OutlineTessellator>);
    if (!RunGluTessellation(tess, this, setup, coords, sizes, static_cast<std::intptr_t>(first)))
        return false;
    if (!ReportGluError(errorCode))
        return false;
    // Input that leaves no boundary counts as failure, even without a GLU error.
    return !points.empty() && !contours.empty();
}

// Appends to out without clearing it; coordinates are narrowed to float here, after the merge has
// worked in double.
void OutlineTessellator::GetContours(std::vector<std::vector<Vec3>>& out) const
{
    for (const auto& contour : contours) {
        if (contour.size() < 3)
            continue;
        std::vector<Vec3> converted;
        converted.reserve(contour.size());
        for (int32_t index : contour) {
            const Vec3d& p = points[index];
            converted.push_back(
                {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
        }
        out.push_back(std::move(converted));
    }
}
