#include "core/Box3.h"
#include "core/MeshVertex.h"
#include "hardscape/walls/RockBorderBuilder.h"
#include "objects/ObjectMaterial.h"
#include "hardscape/walls/tests/RockModelFixture.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Material.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace rockfixture;

struct Rock
{
    float x, z, top;
};

std::vector<Rock> RocksOf(const Model& target)
{
    std::vector<Rock> rocks;
    if (target.Root()->meshes.Count() == 0)
        return rocks;
    const std::vector<MeshVertex>& v = target.Root()->meshes[0]->data->vertices;
    for (size_t i = 0; i + 3 < v.size(); i += 4) {
        Rock r{0, 0, -1e9f};
        for (size_t j = i; j < i + 4; ++j) {
            r.x += v[j].position.x / 4;
            r.z += v[j].position.z / 4;
            r.top = std::max(r.top, v[j].position.y);
        }
        rocks.push_back(r);
    }
    return rocks;
}

class RockBorderBuilderTest : public ::testing::Test
{
protected:
    RockFiles files;
    ScopedHost<DesignHost> guard{files};
    ObjectMaterial material{L"data\\rock\\rock15.jpg"};
    std::unique_ptr<Model> target = std::make_unique<Model>(L"RockBorder1");

    void SetUp() override
    {
        files.files[kRough] = RockModel(true);
        target->ResetParts();
    }
};

TEST_F(RockBorderBuilderTest, WalksThePiecesInKeyOrderToTheEnd)
{
    float volume = -1;
    BuildRockBorder(target.get(), material, {{0, 0, 0}, {100, 0, 0}}, 12, false, &volume);
    ASSERT_EQ(target->Root()->meshes.Count(), 1);
    EXPECT_EQ(target->Root()->meshes[0]->material.type, 44u);
    // 10, 30, 50, then the first piece one key on (60), 80, 100 (not past the end) and the
    // first past the end, which stands on the end point.
    const struct { float x, top; } expected[] = {{10, 5}, {30, 6}, {50, 7}, {60, 5}, {80, 6}, {100, 7}, {100, 5}};
    const std::vector<Rock> rocks = RocksOf(*target);
    ASSERT_EQ(rocks.size(), std::size(expected));
    for (size_t i = 0; i < rocks.size(); ++i) {
        EXPECT_NEAR(rocks[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(rocks[i].z, 0, 1e-3f) << i;
        EXPECT_NEAR(rocks[i].top, expected[i].top, 1e-3f) << i;
    }
    EXPECT_FLOAT_EQ(volume, 7 * 12.0f * 12 * 12);  // 12096
}

TEST_F(RockBorderBuilderTest, ScalesSpacingWithSizeAndTurnsAlongTheLine)
{
    // Size 24 doubles the spacing and the rocks; a line along +z turns the pieces' x onto z.
    float volume = 0;
    BuildRockBorder(target.get(), material, {{5, 2, 0}, {5, 2, 100}}, 24, false, &volume);
    const std::vector<Rock> rocks = RocksOf(*target);
    const float expected[] = {20, 60, 100, 100};
    ASSERT_EQ(rocks.size(), std::size(expected));
    for (size_t i = 0; i < rocks.size(); ++i) {
        EXPECT_NEAR(rocks[i].z, expected[i], 1e-3f) << i;
        EXPECT_NEAR(rocks[i].x, 5, 1e-3f) << i;
    }
    EXPECT_NEAR(rocks[0].top, 2 + 2 * 5, 1e-3f);
    // The first piece's corner (key + 10, 0, -5), doubled, turned so that +x runs along +z
    // (and -z towards +x), and set on (5, 2, 20): (5 + 10, 2, 20 + 20).
    const std::vector<MeshVertex>& v = target->Root()->meshes[0]->data->vertices;
    EXPECT_NEAR(v[1].position.x, 15, 1e-3f);
    EXPECT_NEAR(v[1].position.y, 2, 1e-3f);
    EXPECT_NEAR(v[1].position.z, 40, 1e-3f);
}

TEST_F(RockBorderBuilderTest, SmallSizesShortLinesAndRepeats)
{
    struct Case { float size; std::vector<Vec3> line; size_t rocks; float perRock; };
    const Case cases[] = {
        // A line shorter than the first key: one rock, at its end.
        {12, {{0, 0, 0}, {5, 0, 0}}, 1, 1728},
        // No size raises to 0.01: 1e-6 cubic inches a rock.
        {0, {{0, 0, 0}, {1, 0, 0}}, 0, 1e-6f},
    };
    for (const Case& c : cases) {
        target->ResetParts();
        float volume = 0;
        BuildRockBorder(target.get(), material, c.line, c.size, false, &volume);
        const std::vector<Rock> rocks = RocksOf(*target);
        ASSERT_FALSE(rocks.empty());
        if (c.rocks) {
            EXPECT_EQ(rocks.size(), c.rocks);
        }
        EXPECT_NEAR(volume / float(rocks.size()), c.perRock, c.perRock * 1e-3f);
        EXPECT_NEAR(rocks.back().x, c.line.back().x, 1e-3f);
    }
    const std::vector<Vec3> line = {{0, 0, 0}, {40, 0, 30}, {90, 0, 0}};
    target->ResetParts();
    BuildRockBorder(target.get(), material, line, 12, false, nullptr);
    const std::vector<MeshVertex> once = target->Root()->meshes[0]->data->vertices;
    target->ResetParts();
    BuildRockBorder(target.get(), material, line, 12, false, nullptr);
    const std::vector<MeshVertex>& twice = target->Root()->meshes[0]->data->vertices;
    ASSERT_EQ(once.size(), twice.size());
    for (size_t i = 0; i < once.size(); ++i)
        EXPECT_EQ(once[i].position, twice[i].position);
}

TEST_F(RockBorderBuilderTest, ChoosesTheModelFileAndBuildsNothingWithout)
{
    // Rough first, then the other; smooth the other way round; neither: nothing, volume 0.
    struct Case { bool smooth; bool roughLoaded, smoothLoaded; std::vector<std::wstring> asked; bool built; };
    const Case cases[] = {
        {false, true, true, {kRough}, true},
        {false, false, true, {kRough, kSmooth}, true},
        {true, true, true, {kSmooth}, true},
        {true, true, false, {kSmooth, kRough}, true},
        {false, false, false, {kRough, kSmooth}, false},
    };
    for (const Case& c : cases) {
        files.files.clear();
        files.asked.clear();
        if (c.roughLoaded)
            files.files[kRough] = RockModel(true);
        if (c.smoothLoaded)
            files.files[kSmooth] = RockModel(true);
        target->ResetParts();
        float volume = -1;
        BuildRockBorder(target.get(), material, {{0, 0, 0}, {100, 0, 0}}, 12, c.smooth, &volume);
        EXPECT_EQ(files.asked, c.asked);
        EXPECT_EQ(target->Root()->meshes.Count(), c.built ? 1 : 0);
        EXPECT_FLOAT_EQ(volume, c.built ? 12096.0f : 0.0f);
    }
}

TEST_F(RockBorderBuilderTest, NoWalkWithoutALineOrASpacing)
{
    // One point has no line: nothing, and no second point read.
    float volume = -1;
    BuildRockBorder(target.get(), material, {{0, 0, 0}}, 12, false, &volume);
    EXPECT_EQ(target->Root()->meshes.Count(), 0);
    EXPECT_EQ(volume, 0.0f);

    // Pieces all at one x never advance: the walk stops at the first step that does not move.
    auto stacked = std::make_unique<Model>(L"stacked");
    stacked->ResetParts();
    for (int i = 0; i < 2; ++i) {
        auto* piece = new Part(L"rock" + std::to_wstring(i), stacked.get());
        piece->AddMeshes({PieceMesh(0, 5)});
        stacked->Root()->AddChild(piece);
    }
    stacked->flags |= Model::Loaded;
    files.files[kRough] = std::move(stacked);
    BuildRockBorder(target.get(), material, {{0, 0, 0}, {100, 0, 0}}, 12, false, &volume);
    EXPECT_EQ(RocksOf(*target).size(), 1u);

    // The smallest size over a long line is bounded per call.
    files.files[kRough] = RockModel(true);
    target->ResetParts();
    BuildRockBorder(target.get(), material, {{0, 0, 0}, {100000, 0, 0}}, 0, false, &volume);
    EXPECT_EQ(RocksOf(*target).size(), size_t(kMaxRocksPerBorder));
}

} // namespace
