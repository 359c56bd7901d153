// The design programs' entry point (Sodwick Designer's and, with its own edition unit, Sodwick
// ZezavPlan's). Everything else is the application object's.
#include "app/App.h"
#include "core/TextConv.h"
#include "platform/window/Termination.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // A termination request from the session (logout, kill) closes the program in whatever
    // state it is: dialogs are cancelled, a changed design is kept as its automatic backup.
    InstallTerminationSignals();
    std::vector<std::wstring> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8ToWide(argv[i]));
    if (!App::InitInstance(arguments))
        return 1;
    return App::Run();
}
