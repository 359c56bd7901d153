// Adding, pasting, deleting, grouping and symbol breaking as undoable commands.
#include "document/tests/CommandFixture.h"

#include "core/Mat4.h"
#include "document/AddObjectCmd.h"
#include "document/BreakCadSymbolCmd.h"
#include "document/DeleteObjectsCmd.h"
#include "document/GroupCmd.h"
#include "document/PasteCmd.h"
#include "document/ReplaceObjectsCmd.h"
#include "document/UngroupCmd.h"
#include "objects/Group.h"
#include "plan/objects/CadSymbol.h"

#include <algorithm>
#include <memory>

namespace {

class ObjectCommands : public CommandFixture
{
protected:
    // Gives the command away to App, so a test has to read any handles it needs from the command
    // before this call.
    void Do(std::unique_ptr<Cmd> command) { App::DoCommand(std::move(command)); }
};

TEST_F(ObjectCommands, AddingAHiddenClassOpensItUntilUndone)
{
    // An entry is a class id combined with higher bits. Adding the plant should remove only the
    // plant's entry, and Undo should bring it back.
    m_scene->GetObjectList().Filters() = {ClassIds::Plant | 0x10000u, ClassIds::Rock | 0x20000u};
    Object* plant = Make(ClassIds::Plant);
    Do(std::make_unique<AddObjectCmd>(App::GetScene(), std::vector<Object*>{}, plant, 6445));
    // The two ids tell the cases apart: 7064 for a class that was opened, 7063 for a layer.
    EXPECT_TRUE(Shown(7064));
    EXPECT_FALSE(Shown(7063));
    EXPECT_TRUE(InDesign(plant));
    EXPECT_TRUE(plant->IsSelected());
    EXPECT_EQ(m_scene->GetObjectList().Filters(), (std::vector<uint32_t>{ClassIds::Rock | 0x20000u}));

    App::UndoCommand();
    EXPECT_FALSE(InDesign(plant));
    EXPECT_EQ(m_scene->GetObjectList().Filters().size(), 2u);
    EXPECT_EQ(m_tools->GetCurrentTool(), ToolMgr::kSelectTool);

    // A new command cuts the undone add off, which deletes the object it held.
    const ObjectHandle handle = plant->Handle();
    // An empty object list is enough, because any new command drops what could still be redone.
    // From here on plant dangles, which is why the check goes through the handle.
    Do(std::make_unique<DeleteObjectsCmd>(App::GetScene(), 6046, std::vector<Object*>{}));
    EXPECT_FALSE(Alive(handle));
}

TEST_F(ObjectCommands, ACommandActsOnTheDesignItWasMadeFor)
{
    // The second design is reset while it is current, then m_scene is made current again so that
    // App::GetScene() hands the first design to the command.
    auto* other = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(other);
    other->ResetDesign();
    App::SetScene(m_scene);
    Object* plant = Add(ClassIds::Plant);
    // Cleared after the setup, so that the flag set later can only come from the command and Undo
    // has a false to restore.
    m_scene->modified = false;
    auto command = std::make_unique<DeleteObjectsCmd>(App::GetScene(), 6046, std::vector<Object*>{plant});
    // Another design is open by the time the command runs.
    App::SetScene(other);
    const size_t otherObjects = other->Objects().size();
    // Takes the design as a parameter because m_scene is no longer the current one when the checks
    // run.
    auto holds = [](const Scene* design, const Object* object) {
        const auto& objects = design->Objects();
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    };

    Do(std::move(command));
    EXPECT_FALSE(holds(m_scene, plant));
    EXPECT_TRUE(m_scene->modified);
    EXPECT_FALSE(other->modified);
    App::UndoCommand();
    EXPECT_TRUE(holds(m_scene, plant));
    EXPECT_FALSE(m_scene->modified);
    EXPECT_EQ(other->Objects().size(), otherObjects);
}

TEST_F(ObjectCommands, AddingOnAHiddenLockedLayerNamesTheLayer)
{
    m_scene->layers.layers[0].hidden = true;
    m_scene->layers.layers[0].locked = true;
    // The class is hidden as well as the layer, yet only the layer message is expected.
    m_scene->GetObjectList().Filters() = {ClassIds::Plant | 0x10000u};
    Object* before = Add(ClassIds::Rock);
    before->Select(true);
    Object* plant = Make(ClassIds::Plant);
    // The vector is the selection before the add: the command clears it, and Undo selects those
    // objects again.
    Do(std::make_unique<AddObjectCmd>(App::GetScene(), std::vector<Object*>{before}, plant, 6445));
    EXPECT_TRUE(Shown(7063));
    EXPECT_FALSE(Shown(7064));
    EXPECT_FALSE(m_scene->layers.layers[0].hidden || m_scene->layers.layers[0].locked);
    EXPECT_FALSE(before->IsSelected());

    App::UndoCommand();
    EXPECT_TRUE(m_scene->layers.layers[0].hidden && m_scene->layers.layers[0].locked);
    EXPECT_TRUE(before->IsSelected());
    // Undo has hidden and locked the layer again, so Redo must open it a second time and not just
    // put the plant back.
    App::RedoCommand();
    EXPECT_TRUE(InDesign(plant));
    EXPECT_FALSE(m_scene->layers.layers[0].hidden);
}

TEST_F(ObjectCommands, ReplacingSwapsTheObjects)
{
    Object* a = Add(ClassIds::Rock);
    Object* b = Add(ClassIds::Rock);
    Object* merged = Make(ClassIds::CustomModel);
    // The vector passed in is the selection that Undo restores. The objects to take out are named
    // separately, in replaced, which has to be filled before the command runs.
    auto command = std::make_unique<ReplaceObjectsCmd>(App::GetScene(), std::vector<Object*>{a, b}, merged, 1056);
    command->replaced = {a->Handle(), b->Handle()};
    Do(std::move(command));
    EXPECT_TRUE(InDesign(merged));
    EXPECT_FALSE(InDesign(a) || InDesign(b));
    App::UndoCommand();
    EXPECT_TRUE(InDesign(a) && InDesign(b));
    EXPECT_FALSE(InDesign(merged));
    EXPECT_TRUE(a->IsSelected() && b->IsSelected());
    App::RedoCommand();
    // Read now, since ClearCommands deletes a and the pointer can't be used after that.
    const ObjectHandle replaced = a->Handle();
    App::ClearCommands();  // destroyed while done: the replaced objects go
    EXPECT_FALSE(Alive(replaced));
    EXPECT_TRUE(Alive(merged->Handle()));
}

TEST_F(ObjectCommands, PasteCreatesMissingLayersOnDoAndRemovesThemOnUndo)
{
    // Index 0 of the source table is already taken, so "Planting" is layer 1 and "layer 1" is
    // layer 2, the numbers given to the plant and the rock below.
    LayerTable source;
    source.AddLayer(L"Planting");
    source.AddLayer(L"layer 1");
    Object* plant = Make(ClassIds::Plant, 1);
    Object* rock = Make(ClassIds::Rock, 2);
    Do(std::make_unique<PasteCmd>(App::GetScene(), std::vector<Object*>{},
                                  std::vector<Object*>{plant, rock}, &source, nullptr, 57637));
    // Layers are matched by name without regard to case. Only "Planting" is new, so the count goes
    // from 1 to 2: source layer 1 becomes 1 and source layer 2 becomes 0.
    ASSERT_EQ(m_scene->layers.Count(), 2);
    EXPECT_EQ(m_scene->layers.layers[1].name, L"Planting");
    EXPECT_EQ(plant->Layer, 1);
    EXPECT_EQ(rock->Layer, 0);  // "layer 1" is the design's "Layer 1"
    EXPECT_TRUE(InDesign(plant) && plant->IsSelected());

    App::UndoCommand();
    EXPECT_EQ(m_scene->layers.Count(), 1);
    EXPECT_FALSE(InDesign(plant));
    App::RedoCommand();
    ASSERT_EQ(m_scene->layers.Count(), 2);
    EXPECT_EQ(m_scene->layers.FindLayer(L"Planting"), 1);
}

TEST_F(ObjectCommands, PasteTransformsOnceAndHostedObjectsMoveWithTheirHost)
{
    Object* fence = Make(ClassIds::Fence);
    fence->GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}}, {0, 0}, false);
    Object* gate = Make(ClassIds::FenceGate);
    const ObjectHandle host = fence->Handle();
    // Hosting the gate on the fence is what exempts it from the shift. Shifted itself as well, it
    // would move once on its own and once with the fence.
    gate->SetHost(&host);
    Mat4 shift = kIdentityMatrix;
    Mat4Translate(shift, 10, 0, 0);
    Do(std::make_unique<PasteCmd>(App::GetScene(), std::vector<Object*>{}, std::vector<Object*>{fence, gate}, nullptr, &shift, 57637));
    // The shift may end up in the points or in the shape's transform, so the sum of both is
    // checked.
    EXPECT_FLOAT_EQ(Points(fence)[0].x + fence->GetShape()->transform.m[12], 10.0f);
    EXPECT_FLOAT_EQ(gate->GetTransform().m[12], 0.0f);  // the fence carries it
    App::UndoCommand();
    App::RedoCommand();
    // Still 10 and not 20: Redo must not apply the shift again to objects that already have it.
    EXPECT_FLOAT_EQ(Points(fence)[0].x + fence->GetShape()->transform.m[12], 10.0f);
}

TEST_F(ObjectCommands, GroupingMixedLayersUsesTheCurrentLayerUntilUndone)
{
    m_scene->layers.AddLayer(L"Two");
    m_scene->layers.AddLayer(L"Three");
    Object* a = Add(ClassIds::Plant, 1);
    Object* b = Add(ClassIds::Plant, 2);
    // The constructor already creates the group, so its handle can be taken before the command
    // runs, and must be, since Do gives the command away.
    auto command = std::make_unique<GroupCmd>(App::GetScene(), std::vector<Object*>{a, b});
    const ObjectHandle group = command->GroupHandle();
    Do(std::move(command));
    // The members come from layers 1 and 2. With no layer in common both go to the current one, 0,
    // and the command remembers each old layer for Undo.
    EXPECT_EQ(a->Layer, 0);
    EXPECT_EQ(b->Layer, 0);
    EXPECT_EQ(a->GetHostLink(), group);
    EXPECT_TRUE(InDesign(Object::FromHandle(group)));

    App::UndoCommand();
    EXPECT_EQ(a->Layer, 1);
    EXPECT_EQ(b->Layer, 2);
    EXPECT_EQ(a->GetHostLink(), kNoHandle);
    App::ClearCommands();  // destroyed while undone: the group goes, the members stay
    EXPECT_FALSE(Alive(group));
    EXPECT_TRUE(Alive(a->Handle()));
}

TEST_F(ObjectCommands, GroupOnOneLayerTakesThatLayerAndUngroupReverts)
{
    m_scene->layers.AddLayer(L"Two");
    Object* a = Add(ClassIds::Plant, 1);
    Object* b = Add(ClassIds::Rock, 1);
    auto command = std::make_unique<GroupCmd>(App::GetScene(), std::vector<Object*>{a, b});
    auto* group = static_cast<Group*>(Object::FromHandle(command->GroupHandle()));
    Do(std::move(command));
    // Both members are on layer 1, so the group takes that layer and the current layer plays no
    // part.
    EXPECT_EQ(group->Layer, 1);
    EXPECT_EQ(a->Layer, 1);

    Do(std::make_unique<UngroupCmd>(App::GetScene(), std::vector<Object*>{group}));
    EXPECT_FALSE(InDesign(group));
    EXPECT_EQ(a->GetHostLink(), kNoHandle);
    // Takes back only the ungrouping. The grouping beneath it in the history still stands, so the
    // members are linked to the same group again.
    App::UndoCommand();
    EXPECT_TRUE(InDesign(group));
    EXPECT_EQ(b->GetHostLink(), group->Handle());
}

TEST_F(ObjectCommands, DeletingAHouseTakesItsDoorsAlong)
{
    Object* house = Add(ClassIds::Building);
    Object* door = Add(ClassIds::Door);
    Object* window = Add(ClassIds::Window);
    Object* other = Add(ClassIds::Door);
    const ObjectHandle host = house->Handle();
    door->SetHost(&host);
    window->SetHost(&host);
    // Only the house is named. AddDependents then adds the door and the window hosted by it, which
    // makes 3; the second door has no host and stays. It has to be called before the command runs,
    // while the list can still grow.
    auto command = std::make_unique<DeleteObjectsCmd>(App::GetScene(), 6046, std::vector<Object*>{house});
    command->AddDependents();
    EXPECT_EQ(command->objects.size(), 3u);
    Do(std::move(command));
    EXPECT_FALSE(InDesign(house) || InDesign(door) || InDesign(window));
    EXPECT_TRUE(InDesign(other));
    App::UndoCommand();
    EXPECT_TRUE(InDesign(house) && InDesign(door) && InDesign(window));
    App::RedoCommand();
    // Collected while the objects still exist: clearing a delete that is done destroys what it
    // holds, and door and window would then dangle.
    const HandleList gone = {host, door->Handle(), window->Handle()};
    App::ClearCommands();
    for (const ObjectHandle& h : gone)
        EXPECT_FALSE(Alive(h));
}

TEST_F(ObjectCommands, BreakingSymbolsReplacesThemByTheirParts)
{
    // The selection mixes three kinds: a symbol with two parts, a symbol showing a picture, and a
    // text that is no symbol and must be left alone.
    auto* file = static_cast<CadSymbol*>(Add(ClassIds::CadSymbol));
    file->Path = L"data\\symbol\\Tree.SYM";
    file->AddPart(Make(ClassIds::CadCircle));
    file->AddPart(Make(ClassIds::CadLine));
    auto* picture = static_cast<CadSymbol*>(Add(ClassIds::CadSymbol));
    picture->Path = L"logo.png";
    Object* text = Add(ClassIds::CadText);
    text->Select(true);
    auto command = std::make_unique<BreakCadSymbolCmd>(App::GetScene(), std::vector<Object*>{file, picture, text});
    // The replacements exist as soon as the command is built, listed in the order of their
    // sources: two parts from the first symbol and one new CadSymbol for the picture, 3 in all.
    // The text adds none.
    const HandleList created = command->NewObjects();
    Do(std::move(command));
    ASSERT_EQ(created.size(), 3u);
    EXPECT_EQ(Object::FromHandle(created[0])->ClassId(), ClassIds::CadCircle);
    EXPECT_EQ(Object::FromHandle(created[1])->ClassId(), ClassIds::CadLine);
    EXPECT_EQ(Object::FromHandle(created[2])->ClassId(), ClassIds::CadSymbol);
    EXPECT_FALSE(InDesign(file) || InDesign(picture));
    for (const ObjectHandle& h : created)
        EXPECT_TRUE(Object::FromHandle(h)->IsSelected());
    // Brought to the front of the plan objects: behind them only the unselected text.
    EXPECT_LT(text->GetRenderPriority(), Object::FromHandle(created[0])->GetRenderPriority());

    App::UndoCommand();
    EXPECT_TRUE(InDesign(file) && InDesign(picture));
    EXPECT_TRUE(text->IsSelected());
    // The break is undone at this point, so the replacements belong to the command and go with it.
    App::ClearCommands();
    for (const ObjectHandle& h : created)
        EXPECT_FALSE(Alive(h));
}

TEST_F(ObjectCommands, BreakingWithoutSymbolsSelectsNothing)
{
    Object* text = Add(ClassIds::CadText);
    text->Select(true);
    // With nothing to break the command still counts as a step and still clears the selection, so
    // it can be undone like any other.
    Do(std::make_unique<BreakCadSymbolCmd>(App::GetScene(), std::vector<Object*>{text}));
    EXPECT_EQ(App::CommandCount(), 1);
    EXPECT_FALSE(text->IsSelected());
}

TEST_F(ObjectCommands, SelectUndoableRecordsOnlyChanges)
{
    Object* a = Add(ClassIds::Plant);
    Object* b = Add(ClassIds::Plant);
    a->Select(true);
    b->Select(true);
    std::vector<Object*> now;
    m_scene->GetSelectedObjects(now, true);
    // The argument is the selection as it was before. It equals the present one here, so no
    // command is recorded.
    m_scene->SelectUndoable(now);
    EXPECT_EQ(App::CommandCount(), 0);

    m_scene->modified = false;
    b->Select(false);
    m_scene->SelectUndoable(now);
    ASSERT_EQ(App::CommandCount(), 1);
    // A change of selection can be undone but does not make the design count as modified, neither
    // when recorded nor when undone.
    EXPECT_FALSE(m_scene->modified);
    EXPECT_FALSE(b->IsSelected());
    App::UndoCommand();
    EXPECT_TRUE(a->IsSelected() && b->IsSelected());
    EXPECT_FALSE(m_scene->modified);
}

} // namespace
