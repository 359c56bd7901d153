#include "plan/objects/TextDlg.h"

#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "ui/UiMetrics.h"

#include <utility>

namespace {
int UnitsX(int n) { return n * BaseUnitX() / 4; }
int UnitsY(int n) { return n * BaseUnitY() / 8; }
} // namespace

TextDlg::TextDlg(std::wstring initial) : BaseDialog(UnitsX(349), UnitsY(228), L"Edit text"), text(std::move(initial)) {}

TextDlg::~TextDlg() { DestroyWindow(); }

bool TextDlg::Run(Wnd* owner, std::wstring& value)
{
    TextDlg dialog(value);
    if (dialog.DoModal(owner) != IDOK)
        return false;
    value = dialog.text;
    return true;
}

bool TextDlg::OnInitDialog()
{
    SetFont(UiFont());
    m_edit.Create(this, {UnitsX(7), UnitsY(7), UnitsX(7 + 278), UnitsY(7 + 215)}, kEditId);
    m_ok.Create(this, {UnitsX(291), UnitsY(7), UnitsX(291 + 50), UnitsY(7 + 14)}, IDOK, L"OK");
    m_cancel.Create(this, {UnitsX(291), UnitsY(28), UnitsX(291 + 50), UnitsY(28 + 14)}, IDCANCEL, L"Cancel");
    // Each line feed of the text ends one line of the edit.
    m_edit.SetText(text);
    m_edit.SetFocus();
    m_edit.SetSel(0, -1);
    return BaseDialog::OnInitDialog();
}

void TextDlg::OnOK()
{
    BaseDialog::OnOK();
    // The edit ends its lines with carriage returns (a CR LF pair counts as one end): the text
    // separates them with line feeds alone.
    std::wstring lines;
    const std::wstring shown = m_edit.GetText();
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == L'\r') {
            if (i + 1 < shown.size() && shown[i + 1] == L'\n')
                continue;
            lines.push_back(L'\n');
        } else if (shown[i] == L'\v') {
            lines.push_back(L'\n');
        } else {
            lines.push_back(shown[i]);
        }
    }
    text = std::move(lines);
}
