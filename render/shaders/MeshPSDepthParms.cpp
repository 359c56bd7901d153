/*
 * Clears through the helper that both shadow records share.
 */
#include "render/shaders/MeshPSDepthParms.h"

#include "render/shaders/MeshPSPass.h"

void MeshPSDepthParms::Reset() { ResetMeshPSVectors(vectors, texture); }
