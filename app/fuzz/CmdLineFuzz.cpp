// The command line comes from whoever starts the program (a file manager, a desktop entry, a
// round-trip caller): any arguments must parse into launch options that hold their bounds.
// The input is the arguments after the program's name, each ended by a zero byte, as the
// system passes them.
#include "app/CmdLine.h"
#include "app/LaunchOptions.h"
#include "core/TextConv.h"
#include "document/fuzz/FuzzHome.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Relative paths are taken from the working folder: the fuzz home's, never the checkout.
    static const bool inHome = chdir(FuzzHome().c_str()) == 0;
    if (!inHome)
        std::abort();
    std::vector<std::wstring> arguments;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = std::min(bytes.find('\0', start), bytes.size());
        arguments.push_back(Utf8ToWide(bytes.substr(start, end - start)));
        start = end + 1;
    }
    LaunchOptions options;
    CmdLine cmdLine(options);
    cmdLine.ParseCommandLine(arguments);
    cmdLine.MakePathsAbsolute();
    if (options.DesignPath.size() > LaunchOptions::kMaxDesignPath)
        std::abort();
    if (options.AuthorMode && (options.AuthorWidth < 100 || options.AuthorHeight < 100))
        std::abort();
    return 0;
}
