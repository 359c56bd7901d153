// The wizard commands of the main frame: one table of commands, help topics and pages, the
// pages the program registers at start-up, and one run torn down pages first, last to first.
#include "app/WizardCommands.h"
#include "app/App.h"
#include "app/tests/LogFixture.h"
#include "import/CadWizard.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowHandle.h"
#include "ui/WizardDialog.h"
#include "ui/WizardPage.h"
#include "ui/tests/WizardTextWalk.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

class WizardCommandsTest : public LogFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        LogFixture::SetUp();
        App::InitDefaultFolders();
        App::InstallServices();
    }
    void TearDown() override
    {
        SetModalHook({});
        WizardCommands::UnregisterPages(1905);
        App::SetFontList({});
        LogFixture::TearDown();
    }
};

// A page that notes when it goes, and whether the frame of its run was still there.
class WizardCommandsNotedPage final : public WizardPage
{
public:
    WizardCommandsNotedPage(int id, std::vector<int>& gone, const WizardCommands::Run* const* run,
                            std::vector<bool>& frameThere)
        : WizardPage(id, 200, 100), m_gone(gone), m_run(run), m_frameThere(frameThere)
    {
    }
    ~WizardCommandsNotedPage() override
    {
        m_gone.push_back(pageId);
        m_frameThere.push_back(*m_run && (*m_run)->Frame() != nullptr);
    }

private:
    std::vector<int>& m_gone;
    const WizardCommands::Run* const* m_run;
    std::vector<bool>& m_frameThere;
};

} // namespace

TEST_F(WizardCommandsTest, EveryWizardHasItsHelpTopic)
{
    const std::map<int, int> topics = {{10125, 1476}, {9948, 1214}, {1911, 813},  {1914, 816},
                                       {1905, 815},   {1913, 818},  {9194, 814},  {1907, 824},
                                       {1906, 817},   {1910, 820},  {9543, 1390}, {1909, 819},
                                       {1912, 822},   {1053, 823},  {1066, 821},  {9620, 1115}};
    for (const auto& [command, topic] : topics) {
        const WizardCommand* row = WizardCommands::Find(command);
        ASSERT_NE(row, nullptr) << command;
        EXPECT_EQ(row->helpTopic, topic) << command;
    }
    // The 3D design wizard is the photo program's and has no help.
    ASSERT_NE(WizardCommands::Find(8606), nullptr);
    EXPECT_EQ(WizardCommands::Find(8606)->helpTopic, 0);
    EXPECT_EQ(WizardCommands::Table().size(), topics.size() + 1);
    EXPECT_EQ(WizardCommands::Find(1002), nullptr);
}

TEST_F(WizardCommandsTest, PagesComeInTheWizardsOrder)
{
    const struct
    {
        int command;
        std::vector<int> pages;
    } cases[] = {
        {1910, {4037, 4038, 4402, 4039, 2219, 4035, 2220}},
        {1911, {4052, 4053, 4054}},
        {1909, {4074, 4075, 4076, 4077, 4035, 4078}},
        {1066, {1067, 1068, 4035, 1069}},
        {9620, {}},
    };
    for (const auto& c : cases) {
        const WizardCommand* row = WizardCommands::Find(c.command);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(std::vector<int>(row->pages, row->pages + row->PageCount()), c.pages)
            << c.command;
    }
}

TEST_F(WizardCommandsTest, TheWizardsWhosePagesAreBuiltAreReady)
{
    for (int command : {9948, 1911, 1914, 1913, 9194, 1907, 1909, 1912, 1066, 1905, 1906, 9543, 1053, 10125})
        EXPECT_TRUE(WizardCommands::Ready(command)) << command;
    EXPECT_TRUE(WizardCommands::Ready(1910));
    // The CAD import lists no pages: it builds its own and is there.
    EXPECT_TRUE(WizardCommands::Ready(9620));
    // Without pages a wizard stays greyed; the 3D design wizard does nothing in the designer.
    for (int command : {8606})
        EXPECT_FALSE(WizardCommands::Ready(command)) << command;
    EXPECT_FALSE(WizardCommands::RunCommand(8606, nullptr));
}

TEST_F(WizardCommandsTest, PagesOtherThanTheTablesAreRefused)
{
    auto none = [] { return WizardCommands::Pages{}; };
    // The program's own house pages set aside: the wizard starts without pages here.
    WizardCommands::UnregisterPages(1905);
    EXPECT_FALSE(WizardCommands::RegisterPages(1905, {4014, 4016, 4015}, none));
    EXPECT_FALSE(WizardCommands::RegisterPages(1905, {4014, 4015}, none));
    EXPECT_FALSE(WizardCommands::RegisterPages(1002, {}, none));
    EXPECT_FALSE(WizardCommands::Ready(1905));
    // A maker that builds nothing now (no selection, no design) runs no wizard.
    ASSERT_TRUE(WizardCommands::RegisterPages(1905, {4014, 4015, 4016}, none));
    EXPECT_TRUE(WizardCommands::Ready(1905));
    int shown = 0;
    SetModalHook([&](Dialog&) { ++shown; });
    EXPECT_FALSE(WizardCommands::RunCommand(1905, nullptr));
    EXPECT_EQ(shown, 0);
}

TEST_F(WizardCommandsTest, ARunShowsThePagesAndTearsThemDownLastToFirstBeforeTheFrame)
{
    std::vector<int> gone;
    std::vector<bool> frameThere;
    const WizardCommands::Run* current = nullptr;
    ASSERT_TRUE(WizardCommands::RegisterPages(1905, {4014, 4015, 4016}, [&] {
        WizardCommands::Pages pages;
        for (int id : {4014, 4015, 4016})
            pages.push_back(
                std::make_unique<WizardCommandsNotedPage>(id, gone, &current, frameThere));
        return pages;
    }));

    // Built by hand, the run is watched while it goes.
    {
        WizardCommands::Pages pages;
        for (int id : {4014, 4015, 4016})
            pages.push_back(
                std::make_unique<WizardCommandsNotedPage>(id, gone, &current, frameThere));
        WizardCommands::Run run(*WizardCommands::Find(1905), nullptr, std::move(pages));
        current = &run;
        EXPECT_EQ(run.Frame()->GetHelpTopic(), 815);
        ASSERT_EQ(run.Frame()->pages.size(), 3u);
        EXPECT_EQ(run.Frame()->pages[0]->pageId, 4014);
        EXPECT_EQ(run.Frame()->pages[2]->pageId, 4016);
    }
    EXPECT_EQ(gone, (std::vector<int>{4016, 4015, 4014}));
    EXPECT_EQ(frameThere, (std::vector<bool>{true, true, true}));

    // Through the command: Finish ends it as finished, Cancel on the first page asks nothing.
    current = nullptr;
    gone.clear();
    int topic = 0;
    SetModalHook([&](Dialog& d) {
        auto& wizard = static_cast<WizardDialog&>(d);
        topic = wizard.GetHelpTopic();
        wizard.OnFinish();
    });
    EXPECT_TRUE(WizardCommands::RunCommand(1905, nullptr));
    EXPECT_EQ(topic, 815);
    EXPECT_EQ(gone, (std::vector<int>{4016, 4015, 4014}));
    SetModalHook([&](Dialog& d) { static_cast<WizardDialog&>(d).OnCancel(); });
    EXPECT_FALSE(WizardCommands::RunCommand(1905, nullptr));
}

TEST_F(WizardCommandsTest, EveryPageOfEveryWizardShowsItsTextsWhole)
{
    // The wizards a person can start without a selection, each run through its command (the
    // CAD import through its own builder); every page of each is measured in its frame.
    std::map<int, int> walked;
    std::vector<std::string> cut;
    int command = 0;
    SetModalHook([&](Dialog& d) { WizardTextWalk::WalkAndCancel(d, command, walked, cut); });
    for (const WizardCommand& row : WizardCommands::Table()) {
        command = row.command;
        if (row.PageCount() > 0)
            WizardCommands::RunCommand(row.command, nullptr);
    }
    command = 9620;
    RunCadImportWizard(nullptr);
    SetModalHook({});
    // Among them the picture, satellite picture, terrain elevation and CAD import wizards, with
    // all their pages.
    const std::map<int, int> expected = {{1910, 7}, {9543, 5}, {9948, 6}, {9620, 6}};
    for (const auto& [id, count] : expected) {
        ASSERT_EQ(walked.count(id), 1u) << "wizard " << id << " walked";
        EXPECT_EQ(walked[id], count) << "wizard " << id;
    }
    for (const std::string& text : cut)
        ADD_FAILURE() << text;
}
