#include "catalog/ResourceInfoDb.h"
#include "document/tests/DataFolders.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModel.h"
#include "plants/PlantModelDb.h"
#include "render/Model.h"
#include "render/Part.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The shipped plant data in a program folder of the test's own, with its descriptions read.
class PlantData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        for (const char* name : {"plant/Maple.bfm", "plant/plant.inf", "shrub/Boxwood.bfm", "shrub/shrub.inf",
                                 "plant2/Sunflower.tga", "plant2/plant2.inf", "default/default.bfm"}) {
            const std::filesystem::path target = folders.Root() / "prog/data" / name;
            std::filesystem::create_directories(target.parent_path());
            std::filesystem::copy_file(std::filesystem::path(source) / "data" / name, target);
        }
        SuperFileMgr::Create();
        infos.Load();
        ResourceInfoDb::SetInstance(&infos);
        PlantModelDb::SetInstance(&models);
        PlantDefaultsStore::SetInstance(&store);
    }
    void TearDown() override
    {
        PlantDefaultsStore::SetInstance(nullptr);
        PlantModelDb::SetInstance(nullptr);
        ResourceInfoDb::SetInstance(nullptr);
    }

    DataFolders folders;
    ResourceInfoDb infos;
    PlantModelDb models;
    PlantDefaultsStore store;
};

TEST_F(PlantData, DescriptionsComeFromTheRecords)
{
    const PlantInfo& maple = models.Get(L"data\\plant\\Maple.bfm")->info;
    EXPECT_EQ(maple.Kind, 2);
    EXPECT_FLOAT_EQ(maple.MatureAge, 240);
    EXPECT_FLOAT_EQ(maple.MatureHeight, 240);
    EXPECT_EQ(maple.BotanicalName, L"Acer rubrum");
    EXPECT_EQ(maple.CommonName, L"Maple");
    const PlantInfo none(L"data\\plant\\Unknown.bfm");
    EXPECT_EQ(none.CommonName, L"Unknown");
    EXPECT_FLOAT_EQ(none.MatureAge, 240);
    EXPECT_FALSE(HasVerdalisModel(L"data\\plant\\Maple.bfm"));
    EXPECT_TRUE(HasVerdalisModel(L"data\\hdplant\\0314.hdt"));
}

TEST_F(PlantData, ShrubVariantsBySeasonAndAge)
{
    PlantModelEntry& entry = *models.Get(L"data\\shrub\\Boxwood.bfm");
    entry.LoadStyles();
    ASSERT_EQ(entry.styles.size(), 3u);
    const std::pair<int, uint32_t> expected[] = {{60, 1}, {60, 4}, {120, 15}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(entry.styles[i]->age, expected[i].first);
        EXPECT_EQ(entry.styles[i]->seasons, expected[i].second);
        Model& model = *entry.styles[i]->model;
        EXPECT_EQ(model.Root()->children.Count(), 3);
        EXPECT_TRUE(model.HasLodLevels());
    }
    struct Case
    {
        uint32_t seasons;
        int age;
        uint32_t styleSeasons;
    };
    for (const Case& c : {Case{4, 60, 4}, Case{8, 120, 15}, Case{1, 60, 1}}) {
        PlantInstance instance(L"data\\shrub\\Boxwood.bfm", 70, c.seasons);
        ASSERT_NE(instance.model, nullptr);
        EXPECT_EQ(instance.model->age, c.age) << c.seasons;
        EXPECT_EQ(instance.model->seasons, c.styleSeasons) << c.seasons;
    }
    // Growing within a variant keeps the instance.
    PlantInstance summer(L"data\\shrub\\Boxwood.bfm", 70, 4);
    EXPECT_TRUE(summer.Matches(L"data\\shrub\\Boxwood.bfm", 80, 4));
    EXPECT_FALSE(summer.Matches(L"data\\shrub\\Boxwood.bfm", 110, 4));
    EXPECT_FALSE(summer.Matches(L"data\\shrub\\Boxwood.bfm", 70, 8));
}

TEST_F(PlantData, TreeStartsAtItsRecordedAge)
{
    EXPECT_FLOAT_EQ(store.Get(L"data\\plant\\Maple.bfm").StartAge, 240);
    EXPECT_EQ(store.Get(L"data\\plant\\Maple.bfm").Key, L"ACRU");
    PlantInstance tree(L"data\\plant\\Maple.bfm", 240, 4);
    ASSERT_NE(tree.model, nullptr);
    EXPECT_NEAR(tree.size.y, 240.0f, 0.01f);
}

TEST_F(PlantData, PicturePlantIsABillboard)
{
    PlantInstance picture(L"data\\plant2\\Sunflower.tga", 120, 4);
    ASSERT_NE(picture.model, nullptr);
    EXPECT_EQ(picture.model->age, 360);
    EXPECT_EQ(picture.model->seasons, 15u);
    EXPECT_FLOAT_EQ(picture.model->height, 1.0f);
    EXPECT_TRUE(picture.Matches(L"data\\plant2\\Sunflower.tga", 1, 8));
}

} // namespace
