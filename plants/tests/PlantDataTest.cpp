#include "catalog/CustomMaterials.h"
#include "catalog/ResourceInfoDb.h"
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Measure.h"
#include "core/PropertyValues.h"
#include "document/PersistStream.h"
#include "plants/Plant.h"
#include "document/tests/DataFolders.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantInstance.h"
#include "plants/PlantModel.h"
#include "plants/PlantModelDb.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/Texture.h"
#include "objects/properties/PropList.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The appearance comparison of materials.
constexpr int kMaterialLooks = 3;

// The shipped plant data in a program folder of the test's own, with its descriptions read.
class PlantData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        for (const char* name : {"plant/Maple.bfm", "plant/plant.inf", "shrub/Boxwood.bfm", "shrub/shrub.inf",
                                 "plant2/Sunflower.tga", "plant2/plant2.inf", "default/default.bfm",
                                 "hdplant/0314.hdt", "hdplant/hdplant.inf", "hdplant/bark/default_bark.jpg",
                                 "hdplant/foliage/default_foliage.jpg", "default/default.hdt",
                                 "hdplant/form/model/default_quada.bfm", "hdplant/form/model/default_quadb.bfm",
                                 "hdplant/form/model/default_curlxa.bfm", "hdplant/form/model/default_curlxb.bfm",
                                 "hdplant/form/model/default_curlya.bfm", "hdplant/form/model/default_curlyb.bfm",
                                 "hdplant/form/model/default_curlxya.bfm", "hdplant/form/model/default_curlxyb.bfm"}) {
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

// The material editor's round: the record of the tree's materials, a replacement taken, saved,
// and kept when the tree grows into a new copy of its model.
TEST_F(PlantData, ReplacedMaterialsStayWithTheTree)
{
    const wchar_t* const maple = L"data\\plant\\Maple.bfm";
    Plant plant;
    plant.Setup(maple, Vec3{0, 0, 0}, 0, 0);
    ASSERT_EQ(plant.CountConvertibleModels(), 1u);
    std::unique_ptr<MaterialSlotList> record = plant.GetMaterials();
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->slots.empty());
    EXPECT_FALSE(record->slots[0].meshes.empty());
    record->slots[0].replacement.SetColor(0.9f, 0.1f, 0.1f, 1.0f);
    plant.ApplyMaterials(*record);
    ASSERT_NE(plant.CustTexs, nullptr);
    EXPECT_EQ(plant.CustTexs->CountChanged(), 1);
    auto shownRed = [](const Plant& p) {
        const std::unique_ptr<MaterialSlotList> now = p.GetMaterials();
        return now && !now->slots.empty() && !now->slots[0].meshes.empty() &&
               now->slots[0].meshes[0]->material.Equals(now->slots[0].replacement, kMaterialLooks) &&
               !now->slots[0].replacement.Equals(now->slots[0].source, kMaterialLooks);
    };
    EXPECT_TRUE(shownRed(plant));

    PersistStream out;
    plant.Save(out);
    EXPECT_NE(out.Text().find(L"CustTexs=1"), std::wstring::npos);
    // A new copy of the same file, as a new variant or season brings, keeps them.
    plant.Model.reset();
    plant.BuildModel(maple);
    EXPECT_EQ(plant.CustTexs->CountChanged(), 1);
    EXPECT_TRUE(shownRed(plant));
    // Read back, the list is the tree file's, not that of the copy it was read into.
    PersistStream in(out.Text());
    Plant loaded;
    loaded.Load(in);
    ASSERT_NE(loaded.CustTexs, nullptr);
    EXPECT_EQ(loaded.CustTexs->modelName, maple);
    // Another file chosen in the panel starts without them; undoing the choice brings them back.
    std::wstring path;
    PropertyValues saved;
    plant.GetProperty(13, path, &saved);
    plant.SetProperty(13, L"data\\shrub\\Boxwood.bfm", nullptr);
    EXPECT_EQ(plant.CustTexs->CountChanged(), 0);
    plant.SetProperty(13, path, &saved);
    EXPECT_EQ(plant.GetDisplayName(), maple);
    EXPECT_EQ(plant.CustTexs->CountChanged(), 1);
    EXPECT_TRUE(shownRed(plant));
    // A picture plant has no materials to replace.
    Plant picture;
    picture.Setup(L"data\\plant2\\Sunflower.tga", Vec3{0, 0, 0}, 0, 0);
    EXPECT_EQ(picture.GetMaterials(), nullptr);
    EXPECT_EQ(picture.CountConvertibleModels(), 0u);
}

// The tree new plants start with is described in its folder and grown from its description: bark
// below leaves in three detail levels, named by its common name.
TEST_F(PlantData, TheDefaultTreeIsARedOakGrownFromItsDescription)
{
    const PlantInfo& oak = models.Get(Plant::kDefaultPath)->info;
    EXPECT_EQ(oak.Kind, 14);
    EXPECT_EQ(oak.CommonName, L"Red Oak");
    EXPECT_EQ(oak.BotanicalName, L"Quercus rubra");
    EXPECT_EQ(oak.Category, L"Trees");
    EXPECT_FLOAT_EQ(oak.MatureAge, 240);
    EXPECT_FLOAT_EQ(oak.MatureHeight, 360);

    struct Case
    {
        const wchar_t* path;
        const char* what;
    };
    // A description that is missing grows the default tree's description instead.
    for (const Case& c : {Case{Plant::kDefaultPath, "its own description"},
                          Case{L"data\\hdplant\\Missing.hdt", "the default description"}}) {
        PlantInstance tree(c.path, 120, 4);
        ASSERT_NE(tree.GetModel(), nullptr) << c.what;
        const Model& model = *tree.GetModel();
        ASSERT_EQ(model.Root()->children.Count(), 3) << c.what;
        const Part& finest = *model.Root()->children[0];
        ASSERT_EQ(finest.meshes.Count(), 2) << c.what;
        // A tree, not a cube: the leaves about the boughs, above the ground, and the whole taller
        // than a third of its width. The bark mesh holds every limb, so it is about as wide as
        // the crown.
        Box3 trunk = kEmptyBox3, crown = kEmptyBox3;
        finest.meshes[0]->AddToBounds(kIdentityMatrix, trunk, nullptr);
        finest.meshes[1]->AddToBounds(kIdentityMatrix, crown, nullptr);
        EXPECT_NEAR(trunk.minY, 0, 0.01f) << c.what;
        EXPECT_GT(crown.maxX - crown.minX, 0.8f * (trunk.maxX - trunk.minX)) << c.what;
        EXPECT_GT(crown.minY, 0) << c.what;
        EXPECT_GT(tree.size.y, (crown.maxX - crown.minX) / 3 * tree.scale.x) << c.what;
    }
    // Ten years of twenty: half of its 360 inches.
    PlantInstance tree(Plant::kDefaultPath, 120, 4);
    EXPECT_NEAR(tree.size.y, 180.0f, 0.01f);
}

// A starting age typed into the panel: the tree is built for it and has the size the panel shows,
// the age's share of the mature height (at least a foot for a tree), up to one and a half times
// the mature age.
TEST_F(PlantData, TheTreeTakesTheStartingAgeTypedInItsPanel)
{
    Settings settings;
    settings.PlantGrowth = 0;
    struct Case
    {
        const wchar_t* years;
        float height; // inches: months / 240 x 360
    };
    const Case cases[] = {{L"2", 36}, {L"0.25", 12}, {L"10", 180}, {L"1", 18}, {L"30", 540}, {L"45", 540}};
    for (const Case& c : cases) {
        Plant plant;
        plant.Setup(Plant::kDefaultPath, Vec3{0, 0, 0}, 0, 0);
        plant.SetProperty(27, c.years, nullptr);
        plant.Rebuild();
        ASSERT_NE(plant.Model, nullptr) << c.years;
        ASSERT_NE(plant.Model->GetModel(), nullptr) << c.years;
        ASSERT_EQ(plant.Model->GetModel()->Root()->children.Count(), 3) << c.years;
        EXPECT_EQ(plant.Model->GetModel()->Root()->children[0]->meshes.Count(), 2) << c.years;
        EXPECT_NEAR(plant.Model->size.y, c.height, 0.01f) << c.years;
        Box3 bounds = plant.GetBounds3D();
        EXPECT_NEAR(bounds.maxY - bounds.minY, c.height, 0.5f) << c.years;
        PropList rows;
        plant.ListProperties(rows);
        EXPECT_EQ(rows.ValueOf(32), FormatValue(1, c.height, 0)) << c.years;
    }
}

} // namespace
