#include "app/App.h"
#include "objects/Control.h"
#include "objects/ControlCreator.h"
#include "objects/CreatorRegistry.h"
#include "objects/Object.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cwchar>
#include <vector>

namespace {
struct ClassEntry
{
    int id;
    const wchar_t* name;
    const wchar_t* base;  // direct base; null for Control
    bool creatable;
};

// The fixed class table: ids are stored in designs, so every entry must stay where it is.
const ClassEntry kClassTable[] = {
    {1, L"Accent", L"Object", false},
    {2, L"AccentShape", L"Accent", true},
    {3, L"AccentStrip", L"Accent", true},
    {4, L"Accessory", L"Object", true},
    {5, L"AnimObj", L"Object", true},
    {6, L"AreaGrader", L"Object", true},
    {7, L"BuildingLight", L"WallObject", true},
    {8, L"BoxObj", L"GeomObj", true},
    {9, L"Building", L"Object", true},
    {10, L"Butterfly", L"Effect", true},
    {11, L"Cad3DLabel", L"CadObject", true},
    {12, L"CadDim", L"CadObject", true},
    {13, L"CadLabel", L"CadObject", true},
    {14, L"CadObject", L"Object", false},
    {15, L"CadOle", L"CadObject", true},
    {16, L"CadPlantLabel", L"CadObject", true},
    {17, L"CadPlantLegend", L"CadObject", true},
    {18, L"CadRadialDim", L"CadObject", true},
    {19, L"CadShape", L"CadObject", true},
    {20, L"CadLine", L"CadShape", true},
    {21, L"CadCurve", L"CadShape", true},
    {22, L"CadArc", L"CadShape", true},
    {23, L"CadPie", L"CadShape", true},
    {24, L"CadCircle", L"CadShape", true},
    {25, L"CadEllipse", L"CadShape", true},
    {26, L"CadRect", L"CadShape", true},
    {27, L"CadRoundRect", L"CadShape", true},
    {28, L"CadSymbol", L"CadObject", true},
    {29, L"CadText", L"CadObject", true},
    {30, L"CadQLegend", L"CadObject", true},
    {31, L"Character", L"Object", true},
    {32, L"Column", L"Accessory", true},
    {33, L"Compass", L"Object", true},
    {34, L"Contour", L"Object", true},
    {35, L"Control", nullptr, false},
    {36, L"Curb", L"Sidewalk", true},
    {37, L"CurbRamp", L"Object", true},
    {38, L"CustomModel", L"Object", true},
    {39, L"Cylinder", L"GeomObj", true},
    {40, L"Deck", L"Object", true},
    {41, L"DeckStairs", L"Object", true},
    {42, L"Dimension", L"Object", true},
    {43, L"Door", L"WallObject", true},
    {44, L"Edging", L"Object", true},
    {45, L"Effect", L"Control", false},
    {46, L"Extrusion", L"GeomObj", true},
    {47, L"Fence", L"Object", true},
    {48, L"FenceGate", L"Object", true},
    {49, L"FireEffect", L"Effect", true},
    {50, L"FishFood", L"Effect", true},
    {51, L"Fountain", L"Waterfall", true},
    {52, L"GeomObj", L"Object", false},
    {53, L"Group", L"Object", true},
    {54, L"Guardrail", L"Object", true},
    {55, L"Hedge", L"Object", true},
    {56, L"HeightGrid", L"Object", true},
    {57, L"HeightMap", L"Object", true},
    {58, L"HeightPainter", L"Object", true},
    {59, L"HeightPainterRegion", L"Region", true},
    {60, L"JumpingJet", L"Accessory", true},
    {61, L"Lathe", L"GeomObj", true},
    {62, L"Leaf", L"Effect", true},
    {63, L"Light", L"Accessory", true},
    {64, L"Loft", L"Object", true},
    {65, L"LotBoundary", L"Object", true},
    {66, L"Object", L"Control", false},
    {67, L"Overlay", L"Region", true},
    {68, L"PanelFence", L"Object", true},
    {69, L"PanelFenceGate", L"Object", true},
    {70, L"ParticleEmitter", L"Effect", true},
    {71, L"PartObj", L"Accessory", true},
    {72, L"Path", L"Region", true},
    {73, L"PathGrader", L"Object", true},
    {74, L"Patio", L"Object", true},
    {75, L"PatioStairs", L"Object", true},
    {76, L"ZezavAccessory", L"ZezavObject", true},
    {77, L"ZezavDesign", L"ZezavAccessory", true},
    {78, L"ZezavEdging", L"ZezavObject", true},
    {79, L"ZezavLight", L"ZezavAccessory", true},
    {80, L"ZezavMask", L"ZezavShape", true},
    {81, L"ZezavObject", L"Object", false},
    {82, L"ZezavPicture", L"ZezavShape", true},
    {83, L"ZezavPlant", L"ZezavPicture", true},
    {84, L"ZezavRegion", L"ZezavShape", true},
    {85, L"ZezavRetWall", L"ZezavObject", true},
    {86, L"ZezavShape", L"ZezavObject", false},
    {87, L"ZezavText", L"CadText", true},
    {88, L"Picture", L"Object", true},
    {89, L"Plant", L"Object", true},
    {90, L"PlantFill", L"Object", true},
    {91, L"PlantRow", L"Object", true},
    {92, L"Pond", L"Region", true},
    {93, L"Pool", L"Object", true},
    {94, L"PoolAccessory", L"Accessory", true},
    {95, L"PoolDecking", L"Object", true},
    {96, L"PoolLight", L"Light", true},
    {97, L"PoolSeat", L"Object", true},
    {98, L"PoolStairs", L"Object", true},
    {99, L"PoolWall", L"Object", true},
    {100, L"PoolWater", L"Object", true},
    {101, L"Railing", L"Object", true},
    {102, L"Ramp", L"GeomObj", true},
    {103, L"RoamCam", L"Object", true},
    {104, L"Region", L"Object", true},
    {105, L"RetWall", L"Object", true},
    {106, L"Road", L"Region", true},
    {107, L"RoadAccessory", L"Accessory", true},
    {108, L"RoadDecal", L"Overlay", true},
    {109, L"RoadStripe", L"Object", true},
    {110, L"Rock", L"Accessory", true},
    {111, L"RockBorder", L"Object", true},
    {112, L"Scene", L"Control", true},
    {113, L"Sidewalk", L"Object", true},
    {114, L"Slope", L"Object", true},
    {115, L"SnowEffect", L"Effect", true},
    {116, L"SoundEffect", L"Effect", true},
    {117, L"SprinklerHead", L"Accessory", true},
    {118, L"SprinklerLine", L"Object", true},
    {119, L"StoneEdging", L"Object", true},
    {120, L"Stream", L"Region", true},
    {121, L"StreetLight", L"Light", true},
    {122, L"StringLight", L"Object", true},
    {123, L"StripLight", L"Object", true},
    {124, L"Terrain", L"Object", true},
    {125, L"Text", L"Object", true},
    {126, L"ToolMgr", L"Control", true},
    {127, L"WallObject", L"Object", false},
    {128, L"WaterCurtain", L"Object", true},
    {129, L"Waterfall", L"Accessory", true},
    {130, L"Window", L"WallObject", true},
};

const ClassEntry* EntryNamed(const wchar_t* name)
{
    for (const ClassEntry& entry : kClassTable) {
        if (std::wcscmp(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}

// The class test must hold for the class and every base up to Control, and for nothing else.
// Every abstract class has a creatable descendant, so this checks the base of every entry.
void ExpectKindOfChain(const Control& control, const ClassEntry& entry)
{
    std::vector<int> chain;
    for (const ClassEntry* e = &entry; e; e = e->base ? EntryNamed(e->base) : nullptr)
        chain.push_back(e->id);
    for (const ClassEntry& other : kClassTable) {
        const bool inChain = std::find(chain.begin(), chain.end(), other.id) != chain.end();
        EXPECT_EQ(control.IsKindOf(other.id), inChain)
            << "class " << entry.id << " tested for " << other.id;
    }
}
} // namespace

TEST(CreatorRegistry, ListsEveryClassInTheFixedOrder)
{
    const CreatorRegistry& registry = GetCreatorRegistry();
    ASSERT_EQ(registry.size(), std::size(kClassTable) + 1);
    EXPECT_EQ(registry[0], nullptr);
    for (const ClassEntry& entry : kClassTable) {
        SCOPED_TRACE(entry.id);
        ControlCreator* creator = registry[entry.id];
        ASSERT_NE(creator, nullptr);
        EXPECT_EQ(creator->ClassId(), entry.id);
        EXPECT_STREQ(creator->ClassName(), entry.name);
        Control* control = App::CreateControl(entry.id);
        EXPECT_EQ(control != nullptr, entry.creatable);
        if (!control) {
            EXPECT_EQ(App::ResolveHandle({static_cast<int>(App::ObjectTableSize()) - 1, 0}),
                      nullptr);
            continue;
        }
        EXPECT_EQ(control->ClassId(), entry.id);
        EXPECT_STREQ(control->ClassName(), entry.name);
        ExpectKindOfChain(*control, entry);
        EXPECT_EQ(control->IsObject(), control->IsKindOf(ClassIds::Object));
        EXPECT_EQ(App::ResolveHandle(control->Handle()), control);
        App::QueueControlDeletion(control);
    }
    App::DeletePendingControls();
}

TEST(CreatorRegistry, CreatesByNameInAnyLetterCase)
{
    for (const wchar_t* name : {L"Plant", L"plant", L"PLANT", L"pLaNt"}) {
        Control* control = App::CreateControlByName(name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ClassId(), ClassIds::Plant);
        EXPECT_TRUE(control->IsObject());
    }
    EXPECT_EQ(FindCreatorByName(L"NoSuchClass"), nullptr);
    EXPECT_EQ(FindCreator(0), nullptr);
    EXPECT_EQ(FindCreator(131), nullptr);
}

TEST(CreatorRegistry, AbstractClassesLeaveANullSlot)
{
    for (int id : {ClassIds::Control, ClassIds::Object, ClassIds::Effect, ClassIds::CadObject,
                    ClassIds::WallObject}) {
        const size_t before = App::ObjectTableSize();
        EXPECT_EQ(App::CreateControl(id), nullptr);
        EXPECT_EQ(App::ObjectTableSize(), before + 1);
    }
}

TEST(CreatorRegistry, UnknownClassesAreFatal)
{
    EXPECT_EXIT(App::CreateControl(0), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Control class 0 not found");
    EXPECT_EXIT(App::CreateControl(131), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Control class 131 not found");
    EXPECT_EXIT(App::CreateControlByName(L"Plants"), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Control class Plants not found");
}

TEST(CreatorRegistry, ClassBitsOfSpecialClasses)
{
    auto state = [](int id) {
        Object* object = static_cast<Object*>(App::CreateControl(id));
        return object->GetState();
    };
    EXPECT_EQ(state(ClassIds::Plant), Object::kInitialState);
    const uint32_t compass = state(ClassIds::Compass);
    EXPECT_TRUE(compass & Object::StateNoSelectAll);
    EXPECT_FALSE(compass & Object::StateSaved);
    EXPECT_TRUE(state(ClassIds::Terrain) & Object::StateSingleInstance);
    EXPECT_TRUE(static_cast<Object*>(App::CreateControl(ClassIds::Terrain))->IsTerrain());
    EXPECT_FALSE(static_cast<Object*>(App::CreateControl(ClassIds::Plant))->IsTerrain());
    EXPECT_TRUE(state(ClassIds::Road) & Object::StateNeverSnow);
    EXPECT_TRUE(state(ClassIds::Road) & Object::StateGroundLike);
    EXPECT_FALSE(App::CreateControl(ClassIds::Scene)->IsObject());
    EXPECT_FALSE(App::CreateControl(ClassIds::Butterfly)->IsObject());
    auto* label = static_cast<Object*>(App::CreateControl(ClassIds::CadLine));
    EXPECT_EQ(label->GetPassMask(), 0x403u);
}
