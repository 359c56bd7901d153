/*
 * Checks the ordering, deferral and numbering rules of the object list with stub objects whose
 * priorities are set by hand. Each test builds its own list, and the objects can live on the stack
 * because the list does not own them.
 */
#include "document/ObjectList.h"
#include "objects/Object.h"

#include <gtest/gtest.h>

namespace {

// An object with a settable priority pair.
class Prioritised : public Object
{
public:
    Prioritised(uint32_t update, uint32_t render = 0x0E000000) : m_update(update), m_render(render) {}
    uint32_t GetUpdatePriority() const override { return m_update; }
    uint32_t GetRenderPriority() const override { return m_render; }
    uint32_t m_update, m_render;
};

}  // namespace

TEST(ObjectList, EqualPrioritiesEndInReverseOrderOfAdding)
{
    ObjectList list;
    Prioritised terrain(0x01000000, 0x01000000), a(0x16000000), b(0x16000000), c(0x16000000), plan(0x18000000);
    list.Add(&terrain, true);
    list.Add(&plan, true);
    list.Add(&a, true);
    list.Add(&b, true);
    list.Add(&c, true);
    // plan was added second but has the highest priority, so it ends last; c was the last of the
    // equals to arrive and stands before b and a.
    EXPECT_EQ(list.UpdateOrder(), (std::vector<Object*>{&terrain, &c, &b, &a, &plan}));
    EXPECT_EQ(list.RenderOrder().front(), &terrain);
    EXPECT_TRUE(a.HasState(Object::StateInList | Object::StateNotBuilt));
    EXPECT_EQ(a.GetChangeMask() & 1, 1u);
}

TEST(ObjectList, ChangesDuringAWalkWaitForTheOutermostLock)
{
    ObjectList list;
    Prioritised a(0x16000000), b(0x16000000), added(0x15000000), transient(0x15000000);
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
        // The inner unlock took the count from 2 to 1, so nothing has been applied yet.
        EXPECT_EQ(list.UpdateOrder().size(), 2u);
    }
    EXPECT_EQ(list.UpdateOrder(), (std::vector<Object*>{&added, &b}));
    EXPECT_FALSE(transient.HasState(Object::StateInList));
}

TEST(ObjectList, NextPrioritiesStayInsideTheirClass)
{
    ObjectList list;
    EXPECT_EQ(list.NextTopologyPriority(), 0x04000001u);
    Prioritised region(0x047FFFFF, 0x02000005);
    list.Add(&region, true);
    EXPECT_EQ(list.NextTopologyPriority(), 0x04800000u);
    EXPECT_EQ(list.NextRenderPriority(0x02000000), 0x02000006u);
    EXPECT_EQ(list.NextRenderPriority(0x03000000), 0x03000001u);
    // Written without a sort, which does no harm here since the search reads every object. The
    // class is now at its top value, so that value comes back again.
    region.m_update = 0x04FFFFFF;
    EXPECT_EQ(list.NextTopologyPriority(), 0x04FFFFFFu);
}
