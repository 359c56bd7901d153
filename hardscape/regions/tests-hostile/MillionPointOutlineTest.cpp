// Outlines of a million points added to a design build in a few seconds and without a block of
// hundreds of megabytes (the sanitizer's allocator ends the test on one above 256 MB).
#include "core/MathConst.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/regions/Patio.h"
#include "hardscape/regions/Region.h"
#include "objects/ClassIds.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kPoints = 1000000;

// A ring of a million points 0.19 apart (further than the 0.1 below which neighbours merge),
// around the middle of the lot.
std::vector<Vec3> MillionPointRing()
{
    std::vector<Vec3> points;
    points.reserve(kPoints);
    constexpr double kRadius = 30000.0;
    for (int i = 0; i < kPoints; ++i) {
        const double t = double(i) / kPoints * 2.0 * kPi;
        points.push_back({float(1500.0 + kRadius * std::cos(t)), 0.0f, float(1500.0 + kRadius * std::sin(t))});
    }
    return points;
}

size_t TriangleCount(const Object& object)
{
    std::vector<Model*> models;
    object.GetModels(models);
    std::vector<const Part*> parts;
    for (const Model* model : models)
        if (model && model->Root())
            parts.push_back(model->Root());
    size_t count = 0;
    while (!parts.empty()) {
        const Part* part = parts.back();
        parts.pop_back();
        for (const ModelMesh* mesh : part->meshes)
            count += mesh->data ? size_t(mesh->data->IndexCount()) / 3 : 0;
        for (const Part* child : part->children)
            parts.push_back(child);
    }
    return count;
}

class MillionPointOutline : public DesignFixture
{
protected:
    // Adds the object and runs the design's frames until it is built; the seconds they took.
    double AddAndSettle(Object* object)
    {
        const auto start = std::chrono::steady_clock::now();
        scene->AddObject(object);
        Settle();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

} // namespace


TEST_F(MillionPointOutline, ARegionBuildsItsSurface)
{
    auto* region = static_cast<Region*>(App::CreateControl(Region::kClassId));
    region->InitFromOutline(MillionPointRing(), std::vector<int>(kPoints, 0), nullptr);
    // Its surface lies on the ground's tiles; the outline is found clean, not crossing itself.
    EXPECT_LT(AddAndSettle(region), 10.0);
    EXPECT_FALSE(region->outlineSelfIntersects);
}

TEST_F(MillionPointOutline, APatioBuildsItsTop)
{
    auto* patio = static_cast<Patio*>(App::CreateControl(Patio::kClassId));
    patio->InitFromPoints(MillionPointRing(), std::vector<int>(kPoints, 0));
    EXPECT_LT(AddAndSettle(patio), 10.0);
    EXPECT_GT(TriangleCount(*patio), 0u);
}

