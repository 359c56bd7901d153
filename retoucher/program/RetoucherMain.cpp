// Sodwick Retoucher: the program's entry point. Everything else is the application object's.
#include "retoucher/App.h"

#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/window/Termination.h"
#include "platform/window/WindowHandle.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // A termination request from the session cancels the open boxes and is the window's close
    // request.
    InstallTerminationSignals();
    std::vector<std::wstring> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8ToWide(argv[i]));
    // Paths of the command line are taken against the folder the program was started in,
    // before anything else looks at folders.
    if (!StartWindowSystem()) {
        std::fprintf(stderr, "sodwick-retoucher: no display to show the window on\n");
        return 1;
    }
    int code = 1;
    {
        retoucher::App app(arguments);
        LocateProgramFolder();
        if (app.InitInstance())
            code = app.Run();
    }
    // The window system goes before the program's statics: its windows need it while they go.
    StopWindowSystem();
    return code;
}
