// The layer's own windows: painting, capture, message routing, focus, timers on the manual
// clock, posted messages and dialogs.
#include "platform/window/Dialog.h"
#include "platform/window/DialogSeams.h"
#include "platform/window/EditWnd.h"
#include "platform/window/Font.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessagePump.h"
#include "platform/window/ScriptedInput.h"
#include "platform/window/Termination.h"
#include "platform/window/WindowClock.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowOps.h"
#include "platform/window/Wnd.h"

#include <QApplication>
#include <QPalette>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace {

// Records every handler call as a line.
class Probe : public Wnd
{
public:
    explicit Probe(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    bool swallowChildClicks = false;
    bool takesWheel = false;
    Color fill = Rgb(10, 20, 30);

protected:
    void Note(const std::string& what) { m_log->push_back(m_name + " " + what); }
    void OnPaint(DrawContext& dc) override { dc.FillRect(GetClientRect(), fill); }
    void OnLButtonDown(unsigned, Point p) override { Note("down " + std::to_string(p.x) + "," + std::to_string(p.y)); }
    void OnLButtonUp(unsigned, Point p) override { Note("up " + std::to_string(p.x) + "," + std::to_string(p.y)); }
    void OnMButtonDown(unsigned, Point p) override { Note("mdown " + std::to_string(p.x) + "," + std::to_string(p.y)); }
    void OnMButtonUp(unsigned, Point p) override { Note("mup " + std::to_string(p.x) + "," + std::to_string(p.y)); }
    bool OnMouseWheel(unsigned, int delta, Point p) override
    {
        Note("wheel " + std::to_string(delta) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
        return takesWheel;
    }
    bool OnKeyUp(int key) override
    {
        Note("keyup " + std::to_string(key));
        return true;
    }
    void OnCaptureChanged(Wnd* next) override { Note(next ? "lost capture" : "released"); }
    void OnTimer(int id) override { Note("timer " + std::to_string(id)); }
    void OnSetFocus(Wnd*) override { Note("focus"); }
    void OnKillFocus(Wnd*) override { Note("blur"); }
    intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override
    {
        Note("msg " + std::to_string(msg) + " " + std::to_string(w) + " " + std::to_string(l));
        return 7;
    }
    bool PreTranslateMessage(WndMessage& m) override
    {
        return swallowChildClicks && m.target != this && m.kind == WndMessage::Kind::LButtonDown;
    }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

class WndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartWindowSystem()); }
    static void TearDownTestSuite() { StopWindowSystem(); }
    void SetUp() override
    {
        UseManualClock(true);
        ASSERT_TRUE(top.CreatePopup(nullptr, {50, 50, 250, 200}, kWndVisible));
        ASSERT_TRUE(a.CreateChild(&top, {0, 0, 100, 100}, 1));
        ASSERT_TRUE(b.CreateChild(&top, {100, 0, 200, 100}, 2));
    }
    void TearDown() override { UseManualClock(false); }

    std::vector<std::string> log;
    Probe top{&log, "top"};
    Probe a{&log, "a"};
    Probe b{&log, "b"};
    ScriptedInput input;
};

} // namespace

TEST_F(WndTest, PaintsDoubleBufferedIntoGrab)
{
    b.fill = Rgb(200, 0, 0);
    const DrawBitmap picture = top.Grab();
    ASSERT_EQ(picture.Width(), 200);
    EXPECT_EQ(picture.Pixel(50, 50) & 0xFFFFFF, 0x0A141Eu);
    EXPECT_EQ(picture.Pixel(150, 50) & 0xFFFFFF, 0xC80000u);
    EXPECT_EQ(top.GetDlgItem(2), &b);
    EXPECT_EQ(Wnd::FromScreenPoint({160, 60}), &b);
    EXPECT_EQ(Wnd::FromHandle(b.Handle()), &b);
}

TEST_F(WndTest, CaptureRoutesTheMouseInItsCoordinates)
{
    input.Press(&a, {10, 10});
    EXPECT_EQ(log.back(), "a down 10,10");
    a.SetCapture();
    input.Release(&b, {5, 5}); // over b, but a holds the capture
    EXPECT_EQ(log.back(), "a up 105,5");
    b.SetCapture();
    EXPECT_EQ(log.back(), "a lost capture");
    Wnd::ReleaseCapture();
    EXPECT_EQ(log.back(), "b released");
    EXPECT_EQ(Wnd::GetCapture(), nullptr);

    top.swallowChildClicks = true; // a parent sees its children's input first
    const size_t before = log.size();
    input.Press(&a, {1, 1});
    EXPECT_EQ(log.size(), before);
}

TEST_F(WndTest, MiddleButtonWheelAndKeyReleasesReachTheirHandlers)
{
    input.MiddlePress(&a, {3, 4});
    input.MiddleRelease(&a, {3, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"a mdown 3,4", "a mup 3,5"}));
    // A wheel the window leaves goes to its parents, once, in their coordinates.
    log.clear();
    input.Wheel(&b, {5, 6}, -1);
    EXPECT_EQ(log, (std::vector<std::string>{"b wheel -120 5,6", "top wheel -120 105,6"}));
    log.clear();
    b.takesWheel = true;
    input.Wheel(&b, {5, 6}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"b wheel 240 5,6"}));
    log.clear();
    b.SetFocus();
    input.KeyDown(VK_LEFT);
    input.KeyUp(VK_LEFT);
    EXPECT_EQ(log.back(), "b keyup " + std::to_string(VK_LEFT));
}

TEST_F(WndTest, FocusMovesWithCalls)
{
    a.SetFocus();
    b.SetFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"a focus", "a blur", "b focus"}));
    EXPECT_TRUE(b.HasFocus());
    b.DestroyWindow();
    EXPECT_EQ(Wnd::GetFocus(), nullptr);
}

TEST_F(WndTest, TimersFireInTimeOrderOnTheManualClock)
{
    const uint64_t start = ProgramClockMs();
    a.SetTimer(1, 30);
    b.SetTimer(2, 50);
    AdvanceClock(100);
    EXPECT_EQ(log, (std::vector<std::string>{"a timer 1", "b timer 2", "a timer 1", "a timer 1", "b timer 2"}));
    EXPECT_EQ(ProgramClockMs(), start + 100);
    a.KillTimer(1);
    b.DestroyWindow(); // its timers go with it
    log.clear();
    AdvanceClock(200);
    EXPECT_TRUE(log.empty());
}

TEST_F(WndTest, PostedMessagesArriveLaterAndNotAfterDestruction)
{
    a.PostMessage(WM_USER + 1, 2, 3);
    b.PostMessage(WM_COMMAND, MakeWParam(5, 0), 0);
    EXPECT_TRUE(log.empty());
    b.DestroyWindow();
    PumpPostedMessages();
    EXPECT_EQ(log, (std::vector<std::string>{"a msg 1025 2 3"}));
    EXPECT_EQ(a.SendMessage(WM_USER, 0, 0), 7);
}

TEST_F(WndTest, EditKeepsItsSelectionAndLimit)
{
    EditWnd edit;
    ASSERT_TRUE(edit.Create(&top, {0, 120, 150, 140}, 9));
    edit.SetWindowText(L"abcdef");
    edit.SetSel(1, 3);
    int s = 0, e = 0;
    edit.GetSel(s, e);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 3);
    edit.ReplaceSel(L"XY");
    EXPECT_EQ(edit.GetWindowText(), L"aXYdef");
    edit.SetLimitText(4);
    EXPECT_EQ(edit.GetLimitText(), 4);
    edit.SetFocus();
    edit.SetSel(0, -1);
    input.Type(L"123456");
    EXPECT_EQ(edit.GetWindowText(), L"1234");
}

namespace {
// The pixels of the rectangle painted in the colour (within a few levels).
int PixelsOf(const DrawBitmap& picture, const Rect& r, const QColor& colour)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t argb = picture.Pixel(x, y);
            n += std::abs(int((argb >> 16) & 0xFF) - colour.red()) < 8 &&
                 std::abs(int((argb >> 8) & 0xFF) - colour.green()) < 8 &&
                 std::abs(int(argb & 0xFF) - colour.blue()) < 8;
        }
    return n;
}
} // namespace

// As the platform's edits do, only the field with the keyboard focus shows its selection; the
// others keep theirs unseen, also when their colours change.
TEST_F(WndTest, OnlyTheFocusedEditShowsItsSelection)
{
    const QColor highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    EditWnd first, second;
    const Rect firstRect{10, 110, 90, 130}, secondRect{110, 110, 190, 130};
    ASSERT_TRUE(first.Create(&top, firstRect, 11));
    ASSERT_TRUE(second.Create(&top, secondRect, 12));
    for (EditWnd* edit : {&first, &second}) {
        edit->SetColors(Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(128, 128, 128));
        edit->SetWindowText(L"120");
        edit->SetSelAll();
    }
    // The window system's focus comes with the window's activation.
    top.Widget()->activateWindow();
    QApplication::processEvents();
    first.SetFocus();
    second.SetSelAll();
    second.SetColors(Rgb(0, 0, 0), Rgb(250, 250, 250), Rgb(128, 128, 128));
    DrawBitmap picture = top.Grab();
    EXPECT_GT(PixelsOf(picture, firstRect, highlight), 20)
        << "the focused field shows its selection";
    EXPECT_EQ(PixelsOf(picture, secondRect, highlight), 0) << "the other one does not";
    int start = 0, end = 0;
    second.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3) << "its selection stays";

    second.SetFocus();
    picture = top.Grab();
    EXPECT_GT(PixelsOf(picture, secondRect, highlight), 20)
        << "given the focus, it shows the selection it kept";
    EXPECT_EQ(PixelsOf(picture, firstRect, highlight), 0);
}

namespace {
// Notes, for each key down that reaches it, whether the field it went to edits with it.
class KeyWatch : public Wnd
{
public:
    // The keys as the field's own key downs (a key it leaves goes on to its parents' windows too).
    Wnd* field = nullptr;
    std::vector<std::pair<int, bool>> keys;

protected:
    bool PreTranslateMessage(WndMessage& m) override
    {
        if (m.kind == WndMessage::Kind::KeyDown && m.target == field)
            keys.emplace_back(m.key, m.fieldKey);
        return false;
    }
};
} // namespace

// A frame's pre-translation hears which keys a field edits with, as Qt asks the field before its
// shortcuts: typing, moving, its clipboard, select-all and undo keys are the field's; the
// shortcuts of a frame's menus (Ctrl+O, Ctrl+S, Ctrl+N, Ctrl+P, the function keys) are not.
TEST_F(WndTest, KeysTellWhetherTheFieldEditsWithThem)
{
    KeyWatch frame;
    ASSERT_TRUE(frame.CreatePopup(nullptr, {300, 50, 500, 200}, kWndVisible));
    EditWnd field;
    ASSERT_TRUE(field.Create(&frame, {10, 10, 150, 30}, 1));
    frame.field = &field;
    field.SetWindowText(L"12");
    field.SetFocus();
    const struct
    {
        int vk;
        bool control, shift, edits;
    } cases[] = {
        {'O', true, false, false},        {'S', true, false, false},
        {'N', true, false, false},        {'P', true, false, false},
        {VK_F1 + 4, false, false, false}, {VK_F1 + 8, false, false, false},
        {'C', true, false, true},         {'X', true, false, true},
        {'A', true, false, true},         {'Z', true, false, true},
        {'Z', true, true, true},          {'T', false, false, true},
        {VK_DELETE, false, false, true},  {VK_LEFT, false, false, true},
    };
    for (const auto& c : cases) {
        frame.keys.clear();
        input.Key(c.vk, c.control, c.shift);
        ASSERT_EQ(frame.keys.size(), 1u) << c.vk;
        EXPECT_EQ(frame.keys[0].second, c.edits)
            << "key " << c.vk << (c.control ? " with Ctrl" : "") << (c.shift ? " with Shift" : "");
    }
    EXPECT_EQ(frame.GetTopLevelParent(), &frame);
    EXPECT_EQ(field.GetTopLevelParent(), &frame);
}

namespace {
class AskDialog : public Dialog
{
public:
    AskDialog() : Dialog(200, 100, L"Ask") {}
    int exchanged = 0;
    bool refuse = false;
    std::wstring name = L"first";
    EditWnd field;

protected:
    bool OnInitDialog() override
    {
        field.Create(this, {10, 10, 100, 30}, 1);
        return Dialog::OnInitDialog();
    }
    void DoDataExchange(DataExchange& dx) override
    {
        ExchangeText(dx, 1, name);
        ++exchanged;
        if (dx.saveAndValidate && refuse)
            dx.failed = true;
    }
};
} // namespace

TEST_F(WndTest, ModalDialogsRunThroughTheHook)
{
    AskDialog dialog;
    SetModalHook([](Dialog& d) {
        auto& ask = static_cast<AskDialog&>(d);
        EXPECT_EQ(ask.field.GetWindowText(), ask.name); // loaded by OnInitDialog
        ask.field.SetWindowText(ask.name + L"+");
        d.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
    });
    EXPECT_EQ(dialog.DoModal(&top), IDOK);
    EXPECT_EQ(dialog.exchanged, 2); // loaded at start, saved on OK
    EXPECT_EQ(dialog.name, L"first+");
    EXPECT_FALSE(dialog.HasWindow());

    dialog.refuse = true; // a refused exchange keeps the dialog open: the hook leaves it
    EXPECT_EQ(dialog.DoModal(&top), IDCANCEL);
    SetModalHook([](Dialog& d) { d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0); });
    EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
    SetModalHook({});
}

TEST_F(WndTest, TheScreenIsNotScaledByQt)
{
    EXPECT_GT(PrimaryScreenDpi(), 0);
    EXPECT_EQ(top.Widget()->devicePixelRatioF(), 1.0);
    EXPECT_EQ(top.Grab().Width(), 200); // a grab has the window's own pixels
}

TEST_F(WndTest, FrameThatClosesItselfHearsTheCloseAsAMessage)
{
    std::vector<std::string> log;
    Probe frame(&log, "frame"), plain(&log, "plain");
    ASSERT_TRUE(frame.CreatePopup(nullptr, {0, 0, 200, 100}, kWndVisible | kWndCloseMessage));
    ASSERT_TRUE(plain.CreatePopup(nullptr, {0, 0, 200, 100}, kWndVisible));
    frame.Widget()->close();
    EXPECT_EQ(log, (std::vector<std::string>{"frame msg " + std::to_string(WM_CLOSE) + " 0 0"}));
    // It stays until the program destroys it; a plain top-level window closes as before.
    EXPECT_TRUE(frame.IsWindowVisible());
    plain.Widget()->close();
    EXPECT_FALSE(plain.IsWindowVisible());
    EXPECT_EQ(log.size(), 1u);
}

namespace {

// A tool window dragged by the top 20 pixels of its own drawing; what the drag tells it, and a
// left edge it will not go past.
class CaptionWindow : public Wnd
{
public:
    std::vector<std::string> heard;
    int minLeft = -100000;

protected:
    bool OnHitCaption(Point p) override { return p.y < 20; }
    void OnLButtonDown(unsigned, Point p) override { heard.push_back("down " + std::to_string(p.y)); }
    intptr_t OnMessage(unsigned msg, uintptr_t, intptr_t l) override
    {
        if (msg == WM_ENTERSIZEMOVE)
            heard.push_back("enter");
        if (msg == WM_EXITSIZEMOVE)
            heard.push_back("exit");
        if (msg == WM_MOVE)
            heard.push_back("move " + std::to_string(int16_t(l & 0xFFFF)) + "," + std::to_string(int16_t(l >> 16)));
        if (msg == WM_MOVING) {
            Rect& r = *reinterpret_cast<Rect*>(l);
            heard.push_back("moving " + std::to_string(r.left) + "," + std::to_string(r.top));
            if (r.left < minLeft)
                r = r.Offset(minLeft - r.left, 0);
        }
        return 0;
    }
};

} // namespace

TEST_F(WndTest, ACaptionDragProposesEachStepAndGoesWhereTheHandlerSays)
{
    CaptionWindow w;
    ASSERT_TRUE(w.CreatePopup(&top, {300, 300, 500, 420}, kWndVisible | kWndOwnCaption));
    w.minLeft = 290;
    // Pointer steps from the press at (310, 305) on the screen; each proposal is the window's
    // rectangle moved by the step, and the window takes what the handler leaves.
    struct Step
    {
        int dx, dy;
        std::string proposed;
        int left, top;
    };
    input.Press(&top, {310 - 50, 305 - 50});
    int px = 310, py = 305;
    for (const Step& step : {Step{10, 5, "moving 310,305", 310, 305}, Step{20, 0, "moving 330,305", 330, 305},
                             Step{-50, 0, "moving 280,305", 290, 305}, Step{-10, -5, "moving 280,300", 290, 300},
                             Step{30, 0, "moving 320,300", 320, 300}}) {
        px += step.dx;
        py += step.dy;
        input.MoveTo(&top, {px - 50, py - 50});
        std::string proposed;
        for (const std::string& line : w.heard)
            if (line.rfind("moving ", 0) == 0)
                proposed = line;
        EXPECT_EQ(proposed, step.proposed);
        EXPECT_EQ(w.GetWindowRect(), (Rect{step.left, step.top, step.left + 200, step.top + 120}));
    }
    // The release comes 5 further on (the moves between were folded into it): a last step.
    input.Release(&top, {px + 5 - 50, py - 50});
    std::vector<std::string> drag;
    for (const std::string& line : w.heard)
        if (line.rfind("move ", 0) != 0)
            drag.push_back(line);
    EXPECT_EQ(drag, (std::vector<std::string>{"enter", "moving 310,305", "moving 330,305", "moving 280,305",
                                              "moving 280,300", "moving 320,300", "moving 325,300", "exit"}));
    // The window heard its own moves as WM_MOVE, the last at its last place.
    for (int i = 0; i < 10; ++i)
        PumpWindowMessages();
    std::string lastMove;
    for (const std::string& line : w.heard)
        if (line.rfind("move ", 0) == 0)
            lastMove = line;
    EXPECT_EQ(lastMove, "move 325,300");

    // Below the caption a press is an ordinary press, and no drag starts.
    w.heard.clear();
    input.Press(&w, {50, 60});
    input.MoveTo(&w, {80, 60});
    input.Release(&w, {80, 60});
    EXPECT_EQ(w.heard, (std::vector<std::string>{"down 60"}));
    EXPECT_EQ(w.GetWindowRect().left, 325);
}

TEST_F(WndTest, AWindowClosedDuringItsCaptionDragHearsNoMore)
{
    for (const bool destroy : {true, false}) {
        CaptionWindow w;
        ASSERT_TRUE(w.CreatePopup(&top, {300, 300, 500, 420}, kWndVisible | kWndOwnCaption));
        input.Press(&top, {260, 255});
        input.MoveTo(&top, {270, 255});
        if (destroy)
            w.DestroyWindow();
        else
            w.ShowWindow(false);
        input.MoveTo(&top, {280, 255});
        input.Release(&top, {280, 255});
        std::vector<std::string> drag;
        for (const std::string& line : w.heard)
            if (line.rfind("move ", 0) != 0)
                drag.push_back(line);
        EXPECT_EQ(drag, (std::vector<std::string>{"enter", "moving 310,300"})) << destroy;
        EXPECT_EQ(Wnd::GetCapture(), nullptr) << "the drag let the mouse go";
        // The mouse reaches the other windows again.
        const size_t before = log.size();
        input.Press(&a, {5, 5});
        input.Release(&a, {5, 5});
        EXPECT_EQ(log.size(), before + 2) << destroy;
    }
}

TEST_F(WndTest, TopLevelShowStates)
{
    std::vector<std::string> log;
    Probe frame(&log, "frame");
    ASSERT_TRUE(frame.CreatePopup(nullptr, {10, 20, 310, 220}, 0));
    frame.ShowWindowState(SW_SHOWNORMAL);
    EXPECT_TRUE(frame.IsWindowVisible());
    EXPECT_FALSE(frame.IsIconic());
    EXPECT_EQ(frame.GetNormalRect().Width(), 300);
    frame.ShowWindowState(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(frame.IsZoomed());
    frame.ShowWindowState(SW_HIDE);
    EXPECT_FALSE(frame.IsWindowVisible());
}

TEST_F(WndTest, IconFromAPictureFile)
{
    const char* source = std::getenv("SODWICK_SOURCE_DIR");
    const std::string folder = source && *source ? source : "../bin";
    EXPECT_TRUE(top.SetIconFromFile(folder + "/data/ui/sodwick-designer.svg"));
    EXPECT_FALSE(top.SetIconFromFile(folder + "/data/ui/no-such-icon.svg"));
    Probe none(&log, "none");
    EXPECT_FALSE(none.SetIconFromFile(folder + "/data/ui/sodwick-designer.svg"));
}

// The Windows names that designs store stay in the font list where their twin is installed.
TEST_F(WndTest, FontListKeepsTheWindowsNamesOfInstalledTwins)
{
    const std::vector<std::wstring> families = FontFamilies();
    const auto has = [&](const wchar_t* name) {
        return std::find(families.begin(), families.end(), name) != families.end();
    };
    if (!has(L"Liberation Sans"))
        GTEST_SKIP() << "Liberation Sans is not installed";
    EXPECT_TRUE(has(L"Arial"));
    EXPECT_TRUE(has(L"MS Shell Dlg"));
    EXPECT_EQ(std::count(families.begin(), families.end(), std::wstring(L"Arial")), 1);
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end(), [](const std::wstring& a, const std::wstring& b) {
        return QString::fromStdWString(a).compare(QString::fromStdWString(b), Qt::CaseInsensitive) < 0;
    }));
}

// The title bar's X (the window manager's close request) is the dialog's Cancel: its modal loop
// ends. A dialog still waiting 3 s later is ended from here, so that a failing run ends too.
TEST_F(WndTest, ADialogClosedByItsTitleBarEndsItsLoopAsCancel)
{
    Dialog dialog(120, 80, L"Ask");
    auto finished = std::make_shared<bool>(false);
    auto stuck = std::make_shared<bool>(false);
    QTimer::singleShot(50, [&dialog, finished] {
        if (!*finished && dialog.HasWindow())
            dialog.Widget()->close();
    });
    QTimer::singleShot(3000, [&dialog, finished, stuck] {
        if (!*finished) {
            *stuck = true;
            dialog.EndDialog(IDOK);
        }
    });
    const int result = dialog.DoModal(&top);
    *finished = true;
    EXPECT_FALSE(*stuck);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(dialog.HasWindow());
}

// SIGTERM from outside, in a process of its own (the request stays for the rest of the run):
// the open dialog or box ends as cancelled, and every later one answers Cancel without
// showing. A run that hangs ends with code 3.
TEST(TerminationTest, TheSignalCancelsWhatIsOpenAndWhatComesLater)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char* name;
        bool messageBox;
    };
    for (const Case& c : {Case{"program dialog", false}, Case{"message box", true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                InstallTerminationSignals();
                if (!StartWindowSystem())
                    std::_Exit(4);
                QTimer::singleShot(100, [] { ::kill(::getpid(), SIGTERM); });
                QTimer::singleShot(3000, [] { std::_Exit(3); });
                bool ok = !TerminationRequested();
                if (c.messageBox) {
                    ok = ShowMessageBox(L"Save the changes?", L"Ask", MB_YESNOCANCEL, nullptr) == IDCANCEL && ok;
                } else {
                    Dialog open(120, 80, L"Ask");
                    ok = open.DoModal(nullptr) == IDCANCEL && ok;
                }
                ok = TerminationRequested() && ok;
                Dialog later(120, 80, L"Later");
                ok = later.DoModal(nullptr) == IDCANCEL && !later.HasWindow() && ok;
                ok = ShowMessageBox(L"Sure?", L"Ask", MB_YESNO, nullptr) == IDNO && ok;
                std::_Exit(ok ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

// A child taken out onto the screen becomes a top-level window without frame at the rectangle,
// with its children, the focus and the input it had; a disabled former parent no longer
// disables it, and the window manager's close only tells it. Put back, it is a child at the
// rectangle again and follows its parent's state.
TEST_F(WndTest, AChildMovedOntoTheScreenAndBackKeepsItsChildren)
{
    Probe inner(&log, "inner");
    ASSERT_TRUE(inner.CreateChild(&a, {5, 5, 25, 25}, 3));
    a.SetFocus();
    ASSERT_TRUE(a.SetParent(nullptr, {300, 200, 700, 500}));
    EXPECT_EQ(a.GetParent(), nullptr);
    EXPECT_EQ(top.GetDlgItem(1), nullptr);
    EXPECT_TRUE(a.Widget()->isWindow());
    EXPECT_TRUE(a.Widget()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(a.GetWindowRect(), (Rect{300, 200, 700, 500}));
    EXPECT_EQ(a.GetClientRect(), (Rect{0, 0, 400, 300}));
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_EQ(a.GetDlgItem(3), &inner);
    EXPECT_EQ(inner.ClientToScreen({0, 0}), (Point{305, 205}));
    EXPECT_TRUE(a.HasFocus());
    EXPECT_EQ(Wnd::FromScreenPoint({310, 210}), &inner);

    top.EnableWindow(false);
    EXPECT_TRUE(a.IsWindowEnabled());
    EXPECT_TRUE(inner.IsWindowEnabled());
    EXPECT_FALSE(b.IsWindowEnabled());

    // Moved again while out: only its place changes.
    ASSERT_TRUE(a.SetParent(nullptr, {0, 0, 640, 480}));
    EXPECT_EQ(a.GetWindowRect(), (Rect{0, 0, 640, 480}));
    EXPECT_EQ(a.GetDlgItem(3), &inner);

    log.clear();
    a.Widget()->close();
    EXPECT_EQ(log, (std::vector<std::string>{"a msg " + std::to_string(WM_CLOSE) + " 0 0"}));
    EXPECT_TRUE(a.IsWindowVisible());

    EXPECT_FALSE(a.SetParent(&inner, {0, 0, 10, 10})) << "not into its own child";
    ASSERT_TRUE(a.SetParent(&top, {10, 20, 110, 120}));
    EXPECT_EQ(a.GetParent(), &top);
    EXPECT_EQ(top.GetDlgItem(1), &a);
    EXPECT_FALSE(a.Widget()->isWindow());
    EXPECT_EQ(a.GetWindowRect(), (Rect{10, 20, 110, 120}));
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_FALSE(a.IsWindowEnabled()) << "a disabled parent's child again";
    top.EnableWindow(true);
    EXPECT_TRUE(a.IsWindowEnabled());
    EXPECT_TRUE(inner.IsWindowEnabled());
    // A close now is the top window's own business again.
    log.clear();
    a.Widget()->close();
    EXPECT_TRUE(log.empty());
}

TEST_F(WndTest, DisablingAnOwnerDisablesTheWindowsItOwnsMadeBeforeOrAfter)
{
    Probe before{&log, "before"};
    ASSERT_TRUE(before.CreatePopup(&top, {300, 50, 400, 150}, kWndVisible));
    Probe own{&log, "own"}; // disabled by name: stays so whatever the owner does
    ASSERT_TRUE(own.CreatePopup(&top, {300, 200, 400, 300}, kWndVisible | kWndDisabled));
    ASSERT_TRUE(before.IsWindowEnabled());

    top.EnableWindow(false);
    EXPECT_FALSE(before.IsWindowEnabled());
    Probe after{&log, "after"};
    ASSERT_TRUE(after.CreatePopup(&top, {450, 50, 550, 150}, kWndVisible));
    EXPECT_FALSE(after.IsWindowEnabled());
    Probe ownedByOwned{&log, "nested"};
    ASSERT_TRUE(ownedByOwned.CreatePopup(&before, {450, 200, 550, 300}, kWndVisible));
    EXPECT_FALSE(ownedByOwned.IsWindowEnabled());

    top.EnableWindow(true);
    EXPECT_TRUE(before.IsWindowEnabled());
    EXPECT_TRUE(after.IsWindowEnabled());
    EXPECT_TRUE(ownedByOwned.IsWindowEnabled());
    EXPECT_FALSE(own.IsWindowEnabled());

    // A window enabled by name while its owner is disabled takes input (a progress window over
    // the window it disabled).
    top.EnableWindow(false);
    before.EnableWindow(true);
    EXPECT_TRUE(before.IsWindowEnabled());
    EXPECT_FALSE(after.IsWindowEnabled());
    top.EnableWindow(true);
}
