/*
 * Clears through the helper that both shadow records share.
 */
#include "render/shaders/MeshPSBlendParms.h"

#include "render/shaders/MeshPSPass.h"

void MeshPSBlendParms::Reset() { ResetMeshPSVectors(vectors, texture); }
