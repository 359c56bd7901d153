#pragma once

// What the mesh shaders share in drawing their queue: binding the pass and drawing one item.
#include <cstdint>

class MeshItem;
class Shader;

// Triangle lists of the shader's programs and layout, its blend state, its depth-stencil state
// with the stencil reference, and its constant buffer at slot 1 of both stages.
void BindMeshPass(Shader& shader, uint32_t stencilRef);
// Uploads the item's block (transposed world matrix, colour, zeros up to blockBytes, at most 96)
// and draws its geometry; false when it has none.
bool DrawMeshGeometry(Shader& shader, const MeshItem& item, uint32_t blockBytes);
