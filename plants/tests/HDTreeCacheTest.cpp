#include "core/tests/FakeCoreHost.h"
#include "document/PathUtils.h"
#include "document/tests/DataFolders.h"
#include "plants/HDTreeBuilder.h"
#include "plants/HDTreeSeed.h"
#include "plants/LeafForms.h"
#include "plants/tests/FakePlantHost.h"
#include "render/MeshData.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

class RecordingCoreHost : public FakeCoreHost
{
public:
    void LogLine(std::wstring_view line) override { lines.emplace_back(line); }
    int Count(std::wstring_view part) const
    {
        int n = 0;
        for (const std::wstring& line : lines)
            n += line.find(part) != std::wstring::npos;
        return n;
    }
    std::vector<std::wstring> lines;
};

// The shipped tree data in a program folder of the test's own, the tree cache below its
// custom-data folder.
class HDTreeCache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        const std::filesystem::path data = std::filesystem::path(source) / "data";
        for (const char* name : {"hdplant/0314.hdt", "default/default.hdt", "hdplant/bark/default_bark.jpg",
                                 "hdplant/foliage/default_foliage.jpg", "hdplant/foliage/oak_winter.jpg",
                                 "hdplant/foliage/oak_spring.jpg", "hdplant/foliage/oak_fall.jpg"})
            Copy(data / name, name);
        for (const auto& entry : std::filesystem::directory_iterator(data / "hdplant/form/model"))
            Copy(entry.path(), "hdplant/form/model/" + entry.path().filename().string());
        SuperFileMgr::Create();
        plants().treeCacheFolder = folders.CustomData() + L"hdplant\\cache\\";
        ForgetHDTreeSeeds();
        InstallLeafFormLibrary(&library);
        library.BuildRings();
    }
    void TearDown() override
    {
        ForgetHDTreeSeeds();
        InstallLeafFormLibrary(nullptr);
        plants().treeCacheFolder.clear();
    }
    void Copy(const std::filesystem::path& from, const std::string& name)
    {
        const std::filesystem::path target = folders.Root() / "prog/data" / name;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(from, target, std::filesystem::copy_options::overwrite_existing);
    }
    static FakePlantHost& plants() { return static_cast<FakePlantHost&>(ThePlantHost()); }
    std::filesystem::path Native(const std::wstring& path) { return NativePath(ResolvePath(path)); }

    // The summer tree of 0314.hdt at an age, built through the cache.
    std::shared_ptr<Model> BuildSummerOak(int months, bool& grew, std::wstring& path)
    {
        std::shared_ptr<HDTreeSeed> seed = LoadHDTreeSeed(L"data\\hdplant\\0314.hdt");
        int lower = -1, upper = -1;
        float factor = -1;
        EXPECT_TRUE(seed->PickStyles(float(HDTreeVariantAge(months)), 4, lower, upper, factor));
        HDTreeBuilder builder(seed, *seed->Styles[size_t(lower)]);
        std::shared_ptr<Model> model = builder.BuildModel(HDTreeVariantAge(months));
        grew = builder.Grew;
        path = builder.CachePath(HDTreeVariantAge(months));
        return model;
    }

    DataFolders folders;
    LeafFormLibrary library;
    RecordingCoreHost core;
    ScopedHost<CoreHost> coreScope{core};
};

int Vertices(Model& model)
{
    int n = 0;
    for (int j = 0; j < model.Root()->children.Count(); ++j)
        n += model.Root()->children[j]->CountVertices();
    return n;
}

} // namespace

TEST_F(HDTreeCache, TheOakIsWrittenOnceAndReadAfterwards)
{
    std::shared_ptr<HDTreeSeed> seed = LoadHDTreeSeed(L"data\\hdplant\\0314.hdt");
    // A young and a grown style for each season, winter, spring, summer and fall.
    ASSERT_EQ(seed->Styles.size(), 8u);
    EXPECT_TRUE(seed->Loaded);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(seed->Styles[i]->Age, i < 4 ? 60 : 240) << i;
        EXPECT_EQ(seed->Styles[i]->Seasons, 1u << (i % 4)) << i;
        EXPECT_EQ(seed->Styles[i]->Foliage[0].FallInWind, i % 4 == 3) << i;
    }

    bool grew = false;
    std::wstring path;
    std::shared_ptr<Model> first = BuildSummerOak(250, grew, path);
    EXPECT_TRUE(grew);
    EXPECT_EQ(path, folders.CustomData() + L"hdplant\\cache\\0314_240_4_7.tmp");
    EXPECT_TRUE(std::filesystem::exists(Native(path)));
    EXPECT_TRUE(std::filesystem::exists(Native(path + L".key")));
    EXPECT_EQ(core.Count(path + L" written successfully"), 1);
    ASSERT_EQ(first->Root()->children.Count(), 3);

    std::shared_ptr<Model> second = BuildSummerOak(250, grew, path);
    EXPECT_FALSE(grew);
    EXPECT_EQ(core.Count(L"written successfully"), 1);
    ASSERT_EQ(second->Root()->children.Count(), 3);
    EXPECT_EQ(Vertices(*second), Vertices(*first));
    EXPECT_TRUE(second->HasLodLevels());
    for (int j = 0; j < 3; ++j) {
        const Part& part = *second->Root()->children[j];
        EXPECT_EQ(part.name, L"lod" + std::to_wstring(j));
        ASSERT_EQ(part.meshes.Count(), 2) << j;
        // The sway attributes come back with the two finer levels.
        EXPECT_EQ(part.meshes[0]->data->HasWind(), j < 2) << j;
        EXPECT_EQ(part.meshes[0]->material.GetShader(), HDPlantShader) << j;
        EXPECT_GE(part.meshes[0]->material.ShaderParm, 1.0f) << j;
    }

    // A damaged file is grown again and written anew.
    DataFolders::WriteFile(Native(path), "not a model");
    std::shared_ptr<Model> third = BuildSummerOak(250, grew, path);
    EXPECT_TRUE(grew);
    EXPECT_EQ(core.Count(L"written successfully"), 2);
    EXPECT_EQ(Vertices(*third), Vertices(*first));
}

TEST_F(HDTreeCache, AnEditedOrOtherFileOfTheSameTitleIsGrownAgain)
{
    bool grew = false;
    std::wstring path;
    BuildSummerOak(240, grew, path);
    ASSERT_TRUE(grew);
    // The same title in another folder: the key names the other file.
    Copy(std::filesystem::path(std::getenv("SODWICK_SOURCE_DIR")) / "data/hdplant/0314.hdt", "other/0314.hdt");
    std::shared_ptr<HDTreeSeed> other = LoadHDTreeSeed(L"data\\other\\0314.hdt");
    ASSERT_EQ(other->Styles.size(), 8u);
    HDTreeBuilder builder(other, *other->Styles[6]);
    builder.BuildModel(240);
    EXPECT_EQ(builder.CachePath(240), path);
    EXPECT_TRUE(builder.Grew);
    // A key that does not match (the file edited since) counts as no cache.
    DataFolders::WriteFile(Native(path + L".key"), "Path=elsewhere\n");
    ForgetHDTreeSeeds();
    BuildSummerOak(240, grew, path);
    EXPECT_TRUE(grew);
    // A missing key likewise.
    std::filesystem::remove(Native(path + L".key"));
    BuildSummerOak(240, grew, path);
    EXPECT_TRUE(grew);
    BuildSummerOak(240, grew, path);
    EXPECT_FALSE(grew);
}

TEST_F(HDTreeCache, TreesWithoutAStyleGiveNoVariant)
{
    // A missing file grows the default tree.
    std::shared_ptr<Model> fallback = GetHDTreeVariant(L"data\\hdplant\\Missing.hdt", 60, 4);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(core.Count(L"not found, loading data\\default\\default.hdt"), 1);
    // Neither the file nor the default: no variant, and the program goes on.
    std::filesystem::remove(folders.Root() / "prog/data/default/default.hdt");
    ForgetHDTreeSeeds();
    EXPECT_EQ(GetHDTreeVariant(L"data\\hdplant\\Missing.hdt", 60, 4), nullptr);
    // An obsolete file has no styles to choose from.
    std::string old = "\xFF\xFE";
    for (char c : std::string("TreeVersion=102\r\nNumStyles=1\r\n"))
        old += std::string{c, '\0'};
    folders.WriteProgramFile("data/hdplant/Old.hdt", old);
    EXPECT_EQ(GetHDTreeVariant(L"data\\hdplant\\Old.hdt", 60, 4), nullptr);
    EXPECT_GE(core.Count(L"Sorry, Old.hdt is an obsolete file format"), 1);
}

TEST_F(HDTreeCache, TheFallTreeBringsItsFallingLeaves)
{
    std::vector<std::shared_ptr<Model>> leaves;
    std::shared_ptr<Model> fall = GetHDTreeVariant(L"data\\hdplant\\0314.hdt", 240, 8, &leaves);
    ASSERT_NE(fall, nullptr);
    ASSERT_EQ(leaves.size(), 1u);
    const Box3& b = leaves[0]->GetBounds();
    EXPECT_NEAR(b.minY, 0.5f, 1e-3f);
    std::vector<std::shared_ptr<Model>> none;
    GetHDTreeVariant(L"data\\hdplant\\0314.hdt", 240, 4, &none);
    EXPECT_TRUE(none.empty());
}

// The oak as new plants show it (120 months, between its young and grown styles) in each season:
// the styles chosen for the season name its leaf picture, and the leaves are as dense as the
// season's share of leaf places says (winter 15, spring 45, summer 100, fall 70 in hundred), on
// the same trunk and boughs. The finest level's first mesh is the bark, its second the leaves.
TEST_F(HDTreeCache, TheSeasonsDifferInTheirLeaves)
{
    struct Season
    {
        uint32_t bit;
        const wchar_t* leaves;
        float share;
    };
    const Season seasons[] = {{1, L"data\\hdplant\\foliage\\oak_winter.jpg", 0.15f},
                              {2, L"data\\hdplant\\foliage\\oak_spring.jpg", 0.45f},
                              {4, L"data\\hdplant\\foliage\\default_foliage.jpg", 1.0f},
                              {8, L"data\\hdplant\\foliage\\oak_fall.jpg", 0.70f}};
    std::shared_ptr<HDTreeSeed> seed = LoadHDTreeSeed(L"data\\hdplant\\0314.hdt");
    std::vector<std::pair<size_t, size_t>> counts; // bark and leaf vertices of the finest level
    for (const Season& season : seasons) {
        int lower = -1, upper = -1;
        float factor = -1;
        ASSERT_TRUE(seed->PickStyles(float(HDTreeVariantAge(120)), season.bit, lower, upper, factor));
        for (int chosen : {lower, upper}) {
            const HDTreeStyle& style = *seed->Styles[size_t(chosen)];
            EXPECT_EQ(style.Seasons, season.bit);
            EXPECT_TRUE(style.Foliage[0].Enabled);
            EXPECT_EQ(style.Foliage[0].Path, season.leaves) << season.bit;
        }
        std::shared_ptr<Model> tree = GetHDTreeVariant(L"data\\hdplant\\0314.hdt", 120, season.bit);
        ASSERT_NE(tree, nullptr) << season.bit;
        ASSERT_GE(tree->Root()->children.Count(), 1) << season.bit;
        const Part& finest = *tree->Root()->children[0];
        ASSERT_EQ(finest.meshes.Count(), 2) << season.bit;
        counts.emplace_back(finest.meshes[0]->data->vertices.size(), finest.meshes[1]->data->vertices.size());
    }
    const auto [summerBark, summerLeaves] = counts[2];
    ASSERT_GT(summerLeaves, 0u);
    for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i].first, summerBark) << "the same trunk and boughs in season " << seasons[i].bit;
        EXPECT_NEAR(float(counts[i].second) / float(summerLeaves), seasons[i].share, 0.1f)
            << "the leaves of season " << seasons[i].bit;
    }
}

// A tree grown on another thread, after its builder looked up what only this thread may, and
// offered for its file, age and seasons, is the tree GetHDTreeVariant would grow here: the
// variant is built from it (written to the cache once), and an offer for other seasons is not
// taken.
TEST_F(HDTreeCache, ATreeGrownOnAnotherThreadIsTheTreeGrownHere)
{
    const std::wstring oak = L"data\\hdplant\\0314.hdt";
    std::unique_ptr<HDTreeBuilder> builder = MakeHDTreeVariantBuilder(oak, 240, 4);
    ASSERT_NE(builder, nullptr);
    EXPECT_FALSE(builder->HasCache(240));
    builder->PrepareToGrow();
    const size_t curledBefore = library.CurledCount();
    std::thread worker([&builder] { builder->Grow(); });
    worker.join();
    EXPECT_GT(library.CurledCount(), curledBefore) << "the leaves were curled on the worker";
    const std::wstring cache = builder->CachePath(240);
    OfferGrownHDTree(oak, 240, 4, std::move(builder));
    const std::shared_ptr<Model> offered = GetHDTreeVariant(oak, 240, 4);
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(core.Count(cache + L" written successfully"), 1);

    // The same tree grown here, its cache file gone.
    std::filesystem::remove(Native(cache));
    std::filesystem::remove(Native(cache + L".key"));
    std::unique_ptr<HDTreeBuilder> other = MakeHDTreeVariantBuilder(oak, 240, 8);
    ASSERT_NE(other, nullptr);
    other->PrepareToGrow();
    other->Grow();
    OfferGrownHDTree(oak, 240, 8, std::move(other));
    const std::shared_ptr<Model> here = GetHDTreeVariant(oak, 240, 4);
    OfferGrownHDTree(std::wstring(), 0, 0, nullptr);
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(core.Count(cache + L" written successfully"), 2);
    ASSERT_EQ(here->Root()->children.Count(), 3);
    ASSERT_EQ(offered->Root()->children.Count(), 3);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(offered->Root()->children[j]->CountVertices(), here->Root()->children[j]->CountVertices()) << j;
    const Box3 a = offered->GetBounds(), b = here->GetBounds();
    for (const auto& [x, y] : {std::pair{a.minX, b.minX}, {a.maxX, b.maxX}, {a.minY, b.minY}, {a.maxY, b.maxY},
                               {a.minZ, b.minZ}, {a.maxZ, b.maxZ}})
        EXPECT_FLOAT_EQ(x, y);
}
