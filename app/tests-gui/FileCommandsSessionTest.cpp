// The file and edit commands on a real X server (xvfb-run), from the keyboard as a user gives
// them: a design of three buildings, "Garden.swd", is opened; everything is selected, deleted and
// saved, brought back and saved again; a New with unsaved changes asks and Escape keeps the
// design; File > Archive proposes "Garden_archive.swd" and writes it while the design keeps its
// name; a new design's Ctrl+S opens the save dialog and no "Untitled" file appears anywhere.
#include "app/App.h"
#include "app/AppWin.h"
#include "core/Mat4.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "hardscape/buildings/Building.h"
#include "objects/ClassIds.h"
#include "platform/window/QtWindow.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "settings/Settings.h"
#include "shape/Shape.h"

#include "app/tests-gui/MenuKeys.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/ViewPoints.h"
#include "app/tests-gui/SkipGreetings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

int Buildings(Scene& scene)
{
    int n = 0;
    for (Object* o : scene.Objects())
        n += o->ClassId() == ClassIds::Building ? 1 : 0;
    return n;
}

// Runs the step on the modal window that the key opens (a message box or a file dialog),
// however late a loaded machine opens it; a modal window still open ten seconds after the
// step ran, or a minute after the key, is rejected so that the test never hangs.
template <class Window>
bool WithModal(const std::function<void()>& key, const std::function<void(Window&)>& step)
{
    bool ran = false;
    auto open = std::make_shared<bool>(true);
    QElapsedTimer sinceKey;
    QElapsedTimer sinceStep;
    QElapsedTimer sinceShown; // the window settles before the step types into it
    sinceKey.start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [&, open, weak = std::weak_ptr<std::function<void()>>(poll)] {
        if (!*open)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        auto* window = qobject_cast<Window*>(modal);
        if (window && !sinceShown.isValid())
            sinceShown.start();
        if (window && !ran && sinceShown.elapsed() >= 500) {
            ran = true;
            sinceStep.start();
            step(*window);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal);
                   dialog && ((ran && sinceStep.elapsed() > 10000) || sinceKey.elapsed() > 60000)) {
            dialog->reject();
        }
        if (auto next = weak.lock())
            QTimer::singleShot(100, [next] { (*next)(); });
    };
    QTimer::singleShot(100, [poll] { (*poll)(); });
    key();
    RunFrames(300);
    *open = false;
    return ran;
}

// Whatever modal window or menu a failed step leaves behind, opened however late, is closed
// after half a minute: a window left waiting on its own would hold the rest of the run for ever.
void StartLeftoverWatchdog()
{
    auto* timer = new QTimer(qApp);
    auto seen = std::make_shared<QPointer<QWidget>>();
    auto since = std::make_shared<QElapsedTimer>();
    QObject::connect(timer, &QTimer::timeout, [seen, since] {
        QWidget* open = QApplication::activeModalWidget();
        if (!open)
            open = QApplication::activePopupWidget();
        if (open != seen->data()) {
            *seen = open;
            since->start();
            return;
        }
        if (!open || since->elapsed() < 30000)
            return;
        ADD_FAILURE() << "a window was left open: " << open->metaObject()->className();
        if (auto* dialog = qobject_cast<QDialog*>(open))
            dialog->reject();
        else
            open->close();
    });
    timer->start(500);
}

int UntitledFilesBelow(const fs::path& folder)
{
    int found = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        found += EqualNoCase(Utf8ToWide(name), L"untitled") || EqualNoCase(Utf8ToWide(name), L"untitled.swd") ? 1 : 0;
    }
    return found;
}

} // namespace

TEST(FileCommandsSession, SaveUndoNewArchiveAndUntitled)
{
    SkipGreetingWindows();
    ASSERT_TRUE(App::InitInstance({}));
    StartLeftoverWatchdog();
    RunFrames(300);
    Scene* scene = App::GetScene();
    ASSERT_NE(scene, nullptr);
    AppWin* frame = AppWin::Current();
    ASSERT_NE(frame, nullptr);
    const fs::path home = std::getenv("HOME");
    const fs::path folder = home / "garden";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path garden = folder / "Garden.swd";

    // The design: three squares side by side, saved and opened as Garden.swd.
    {
        scene->NewDesign();
        RunFrames(100);
        for (float cx : {400.0f, 700.0f, 1000.0f}) {
            auto* b = static_cast<Building*>(App::CreateControl(ClassIds::Building));
            ASSERT_NE(b, nullptr);
            b->GetShape()->SetFromPoints(kIdentityMatrix,
                                         {{cx - 120, 0, 480}, {cx + 120, 0, 480}, {cx + 120, 0, 720}, {cx - 120, 0, 720}},
                                         {0, 0, 0, 0}, true);
            scene->AddObject(b);
        }
        scene->RebuildChanged();
        ASSERT_TRUE(scene->Save(FromNativePath(garden.string()), false, false, false, false));
        scene->NewDesign();
        RunFrames(100);
    }
    ASSERT_TRUE(scene->Open(FromNativePath(garden.string()), false, true));
    App::ClearCommands();
    RunFrames(300);
    ASSERT_EQ(Buildings(*scene), 3);
    EXPECT_EQ(frame->GetWindowText(), L"Sodwick Designer 2023 - Garden.swd");

    View* view = View::Current();
    ASSERT_NE(view, nullptr);
    view->SetView(0, false);
    view->SetCamera(0, {700, 900, 600}, {700, 0, 600});
    RunFrames(300);
    ScriptedInput input;
    // A click on empty ground gives the view the keyboard.
    input.Click(view->viewport, ToClient(*view, {700, 0, 200}));
    RunFrames(150);

    // A, Delete, Ctrl+S: the file holds none of them.
    auto snapshot = [&](const char* name) {
        RunFrames(200);
        fs::copy_file(garden, folder / name, fs::copy_options::overwrite_existing);
    };
    input.Key('A');
    RunFrames(150);
    input.Key(VK_DELETE);
    RunFrames(150);
    EXPECT_EQ(Buildings(*scene), 0);
    input.Key('S', true);
    snapshot("after-delete.swd");
    EXPECT_FALSE(scene->modified);

    // Ctrl+Z, Ctrl+S: all three again.
    input.Key('Z', true);
    RunFrames(150);
    EXPECT_EQ(Buildings(*scene), 3);
    input.Key('S', true);
    snapshot("after-undo.swd");

    // Delete, Ctrl+N: the save question; Escape keeps the design as it is.
    input.Key('A');
    RunFrames(100);
    input.Key(VK_DELETE);
    RunFrames(150);
    ASSERT_TRUE(scene->modified);
    std::wstring question;
    EXPECT_TRUE(WithModal<QMessageBox>([&] { input.Key('N', true); }, [&](QMessageBox& box) {
        question = FromQString(box.text());
        QTest::keyClick(&box, Qt::Key_Escape);
    }));
    EXPECT_EQ(question, L"The landscape has been modified.\nDo you want to save your changes?");
    EXPECT_EQ(Buildings(*scene), 0);
    EXPECT_TRUE(scene->modified);
    EXPECT_EQ(scene->path, FromNativePath(garden.string()));
    input.Key('Z', true);
    RunFrames(150);
    EXPECT_EQ(Buildings(*scene), 3);

    // Alt+F, R: Archive proposes Garden_archive.swd; Enter writes it; the design keeps its name.
    std::wstring proposed;
    EXPECT_TRUE(WithModal<QFileDialog>(
        [&] {
            if (QMenu* popup = OpenMenuByKey(frame->Widget(), Qt::Key_F))
                QTest::keyClick(popup, Qt::Key_R);
        },
        [&](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            proposed = FromQString(name->text());
            QTest::keyClick(name, Qt::Key_Return);
        }));
    EXPECT_EQ(proposed, L"Garden_archive.swd");
    EXPECT_TRUE(fs::exists(folder / "Garden_archive.swd"));
    EXPECT_EQ(scene->path, FromNativePath(garden.string()));
    EXPECT_EQ(frame->GetWindowText(), L"Sodwick Designer 2023 - Garden.swd");

    // Ctrl+N, Ctrl+S: the save dialog, and nothing called "Untitled" is written.
    input.Click(view->viewport, ToClient(*view, {700, 0, 200}));
    RunFrames(150);
    WithModal<QMessageBox>([&] { input.Key('N', true); }, [&](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_N); // whatever was left: not saved
    });
    RunFrames(300);
    EXPECT_EQ(Buildings(*scene), 0);
    view = View::Current();
    input.Click(view->viewport, ToClient(*view, {700, 0, 200}));
    RunFrames(150);
    bool saveDialog = false;
    EXPECT_TRUE(WithModal<QFileDialog>([&] { input.Key('S', true); }, [&](QFileDialog& dialog) {
        saveDialog = dialog.acceptMode() == QFileDialog::AcceptSave;
        dialog.reject();
    }));
    EXPECT_TRUE(saveDialog);
    EXPECT_EQ(UntitledFilesBelow(home), 0);
    EXPECT_EQ(UntitledFilesBelow(fs::current_path()), 0);

    // What the saves wrote.
    ASSERT_TRUE(scene->Open(FromNativePath((folder / "after-delete.swd").string()), false, false));
    EXPECT_EQ(Buildings(*scene), 0);
    ASSERT_TRUE(scene->Open(FromNativePath((folder / "after-undo.swd").string()), false, false));
    EXPECT_EQ(Buildings(*scene), 3);
    ASSERT_TRUE(scene->Open(FromNativePath((folder / "Garden_archive.swd").string()), false, false));
    EXPECT_EQ(Buildings(*scene), 3);

    // Whatever a failed step above left open must not hold the close.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    scene->modified = false;
    App::RequestClose();
    EXPECT_EQ(App::Run(), 0);
}
