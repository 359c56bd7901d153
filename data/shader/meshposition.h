// The body of the mesh-item shaders that write no colour: the instanced position is all they
// need (depth and stencil come from the states).
#ifndef MESHPOSITION_H
#define MESHPOSITION_H

#include "meshparms.h"

float4 VS(MeshInstanceVertex v) : SV_Position
{
    return mul(InstanceWorldPosition(v), gViewProjection);
}

#endif
