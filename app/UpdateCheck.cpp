/*
 * Asks a server for the latest release number and, when it is newer than this program's, leads the
 * user to the update page. Both ways of checking share FetchLatestVersion for the exchange and
 * OnUpdateVersion for the outcome. On demand they run one after the other on the calling thread.
 * The automatic check runs the exchange on a detached worker, which leaves its result in a
 * PendingCheck; FinishUpdateCheck must then be called repeatedly until it picks the result up. The
 * stored check time decides whether an automatic check is due.
 */
#include "app/UpdateCheck.h"

#include "app/App.h"
#include "app/AppProfile.h"
#include "app/AppWin.h"
#include "app/ProgramIdentity.h"
#include "app/UpdateDlg.h"
#include "core/TextConv.h"
#include "core/WaitCursor.h"
#include "platform/net/HttpFetch.h"
#include "platform/shell/DesktopOpen.h"
#include "settings/Settings.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// A week's seconds times the ten million 100-nanosecond steps in a second, the unit of
// FileTimeNow.
constexpr uint64_t kWeekInFileTime = 604800ull * 10000000ull;

// The automatic check's hand-over from its worker to the user-interface thread.
struct PendingCheck
{
    // Guards the three fields below, which the worker writes and FinishUpdateCheck reads.
    std::mutex mutex;
    bool done = false;
    int version = 0;
    std::vector<std::string> logLines;
};
// Null when no automatic check is under way. The worker has its own reference and never touches
// this pointer, so the record lives until both sides have let go of it.
std::shared_ptr<PendingCheck> g_pending;

void LogLines(const std::vector<std::string>& lines)
{
    // Each line goes in as an argument, so a percent sign in it is not read as a format.
    for (const std::string& line : lines)
        App::Log("%s", line.c_str());
}

void OpenUpdatePage()
{
    const std::string page = WideToUtf8(Product().UpdatesPage);
    if (page.empty())
        return;
    if (!shell::OpenWebAddress(page))
        App::Log("Update page not opened: %s", page.c_str());
}

} // namespace

std::string UpdateRequest(std::string_view host)
{
    std::string request = "GET /latest_version.php?product=SW23 HTTP/1.0\r\n";
    request += "Accept: text/html\r\n";
    request += "Accept-Language: en-us\r\n";
    request += "Accept-Encoding: gzip, deflate\r\n";
    request += "User-Agent: Mozilla/4.0\r\n";
    request += "Host: ";
    request += host;
    // The first line end closes the Host line, the second makes the empty line that ends the
    // request's headers.
    request += "\r\n\r\n";
    return request;
}

// For example, "<BODY> 12</body>" gives 12: the tag matches in capitals, the blank is skipped and
// reading stops at the next "<". An empty reply gives 0.
int ReadUpdateVersion(std::string_view reply)
{
    constexpr std::string_view kBody = "<body>";
    size_t at = std::string_view::npos;
    for (size_t i = 0; i + kBody.size() <= reply.size() && at == std::string_view::npos; ++i) {
        size_t k = 0;
        // Setting bit 0x20 turns capital letters into small ones and leaves "<" and ">" as they
        // are, since both already have it.
        while (k < kBody.size() && (reply[i + k] | 0x20) == kBody[k])
            ++k;
        if (k == kBody.size())
            at = i + k;
    }
    if (at == std::string_view::npos)
        return 0;
    while (at < reply.size() && reply[at] == ' ')
        ++at;
    int version = 0;
    size_t digits = 0;
    for (; at < reply.size() && reply[at] >= '0' && reply[at] <= '9'; ++at, ++digits) {
        // Nine digits, at most 999999999, fit a 32-bit int; a tenth could overflow it, so the
        // whole number is refused.
        if (digits == 9)
            return 0;
        version = version * 10 + (reply[at] - '0');
    }
    return version;
}

namespace {

// The exchange itself, with the server's address taken beforehand: the automatic check's worker
// reads nothing of the program's state.
int FetchLatestVersion(const std::string& address, int timeoutMs, std::vector<std::string>* logLines)
{
    // The worker thread of the automatic check leaves the cursor alone: it belongs to the
    // user-interface thread.
    std::optional<WaitCursor> wait;
    // A null logLines thus means two things: the call is on the user-interface thread, and the
    // lines are logged here at the end.
    if (!logLines)
        wait.emplace();
    std::vector<std::string> lines;
    auto log = [&lines](std::string text) { lines.push_back(std::move(text)); };
    std::string host;
    int port = 80;
    int version = 0;
    if (!net::SplitHostPort(address, 80, host, port)) {
        log("GetLatestUpdateVersion: gethostbyname failed");
    } else {
        const net::FetchResult result = net::HttpFetch(host, port, UpdateRequest(host), timeoutMs, kMaxUpdateReply);
        const std::string rc = std::to_string(result.code);
        switch (result.status) {
        case net::FetchStatus::Done:
            version = ReadUpdateVersion(result.reply);
            break;
        case net::FetchStatus::BadAddress:
        case net::FetchStatus::LookupFailed:
            log("GetLatestUpdateVersion: gethostbyname failed");
            break;
        case net::FetchStatus::SocketFailed:
            log("GetLatestUpdateVersion: socket() failed");
            break;
        case net::FetchStatus::ConnectFailed:
            log("GetLatestUpdateVersion: connect failed (rc=" + rc + ")");
            break;
        case net::FetchStatus::ConnectPoll:
            log("GetLatestUpdateVersion: select (connect status) failed (rc=" + rc + ")");
            break;
        case net::FetchStatus::SendFailed:
            log("GetLatestUpdateVersion: send failed (rc=" + rc + ")");
            break;
        case net::FetchStatus::ReplyPoll:
            log("GetLatestUpdateVersion: select (recv status) failed (rc=" + rc + ")");
            break;
        // A time-out leaves no line in the log; the version stays 0, as for the other failures.
        case net::FetchStatus::ConnectTimeout:
        case net::FetchStatus::ReplyTimeout:
            break;
        }
    }
    if (logLines)
        *logLines = std::move(lines);
    else
        LogLines(lines);
    return version;
}

} // namespace

int GetLatestUpdateVersion(int timeoutMs, std::vector<std::string>* logLines)
{
    return FetchLatestVersion(WideToUtf8(Product().UpdateHost), timeoutMs, logLines);
}

// The constant is the time from 1601 to 1970 in 100-nanosecond steps; the clock's nanoseconds
// since 1970 are divided by 100 to match.
uint64_t FileTimeNow()
{
    constexpr uint64_t kEpochDifference = 116444736000000000ull;
    const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kEpochDifference +
           static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceUnixEpoch).count() / 100);
}

// The lowest byte is stored first, so the loop runs from the last byte down: 01 02 followed by six
// zeros gives 0x0201, or 513. With any other length, time is left unchanged.
bool ReadFileTime(const std::vector<uint8_t>& bytes, uint64_t& time)
{
    if (bytes.size() != 8)
        return false;
    time = 0;
    for (int i = 7; i >= 0; --i)
        time = (time << 8) | bytes[static_cast<size_t>(i)];
    return true;
}

bool UpdateCheckDue(uint64_t last, uint64_t now)
{
    return now < last || now - last >= kWeekInFileTime;
}

// A number of 0 or less means no answer, up to 11 means up to date, and 12 or more is an update. A
// failed check does not save the check time, so an automatic one stays due and is tried again at a
// later start.
void OnUpdateVersion(int version, bool automatic)
{
    Settings* settings = Settings::Current();
    if (version <= 0) {
        if (!automatic)
            App::MessageBoxRes(7065, {}, MB_OK | MB_ICONWARNING);
        return;
    }
    if (version <= kUpdateVersionMinor) {
        if (!automatic)
            App::MessageBoxRes(7066, L"23.11", MB_OK | MB_ICONINFORMATION);
        if (settings)
            settings->SaveUpdateCheckTime();
        return;
    }
    // Asking on demand with the automatic check switched on goes straight to the page. Otherwise
    // the dialog comes first, and only its postpone button saves the check time; closing it
    // another way leaves the check due.
    if (automatic || !settings || !settings->UpdateCheckEnabled) {
        UpdateDlg dialog(AppWin::Current());
        if (dialog.DoModal(AppWin::Current()) != IDOK) {
            if (dialog.postponed && settings)
                settings->SaveUpdateCheckTime();
            return;
        }
    }
    OpenUpdatePage();
}

void RunUpdateCheck(bool automatic)
{
    if (!automatic) {
        OnUpdateVersion(GetLatestUpdateVersion(kOnDemandUpdateTimeoutMs), false);
        return;
    }
    // One automatic check at a time: a second call does nothing while the first is waiting.
    if (g_pending)
        return;
    const uint64_t now = FileTimeNow();
    std::vector<uint8_t> stored;
    uint64_t last = 0;
    // With no readable stored time, the week starts now: last equals now, the difference is 0 and
    // the server is not asked this time.
    if (!AppProfile::GetBinary("Settings", "UpdateCheckTime", stored) || !ReadFileTime(stored, last)) {
        if (Settings* settings = Settings::Current())
            settings->SaveUpdateCheckTime();
        last = now;
    }
    if (!UpdateCheckDue(last, now))
        return;
    auto pending = std::make_shared<PendingCheck>();
    g_pending = pending;
    try {
        // The address is copied here, on the calling thread, because the worker must not read the
        // program's state.
        std::thread([pending, address = WideToUtf8(Product().UpdateHost)] {
            std::vector<std::string> lines;
            const int version = FetchLatestVersion(address, kAutomaticUpdateTimeoutMs, &lines);
            std::lock_guard lock(pending->mutex);
            pending->version = version;
            pending->logLines = std::move(lines);
            pending->done = true;
        }).detach();
    } catch (const std::system_error&) {
        // Without this the record would never be done, and every later automatic check would
        // return at once.
        g_pending.reset();
        App::Log("Update check not started: no thread");
    }
}

bool UpdateCheckPending() { return g_pending != nullptr; }

void FinishUpdateCheck()
{
    // The answer waits for the dialog that is open now (the welcome menu) to close.
    if (!g_pending || Wnd::ModalDialogActive())
        return;
    int version = 0;
    {
        // The inner block releases the lock before the record is let go below, as the mutex is
        // part of that record.
        std::lock_guard lock(g_pending->mutex);
        if (!g_pending->done)
            return;
        version = g_pending->version;
        LogLines(g_pending->logLines);
    }
    // Cleared before the outcome is acted on, so a call arriving while the update dialog is open
    // finds nothing left to handle.
    g_pending.reset();
    OnUpdateVersion(version, true);
}
