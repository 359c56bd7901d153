/*
 * Checks the list of accent links that a host keeps: where new links are placed, replacement and
 * removal, links whose accent has been deleted, and the areas their meshes add to a material
 * table. The fixture makes accents through App and wraps their handles in links. Order then
 * resolves those handles back to pointers, so a test can compare the list with the accents it
 * made.
 */
#include "app/App.h"
#include "hardscape/regions/Accent.h"
#include "hardscape/regions/AccentLinks.h"
#include "render/MaterialAreas.h"
#include "render/MeshData.h"

#include <gtest/gtest.h>

namespace {

class HostAccents : public ::testing::Test
{
protected:
    Accent* NewAccent(uint32_t renderPriority)
    {
        auto* accent = static_cast<Accent*>(App::CreateControl(ClassIds::AccentStrip));
        accent->SetRenderPriority(renderPriority);
        return accent;
    }
    // The caller owns the link until InsertSorted returns true. With sharedData the meshes have a
    // null data pointer, so removal is also tried on a mesh without geometry of its own.
    static AccentLink* Link(Accent* accent, int meshes = 1, bool sharedData = false)
    {
        auto* link = new AccentLink{accent->Handle()};
        for (int k = 0; k < meshes; ++k) {
            auto* mesh = new ModelMesh;
            mesh->sharesGeometry = sharedData;
            mesh->data = sharedData ? nullptr : new MeshData;
            link->meshes.Add(mesh);
        }
        return link;
    }
    std::vector<Accent*> Order() const
    {
        std::vector<Accent*> order;
        for (AccentLink* link : links)
            order.push_back(static_cast<Accent*>(AccentLinks::Resolve(*link)));
        return order;
    }
    AccentLinks links;
};

}  // namespace

TEST_F(HostAccents, LinksStayInRenderPriorityOrderNewestFirstAmongEquals)
{
    Accent* five = NewAccent(5);
    Accent* nine = NewAccent(9);
    Accent* nineToo = NewAccent(9);
    Accent* ten = NewAccent(10);
    EXPECT_TRUE(links.InsertSorted(Link(five)));
    EXPECT_TRUE(links.InsertSorted(Link(nine)));
    EXPECT_TRUE(links.InsertSorted(Link(nineToo)));
    EXPECT_TRUE(links.InsertSorted(Link(ten)));
    EXPECT_EQ(Order(), (std::vector<Accent*>{five, nineToo, nine, ten}));

    // Re-inserting replaces the old link and places the new one by its new priority.
    five->SetRenderPriority(11);
    EXPECT_TRUE(links.InsertSorted(Link(five, 2)));
    EXPECT_EQ(Order(), (std::vector<Accent*>{nineToo, nine, ten, five}));
    std::vector<AccentLink*> found;
    links.FindAccent(five, found);
    ASSERT_EQ(found.size(), 1u);
    // Two meshes mark this as the new link, since the replaced one was made with one.
    EXPECT_EQ(found[0]->meshes.Count(), 2);
}

TEST_F(HostAccents, DeletedAccentsArePassedOver)
{
    Accent* gone = NewAccent(7);
    Accent* kept = NewAccent(8);
    // Made while the accent is still alive, because the link needs its handle.
    AccentLink* stale = Link(gone);
    EXPECT_TRUE(links.InsertSorted(Link(gone)));
    App::QueueControlDeletion(gone);
    App::DeletePendingControls();
    // A link whose accent was deleted is not taken and stays the caller's.
    EXPECT_FALSE(links.InsertSorted(stale));
    delete stale;
    EXPECT_EQ(links.Count(), 1);
    // The stale link is passed over when looking for the place, and when drawing.
    Accent* first = NewAccent(1);
    EXPECT_TRUE(links.InsertSorted(Link(kept)));
    EXPECT_TRUE(links.InsertSorted(Link(first)));
    ASSERT_EQ(links.Count(), 3);
    // The dead link stays at index 0 and the live ones sort after it, priority 1 ahead of 8.
    EXPECT_EQ(AccentLinks::Resolve(*links[0]), nullptr);
    EXPECT_EQ(AccentLinks::Resolve(*links[1]), first);
    links.Draw(nullptr, 1.0f);
    std::vector<AccentLink*> found;
    links.FindAccent(NewAccent(3), found);
    EXPECT_TRUE(found.empty());
}

TEST_F(HostAccents, RemovingAnAccentOrAllOfThem)
{
    Accent* a = NewAccent(4);
    Accent* b = NewAccent(6);
    links.InsertSorted(Link(a, 3));
    links.InsertSorted(Link(b, 1, true));
    links.RemoveAccent(a);
    EXPECT_EQ(Order(), (std::vector<Accent*>{b}));
    // Null stands for every accent, so b's link goes too.
    links.RemoveAccent(nullptr);
    EXPECT_TRUE(links.Empty());
}

TEST_F(HostAccents, AccentsInTheMaterialListAddTheirMeshAreas)
{
    Accent* listed = NewAccent(1);
    Accent* unlisted = NewAccent(2);
    // Without this flag the accent's meshes must stay out of the table, although its link sits in
    // the same list.
    unlisted->AdvFlags &= ~Object::AdvMaterialList;
    Material edging;
    edging.type = 23;
    // A 2 by 2 square in plan, cut into two triangles of area 2 each.
    const std::vector<MeshVertex> square = {{{0, 0, 0}, {0, 1, 0}, 0, 0}, {{0, 0, 2}, {0, 1, 0}, 0, 1},
                                            {{2, 0, 2}, {0, 1, 0}, 1, 1}, {{2, 0, 0}, {0, 1, 0}, 1, 0}};
    for (Accent* accent : {listed, unlisted}) {
        auto* link = new AccentLink{accent->Handle()};
        link->meshes.Add(CreateModelMesh(edging, {0, 1, 2, 0, 2, 3}, square, true));
        ASSERT_TRUE(links.InsertSorted(link));
    }
    MaterialAreaTable table;
    table.entries.push_back({23, 0, {}});
    ListObjectCustomMaterials(links, table);
    // One row of area 4 shows that only the listed accent was counted.
    ASSERT_EQ(table.entries[0].rows.size(), 1u);
    EXPECT_NEAR(table.entries[0].rows[0].area, 4, 1e-5);
}
