// The light profile wizard's pages: the chosen file converted into a temporary profile, the
// destination proposed and checked against the custom profile folder, and Finish, which copies
// the profile and makes it the profile of new lights.
#include "app/tests/LogCapture.h"
#include "core/ProgramClock.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/PathUtils.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "lights/BuildingLight.h"
#include "lights/IesWizard.h"
#include "lights/Light.h"
#include "lights/PoolLight.h"
#include "lights/StreetLight.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A profile as a lamp maker ships it: 37 vertical angles, four planes, even light.
std::string IesWizardLampText()
{
    // The numbers in this header must agree with the loops below: 37 vertical angles are 0 to 180
    // in steps of 5 (180 / 5 + 1), and 4 is the number of planes. The file therefore holds 4 * 37
    // = 148 candela values, all 100. Changing a loop without the header would make the file
    // contradict itself.
    std::string text = "IESNA:LM-63-2002\r\n[TEST] lamp\r\nTILT=NONE\r\n1 1000 1 37 4 1 1 0 0 0\r\n1 1 30\r\n";
    for (int a = 0; a <= 180; a += 5)
        text += std::to_string(a) + " ";
    text += "\r\n0 90 180 270\r\n";
    for (int plane = 0; plane < 4; ++plane) {
        for (int a = 0; a <= 180; a += 5)
            text += "100 ";
        text += "\r\n";
    }
    return text;
}

// Gives the wizard's pages real folders on disk and a design host that records instead of showing.
// The pages are plain objects here, made and called by the tests in the order a user would go
// through them, and later pages read the earlier ones through the pointers they are given.
class IesWizard : public DesignFixture
{
protected:
    // Messages are kept as "number:argument", so one comparison checks both which text was asked
    // for and which path it names.
    struct Boxes : FakeDesignHost
    {
        int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t, WindowHandle) override
        {
            shown.push_back(std::to_wstring(stringId) + L":" + std::wstring(argument));
            return 7; // IDNO
        }
        void ErrorBoxRes(int stringId, std::wstring_view argument, WindowHandle) override
        {
            shown.push_back(std::to_wstring(stringId) + L":" + std::wstring(argument));
        }
        // Returns no texture, so a successful finish in these tests also shows that the wizard
        // does not depend on the reload giving one.
        Texture* LoadTexture(const std::wstring& path, uint32_t flags) override
        {
            loads.push_back({path, flags});
            return nullptr;
        }
        std::vector<std::wstring> shown;
        std::vector<std::pair<std::wstring, uint32_t>> loads;
    };

    void SetUp() override
    {
        DesignFixture::SetUp();
        folders = std::make_unique<DataFolders>();
        StringTable::LoadProgram("designer");
        guard = std::make_unique<ScopedHost<DesignHost>>(boxes);
        lamp = FromNativePath((folders->Root() / "stick" / "lamp.ies").string());
        DataFolders::WriteFile(NativePath(lamp), IesWizardLampText());
    }
    // The host goes first and then the folders, before the base class ends its design.
    void TearDown() override
    {
        guard.reset();
        folders.reset();
        DesignFixture::TearDown();
    }
    std::wstring Custom() const { return CustomDataFolder() + L"light\\profile\\Custom\\"; }

    Boxes boxes;
    std::unique_ptr<DataFolders> folders;
    std::unique_ptr<ScopedHost<DesignHost>> guard;
    std::wstring lamp;
};

} // namespace

TEST_F(IesWizard, ALampFileBecomesTheNextTemporaryProfileAndProposesItsNameInTheCustomFolder)
{
    IesWizPage2 source;
    // Read before the import, which moves the counter on: from 5, the temporary file is temp6.dds.
    const uint32_t counter = ProgramRunningCounter;
    // Has to exist before the import, or the line logged by it would be missed.
    LogCapture capture;
    ASSERT_TRUE(source.ImportChosen(lamp));
    const std::wstring temporary = CustomDataFolder() + L"temp\\temp" + std::to_wstring(counter + 1) + L".dds";
    EXPECT_EQ(source.ConvertedPath(), ResolvePath(temporary));
    EXPECT_TRUE(std::filesystem::is_regular_file(NativePath(temporary)));
    EXPECT_EQ(source.sourcePath, lamp);
    const std::string importing = "Importing " + NativePath(lamp).string() + " to " + NativePath(temporary).string();
    EXPECT_NE(capture.Text().find(Utf8ToWide(importing)), std::wstring::npos) << WideToUtf8(capture.Text());
    EXPECT_TRUE(boxes.shown.empty());
    // Forward only with a profile; back to the welcome page.
    EXPECT_EQ(source.OnWizardNext(), 0);
    // The handlers answer 0 to go on to the next page, -1 to stay, or the template id of the page
    // to go to. A page on which nothing was imported answers -1.
    EXPECT_EQ(source.OnWizardBack(), IesWizPage1::kTemplateId);
    EXPECT_EQ(IesWizPage2().OnWizardNext(), -1);

    // Until the page has been shown it has no destination and will not go forward. OnShow proposes
    // one from the source page's file name and makes the custom folder, but not the file.
    IesWizPage3 destination(&source);
    EXPECT_EQ(destination.OnWizardNext(), -1);
    destination.OnShow();
    EXPECT_EQ(destination.destinationPath, Custom() + L"lamp.dds");
    EXPECT_EQ(destination.ShownName(), L"lamp");
    EXPECT_TRUE(std::filesystem::is_directory(NativePath(Custom())));
    EXPECT_FALSE(std::filesystem::exists(NativePath(destination.destinationPath))) << "nothing before Finish";
    EXPECT_EQ(destination.OnWizardNext(), 0);
    // Back and forth again: the destination once set is kept.
    source.sourcePath = L"/media/stick/other.ies";
    destination.OnShow();
    EXPECT_EQ(destination.destinationPath, Custom() + L"lamp.dds");
}

TEST_F(IesWizard, AFileThatIsNoProfileIsRefusedAndTheEarlierChoiceStays)
{
    IesWizPage2 source;
    ASSERT_TRUE(source.ImportChosen(lamp));
    const std::wstring converted = source.ConvertedPath();
    const std::wstring junk = FromNativePath((folders->Root() / "notes.ies").string());
    DataFolders::WriteFile(NativePath(junk), "shopping list\r\n");
    // The source name and the converted path must change together or not at all: the destination
    // page proposes its name from the first, and Finish copies the file of the second. A refusal
    // that changed one of them would save one lamp under another's name.
    EXPECT_FALSE(source.ImportChosen(junk));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], L"10130:" + ShownPath(junk));
    EXPECT_EQ(source.sourcePath, lamp);
    // A file that does not exist is refused in the same way as one with the wrong content.
    EXPECT_FALSE(source.ImportChosen(lamp + L"gone"));
    EXPECT_EQ(source.sourcePath, lamp);
    // The earlier conversion is still the page's profile, its file still there.
    EXPECT_EQ(source.ConvertedPath(), converted);
    EXPECT_TRUE(std::filesystem::is_regular_file(NativePath(converted)));
}

TEST_F(IesWizard, ATemporaryNameAlreadyTakenIsSkippedAndLeftAsItIs)
{
    const uint32_t counter = ProgramRunningCounter;
    // With the counter at 5, temp6.dds is taken by a link and the import must settle on temp7.dds.
    // Writing to temp6.dds would go through the link into precious.txt.
    const std::filesystem::path taken =
        NativePath(CustomDataFolder() + L"temp\\temp" + std::to_wstring(counter + 1) + L".dds");
    const std::filesystem::path outside = folders->Root() / "precious.txt";
    DataFolders::WriteFile(outside, "keep me");
    // No import has run in this test yet, so the temporary folder is made here for the link to go
    // in.
    std::filesystem::create_directories(taken.parent_path());
    std::filesystem::create_symlink(outside, taken);
    IesWizPage2 source;
    ASSERT_TRUE(source.ImportChosen(lamp));
    EXPECT_EQ(source.ConvertedPath(),
              ResolvePath(CustomDataFolder() + L"temp\\temp" + std::to_wstring(counter + 2) + L".dds"));
    EXPECT_EQ(DataFolders::ReadFile(outside), "keep me");
}

TEST_F(IesWizard, OnlyADestinationInTheCustomFolderOrBelowIsTakenAndAlwaysAsADdsFile)
{
    // Made without a source page, as the destinations are given directly.
    IesWizPage3 destination;
    destination.OnShow();
    struct Case
    {
        std::wstring chosen;
        std::wstring taken; // empty: refused with 6570
    };
    const Case cases[] = {
        {Custom() + L"lamp.dds", Custom() + L"lamp.dds"},
        {Custom() + L"Porch\\lamp.dds", Custom() + L"Porch\\lamp.dds"},
        // The dialog's type may have given ".ies" to the typed name.
        {Custom() + L"lamp.ies", Custom() + L"lamp.dds"},
        // A prefix is no folder, and ".." leads out of it.
        {Custom() + L"..\\lamp.dds", L""},
        {CustomDataFolder() + L"light\\profile\\Custom2\\lamp.dds", L""},
        {FromNativePath((folders->Root() / "lamp.dds").string()), L""},
    };
    for (const Case& c : cases) {
        // Both are emptied for each case: an accepted path left from the case before would look
        // like a refusal that had stored something, and an old message would spoil the count.
        boxes.shown.clear();
        destination.destinationPath.clear();
        const bool taken = destination.SetDestination(c.chosen);
        EXPECT_EQ(taken, !c.taken.empty()) << WideToUtf8(c.chosen);
        if (taken) {
            // Compared as native paths, so the check is on the file named and not on how its path
            // is written.
            EXPECT_EQ(NativePath(destination.destinationPath), NativePath(c.taken)) << WideToUtf8(c.chosen);
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            EXPECT_TRUE(destination.destinationPath.empty());
            ASSERT_EQ(boxes.shown.size(), 1u);
            // The message names the folder that is allowed, not the path that was refused.
            EXPECT_EQ(boxes.shown[0], L"6570:" + ShownPath(Custom()));
        }
    }
}

TEST_F(IesWizard, FinishCopiesTheProfileReloadsItAndNamesItForNewLightsButNotStreetLights)
{
    IesWizPage2 source;
    ASSERT_TRUE(source.ImportChosen(lamp));
    IesWizPage3 destination(&source);
    destination.OnShow();
    IesWizPage4 finish(&source, &destination);
    Light::InitClassDefaults();
    BuildingLight::InitClassDefaults();
    PoolLight::InitClassDefaults();
    StreetLight::InitClassDefaults();
    // The first three tables are the ones the finish changes, and the street lights' comes last,
    // so the loop below can stop at 3 and the fourth be checked for staying as it was.
    PropList* tables[] = {&Light::DefaultProps(), &BuildingLight::DefaultProps(), &PoolLight::DefaultProps(),
                          &StreetLight::DefaultProps()};
    std::wstring kept[4];
    for (int i = 0; i < 4; ++i)
        kept[i] = tables[i]->ValueOf(109);

    // CanFinish is not just a question: it copies the file, reloads the texture and sets the
    // defaults, and its answer says whether the wizard may close.
    ASSERT_TRUE(finish.CanFinish());
    EXPECT_EQ(DataFolders::ReadFile(NativePath(destination.destinationPath)),
              DataFolders::ReadFile(NativePath(source.ConvertedPath())));
    const std::wstring stored = MakeRelativePath(destination.destinationPath);
    // The stored form is relative to the user's folder, so that the design finds it on another
    // machine.
    EXPECT_EQ(CompareNoCase(stored, L"Custom Data\\light\\profile\\Custom\\lamp.dds"), 0) << WideToUtf8(stored);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tables[i]->ValueOf(109), stored) << i;
    EXPECT_EQ(tables[3]->ValueOf(109), kept[3]);
    // One load, asked for by the same relative name that the tables store and with the reload
    // flag, so that a texture already loaded under this name is read again from the new file.
    ASSERT_EQ(boxes.loads.size(), 1u);
    EXPECT_EQ(boxes.loads[0].first, stored);
    EXPECT_EQ(boxes.loads[0].second, kTexReload);
    EXPECT_TRUE(boxes.shown.empty());

    // A destination that cannot be written: the error names it and the wizard stays open.
    std::filesystem::permissions(NativePath(destination.destinationPath), std::filesystem::perms::owner_read);
    // The converted file is still in place, so the read-only destination alone makes this second
    // finish fail. The list of messages was empty until now, which is why exactly one is expected.
    EXPECT_FALSE(finish.CanFinish());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], L"7033:" + ShownPath(destination.destinationPath));
    std::filesystem::permissions(NativePath(destination.destinationPath), std::filesystem::perms::owner_all);

    // Puts the class tables back as they were, since they are shared with the tests that run after
    // this one.
    for (int i = 0; i < 4; ++i)
        if (Prop* row = tables[i]->Find(109))
            row->value = kept[i];
}
