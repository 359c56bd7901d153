// The window layer: filter texts, scripted and real message boxes and file dialogs, the
// clipboard with and without a running Qt application, and menu items.
#include "platform/window/Clipboard.h"
#include "platform/window/Cursor.h"
#include "platform/window/DialogScript.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Menu.h"
#include "platform/window/MessageBox.h"
#include "platform/window/QtWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QFontMetrics>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace {

// The window system for one test (offscreen in the tests' environment).
class QtApp
{
public:
    // An ASSERT can't be used in a constructor, so a failed start is recorded as a failure and the
    // test body still runs.
    QtApp() { EXPECT_TRUE(StartWindowSystem()); }
    // Stopping in the destructor covers the early return of a failed ASSERT too. Tests that expect
    // no window system, such as NoWindowAnswers, rely on none being left running.
    ~QtApp() { StopWindowSystem(); }
};

// Runs the handler on the modal dialog as soon as the event loop shows it.
template <class Dialog> void WhenShown(std::function<void(Dialog*)> handler)
{
    // The zero-delay timer is only queued here and fires inside the event loop that the modal call
    // runs. So this must be called before the dialog is opened, on the same thread, and once for
    // each dialog. The handler is copied into the timer's lambda; what the handler itself captures
    // by reference must outlive the modal call.
    QTimer::singleShot(0, [handler] {
        // The cast gives null both when no modal widget is up and when it is of another class, so
        // one check covers both.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        handler(dialog);
    });
}

TEST(FileFilterTest, SplitsEntriesAndPatterns)
{
    struct Case
    {
        const wchar_t* filter;
        std::vector<FileFilterEntry> expected;
    };
    // The first double bar ends the list: in the second case "Ignored" comes after it and is not
    // returned, and the semicolon left after "*.png" adds no empty pattern. A list without the
    // double bar is still read to its end. Blanks around a pattern are trimmed, and an entry left
    // with no pattern is dropped while the one after it is kept.
    const Case cases[] = {
        {L"Style Files (*.sty)|*.sty|All Files (*.*)|*.*||",
         {{L"Style Files (*.sty)", {L"*.sty"}}, {L"All Files (*.*)", {L"*.*"}}}},
        {L"Pictures|*.jpg;*.png;|One|*.a||Ignored|*.x||",
         {{L"Pictures", {L"*.jpg", L"*.png"}}, {L"One", {L"*.a"}}}},
        {L"No end|*.d", {{L"No end", {L"*.d"}}}},
        {L"Picture files (*.bmp;*.png)|*.bmp; *.png |All|*.*||",
         {{L"Picture files (*.bmp;*.png)", {L"*.bmp", L"*.png"}}, {L"All", {L"*.*"}}}},
        {L"Blank| ; |Next|*.n||", {{L"Next", {L"*.n"}}}},
        {L"Description only", {}},
        {L"Empty patterns|;;|Next|*.n||", {{L"Next", {L"*.n"}}}},
        {L"", {}},
        {L"||", {}},
    };
    for (const Case& c : cases) {
        // Names the filter in every failure reported from this pass of the loop.
        SCOPED_TRACE(testing::Message()
                     << "filter " << testing::PrintToString(std::wstring(c.filter)));
        const std::vector<FileFilterEntry> entries = ParseFileFilter(c.filter);
        // Has to be an ASSERT: the loop below indexes both lists by the same counter.
        ASSERT_EQ(entries.size(), c.expected.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].description, c.expected[i].description);
            EXPECT_EQ(entries[i].patterns, c.expected[i].patterns);
        }
    }
}

TEST(FileFilterTest, QtEntriesCarryTheirPatternsOnce)
{
    struct Case
    {
        FileFilterEntry entry;
        const char* expected;
    };
    // A pattern list already in the description is replaced by Qt's form, with spaces between the
    // patterns, so it isn't shown twice. "(x)" is no pattern list, so it stays and the patterns
    // follow it: "Other (x) (*.y)". The pattern "*.*" is written as "*".
    const Case cases[] = {
        {{L"Style Files (*.sty)", {L"*.sty"}}, "Style Files (*.sty)"},
        {{L"All Files (*.*)", {L"*.*"}}, "All Files (*)"},
        {{L"JPG", {L"*.jpg"}}, "JPG (*.jpg)"},
        {{L"All Supported Files(*.jpg;*.bmp;)", {L"*.jpg", L"*.bmp"}},
         "All Supported Files (*.jpg *.bmp)"},
        {{L"Other (x)", {L"*.y"}}, "Other (x) (*.y)"},
        {{L"Picture files (*.bmp;*.tga;*.jpg;*.png)", {L"*.bmp", L"*.tga", L"*.jpg", L"*.png"}},
         "Picture files (*.bmp *.tga *.jpg *.png)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtNameFilter(c.entry).toStdString(), c.expected);
}

TEST(FileFilterTest, BareExtension)
{
    // The three spellings callers may use, with star and dot, with the dot alone or bare, come to
    // the same extension; empty stays empty.
    EXPECT_EQ(BareExtension(L"*.sty"), L"sty");
    EXPECT_EQ(BareExtension(L".sty"), L"sty");
    EXPECT_EQ(BareExtension(L"sty"), L"sty");
    EXPECT_EQ(BareExtension(L""), L"");
}

// The extension a save completes a bare name with, for the type chosen: the first pattern's,
// none for patterns that name no single extension.
TEST(FileFilterTest, EntryExtension)
{
    struct Case
    {
        FileFilterEntry entry;
        std::wstring expected;
    };
    // Several patterns give the first one's extension, so "TGA" gives "tga" and not "jpg". A
    // wildcard in the extension, a name without a dot, a second dot or an empty pattern list gives
    // an empty string.
    const Case cases[] = {
        {{L"PNG (*.png)", {L"*.png"}}, L"png"},
        {{L"TGA", {L"*.tga", L"*.jpg"}}, L"tga"},
        {{L"All Files (*.*)", {L"*.*"}}, L""},
        {{L"All", {L"*"}}, L""},
        {{L"Any TGA", {L"*.t?a"}}, L""},
        {{L"Named", {L"readme"}}, L""},
        {{L"Two dots", {L"*.tar.gz"}}, L""},
        {{L"None", {}}, L""},
    };
    // The description is converted because a narrow test message can't take a wide string as text.
    for (const Case& c : cases)
        EXPECT_EQ(EntryExtension(c.entry), c.expected) << QString::fromStdWString(c.entry.description).toStdString();
}

TEST(MessageBoxTest, NoWindowAnswers)
{
    // The answer is Cancel where the box offers it, else No for a Yes/No box, Abort for
    // Abort/Retry/Ignore and OK for a lone OK. The icon bits don't change it.
    const std::pair<uint32_t, int> cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNOCANCEL, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDNO},
        {MB_RETRYCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
    };
    for (const auto& [type, answer] : cases) {
        EXPECT_EQ(NoWindowAnswer(type), answer) << type;
        // Without a script and without a Qt application nothing can be shown.
        EXPECT_EQ(ShowMessageBox(L"text", L"caption", type), answer) << type;
    }
    // Holds only while no Qt application is alive, so each test that starts one must stop it
    // again.
    EXPECT_FALSE(CanShowWindows());
}

TEST(MessageBoxTest, ScriptAnswersInOrderAndRecords)
{
    // The script takes effect by being constructed and serves the calls below until it goes out of
    // scope.
    DialogScript script;
    script.AnswerMessageBox(IDNO);
    script.AnswerMessageBox(IDYES);
    // A made-up value, which the test only compares with the one recorded.
    auto owner = reinterpret_cast<WindowHandle>(uintptr_t(0x10));
    EXPECT_EQ(ShowMessageBox(L"Save changes?", L"Caption", MB_YESNOCANCEL, owner), IDNO);
    EXPECT_EQ(ShowMessageBox(L"Again?", L"Caption", MB_YESNO), IDYES);
    // The queue is empty: answered as closed.
    EXPECT_EQ(ShowMessageBox(L"Third", L"Caption", MB_YESNOCANCEL), IDCANCEL);
    // The call that found the queue empty is recorded as well, hence three boxes for two queued
    // answers. The ASSERT guards the indexing below.
    ASSERT_EQ(script.MessageBoxes().size(), 3u);
    EXPECT_EQ(script.MessageBoxes()[0].text, L"Save changes?");
    EXPECT_EQ(script.MessageBoxes()[0].caption, L"Caption");
    EXPECT_EQ(script.MessageBoxes()[0].type, MB_YESNOCANCEL);
    EXPECT_EQ(script.MessageBoxes()[0].owner, owner);
    EXPECT_EQ(script.MessageBoxes()[2].answer, IDCANCEL);
    // Unanswered counts the calls that found nothing queued, here the third; Pending counts the
    // queued answers not yet used.
    EXPECT_EQ(script.Unanswered(), 1);
    EXPECT_EQ(script.Pending(), 0u);
}

TEST(MessageBoxTest, ScriptsNestAndUninstall)
{
    // Held by pointer so that it can be destroyed before the test ends and the state after it can
    // be checked.
    auto outer = std::make_unique<DialogScript>();
    {
        DialogScript inner;
        EXPECT_EQ(DialogScript::Active(), &inner);
    }
    // Destroying the inner script makes the outer one active again, so scripts must be destroyed
    // in the reverse order of their making.
    EXPECT_EQ(DialogScript::Active(), outer.get());
    outer.reset();
    EXPECT_EQ(DialogScript::Active(), nullptr);
}

TEST(MessageBoxTest, QtBoxMapsButtonsIconAndCaption)
{
    QtApp app;
    ASSERT_TRUE(CanShowWindows());
    struct Case
    {
        uint32_t type;
        QMessageBox::StandardButton click;
        int expected;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton defaultButton;
    };
    // Without an MB_DEFBUTTON flag the first button is the default; MB_DEFBUTTON2 on Yes/No makes
    // it No, and MB_DEFBUTTON3 on Abort/Retry/Ignore makes it Ignore. Wherever a box has more than
    // one button, the one clicked is not the default, so an answer taken from the default would be
    // noticed.
    const Case cases[] = {
        {MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::No, IDNO, QMessageBox::Question,
         QMessageBox::Yes},
        {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, QMessageBox::Yes, IDYES, QMessageBox::Warning,
         QMessageBox::No},
        {MB_OKCANCEL | MB_ICONINFORMATION, QMessageBox::Cancel, IDCANCEL, QMessageBox::Information,
         QMessageBox::Ok},
        {MB_OK | MB_ICONERROR | MB_TASKMODAL, QMessageBox::Ok, IDOK, QMessageBox::Critical,
         QMessageBox::Ok},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, QMessageBox::Retry, IDRETRY, QMessageBox::NoIcon,
         QMessageBox::Ignore},
    };
    for (const Case& c : cases) {
        // Capturing the case by reference works because ShowMessageBox below returns only after
        // the box has closed, within the same pass of the loop.
        WhenShown<QMessageBox>([&c](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle().toStdString(), "Sodwick");
            // The umlaut checks the way from wide text to Qt's string; toStdString gives UTF-8.
            EXPECT_EQ(box->text().toStdString(), "Täxt");
            EXPECT_EQ(box->icon(), c.icon);
            // defaultButton gives a button object; standardButton turns it into the enum value
            // that the table holds.
            EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
            // The click closes the box and so ends the modal loop that ShowMessageBox is waiting
            // in.
            box->button(c.click)->click();
        });
        EXPECT_EQ(ShowMessageBox(L"Täxt", L"Sodwick", c.type), c.expected) << c.type;
    }
}

// A box given no caption stands under the program's, scripted as shown; one given its own keeps
// it. Before the program names itself the window system would use the executable's name.
TEST(MessageBoxTest, BoxesWithoutCaptionTakeTheProgramsCaption)
{
    QtApp app;
    // The caption outlives this test's application and script, which is why the last line of the
    // test clears it.
    SetMessageBoxCaption(L"Sodwick ZezavPlan 2023");
    WhenShown<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle().toStdString(), "Sodwick ZezavPlan 2023");
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ShowMessageBox(L"Delete?", L"", MB_YESNO | MB_ICONQUESTION), IDNO);
    {
        // With a script active the boxes are recorded and not shown, even though a Qt application
        // is running, so no handler is queued for them.
        DialogScript script;
        ShowMessageBox(L"Delete?", L"", MB_YESNO);
        bool checked = false;
        // A box with a check mark goes into the same record as the plain ones and takes the
        // program's caption in the same way.
        ShowMessageBoxWithCheck(L"Note", {}, MB_OK, L"Do not show this message again", &checked);
        ShowMessageBox(L"Failed", L"Error", MB_OK);
        ASSERT_EQ(script.MessageBoxes().size(), 3u);
        EXPECT_EQ(script.MessageBoxes()[0].caption, L"Sodwick ZezavPlan 2023");
        EXPECT_EQ(script.MessageBoxes()[1].caption, L"Sodwick ZezavPlan 2023");
        EXPECT_EQ(script.MessageBoxes()[2].caption, L"Error");
    }
    SetMessageBoxCaption(L"");
}

// A one-line note under a long caption: the window manager cuts a title wider than its frame, so
// the box is as wide as its whole caption in a bold face and the title bar's icon and three
// buttons beside it, each at least a line of text wide.
TEST(MessageBoxTest, ABoxIsWideEnoughForItsWholeCaption)
{
    QtApp app;
    const QString caption = QStringLiteral("Sodwick Designer 2023");
    // Both are filled in by the handler while the box is up, since the box is gone once
    // ShowMessageBox returns.
    int width = 0, needed = 0;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        QFont bold = box->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // For example, a caption 150 pixels wide in a face 16 pixels high needs 150 + 4 * 16 = 214
        // pixels.
        needed = metrics.horizontalAdvance(caption) + 4 * metrics.height();
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(ShowMessageBox(L"Enter an integer.", caption.toStdWString(), MB_OK | MB_ICONWARNING), IDOK);
    // Shows that the handler measured something; with both values still 0 the comparison below
    // would hold by itself.
    EXPECT_GT(needed, 0);
    EXPECT_GE(width, needed);
}

TEST(MessageBoxTest, WorkerThreadsShowNoWindows)
{
    QtApp app;
    int answer = 0;
    // Starts as the opposite of the expected result, so the check fails if the worker never sets
    // it.
    bool canShow = true;
    std::thread worker([&] {
        canShow = CanShowWindows();
        answer = ShowMessageBox(L"From a worker", L"Caption", MB_YESNO);
    });
    // The join comes before the results are read, so the two threads never touch them at the same
    // time.
    worker.join();
    EXPECT_FALSE(canShow);
    // The worker gets the same answer as a program without windows: No for a Yes/No box.
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(CanShowWindows());
}

TEST(FileDialogTest, ScriptAnswersRecordsAndCancels)
{
    DialogScript script;
    script.AnswerFileDialog(L"/home/ann/a.sty");
    // The second argument is the filter entry the user is taken to have picked; without it the
    // request's own entry is reported back.
    script.AnswerFileDialog(L"/home/ann/b.png", 5);
    script.CancelFileDialog();
    FileDialogRequest request;
    request.save = true;
    request.filter = L"Style Files (*.sty)|*.sty|All Files (*.*)|*.*||";
    // Filter entries are counted from 1, so 2 is "All Files (*.*)".
    request.filterIndex = 2;
    request.initialFolder = L"/home/ann";
    request.options = kFileDialogOverwritePrompt;
    FileDialogAnswer answer = ShowFileDialog(request);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.path, L"/home/ann/a.sty");
    EXPECT_EQ(answer.filterIndex, 2); // the preselected entry stays in use
    request.filterIndex = 9;          // out of range: the first entry
    answer = ShowFileDialog(request);
    // An entry named by the script comes back as given: 5, although the request asked for 9 and
    // the filter has two entries.
    EXPECT_EQ(answer.filterIndex, 5);
    answer = ShowFileDialog(request);
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.path.empty());
    answer = ShowFileDialog(request); // nothing queued
    EXPECT_FALSE(answer.ok);
    // A queued cancel counts as an answer, so only the fourth call is unanswered. All four
    // requests are recorded.
    EXPECT_EQ(script.Unanswered(), 1);
    ASSERT_EQ(script.FileDialogs().size(), 4u);
    EXPECT_EQ(script.FileDialogs()[0].initialFolder, L"/home/ann");
    EXPECT_EQ(script.FileDialogs()[0].options, kFileDialogOverwritePrompt);
}

TEST(FileDialogTest, ScriptFolderAnswers)
{
    DialogScript script;
    script.AnswerFolderDialog(L"/home/ann/Plans");
    // An empty path is not a cancel: it stands for a chosen folder that has no path, so ok is true
    // and the path is empty. Callers have to check both.
    script.AnswerFolderDialog(L"");
    script.CancelFolderDialog();
    const FileDialogAnswer chosen = ShowFolderDialog(L"Pick");
    EXPECT_TRUE(chosen.ok);
    EXPECT_EQ(chosen.path, L"/home/ann/Plans");
    const FileDialogAnswer virtualFolder = ShowFolderDialog(L"Pick");
    EXPECT_TRUE(virtualFolder.ok);
    EXPECT_TRUE(virtualFolder.path.empty());
    EXPECT_FALSE(ShowFolderDialog(L"Pick").ok);
    ASSERT_EQ(script.FolderDialogs().size(), 3u);
    EXPECT_EQ(script.FolderDialogs()[0].title, L"Pick");
}

TEST(FileDialogTest, QtSaveDialogGetsFiltersFolderAndName)
{
    QtApp app;
    const QString folder = QDir::tempPath();
    FileDialogRequest request;
    request.save = true;
    request.title = L"Save";
    request.filter = L"JPG (*.jpg)|*.jpg|PNG (*.png)|*.png|All Files (*.*)|*.*||";
    request.filterIndex = 2;
    // Given as a pattern; the dialog must receive the bare "png" as its suffix.
    request.defaultExtension = L"*.png";
    request.fileName = L"garden";
    request.initialFolder = folder.toStdWString();
    request.options =
        kFileDialogOverwritePrompt | kFileDialogHideReadOnly | kFileDialogPathMustExist;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->nameFilters(),
                  (QStringList{"JPG (*.jpg)", "PNG (*.png)", "All Files (*)"}));
        // Entry 2 counted from 1 is the second filter, PNG.
        EXPECT_EQ(dialog->selectedNameFilter(), "PNG (*.png)");
        EXPECT_EQ(dialog->defaultSuffix(), "png");
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        // The paths are compared in canonical form because the temporary folder may be reached
        // through a symbolic link.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder).canonicalPath());
        // QFileDialog declares accept protected while QDialog has it public. The call is virtual,
        // so the file dialog's own accept still runs.
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
    });
    const FileDialogAnswer answer = ShowFileDialog(request);
    ASSERT_TRUE(answer.ok);
    // The name "garden" had no extension, so the suffix completed it.
    EXPECT_EQ(QFileInfo(QString::fromStdWString(answer.path)).fileName(), "garden.png");
    EXPECT_EQ(answer.filterIndex, 2);

    WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(ShowFileDialog(request).ok);
}

// Every save completes a bare typed name with the chosen type's extension (an entry of several
// patterns: its first), with the default extension under a type of no extension, and keeps a
// typed extension, whichever type is chosen: a picture editor's list, and a plan export's whose
// default is the PDF last saved.
TEST(FileDialogTest, QtSaveDialogNameTakesTheChosenTypesExtension)
{
    QtApp app;
    const QString folder = QDir::tempPath();
    struct Case
    {
        // The answer counts from 1, so the check at the end of the loop adds one.
        int chosen; // 0-based entry the user picks
        QString typed;
        QString expectedName;
    };
    struct Dialog
    {
        const wchar_t* filter;
        int filterIndex;
        const wchar_t* defaultExtension;
        std::vector<Case> cases;
    };
    // In the first list "out1" under PNG becomes "out1.png", while "out4" under All Files takes
    // the default and becomes "out4.jpg". In the second, "plan-any" under the entry of seven
    // patterns takes the first, "jpg", and "plan-all" falls back to the default "pdf". Names typed
    // as "named.bmp" or "typed.png" stay as they are.
    const Dialog dialogs[] = {
        {L"TGA (*.tga)|*.tga|JPEG (*.jpg)|*.jpg|PNG (*.png)|*.png|All Files (*.*)|*.*||",
         2,
         L"*.jpg",
         {{2, "out1", "out1.png"},
          {0, "out2", "out2.tga"},
          {1, "out3", "out3.jpg"},
          {3, "out4", "out4.jpg"},
          {2, "named.bmp", "named.bmp"}}},
        {L"JPG (*.jpg)|*.jpg|BMP (*.bmp)|*.bmp|DDS (*.dds)|*.dds|TGA (*.tga)|*.tga|"
         L"PNG (*.png)|*.png|TIF (*.tif)|*.tif|PDF (*.pdf)|*.pdf|"
         L"All Supported Files(*.jpg;*.bmp;*.dds;*.tga;*.png;*.tif;*.pdf)|"
         L"*.jpg;*.bmp;*.dds;*.tga;*.png;*.tif;*.pdf|All Files (*.*)|*.*||",
         7,
         L"*.pdf",
         {{0, "planj2", "planj2.jpg"},
          {1, "plan-b", "plan-b.bmp"},
          {2, "plan-d", "plan-d.dds"},
          {3, "plan-t", "plan-t.tga"},
          {4, "plan-p", "plan-p.png"},
          {5, "plan-f", "plan-f.tif"},
          {6, "plan-pdf", "plan-pdf.pdf"},
          {7, "plan-any", "plan-any.jpg"},
          {8, "plan-all", "plan-all.pdf"},
          {0, "typed.png", "typed.png"}}},
    };
    for (const Dialog& d : dialogs) {
        FileDialogRequest request;
        request.save = true;
        request.title = L"Save As";
        request.filter = d.filter;
        request.filterIndex = d.filterIndex;
        request.defaultExtension = d.defaultExtension;
        request.fileName = L"photo";
        request.initialFolder = folder.toStdWString();
        for (const Case& c : d.cases) {
            WhenShown<QFileDialog>([&c](QFileDialog* dialog) {
                // The type list and the name field are found by the object names Qt gives them in
                // its own dialog, so this works only while Qt draws the dialog and not the
                // platform.
                auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(types, nullptr);
                ASSERT_NE(name, nullptr);
                // As a user's pick of the list's entry arrives.
                types->setCurrentIndex(c.chosen);
                // Setting the index from code doesn't emit these signals, which Qt sends only for
                // a user's choice, so they are sent by hand.
                emit types->activated(c.chosen);
                emit types->textActivated(types->itemText(c.chosen));
                // The name is typed after the type is chosen, so the extension can't come from the
                // dialog adapting the old name to the new type.
                name->setText(c.typed);
                static_cast<QDialog*>(dialog)->accept();
            });
            const FileDialogAnswer answer = ShowFileDialog(request);
            ASSERT_TRUE(answer.ok) << c.typed.toStdString();
            EXPECT_EQ(QFileInfo(QString::fromStdWString(answer.path)).fileName().toStdString(),
                      c.expectedName.toStdString());
            EXPECT_EQ(answer.filterIndex, c.chosen + 1);
        }
    }
}

// The open dialog shows its columns whole: the size, type and date of a file as wide as their
// texts, and a long name beside them, in a dialog the toolkit would have opened narrower.
TEST(FileDialogTest, QtOpenDialogShowsItsColumnsWhole)
{
    QtApp app;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const QString folder = QDir::tempPath() + QStringLiteral("/sodwick-columns-%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString name = QStringLiteral("Front garden with a long name.swd");
    {
        // The inner block closes the file before the dialog opens, so its contents are written
        // when the folder is read.
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("a design"), 8);
    }
    FileDialogRequest request;
    request.title = L"Open";
    request.filter = L"Sodwick Designer files (*.swd)|*.swd||";
    request.initialFolder = folder.toStdWString();
    request.options = kFileDialogFileMustExist;
    // A failed ASSERT in the handler leaves only the handler, so this flag shows that the checks
    // ran to their end.
    bool checked = false;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        // The list fills in as the folder is read.
        QElapsedTimer waited;
        waited.start();
        // The folder is read in the background and its rows arrive through events, so the loop
        // lets events run until a row is there, for at most five seconds.
        while (details->model()->rowCount(details->rootIndex()) == 0 && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_EQ(details->model()->rowCount(details->rootIndex()), 1);
        QCoreApplication::processEvents();
        const QModelIndex row = details->model()->index(0, 0, details->rootIndex());
        EXPECT_EQ(row.data().toString(), name);
        const QFontMetrics metrics(details->font());
        QHeaderView* header = details->header();
        // Column 0, the name, is left out here because its icon needs room as well; it is checked
        // after the loop.
        for (int column = 1; column < header->count(); ++column) {
            const QString text = row.siblingAtColumn(column).data().toString();
            // QTreeView makes sizeHintForColumn protected while its base class has it public,
            // hence the cast.
            EXPECT_GE(header->sectionSize(column), static_cast<QAbstractItemView*>(details)->sizeHintForColumn(column)) << column;
            EXPECT_GT(header->sectionSize(column), metrics.horizontalAdvance(text)) << column;
        }
        EXPECT_GT(header->sectionSize(0), metrics.horizontalAdvance(name) + details->iconSize().width());
        checked = true;
        dialog->reject();
    });
    EXPECT_FALSE(ShowFileDialog(request).ok);
    EXPECT_TRUE(checked);
    QDir(folder).removeRecursively();
}

// The clipboard behaves alike on the system clipboard (Qt offscreen) and on the process's own.
class ClipboardTest : public testing::TestWithParam<bool>
{
protected:
    // With false no application is started, and the test runs on the process's own clipboard.
    void SetUp() override
    {
        if (GetParam())
            m_app = std::make_unique<QtApp>();
    }
    // Goes with the fixture, which is made anew for each test, so each test on the system
    // clipboard starts and stops its own window system.
    std::unique_ptr<QtApp> m_app;
};

TEST_P(ClipboardTest, RegisteredFormatsRoundTrip)
{
    const uint32_t scene = RegisterClipboardFormat(L"Scene Sodwick Designer 515");
    const uint32_t shape = RegisterClipboardFormat(L"Shape Sodwick Designer 515");
    // Registered formats are numbered from 0xC000 up, apart from the predefined ones such as
    // CF_BITMAP. Registering a name again gives the same number, and an empty name gives 0.
    EXPECT_GE(scene, 0xC000u);
    EXPECT_NE(scene, shape);
    EXPECT_EQ(RegisterClipboardFormat(L"Scene Sodwick Designer 515"), scene);
    EXPECT_EQ(RegisterClipboardFormat(L""), 0u);
    EXPECT_EQ(ClipboardFormatName(scene), L"Scene Sodwick Designer 515");
    // A number that was never registered has an empty name.
    EXPECT_EQ(ClipboardFormatName(0xBFFF), L"");

    // The zero in the middle shows that the given length decides how much is stored, not a
    // terminator.
    const std::vector<uint8_t> block = {0xFF, 0xFE, 0, 1, 2, 0x80};
    ASSERT_TRUE(SetClipboardData(scene, block.data(), block.size()));
    EXPECT_TRUE(ClipboardHasFormat(scene));
    EXPECT_FALSE(ClipboardHasFormat(shape));
    EXPECT_EQ(GetClipboardData(scene), block);
    // No value means the format is absent; an empty block, as placed below, is a value of length
    // zero.
    EXPECT_FALSE(GetClipboardData(shape).has_value());

    // Placing data empties the clipboard first; an empty block is still data of its format.
    ASSERT_TRUE(SetClipboardData(shape, nullptr, 0));
    EXPECT_FALSE(ClipboardHasFormat(scene));
    ASSERT_TRUE(ClipboardHasFormat(shape));
    EXPECT_TRUE(GetClipboardData(shape)->empty());

    ASSERT_TRUE(SetClipboardText(L"Ünïcode ✓"));
    EXPECT_EQ(GetClipboardText(), L"Ünïcode ✓");
    EXPECT_FALSE(ClipboardHasFormat(shape));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_FALSE(GetClipboardText().has_value());

    // Unknown formats are refused.
    EXPECT_FALSE(SetClipboardData(0xC000 + 5000, block.data(), block.size()));
    EXPECT_FALSE(ClipboardHasFormat(0));
}

TEST_P(ClipboardTest, PicturesArriveOpaque)
{
    DrawBitmap picture(2, 1);
    picture.SetPixel(0, 0, 0x00FF00FF); // alpha 0 must not blank the pasted picture
    picture.SetPixel(1, 0, 0x80123456);
    ASSERT_TRUE(SetClipboardPicture(picture));
    // What the picture editor asks before it offers Paste.
    EXPECT_TRUE(ClipboardHasFormat(CF_BITMAP));
    const std::optional<DrawBitmap> pasted = GetClipboardPicture();
    ASSERT_TRUE(pasted.has_value());
    ASSERT_EQ(pasted->Width(), 2);
    // Whatever alpha was put in, 0x00 here and 0x80 in the next pixel, the picture comes back with
    // 0xFF and its colours unchanged.
    EXPECT_EQ(pasted->Pixel(0, 0), 0xFFFF00FFu);
    EXPECT_EQ(pasted->Pixel(1, 0), 0xFF123456u);
    // Placing text replaces the picture, so neither the format nor the picture may be left
    // afterwards.
    ASSERT_TRUE(SetClipboardText(L"text"));
    EXPECT_FALSE(ClipboardHasFormat(CF_BITMAP));
    EXPECT_FALSE(GetClipboardPicture().has_value());
    // A picture without pixels is refused.
    EXPECT_FALSE(SetClipboardPicture(DrawBitmap()));
}

TEST_P(ClipboardTest, CursorAndScreenAreNotAvailableHeadless)
{
    // Offscreen and without a window system a program may neither place the pointer nor read
    // the screen: both say so instead of pretending.
    EXPECT_FALSE(SetCursorScreenPos({10, 10}));
    EXPECT_FALSE(ReadScreenPixel({10, 10}).has_value());
}

TEST_P(ClipboardTest, BusyClipboardRefusesEverything)
{
    const uint32_t format = RegisterClipboardFormat(L"Material Sodwick Designer 515");
    const uint8_t byte = 7;
    // Placed before the clipboard is made busy, so the last check can tell whether the refused
    // calls changed anything.
    ASSERT_TRUE(SetClipboardData(format, &byte, 1));
    DialogScript script;
    script.SetClipboardBusy(true);
    EXPECT_FALSE(SetClipboardData(format, &byte, 1));
    EXPECT_FALSE(ClipboardHasFormat(format));
    EXPECT_FALSE(GetClipboardData(format).has_value());
    EXPECT_FALSE(EmptyClipboard());
    script.SetClipboardBusy(false);
    // The byte is still there, so the refused EmptyClipboard left the contents alone.
    EXPECT_EQ(GetClipboardData(format), std::vector<uint8_t>{7});
}

INSTANTIATE_TEST_SUITE_P(Backends, ClipboardTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Becomes the end of the test's name, so a failure tells which
                             // clipboard it happened on.
                             return info.param ? "Qt" : "Local";
                         });

TEST(ClipboardQtTest, FormatsAreNamedOnTheSystemClipboard)
{
    QtApp app;
    const uint32_t format = RegisterClipboardFormat(L"Scene Sodwick Designer 515");
    const char bytes[] = "abc";
    // The length 3 leaves out the array's terminating zero.
    ASSERT_TRUE(SetClipboardData(format, bytes, 3));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The format's name is part of the MIME type, with each space written as an underscore and its
    // hexadecimal code: "Scene Sodwick" becomes "Scene_20Sodwick".
    EXPECT_TRUE(data->hasFormat("application/x-sodwick.Scene_20Sodwick_20Designer_20515"));
    // Text from another program is readable.
    QGuiApplication::clipboard()->setText(QStringLiteral("from elsewhere"));
    EXPECT_EQ(GetClipboardText(), L"from elsewhere");
}

TEST(MenuTest, ItemsGoInWhereTheyAreInserted)
{
    QtApp app;
    MenuHandle menu = CreatePopupMenu();
    ASSERT_NE(menu, nullptr);
    AppendMenuItem(menu, 10, L"Open");
    AppendMenuSeparator(menu);
    AppendMenuItem(menu, 30, L"Exit");
    // Position 2 is where Exit stands after Open and the separator, so the new item goes in before
    // Exit. The next insertion, at 0, moves all of them down by one.
    InsertMenuItem(menu, 2, 20, L"&1 garden.swd");
    InsertMenuItem(menu, 0, 5, L"New");
    // A position past the end appends the item.
    InsertMenuItem(menu, 99, 40, L"Last");
    // A separator takes up a position of its own and reads as command 0 with empty text.
    const struct
    {
        uint32_t command;
        const wchar_t* text;
    } expected[] = {{5, L"New"}, {10, L"Open"}, {0, L""}, {20, L"&1 garden.swd"}, {30, L"Exit"}, {40, L"Last"}};
    // Has to be an ASSERT, since the loop reads six positions.
    ASSERT_EQ(GetMenuItemCount(menu), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(GetMenuItemId(menu, i), expected[i].command) << i;
        EXPECT_EQ(GetMenuItemTextAt(menu, i), expected[i].text) << i;
    }
    // An inserted item is the menu's own: deleting it leaves the others.
    DeleteMenuItem(menu, 3);
    EXPECT_EQ(GetMenuItemCount(menu), 5);
    // With "&1 garden.swd" gone from position 3, Exit moves up from 4 to 3.
    EXPECT_EQ(GetMenuItemId(menu, 3), 30u);
    DestroyMenu(menu);
}

} // namespace
