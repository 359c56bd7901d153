// Sodwick Retoucher started by the design program as its picture editor, with a user's hand
// scripted inside it: it opens what the command line says, draws one stroke with Draw across the
// middle of the view and then, as SODWICK_SCRIPTED_EDITOR says, saves with Ctrl+S and closes
// ("save"), or closes and answers No when asked to save ("discard"). Installed under the
// editor's name beside a design-program test, so the design program's own start, wait and
// read-back run for real against the real editor.
#include "retoucher/App.h"
#include "retoucher/AppWin.h"
#include "retoucher/View.h"
#include "retoucher/tests-gui/ScriptedStroke.h"

#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/window/DialogScript.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>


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
            retoucher::PumpFor(300);
            retoucher::AppWin* win = retoucher::AppWin::Current();
            retoucher::View* view = retoucher::View::Current();
            if (win && view) {
                ScriptedInput input;
                retoucher::StrokeAcrossTheMiddle(input, *win, *view);
                DialogScript answers;
                if (script == "save") {
                    input.Key('S', true);
                    retoucher::PumpFor(200);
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
