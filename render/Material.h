#pragma once

// Render material of a drawable mesh. So far the texture transform rows that tangents are
// computed with; shader slot, colours and textures arrive with the renderer's materials.
struct Material
{
    // u' = UVMat0 . (u, v, 0, 1), v' = UVMat1 . (u, v, 0, 1)
    float UVMat0[4] = {1, 0, 0, 0};
    float UVMat1[4] = {0, 1, 0, 0};

    // Comparison kind 2 is the full one; so far every kind compares the texture rows.
    bool Equals(const Material& other, int /*kind*/ = 2) const
    {
        for (int i = 0; i < 4; ++i)
            if (UVMat0[i] != other.UVMat0[i] || UVMat1[i] != other.UVMat1[i])
                return false;
        return true;
    }
};
