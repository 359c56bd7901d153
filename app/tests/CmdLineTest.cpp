// The command line: switches with "-" or "/", the round-trip parameters, authoring sizes, and
// the paths the program opens.
#include "app/CmdLine.h"
#include "app/LaunchOptions.h"
#include "core/TextConv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Feeds argument lists to CmdLine and checks the LaunchOptions fields it fills in. CmdLine works
// on the options object it was constructed with, so the helper reads the result from its own local
// object once parsing is done. The lists hold parameters alone, without a program name in front.
// Paths come out of ParseCommandLine as typed; making them absolute is a second step,
// MakePathsAbsolute, which needs the parsed fields and can still refuse a path that parsing
// accepted.
LaunchOptions Parse(std::vector<std::wstring> arguments)
{
    LaunchOptions options;
    CmdLine(options).ParseCommandLine(arguments);
    return options;
}

// Width and height are compared even where the mode stays off, because the parser keeps the
// numbers it managed to read.
struct AuthorCase
{
    const wchar_t* argument;
    bool on;
    int width, height;
};

} // namespace

TEST(CmdLine, SwitchesIgnoreCaseAndTakeEitherLead)
{
    for (const wchar_t* argument : {L"/AutoTest", L"-autotest", L"-AUTOTEST"})
        EXPECT_TRUE(Parse({argument}).AutoTestMode) << argument;
    const LaunchOptions options = Parse({L"-exportsamples", L"/testmenu", L"-unknown"});
    EXPECT_TRUE(options.ExportSamplesMode);
    EXPECT_FALSE(options.AutoTestMode);
}

TEST(CmdLine, SlashStartsASwitchOnlyBeforeAKnownName)
{
    // Absolute paths begin with "/": they stay paths unless a switch name follows the slash.
    const LaunchOptions options = Parse({L"/home/ann/Gardens/Front.swd", L"/autotest"});
    EXPECT_EQ(options.DesignPath, L"/home/ann/Gardens/Front.swd");
    EXPECT_TRUE(options.AutoTestMode);
    // A known name has to match as a whole: "autotest2" merely begins with one, so the argument
    // stays a path.
    EXPECT_FALSE(CmdLine::IsSwitch(L"/autotest2"));
    // Here a known name is followed by another slash, which makes it a folder in a path. An "="
    // may follow the name, as the next check shows.
    EXPECT_FALSE(CmdLine::IsSwitch(L"/editdesign/result.txt"));
    EXPECT_TRUE(CmdLine::IsSwitch(L"/Author=800x600"));
    // With "-" the name need not be known, since no absolute path begins that way.
    EXPECT_TRUE(CmdLine::IsSwitch(L"-anything"));
    EXPECT_FALSE(CmdLine::IsSwitch(L""));
}

TEST(CmdLine, AuthorSizes)
{
    // Both numbers must be usable for the mode to turn on: "1920" alone leaves the height 0, and a
    // width of 99 is refused though it is still stored. A comma separates as well as "x". A number
    // too big for int stops at 2147483647 instead of wrapping round to a negative size.
    const AuthorCase cases[] = {
        {L"-author=1920x1080", true, 1920, 1080},
        {L"-author=1920", false, 1920, 0},
        {L"-author=99x500", false, 99, 500},
        {L"-AUTHOR=800,600", true, 800, 600},
        {L"-author=", false, 0, 0},
        {L"-author=99999999999x200", true, 2147483647, 200},
    };
    for (const AuthorCase& c : cases) {
        const LaunchOptions options = Parse({c.argument});
        EXPECT_EQ(options.AuthorMode, c.on) << c.argument;
        EXPECT_EQ(options.AuthorWidth, c.width) << c.argument;
        EXPECT_EQ(options.AuthorHeight, c.height) << c.argument;
    }
}

TEST(CmdLine, RoundTripParameters)
{
    LaunchOptions options = Parse({L"-editdesign", L"r", L"c", L"d.swd"});
    EXPECT_EQ(options.ResultFile, L"r");
    EXPECT_EQ(options.CallerName, L"c");
    EXPECT_EQ(options.EditDesignPath, L"d.swd");
    EXPECT_EQ(options.DesignPath, L"d.swd");
    EXPECT_FALSE(options.ImportDesign);

    // With four parameters the design is the last one, "e", not "d". The following switch ends the
    // parameters and is still obeyed.
    options = Parse({L"-editdesign", L"r", L"c", L"d", L"e", L"-autotest"});
    EXPECT_EQ(options.EditDesignPath, L"e");
    EXPECT_EQ(options.DesignPath, L"e");
    EXPECT_TRUE(options.AutoTestMode);

    // Two parameters name no design, and the caller's name must not be taken for one.
    options = Parse({L"-editdesign", L"r", L"c"});
    EXPECT_TRUE(options.EditDesignPath.empty());
    EXPECT_TRUE(options.DesignPath.empty());

    options = Parse({L"-importdesign", L"r", L"c", L"d"});
    EXPECT_TRUE(options.ImportDesign);
    EXPECT_EQ(options.DesignPath, L"d");

    // The recovery file is the second parameter. It is kept apart from DesignPath, so it is not
    // opened as an ordinary design.
    options = Parse({L"-devicerecovery", L"x", L"y"});
    EXPECT_TRUE(options.DeviceRecovery);
    EXPECT_EQ(options.RecoveryFile, L"y");
    EXPECT_TRUE(options.DesignPath.empty());
}

TEST(CmdLine, PlainParameterIsADesignOrAPlantModel)
{
    EXPECT_EQ(Parse({L"C:\\Designs\\Garden.SWD"}).DesignPath, L"C:\\Designs\\Garden.SWD");
    EXPECT_TRUE(Parse({L"notes.txt"}).DesignPath.empty());
    EXPECT_EQ(Parse({L"C:\\Prog\\data\\plant\\oak.bfm"}).DesignPath, L"C:\\Prog\\data\\plant\\oak.bfm");
    // The same model file outside data\plant is not accepted: for .bfm the folder counts as well
    // as the extension.
    EXPECT_TRUE(Parse({L"C:\\Prog\\models\\oak.bfm"}).DesignPath.empty());
}

TEST(CmdLine, OverlongPathIsRefusedWhole)
{
    // A path cut short would name another file: it is refused and reported instead.
    const std::wstring fits = L"/" + std::wstring(LaunchOptions::kMaxDesignPath - 5, L'a') + L".swd";
    // One slash, limit - 5 letters and the 4 characters of ".swd" add up to exactly the limit,
    // which is still allowed.
    ASSERT_EQ(fits.size(), LaunchOptions::kMaxDesignPath);
    EXPECT_EQ(Parse({fits}).DesignPath, fits);

    const std::wstring tooLong = L"/" + std::wstring(300, L'a') + L".swd";
    LaunchOptions options = Parse({tooLong});
    EXPECT_TRUE(options.DesignPath.empty());
    EXPECT_EQ(options.RefusedPath, tooLong);

    // In a round trip both design fields have to be emptied, or the hand-back would still have a
    // path to write to.
    options = Parse({L"-editdesign", L"r", L"c", tooLong});
    EXPECT_TRUE(options.DesignPath.empty());
    EXPECT_TRUE(options.EditDesignPath.empty());
    EXPECT_EQ(options.RefusedPath, tooLong);
}

TEST(CmdLine, RelativePathsBecomeFullAndStayWithinTheLimit)
{
    const std::filesystem::path folder = std::filesystem::current_path();
    LaunchOptions options;
    CmdLine edit(options);
    // The "sub/.." part is resolved too, so the expected path is the working folder plus
    // "edit.swd".
    edit.ParseCommandLine({L"-editdesign", L"result.txt", L"Caller", L"sub/../edit.swd"});
    edit.MakePathsAbsolute();
    EXPECT_EQ(options.DesignPath, Utf8ToWide((folder / "edit.swd").string()));
    EXPECT_EQ(options.EditDesignPath, options.DesignPath);
    EXPECT_EQ(options.ResultFile, Utf8ToWide((folder / "result.txt").string()));

    // Fits as typed, but not once the working folder is put in front of it.
    const std::wstring relative = std::wstring(LaunchOptions::kMaxDesignPath - 4, L'a') + L".swd";
    for (const bool editing : {false, true}) {
        LaunchOptions grown;
        CmdLine cmdLine(grown);
        // A round trip stores the path in two fields and a plain parameter in one; the limit has
        // to hold for both ways in.
        cmdLine.ParseCommandLine(editing ? std::vector<std::wstring>{L"-editdesign", L"r", L"c", relative}
                                         : std::vector<std::wstring>{relative});
        ASSERT_EQ(grown.DesignPath, relative);
        cmdLine.MakePathsAbsolute();
        EXPECT_TRUE(grown.DesignPath.empty()) << editing;
        EXPECT_TRUE(grown.EditDesignPath.empty()) << editing;
        // The full path is reported, not the typed one, because the full path is what exceeded the
        // limit.
        EXPECT_EQ(grown.RefusedPath, Utf8ToWide((folder / WideToUtf8(relative)).string()));
    }
}
