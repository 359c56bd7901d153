// The plain text dialog of the panels' text rows: a text of two lines shows on two lines, and
// what OK hands back separates its lines with line feeds alone; Cancel keeps the text.
#include "plan/objects/TextDlg.h"

#include "platform/window/DialogSeams.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "ui/tests/UiTestHost.h"

#include <functional>
#include <string>

namespace {

class TextDlgTest : public UiTest
{
protected:
    void TearDown() override
    {
        SetModalHook({});
        UiTest::TearDown();
    }
    bool Run(std::wstring& text, const std::function<void(TextDlg&)>& step)
    {
        SetModalHook([&](Dialog& d) {
            auto& dialog = static_cast<TextDlg&>(d);
            step(dialog);
            if (!dialog.IsEnded())
                dialog.SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        });
        return TextDlg::Run(host.get(), text);
    }
};

} // namespace

TEST_F(TextDlgTest, TwoLinesShowOnTwoLinesAndComeBackWithLineFeedsAlone)
{
    std::wstring text = L"Oak\nMaple";
    std::wstring shown;
    int selStart = -1, selEnd = -1;
    ASSERT_TRUE(Run(text, [&](TextDlg& d) {
        shown = d.Edit().GetText();
        d.Edit().GetSel(selStart, selEnd);
        // The user adds a third line at the end.
        d.Edit().SetSel(d.Edit().GetTextLength(), d.Edit().GetTextLength());
        d.Edit().ReplaceSel(L"\rElm");
    }));
    // Two paragraphs, the whole text selected when it opens.
    EXPECT_EQ(shown, L"Oak\rMaple");
    EXPECT_EQ(selStart, 0);
    EXPECT_EQ(selEnd, int(shown.size()));
    EXPECT_EQ(text, L"Oak\nMaple\nElm");
    EXPECT_EQ(text.find(L'\r'), std::wstring::npos);
}

TEST_F(TextDlgTest, CancelKeepsTheText)
{
    std::wstring text = L"one\ntwo";
    EXPECT_FALSE(Run(text, [&](TextDlg& d) {
        d.Edit().SetText(L"three");
        d.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, 0), 0);
    }));
    EXPECT_EQ(text, L"one\ntwo");
}
