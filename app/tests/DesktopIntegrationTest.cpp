// The desktop entry and design file types installed for the user.
#include "app/DesktopIntegration.h"
#include "core/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {
// Runs InstallDesktopIntegration against a temporary home folder and reads back the desktop entry,
// the file types and the icon it wrote. The result tells success (ok) apart from whether anything
// had to be written (changed). The tests that install also replace PATH, which belongs to the
// whole process, and put it back at the end.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}
} // namespace

TEST(DesktopIntegration, FirstStartInstallsLaterStartsChangeNothing)
{
    TempFolder home;
    home.UseAsHome();
    // No database tools: the files alone are checked.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent", 1);
    { std::ofstream(home / "icon.svg") << "<svg/>"; }
    const fs::path data = home / ".local/share";
    const std::string exe = "/opt/Sodwick Designer/sodwick-designer";

    DesktopIntegrationResult first = InstallDesktopIntegration(exe, (home / "icon.svg").string());
    EXPECT_TRUE(first.ok);
    EXPECT_TRUE(first.changed);
    const std::string entry = Read(data / "applications/sodwick-designer.desktop");
    // The program's path contains a blank, so it stands in quotes. The %f stays outside them,
    // because the desktop replaces it with the opened file as an argument of its own.
    EXPECT_NE(entry.find("Exec=\"/opt/Sodwick Designer/sodwick-designer\" %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("MimeType=application/x-sodwick-design;\n"), std::string::npos);
    EXPECT_NE(entry.find("Icon=sodwick-designer\n"), std::string::npos);
    const std::string types = Read(data / "mime/packages/sodwick-designer.xml");
    EXPECT_NE(types.find("<glob pattern=\"*.swd\"/>"), std::string::npos);
    EXPECT_NE(types.find("<glob pattern=\"*.swh\"/>"), std::string::npos);
    EXPECT_EQ(Read(data / "icons/hicolor/scalable/apps/sodwick-designer.svg"), "<svg/>");

    // Same program and same icon as before: the files already hold the right text, so changed must
    // be false.
    DesktopIntegrationResult again = InstallDesktopIntegration(exe, (home / "icon.svg").string());
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.changed);
    // A moved program updates its entry.
    DesktopIntegrationResult moved = InstallDesktopIntegration("/usr/local/bin/sodwick-designer", (home / "icon.svg").string());
    EXPECT_TRUE(moved.changed);
    EXPECT_NE(Read(data / "applications/sodwick-designer.desktop").find("Exec=\"/usr/local/bin/sodwick-designer\""),
              std::string::npos);
    setenv("PATH", path.c_str(), 1);
}

TEST(DesktopIntegration, ExecArgumentKeepsAnyPathOneArgument)
{
    EXPECT_EQ(DesktopExecArgument("/a b/c"), "\"/a b/c\"");
    // ", `, $ and \ get a backslash inside the quotes, which the key's string rule doubles.
    EXPECT_EQ(DesktopExecArgument("/x\"y"), "\"/x\\\\\"y\"");
    // Two rules apply in turn: $ becomes \$ inside the quotes, then the string rule turns that
    // into \\$. The C++ literal doubles each backslash once more.
    EXPECT_EQ(DesktopExecArgument("/x$y`z"), "\"/x\\\\$y\\\\`z\"");
    // A single backslash ends up as four: the quoting makes it two, and the string rule doubles
    // both.
    EXPECT_EQ(DesktopExecArgument("/x\\y"), "\"/x\\\\\\\\y\"");
    // A lone % would begin a field code such as %f, so a literal one is written twice.
    EXPECT_EQ(DesktopExecArgument("/100%/p"), "\"/100%%/p\"");
}

// Links planted at the names the files are written under (the files themselves and the
// temporary names beside them) never carry a write to the file they point at.
TEST(DesktopIntegration, LinksPlantedAtItsNamesLeaveTheirTargetsAlone)
{
    TempFolder home;
    home.UseAsHome();
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent", 1);
    const fs::path data = home / ".local/share";
    const fs::path outside = home / "outside.txt";
    { std::ofstream(outside) << "keep me"; }
    const fs::path entry = data / "applications/sodwick-designer.desktop";
    const fs::path types = data / "mime/packages/sodwick-designer.xml";
    fs::create_directories(entry.parent_path());
    fs::create_directories(types.parent_path());
    for (const fs::path& name : {entry, types}) {
        // Both spellings are covered: a fixed temporary name and the unfilled pattern of a
        // generated one.
        fs::create_symlink(outside, name.string() + ".tmp");
        fs::create_symlink(outside, name.string() + ".XXXXXX");
    }
    // The entry's final name is a link as well. Writing through it would overwrite outside.txt, so
    // the link itself has to be replaced by a regular file.
    fs::create_symlink(outside, entry);

    // An empty icon path is allowed: the entry and the types are still installed and the result is
    // ok.
    const DesktopIntegrationResult result = InstallDesktopIntegration("/opt/sodwick-designer", "");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(Read(outside), "keep me");
    EXPECT_FALSE(fs::is_symlink(entry));
    EXPECT_NE(Read(entry).find("Exec=\"/opt/sodwick-designer\" %f\n"), std::string::npos);
    EXPECT_NE(Read(types).find("*.swd"), std::string::npos);
    setenv("PATH", path.c_str(), 1);
}
