// Sodwick Retoucher started by the design program as its picture editor, with a user's hand
// scripted inside it: it opens what the command line says, draws one stroke with Draw across the
// middle of the view and then, as SODWICK_SCRIPTED_EDITOR says, saves with Ctrl+S and closes
// ("save"), or closes and answers No when asked to save ("discard"). Installed under the
// editor's name beside a design-program test, so the design program's own start, wait and
// read-back run for real against the real editor.
#include "retoucher/App.h"
#include "retoucher/AppWin.h"
#include "retoucher/View.h"

#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/window/DialogScript.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessagePump.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

void PumpFor(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        PumpWindowMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Draw picked from the Tools menu, a drag through the view's centre.
void StrokeAcrossTheMiddle(ScriptedInput& input, retoucher::AppWin& win, retoucher::View& view)
{
    win.RunCommand(1021);
    const Rect client = view.GetClientRect();
    const Point a{client.Width() / 2 - 30, client.Height() / 2};
    const Point b{client.Width() / 2 + 30, client.Height() / 2};
    input.MoveTo(&view, a);
    input.Press(&view, a);
    for (int x = a.x; x <= b.x; x += 5)
        input.MoveTo(&view, {x, a.y});
    input.Release(&view, b);
    PumpFor(100);
}

} // namespace

int main(int argc, char** argv)
{
    const char* what = std::getenv("SODWICK_SCRIPTED_EDITOR");
    const std::string script = what ? what : "save";
    std::vector<std::wstring> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8ToWide(argv[i]));
    if (!StartWindowSystem()) {
        std::fprintf(stderr, "scripted editor: no display\n");
        return 1;
    }
    int code = 1;
    {
        retoucher::App app(arguments);
        LocateProgramFolder();
        if (app.InitInstance()) {
            PumpFor(300);
            retoucher::AppWin* win = retoucher::AppWin::Current();
            retoucher::View* view = retoucher::View::Current();
            if (win && view) {
                ScriptedInput input;
                StrokeAcrossTheMiddle(input, *win, *view);
                DialogScript answers;
                if (script == "save") {
                    input.Key('S', true);
                    PumpFor(200);
                } else {
                    answers.AnswerMessageBox(IDNO);
                }
                win->PostMessage(WM_CLOSE, 0, 0);
                code = app.Run();
            }
        }
    }
    StopWindowSystem();
    return code;
}
