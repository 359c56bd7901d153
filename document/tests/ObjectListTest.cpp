/*
 * Pins down how an ObjectList orders, changes and stores its objects. The first tests use plain
 * TestBox objects to check placing by priority, changes made under an ObjectListLock, which wait
 * until the outermost lock ends, and the numbers handed out for new objects. Their expected orders
 * come from a simple insertion written here, not from the list. The SceneObjects tests create real
 * classes in a scene, save the list to a PersistStream, load that text into another design and
 * compare links, filters and order.
 */
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "objects/Group.h"
#include "objects/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

TEST(ObjectList, EqualPrioritiesEndInReverseOrderOfAdding)
{
    ObjectList list;
    // After the bounds come the update priority and the render priority. The three boxes in the
    // middle keep the defaults, so they tie with each other.
    TestBox terrain(kEmptyBox3, 0x01000000, 0x01000000), a, b, c, plan(kEmptyBox3, 0x18000000);
    list.Add(&terrain, true);
    list.Add(&plan, true);
    list.Add(&a, true);
    list.Add(&b, true);
    list.Add(&c, true);
    // A new object goes in front of the first one whose priority is at least its own, so among
    // equals the latest comes first: b lands before a, then c before b.
    EXPECT_EQ(list.UpdateOrder(), (std::vector<Object*>{&terrain, &c, &b, &a, &plan}));
    EXPECT_EQ(list.RenderOrder().front(), &terrain);
    EXPECT_TRUE(a.HasState(Object::StateInList));
    EXPECT_TRUE(a.HasState(Object::StateNotBuilt));
    EXPECT_EQ(a.GetChangeMask() & 1, 1u);
}

namespace {

// Where adding the objects one at a time puts them: each in front of the first object whose
// priority is at least its own.
template <class Priority>
std::vector<Object*> AddedOneByOne(std::vector<Object*> order, const std::vector<Object*>& added, Priority priority)
{
    // A linear search on purpose: a binary search needs a sorted order, and the callers pass
    // orders that no longer are. Adding 5 to 1, 5, 8 gives 1, new 5, 5, 8; if no priority is high
    // enough, the object goes to the end.
    for (Object* o : added)
        order.insert(std::find_if(order.begin(), order.end(), [&](Object* e) { return priority(e) >= priority(o); }),
                     o);
    return order;
}

uint32_t UpdatePriorityOfListed(Object* o) { return o->GetUpdatePriority(); }
uint32_t RenderPriorityOfListed(Object* o) { return o->GetRenderPriority(); }

} // namespace

TEST(ObjectList, ObjectsAddedDuringAWalkLandWhereAddingThemOneByOneWould)
{
    // Repeated priorities, and an order no longer sorted: a priority changed after its object
    // was added.
    const std::pair<uint32_t, uint32_t> present[] = {
        {0x01000000, 0x01000000}, {0x15000000, 0x02000005}, {0x15000000, 0x02000005},
        {0x18000000, 0x01000000}, {0x16000000, 0x03000000}};
    // Chosen for the edges: a pair equal to two that are present, an update priority below all
    // others (0x00000001) and one above all (0x20000000), and three that share 0x15000000 among
    // themselves.
    const std::pair<uint32_t, uint32_t> added[] = {
        {0x15000000, 0x02000005}, {0x01000000, 0x00000001}, {0x16000000, 0x02000005}, {0x15000000, 0x03000000},
        {0x20000000, 0x02000004}, {0x00000001, 0x02000005}, {0x15000000, 0x05000000}, {0x14000000, 0x02000005}};
    std::vector<std::unique_ptr<TestBox>> boxes;
    for (const auto& [update, render] : present)
        boxes.push_back(std::make_unique<TestBox>(kEmptyBox3, update, render));
    for (const auto& [update, render] : added)
        boxes.push_back(std::make_unique<TestBox>(kEmptyBox3, update, render));
    ObjectList list;
    std::vector<Object*> before, adding;
    // The first five boxes are in the list from the start, the other eight are added under the
    // lock.
    for (size_t i = 0; i < boxes.size(); ++i)
        (i < std::size(present) ? before : adding).push_back(boxes[i].get());
    for (Object* o : before)
        list.Add(o, true);
    // Writing the fields moves nothing in the list. In the update order 0x12000000 now stands
    // behind two objects of 0x15000000, so the list can't rely on being sorted.
    boxes[4]->update = 0x12000000;
    boxes[1]->render = 0x04000000;
    // Copies made before the lock, the starting point from which the expected orders are computed.
    const std::vector<Object*> update = list.UpdateOrder(), render = list.RenderOrder();
    {
        // The adds wait for the end of this block and are then placed together. The checks come
        // after the brace because the orders are unchanged until the lock is gone.
        ObjectListLock lock(&list);
        for (Object* o : adding)
            list.Add(o, true);
    }
    EXPECT_EQ(list.UpdateOrder(), AddedOneByOne(update, adding, UpdatePriorityOfListed));
    EXPECT_EQ(list.RenderOrder(), AddedOneByOne(render, adding, RenderPriorityOfListed));
    for (Object* o : adding)
        EXPECT_TRUE(o->HasState(Object::StateInList) && o->HasState(Object::StateNotBuilt));
}

TEST(ObjectList, ChangesDuringAWalkWaitForTheOutermostLock)
{
    ObjectList list;
    TestBox a, b, added(kEmptyBox3, 0x15000000), transient(kEmptyBox3, 0x15000000);
    list.Add(&a, true);
    list.Add(&b, true);
    {
        ObjectListLock outer(&list);
        {
            ObjectListLock inner(&list);
            list.Remove(&a);
            list.Add(&added, true);
            list.Add(&transient, true);
            list.Remove(&transient);  // add then remove in one walk: no trace
        }
        // The inner lock has ended, yet nothing is applied while the outer one holds: a is still
        // listed, and neither new box is.
        EXPECT_EQ(list.UpdateOrder(), (std::vector<Object*>{&b, &a}));
    }
    EXPECT_EQ(list.UpdateOrder(), (std::vector<Object*>{&added, &b}));
    EXPECT_EQ(list.RenderOrder().size(), 2u);
    EXPECT_FALSE(transient.HasState(Object::StateInList));
    EXPECT_EQ(list.LockCount(), 0);
}

TEST(ObjectList, RemovalsOfOneWalkLeaveTheRestInOrder)
{
    ObjectList list;
    // Sized at once, because the list keeps pointers to the elements and a growing vector would
    // move them.
    std::vector<TestBox> boxes(8);
    for (TestBox& box : boxes)
        list.Add(&box, true);
    const std::vector<Object*> before = list.UpdateOrder();
    const std::vector<Object*> renderBefore = list.RenderOrder();
    {
        ObjectListLock lock(&list);
        // Takes out boxes 0, 2, 4 and 6, neighbours of ones that stay, so a slip in closing the
        // gaps would show in the order.
        for (size_t i = 0; i < boxes.size(); i += 2)
            list.Remove(&boxes[i]);
        list.Remove(&boxes[0]);  // a second removal of one object finds nothing more to take
    }
    auto kept = [&](std::vector<Object*> order) {
        // The distance from the start of the vector is the index of the box, and even ones were
        // removed. The cast comes first because the subtraction has to count in whole TestBox
        // elements.
        std::erase_if(order, [&](Object* o) { return (static_cast<TestBox*>(o) - boxes.data()) % 2 == 0; });
        return order;
    };
    EXPECT_EQ(list.UpdateOrder(), kept(before));
    EXPECT_EQ(list.RenderOrder(), kept(renderBefore));
}

TEST(ObjectList, NextPrioritiesStayInsideTheirClass)
{
    ObjectList list;
    // With no object in the class the first number is the base plus one; the base itself is not
    // handed out.
    EXPECT_EQ(list.NextTopologyPriority(), 0x04000001u);
    TestBox region(kEmptyBox3, 0x047FFFFF, 0x02000005);
    list.Add(&region, true);
    // One above the highest in use: 0x047FFFFF + 1 = 0x04800000.
    EXPECT_EQ(list.NextTopologyPriority(), 0x04800000u);
    EXPECT_EQ(list.NextRenderPriority(0x02000000), 0x02000006u);
    // Only priorities with the same top byte count, so 0x02000005 has no effect on the 0x03 class.
    EXPECT_EQ(list.NextRenderPriority(0x03000000), 0x03000001u);
    region.update = 0x04FFFFFF;
    region.render = 0x02FFFFFF;
    // At the top of the class the number stays put and is given out twice, since one more would be
    // 0x05000000 and fall into the next class.
    EXPECT_EQ(list.NextTopologyPriority(), 0x04FFFFFFu);
    EXPECT_EQ(list.NextRenderPriority(0x02000000), 0x02FFFFFFu);
}

namespace {

class SceneObjects : public DesignFixture
{
protected:
    Object* Create(int classId)
    {
        auto* object = static_cast<Object*>(App::CreateControl(classId));
        scene->AddObject(object);
        return object;
    }
    // Uses IsKindOf, whereas Find below compares the exact class id and returns the first match or
    // null.
    static int Count(const Scene& design, int classId)
    {
        const auto& objects = design.Objects();
        return static_cast<int>(std::count_if(objects.begin(), objects.end(),
                                              [&](Object* o) { return o->IsKindOf(classId); }));
    }
    static Object* Find(const std::vector<Object*>& objects, int classId)
    {
        for (Object* o : objects)
            if (o->ClassId() == classId)
                return o;
        return nullptr;
    }

};

}  // namespace

TEST_F(SceneObjects, SaveAndLoadRemapLinksAndDropInvalidObjects)
{
    auto* group = static_cast<Group*>(Create(ClassIds::Group));
    Object* plant = Create(ClassIds::Plant);
    Object* building = Create(ClassIds::Building);
    Object* hosted = Create(ClassIds::Plant);
    Create(ClassIds::Window);  // stands in no house: dropped on load
    // Kept to show after loading that the objects have handles of their own.
    const ObjectHandle groupHandle = group->Handle(), buildingHandle = building->Handle();
    // Two kinds of link are under test: a group naming its children and a plant naming its host.
    // Both are stored as handles, which mean nothing in the new design until Load translates them.
    group->SetChildren({plant});
    hosted->SetHost(&buildingHandle);
    scene->GetObjectList().Filters() = {ClassIds::Plant | 0x10000u, ClassIds::Fence | 0x20000u};

    PersistStream out;
    scene->GetObjectList().Save(out);
    const std::wstring text = out.Text();
    EXPECT_EQ(text.find(L"[Class]=Compass"), std::wstring::npos);  // never saved
    EXPECT_NE(text.find(L"[Class]=Terrain"), std::wstring::npos);

    const std::vector<Object*> loaded = LoadIntoNewDesign(text);
    // The group, two plants and the building. The window is dropped, and the terrain record fills
    // an object that already exists, so neither is returned.
    ASSERT_EQ(loaded.size(), 4u);
    auto* newGroup = static_cast<Group*>(Find(loaded, ClassIds::Group));
    Object* newBuilding = Find(loaded, ClassIds::Building);
    // The two plants told apart by what hosts them: the group's child and the house's.
    Object* newPlant = nullptr;
    Object* newHosted = nullptr;
    // The condition chooses which of the two pointers is assigned. Without a building both plants
    // go to newPlant, and the assertion below fails instead of the test using a null pointer.
    for (Object* o : loaded)
        if (o->ClassId() == ClassIds::Plant)
            (newBuilding && o->GetHostLink() == newBuilding->Handle() ? newHosted : newPlant) = o;
    ASSERT_TRUE(newGroup && newPlant && newBuilding && newHosted);
    EXPECT_EQ(Find(loaded, ClassIds::Window), nullptr);
    EXPECT_NE(newGroup->Handle(), groupHandle);
    EXPECT_EQ(newGroup->ChildHandles(), std::vector<ObjectHandle>{newPlant->Handle()});
    EXPECT_EQ(newPlant->GetHostLink(), newGroup->Handle());
    EXPECT_EQ(newHosted->GetHostLink(), newBuilding->Handle());
    // The terrain record went to the design's own terrain.
    EXPECT_EQ(Count(*second, ClassIds::Terrain), 1);
    EXPECT_EQ(Count(*second, ClassIds::Window), 0);
    // The four loaded objects plus the terrain and the compass that the new design brings along.
    EXPECT_EQ(second->Objects().size(), 6u);
    EXPECT_EQ(second->GetObjectList().Filters(), scene->GetObjectList().Filters());
}

// Read objects take their places by priority as adding them one by one would, except that those
// of one priority keep the order they were saved in (adding them one by one from the last would
// place them so), so that a design opened and saved again is saved in the order it was read.
TEST_F(SceneObjects, AnOpenedDesignKeepsTheOrderItWasSavedInAmongEqualPriorities)
{
    const int classes[] = {ClassIds::Plant, ClassIds::Fence, ClassIds::Building, ClassIds::Group, ClassIds::Fence,
                           ClassIds::Plant, ClassIds::Building, ClassIds::Plant, ClassIds::Group, ClassIds::Fence};
    // Each group holds the plant made last before it: an empty group would not be read back.
    for (int round = 0; round < 3; ++round) {
        // Each round starts with a plant, so this is set before the first group of the round needs
        // it. The two groups take the first and the third plant.
        Object* plant = nullptr;
        for (int classId : classes) {
            Object* o = Create(classId);
            if (classId == ClassIds::Plant)
                plant = o;
            else if (classId == ClassIds::Group)
                static_cast<Group*>(o)->SetChildren({plant});
        }
    }
    PersistStream out;
    scene->GetObjectList().Save(out);
    second = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(second);
    second->NewDesign();
    ObjectList& list = second->GetObjectList();
    // The design's own objects are already listed here. These copies have to be taken before Load,
    // as the base that the loaded objects are inserted into.
    const std::vector<Object*> update = list.UpdateOrder(), render = list.RenderOrder();
    PersistStream in(out.Text());
    const std::vector<Object*> loaded = list.Load(in);
    ASSERT_EQ(loaded.size(), 3 * std::size(classes));
    // Inserting in front of equals reverses them, so going from last to first restores the saved
    // order: for x, y of one priority, y goes in first and x then lands before it.
    const std::vector<Object*> lastFirst(loaded.rbegin(), loaded.rend());
    EXPECT_EQ(list.UpdateOrder(), AddedOneByOne(update, lastFirst, UpdatePriorityOfListed));
    EXPECT_EQ(list.RenderOrder(), AddedOneByOne(render, lastFirst, RenderPriorityOfListed));
    // Saved again, the records come in the order they were read.
    PersistStream again;
    list.Save(again);
    // Reduces the text to its class lines, each cut at the carriage return. The full text can't be
    // compared, because the loaded objects have new handles.
    const auto classLines = [](const std::wstring& text) {
        std::vector<std::wstring> lines;
        for (size_t at = text.find(L"[Class]="); at != std::wstring::npos; at = text.find(L"[Class]=", at + 1))
            lines.push_back(text.substr(at, text.find(L'\r', at) - at));
        return lines;
    };
    EXPECT_EQ(classLines(again.Text()), classLines(out.Text()));
}

TEST_F(SceneObjects, SecondNorthArrowIsDroppedAndOldNamesMapToNewClasses)
{
    // Written by hand to hold what Save does not produce: a foreign key in front, a compass
    // record, an older class name and a class that doesn't exist.
    const std::wstring text = L"Other=1\r\n[SceneObjects]=0\r\n"
                              L"[Class]=Compass\r\nIndex=4\r\nMagic=9\r\n"
                              L"[Class]=RoamviewCamera\r\nIndex=5\r\nMagic=10\r\n"
                              L"[Class]=HoverBoard\r\nIndex=6\r\nMagic=11\r\nSpeed=3\r\n"
                              L"[Class]=Plant\r\nIndex=7\r\nMagic=12\r\nLayer=0\r\n";
    const std::vector<Object*> loaded = LoadIntoNewDesign(text);
    // No "END_OBJECTS": every record up to the end is read; the unknown class is passed over.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0]->ClassId(), ClassIds::RoamCam);
    EXPECT_EQ(loaded[1]->ClassId(), ClassIds::Plant);
    EXPECT_EQ(Count(*second, ClassIds::Compass), 1);
    // The design keeps the compass it was created with; the stored one does not take its place.
    EXPECT_EQ(second->GetCompass(), Find(second->Objects(), ClassIds::Compass));
    EXPECT_TRUE(second->GetObjectList().Filters().empty());
}

TEST_F(SceneObjects, AStoredTerrainIsReadIntoTheTerrainOfTheListsDesign)
{
    PersistStream out;
    scene->GetObjectList().Save(out);
    const std::wstring text = out.Text();
    const ObjectHandle stored = scene->GetTerrain()->Handle();
    // Another design is open meanwhile.
    LoadIntoNewDesign(L"");
    // A list that stands apart from the scene's own but is bound to the same design. Both must
    // find that design's terrain, although the current scene is another one.
    ObjectList bound(scene);
    for (ObjectList* list : {&scene->GetObjectList(), &bound}) {
        PersistStream in(text);
        // Load returns just the objects it created. The terrain record was read into an existing
        // object, so the result is empty.
        EXPECT_TRUE(list->Load(in).empty());
        // The map leads from the stored handle to the object that took the record, which lets
        // links to the terrain be resolved even though no new terrain was made.
        EXPECT_EQ(in.ObjectMap()[stored], scene->GetTerrain());
    }
    EXPECT_EQ(Count(*scene, ClassIds::Terrain), 1);
    EXPECT_EQ(Count(*second, ClassIds::Terrain), 1);
}

TEST_F(SceneObjects, ExcludedClassesAreSkipped)
{
    Create(ClassIds::Plant);
    Create(ClassIds::Fence);
    PersistStream out;
    scene->GetObjectList().Save(out);
    second = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    App::SetScene(second);
    second->NewDesign();
    PersistStream in(out.Text());
    // Leaving out the terrain class means its record is passed over instead of being read into the
    // new design's terrain. With the fence skipped too, only the plant is left.
    const std::vector<int> excluded = {ClassIds::Terrain, ClassIds::Fence};
    const std::vector<Object*> loaded = second->GetObjectList().Load(in, &excluded);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->ClassId(), ClassIds::Plant);
}
