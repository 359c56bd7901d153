// Every dialog of Sodwick Retoucher's menus that has an OK button, on a real X server: opened as
// a person opens it (its toolbar button pressed where the toolbar has one, else its menu
// command), its OK button clicked at its centre through the toolkit's window-system path while
// its modal loop runs; each closes with OK (Blur's with 50 typed into its Amount). The dialogs are
// the menus' own: every command whose menu text ends with "..." (the menus' mark of a command that
// asks first), but for the Help menu's, which hand over to other programs.
#include "retoucher/App.h"
#include "retoucher/AppWin.h"
#include "retoucher/EditorSettings.h"
#include "retoucher/Image.h"
#include "retoucher/MainTools.h"
#include "retoucher/Scene.h"
#include "retoucher/tests-gui/ScriptedStroke.h"
#include "retoucher/tests-gui/WindowTestSupport.h"

#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogScript.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/tests/DialogOkWalk.h"
#include "ui/Toolbar.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace retoucher {
namespace {

namespace fs = std::filesystem;

const testing::Environment* const kWindowSystem =
    testing::AddGlobalTestEnvironment(new WindowSystemEnvironment);

using DialogOkWalk::Walked;

// A 120 x 90 picture painted by `paint`, saved as a.png in a fresh folder of the name; its path.
fs::path SavedPicture(const std::string& name, const std::function<void(Image&)>& paint)
{
    const fs::path a = FreshTestFolder(name) / "a.png";
    Image image;
    EXPECT_TRUE(image.Create(120, 90));
    paint(image);
    EXPECT_TRUE(image.SaveFile(FromNativePath(a.string())));
    return a;
}

// The editor started as its program starts, its window up; null when it is not.
AppWin* Started(App& app)
{
    LocateProgramFolder();
    if (!app.InitInstance())
        return nullptr;
    PumpFor(300);
    return AppWin::Current();
}

// Opens the command's dialog and clicks its OK button in the dialog's own loop; what happened.
// The toolbar's button is pressed through the window system when the toolbar has the command.
std::vector<Walked> Walk(AppWin& win, uint32_t command, const std::wstring& text)
{
    // Blur's Amount typed before OK: the field's value is taken when the click leaves it.
    const auto fill = [](Dialog& dialog) {
        if (Wnd* amount = dialog.GetDlgItem(3000);
            amount && dialog.GetWindowText() == L"Blur Picture") {
            DialogOkWalk::ClickCentre(*amount);
            QTest::keyClick(dialog.Widget()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
            for (const char digit : {'5', '0'})
                QTest::keyClick(dialog.Widget()->windowHandle(), digit);
        }
    };
    const auto open = [&](DialogOkWalk::HeldPress& held) {
        // The window's two button strips: the command bar along the top and the tool palette.
        Toolbar* toolbar = nullptr;
        const ToolbarButton* button = nullptr;
        for (Toolbar* bar :
             {win.GetMainTools() ? win.GetMainTools()->Bar() : nullptr, win.GetToolbar()}) {
            if (!bar)
                continue;
            for (const auto& b : bar->Buttons())
                if (!button && b->visible && b->command == static_cast<int>(command)) {
                    button = b.get();
                    toolbar = bar;
                }
        }
        if (button) {
            // The press opens the dialog (the toolbar's buttons act on the press).
            const Point c = button->rect.CenterPoint();
            DialogOkWalk::PressAt(toolbar->Widget(), QPoint(c.x, c.y), held);
        } else {
            win.PostMessage(WM_COMMAND, command, 0);
        }
        PumpFor(200);
    };
    return DialogOkWalk::Walk(text, open, [](int ms) { PumpFor(ms); }, fill);
}

TEST(EditorDialogs, EveryMenuDialogWithAnOkButtonClosesWithOkWhenItIsClicked)
{
    ASSERT_TRUE(StartWindowSystem());
    // A picture with something for the filters to change: a checkerboard.
    const fs::path a = SavedPicture("retoucher-dialogs", [](Image& image) {
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                image.Row(y)[x] = ((x / 3 + y / 3) % 2) ? 0xFFFFFFu : 0x203040u;
    });
    App app({Utf8ToWide(a.string())});
    AppWin* win = Started(app);
    ASSERT_TRUE(win);
    // File dialogs and questions are answered as cancelled.
    DialogScript script;

    std::vector<Walked> walked;
    const MenuHandle bar = win->Menu();
    const int menus = GetMenuItemCount(bar);
    for (int m = 0; m < menus; ++m) {
        if (GetMenuItemTextAt(bar, m) == L"&Help")
            continue;
        const MenuHandle menu = GetSubMenu(bar, m);
        for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
            const uint32_t command = GetMenuItemId(menu, i);
            std::wstring text = GetMenuItemTextAt(menu, i);
            text = text.substr(0, text.find(L'\t'));
            if (command == 0 || text.size() < 3 || text.compare(text.size() - 3, 3, L"...") != 0 ||
                !IsMenuItemEnabled(bar, command))
                continue;
            for (Walked& w : Walk(*win, command, text))
                walked.push_back(w);
        }
    }
    DialogOkWalk::ExpectClosedWithOk(walked);
    bool blur = false;
    for (const Walked& w : walked)
        blur |= w.title == L"Blur Picture";
    EXPECT_TRUE(blur) << "the Tools menu's Blur... was not among the dialogs";
    EXPECT_EQ(EditorSettings::CurrentOrDefaults().blurAmount, 50)
        << "Blur's Amount typed before OK";

    script.AnswerMessageBox(IDNO);
    win->PostMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);
}

// A value typed into each filter dialog's box and Return pressed there, the box never left: the
// dialog closes with the value held to its range and taken (Blur's and Sharpen's Amount 0..100,
// Color and Brightness' Brightness and Replace Color's Tolerance each to their ranges, Resize's
// Width to 8..4096 with the height kept in proportion).
TEST(EditorDialogs, AValueTypedIntoABoxIsTakenByReturn)
{
    ASSERT_TRUE(StartWindowSystem());
    const fs::path a = SavedPicture("retoucher-typed", [](Image& image) { image.Fill(0x403020u); });
    App app({Utf8ToWide(a.string())});
    AppWin* win = Started(app);
    ASSERT_TRUE(win);
    DialogScript script;
    EditorSettings& settings = EditorSettings::CurrentOrDefaults();

    const auto type = [](uint32_t command, int edit, const char* typed) {
        bool ended = false;
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            Dialog* dialog = DialogOkWalk::ShownDialog();
            if (!dialog || ended)
                return;
            ended = true;
            Wnd* box = dialog->GetDlgItem(edit);
            if (!box) {
                ADD_FAILURE() << "command " << command << ": no box " << edit;
                dialog->EndDialog(IDCANCEL);
                return;
            }
            DialogOkWalk::ClickCentre(*box);
            QWindow* window = dialog->Widget()->windowHandle();
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
            for (const char* c = typed; *c; ++c)
                QTest::keyClick(window, *c);
            QTest::keyClick(window, Qt::Key_Return);
            EXPECT_TRUE(dialog->IsEnded() && dialog->Result() == IDOK) << "command " << command;
        });
        poll.start();
        AppWin::Current()->PostMessage(WM_COMMAND, command, 0);
        PumpFor(600);
        EXPECT_TRUE(ended) << "command " << command << " showed no dialog";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "command " << command;
    };
    Scene* scene = Scene::Current();
    ASSERT_TRUE(scene && scene->picture);

    // +100 brightness adds 89.25 to each channel: 0x20, 0x30, 0x40 become 0x79, 0x89, 0x99.
    const uint32_t before = scene->picture->Row(10)[10] & 0xFFFFFFu;
    ASSERT_EQ(before, 0x203040u);
    type(1017, 3001, "150");
    EXPECT_EQ(scene->picture->Row(10)[10] & 0xFFFFFFu, 0x798999u);
    app.Undo();
    type(1030, 3000, "150");
    EXPECT_EQ(settings.blurAmount, 100);
    type(1029, 3000, "37");
    EXPECT_EQ(settings.sharpenAmount, 37);
    type(1031, 3042, "300");
    EXPECT_EQ(settings.replaceTolerance, 255);
    type(1056, 3061, "10000");
    EXPECT_EQ(scene->picture->Width(), 4096);
    EXPECT_EQ(scene->picture->Height(), 3072);

    script.AnswerMessageBox(IDNO);
    win->PostMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(app.Run(), 0);
}

} // namespace
} // namespace retoucher
