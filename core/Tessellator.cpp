#include "core/Tessellator.h"
#include "core/GluTess.h"

namespace {
// A vertex where edges cross or coincide; nothing but the position is interpolated.
void GLAPIENTRY TessCombineCallback(GLdouble coords[3], void*[4], GLfloat[4], void** outData,
                                    void* owner)
{
    auto* self = static_cast<Tessellator*>(owner);
    self->vertices.push_back({static_cast<float>(coords[0]), static_cast<float>(coords[1]),
                              static_cast<float>(coords[2])});
    *outData = IndexToVertexData(static_cast<std::intptr_t>(self->vertices.size() - 1));
}
} // namespace

Tessellator::~Tessellator()
{
    if (tess)
        gluDeleteTess(tess);
}

bool Tessellator::Triangulate(const std::vector<Vec3>* contours, int count)
{
    indices.clear();
    vertices.clear();
    errorCode = 0;

    std::vector<int> sizes;
    sizes.reserve(count > 0 ? count : 0);
    for (int c = 0; c < count; ++c) {
        vertices.insert(vertices.end(), contours[c].begin(), contours[c].end());
        sizes.push_back(static_cast<int>(contours[c].size()));
    }
    if (vertices.empty())
        return false;
    std::vector<double> coords;
    coords.reserve(vertices.size() * 3);
    for (const Vec3& p : vertices) {
        coords.push_back(p.x);
        coords.push_back(p.y);
        coords.push_back(p.z);
    }
    indices.reserve(vertices.size() * 3);

    GluTessSetup setup;
    setup.windingRule = GLU_TESS_WINDING_NONZERO;
    setup.begin = reinterpret_cast<GluCallback>(&TessIgnoreBeginCallback);
    setup.vertex = reinterpret_cast<GluCallback>(&TessVertexCallback<Tessellator>);
    setup.combine = reinterpret_cast<GluCallback>(&TessCombineCallback);
    setup.error = reinterpret_cast<GluCallback>(&TessErrorCallback<Tessellator>);
    setup.edgeFlag = reinterpret_cast<GluCallback>(&TessIgnoreEdgeFlagCallback);
    if (!RunGluTessellation(tess, this, setup, coords, sizes))
        return false;
    if (!ReportGluError(errorCode))
        return false;
    return !vertices.empty() && indices.size() >= 3;
}
