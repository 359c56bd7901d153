// Message boxes of App: texts from the string table, the caption, the answers, and silence while
// the program shuts down.
#include "app/App.h"
#include "app/tests/LogFixture.h"
#include "platform/window/DialogScript.h"

namespace {

// Runs App's message boxes against a script that answers in place of the user and records what was
// asked. A test queues an answer, calls App, then compares the returned button and the recorded
// text, caption, type or owner. The shutting-down flag belongs to App and outlives a test, so
// TearDown clears it. The last test does without this fixture and its script, to see what App does
// when a box cannot be shown.
class MessageBoxTest : public LogFixture
{
protected:
    void TearDown() override
    {
        App::SetShuttingDown(false);
        LogFixture::TearDown();
    }
    DialogScript m_script;
};

TEST_F(MessageBoxTest, ShowsFilledTextsWithTheProgramCaption)
{
    struct Case
    {
        const char* call;
        uint32_t type;
        int answer;
        const wchar_t* expectedText;
    };
    // The "res" cases fill the path into string 6208. The "text" cases contain %s to prove that a
    // literal text is shown as it is and not used as a format.
    const Case cases[] = {
        {"res", MB_YESNO | MB_ICONQUESTION, IDYES,
         L"Error writing /home/a.swd. The file may be in use by another application."},
        {"res", MB_YESNOCANCEL, IDNO,
         L"Error writing /home/a.swd. The file may be in use by another application."},
        {"text", MB_OKCANCEL, IDCANCEL, L"Literal 100%s text"},
        {"text", MB_OK, IDOK, L"Literal 100%s text"},
    };
    for (const Case& c : cases) {
        m_script.AnswerMessageBox(c.answer);
        const int answer = std::string(c.call) == "res"
                               ? App::MessageBoxRes(6208, L"/home/a.swd", c.type)
                               : App::MessageBoxText(L"Literal 100%s text", c.type);
        EXPECT_EQ(answer, c.answer);
        // The script keeps boxes from earlier passes too, so the newest is the last one.
        const DialogScript::MessageBoxAsked& asked = m_script.MessageBoxes().back();
        EXPECT_EQ(asked.text, c.expectedText);
        EXPECT_EQ(asked.caption, L"Sodwick Designer 2023");
        EXPECT_EQ(asked.type, c.type);
    }
    EXPECT_EQ(m_script.Unanswered(), 0);
}

TEST_F(MessageBoxTest, ErrorBoxLogsAndShowsTheErrorIcon)
{
    // The handle is a made-up value that is merely compared, to show that the owner is passed on.
    const auto owner = reinterpret_cast<WindowHandle>(uintptr_t(0x20));
    App::ErrorBoxRes(6138, L"data\\theme.txt", owner);
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    EXPECT_EQ(m_script.MessageBoxes()[0].text, L"Error opening data\\theme.txt");
    EXPECT_EQ(m_script.MessageBoxes()[0].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(m_script.MessageBoxes()[0].owner, owner);
    EXPECT_TRUE(LogContains("Error opening data\\theme.txt"));
}

TEST_F(MessageBoxTest, SilentWhileShuttingDown)
{
    m_script.AnswerMessageBox(IDYES);
    App::SetShuttingDown(true);
    // During shutdown the answer is IDCANCEL whatever the buttons, even for MB_YESNO and MB_OK,
    // which have no Cancel button.
    EXPECT_EQ(App::MessageBoxRes(6208, L"x", MB_YESNO), IDCANCEL);
    EXPECT_EQ(App::MessageBoxText(L"Save?", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(App::MessageBoxText(L"Note", MB_OK), IDCANCEL);
    App::ErrorBoxRes(6138, L"never shown");
    App::ShowMessage(L"never shown");
    App::SetShuttingDown(false);
    EXPECT_TRUE(m_script.MessageBoxes().empty());
    EXPECT_EQ(m_script.Pending(), 1u); // the queued answer is still there
    EXPECT_FALSE(LogContains("never shown"));
}

TEST(MessageBoxNoWindowTest, UnshownBoxIsLoggedAndAnsweredAsClosed)
{
    TempFolder home;
    home.UseAsHome();
    App::SetShuttingDown(false);
    App::OpenLogFile();
    ProgramLogLines lines;
    // The answer for an unshown box depends on its buttons: No for Yes/No, Cancel where there is a
    // Cancel button. Shutdown differs, giving IDCANCEL for Yes/No and logging nothing.
    EXPECT_EQ(App::MessageBoxText(L"Replace the file?", MB_YESNO), IDNO);
    EXPECT_EQ(App::MessageBoxRes(6208, L"b.swd", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_TRUE(LogContains("Message box not shown: Replace the file?"));
    EXPECT_TRUE(LogContains("Message box not shown: Error writing b.swd."));
    App::CloseLogFile();
}

} // namespace
