/*
 * Runs layer commands against a small three-layer scene and reads back the table, the objects'
 * layers, their selection and the scene's refresh flags. A command is built from the wanted state,
 * applied by Do and taken back by Undo, and where NoChange is true there is nothing to put in the
 * history. Layer indices are positions in the table, so deleting a layer renumbers those after it,
 * and the commands have to carry the objects along. The first test uses a bare table without a
 * scene.
 */
#include "objects/layers/EditCurLayerCmd.h"
#include "objects/layers/EditLayersCmd.h"
#include "objects/layers/LayerRules.h"
#include "objects/layers/SetObjectsToLayerCmd.h"
#include "objects/tests/SceneFixture.h"

#include <memory>

namespace {
class LayerCommands : public SceneFixture
{
protected:
    // A new table already holds one layer, so renaming it and adding two gives index 0 Base, 1
    // Beds and 2 Lights, with 0 current; the tests below rely on these numbers.
    void SetUp() override
    {
        SceneFixture::SetUp();
        m_scene->layers.layers[0].name = L"Base";
        m_scene->layers.AddLayer(L"Beds");
        m_scene->layers.AddLayer(L"Lights");
    }
    // The dialog's view of the table: existing layers carry 100000 + their index.
    LayerTable DialogCopy(std::vector<int>& ids) const
    {
        LayerTable copy = m_scene->layers;
        // ids keeps the full list from before any edit. After RemoveLayer(1) the copy holds 100000
        // and 100002 while ids still has 100001, and that gap shows which layer was deleted.
        ids.clear();
        for (int i = 0; i < copy.Count(); ++i) {
            copy.layers[i].id = 100000 + i;
            ids.push_back(100000 + i);
        }
        return copy;
    }
};
} // namespace

TEST(LayerTable, OperationsAndAvailability)
{
    LayerTable table;
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.layers[0].name, L"Layer 1");
    EXPECT_EQ(table.AddLayer(L"Beds"), 1);
    // Adding does not refuse a name that differs only in case, while the search ignores case and
    // gives the first match, here 1.
    EXPECT_EQ(table.AddLayer(L"beds"), 2);
    EXPECT_EQ(table.FindLayer(L"BEDS"), 1);
    EXPECT_EQ(table.FindLayer(L"Paths"), -1);
    table.RemoveLayer(1);
    EXPECT_EQ(table.layers[1].name, L"beds");

    table.layers[1].locked = true;
    EXPECT_TRUE(table.IsUnavailable(1, false));
    EXPECT_FALSE(table.IsUnavailable(0, true));
    table.layers[1].locked = false;
    // The second argument makes layers other than the current one unavailable: layer 0 is current
    // and stays available, layer 1 does not. A locked layer is unavailable even without it, and an
    // index past the end, such as 5, counts as available.
    EXPECT_TRUE(table.IsUnavailable(1, true));
    EXPECT_FALSE(table.IsUnavailable(1, false));
    EXPECT_FALSE(table.IsUnavailable(5, true));
}

TEST_F(LayerCommands, HidingTheCurrentLayerDeselectsItsObjectsAndUndoReselects)
{
    Object* onLayer = AddObject(ClassIds::Plant, 0);
    Object* elsewhere = AddObject(ClassIds::Plant, 1);
    onLayer->Select(true);
    elsewhere->Select(true);

    LayerInfo hidden = m_scene->layers.layers[0];
    hidden.hidden = true;
    EditCurLayerCmd command(App::GetScene(), hidden);
    command.Do();
    EXPECT_TRUE(m_scene->layers.layers[0].hidden);
    EXPECT_FALSE(onLayer->IsSelected());
    EXPECT_TRUE(elsewhere->IsSelected());
    EXPECT_TRUE(m_scene->modified);
    EXPECT_TRUE(m_scene->snowRefreshRequested);
    EXPECT_TRUE(m_scene->grassMapRebuildRequested);

    m_scene->layers.current = 2;  // Redo and Undo restore the layer they were made for
    command.Undo();
    EXPECT_FALSE(m_scene->layers.layers[0].hidden);
    EXPECT_EQ(m_scene->layers.current, 0);
    EXPECT_TRUE(onLayer->IsSelected());
    EXPECT_TRUE(elsewhere->IsSelected());
    // Undo also puts back the modified flag as it stood before Do.
    EXPECT_FALSE(m_scene->modified);
}

TEST_F(LayerCommands, MovingTheSelectionToALayer)
{
    Object* a = AddObject(ClassIds::Plant, 0);
    Object* b = AddObject(ClassIds::Plant, 0);
    a->Select(true);
    b->Select(true);
    // Both objects are on layer 0 already, so moving them there is no change.
    EXPECT_TRUE(SetObjectsToLayerCmd(App::GetScene(), 0).NoChange());

    m_scene->layers.layers[2].hidden = true;
    SetObjectsToLayerCmd command(App::GetScene(), 2);
    ASSERT_FALSE(command.NoChange());
    command.Do();
    EXPECT_EQ(a->Layer, 2);
    EXPECT_EQ(b->Layer, 2);
    EXPECT_FALSE(a->IsSelected());  // onto a hidden layer: the selection ends
    EXPECT_TRUE(m_scene->snowRefreshRequested);
    command.Undo();
    EXPECT_EQ(a->Layer, 0);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());

    // Undo has reselected both objects, which this second move needs. Layer 1 is neither hidden
    // nor locked, but it is not current, so with this setting the moved objects lose their
    // selection.
    m_settings->DisableInactiveLayers = true;
    SetObjectsToLayerCmd toInactive(App::GetScene(), 1);
    toInactive.Do();
    EXPECT_EQ(a->Layer, 1);
    EXPECT_FALSE(a->IsSelected());
}

TEST_F(LayerCommands, EditLayersWithoutAChangeAddsNoStep)
{
    std::vector<int> ids;
    LayerTable copy = DialogCopy(ids);
    // A new name that differs only in case is no change; the lock below is one.
    copy.layers[1].name = L"BEDS";
    EXPECT_TRUE(EditLayersCmd(App::GetScene(), copy, 0, ids).NoChange());
    copy.layers[1].locked = true;
    EXPECT_FALSE(EditLayersCmd(App::GetScene(), copy, 0, ids).NoChange());
}

TEST_F(LayerCommands, DeletingALayerRemovesItsObjectsUntilTheHistoryIsCut)
{
    Object* onBase = AddObject(ClassIds::Plant, 0);
    Object* onBeds = AddObject(ClassIds::Plant, 1);
    Object* onLights = AddObject(ClassIds::Plant, 2);
    Object* terrain = AddObject(ClassIds::Terrain, 1);  // one per design: takes no part
    // The handle is taken now because the pointer must not be used once the object is destroyed.
    const ObjectHandle bedsHandle = onBeds->Handle();

    std::vector<int> ids;
    LayerTable copy = DialogCopy(ids);
    copy.RemoveLayer(1);
    // The current layer is given by its place in the edited table: 1 is Lights there, which was 2
    // before.
    auto command = std::make_unique<EditLayersCmd>(App::GetScene(), copy, 1, ids);
    ASSERT_FALSE(command->NoChange());
    command->Do();
    EXPECT_EQ(m_scene->layers.Count(), 2);
    EXPECT_EQ(m_scene->layers.current, 1);
    EXPECT_TRUE(onBeds->HasState(Object::StateRemoved));
    EXPECT_EQ(onLights->Layer, 1);  // stays on "Lights"
    EXPECT_EQ(onBase->Layer, 0);
    EXPECT_EQ(terrain->Layer, 1);
    EXPECT_TRUE(m_scene->uiRefreshRequested);

    command->Undo();
    EXPECT_EQ(m_scene->layers.Count(), 3);
    EXPECT_EQ(m_scene->layers.current, 0);
    EXPECT_FALSE(onBeds->HasState(Object::StateRemoved));
    EXPECT_EQ(onLights->Layer, 2);

    command->Do();
    // A command destroyed while applied takes its removed objects with it, so the handle no longer
    // resolves; Base's plant, Lights' plant and the terrain remain.
    command.reset();  // the undo history is cut while the command is applied
    EXPECT_EQ(App::ResolveHandle(bedsHandle), nullptr);
    App::DeletePendingControls();
    EXPECT_EQ(m_scene->Objects().size(), 3u);
}

TEST_F(LayerCommands, ObjectsOnALayer)
{
    Object* a = AddObject(ClassIds::Fence, 1);
    AddObject(ClassIds::Plant, 0);
    AddObject(ClassIds::Compass, 1);
    Object* b = AddObject(ClassIds::Fence, 1);
    std::vector<Object*> found;
    GetObjectsOnLayer(1, found);
    // Design order: a newer object goes in front of older ones of equal update priority.
    EXPECT_EQ(found, (std::vector<Object*>{b, a}));
}

TEST_F(LayerCommands, SelectingTheCurrentLayerSkipsLockedObjects)
{
    Object* free = AddObject(ClassIds::Plant, 0);
    Object* locked = AddObject(ClassIds::Plant, 0);
    Object* other = AddObject(ClassIds::Plant, 1);
    locked->SetStateBits(Object::StateLocked, true);
    other->Select(true);
    SelectObjectsOnCurrentLayer();
    EXPECT_TRUE(free->IsSelected());
    EXPECT_FALSE(locked->IsSelected());
    EXPECT_FALSE(other->IsSelected());
    EXPECT_EQ(App::CommandCount(), 1);
    // The selection already matches, so the second call leaves the count at 1.
    SelectObjectsOnCurrentLayer();
    EXPECT_EQ(App::CommandCount(), 1);  // unchanged: no step
}
