// Building the Project Material List from the design's objects.
#include "core/StringTable.h"
#include "document/tests/DesignFixture.h"
#include "objects/ObjectMaterial.h"
#include "plan/print/MatList.h"
#include "render/Model.h"

namespace {

// String table ids. Rows are added by id, and the tests compare them with the text that LoadStr
// returns for the same id.
constexpr int kLandscapingOther = 6066, kAccent = 9187, kBuilding = 6064, kPatioStairs = 6092, kSteps = 6105;
// Areas are passed in square inches, so 10 * kSquareFoot is 1440 and is priced as ten square feet.
constexpr float kSquareFoot = 144;

// An object that adds one area row of its material, or a counted model row.
class ListedBox : public TestBox
{
public:
    // Called back by the scene during BuildMaterialList. A model takes precedence over the
    // texture, and an empty texture passes a null material, which gives a row without a name in
    // parentheses.
    void AddToMaterialList() override
    {
        ++asked;
        if (model)
            App::GetScene()->AddMaterialListModelItem(kBuilding, kPatioStairs, model, quantity, 0);
        else
            App::GetScene()->AddMaterialListItem(kLandscapingOther, kAccent, texture.empty() ? nullptr : &material,
                                                 quantity, 9, 0);
    }
    // Sets both copies together: the box's own texture decides whether a material is passed at
    // all, the one in the material is what the list describes.
    void SetTexture(const std::wstring& t)
    {
        texture = t;
        material.texture = t;
    }

    std::wstring texture;
    ObjectMaterial material;
    // Not owned: the model must outlive each build that asks this box.
    const Model* model = nullptr;
    float quantity = 10 * kSquareFoot;
    // Counts the calls, so that a test can tell an object that was never asked from one whose row
    // went missing.
    int asked = 0;
};

class MaterialList : public DesignFixture
{
protected:
    // The fixture's boxes keep the object alive and the scene gets the bare pointer. That pointer
    // stays valid when boxes grows, since only the unique_ptr moves.
    ListedBox* AddListed(const std::wstring& texture, float quantity = 10 * kSquareFoot)
    {
        auto box = std::make_unique<ListedBox>();
        box->SetTexture(texture);
        box->quantity = quantity;
        ListedBox* raw = box.get();
        boxes.push_back(std::move(box));
        scene->AddObject(raw);
        return raw;
    }
    // The row of a material: its name and, in parentheses, the picture's file title.
    static std::wstring Key(const std::wstring& title) { return LoadStr(kAccent) + L" (" + title + L")"; }
};

TEST_F(MaterialList, EqualMaterialsShareOneRowPricedFromThePriceList)
{
    AddListed(L"data\\region\\brick.jpg");
    AddListed(L"data\\region\\brick.jpg", 5 * kSquareFoot);
    AddListed(L"data\\region\\gravel.jpg");
    // The price is found by category and default description, here "Accent (brick)" if the id
    // loads as "Accent". The third argument replaces the text shown, which also changes where the
    // row sorts.
    scene->GetPriceList().SetPrice(LoadStr(kLandscapingOther), Key(L"brick"), L"Red brick", 2.5);

    MatList list;
    // Leftovers put in on purpose: the build has to clear the header and the stale price row, or
    // the checks for an empty header and a single group fail.
    list.header[0] = L"old client";
    list.SetPrice(L"Stale", L"row", L"", 1);
    scene->BuildMaterialList(list);

    EXPECT_EQ(list.header[0], L"");
    ASSERT_EQ(list.groups.size(), 1u);
    const MatListGroup& group = list.groups[0];
    EXPECT_EQ(group.category, LoadStr(kLandscapingOther));
    ASSERT_EQ(group.items.size(), 2u);
    // Sorted by the text shown: "Accent (gravel)" before "Red brick".
    const MatListItem& gravel = group.items[0];
    const MatListItem& brick = group.items[1];
    EXPECT_EQ(brick.customDescription, L"Red brick");
    // Quantities stay in square inches: 1440 + 720 = 2160. Only the cost converts them, 2160 / 144
    // * 2.5 = 37.5.
    EXPECT_FLOAT_EQ(brick.quantity, 15 * kSquareFoot);
    EXPECT_DOUBLE_EQ(brick.cost, 15 * 2.5);  // square feet times the price
    EXPECT_EQ(gravel.customDescription, Key(L"gravel"));
    EXPECT_DOUBLE_EQ(gravel.cost, 0);
    EXPECT_DOUBLE_EQ(group.subtotal, 37.5);
    EXPECT_DOUBLE_EQ(list.total, 37.5);
}

// One row of the table below: the layer state, the ML_Options bits and the object's own flag, with
// whether the object should then be listed.
struct TakePartCase
{
    const char* name;
    bool layerHidden;
    int options;
    bool advancedFlag;
    bool listed;
};

class MaterialListTakesPart : public MaterialList, public ::testing::WithParamInterface<TakePartCase>
{
};

TEST_P(MaterialListTakesPart, ByLayerOptionAndAdvancedFlag)
{
    const TakePartCase& c = GetParam();
    settings->ML_Options = c.options;
    scene->layers.AddLayer(L"Hidden");
    // Index 1 is the layer just added, behind the one the design starts with; the box is put on it
    // below.
    scene->layers.layers[1].hidden = c.layerHidden;
    ListedBox* box = AddListed(L"brick.jpg");
    box->Layer = 1;
    if (!c.advancedFlag)
        box->AdvFlags &= ~Object::AdvMaterialList;
    MatList list;
    scene->BuildMaterialList(list);
    // Checking asked as well as the groups shows that an excluded object is not even called,
    // rather than called and its rows dropped.
    EXPECT_EQ(box->asked, c.listed ? 1 : 0);
    EXPECT_EQ(list.groups.size(), c.listed ? 1u : 0u);
}

// 0x26 and 0x27 differ only in bit 0, the one that lets objects on hidden layers in. The last case
// has a visible layer and that bit set, so only the cleared flag can keep the object out.
INSTANTIATE_TEST_SUITE_P(Cases, MaterialListTakesPart,
                         ::testing::Values(TakePartCase{"VisibleLayer", false, 0, true, true},
                                           TakePartCase{"HiddenLayer", true, 0x26, true, false},
                                           TakePartCase{"HiddenLayerIncluded", true, 0x27, true, true},
                                           TakePartCase{"AdvancedFlagCleared", false, 0x27, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MaterialList, ObjectsOfOtherClassesAddNothing)
{
    ListedBox* box = AddListed(L"brick.jpg");
    box->SetStateBits(Object::StateMaterialList, false);
    MatList list;
    scene->BuildMaterialList(list);
    EXPECT_EQ(box->asked, 0);
}

// Rows reach a list only while BuildMaterialList runs. A call before it must not be saved up for
// the next build, and a call after it must not write to the list just finished.
TEST_F(MaterialList, RowsAddedOutsideABuildGoNowhere)
{
    ObjectMaterial material{L"brick.jpg"};
    scene->AddMaterialListItem(kLandscapingOther, kAccent, &material, 1, 9, 0);
    MatList list;
    scene->BuildMaterialList(list);
    EXPECT_TRUE(list.groups.empty());
    scene->AddMaterialListItem(kLandscapingOther, kAccent, &material, 1, 9, 0);
    EXPECT_TRUE(list.groups.empty());  // the build is over
}

TEST_F(MaterialList, ModelRowsAndRowsWithoutMaterial)
{
    // Declared ahead of the box that points to it, and alive until the build is done.
    const Model model(L"Oak Stairs");
    AddListed(L"")->quantity = 2;  // no material: an empty description
    ListedBox* stairs = AddListed(L"");
    stairs->model = &model;
    stairs->quantity = 3;
    MatList list;
    scene->BuildMaterialList(list);
    ASSERT_EQ(list.groups.size(), 2u);
    // Categories in name order: "Building" before "Landscaping - Other".
    EXPECT_EQ(list.groups[0].items[0].defaultDescription, LoadStr(kPatioStairs) + L" (Oak Stairs)");
    EXPECT_EQ(list.groups[1].items[0].defaultDescription, LoadStr(kAccent));
}

// The unit label is part of what makes rows equal: 3 and 2 with the steps label add up to 5, while
// the 48 without a label gets a row of its own despite the same category, item and text.
TEST(MatListRows, TheUnitLabelKeepsCountsAndLengthsApart)
{
    MatList priceList, list;
    list.AddItem(priceList, kBuilding, kPatioStairs, L"oak", 3, 0, kSteps);
    list.AddItem(priceList, kBuilding, kPatioStairs, L"oak", 2, 0, kSteps);
    list.AddItem(priceList, kBuilding, kPatioStairs, L"oak", 48, 1, 0);
    ASSERT_EQ(list.groups.size(), 1u);
    ASSERT_EQ(list.groups[0].items.size(), 2u);
    EXPECT_FLOAT_EQ(list.groups[0].items[0].quantity, 5);
    EXPECT_EQ(list.groups[0].items[0].qualifier, LoadStr(kSteps));
    list.groups[0].items[1].unitPrice = 3;
    // Setting unitPrice directly leaves the cost as it was until the totals are computed again.
    list.ComputeTotals();
    EXPECT_DOUBLE_EQ(list.groups[0].items[1].cost, 4 * 3);  // 48 inches are 4 feet
}

} // namespace
