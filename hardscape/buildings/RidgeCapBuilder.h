#pragma once

#include "core/Box3.h"
#include "core/MeshVertex.h"
#include "shape/kernels/OutlineBsp.h"
#include "shape/kernels/PlaneD.h"

#include <memory>
#include <vector>

class Mesh;
class RoofBuilder;

// One sloped roof face as the caps see it: indices into the shared welded points.
struct RidgeFacet
{
    struct Piece
    {
        std::vector<MeshVertex> vertices;
        std::unique_ptr<OutlineBsp> outline;
    };
    std::vector<uint32_t> indices;
    PlaneD plane{};
    Box3 box = kEmptyBox3;
    std::vector<Piece> pieces;
    std::unique_ptr<OutlineBsp> outline;
};

// Lays a narrow strip over every fold where two roof planes meet: ridges, hips and valleys.
class RidgeCapBuilder
{
public:
    RidgeCapBuilder(RoofBuilder& roof, Mesh& mesh, float width)
        : roof(roof), mesh(mesh), width(width)
    {
    }
    void Build();

    struct Fold
    {
        Vec3D start, end;
        double startParam = 0, endParam = 0;
        Vec3D direction, normal;
    };
    const std::vector<Fold>& Folds() const { return folds; }

private:
    void CollectFacets();
    void CollectEdges();
    void MergeEdges();
    void FindFolds();
    bool Trim(Fold& fold) const;
    bool ProbeFlat(const Vec3D& at, const Vec3D& direction) const;
    void LayCap(const Fold& fold);
    const OutlineBsp& FacetOutline(RidgeFacet& facet);

    RoofBuilder& roof;
    Mesh& mesh;
    float width;
    std::vector<Vec3D> points;
    bool welded = false;
    std::vector<RidgeFacet> facets;
    Box3 box = kEmptyBox3;
    Vec3D centre{};
    std::vector<Fold> folds;
};
