// Sodwick Designer: the program's entry point. Everything else is the application object's.
#include "app/App.h"
#include "core/TextConv.h"

#include <csignal>
#include <string>
#include <vector>

namespace {
// A termination request from the session (logout, kill) is a close request like the window's.
void OnTerminate(int) { App::RequestCloseSoon(); }
} // namespace

int main(int argc, char** argv)
{
    struct sigaction action{};
    action.sa_handler = &OnTerminate;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::vector<std::wstring> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8ToWide(argv[i]));
    if (!App::InitInstance(arguments))
        return 1;
    return App::Run();
}
