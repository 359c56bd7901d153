// Groups in a design: their keys, what reading a design does with them, their rebuild, bounds,
// selection and their answers to the object operations.
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "objects/CloneObject.h"
#include "objects/Group.h"
#include "objects/Object.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "shape/Shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::wstring Lines(const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (const std::wstring& line : lines)
        (text += line) += L"\r\n";
    return text;
}

// The section of the object whose own handle is given: from its class line to the next.
std::wstring SectionOf(const std::wstring& text, const ObjectHandle& handle)
{
    const std::wstring head = L"[Class]=Group\r\nIndex=" + std::to_wstring(handle.Index) + L"\r\nMagic=" +
                              std::to_wstring(handle.Magic) + L"\r\n";
    const size_t start = text.find(head);
    if (start == std::wstring::npos)
        return {};
    const size_t end = text.find(L"[Class]=", start + 1);
    return text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

// What the Part's key table gives for a group without host on layer 0 with the default flags:
// its own handle, the Object keys, then "Count" and one "Index"/"Magic" pair per member.
std::wstring ExpectedSection(const ObjectHandle& own, const std::vector<ObjectHandle>& members)
{
    std::vector<std::wstring> lines = {L"[Class]=Group",
                                       L"Index=" + std::to_wstring(own.Index),
                                       L"Magic=" + std::to_wstring(own.Magic),
                                       L"Index=-1",
                                       L"Magic=0",
                                       L"Layer=0",
                                       L"AdvFlags=4294966207",
                                       L"PlanShadowOffset=6",
                                       L"Count=" + std::to_wstring(members.size())};
    for (const ObjectHandle& m : members) {
        lines.push_back(L"Index=" + std::to_wstring(m.Index));
        lines.push_back(L"Magic=" + std::to_wstring(m.Magic));
    }
    return Lines(lines);
}

class GroupTest : public DesignFixture
{
protected:
    Object* Create(int classId)
    {
        auto* object = static_cast<Object*>(App::CreateControl(classId));
        scene->AddObject(object);
        return object;
    }
    Group* NewGroup(const std::vector<Object*>& members)
    {
        auto* group = static_cast<Group*>(Create(ClassIds::Group));
        group->SetChildren(members);
        return group;
    }
    // A building whose footprint is the rectangle x0..x1, z0..z1 at height y.
    Object* Footprint(float x0, float x1, float z0, float z1, float y = 0)
    {
        Object* building = Create(ClassIds::Building);
        building->GetShape()->SetFromPoints(kIdentityMatrix, {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}},
                                            {0, 0, 0, 0}, true);
        return building;
    }
    static std::wstring Saved(Scene& design)
    {
        PersistStream out;
        design.GetObjectList().Save(out);
        return out.Text();
    }
    template <class Pred> static Object* FindIf(const std::vector<Object*>& objects, Pred pred)
    {
        for (Object* o : objects)
            if (pred(o))
                return o;
        return nullptr;
    }

};

TEST_F(GroupTest, SavedGroupsComeBackWithTheirMembersInOrder)
{
    Object* wide = Footprint(0, 300, 0, 10);
    Object* plant = Create(ClassIds::Plant);
    Object* narrow = Footprint(0, 10, 0, 10);
    Group* group = NewGroup({narrow, plant, wide});
    ASSERT_EQ(group->ChildHandles(), (std::vector<ObjectHandle>{narrow->Handle(), plant->Handle(), wide->Handle()}));

    const std::wstring text = Saved(*scene);
    EXPECT_EQ(SectionOf(text, group->Handle()),
              ExpectedSection(group->Handle(), {narrow->Handle(), plant->Handle(), wide->Handle()}));

    const std::vector<Object*> loaded = LoadIntoNewDesign(text);
    auto* read = static_cast<Group*>(FindIf(loaded, [](Object* o) { return o->ClassId() == ClassIds::Group; }));
    ASSERT_NE(read, nullptr);
    auto width = [](Object* o) {
        const Box3 b = o->GetBounds3D();
        return b.maxX - b.minX;
    };
    Object* readWide = FindIf(loaded, [&](Object* o) { return o->ClassId() == ClassIds::Building && width(o) == 300; });
    Object* readNarrow = FindIf(loaded, [&](Object* o) { return o->ClassId() == ClassIds::Building && width(o) == 10; });
    Object* readPlant = FindIf(loaded, [](Object* o) { return o->ClassId() == ClassIds::Plant; });
    ASSERT_TRUE(readWide && readNarrow && readPlant);
    // The stored handles were the first design's; they now name the objects read from them.
    EXPECT_EQ(read->ChildHandles(),
              (std::vector<ObjectHandle>{readNarrow->Handle(), readPlant->Handle(), readWide->Handle()}));
    for (Object* member : {readNarrow, readPlant, readWide})
        EXPECT_EQ(member->GetHostLink(), read->Handle());
    // Saved again, the section is what the keys give for the new handles.
    EXPECT_EQ(SectionOf(Saved(*second), read->Handle()),
              ExpectedSection(read->Handle(), {readNarrow->Handle(), readPlant->Handle(), readWide->Handle()}));
}

TEST_F(GroupTest, ReadingDropsGroupsWithoutMembersAndKeepsThoseWhoseMembersAreGone)
{
    const std::wstring head = L"Other=1\r\n[SceneObjects]=0\r\n[Class]=Group\r\nIndex=4\r\nMagic=9\r\n"
                              L"Index=-1\r\nMagic=0\r\nLayer=0\r\n";
    const std::wstring end = L"[Class]=END_OBJECTS\r\nFilterCount=0\r\n";
    struct Case
    {
        const wchar_t* keys;
        bool kept;
    } cases[] = {
        {L"Count=0\r\n", false},                                            // no members
        {L"", false},                                                       // no "Count"
        {L"Count=2\r\nIndex=30\r\nMagic=31\r\nIndex=32\r\nMagic=33\r\n", true}, // members not read
        {L"Count=2\r\n", true},                                             // pairs missing: 0, 0
        {L"Count=2147483647\r\n", true},                                    // a count beyond reason
    };
    for (const Case& c : cases) {
        const std::vector<Object*> loaded = LoadIntoNewDesign(head + c.keys + end);
        auto* group = static_cast<Group*>(FindIf(loaded, [](Object* o) { return o->ClassId() == ClassIds::Group; }));
        ASSERT_EQ(group != nullptr, c.kept) << c.keys;
        if (!group)
            continue;
        // Kept until its first rebuild, which finds no member: no members, zero bounds.
        for (const ObjectHandle& h : group->ChildHandles())
            EXPECT_EQ(h, kNoHandle) << c.keys;
        group->Rebuild();
        EXPECT_TRUE(group->ChildHandles().empty()) << c.keys;
        const Box3 b = group->GetBounds3D();
        EXPECT_EQ((std::vector<float>{b.minX, b.minY, b.minZ, b.maxX, b.maxY, b.maxZ}), std::vector<float>(6, 0.0f))
            << c.keys;
    }
}

TEST_F(GroupTest, RebuildKeepsOnlyMembersThatPointBackAndBoundsThem)
{
    Object* a = Footprint(0, 100, 0, 50, 0);
    Object* b = Footprint(200, 300, -20, 10, 12);
    Object* c = Footprint(-40, -30, 0, 5, 0);
    Object* empty = Create(ClassIds::Building);  // no footprint: no bounds
    Group* group = NewGroup({a, b, c, empty});
    group->Rebuild();
    // The union of the members' boxes; the empty one adds nothing.
    Box3 box = group->GetBounds3D();
    EXPECT_EQ((std::vector<float>{box.minX, box.minY, box.minZ, box.maxX, box.maxY, box.maxZ}),
              (std::vector<float>{-40, 0, -20, 300, 12, 50}));
    EXPECT_EQ(group->ChildHandles().size(), 4u);

    // c now hangs on a building, not the group: it leaves and loses its link. b is deleted.
    const ObjectHandle other = a->Handle();
    c->SetHost(&other);
    scene->RemoveObject(b);
    App::DestroyControl(b);
    group->Rebuild();
    EXPECT_EQ(group->ChildHandles(), (std::vector<ObjectHandle>{a->Handle(), empty->Handle()}));
    EXPECT_EQ(c->GetHostLink(), kNoHandle);
    box = group->GetBounds3D();
    EXPECT_EQ((std::vector<float>{box.minX, box.minY, box.minZ, box.maxX, box.maxY, box.maxZ}),
              (std::vector<float>{0, 0, 0, 100, 0, 50}));

    // Only members without bounds: the empty box; no members at all: zeros.
    a->SetHost(nullptr);
    group->Rebuild();
    EXPECT_EQ(group->ChildHandles(), std::vector<ObjectHandle>{empty->Handle()});
    EXPECT_TRUE(Box3IsEmpty(group->GetBounds3D()));
    EXPECT_EQ(group->GetBounds3D().minX, kEmptyBox3.minX);
    empty->SetHost(nullptr);
    group->Rebuild();
    box = group->GetBounds3D();
    EXPECT_EQ((std::vector<float>{box.minX, box.minY, box.minZ, box.maxX, box.maxY, box.maxZ}),
              std::vector<float>(6, 0.0f));
}

TEST_F(GroupTest, AnInnerGroupIsRebuiltBeforeItsOuterGroupBoundsIt)
{
    Object* a = Footprint(0, 10, 0, 10);
    Object* b = Footprint(50, 60, 0, 10);
    Group* inner = NewGroup({a, b});
    Object* c = Footprint(-100, -90, 0, 10);
    Group* outer = NewGroup({inner, c});
    ASSERT_EQ(inner->GetHostLink(), outer->Handle());
    inner->MarkChanged(1);
    outer->Rebuild();
    EXPECT_EQ(inner->GetChangeMask(), 0u);
    const Box3 box = outer->GetBounds3D();
    EXPECT_EQ(box.minX, -100);
    EXPECT_EQ(box.maxX, 60);
}

TEST_F(GroupTest, SelectingAnyMemberSelectsTheWholeOutermostGroup)
{
    Object* a = Create(ClassIds::Plant);
    Object* b = Create(ClassIds::Plant);
    Object* c = Create(ClassIds::Plant);
    Group* inner = NewGroup({a, b});
    Group* outer = NewGroup({inner, c});
    const std::vector<Object*> all = {a, b, c, inner, outer};
    struct Case
    {
        Object* touched;
        bool on;
    } cases[] = {{a, true}, {c, false}, {outer, true}, {b, false}, {inner, true}, {a, false}};
    for (const Case& k : cases) {
        k.touched->Select(k.on);
        for (Object* o : all)
            EXPECT_EQ(o->IsSelected(), k.on) << o->ClassId();
    }
}

TEST_F(GroupTest, AGroupAnswersForItselfAsThePartSays)
{
    Object* a = Footprint(0, 10, 0, 10);
    Group* group = NewGroup({a});
    // The class's state without what being in a design adds (listed, not yet built).
    EXPECT_EQ(group->GetState() & ~(Object::StateInList | Object::StateNotBuilt), 0x210010u);
    EXPECT_EQ(group->GetUpdatePriority(), 0x19000000u);
    EXPECT_EQ(group->ClassId(), 53);
    EXPECT_TRUE(group->IsKindOf(ClassIds::Object));
    int nameId = 0;
    EXPECT_EQ(group->GetDescription(nameId), L"");
    EXPECT_EQ(nameId, 6450);
    // A matrix given to the group moves nothing; its own transform stays the identity.
    Mat4 moved = kIdentityMatrix;
    Mat4Translate(moved, 100, 0, 0);
    group->ClearChangeMask();
    group->SetTransform(moved);
    EXPECT_EQ(group->GetChangeMask(), 1u);
    EXPECT_EQ(group->GetTransform().m[12], 0.0f);
    EXPECT_EQ(a->GetBounds3D().minX, 0.0f);
    // A ray pick is the group's own only for a selected group and a query of kind 1.
    PickQuery query;
    PickQuery::Init(query, {0, 100, 0}, {0, -100, 0}, 0, nullptr, nullptr, nullptr, 1);
    EXPECT_FALSE(group->IsPickable(query));
    group->Select(true);
    EXPECT_TRUE(group->IsPickable(query));
    PickQuery::Init(query, {0, 100, 0}, {0, -100, 0}, 0, nullptr, nullptr, nullptr, 0);
    EXPECT_FALSE(group->IsPickable(query));

    // Rows: a title only into an empty list, then "Options" and the "Ungroup" button.
    PropList rows;
    group->GetProps(rows);
    ASSERT_NE(rows.Find(11), nullptr);
    EXPECT_EQ(rows.Find(11)->type, 0);
    EXPECT_EQ(rows.ValueOf(11), L"Group");
    ASSERT_NE(rows.Find(12), nullptr);
    EXPECT_EQ(rows.Find(12)->type, 1);
    EXPECT_EQ(rows.ValueOf(12), L"Options");
    ASSERT_NE(rows.Find(13), nullptr);
    EXPECT_EQ(rows.Find(13)->type, 10);
    EXPECT_EQ(rows.ValueOf(13), L"Ungroup");
    PropList started;
    started.Set(Prop(1, L"Other", 0, {}, {}, {}, 0, 0));
    group->GetProps(started);
    EXPECT_EQ(started.Find(11), nullptr);

    // The class defaults: "Add Group" over the generic rows.
    Group::InitDefaultProps();
    EXPECT_EQ(Group::DefaultProps().ValueOf(11), L"Add Group");
}

// A copy is read as a design of its own: a link to an object that was not copied with it
// becomes none, whatever the link names.
TEST_F(GroupTest, ACopyKeepsNoLinkToWhatWasNotCopied)
{
    Object* plant = Create(ClassIds::Plant);
    Group* group = NewGroup({plant});
    Object* building = Footprint(0, 10, 0, 10);
    Object* door = Create(ClassIds::Door);
    const ObjectHandle host = building->Handle();
    door->SetHost(&host);
    const ObjectHandle stale{9999, 77};
    Object* lost = Create(ClassIds::Plant);
    lost->SetHost(&stale);
    struct Case
    {
        Object* original;
        ObjectHandle before;
    } cases[] = {{plant, group->Handle()}, {door, building->Handle()}, {lost, stale}};
    for (const Case& c : cases) {
        Object* copy = CloneObject(c.original);
        ASSERT_NE(copy, nullptr) << c.original->ClassId();
        EXPECT_NE(copy->Handle(), c.original->Handle());
        EXPECT_EQ(copy->GetHostLink(), kNoHandle) << c.original->ClassId();
        EXPECT_EQ(c.original->GetHostLink(), c.before) << c.original->ClassId();
        App::DestroyControl(copy);
    }
    // The group still lists only the original, which still points at it.
    EXPECT_EQ(group->ChildHandles(), std::vector<ObjectHandle>{plant->Handle()});

    // A copied group lists none of the originals: its members were not copied with it.
    Group* copied = static_cast<Group*>(CloneObject(group));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->ChildHandles(), std::vector<ObjectHandle>{kNoHandle});
    EXPECT_EQ(plant->GetHostLink(), group->Handle());
    copied->Rebuild();
    EXPECT_TRUE(copied->ChildHandles().empty());
    App::DestroyControl(copied);
}

} // namespace
