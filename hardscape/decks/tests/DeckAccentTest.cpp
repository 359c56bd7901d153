// An accent laid on a deck in a design: the deck lists the accent's share of its boards as
// accent rows and the rest as decking.
#include "app/App.h"
#include "document/Scene.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/regions/AccentShape.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Row
{
    int category, item;
    float quantity;
};

struct ListingDesign : FakeDesignHost
{
    explicit ListingDesign(Scene* open) : open(open) {}
    Scene* OpenDesign() override { return open; }
    void AddMaterialListRow(int category, int item, std::wstring_view, float quantity, int, int) override
    {
        rows.push_back({category, item, quantity});
    }
    Scene* open;
    std::vector<Row> rows;
};

class DeckAccent : public DesignFixture
{
};

std::vector<Vec3> Square(float x, float z, float side)
{
    return {{x, 0, z}, {x + side, 0, z}, {x + side, 0, z + side}, {x, 0, z + side}};
}

} // namespace

TEST_F(DeckAccent, TheAccentsShareOfTheBoardsIsListedAsDeckAccent)
{
    ListingDesign design(scene);
    ScopedHost<DesignHost> guard(design);
    auto* deck = static_cast<Deck*>(App::CreateControl(Deck::kClassId));
    deck->GetShape()->SetFromPoints(kIdentityMatrix, Square(0, 0, 240), {0, 0, 0, 0}, true);
    deck->Elevation = 24;
    scene->AddObject(deck);
    Settle();
    deck->AddToMaterialList();
    float bare = 0;
    for (const Row& r : design.rows)
        if (r.item == 6076)
            bare += r.quantity;
    ASSERT_NEAR(bare, 240.0f * 240.0f, 1.0f);

    // A 60 in square with a 2 in border on the boards: its inside 56 x 56 = 3136 and its border
    // 60 x 60 - 3136 = 464 are the deck's accent rows; the decking row keeps the rest.
    auto* accent = static_cast<AccentShape*>(App::CreateControl(ClassIds::AccentShape));
    accent->InitFromPoints(Square(100, 100, 60), {});
    accent->AddBorder = true;
    accent->BorderWidth = 2;
    scene->AddObject(accent);
    Settle();
    ASSERT_TRUE(deck->HasAccents());
    design.rows.clear();
    deck->AddToMaterialList();
    float decking = 0;
    std::vector<float> accents;
    for (const Row& r : design.rows) {
        EXPECT_EQ(r.category, 6064);
        if (r.item == 6076)
            decking += r.quantity;
        if (r.item == 9185)
            accents.push_back(r.quantity);
    }
    EXPECT_NEAR(decking, 240.0f * 240.0f - 3600.0f, 2.0f);
    ASSERT_EQ(accents.size(), 2u);
    std::sort(accents.begin(), accents.end());
    EXPECT_NEAR(accents[0], 464.0f, 1.0f);
    EXPECT_NEAR(accents[1], 3136.0f, 1.0f);
}
