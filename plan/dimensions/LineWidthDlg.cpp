/*
 * Asks for one line width as text in the user's units. The text member carries the value in and
 * out, and ClampedWidth turns it into a number, both when the field loses the focus and for the
 * caller after OK.
 */
#include "plan/dimensions/LineWidthDlg.h"

#include "core/Measure.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "ui/UiMetrics.h"

#include <algorithm>

namespace {
constexpr float kNarrowest = 0.1f;
constexpr float kWidest = 72.0f;

int UnitsX(int n) { return n * BaseUnitX() / 4; }
int UnitsY(int n) { return n * BaseUnitY() / 8; }
Rect Units(int x, int y, int width, int height) { return {UnitsX(x), UnitsY(y), UnitsX(x + width), UnitsY(y + height)}; }
} // namespace

// A mixed width (-1) is not above 0 and so starts with an empty field.
LineWidthDlg::LineWidthDlg(Wnd*, float width)
    : BaseDialog(UnitsX(128), UnitsY(54), L"Custom Line Width"),
      text(width > 0 ? FormatValue(kValueLength, width, 1) : std::wstring())
{
}

LineWidthDlg::~LineWidthDlg() { DestroyWindow(); }

float LineWidthDlg::ClampedWidth(const std::wstring& typed)
{
    // An empty or unreadable text reads as 0 and comes out as 0.1; 100 comes out as 72.
    return std::clamp(ParseLength(typed), kNarrowest, kWidest);
}

bool LineWidthDlg::OnInitDialog()
{
    SetFont(UiFont());
    m_label.Create(this, Units(7, 9, 62, 10), -1, L"Custom line width:");
    m_edit.Create(this, Units(70, 7, 51, 14), kEditId);
    m_ok.Create(this, Units(14, 32, 48, 14), IDOK, L"OK");
    m_cancel.Create(this, Units(66, 32, 48, 14), IDCANCEL, L"Cancel");
    const bool loaded = BaseDialog::OnInitDialog();
    // Focus and full selection let the first key typed replace the old width.
    m_edit.SetFocus();
    m_edit.SetSelAll();
    return loaded;
}

void LineWidthDlg::DoDataExchange(DataExchange& dx) { ExchangeText(dx, kEditId, text); }

bool LineWidthDlg::OnCommand(int id, int code)
{
    if (id == kEditId && code == int(EN_KILLFOCUS)) {
        // The field the user left shows the width it stands for.
        m_edit.SetWindowText(FormatValue(kValueLength, ClampedWidth(m_edit.GetWindowText()), 1));
        // Reads the rewritten field back, so that text holds the clamped width and not what was
        // typed.
        UpdateData(true);
        return true;
    }
    return BaseDialog::OnCommand(id, code);
}

bool LineWidthDlg::PreTranslateMessage(WndMessage& message)
{
    // Enter in the field confirms the width, as the OK button does.
    if (message.kind == WndMessage::Kind::KeyDown && message.key == VK_RETURN) {
        SendMessage(WM_COMMAND, MakeWParam(IDOK, 0), 0);
        return true;
    }
    // The key press also arrives as a character; it is swallowed so that the edit field never gets
    // the carriage return.
    if (message.kind == WndMessage::Kind::Char && message.key == L'\r')
        return true;
    return BaseDialog::PreTranslateMessage(message);
}
