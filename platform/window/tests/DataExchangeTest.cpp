// The dialogs' whole-number exchange: what it takes, and how it refuses the rest.
#include "platform/window/Dialog.h"
#include "platform/window/DialogScript.h"
#include "platform/window/EditWnd.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowHandle.h"

#include <gtest/gtest.h>

#include <climits>

// Checks the whole-number exchange at two levels: the parser alone, against a table of texts, then
// a dialog with two edit fields bound to two ints. The dialog test runs one path in order: open
// and load, save bad text, save good text. Its later checks build on the message box and refusal
// counts left by the earlier steps.
TEST(DataExchangeTest, WholeNumbersAreTakenAndOtherTextsRefused)
{
    struct Case
    {
        const wchar_t* text;
        bool taken;
        int value;
    };
    const Case cases[] = {
        {L"12", true, 12},
        {L"  -7 ", true, -7},
        {L"+3", true, 3},
        {L"2147483647", true, INT_MAX},
        {L"-2147483648", true, INT_MIN},
        {L"abc", false, 0},
        {L"", false, 0},
        {L"1x", false, 0},
        {L"1 2", false, 0},
        {L"-", false, 0},
        {L"1.5", false, 0},
        {L"2147483648", false, 0},
        {L"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        // No accepted case expects -1, so this start value shows both a success that stored
        // nothing and a refusal that overwrote the caller's number.
        int value = -1;
        EXPECT_EQ(ParseExchangedInt(c.text, value), c.taken) << c.text;
        EXPECT_EQ(value, c.taken ? c.value : -1) << c.text;
    }
}

namespace {

class TwoNumbers : public Dialog
{
public:
    TwoNumbers() : Dialog(200, 100, L"Numbers") {}
    int first = 4, second = 8;
    EditWnd firstEdit, secondEdit;

protected:
    bool OnInitDialog() override
    {
        // Both edits must exist under ids 101 and 102 before the exchange looks them up; the
        // fields already read 4 and 8 when CreateModeless returns.
        firstEdit.Create(this, {10, 10, 90, 30}, 101);
        secondEdit.Create(this, {10, 40, 90, 60}, 102);
        return Dialog::OnInitDialog();
    }
    void DoDataExchange(DataExchange& dx) override
    {
        ExchangeInt(dx, 101, first);
        ExchangeInt(dx, 102, second);
    }
};

} // namespace

// Loading writes the numbers; letters saved are refused once with "Enter an integer.", the
// field focused, both values kept; the count of refusals grows by one.
TEST(DataExchangeTest, LettersAreRefusedOnceWithTheFieldFocused)
{
    ASSERT_TRUE(StartWindowSystem());
    {
        // The inner block destroys the dialog and then the script before StopWindowSystem runs.
        DialogScript script;
        TwoNumbers dialog;
        ASSERT_TRUE(dialog.CreateModeless());
        EXPECT_EQ(dialog.firstEdit.GetWindowText(), L"4");
        EXPECT_EQ(dialog.secondEdit.GetWindowText(), L"8");

        dialog.firstEdit.SetWindowText(L"abc");
        dialog.secondEdit.SetWindowText(L"x");
        // The count is static and outlives a dialog, so the test compares against a starting
        // value, not zero.
        const int refused = Dialog::RefusedExchanges();
        // Both fields are bad here, yet one box appears and the focus lands on the first: the
        // exchange stops at the first refusal.
        EXPECT_FALSE(dialog.UpdateData(true));
        EXPECT_EQ(Dialog::RefusedExchanges(), refused + 1);
        ASSERT_EQ(script.MessageBoxes().size(), 1u);
        EXPECT_EQ(script.MessageBoxes()[0].text, L"Enter an integer.");
        EXPECT_EQ(Wnd::GetFocus(), &dialog.firstEdit);
        EXPECT_EQ(dialog.first, 4);
        EXPECT_EQ(dialog.second, 8);

        dialog.firstEdit.SetWindowText(L" 15 ");
        dialog.secondEdit.SetWindowText(L"-2");
        EXPECT_TRUE(dialog.UpdateData(true));
        EXPECT_EQ(dialog.first, 15);
        EXPECT_EQ(dialog.second, -2);
        EXPECT_EQ(script.MessageBoxes().size(), 1u);
        EXPECT_EQ(Dialog::RefusedExchanges(), refused + 1);
        dialog.DestroyWindow();
    }
    StopWindowSystem();
}
