#pragma once

// Render material of a drawable mesh. So far the texture transform rows that tangents are
// computed with; shader slot, colours and textures arrive with the renderer's materials.
struct Material
{
    // u' = UVMat0 . (u, v, 0, 1), v' = UVMat1 . (u, v, 0, 1)
    float UVMat0[4] = {1, 0, 0, 0};
    float UVMat1[4] = {0, 1, 0, 0};
};
