// The update check: the request, the reply's version, the weekly rule, and what each answer
// leads to, against a server on the loopback interface.
#include "app/AppProfile.h"
#include "app/ProgramIdentity.h"
#include "app/UpdateCheck.h"
#include "app/UpdateDlg.h"
#include "app/tests/LogFixture.h"
#include "app/tests/OneReplyServer.h"
#include "document/PathUtils.h"
#include "platform/window/DialogScript.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "settings/Settings.h"
#include "ui/Checkbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Follows the update check from the request to what the user sees and what the profile keeps. The
// fixture makes the test's home the program folder, so default.ini there names the server to ask.
// RunUpdateCheck starts the automatic check, FinishUpdateCheck is polled on the test's thread to
// take the answer, and OnUpdateVersion acts on a version number. The time of the last check and
// the on/off setting live in AppProfile, where the tests read them back.
class UpdateCheck : public LogFixture
{
protected:
    void SetUp() override
    {
        LogFixture::SetUp();
        m_previous = ProgramFolder();
        SetProgramFolder(FromNativePath(Home().Path().string()));
        m_settings = std::make_unique<Settings>();
    }
    void TearDown() override
    {
        SetModalHook({});
        StopWindowSystem();
        m_settings.reset();
        SetProgramFolder(m_previous);
        // Filled again only after the old folder is back, so the host a test wrote does not
        // outlive it.
        FillProgramIdentity();
        LogFixture::TearDown();
    }
    void UseHost(const std::string& host) const
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when FillProgramIdentity reads it.
        std::ofstream(Home() / "default.ini") << "[Default]\nUpdateHost=" << host << "\n";
        FillProgramIdentity();
    }
    // False when there is no value and also when its bytes are not a file time, as with the empty
    // value one test writes to reset it.
    static bool StoredTime(uint64_t& time)
    {
        std::vector<uint8_t> bytes;
        return AppProfile::GetBinary("Settings", "UpdateCheckTime", bytes) && ReadFileTime(bytes, time);
    }
    // Lowest byte first, the order ReadFileTime expects.
    static void StoreTime(uint64_t time)
    {
        uint8_t bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<uint8_t>(time >> (8 * i));
        AppProfile::WriteBinary("Settings", "UpdateCheckTime", bytes, sizeof bytes);
    }
    // Runs the automatic check and waits for its answer as the frame loop would.
    static void RunAutomatic()
    {
        RunUpdateCheck(true);
        // Gives up after 400 waits of 25 ms, about ten seconds, so a check that never answers
        // cannot hang the test.
        for (int i = 0; i < 400 && UpdateCheckPending(); ++i) {
            std::this_thread::sleep_for(25ms);
            FinishUpdateCheck();
        }
    }

    std::unique_ptr<Settings> m_settings;

private:
    std::wstring m_previous;
};

// File times count steps of 100 ns: 86400 seconds times 10,000,000.
constexpr uint64_t kDay = 864000000000ull;

} // namespace

TEST(UpdateVersion, TheNumberDirectlyAfterTheFirstBody)
{
    struct Case
    {
        const char* reply;
        int version;
    };
    // A result of 0 means no version. The tag matches in either case and spaces after it are
    // skipped, but another character before the digits gives 0. Nine digits are still read, ten
    // are refused.
    const Case cases[] = {
        {"<html><body>12</body></html>", 12},
        {"<BODY>12", 12},
        {"<Body>   11 more", 11},
        {"<body>x12", 0},
        {"<body>", 0},
        {"no body here 12", 0},
        {"<body>7<body>9", 7},
        {"<body>123456789", 123456789},
        {"<body>1234567890", 0},
        {"<bod>12", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadUpdateVersion(c.reply), c.version) << c.reply;
}

TEST(UpdateVersion, TheRequestIsFixed)
{
    EXPECT_EQ(UpdateRequest("updates.example.org"),
              "GET /latest_version.php?product=SW23 HTTP/1.0\r\nAccept: text/html\r\nAccept-Language: en-us\r\n"
              "Accept-Encoding: gzip, deflate\r\nUser-Agent: Mozilla/4.0\r\nHost: updates.example.org\r\n\r\n");
}

TEST(UpdateVersion, AWeekOrAClockSetBackMakesTheCheckDue)
{
    const uint64_t last = 133000000000000000ull;
    EXPECT_FALSE(UpdateCheckDue(last, last));
    // Six days and 23 hours, one hour short of the week.
    EXPECT_FALSE(UpdateCheckDue(last, last + 6 * kDay + 23 * kDay / 24));
    EXPECT_TRUE(UpdateCheckDue(last, last + 7 * kDay));
    EXPECT_TRUE(UpdateCheckDue(last, last - 1));
    uint64_t time = 0;
    EXPECT_FALSE(ReadFileTime({1, 2, 3}, time));
    // The last byte is the highest, so 0x80 there sets the top bit and the value must stay
    // unsigned.
    EXPECT_TRUE(ReadFileTime({1, 0, 0, 0, 0, 0, 0, 0x80}, time));
    EXPECT_EQ(time, 0x8000000000000001ull);
}

TEST_F(UpdateCheck, TheServerIsAskedExactlyAndItsAnswerRead)
{
    OneReplyServer server("HTTP/1.0 200 OK\r\n\r\n<BODY>12</BODY>");
    UseHost("127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_EQ(GetLatestUpdateVersion(2000), 12);
    // The port from default.ini serves the connection only; the Host line carries the bare
    // address.
    EXPECT_EQ(server.Request(), UpdateRequest("127.0.0.1"));
}

TEST_F(UpdateCheck, OnDemandAnswersAreShownAndOnlyAnAnswerSavesTheTime)
{
    DialogScript script;
    // Version 0 stands for no answer: it is reported on demand, but no time is saved, so the
    // weekly wait does not start.
    OnUpdateVersion(0, false);
    ASSERT_EQ(script.MessageBoxes().size(), 1u);
    EXPECT_NE(script.MessageBoxes()[0].text.find(L"Cannot connect to the update website"), std::wstring::npos);
    uint64_t time = 0;
    EXPECT_FALSE(StoredTime(time));

    OnUpdateVersion(11, false);
    ASSERT_EQ(script.MessageBoxes().size(), 2u);
    EXPECT_NE(script.MessageBoxes()[1].text.find(L"latest version 23.11."), std::wstring::npos);
    ASSERT_TRUE(StoredTime(time));
    // 50000000 steps of 100 ns are five seconds, so the saved time is that of this call.
    EXPECT_LT(FileTimeNow() - time, 50000000ull);

    // Automatic: nothing is said.
    OnUpdateVersion(0, true);
    // Version 11 leads to no offer here, while 12 opens the dialog in the next test.
    OnUpdateVersion(11, true);
    EXPECT_EQ(script.MessageBoxes().size(), 2u);
}

// The box shows the automatic check as it is when the offer opens (ticked while it is on); the
// buttons store the box as the user left it, Escape stores nothing.
TEST_F(UpdateCheck, TheBoxShowsTheCheckAndTheButtonsStoreItAsLeft)
{
    ASSERT_TRUE(StartWindowSystem());
    enum class Leave { Postpone, Escape };
    const struct Case {
        bool checkOn;    // the automatic check before the offer
        bool leftTicked; // the box as the user leaves it
        Leave leave;
        bool expectOn;   // the automatic check afterwards, in the settings and the profile
        bool expectTime; // Postpone saves the time of the check
    } cases[] = {
        {true, false, Leave::Postpone, false, true},
        {true, true, Leave::Postpone, true, true},
        {false, false, Leave::Postpone, false, true},
        {false, true, Leave::Postpone, true, true},
        {true, false, Leave::Escape, true, false},
        {false, true, Leave::Escape, false, false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.checkOn ? "on" : "off") + (c.leftTicked ? ", left ticked" : ", left clear") +
                                 (c.leave == Leave::Postpone ? ", Postpone" : ", Escape");
        // An empty value does not read as a time, so a time found after the offer was saved by
        // this case.
        AppProfile::WriteBinary("Settings", "UpdateCheckTime", "", 0);
        AppProfile::WriteInt("Settings", "UpdateCheckEnabled", c.checkOn ? 1 : 0);
        m_settings->UpdateCheckEnabled = c.checkOn;
        int shown = 0;
        int openedState = -1;
        SetModalHook([&](Dialog& d) {
            ++shown;
            auto* dialog = dynamic_cast<UpdateDlg*>(&d);
            // A failed assertion leaves only the hook, not the test; the checks after
            // OnUpdateVersion still run.
            ASSERT_NE(dialog, nullptr);
            auto* box = dynamic_cast<Checkbox*>(dialog->GetDlgItem(UpdateDlg::kCheckId));
            ASSERT_NE(box, nullptr);
            openedState = box->state;
            box->state = c.leftTicked ? 0 : 1;
            d.SendMessage(WM_COMMAND, MakeWParam(c.leave == Leave::Postpone ? UpdateDlg::kPostponeId : IDCANCEL, 0), 0);
        });
        OnUpdateVersion(12, true);
        EXPECT_EQ(shown, 1) << name;
        // A check box's state 0 is its tick.
        EXPECT_EQ(openedState, c.checkOn ? 0 : 1) << name;
        EXPECT_EQ(m_settings->UpdateCheckEnabled, c.expectOn) << name;
        EXPECT_EQ(AppProfile::GetInt("Settings", "UpdateCheckEnabled", -1), c.expectOn ? 1 : 0) << name;
        uint64_t time = 0;
        EXPECT_EQ(StoredTime(time), c.expectTime) << name;
        // The hook refers to locals of this pass of the loop, so it is removed before they go.
        SetModalHook({});
    }
}

TEST_F(UpdateCheck, TheAutomaticCheckWaitsAWeekAndNeverHoldsStartUp)
{
    OneReplyServer server("<body>11");
    UseHost("127.0.0.1:" + std::to_string(server.Port()));
    DialogScript script;
    // First start: the time is saved, nothing is asked.
    RunAutomatic();
    uint64_t first = 0;
    ASSERT_TRUE(StoredTime(first));
    EXPECT_FALSE(UpdateCheckPending());

    // Eight days later: asked on a worker; start-up returns at once.
    StoreTime(FileTimeNow() - 8 * kDay);
    const auto start = std::chrono::steady_clock::now();
    RunUpdateCheck(true);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
    // The worker's answer takes effect only through FinishUpdateCheck, so it is polled here, for
    // at most 200 times 25 ms.
    for (int i = 0; i < 200 && UpdateCheckPending(); ++i) {
        std::this_thread::sleep_for(25ms);
        FinishUpdateCheck();
    }
    EXPECT_EQ(server.Request(), UpdateRequest("127.0.0.1"));
    uint64_t saved = 0;
    ASSERT_TRUE(StoredTime(saved));
    // The eight-day-old time has been replaced by one less than five seconds old.
    EXPECT_LT(FileTimeNow() - saved, 50000000ull);
    EXPECT_TRUE(script.MessageBoxes().empty());
}
