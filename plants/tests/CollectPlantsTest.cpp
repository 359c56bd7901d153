/*
 * Checks which plants are gathered from a scene and how they are counted in its material list. The
 * first test calls CollectPlants directly on objects with different flags. The second goes the
 * whole way through BuildMaterialList, whose rows leave through the design host and come back to
 * the current scene, so a host that passes them on must be in place before the list is built.
 */
#include "app/App.h"
#include "core/StringTable.h"
#include "document/Scene.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/tests/SceneFixture.h"
#include "plan/print/MatList.h"
#include "plants/CollectPlants.h"
#include "plants/Plant.h"

#include <algorithm>

namespace {

using PlantList = SceneFixture;

// Four objects, one reason each to be left out. With both flags true only the plain plant remains;
// with both false the hidden and the unlisted plants return, making 3. The hedge is counted in
// neither case.
TEST_F(PlantList, SinglePlantsByTheirFlags)
{
    Object* shown = AddObject(ClassIds::Plant);
    Object* hidden = AddObject(ClassIds::Plant);
    hidden->SetStateBits(Object::StateHidden, true);
    Object* unlisted = AddObject(ClassIds::Plant);
    // Clears the one bit and leaves the other advanced flags as they were.
    unlisted->AdvFlags &= ~Object::AdvMaterialList;
    AddObject(ClassIds::Hedge);
    std::vector<Plant*> plants;
    std::vector<Object*> owners;
    CollectPlants(m_scene, plants, owners, true, true);
    ASSERT_EQ(plants.size(), 1u);
    EXPECT_EQ(plants[0], shown);
    // The owners run parallel to the plants; a plant that stands by itself has a null owner.
    EXPECT_EQ(owners[0], nullptr);
    // Emptied so that the count of 3 belongs to the second call alone.
    plants.clear();
    owners.clear();
    CollectPlants(m_scene, plants, owners, false, false);
    EXPECT_EQ(plants.size(), 3u);
    EXPECT_EQ(ResolvePlant(shown->Handle()), shown);
    EXPECT_EQ(ResolvePlant(kNoHandle), nullptr);
}

} // namespace

namespace {

// The program's material list counts plants of one name together, each as one plant.
TEST_F(PlantList, PlantsOfOneNameShareARowOfTheMaterialList)
{
    // The rows go to the list the design builds, as the program's host sends them.
    struct DesignRows : FakeDesignHost
    {
        void AddMaterialListRow(int categoryId, int itemId, std::wstring_view description, float quantity,
                                int quantityKind, int unitId) override
        {
            App::GetScene()->AddMaterialListText(categoryId, itemId, description, quantity, quantityKind, unitId);
        }
    } design;
    // The guard is declared after the host it installs, so it is gone before the host is.
    ScopedHost<DesignHost> guard(design);
    App::CreateResourceManagers();
    for (const wchar_t* name : {L"Maple", L"Maple", L"Birch"}) {
        auto* plant = static_cast<Plant*>(AddObject(ClassIds::Plant));
        plant->CustCommon = name;
    }
    MatList list;
    m_scene->BuildMaterialList(list);
    App::DestroyResourceManagers();
    ASSERT_EQ(list.groups.size(), 1u);
    EXPECT_EQ(list.groups[0].category, LoadStr(6044));
    // Three plants under two names give one group with two rows, of 2 and 1.
    ASSERT_EQ(list.groups[0].items.size(), 2u);
    std::vector<std::pair<std::wstring, float>> rows;
    for (const MatListItem& item : list.groups[0].items)
        rows.emplace_back(item.customDescription, item.quantity);
    EXPECT_EQ(rows[0].second + rows[1].second, 3);
    // The row is looked up by a part of its text, so the test depends neither on the order of rows
    // nor on the exact wording around the name.
    const auto maple = std::find_if(rows.begin(), rows.end(),
                                    [](const auto& r) { return r.first.find(L"Maple") != std::wstring::npos; });
    ASSERT_NE(maple, rows.end());
    EXPECT_EQ(maple->second, 2);
}

} // namespace
