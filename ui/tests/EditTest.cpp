// The themed edit's filtering and pasting, and the number edit's clamping and reporting.
#include "ui/Edit.h"
#include "ui/InPlaceEdit.h"
#include "ui/UIFloatEdit.h"
#include "ui/tests/FakeUiHost.h"
#include "ui/tests/UiTestHost.h"

#include "core/Measure.h"
#include "core/StringTable.h"

#include "platform/window/Clipboard.h"
#include "platform/window/WindowClock.h"

#include <QApplication>
#include <QWidget>
#include <QtTest/QTest>

#include <cwchar>

TEST(EditPaste, Cases)
{
    const struct
    {
        const wchar_t* current;
        int start, end;
        const wchar_t* pasted;
        bool safe;
        int limit;
        const wchar_t* expected;
    } cases[] = {
        {L"", 0, 0, L"a\r\nb", false, 100, L"ab"},
        {L"", 0, 0, L"  my:file?.txt ", true, 100, L"myfile.txt"},
        {L"hello", 1, 4, L"EY", false, 100, L"hEYo"},
        {L"abc", 5, 9, L"d", false, 100, L"abcd"},         // a selection beyond the text is clamped
        {L"abc", 3, 3, L"defgh", false, 5, L"abcde"},      // cut at the limit
    };
    for (const auto& c : cases)
        EXPECT_EQ(Edit::PasteResult(c.current, c.start, c.end, c.pasted, c.safe, c.limit, nullptr), c.expected)
            << c.pasted;
}

TEST_F(UiTest, FileNameSafeEditRefusesCharacters)
{
    Edit edit;
    ASSERT_TRUE(edit.Create(host.get(), {10, 10, 150, 30}, 1));
    edit.fileNameSafe = true;
    edit.SetFocus();
    input->Type(L"ab:c");
    EXPECT_EQ(edit.GetWindowText(), L"abc");
    EXPECT_EQ(edit.LastBalloonTip(), L"The following characters are not allowed here:\n\\ / : * ? \" < > |");

    ASSERT_TRUE(SetClipboardText(L" x|y \n"));
    edit.SetSel(0, -1);
    input->Paste();
    EXPECT_EQ(edit.GetWindowText(), L"xy");
}

TEST_F(UiTest, DigitsOnlyEditRefusesOtherCharacters)
{
    Edit edit;
    edit.digitsOnly = true;
    ASSERT_TRUE(edit.Create(host.get(), {10, 10, 150, 30}, 1));
    edit.SetFocus();
    input->Type(L"1a2");
    EXPECT_EQ(edit.GetWindowText(), L"12");
    EXPECT_EQ(edit.LastBalloonTip(), Edit::DigitsOnlyText());
    input->Key(VK_BACK);
    EXPECT_EQ(edit.GetWindowText(), L"1");

    ASSERT_TRUE(SetClipboardText(L"3x"));
    input->Paste();
    EXPECT_EQ(edit.GetWindowText(), L"1");
    ASSERT_TRUE(SetClipboardText(L"34"));
    input->Paste();
    EXPECT_EQ(edit.GetWindowText(), L"134");
}

TEST_F(UiTest, FloatEditClampsAndReports)
{
    UIFloatEdit edit(host.get(), 0, 0, 10, 0);
    edit.MoveWindow({10, 10, 110, 30});
    edit.SetText(L"3", true, false);
    EXPECT_EQ(edit.GetWindowText(), L"3");
    EXPECT_TRUE(host->reports.empty());

    edit.SetFocus();
    edit.SetSel(0, -1);
    input->Type(L"12");
    input->Key(VK_RETURN);
    EXPECT_EQ(edit.GetWindowText(), L"10");
    ASSERT_EQ(host->reports.size(), 1u);
    EXPECT_EQ(host->reports[0].id, UIFloatEdit::kId);
    EXPECT_EQ(host->reports[0].text, L"10.000000");
    EXPECT_TRUE(host->reports[0].isFinal);
    // Committing the unchanged text again reports nothing.
    edit.Commit();
    input->Key(VK_TAB);
    EXPECT_EQ(host->reports.size(), 1u);

    // Below the minimum; the maximum itself is kept.
    edit.SetText(L"-4", true, true);
    EXPECT_FLOAT_EQ(edit.value, 0.0f);
    edit.SetText(L"10", true, true);
    EXPECT_FLOAT_EQ(edit.value, 10.0f);

    // An empty text: the value stays, the field and the text are empty, nothing reported.
    const size_t reports = host->reports.size();
    edit.SetText(L"", true, true);
    EXPECT_FLOAT_EQ(edit.value, 10.0f);
    EXPECT_EQ(edit.GetWindowText(), L"");
    EXPECT_EQ(edit.GetText(), L"");
    EXPECT_EQ(host->reports.size(), reports);
    EXPECT_EQ(edit.Measure(120), (UiExtent{0, 0, 120, BaseUnitsY(12, 8)}));
}

// Typed text that holds no number leaves the field's value and says so on the help bar; a number
// beyond the field's limits is bounded to them, and the help bar tells the range. A length text
// that holds a number but fits neither grammar is 0, as the length parser reads it.
TEST_F(UiTest, FloatEditKeepsItsValueForTextThatIsNoNumber)
{
    StringTable::LoadProgram("designer");
    FakeUiHost program;
    ScopedHost<UiHost> guard(program);
    const std::wstring notANumber = L" is not a number: the field keeps its value.";
    const std::wstring range = L"Please enter a number between 0 and 100.";
    const struct
    {
        int kind;
        const wchar_t* typed;
        float value;          // the field's value afterwards
        const wchar_t* report; // what the row is told; null: nothing
        std::wstring help;    // the help bar's text; empty: untouched
    } cases[] = {
        {kValuePlain, L"abc", 5, nullptr, L"\"abc\"" + notANumber},
        {kValuePlain, L"", 5, nullptr, L"\"\"" + notANumber},
        {kValuePlain, L"inf", 5, nullptr, L"\"inf\"" + notANumber},
        {kValuePlain, L"-", 5, nullptr, L"\"-\"" + notANumber},
        {kValuePlain, L"1e30", 100, L"100.000000", range},
        {kValuePlain, L"-1e300", 0, L"0.000000", range},
        {kValuePlain, L"42 apples", 42, L"42.000000", L""},
        {kValuePlain, L".5", 0.5f, L"0.500000", L""},
        {kValueLength, L"abc", 5, nullptr, L"\"abc\"" + notANumber},
        // A length no grammar accepts reads as 0 when it holds a number: it is no "no number".
        {kValueLength, L"12 apples", 0, L"0.000000", L""},
        {kValueLength, L"5 feet", 0, L"0.000000", L""},
        {kValueLength, L"5 inches", 0, L"0.000000", L""},
        {kValueSmallLength, L"5 feet", 0, L"0.000000", L""},
        {kValueSpeedFeet, L"5 feet", 0, L"0.000000", L""},
        // A length far past the field's range is clamped to its limit and the range told, not 0.
        {kValueLength, L"1e30", 100, L"100.000000", L"range"},
        {kValueLength, L"-1e30", 0, L"0.000000", L"range"},
        {kValueLength, L"1e300 m", 100, L"100.000000", L"range"},
    };
    for (const auto& c : cases) {
        UIFloatEdit edit(host.get(), c.kind, 0, 100, 0);
        edit.MoveWindow({10, 10, 110, 30});
        edit.SetText(L"5", true, false);
        const std::wstring shown = edit.GetWindowText();
        program.helpText.clear();
        host->reports.clear();
        edit.SetFocus();
        edit.SetSel(0, -1);
        if (*c.typed)
            input->Type(c.typed);
        else
            input->Key(VK_BACK);
        input->Key(VK_RETURN);
        EXPECT_FLOAT_EQ(edit.value, c.value) << c.typed;
        if (c.help == L"range")
            EXPECT_TRUE(program.helpText.starts_with(L"Please enter a number between ")) << program.helpText;
        else
            EXPECT_EQ(program.helpText, c.help) << c.typed;
        if (c.report) {
            ASSERT_EQ(host->reports.size(), 1u) << c.typed;
            EXPECT_EQ(host->reports[0].text, c.report) << c.typed;
        } else {
            EXPECT_TRUE(host->reports.empty()) << c.typed;
            EXPECT_EQ(edit.GetWindowText(), shown) << c.typed << ": the field shows its value again";
        }
    }
}

// Text pushed into a length field is read as the same text typed into it: feet and inches,
// either unit system, bounded by the row's limits; the plain numbers the rows push stay in
// inches. Each text is pushed into one field and typed into another, and both end alike.
TEST_F(UiTest, FloatEditReadsPushedTextAsTyped)
{
    StringTable::LoadProgram("designer");
    FakeUiHost program;
    ScopedHost<UiHost> guard(program);
    const struct
    {
        int kind;
        const wchar_t* text;
        float value; // inches for lengths
        bool typedAlike; // typing it gives the same value (plain numbers typed are feet)
    } cases[] = {
        {kValueLength, L"4'", 48, true},
        {kValueLength, L"4' 6\"", 54, true},
        {kValueLength, L"6\"", 6, true},
        {kValueLength, L"2 ft", 24, true},
        {kValueLength, L"1.5 m", 1.5f * 39.37007874f, true},
        {kValueLength, L"30'", 120, true},        // above the row's maximum of 10 feet
        {kValueLength, L"-2'", 0, true},          // below its minimum
        {kValueLength, L"48", 48, false},         // a row's own value, in inches
        {kValueLength, L"48.000000", 48, false},
        {kValueLength, L"1e30", 120, false},
        {kValueSpeedFeet, L"6'", 6, true},        // feet per second: a length of 6 feet
        {kValuePlain, L"42 apples", 42, true},
        {kValuePlain, L"7.5", 7.5f, true},
    };
    for (const auto& c : cases) {
        UIFloatEdit pushed(host.get(), c.kind, 0, 120, 2);
        pushed.MoveWindow({10, 10, 110, 30});
        pushed.SetText(L"5", true, false);
        host->reports.clear();
        pushed.SetText(c.text, true, true);
        EXPECT_NEAR(pushed.value, c.value, 1e-3) << c.text;
        ASSERT_EQ(host->reports.size(), 1u) << c.text;
        EXPECT_NEAR(std::wcstod(host->reports[0].text.c_str(), nullptr), c.value, 1e-3) << c.text;
        EXPECT_EQ(pushed.GetWindowText(), FormatValue(c.kind, pushed.value, 2)) << c.text;
        if (!c.typedAlike)
            continue;
        UIFloatEdit typed(host.get(), c.kind, 0, 120, 2);
        typed.MoveWindow({10, 40, 110, 60});
        typed.SetText(L"5", true, false);
        typed.SetFocus();
        typed.SetSel(0, -1);
        input->Type(c.text);
        input->Key(VK_RETURN);
        EXPECT_FLOAT_EQ(typed.value, pushed.value) << c.text;
    }

    // Pushed text that holds no length leaves the field as it was and reports nothing.
    UIFloatEdit field(host.get(), kValueLength, 0, 120, 2);
    field.MoveWindow({10, 10, 110, 30});
    field.SetText(L"24", true, false);
    const std::wstring shown = field.GetWindowText();
    host->reports.clear();
    for (const wchar_t* text : {L"abc", L"12 apples", L"inf"}) {
        field.SetText(text, true, true);
        EXPECT_FLOAT_EQ(field.value, 24) << text;
        EXPECT_EQ(field.GetWindowText(), shown) << text;
    }
    EXPECT_TRUE(host->reports.empty());
}

TEST_F(UiTest, FloatEditCommitsOnFocusLoss)
{
    UIFloatEdit first(host.get(), 0, 0, 100, 0);
    UIFloatEdit second(host.get(), 0, 0, 100, 0);
    first.MoveWindow({10, 10, 110, 30});
    second.MoveWindow({10, 40, 110, 60});
    first.SetText(L"5", true, false);
    first.SetFocus();
    first.SetSel(0, -1);
    input->Type(L"42");
    second.SetFocus();
    ASSERT_EQ(host->reports.size(), 1u);
    EXPECT_EQ(host->reports[0].text, L"42.000000");
    // Tab in the last edit wraps round to the first.
    input->Key(VK_TAB);
    EXPECT_EQ(Wnd::GetFocus(), &first);
}

// The window system gives a clicked edit the focus before the press reaches it: the click that
// brings the focus still selects the whole text, a second click places the caret. The clicks
// come as the window system's do (QTest's), which move the focus on their press.
TEST_F(UiTest, FloatEditsFirstClickSelectsItsText)
{
    UIFloatEdit first(host.get(), 0, 0, 100, 0);
    UIFloatEdit second(host.get(), 0, 0, 100, 0);
    first.MoveWindow({10, 10, 110, 30});
    second.MoveWindow({10, 40, 110, 60});
    first.SetText(L"5", true, false);
    second.SetText(L"42", true, false);
    // The window system's focus comes with the window's activation.
    host->ShowWindowState(SW_SHOWNORMAL);
    QApplication::processEvents();
    first.SetFocus();
    PumpPostedMessages();
    second.SetSel(1, 1);

    QTest::mouseClick(second.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    PumpPostedMessages();
    ASSERT_EQ(Wnd::GetFocus(), &second);
    int start = -1, end = -1;
    second.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2) << "the first click selects the whole text";

    QTest::mouseClick(second.Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    PumpPostedMessages();
    second.GetSel(start, end);
    EXPECT_EQ(start, end) << "a click in the focused field only places the caret";
}

TEST_F(UiTest, InPlaceEditEndsOnceAndGrows)
{
    const struct
    {
        const wchar_t* typed;
        int endKey;
        int mode;
        const wchar_t* text;
        intptr_t accepted;
    } cases[] = {
        {L"", VK_RETURN, InPlaceEdit::kAnyText, L"Start", 0},   // unchanged: counts as cancelled
        {L"New", VK_ESCAPE, InPlaceEdit::kAnyText, L"New", 0},
        {L"a:b", VK_TAB, InPlaceEdit::kFileName, L"ab", 1},
        {L"1x2.5", VK_RETURN, InPlaceEdit::kNumber, L"12.5", 1},
    };
    int id = 50;
    for (const auto& c : cases) {
        host->messages.clear();
        InPlaceEdit edit;
        ASSERT_TRUE(edit.Start(host.get(), {10, 10, 40, 30}, ++id, L"Start", c.mode));
        if (*c.typed)
            input->Type(c.typed);
        input->Key(c.endKey);
        edit.SetFocus();
        host->Wnd::SetFocus(); // the focus loss after the end sends nothing more
        ASSERT_EQ(host->messages.size(), 1u) << id;
        EXPECT_EQ(host->messages[0].first, InPlaceEdit::kEndMessage);
        EXPECT_EQ(host->messages[0].second, c.accepted) << id;
        EXPECT_EQ(edit.GetWindowText(), c.text) << id;
    }

    InPlaceEdit growing;
    ASSERT_TRUE(growing.Start(host.get(), {10, 10, 30, 30}, 60, L"", InPlaceEdit::kAnyText));
    input->Type(L"a rather long name");
    EXPECT_GT(growing.GetWindowRect().right, 30);
    input->Type(std::wstring(200, L'w'));
    EXPECT_EQ(growing.GetWindowRect().right, host->GetClientRect().right);
}

// The edit a double click's first press opened gets the second half of that double click: its
// text stays selected whole, so that typing replaces it. A double click the user gives the open
// edit later selects a word, as in any edit.
TEST_F(UiTest, InPlaceEditKeepsItsTextSelectedThroughTheOpeningDoubleClick)
{
    host->ShowWindowState(SW_SHOWNORMAL);
    QApplication::processEvents();
    InPlaceEdit edit;
    ASSERT_TRUE(edit.Start(host.get(), {10, 10, 110, 30}, 70, L"12.50", InPlaceEdit::kNumber));
    input->DoubleClick(&edit, {80, 10});
    input->Release(&edit, {80, 10});
    PumpPostedMessages();
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5) << "the whole price selected after the opening double click";
    input->Type(L"2");
    EXPECT_EQ(edit.GetWindowText(), L"2");

    edit.SetWindowText(L"12.50");
    input->Press(&edit, {80, 10});
    input->Release(&edit, {80, 10});
    input->DoubleClick(&edit, {80, 10});
    input->Release(&edit, {80, 10});
    PumpPostedMessages();
    edit.GetSel(start, end);
    EXPECT_GT(start, 0) << "a later double click selects a word only";
}
