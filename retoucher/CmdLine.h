#pragma once

// The picture editor's command line: a picture to open (a file of any name; the last one named
// counts), or "-exec" and the five words of the exchange with a design program (result file,
// caller, save folder, target, working copy).
#include <string>
#include <string_view>
#include <vector>

namespace retoucher {

class App;

class CmdLine
{
public:
    explicit CmdLine(App* app) : m_app(app) {}

    // One word; a switch comes without its "-" or "/".
    void ParseParam(std::wstring_view param, bool isFlag, bool isLast);
    // Every word of the program's arguments. A switch starts with "-"; "/" starts one only in
    // "/exec", since any other word with "/" in front is a path here.
    void ParseArguments(const std::vector<std::wstring>& arguments);

    int State() const { return m_state; }

private:
    int m_state = 0;
    App* m_app;
};

// A path of the command line in the program's form, absolute against the current folder.
std::wstring CommandLinePath(std::wstring_view word);

} // namespace retoucher
