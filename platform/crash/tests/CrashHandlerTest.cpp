// Crash reports: written on a fatal signal, zipped, with the program's attachments, and the
// signal still ends the process.
#include "platform/crash/CrashHandler.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Global because the settings take a plain function pointer: the callback lambda can capture
// nothing, yet has to find the folder.
fs::path g_folder;

class CrashReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X's in place, so it needs a writable string, which afterwards
        // holds the real path.
        std::string pattern = (fs::temp_directory_path() / "sodwick-crash-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        g_folder = pattern;
        std::ofstream(g_folder / "log.txt") << "last words";
        // The fast style forks the child from the running test, so both processes share this
        // g_folder. The threadsafe style would run the test again in the child, SetUp included,
        // and the report would land in another folder than the one checked.
        GTEST_FLAG_SET(death_test_style, "fast");
    }
    void TearDown() override
    {
        // Needed where a test installs the handlers in the parent process; otherwise it returns at
        // once. It also empties the settings, which NoFolderNoReport relies on.
        UninstallCrashHandler();
        std::error_code ec;
        fs::remove_all(g_folder, ec);
    }
    static CrashReportSettings Settings()
    {
        CrashReportSettings settings;
        settings.folder = (g_folder / "Problem Reports").string();
        settings.program = "Sodwick Designer";
        settings.version = "23.11";
        settings.callback = [](int) {
            // The callback runs in the child that dies, so a file is the trace the parent can
            // still see.
            std::ofstream(g_folder / "callback-ran") << "yes";
            // The second file does not exist: its copy fails with an error code that is ignored,
            // and the report must still come out with the first.
            return std::vector<std::string>{(g_folder / "log.txt").string(), (g_folder / "missing.txt").string()};
        };
        return settings;
    }
};

// The names and the text of "report.txt" inside a report zip.
std::vector<std::string> ZipNames(const fs::path& zipPath, std::string* report)
{
    std::vector<std::string> names;
    int error = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        names.push_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
        if (names.back() == "report.txt") {
            zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            char buffer[4096];
            // One read of at most 4096 bytes is enough, as the checked lines open the report. A
            // failed read returns -1 and gives an empty text.
            const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            report->assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return names;
}

} // namespace

TEST_F(CrashReports, FatalSignalWritesAZippedReportAndStillEndsTheProcess)
{
    // The handlers are installed inside the child only; the parent just looks at how it ended and
    // what it left on disk.
    EXPECT_EXIT(
        {
            InstallCrashHandler(Settings());
            std::raise(SIGSEGV);
        },
        ::testing::KilledBySignal(SIGSEGV), "");
    EXPECT_TRUE(fs::exists(g_folder / "callback-ran"));
    const fs::path zipPath = g_folder / "Problem Reports" / "ProblemReport_1.zip";
    ASSERT_TRUE(fs::exists(zipPath));
    std::string report;
    std::vector<std::string> names = ZipNames(zipPath, &report);
    // The zip's entries follow the directory iteration, whose order is unspecified.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"log.txt", "report.txt"}));
    EXPECT_NE(report.find("Program: Sodwick Designer 23.11"), std::string::npos) << report;
    // SIGSEGV is 11, written as a number before its description.
    EXPECT_NE(report.find("Signal: 11"), std::string::npos);
    EXPECT_NE(report.find("Backtrace:"), std::string::npos);
    // The report is there once: the zip, without the folder it was made from.
    std::vector<std::string> reports;
    for (const fs::directory_entry& entry : fs::directory_iterator(g_folder / "Problem Reports"))
        reports.push_back(entry.path().filename().string());
    EXPECT_EQ(reports, std::vector<std::string>{"ProblemReport_1.zip"});
}

TEST_F(CrashReports, AbortIsReportedAndReportsAreNumbered)
{
    EXPECT_EXIT(
        {
            InstallCrashHandler(Settings());
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    // The child's settings ended with it, so the parent installs its own to give WriteCrashReport
    // a folder.
    InstallCrashHandler(Settings());
    // The child left ProblemReport_1.zip but no folder, so number 1 is taken by the zip alone and
    // the next free one is 2.
    const std::string second = WriteCrashReport(0, {});
    EXPECT_EQ(fs::path(second).filename(), "ProblemReport_2.zip");
    EXPECT_TRUE(fs::exists(g_folder / "Problem Reports" / "ProblemReport_1.zip"));
}

TEST_F(CrashReports, NoFolderNoReport)
{
    // Nothing is installed here, so the folder setting is empty and the call returns before
    // touching the disk.
    EXPECT_EQ(WriteCrashReport(0, {}), "");
}
