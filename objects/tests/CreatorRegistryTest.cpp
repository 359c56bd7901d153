/*
 * Checks the class registry against a table of 130 classes: id, name, base, whether an object can
 * be made, and the starting state word. The first test takes the whole table through the registry,
 * the creators and the objects they make; the others cover lookup by name, the slot an abstract
 * class takes, the fatal error for unknown classes and a few class bits. The registry's size is
 * compared with the table's, so a class added to the registry alone fails the first test.
 */
#include "app/App.h"
#include "core/tests/CoreHostOverlay.h"
#include "objects/Control.h"
#include "objects/ControlCreator.h"
#include "objects/CreatorRegistry.h"
#include "objects/Object.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cwchar>
#include <vector>

namespace {
// One expected row. The base is given by name and resolved through EntryNamed, so a row holds only
// its direct base and the longer ancestry follows from the other rows.
struct ClassEntry
{
    int id;
    const wchar_t* name;
    const wchar_t* base;  // direct base; null for Control
    bool creatable;
    // The state word a new object of the class starts with; 0 for controls that are no design
    // objects.
    uint32_t state;
};

// The fixed class table: ids are stored in designs, so every entry must stay where it is. The
// state words are the classes' own: what each class supports, bit by bit.
const ClassEntry kClassTable[] = {
    {1, L"Accent", L"Object", false, 0x234016},
    {2, L"AccentShape", L"Accent", true, 0x234016},
    {3, L"AccentStrip", L"Accent", true, 0x234016},
    {4, L"Accessory", L"Object", true, 0xBF4016},
    {5, L"AnimObj", L"Object", true, 0x810010},
    {6, L"AreaGrader", L"Object", true, 0x210010},
    {7, L"BuildingLight", L"WallObject", true, 0x270016},
    {8, L"BoxObj", L"GeomObj", true, 0xBD4016},
    {9, L"Building", L"Object", true, 0xB74016},
    {10, L"Butterfly", L"Effect", true, 0},
    {11, L"Cad3DLabel", L"CadObject", true, 0x040010},
    {12, L"CadDim", L"CadObject", true, 0x040010},
    {13, L"CadLabel", L"CadObject", true, 0x040010},
    {14, L"CadObject", L"Object", false, 0x040010},
    {15, L"CadOle", L"CadObject", true, 0x040010},
    {16, L"CadPlantLabel", L"CadObject", true, 0x040010},
    {17, L"CadPlantLegend", L"CadObject", true, 0x040010},
    {18, L"CadRadialDim", L"CadObject", true, 0x040010},
    {19, L"CadShape", L"CadObject", true, 0x040010},
    {20, L"CadLine", L"CadShape", true, 0x040010},
    {21, L"CadCurve", L"CadShape", true, 0x040010},
    {22, L"CadArc", L"CadShape", true, 0x040010},
    {23, L"CadPie", L"CadShape", true, 0x040010},
    {24, L"CadCircle", L"CadShape", true, 0x040010},
    {25, L"CadEllipse", L"CadShape", true, 0x040010},
    {26, L"CadRect", L"CadShape", true, 0x040010},
    {27, L"CadRoundRect", L"CadShape", true, 0x040010},
    {28, L"CadSymbol", L"CadObject", true, 0x060010},
    {29, L"CadText", L"CadObject", true, 0x040010},
    {30, L"CadQLegend", L"CadObject", true, 0x040010},
    {31, L"Character", L"Object", true, 0x890016},
    {32, L"Column", L"Accessory", true, 0xBF4016},
    {33, L"Compass", L"Object", true, 0x210028},
    {34, L"Contour", L"Object", true, 0x230010},
    {35, L"Control", nullptr, false, 0},
    {36, L"Curb", L"Sidewalk", true, 0x274816},
    {37, L"CurbRamp", L"Object", true, 0x270010},
    {38, L"CustomModel", L"Object", true, 0xAD4016},
    {39, L"Cylinder", L"GeomObj", true, 0xBD4016},
    {40, L"Deck", L"Object", true, 0xB75416},
    {41, L"DeckStairs", L"Object", true, 0x375016},
    {42, L"Dimension", L"Object", true, 0xA10010},
    {43, L"Door", L"WallObject", true, 0x270016},
    {44, L"Edging", L"Object", true, 0x274016},
    {45, L"Effect", L"Control", false, 0},
    {46, L"Extrusion", L"GeomObj", true, 0xBD4016},
    {47, L"Fence", L"Object", true, 0xA70016},
    {48, L"FenceGate", L"Object", true, 0x270016},
    {49, L"FireEffect", L"Effect", true, 0},
    {50, L"FishFood", L"Effect", true, 0},
    {51, L"Fountain", L"Waterfall", true, 0xBF4016},
    {52, L"GeomObj", L"Object", false, 0xBF4016},
    {53, L"Group", L"Object", true, 0x210010},
    {54, L"Guardrail", L"Object", true, 0x270016},
    {55, L"Hedge", L"Object", true, 0x270016},
    {56, L"HeightGrid", L"Object", true, 0x210010},
    {57, L"HeightMap", L"Object", true, 0x210010},
    {58, L"HeightPainter", L"Object", true, 0x210010},
    {59, L"HeightPainterRegion", L"Region", true, 0x010000},
    {60, L"JumpingJet", L"Accessory", true, 0xBB4012},
    {61, L"Lathe", L"GeomObj", true, 0xBD4016},
    {62, L"Leaf", L"Effect", true, 0},
    {63, L"Light", L"Accessory", true, 0xBF4016},
    {64, L"Loft", L"Object", true, 0xA50016},
    {65, L"LotBoundary", L"Object", true, 0x230010},
    {66, L"Object", L"Control", false, 0x270016},
    {67, L"Overlay", L"Region", true, 0x634010},
    {68, L"PanelFence", L"Object", true, 0xA70016},
    {69, L"PanelFenceGate", L"Object", true, 0x270016},
    {70, L"ParticleEmitter", L"Effect", true, 0},
    {71, L"PartObj", L"Accessory", true, 0xBD4016},
    {72, L"Path", L"Region", true, 0x634010},
    {73, L"PathGrader", L"Object", true, 0x210010},
    {74, L"Patio", L"Object", true, 0xB74C16},
    {75, L"PatioStairs", L"Object", true, 0xB75016},
    {76, L"ZezavAccessory", L"ZezavObject", true, 0x230010},
    {77, L"ZezavDesign", L"ZezavAccessory", true, 0x230010},
    {78, L"ZezavEdging", L"ZezavObject", true, 0x230010},
    {79, L"ZezavLight", L"ZezavAccessory", true, 0x230010},
    {80, L"ZezavMask", L"ZezavShape", true, 0x230010},
    {81, L"ZezavObject", L"Object", false, 0x230010},
    {82, L"ZezavPicture", L"ZezavShape", true, 0x230010},
    {83, L"ZezavPlant", L"ZezavPicture", true, 0x230010},
    {84, L"ZezavRegion", L"ZezavShape", true, 0x230010},
    {85, L"ZezavRetWall", L"ZezavObject", true, 0x230010},
    {86, L"ZezavShape", L"ZezavObject", false, 0x230010},
    {87, L"ZezavText", L"CadText", true, 0x040010},
    {88, L"Picture", L"Object", true, 0x270016},
    {89, L"Plant", L"Object", true, 0xAF0016},
    {90, L"PlantFill", L"Object", true, 0xA70016},
    {91, L"PlantRow", L"Object", true, 0xA70016},
    {92, L"Pond", L"Region", true, 0x775016},
    {93, L"Pool", L"Object", true, 0x375416},
    {94, L"PoolAccessory", L"Accessory", true, 0xBF4016},
    {95, L"PoolDecking", L"Object", true, 0xB74C16},
    {96, L"PoolLight", L"Light", true, 0xBF4016},
    {97, L"PoolSeat", L"Object", true, 0x270016},
    {98, L"PoolStairs", L"Object", true, 0x270016},
    {99, L"PoolWall", L"Object", true, 0xA74016},
    {100, L"PoolWater", L"Object", true, 0xA70010},
    {101, L"Railing", L"Object", true, 0xA70016},
    {102, L"Ramp", L"GeomObj", true, 0xBD4016},
    {103, L"RoamCam", L"Object", true, 0xA30010},
    {104, L"Region", L"Object", true, 0x634010},
    {105, L"RetWall", L"Object", true, 0xA74016},
    {106, L"Road", L"Region", true, 0x635816},
    {107, L"RoadAccessory", L"Accessory", true, 0xBF4016},
    {108, L"RoadDecal", L"Overlay", true, 0x634010},
    {109, L"RoadStripe", L"Object", true, 0x230012},
    {110, L"Rock", L"Accessory", true, 0xBF4016},
    {111, L"RockBorder", L"Object", true, 0xA74016},
    {112, L"Scene", L"Control", true, 0},
    {113, L"Sidewalk", L"Object", true, 0x274816},
    {114, L"Slope", L"Object", true, 0x210010},
    {115, L"SnowEffect", L"Effect", true, 0},
    {116, L"SoundEffect", L"Effect", true, 0},
    {117, L"SprinklerHead", L"Accessory", true, 0xBF0012},
    {118, L"SprinklerLine", L"Object", true, 0x230010},
    {119, L"StoneEdging", L"Object", true, 0xA74016},
    {120, L"Stream", L"Region", true, 0x775016},
    {121, L"StreetLight", L"Light", true, 0xBF4016},
    {122, L"StringLight", L"Object", true, 0xA30010},
    {123, L"StripLight", L"Object", true, 0x270016},
    {124, L"Terrain", L"Object", true, 0x210436},
    {125, L"Text", L"Object", true, 0x270016},
    {126, L"ToolMgr", L"Control", true, 0},
    {127, L"WallObject", L"Object", false, 0x270016},
    {128, L"WaterCurtain", L"Object", true, 0xA30010},
    {129, L"Waterfall", L"Accessory", true, 0xBF4016},
    {130, L"Window", L"WallObject", true, 0x270016},
};

// Exact, case-sensitive match; null when no row has the name. A misspelt base therefore ends the
// ancestor chain early and shows up as failed class tests for the bases left out.
const ClassEntry* EntryNamed(const wchar_t* name)
{
    for (const ClassEntry& entry : kClassTable) {
        if (std::wcscmp(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}

// Each entry of the class list expands to its fourth argument alone, which leaves an array of
// state words in list order. Ids start at 1, so the word of a class is read at its id minus 1:
// Plant, id 89, at index 88.
const uint32_t kListedStates[] = {
#define SODWICK_CLASS_ENTRY(Name, Creator, Creatable, State) State,
#include "objects/ControlClassList.inc"
};

// The class test must hold for the class and every base up to Control, and for nothing else.
// Every abstract class has a creatable descendant, so this checks the base of every entry.
void ExpectKindOfChain(const Control& control, const ClassEntry& entry)
{
    // Filled from the class itself up to Control, whose null base ends the walk. For Fountain it
    // holds 51, 129, 4, 66 and 35: the class, then Waterfall, Accessory, Object and Control.
    std::vector<int> chain;
    for (const ClassEntry* e = &entry; e; e = e->base ? EntryNamed(e->base) : nullptr)
        chain.push_back(e->id);
    // Asks about all 130 classes, not just the chain, so that a class claiming a foreign base
    // fails too. For Fountain 5 answers must be true and 125 false.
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
    // Slot 0 stays null so that a class id is its own index: 130 rows need 131 slots. The check is
    // an ASSERT because the loop below indexes the registry with the table's ids.
    ASSERT_EQ(registry.size(), std::size(kClassTable) + 1);
    EXPECT_EQ(registry[0], nullptr);
    for (const ClassEntry& entry : kClassTable) {
        SCOPED_TRACE(entry.id);
        ControlCreator* creator = registry[entry.id];
        ASSERT_NE(creator, nullptr);
        EXPECT_EQ(creator->ClassId(), entry.id);
        // Compares the characters; EXPECT_EQ would compare the two pointers.
        EXPECT_STREQ(creator->ClassName(), entry.name);
        // The abstract classes make no object: their word, which their subclasses start from,
        // is the class list's.
        EXPECT_EQ(kListedStates[entry.id - 1], entry.state) << std::hex << kListedStates[entry.id - 1];
        Control* control = App::CreateControl(entry.id);
        EXPECT_EQ(control != nullptr, entry.creatable);
        if (!control) {
            // Even a creation that yields nothing takes a slot, as AbstractClassesLeaveANullSlot
            // checks. The handle here is put together from the last index of the table and must
            // resolve to null.
            EXPECT_EQ(App::ResolveHandle({static_cast<int>(App::ObjectTableSize()) - 1, 0}),
                      nullptr);
            continue;
        }
        // The object answers for itself here; the creator's id and name were checked above, and
        // the two could disagree.
        EXPECT_EQ(control->ClassId(), entry.id);
        EXPECT_STREQ(control->ClassName(), entry.name);
        ExpectKindOfChain(*control, entry);
        EXPECT_EQ(control->IsObject(), control->IsKindOf(ClassIds::Object));
        // GetState is reached through Object, so other controls are not cast. For them the table's
        // word itself must be 0, which catches a row that claims a state for a class such as
        // Scene.
        if (control->IsObject())
            EXPECT_EQ(static_cast<Object*>(control)->GetState(), entry.state)
                << std::hex << static_cast<Object*>(control)->GetState() << " instead of " << entry.state;
        else
            EXPECT_EQ(entry.state, 0u);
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
    // The Find functions report an unknown class with null, unlike App::CreateControl, which
    // UnknownClassesAreFatal expects to end the program. 0 is the empty slot and 131 is one past
    // the last id.
    EXPECT_EQ(FindCreatorByName(L"NoSuchClass"), nullptr);
    EXPECT_EQ(FindCreator(0), nullptr);
    EXPECT_EQ(FindCreator(131), nullptr);
}

TEST(CreatorRegistry, AbstractClassesLeaveANullSlot)
{
    for (int id : {ClassIds::Control, ClassIds::Object, ClassIds::Effect, ClassIds::CadObject,
                    ClassIds::WallObject}) {
        // A freed slot may be reused, so count the slots in use rather than the table's size.
        const size_t before = App::ObjectTableSlotsInUse();
        EXPECT_EQ(App::CreateControl(id), nullptr);
        // The null result still uses up one slot. The count is taken afresh for each id, so slots
        // taken in earlier rounds do not matter.
        EXPECT_EQ(App::ObjectTableSlotsInUse(), before + 1);
    }
}

TEST(CreatorRegistry, UnknownClassesAreFatal)
{
    // The program's fatal error ends the process with its message.
    struct Ending : CoreHostOverlay
    {
        // The override has to end the process: EXPECT_EXIT runs its statement in a child process
        // and fails if the statement returns.
        void FatalError(const std::string& message) override
        {
            // EXPECT_EXIT matches its pattern against what the child wrote to stderr, so the
            // message must go there.
            std::fprintf(stderr, "%s\n", message.c_str());
            // Ends at once, without exit handlers or static destructors, and with the code that
            // ExitedWithCode looks for.
            std::_Exit(EXIT_FAILURE);
        }
    } ending;
    // This id and the 131 below lie on either side of the valid range, 1 to 130.
    EXPECT_EXIT(App::CreateControl(0), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Control class 0 not found");
    EXPECT_EXIT(App::CreateControl(131), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Control class 131 not found");
    // One letter more than the valid name Plant: a name has to match in full, not by its
    // beginning.
    EXPECT_EXIT(App::CreateControlByName(L"Plants"), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Control class Plants not found");
}

TEST(CreatorRegistry, ClassBitsOfSpecialClasses)
{
    // The casts in this test rely on the table: Terrain, Plant and CadLine descend from Object.
    EXPECT_TRUE(static_cast<Object*>(App::CreateControl(ClassIds::Terrain))->IsTerrain());
    EXPECT_FALSE(static_cast<Object*>(App::CreateControl(ClassIds::Plant))->IsTerrain());
    // Scene sits directly under Control and Butterfly under Effect, so neither has Object among
    // its bases.
    EXPECT_FALSE(App::CreateControl(ClassIds::Scene)->IsObject());
    EXPECT_FALSE(App::CreateControl(ClassIds::Butterfly)->IsObject());
    auto* label = static_cast<Object*>(App::CreateControl(ClassIds::CadLine));
    // 0x403 has bits 0, 1 and 10 set. The mask is compared whole, so an extra bit fails as well as
    // a missing one.
    EXPECT_EQ(label->GetPassMask(), 0x403u);
}
