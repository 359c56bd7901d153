// The Edit menu's commands on the open design, each an undoable step.
#include "document/tests/CommandFixture.h"

#include "core/Mat4.h"
#include "document/Cmd.h"
#include "document/CmdObjects.h"
#include "document/EditCommandIds.h"
#include "objects/ClassIds.h"
#include "objects/Group.h"
#include "objects/properties/Prop.h"
#include "objects/properties/PropList.h"
#include "platform/window/Clipboard.h"

#include <algorithm>

namespace {

namespace Id = EditCommandIds;

// Runs the Edit menu's commands by id on a small design and checks objects, selection, clipboard
// and undo history. The fixture supplies the scene and the scripted dialogs, and the helpers here
// build squares, read the selection and count objects of a class. Selection is both the input and
// the result of most of these tests: it is set before a command, and afterwards holds the pasted
// or chosen objects. Undo runs backwards through the recorded steps, so tests that undo twice
// depend on the order in which their commands ran.
class EditCommands : public CommandFixture
{
protected:
    // A plan square of side 10 with its corner at the plan point; saved with its outline.
    Object* Square(float x, float z)
    {
        return AddOutline(ClassIds::CadShape, {{x, z}, {x + 10, z}, {x + 10, z + 10}, {x, z + 10}}, true);
    }
    std::vector<Object*> Selected() const
    {
        std::vector<Object*> out;
        m_scene->GetSelectedObjects(out, false);
        return out;
    }
    size_t Count(int classId) const
    {
        const auto& all = m_scene->Objects();
        return std::count_if(all.begin(), all.end(), [classId](const Object* o) { return o->ClassId() == classId; });
    }
    Object* GroupOf(std::vector<Object*> members)
    {
        // The members must not be empty, as the first one is asked for its new host. Grouping goes
        // through the real command, so it replaces the selection and, when it succeeds, records a
        // step.
        m_scene->SetSelection(members);
        m_scene->OnEditCommand(Id::Group);
        return members.front()->GetHost();
    }
};

} // namespace

TEST_F(EditCommands, ClipboardFormatsNameKindProgramAndVersion)
{
    EXPECT_EQ(ClipboardFormatName(Scene::ClipboardFormat(Scene::ClipScene)), L"Scene Sodwick Designer 515");
    EXPECT_EQ(ClipboardFormatName(Scene::ClipboardFormat(Scene::ClipShape)), L"Shape Sodwick Designer 515");
    // Each kind of data has its own format, so material data cannot be taken for a line style.
    EXPECT_NE(Scene::ClipboardFormat(Scene::ClipMaterial), Scene::ClipboardFormat(Scene::ClipLineStyle));
    EXPECT_FALSE(m_scene->OnEditCommand(57643)); // Undo belongs to the main window
}

TEST_F(EditCommands, PasteInPlaceLiesExactlyOverTheCopy)
{
    Object* a = Square(100, 200);
    Object* b = Square(160, 260);
    // Left unselected: the later count of 5 is three originals and two copies, so this one was not
    // copied.
    Square(500, 500);
    m_scene->SetSelection({a, b});
    ASSERT_TRUE(m_scene->CopySelection());
    EXPECT_TRUE(ClipboardHasFormat(Scene::ClipboardFormat(Scene::ClipScene)));
    // Copying only reads the design and must not mark it as changed.
    EXPECT_FALSE(m_scene->modified);

    m_scene->OnEditCommand(Id::PasteInPlace);
    const std::vector<Object*> pasted = Selected();
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(Count(ClassIds::CadShape), 5u);
    std::vector<Vec3> positions;
    for (Object* o : pasted) {
        EXPECT_TRUE(o != a && o != b);
        positions.push_back(o->GetPosition());
    }
    // The copies come to the front of the plan drawing objects.
    for (Object* o : pasted)
        EXPECT_GT(o->GetRenderPriority(), std::max(a->GetRenderPriority(), b->GetRenderPriority()));
    // The order of the pasted objects is not relied on. Sorting by x puts the copy of a, at 100,
    // before the copy of b, at 160.
    std::sort(positions.begin(), positions.end(), [](const Vec3& p, const Vec3& q) { return p.x < q.x; });
    EXPECT_EQ(positions[0], a->GetPosition());
    EXPECT_EQ(positions[1], b->GetPosition());

    App::UndoCommand();
    EXPECT_EQ(Count(ClassIds::CadShape), 3u);
    // Undo also brings back the selection from before the paste.
    EXPECT_TRUE(a->IsSelected() && b->IsSelected());
}

TEST_F(EditCommands, PasteMovesTheCopyIntoViewByAtLeastOneGridStep)
{
    Object* a = Square(96, 96);
    m_scene->SetSelection({a});
    ASSERT_TRUE(m_scene->CopySelection());
    for (int round = 0; round < 2; ++round) {
        m_scene->OnEditCommand(Id::Paste);
        ASSERT_EQ(Selected().size(), 1u);
        // Measured from the original in both rounds, so a repeated paste must also stay clear of
        // it. The shift is in the plan, and y, the height, stays the same.
        const Vec3 d = Selected()[0]->GetPosition() - a->GetPosition();
        EXPECT_GE(d.x, 1.0f);
        EXPECT_GE(d.z, 1.0f);
        EXPECT_FLOAT_EQ(d.y, 0);
    }
    EXPECT_EQ(Count(ClassIds::CadShape), 3u);
}

TEST_F(EditCommands, PasteWithoutDesignDataOrInEditPointsModeDoesNothing)
{
    EmptyClipboard();
    m_scene->OnEditCommand(Id::Paste);
    EXPECT_EQ(App::CommandCount(), 0);

    // The clipboard now holds design data, so only edit-points mode can be what stops the paste
    // below.
    m_scene->SetSelection({Square(0, 0)});
    ASSERT_TRUE(m_scene->CopySelection());
    m_scene->SetEditPointsMode(true);
    m_scene->OnEditCommand(Id::PasteInPlace);
    EXPECT_EQ(Count(ClassIds::CadShape), 1u);
}

TEST_F(EditCommands, CutDeletesWhatItCopiedAndUndoBringsItBack)
{
    Object* a = Square(0, 0);
    Object* b = Square(50, 0);
    m_scene->SetSelection({a});
    m_scene->OnEditCommand(Id::Cut);
    EXPECT_FALSE(InDesign(a));
    EXPECT_TRUE(InDesign(b));
    App::UndoCommand();
    EXPECT_TRUE(InDesign(a));

    // In edit-points mode the copy fails, and the cut deletes nothing.
    EmptyClipboard();
    m_scene->SetEditPointsMode(true);
    EXPECT_FALSE(m_scene->CopySelection());
    m_scene->OnEditCommand(Id::Cut);
    EXPECT_TRUE(InDesign(a));
    EXPECT_FALSE(ClipboardHasFormat(Scene::ClipboardFormat(Scene::ClipScene)));
    // A clipboard that cannot be opened fails the copy too.
    m_scene->SetEditPointsMode(false);
    // Cut must copy first and delete only if the copy succeeded. Otherwise the object would be
    // gone with nothing left to paste.
    m_script.SetClipboardBusy(true);
    m_scene->OnEditCommand(Id::Cut);
    EXPECT_TRUE(InDesign(a));
}

TEST_F(EditCommands, DeleteTakesPointsInEditPointsModeElseObjects)
{
    Object* shape = AddOutline(ClassIds::CadShape, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    Object* gate = Square(0, 0);
    // Both objects are selected but only one will have a point selected, which shows that deleting
    // points spares the objects.
    m_scene->SetSelection({shape, gate});
    m_scene->SetEditPointsMode(true);
    std::vector<int> ids;
    shape->ListSubObjects(ids);
    ASSERT_FALSE(ids.empty());
    shape->ToggleSubObjectSelected(ids[0], true);

    m_scene->OnEditCommand(Id::Delete);
    // One of four corners was selected, so three are left.
    EXPECT_EQ(Points(shape).size(), 3u);
    EXPECT_TRUE(InDesign(shape));
    EXPECT_TRUE(InDesign(gate));
    EXPECT_TRUE(m_scene->editPointsMode);

    // No point selected: edit-points mode ends and the objects go.
    m_scene->ClearSubSelection();
    m_scene->OnEditCommand(Id::Delete);
    EXPECT_FALSE(m_scene->editPointsMode);
    EXPECT_FALSE(InDesign(shape));
    EXPECT_FALSE(InDesign(gate));
    // The steps come back in reverse: this undo restores the two objects, the next one the deleted
    // corner.
    App::UndoCommand();
    EXPECT_TRUE(InDesign(shape) && InDesign(gate));
    App::UndoCommand();
    EXPECT_EQ(Points(shape).size(), 4u);

    // Nothing selected: nothing recorded.
    m_scene->ClearSelection();
    // Read here and not written as a number, since the undos above also affect the history.
    const int count = App::CommandCount();
    m_scene->OnEditCommand(Id::Delete);
    EXPECT_EQ(App::CommandCount(), count);
}

TEST_F(EditCommands, GroupAndUngroupTakeOnlyEligibleObjects)
{
    Object* a = Square(0, 0);
    Object* b = Square(10, 0);
    Object* c = Square(20, 0);
    Object* d = Square(30, 0);

    // One eligible object: nothing happens (the compass is never eligible).
    m_scene->SetSelection({a, m_scene->GetCompass()});
    m_scene->OnEditCommand(Id::Group);
    EXPECT_EQ(App::CommandCount(), 0);

    Object* inner = GroupOf({a, b});
    ASSERT_NE(inner, nullptr);
    // Members selected without their group stay in it; only the others are grouped.
    m_scene->ClearSelection();
    // The state bit is set directly so that a is selected while its group is not.
    for (Object* o : {a, c, d})
        o->SetStateBits(Object::StateSelected, true);
    m_scene->OnEditCommand(Id::Group);
    Object* other = c->GetHost();
    ASSERT_NE(other, nullptr);
    // Only c and d get the new group. Taking a as well would have pulled it out of the inner one.
    EXPECT_EQ(d->GetHost(), other);
    EXPECT_EQ(a->GetHost(), inner);

    // Nested: ungrouping dissolves the outer group only.
    Object* outer = GroupOf({inner, other});
    ASSERT_EQ(inner->GetHost(), outer);
    // All three levels are selected at once, yet only the outermost group may go: inner loses its
    // host but keeps a.
    m_scene->SetSelection({outer, inner, a});
    m_scene->OnEditCommand(Id::Ungroup);
    EXPECT_FALSE(InDesign(outer));
    EXPECT_FALSE(inner->HasHost());
    EXPECT_EQ(a->GetHost(), inner);
    EXPECT_EQ(c->GetHost(), other);
    App::UndoCommand();
    EXPECT_EQ(inner->GetHost(), outer);
}

TEST_F(EditCommands, SelectAllSkipsHiddenLockedAndGroupsAndSelectNoneRecordsOnlyAChange)
{
    Object* a = Square(0, 0);
    Object* hidden = Square(10, 0);
    Object* locked = Square(20, 0);
    // Hidden and locked are separate state bits, and either one alone keeps an object out of
    // Select All.
    hidden->SetStateBits(Object::StateHidden, true);
    locked->SetStateBits(Object::StateLocked, true);

    m_scene->OnEditCommand(Id::SelectAll);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(hidden->IsSelected());
    EXPECT_FALSE(locked->IsSelected());
    EXPECT_FALSE(m_scene->GetCompass() && m_scene->GetCompass()->IsSelected());
    // A change of selection is an undoable step, but it does not make the design count as
    // modified.
    EXPECT_EQ(App::CommandCount(), 1);
    EXPECT_FALSE(m_scene->modified);

    m_scene->OnEditCommand(Id::SelectNone);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(App::CommandCount(), 2);
    m_scene->OnEditCommand(Id::SelectNone);
    // With nothing left to deselect, the second Select None adds no step, so the undo below takes
    // back the first one.
    EXPECT_EQ(App::CommandCount(), 2);
    App::UndoCommand();
    EXPECT_TRUE(a->IsSelected());
}

TEST_F(EditCommands, SelectAllInEditPointsModeSelectsThePointsOfTheSelection)
{
    Object* shape = AddOutline(ClassIds::CadShape, {{0, 0}, {10, 0}, {10, 10}}, true);
    Object* unselected = AddOutline(ClassIds::CadShape, {{20, 0}, {30, 0}, {30, 10}}, true);
    m_scene->SetSelection({shape});
    m_scene->SetEditPointsMode(true);
    m_scene->OnEditCommand(Id::SelectAll);
    SubObjectPairs pairs;
    m_scene->GetObjectList().GetSelectedSubObjects(pairs);
    // Only the three corners of the selected triangle. Taking both shapes would give six.
    EXPECT_EQ(pairs.size(), 3u);
    for (const auto& [object, id] : pairs)
        EXPECT_EQ(object, shape);
    EXPECT_FALSE(unselected->IsSelected());
    m_scene->OnEditCommand(Id::SelectNone);
    // The list still holds three pairs from the call above, so finding it empty also shows that
    // the call replaces its contents.
    m_scene->GetObjectList().GetSelectedSubObjects(pairs);
    EXPECT_TRUE(pairs.empty());
    App::UndoCommand();
    m_scene->GetObjectList().GetSelectedSubObjects(pairs);
    EXPECT_EQ(pairs.size(), 3u);
}

namespace {

// One run of the selection test: which command to use, how to answer the question about groups,
// and how many objects should then be selected.
struct KindCase
{
    const char* name;
    bool bySimilarity;  // Select Similar from a selected gate, else Select by Type
    int answer;         // to the question about grouped objects
    size_t selected;    // objects selected afterwards
};

// GoogleTest finds this overload by its name and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture's helpers with GoogleTest's parameter support, so each case gets a new scene.
class SelectByKind : public EditCommands, public ::testing::WithParamInterface<KindCase>
{
};

} // namespace

TEST_P(SelectByKind, SelectsTheKindAndAsksAboutGroups)
{
    const KindCase& c = GetParam();
    Object* a = Square(0, 0);
    Square(10, 0);
    // Locked, so it must be missing from every count, as must the plant added below, which is of
    // another class.
    Square(20, 0)->SetStateBits(Object::StateLocked, true);
    Object* grouped = Square(30, 0);
    Object* partner = Square(40, 0);
    Add(ClassIds::Plant);
    Object* group = GroupOf({grouped, partner});
    m_scene->SetSelection({a});
    // Queued before the command, which asks its question while it runs.
    m_script.AnswerMessageBox(c.answer);

    if (c.bySimilarity)
        m_scene->OnEditCommand(Id::SelectSimilar);
    else
        m_scene->SelectByType(ClassIds::CadShape);
    EXPECT_TRUE(Shown(1809));
    // Yes gives 5: the two free squares, the two grouped ones and their group. No leaves just the
    // two free squares.
    EXPECT_EQ(Selected().size(), c.selected);
    EXPECT_EQ(group->IsSelected(), c.answer == IDYES);
    App::UndoCommand();
    EXPECT_EQ(Selected(), std::vector<Object*>{a});
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SelectByKind,
                         ::testing::Values(KindCase{"TypeWithGroups", false, IDYES, 5},
                                           KindCase{"TypeWithoutGroups", false, IDNO, 2},
                                           KindCase{"SimilarWithGroups", true, IDYES, 5},
                                           KindCase{"SimilarWithoutGroups", true, IDNO, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditCommands, DrawOrderReordersTheFirstClassThatChanges)
{
    // A region and a plan shape selected: the regions are reordered, the plan shapes not.
    Object* region = Add(ClassIds::Region);
    Object* otherRegion = Add(ClassIds::Region);
    // A higher priority is nearer the front. Both pairs start with the selected object behind the
    // other of its class.
    region->SetRenderPriority(0x02000001);
    otherRegion->SetRenderPriority(0x02000002);
    Object* plan = AddOutline(ClassIds::CadShape, {{0, 0}, {10, 0}, {10, 10}}, true);
    Object* otherPlan = AddOutline(ClassIds::CadShape, {{0, 0}, {10, 0}, {10, 10}}, true);
    plan->SetRenderPriority(0x13000001);
    otherPlan->SetRenderPriority(0x13000002);
    m_scene->SetSelection({region, plan});

    m_scene->OnEditCommand(Id::BringToFront);
    // The region moves up to the highest value its class already uses, and the plan shape waits,
    // as one command changes one class.
    EXPECT_EQ(region->GetRenderPriority(), 0x02000002u);
    EXPECT_EQ(plan->GetRenderPriority(), 0x13000001u);
    // Regions in front already: the plan shapes move.
    m_scene->OnEditCommand(Id::BringToFront);
    EXPECT_EQ(plan->GetRenderPriority(), 0x13000002u);
    // Two commands, two steps, each of which undoes its own class.
    EXPECT_EQ(App::CommandCount(), 2);
    App::UndoCommand();
    App::UndoCommand();
    EXPECT_EQ(region->GetRenderPriority(), 0x02000001u);
    EXPECT_EQ(plan->GetRenderPriority(), 0x13000001u);
}

namespace {

// An object whose property rows offer the "Edit Points" toggle, or only other rows.
class Editable : public Object
{
public:
    explicit Editable(bool offers) : offers(offers) {}
    void GetProps(PropList& props) const override
    {
        // The first row has the right label but a different third argument, so the label alone
        // must not count as the toggle. The second row has the label in small letters, so letter
        // case must not matter.
        props.Set(Prop(1, L"0", 12, L"Edit Points", {}, {}, 0, 0));
        if (offers)
            props.Set(Prop(2, L"0", 11, L"edit points", {}, {}, 0, 0));
    }
    bool offers;
};

} // namespace

TEST_F(EditCommands, EditPointsNeedsAnObjectOfferingTheToggle)
{
    Editable with(true), without(false);
    // Added in the opposite order to the selection below, so that scene order and selection order
    // would give different answers.
    m_scene->AddObject(&with);
    m_scene->AddObject(&without);

    m_scene->OnEditCommand(Id::EditPoints);  // nothing selected
    EXPECT_FALSE(m_scene->editPointsMode);
    m_scene->SetSelection({&without, &with});
    m_scene->OnEditCommand(Id::EditPoints);  // the first object decides
    EXPECT_FALSE(m_scene->editPointsMode);
    m_scene->SetSelection({&with});
    m_scene->OnEditCommand(Id::EditPoints);
    EXPECT_TRUE(m_scene->editPointsMode);
    // The same command switches the mode off again.
    m_scene->OnEditCommand(Id::EditPoints);
    EXPECT_FALSE(m_scene->editPointsMode);

    // Both objects live on this function's stack, so the scene has to let go of them before they
    // are destroyed.
    m_scene->RemoveObject(&with);
    m_scene->RemoveObject(&without);
}
