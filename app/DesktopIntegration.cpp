/*
 * Registers the program with the user's desktop by writing a MIME package, a desktop entry and an
 * icon below the XDG data folder. The overload taking the program folder finds the running
 * executable and the icon, calls the one that does the work and logs the outcome. Each file goes
 * through WriteIfChanged, whose changed flag decides whether the matching database tool is run
 * afterwards. A failed file clears the ok flag but does not stop the others from being attempted.
 */
#include "app/DesktopIntegration.h"

#include "app/App.h"
#include "core/AtomicFile.h"
#include "document/PathUtils.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kEntryName = "sodwick-designer.desktop";
constexpr const char* kIconName = "sodwick-designer";
constexpr const char* kIconFile = "sodwick-designer.svg";
constexpr const char* kMimePackage = "sodwick-designer.xml";

fs::path DataHome()
{
    // The XDG base directory rules allow only absolute paths here, so a relative value is ignored
    // like a missing one.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".local" / "share";
}

const char* const kMimeTypes = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-sodwick-design">
    <comment>Sodwick Designer landscape</comment>
    <icon name="sodwick-designer"/>
    <glob pattern="*.swd"/>
  </mime-type>
  <mime-type type="application/x-sodwick-zezav-design">
    <comment>Sodwick ZezavPlan landscape</comment>
    <icon name="sodwick-designer"/>
    <glob pattern="*.swh"/>
  </mime-type>
</mime-info>
)";

std::string ReadAll(const fs::path& path)
{
    // A file that cannot be opened reads as an empty string; the icon check in
    // InstallDesktopIntegration relies on that.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Writes the text unless the file holds it already: into a file made new beside the target (a
// link planted at a fixed temporary name would have us write through it), then renamed over it.
bool WriteIfChanged(const fs::path& path, const std::string& text, bool& changed)
{
    std::error_code ec;
    // The existence test is needed because a missing file also reads as empty and would match an
    // empty text.
    if (fs::exists(path, ec) && ReadAll(path) == text)
        return true;
    // The error code is not looked at: if the folder could not be made, the write below fails and
    // is logged.
    fs::create_directories(path.parent_path(), ec);
    if (!WriteFileAtomically(path, text.data(), text.size())) {
        App::Log("Error writing %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    changed = true;
    return true;
}

// Runs a desktop database tool when it is installed; its failure changes nothing for us.
void RunTool(const char* tool, const fs::path& folder)
{
    std::string name = tool;
    std::string argument = folder.string();
    // argv needs writable characters, which is why the name and the folder are copied into strings
    // that outlive the spawn.
    char* argv[] = {name.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, tool, nullptr, nullptr, argv, environ) != 0)
        return;
    int status = 0;
    // A signal can interrupt the wait, which is then repeated. Waiting also collects the child, so
    // no zombie process stays behind.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::string DesktopExecArgument(const std::string& argument)
{
    // Inside double quotes the Exec key needs ", `, $ and \ escaped by a backslash, and the
    // key's own string rule doubles every backslash once more; % starts a field code.
    std::string quoted = "\"";
    // A quote becomes two backslashes and the quote: the string rule reduces the pair to one,
    // which then escapes the quote. One backslash becomes four, three added here and the character
    // itself. "50%" becomes "50%%".
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        if (c == '\\')
            quoted += "\\\\\\";
        if (c == '%') {
            quoted += "%%";
            continue;
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

DesktopIntegrationResult InstallDesktopIntegration(const std::string& executable, const std::string& iconFile)
{
    DesktopIntegrationResult result;
    const fs::path data = DataHome();
    std::string entry = "[Desktop Entry]\nType=Application\nName=Sodwick Designer\n"
                        "Comment=Design residential landscapes in 3D\n";
    entry.append("Exec=").append(DesktopExecArgument(executable)).append(" %f\n");
    entry.append("Icon=").append(kIconName).append("\n");
    entry.append("Terminal=false\nCategories=Graphics;3DGraphics;\nMimeType=application/x-sodwick-design;\n");
    bool mimeChanged = false, entryChanged = false;
    // The call stands before "&& result.ok" so that it runs even when an earlier file failed; the
    // other way round it would be skipped.
    result.ok = WriteIfChanged(data / "mime" / "packages" / kMimePackage, kMimeTypes, mimeChanged) && result.ok;
    result.ok = WriteIfChanged(data / "applications" / kEntryName, entry, entryChanged) && result.ok;
    if (!iconFile.empty()) {
        const std::string icon = ReadAll(iconFile);
        bool iconChanged = false;
        // An icon that is missing or empty counts as a failure, and nothing is written over an
        // icon installed earlier.
        result.ok = !icon.empty() &&
                    WriteIfChanged(data / "icons" / "hicolor" / "scalable" / "apps" / kIconFile, icon, iconChanged) &&
                    result.ok;
        result.changed = iconChanged;
    }
    // The tools rebuild their caches from the folder's contents, so they run after the files are
    // written, and only when something changed.
    if (mimeChanged)
        RunTool("update-mime-database", data / "mime");
    if (entryChanged)
        RunTool("update-desktop-database", data / "applications");
    result.changed = result.changed || mimeChanged || entryChanged;
    return result;
}

void InstallDesktopIntegration(const std::wstring& programFolder)
{
    std::error_code ec;
    // This link names the file that is running, however it was started. Without it there is no
    // path for the Exec line, so nothing is installed.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return;
    const fs::path icon = NativePath(programFolder + L"data\\ui\\sodwick-designer.svg");
    const DesktopIntegrationResult result = InstallDesktopIntegration(self.string(), icon.string());
    if (result.changed)
        App::Log("Desktop entry and design file types installed for the user");
    if (!result.ok)
        App::Log("Desktop entry or design file types could not be installed");
}
