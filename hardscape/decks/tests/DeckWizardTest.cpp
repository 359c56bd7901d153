// The deck wizard's Finish: the deck of a deck-type file centred on the ground area in one
// undoable step, the house it is shown against left out, and nothing at all from a file that
// cannot be read or holds nothing to add.
#include "app/App.h"
#include "app/tests/LogCapture.h"
#include "document/Cmd.h"
#include "document/Scene.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/DeckStairs.h"
#include "hardscape/decks/DeckWizard.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "terrain/Terrain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

struct KeptDeckCommands : FakeDesignHost
{
    explicit KeptDeckCommands(Scene* open) : open(open) {}
    Scene* OpenDesign() override { return open; }
    void DoCommand(std::unique_ptr<Cmd> command) override
    {
        command->Do();
        done.push_back(std::move(command));
    }
    Scene* open;
    std::vector<std::unique_ptr<Cmd>> done;
};

class DeckWizardTest : public DesignFixture
{
};

std::string Shipped(const std::string& relative)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

} // namespace

TEST_F(DeckWizardTest, FinishCentresTheDeckAloneInOneStep)
{
    DataFolders folders;
    const std::string shipped = Shipped("data/deck_fence/deck_type/Deck1.sty");
    ASSERT_FALSE(shipped.empty());
    folders.WriteProgramFile("data/deck_fence/deck_type/Deck1.sty", shipped);
    KeptDeckCommands design(scene);
    ScopedHost<DesignHost> guard(design);
    const Vec3 ground = scene->GetTerrain()->GetExtent();
    const size_t before = scene->GetObjectList().UpdateOrder().size();
    // The user was looking at the design in perspective, the plan camera somewhere off the lot.
    Viewport viewport;
    viewport.Resize(400, 200);
    View view;
    view.SetViewport(&viewport);
    view.cameras[0].eye = {-500, 80, -500};
    view.cameras[0].target = {-500, 0, -500};
    view.currentView = 2;
    LogCapture capture;
    ASSERT_TRUE(DeckWizPage3::AddDeckType(DeckWizPage2::kFirstType, nullptr));
    // The plan shows the whole ground again, the new deck in its middle.
    EXPECT_EQ(view.currentView, 0);
    EXPECT_NEAR(view.cameras[0].target.x, ground.x / 2, 0.5f);
    EXPECT_NEAR(view.cameras[0].target.z, ground.z / 2, 0.5f);
    EXPECT_NEAR(view.cameras[0].eye.x, ground.x / 2, 0.5f);
    ASSERT_EQ(design.done.size(), 1u);
    // The log names the deck type the wizard added.
    const std::wstring log = capture.Text();
    const size_t line = log.rfind(L"Deck wizard: ");
    ASSERT_NE(line, std::wstring::npos);
    EXPECT_NE(log.substr(line, log.find(L'\n', line) - line).find(L"Deck1.sty"), std::wstring::npos);
    std::vector<Deck*> decks;
    for (Object* o : scene->GetObjectList().UpdateOrder()) {
        EXPECT_FALSE(o->IsKindOf(ClassIds::Building)) << "the house is left out";
        if (o->IsKindOf(Deck::kClassId))
            decks.push_back(static_cast<Deck*>(o));
    }
    ASSERT_EQ(decks.size(), 1u);
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), before + 1);
    decks[0]->Rebuild();
    Box3 box = kEmptyBox3;
    for (const Vec3& p : decks[0]->SampledOutline())
        Box3Extend(box, p);
    // The file's 192 x 144 deck lands on the middle of the ground area.
    EXPECT_NEAR((box.minX + box.maxX) / 2, ground.x / 2, 0.01f);
    EXPECT_NEAR((box.minZ + box.maxZ) / 2, ground.z / 2, 0.01f);
    EXPECT_NEAR(box.maxX - box.minX, 192.0f, 0.01f);
    EXPECT_FLOAT_EQ(decks[0]->Elevation, 30.0f);

    // One undo takes it away again.
    design.done[0]->Undo();
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), before);
}

TEST_F(DeckWizardTest, NothingToAddIsNoSuccessAndNoStep)
{
    DataFolders folders;
    // A deck type holding only a house.
    const std::wstring house = L"CustomDataOffset=0000000000000000\r\nFileVersion=512\r\n[SceneObjects]=0\r\n"
                               L"[Class]=Building\r\nIndex=1\r\nMagic=2\r\nLayer=0\r\n[Class]=END_OBJECTS\r\n"
                               L"FilterCount=0\r\n";
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : house)
        bytes += char(c & 0xFF), bytes += char(c >> 8);
    folders.WriteProgramFile("data/deck_fence/deck_type/House.sty", bytes);
    KeptDeckCommands design(scene);
    ScopedHost<DesignHost> guard(design);
    const size_t before = scene->GetObjectList().UpdateOrder().size();
    EXPECT_FALSE(DeckWizPage3::AddDeckType(L"data\\deck_fence\\deck_type\\House.sty", nullptr));
    EXPECT_FALSE(DeckWizPage3::AddDeckType(L"data\\deck_fence\\deck_type\\Missing.sty", nullptr));
    {
        // No deck type chosen: the log says so rather than naming an empty path.
        LogCapture capture;
        EXPECT_FALSE(DeckWizPage3::AddDeckType(L"", nullptr));
        EXPECT_NE(capture.Text().find(L"Deck wizard: (none)"), std::wstring::npos);
    }
    EXPECT_TRUE(design.done.empty());
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), before);
}

TEST_F(DeckWizardTest, DeckTypeWithStairsPastesBothAttachedInOneStep)
{
    DataFolders folders;
    const std::string shipped = Shipped("data/deck_fence/deck_type/Deck2.sty");
    ASSERT_FALSE(shipped.empty());
    folders.WriteProgramFile("data/deck_fence/deck_type/Deck2.sty", shipped);
    KeptDeckCommands design(scene);
    ScopedHost<DesignHost> guard(design);
    const size_t before = scene->GetObjectList().UpdateOrder().size();
    ASSERT_TRUE(DeckWizPage3::AddDeckType(L"data\\deck_fence\\deck_type\\Deck2.sty", nullptr));
    ASSERT_EQ(design.done.size(), 1u);
    Deck* deck = nullptr;
    DeckStairs* stairs = nullptr;
    for (Object* o : scene->GetObjectList().UpdateOrder()) {
        if (o->IsKindOf(Deck::kClassId))
            deck = static_cast<Deck*>(o);
        else if (o->IsKindOf(DeckStairs::kClassId))
            stairs = static_cast<DeckStairs*>(o);
    }
    ASSERT_NE(deck, nullptr);
    ASSERT_NE(stairs, nullptr);
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), before + 2);
    EXPECT_EQ(stairs->GetHost(), deck);
    EXPECT_EQ(stairs->Width, 48.0f);
    // The stairs stand on the pasted deck's edge away from the house.
    for (int k = 0; k < 3; ++k) {
        ++FrameCount;
        scene->Update();
    }
    Box3 box = kEmptyBox3;
    for (const Vec3& p : deck->SampledOutline())
        Box3Extend(box, p);
    EXPECT_NEAR(stairs->hostPosition.position.z, box.maxZ, 0.5f);
    EXPECT_NEAR(stairs->hostPosition.position.x, (box.minX + box.maxX) / 2, 0.5f);
    EXPECT_GE(stairs->TreadCount, 1);

    design.done[0]->Undo();
    EXPECT_EQ(scene->GetObjectList().UpdateOrder().size(), before);
}
