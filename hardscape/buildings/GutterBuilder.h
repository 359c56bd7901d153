#pragma once

#include "core/MeshVertex.h"

#include <vector>

class Mesh;
class RoofBuilder;

// Sweeps the gutter profile along the eave lines of the sloped roof faces.
class GutterBuilder
{
public:
    GutterBuilder(RoofBuilder& roof, Mesh& mesh) : roof(roof), mesh(mesh) {}
    void Build(double eaveHeight);

    // The gutter's cross-section, read once a run from the gutter model's end face; empty until
    // a model with exactly one mesh was read.
    static std::vector<MeshVertex>& ProfileCache();
    static void LoadProfile();

private:
    void Sweep(const std::vector<Vec3>& chain, bool closed, double eaveHeight);

    RoofBuilder& roof;
    Mesh& mesh;
};
