#include "objects/tests/SceneFixture.h"
#include "plants/CollectPlants.h"
#include "plants/Plant.h"

namespace {

using PlantList = SceneFixture;

TEST_F(PlantList, SinglePlantsByTheirFlags)
{
    Object* shown = AddObject(ClassIds::Plant);
    Object* hidden = AddObject(ClassIds::Plant);
    hidden->SetStateBits(Object::StateHidden, true);
    Object* unlisted = AddObject(ClassIds::Plant);
    unlisted->AdvFlags &= ~Object::AdvMaterialList;
    AddObject(ClassIds::Hedge);
    std::vector<Plant*> plants;
    std::vector<Object*> owners;
    CollectPlants(m_scene, plants, owners, true, true);
    ASSERT_EQ(plants.size(), 1u);
    EXPECT_EQ(plants[0], shown);
    EXPECT_EQ(owners[0], nullptr);
    plants.clear();
    owners.clear();
    CollectPlants(m_scene, plants, owners, false, false);
    EXPECT_EQ(plants.size(), 3u);
    EXPECT_EQ(ResolvePlant(shown->Handle()), shown);
    EXPECT_EQ(ResolvePlant(kNoHandle), nullptr);
}

} // namespace
