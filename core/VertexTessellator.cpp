#include "core/VertexTessellator.h"
#include "core/GluTess.h"

namespace {
// The new vertex mixes normal and texture coordinates of GLU's up to four sources; the normal is
// left unnormalised, as the weights already blend unit normals of one surface.
void GLAPIENTRY VertexCombineCallback(GLdouble coords[3], void* sources[4], GLfloat weights[4],
                                      void** outData, void* owner)
{
    auto* self = static_cast<VertexTessellator*>(owner);
    MeshVertex v{{static_cast<float>(coords[0]), static_cast<float>(coords[1]),
                  static_cast<float>(coords[2])},
                 {0, 0, 0},
                 0,
                 0};
    for (int k = 0; k < 4; ++k) {
        // Index 0 travels as a null pointer, so an unused source is told by its zero weight.
        if (weights[k] == 0.0f)
            continue;
        const MeshVertex& s = self->vertices[VertexDataToIndex(sources[k])];
        const float w = weights[k];
        v.normal += s.normal * w;
        v.u += s.u * w;
        v.v += s.v * w;
    }
    self->vertices.push_back(v);
    *outData = IndexToVertexData(static_cast<std::intptr_t>(self->vertices.size() - 1));
}
} // namespace

VertexTessellator::~VertexTessellator()
{
    if (tess)
        gluDeleteTess(tess);
}

bool VertexTessellator::Triangulate(const MeshVertex* input, int count)
{
    if (count < 2)
        return false;
    indices.clear();
    errorCode = 0;
    vertices.assign(input, input + count);
    std::vector<double> coords;
    coords.reserve(static_cast<size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        coords.push_back(input[i].position.x);
        coords.push_back(input[i].position.y);
        coords.push_back(input[i].position.z);
    }
    indices.reserve(static_cast<size_t>(count) * 3);

    GluTessSetup setup;
    setup.windingRule = GLU_TESS_WINDING_NONZERO;
    setup.begin = reinterpret_cast<GluCallback>(&TessIgnoreBeginCallback);
    setup.vertex = reinterpret_cast<GluCallback>(&TessVertexCallback<VertexTessellator>);
    setup.combine = reinterpret_cast<GluCallback>(&VertexCombineCallback);
    setup.error = reinterpret_cast<GluCallback>(&TessErrorCallback<VertexTessellator>);
    setup.edgeFlag = reinterpret_cast<GluCallback>(&TessIgnoreEdgeFlagCallback);
    if (!RunGluTessellation(tess, this, setup, coords, {count}))
        return false;
    if (!ReportGluError(errorCode))
        return false;
    return !vertices.empty() && indices.size() >= 3;
}
