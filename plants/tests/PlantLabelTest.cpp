#include "app/App.h"
#include "core/StringTable.h"
#include "document/CommandStack.h"
#include "document/ObjectList.h"
#include "document/PersistStream.h"
#include "document/Scene.h"
#include "objects/layers/LayerRules.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "objects/tests/SceneFixture.h"
#include "plan/objects/CadLabel.h"
#include "plan/objects/CadPlantLabel.h"
#include "plants/BuildPlantList.h"
#include "plants/CollectPlants.h"
#include "plants/Plant.h"
#include "plants/PlantDefaultsStore.h"
#include "plants/PlantFill.h"
#include "plants/PlantLabelSettings.h"
#include "plants/PlantLabelWizPage3.h"
#include "plants/PlantLabelWizardCmd.h"
#include "plants/PlantListEntry.h"
#include "plants/PlantRow.h"
#include "render/RText.h"
#include "shape/Curve.h"
#include "shape/Shape.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Points = std::vector<Vec3>;

std::vector<int> PlantLabelTestLines(size_t n) { return std::vector<int>(n, CurvePoint::Line); }

// Commands go to the program's undo stack; message boxes are counted by their text.
struct PlantLabelTestHost : FakeDesignHost
{
    void DoCommand(std::unique_ptr<Cmd> command) override { CommandStack::DoCommand(std::move(command)); }
    int MessageBoxRes(int stringId, std::wstring_view, uint32_t, WindowHandle) override
    {
        boxes.push_back(stringId);
        return 1;
    }
    std::vector<int> boxes;
};

class PlantLabels : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        m_settings->PlantGrowth = 0;
    }
    PlantLabelTestHost m_design;
    ScopedHost<DesignHost> m_designGuard{m_design};

    // A plant at (x, z) whose plan bounds are size wide and deep.
    Plant* AddPlant(float x, float z, const std::wstring& common, const std::wstring& botanical = L"Acer rubrum",
                    float size = 4)
    {
        auto* plant = static_cast<Plant*>(AddObject(ClassIds::Plant));
        plant->CustCommon = common;
        plant->CustBot = botanical;
        plant->Pos = {x, 0, z};
        plant->Bounds = {x - size / 2, 0, z - size / 2, x + size / 2, 10, z + size / 2};
        return plant;
    }
    PlantFill* Fill(const Points& outline, int maxPlants)
    {
        auto* fill = static_cast<PlantFill*>(AddObject(ClassIds::PlantFill));
        fill->InitFromPoints(outline, PlantLabelTestLines(outline.size()));
        fill->SetProperty(13, std::to_wstring(maxPlants));
        fill->Rebuild();
        return fill;
    }
    std::vector<PlantListEntry> List(int mode, bool quantity, bool merge, bool size = false)
    {
        std::vector<PlantListEntry> list;
        BuildPlantList(list, mode, false, true, true, quantity, size, true, merge);
        return list;
    }
    std::vector<Object*> LabelsOnLayer()
    {
        std::vector<Object*> out, labels;
        const int layer = m_scene->layers.FindLayer(LoadStr(9707));
        if (layer < 0)
            return labels;
        GetObjectsOnLayer(layer, out);
        for (Object* o : out)
            if (o->ClassId() == ClassIds::CadLabel || o->ClassId() == ClassIds::CadPlantLabel)
                labels.push_back(o);
        return labels;
    }
    static std::wstring PlainText(Object* label)
    {
        std::wstring text;
        if (label->ClassId() == ClassIds::CadLabel)
            static_cast<CadLabel*>(label)->Text->GetPlainText(text);
        else
            static_cast<CadPlantLabel*>(label)->Text->GetPlainText(text);
        return text;
    }
    // Finish with these options (callout labels, common name, quantity) over the open design.
    void Finish(PlantLabelSettings options)
    {
        PlantLabelWizPage3 page(&options);
        EXPECT_TRUE(page.CanFinish());
    }
    static PlantLabelSettings Options(uint32_t style, float maxDistance)
    {
        PlantLabelSettings s;
        s.PLW_Picture = false;
        s.PLW_LabelStyle = style;
        s.PLW_MaxDist = maxDistance;
        return s;
    }
};

// ---- The plant list ----

TEST_F(PlantLabels, AFillsCopiesMergeIntoOneLineCountedOnlyWithTheQuantityColumn)
{
    PlantFill* fill = Fill({{0, 0, 0}, {240, 0, 0}, {240, 0, 240}, {0, 0, 240}}, 12);
    const size_t copies = fill->PlacedPlants().size();
    ASSERT_GE(copies, 2u);
    std::vector<PlantListEntry> counted = List(0, true, true);
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0].count, int(copies));
    EXPECT_TRUE(counted[0].owner == fill->Handle());
    std::vector<PlantListEntry> uncounted = List(0, false, true);
    ASSERT_EQ(uncounted.size(), 1u);
    EXPECT_EQ(uncounted[0].count, 0);
    EXPECT_EQ(List(0, true, false).size(), copies);
    // A fill left out of the material list takes all its plants out of the list.
    fill->AdvFlags &= ~Object::AdvMaterialList;
    EXPECT_TRUE(List(0, true, true).empty());
}

TEST_F(PlantLabels, ListLinesBySortModeAndMerging)
{
    AddPlant(0, 0, L"Rose");
    AddPlant(0, 0, L"Rose 2");
    Plant* unlisted = AddPlant(0, 0, L"Aster");
    unlisted->AdvFlags &= ~Object::AdvMaterialList;
    Plant* lily = AddPlant(0, 0, L"Lily");
    // The trailing number is cut off before comparing: one line of two roses.
    std::vector<PlantListEntry> list = List(0, true, true);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].common, L"Lily");
    EXPECT_EQ(list[1].common, L"Rose");
    EXPECT_EQ(list[1].count, 2);
    // By quantity: the smallest count first, Lily (1) before the roses (2).
    list = List(4, true, true);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].count, 1);
    EXPECT_EQ(list[1].count, 2);
    // Sizes sort by their trailing number's value, letter case ignored.
    lily->PlantSize = L"#10";
    for (Object* o : m_scene->GetObjectList().UpdateOrder())
        if (o && o->IsKindOf(Plant::kClassId) && o != lily && o != unlisted)
            static_cast<Plant*>(o)->PlantSize = L"#5";
    list = List(3, true, true, true);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].size, L"#5");
    EXPECT_EQ(list[1].size, L"#10");
    for (const PlantListEntry& e : List(0, true, false))
        EXPECT_FALSE(e.common == L"Aster");
}

TEST_F(PlantLabels, SizesThatDifferInCaseAreOneLine)
{
    AddPlant(0, 0, L"Rose")->PlantSize = L"5 gal";
    AddPlant(0, 0, L"Rose")->PlantSize = L"5 GAL";
    const std::vector<PlantListEntry> list = List(3, true, true, true);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].count, 2);
}

// ---- Settings ----

TEST_F(PlantLabels, SettingsBlockInItsOrderAndItsReadingDefaults)
{
    PlantLabelSettings s;
    s.GenerateNewKeys = true;
    PersistStream out;
    s.Save(out);
    std::wstring expected;
    for (const wchar_t* line :
         {L"Version=100", L"PLW_Common=1", L"PLW_Botanical=0", L"PLW_Key=0", L"PLW_Qty=1", L"PLW_AddLeft=1",
          L"PLW_AddRight=1", L"PLW_LMargin=120", L"PRW_RMargin=120", L"PLW_MaxDist=360", L"PLW_Picture=1",
          L"PLW_LabelStyle=0", L"PLW_KeyFormat=0", L"PLW_KeySortBot=1", L"PLW_UniqueCovers=1"})
        expected += std::wstring(line) + L"\r\n";
    EXPECT_EQ(out.Text(), expected);
    // A version 99 block: its extra keys are read and dropped, the rest still lines up.
    PersistStream old(L"Version=99\nPLW_Common=0\nPLW_AddRight=1\nPLW_Height=12\nPLW_Font=Arial\nPLW_Style=2\n"
                      L"PLW_LMargin=99\nPLW_Picture=1\nPLW_PicSize=40\nPLW_LabelStyle=1\nPLW_KeyFormat=3\n");
    PlantLabelSettings loaded;
    loaded.Load(old);
    EXPECT_FALSE(loaded.PLW_Common);
    EXPECT_FLOAT_EQ(loaded.PLW_LMargin, 99);
    EXPECT_TRUE(loaded.PLW_Picture);
    EXPECT_EQ(loaded.PLW_LabelStyle, 1u);
    EXPECT_EQ(loaded.PLW_KeyFormat, 3u);
    // Missing keys: quantity and picture off, distance 600, sort by common name.
    EXPECT_FALSE(loaded.PLW_Qty);
    EXPECT_FLOAT_EQ(loaded.PLW_MaxDist, 600);
    EXPECT_FALSE(loaded.PLW_KeySortBot);
    // A style beyond the three reads as style 0.
    for (const wchar_t* text : {L"Version=100\nPLW_LabelStyle=3\n", L"Version=100\nPLW_LabelStyle=4294967295\n"}) {
        PersistStream foreign(text);
        PlantLabelSettings f;
        f.PLW_LabelStyle = 2;
        f.Load(foreign);
        EXPECT_EQ(f.PLW_LabelStyle, 0u) << text;
    }
}

// ---- Keys ----

TEST_F(PlantLabels, KeyFormats)
{
    const PlantListEntry entry(*AddPlant(0, 0, L"Red Maple"), nullptr, 0, false, true, true, false, false, true);
    struct Case
    {
        uint32_t format;
        int n;
        const wchar_t* key;
    };
    const Case cases[] = {{2, 0, L"a"},   {2, 25, L"z"},    {2, 26, L"aa"},   {2, 27, L"ab"}, {2, 51, L"az"},
                          {2, 52, L"ba"}, {2, 675, L"yz"},  {2, 676, L"aaa"}, {2, 702, L"aba"}, {4, 26, L"AA"},
                          {1, 0, L"a"},   {1, 25, L"z"},    {1, 26, L"a1"},   {1, 27, L"b1"}, {1, 52, L"a2"},
                          {3, 26, L"A1"}, {5, 0, L"1"},     {5, 9, L"10"},    {7, 27, L"ab"}, {0, 3, L"ACRU"}};
    for (const Case& c : cases)
        EXPECT_EQ(PlantLabelWizPage3::MakeKey(entry, c.format, c.n), c.key) << c.format << " " << c.n;
    EXPECT_EQ(MakePlantKey(L"Acer rubrum"), L"ACRU");
    EXPECT_EQ(MakePlantKey(L"Platanus x acerifolia"), L"PLAC");
    EXPECT_EQ(MakePlantKey(L"Hosta sp."), L"HOST");
    EXPECT_EQ(MakePlantKey(L"Ilex"), L"ILEX");
    EXPECT_EQ(MakePlantKey(L"Poa"), L"");
}

TEST_F(PlantLabels, ThirtyKindsGetLetterKeysAndUndoGivesTheOldOnesBack)
{
    std::vector<Plant*> plants;
    for (int i = 0; i < 30; ++i) {
        // Names sort as their numbers' values, so kind i is the i-th kind of the list.
        plants.push_back(AddPlant(10, 10, L"Kind", L"Genus species " + std::to_wstring(i + 1)));
        plants.back()->CustCommon = L"Kind " + std::wstring(1, wchar_t(L'A' + i % 26)) + (i < 26 ? L"" : L"z");
        plants.back()->PlantKey = L"old" + std::to_wstring(i);
    }
    PlantLabelSettings options = Options(1, 0);
    options.GenerateNewKeys = true;
    options.PLW_KeyFormat = 2;
    options.PLW_KeySortBot = true;
    Finish(options);
    const wchar_t* expected[] = {L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j",
                                 L"k", L"l", L"m", L"n", L"o", L"p", L"q", L"r", L"s", L"t",
                                 L"u", L"v", L"w", L"x", L"y", L"z", L"aa", L"ab", L"ac", L"ad"};
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(plants[size_t(i)]->PlantKey, expected[i]) << i;
    CommandStack::UndoCommand();
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(plants[size_t(i)]->PlantKey, L"old" + std::to_wstring(i)) << i;
}

TEST_F(PlantLabels, ExistingKeysStayAndShowInTheLabels)
{
    AddPlant(60, 60, L"Red Maple")->PlantKey = L"RM";
    PlantLabelSettings options = Options(1, 0);
    options.PLW_Key = true;
    Finish(options);
    const std::vector<Object*> labels = LabelsOnLayer();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_NE(PlainText(labels[0]).find(L"RM Red Maple"), std::wstring::npos);
}

// ---- Grouping ----

TEST_F(PlantLabels, GroupingByDistanceAndBounds)
{
    struct Case
    {
        uint32_t style;
        float bounds, distance;
        size_t labels;
        const char* what;
    };
    const Case cases[] = {
        {1, 12, 8, 1, "bounds wider than the gap: one group"},
        {1, 4, 8, 2, "neither bounds nor distance reach 10"},
        {1, 12, 0, 2, "distance 0: one label per plant"},
        {2, 12, 8, 2, "unique labels never group"},
        {0, 12, 8, 1, "edge columns group the same way"},
    };
    for (const Case& c : cases) {
        Plant* a = AddPlant(40, 50, L"Red Maple", L"Acer rubrum", c.bounds);
        Plant* b = AddPlant(50, 50, L"Red Maple", L"Acer rubrum", c.bounds);
        Finish(Options(c.style, c.distance));
        const std::vector<Object*> labels = LabelsOnLayer();
        EXPECT_EQ(labels.size(), c.labels) << c.what;
        if (labels.size() == 1)
            EXPECT_EQ(PlainText(labels[0]).rfind(L"(2) Red Maple", 0), 0u) << c.what;
        else
            for (Object* label : labels)
                EXPECT_EQ(PlainText(label).find(L"("), std::wstring::npos) << c.what;
        m_scene->RemoveObject(a);
        m_scene->RemoveObject(b);
    }
}

TEST_F(PlantLabels, AChainOfThousandsOfLikePlantsIsOneGroup)
{
    // Each plant reaches only its neighbours; the group is found without one call per member.
    for (int i = 0; i < 3000; ++i)
        AddPlant(float(i % 60) * 2.0f, float(i / 60) * 2.0f, L"Blue Fescue", L"Festuca glauca", 1);
    Finish(Options(1, 3));
    const std::vector<Object*> labels = LabelsOnLayer();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(PlainText(labels[0]).rfind(L"(3000) Blue Fescue", 0), 0u);
}

TEST_F(PlantLabels, PlantsOutsideTheTerrainAreLabelled)
{
    AddPlant(-500, -500, L"Birch");
    AddPlant(5000, 5000, L"Oak");
    Finish(Options(1, 0));
    EXPECT_EQ(LabelsOnLayer().size(), 2u);
}

// ---- Texts and placement ----

TEST_F(PlantLabels, LabelTexts)
{
    Plant* plant = AddPlant(0, 0, L"Red Maple 2");
    plant->PlantKey = L"ab";
    PlantLabelWizPage3 page;
    page.settings.PLW_Common = page.settings.PLW_Botanical = page.settings.PLW_Key = page.settings.PLW_Qty = true;
    EXPECT_EQ(page.LabelText(*plant, 3), L"(3) ab Red Maple\nAcer rubrum");
    EXPECT_EQ(page.LabelText(*plant, 1), L"ab Red Maple\nAcer rubrum");
    page.settings.PLW_Common = false;
    EXPECT_EQ(page.LabelText(*plant, 3), L"(3) ab Acer rubrum");
    page.settings.PLW_Qty = false;
    page.settings.PLW_Key = false;
    EXPECT_EQ(page.LabelText(*plant, 3), L"Acer rubrum");
}

TEST_F(PlantLabels, EdgeColumnsAndStacking)
{
    // Without a terrain the layout spans 120 in: columns at 20 and 100, middle 60.
    PlantLabelSettings options = Options(0, 0);
    options.PLW_LMargin = 20;
    options.PRW_RMargin = 20;
    Plant* left = AddPlant(30, 40, L"Aster");
    Plant* middle = AddPlant(60, 41, L"Birch");
    Plant* right = AddPlant(90, 42, L"Cedar");
    Finish(options);
    std::vector<Object*> labels = LabelsOnLayer();
    ASSERT_EQ(labels.size(), 3u);
    int onLeft = 0;
    for (Object* label : labels) {
        std::vector<Vec3> points;
        label->GetShape()->GetWorldPoints(points);
        ASSERT_GE(points.size(), 2u);
        const bool leftColumn = points.back().x < 60;
        onLeft += leftColumn;
        // The plant end is the plant's centre.
        const bool toMiddle = std::abs(points[0].x - middle->GetCenter().x) < 0.01f;
        if (toMiddle) {
            EXPECT_TRUE(leftColumn) << "a plant at mid x goes left";
        }
        if (std::abs(points[0].x - right->GetCenter().x) < 0.01f) {
            EXPECT_FALSE(leftColumn);
        }
        if (std::abs(points[0].x - left->GetCenter().x) < 0.01f) {
            // The first label of its column (smallest z) keeps its straight leader.
            EXPECT_EQ(points.size(), 2u);
        }
    }
    EXPECT_EQ(onLeft, 2);
    // The second label of the left column overlapped the first: moved down, with a bend.
    bool bent = false;
    for (Object* label : labels) {
        std::vector<Vec3> points;
        label->GetShape()->GetWorldPoints(points);
        if (points.size() != 3)
            continue;
        bent = true;
        EXPECT_NEAR(points[0].x, middle->GetCenter().x, 0.01f);
        // The label end started level with its plant, so segment A runs level at the moved end's
        // depth, from beside the label to above the plant: the bend lies on it.
        EXPECT_GT(points[2].z, points[0].z);
        EXPECT_NEAR(points[1].z, points[2].z, 1e-3);
        const float w = label->GetBounds3D().maxX - label->GetBounds3D().minX;
        EXPECT_GE(points[1].x, std::min(points[0].x, points[2].x) - 0.01f);
        EXPECT_LE(points[1].x, std::max(points[0].x, points[2].x + w / 4) + 0.01f);
    }
    EXPECT_TRUE(bent);
}

TEST_F(PlantLabels, OnlyTheLeftSideTakesEveryPlant)
{
    PlantLabelSettings options = Options(0, 0);
    options.PLW_AddRight = false;
    options.PLW_LMargin = 20;
    options.PRW_RMargin = 20;
    AddPlant(30, 40, L"Aster");
    AddPlant(100, 80, L"Cedar");
    Finish(options);
    const std::vector<Object*> labels = LabelsOnLayer();
    ASSERT_EQ(labels.size(), 2u);
    for (Object* label : labels) {
        // Left-column labels are left-aligned and stand with their left side at the margin.
        std::wstring alignment;
        label->GetProperty(21, alignment);
        EXPECT_EQ(alignment, L"0");
        std::vector<Vec3> points;
        label->GetShape()->GetWorldPoints(points);
        EXPECT_LT(points.back().x, 100.0f);
    }
}

// ---- Style ----

TEST_F(PlantLabels, LabelStyleDefaultsAndTheLookOfAnEarlierRun)
{
    struct Case
    {
        uint32_t style;
        bool picture, cover;
        const wchar_t* transparency;
    };
    for (const Case& c : {Case{2, false, true, L"50"}, Case{1, false, false, L"0"}, Case{0, true, false, L"0"},
                          Case{0, false, false, L"100"}}) {
        PlantLabelWizPage3 page;
        page.settings = Options(c.style, 0);
        page.settings.PLW_Picture = c.picture;
        page.settings.PLW_UniqueCovers = c.cover;
        PropList props;
        page.BuildLabelProps(props);
        EXPECT_FLOAT_EQ(std::stof(props.ValueOf(c.picture ? 33 : 30)), std::stof(c.transparency)) << c.style;
        // Edge columns draw a leader with an arrow head; labels over the plants neither.
        const std::wstring line = props.ValueOf(c.picture ? 21 : 15), arrow = props.ValueOf(c.picture ? 19 : 13);
        EXPECT_EQ(line.substr(0, 2), c.style == 0 ? L"1," : L"0,") << c.style;
        EXPECT_EQ(arrow == L"0", c.style != 0) << c.style;
        // Picture labels and labels over the plants get the circle outline; edge callouts none.
        EXPECT_EQ(props.ValueOf(c.picture ? 17 : 27), c.picture || c.style != 0 ? L"3" : L"0") << c.style;
    }
    // An earlier run's label on the layer lends its size and outline to the next run.
    AddPlant(60, 60, L"Aster");
    Finish(Options(0, 0));
    std::vector<Object*> labels = LabelsOnLayer();
    ASSERT_EQ(labels.size(), 1u);
    labels[0]->SetProperty(23, L"50");
    labels[0]->SetProperty(27, L"2");
    PlantLabelWizPage3 page;
    page.settings = Options(0, 0);
    PropList props;
    page.BuildLabelProps(props);
    EXPECT_FLOAT_EQ(std::stof(props.ValueOf(23)), 50);
    EXPECT_EQ(props.ValueOf(27), L"2");
    EXPECT_EQ(props.ValueOf(21), L"1");
}

// ---- The command ----

TEST_F(PlantLabels, TheCommandOwnsItsLayerAndReplacesTheLabelsOnIt)
{
    AddPlant(60, 60, L"Aster");
    Object* other = AddObject(ClassIds::Plant);
    other->AdvFlags &= ~Object::AdvMaterialList;
    other->Select(true);
    const int before = m_scene->layers.current;
    const int layersBefore = m_scene->layers.Count();
    Finish(Options(1, 0));
    const int layer = m_scene->layers.FindLayer(LoadStr(9707));
    ASSERT_GE(layer, 0);
    EXPECT_EQ(m_scene->layers.current, layer);
    ASSERT_EQ(LabelsOnLayer().size(), 1u);
    CommandStack::UndoCommand();
    EXPECT_EQ(m_scene->layers.FindLayer(LoadStr(9707)), -1);
    EXPECT_EQ(m_scene->layers.Count(), layersBefore);
    EXPECT_EQ(m_scene->layers.current, before);
    EXPECT_TRUE(other->IsSelected());
    CommandStack::RedoCommand();
    ASSERT_EQ(LabelsOnLayer().size(), 1u);
    // A hand-made label and a plant on the layer: the label goes, the plant stays.
    const int labelLayer = m_scene->layers.FindLayer(LoadStr(9707));
    Object* handMade = AddObject(ClassIds::CadPlantLabel, labelLayer);
    Object* kept = AddObject(ClassIds::Plant, labelLayer);
    kept->AdvFlags &= ~Object::AdvMaterialList;
    m_scene->layers.layers[size_t(labelLayer)].hidden = true;
    m_scene->layers.layers[size_t(labelLayer)].locked = true;
    m_design.boxes.clear();
    Finish(Options(1, 0));
    EXPECT_EQ(m_design.boxes, std::vector<int>{7063});
    std::vector<Object*> labels = LabelsOnLayer();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(std::count(labels.begin(), labels.end(), handMade), 0);
    EXPECT_TRUE(kept->HasState(Object::StateInList));
    EXPECT_FALSE(m_scene->layers.layers[size_t(labelLayer)].hidden);
    CommandStack::UndoCommand();
    EXPECT_TRUE(m_scene->layers.layers[size_t(labelLayer)].hidden);
    EXPECT_TRUE(m_scene->layers.layers[size_t(labelLayer)].locked);
    EXPECT_TRUE(handMade->HasState(Object::StateInList));
}

TEST_F(PlantLabels, HiddenLabelClassesAreShownWithTheirNotice)
{
    m_scene->GetObjectList().Filters().push_back(uint32_t(ClassIds::CadLabel) | 0x10000u);
    m_scene->GetObjectList().Filters().push_back(uint32_t(ClassIds::CadPlantLabel) | 0x20000u);
    AddPlant(60, 60, L"Aster");
    Finish(Options(1, 0));
    EXPECT_EQ(m_design.boxes, std::vector<int>{7064});
    EXPECT_TRUE(m_scene->GetObjectList().Filters().empty());
    CommandStack::UndoCommand();
    EXPECT_EQ(m_scene->GetObjectList().Filters().size(), 2u);
}

TEST_F(PlantLabels, ARunWithoutPlantsStillClearsTheOldLabels)
{
    Plant* plant = AddPlant(60, 60, L"Aster");
    Finish(Options(1, 0));
    ASSERT_EQ(LabelsOnLayer().size(), 1u);
    m_scene->RemoveObject(plant);
    Finish(Options(1, 0));
    EXPECT_TRUE(LabelsOnLayer().empty());
    m_scene->AddObject(plant);
}

TEST_F(PlantLabels, UndoGivesRowsAndFillsTheirKeysBack)
{
    PlantFill* fill = Fill({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 4);
    ASSERT_FALSE(fill->PlacedPlants().empty());
    Plant* kind = fill->Slots().Template(0);
    kind->PlantKey = L"OLD";
    fill->Rebuild();
    PlantLabelSettings options = Options(1, 0);
    options.GenerateNewKeys = true;
    options.PLW_KeyFormat = 5;
    Finish(options);
    EXPECT_EQ(kind->PlantKey, L"1");
    fill->Rebuild();
    for (const PlacedPlant& placed : fill->PlacedPlants())
        EXPECT_EQ(placed.plant->PlantKey, L"1");
    CommandStack::UndoCommand();
    EXPECT_EQ(kind->PlantKey, L"OLD");
    fill->Rebuild();
    for (const PlacedPlant& placed : fill->PlacedPlants())
        EXPECT_EQ(placed.plant->PlantKey, L"OLD");
}

} // namespace
