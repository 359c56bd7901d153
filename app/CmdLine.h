#pragma once

// Turns the program's arguments into LaunchOptions. A switch begins with "-" or "/" and is
// compared without regard to case; since "/" also begins every absolute path here, "/" makes a
// switch only when a known switch name follows it.
#include <string>
#include <string_view>
#include <vector>

struct LaunchOptions;

class CmdLine
{
public:
    explicit CmdLine(LaunchOptions& options, std::wstring designExtension = L".swd")
        : m_options(options), m_extension(std::move(designExtension))
    {
    }

    // Every argument after the program name, in order.
    void ParseCommandLine(const std::vector<std::wstring>& arguments);
    // One argument without its switch character; isLast is not used.
    void ParseParam(std::wstring_view param, bool isSwitch, bool isLast);

    // Paths relative to the working folder become full paths; a design path that grows beyond
    // the longest accepted is refused as a long one is when parsed.
    void MakePathsAbsolute();

    // Whether the argument is a switch on this system (see above).
    static bool IsSwitch(std::wstring_view argument);

private:
    void ParseAuthor(std::wstring_view text);
    // Stores a path into DesignPath, or refuses it when it is too long.
    void SetDesignPath(std::wstring_view path);

    LaunchOptions& m_options;
    std::wstring m_extension;
    // What the next plain parameter is: 0 design, 1 result file, 2 caller, 3 edit design,
    // 4 recovery file.
    int m_next = 0;
};
