#pragma once

// Private glue between the three tessellator classes and libGLU. Not for use elsewhere: callers
// go through Tessellator, VertexTessellator and OutlineTessellator.

#include <GL/glu.h>
#include <cstddef>
#include <cstdint>
#include <vector>

#ifndef GLAPIENTRY
#define GLAPIENTRY
#endif

using GluCallback = void(GLAPIENTRY*)();

struct GluTessSetup
{
    GLdouble windingRule = GLU_TESS_WINDING_NONZERO;
    bool outlineMode = false; // normal +Y and boundary-only output
    GluCallback begin = nullptr;
    GluCallback vertex = nullptr;
    GluCallback combine = nullptr;
    GluCallback error = nullptr;
    GluCallback edgeFlag = nullptr; // registering one makes GLU emit independent triangles only
};

// Runs one polygon through a fresh GLU object kept in `tess` while it runs (so an interrupted
// call leaves it for the owner's destructor). `coords` holds three doubles per point, contour by
// contour; `contourSizes` the number of points of each contour. Points are numbered across
// contours from firstNumber and handed to GLU with that number as vertex data; empty contours are
// skipped. Returns false only when no GLU object could be made.
bool RunGluTessellation(GLUtesselator*& tess, void* owner, const GluTessSetup& setup,
                        const std::vector<double>& coords, const std::vector<int>& contourSizes,
                        std::intptr_t firstNumber = 0);

// Vertex data round-trips through GLU as a pointer-sized integer.
inline void* IndexToVertexData(std::intptr_t index) { return reinterpret_cast<void*>(index); }
inline int32_t VertexDataToIndex(void* data)
{
    return static_cast<int32_t>(reinterpret_cast<std::intptr_t>(data));
}

// Logs GLU's error and returns false when the call recorded one.
bool ReportGluError(int errorCode);

void GLAPIENTRY TessIgnoreBeginCallback(GLenum, void*);
void GLAPIENTRY TessIgnoreEdgeFlagCallback(GLboolean, void*);

template <class Owner> void GLAPIENTRY TessVertexCallback(void* vertexData, void* owner)
{
    static_cast<Owner*>(owner)->indices.push_back(VertexDataToIndex(vertexData));
}

template <class Owner> void GLAPIENTRY TessErrorCallback(GLenum error, void* owner)
{
    static_cast<Owner*>(owner)->errorCode = static_cast<int>(error);
}
