/*
 * Lets the user edit a formatted text in a modal window and hands it back as a string. The string
 * is unpacked into the rich edit by FillEdit and packed again by OnOK; in between the edit holds
 * the only current state. The buttons, font list and swatch act on its selection, and
 * UpdateControls then reads the selection back to set them. Keys and clicks pass through
 * PreTranslateMessage first, which handles Alt codes, Tab and the Ctrl shortcuts and posts a
 * message to refresh the controls.
 */
#include "plan/print/RTextDlg.h"

#include "plan/print/AltCodes.h"
#include "platform/window/AltKeyCodes.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "platform/window/WindowSizeLimits.h"
#include "render/RText.h"
#include "ui/UiMetrics.h"
#include "ui/UiTheme.h"

#include <algorithm>
#include <utility>

namespace {

// The controls follow the edit after every change of its text or selection; the edit reports
// neither, so every key and click that reaches it asks for this message afterwards.
constexpr unsigned kUpdateControls = WM_USER + 101;

constexpr uint32_t kEffects = kRichEditBold | kRichEditItalic | kRichEditUnderline | kRichEditStrikeOut;
// The size the text is shown at; it is not stored.
constexpr int kShownHeightTwips = 360;

// Dialog units to pixels: four horizontal or eight vertical units make one base unit, so 16 units
// across at a base of 8 are 32 pixels.
int UnitsX(int n) { return n * BaseUnitX() / 4; }
int UnitsY(int n) { return n * BaseUnitY() / 8; }

// The digit a key gives while Alt is held: the main keys, the number pad, and the number pad
// without Num Lock; -1 for other keys.
int AltDigit(int key)
{
    if (key >= '0' && key <= '9')
        return key - '0';
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9)
        return key - VK_NUMPAD0;
    // Without Num Lock the number pad sends navigation keys, so each is mapped to the digit it
    // shares a key with. The separate cursor keys have the same codes and count as digits too.
    switch (key) {
    case VK_INSERT: return 0;
    case VK_END: return 1;
    case VK_DOWN: return 2;
    case VK_NEXT: return 3;
    case VK_LEFT: return 4;
    case VK_CLEAR: return 5;
    case VK_RIGHT: return 6;
    case VK_HOME: return 7;
    case VK_UP: return 8;
    case VK_PRIOR: return 9;
    default: return -1;
    }
}

} // namespace

RTextDlg::RTextDlg(std::wstring initial, bool alignment, bool empty)
    : Dialog(UnitsX(361), UnitsY(207), L"Edit text"), text(std::move(initial)), showAlignment(alignment),
      allowEmpty(empty)
{
}

// Destroyed here, while the controls, which are members, still exist.
RTextDlg::~RTextDlg() { DestroyWindow(); }

// The caller's string is replaced only on OK; after any other ending it is as it was.
bool RTextDlg::Run(Wnd* owner, std::wstring& richText, bool showAlignment, bool allowEmpty)
{
    RTextDlg dialog(richText, showAlignment, allowEmpty);
    if (dialog.DoModal(owner) != IDOK)
        return false;
    richText = dialog.text;
    return true;
}

Color RTextDlg::BackgroundColor() const { return UiColors().BackColor; }

Toggle& RTextDlg::EffectToggle(uint32_t effect)
{
    switch (effect) {
    case kRichEditItalic: return italicToggle;
    case kRichEditUnderline: return underlineToggle;
    case kRichEditStrikeOut: return strikeToggle;
    default: return boldToggle;
    }
}

// 0 is left, 1 centre and 2 right; other values fall back to left, so there is always a toggle to
// return.
Toggle& RTextDlg::AlignmentToggle(int alignment)
{
    return alignment == 1 ? centerToggle : alignment == 2 ? rightToggle : leftToggle;
}

// The controls are created with placeholder rectangles and get their places from Layout, which
// therefore has to come after all of them exist. The text is filled in before UpdateControls so
// that the toggles and the OK button start out matching it.
bool RTextDlg::OnInitDialog()
{
    SetFont(UiFont());
    colorSwatch.Create(this, {0, 0, 1, 1}, kColorId, 0xFFFFFFFFu);
    fontCombo.Create(kWndVisible, {0, 0, 1, 1}, this, kFontId);
    okButton.Create(this, {0, 0, 1, 1}, IDOK, L"OK");
    cancelButton.Create(this, {0, 0, 1, 1}, IDCANCEL, L"Cancel");
    struct ToggleSpec
    {
        Toggle* toggle;
        int id;
        const wchar_t* caption;
        int image;
    };
    const ToggleSpec toggles[] = {{&boldToggle, kBoldId, L"B", 68},      {&italicToggle, kItalicId, L"I", 69},
                                  {&underlineToggle, kUnderlineId, L"U", 70}, {&strikeToggle, kStrikeId, L"-", 71},
                                  {&leftToggle, kLeftId, L"L", 72},      {&centerToggle, kCenterId, L"C", 73},
                                  {&rightToggle, kRightId, L"R", 74}};
    for (const ToggleSpec& spec : toggles) {
        spec.toggle->icon = spec.image;
        spec.toggle->checkedIcon = -1;
        spec.toggle->Create(this, {0, 0, 1, 1}, spec.id, spec.caption);
        spec.toggle->Invalidate();
    }
    richEdit.Create(this, {0, 0, 1, 1}, kEditId);
    OnGetMinMaxInfo();
    if (!showAlignment)
        for (Toggle* toggle : {&leftToggle, &centerToggle, &rightToggle})
            toggle->ShowWindow(false);
    FillEdit();
    // The whole text at the size it is shown at; only the size changes.
    richEdit.SetSel(0, -1);
    RichEditCharFormat size;
    size.mask = kRichEditMaskSize;
    size.height = kShownHeightTwips;
    richEdit.SetSelectionCharFormat(size);
    richEdit.SetFocus();
    richEdit.SetSel(0, -1);
    Layout();
    UpdateControls();
    Dialog::OnInitDialog();
    // The focus was already put in the edit above, and false says so, as in a Win32 dialog
    // procedure.
    return false;
}

void RTextDlg::FillEdit()
{
    RText rich;
    rich.FromString(text);
    // Without the alignment buttons the user could not change a stored alignment, so the text is
    // taken as left aligned.
    if (!showAlignment)
        rich.alignment = RTextAlignLeft;
    // The edit has no place for this flag; it is kept aside and put back by OnOK.
    keptFlag = rich.trimToInk;
    // The smaller of the two counts, so that a count larger than the cell list cannot lead past
    // its end.
    const int32_t count = std::min<int32_t>(rich.charCount, int32_t(rich.cells.size()));
    if (count <= 0)
        return;
    std::wstring plain;
    for (int32_t i = 0; i < count; ++i)
        plain.push_back(wchar_t(rich.cells[size_t(i)].character));
    richEdit.SetText(plain);
    // A cell may carry a run index outside the list; it gives null, and the cell keeps the edit's
    // own format.
    auto runOf = [&](int32_t i) {
        const int32_t run = rich.cells[size_t(i)].run;
        return run >= 0 && size_t(run) < rich.runs.size() ? rich.runs[size_t(run)].get() : nullptr;
    };
    // Text in a single run is formatted with one call. Otherwise each character is selected and
    // formatted by itself, which works because the plain text has one character per cell, so cell
    // i is the range i .. i + 1.
    bool oneRun = true;
    for (int32_t i = 1; i < count && oneRun; ++i)
        oneRun = rich.cells[size_t(i)].run == rich.cells[0].run;
    if (oneRun) {
        if (const RTextRun* run = runOf(0)) {
            richEdit.SetSel(0, -1);
            richEdit.SetSelectionCharFormat(RText::RunToCharFormat(*run));
        }
    } else {
        for (int32_t i = 0; i < count; ++i)
            if (const RTextRun* run = runOf(i)) {
                richEdit.SetSel(i, i + 1);
                richEdit.SetSelectionCharFormat(RText::RunToCharFormat(*run));
            }
    }
    RichEditSetAlignment(richEdit, rich.alignment);
}

void RTextDlg::Layout()
{
    // A size change can arrive before OnInitDialog has created the controls; there is nothing to
    // place then.
    if (!okButton.HasWindow())
        return;
    Rect client = GetClientRect();
    // Treats a very small client area as at least 100 x 100 units, so that widths and heights
    // computed from it stay positive.
    client.right = std::max(client.right, client.left + UnitsX(100));
    client.bottom = std::max(client.bottom, client.top + UnitsY(100));
    const int mh = UnitsX(6), mv = UnitsY(6);
    const int bw = UnitsX(60), bh = RowHeight();
    const int fontHeight = UnitsY(12);
    const int rh = std::max(bh, fontHeight);
    const int okLeft = client.right - bw - mh;
    okButton.MoveWindow({okLeft, client.top + mv, okLeft + bw, client.top + mv + bh});
    const int cancelTop = client.top + mv + bh + UnitsY(8);
    cancelButton.MoveWindow({okLeft, cancelTop, okLeft + bw, cancelTop + bh});
    const int editWidth = okLeft - 2 * mh;
    // What is left after the format row and three margins: above the edit, between edit and row,
    // and below the row.
    const int editHeight = std::max(1, client.bottom - 3 * mv - client.top - rh);
    richEdit.MoveWindow({mh, mv, mh + editWidth, mv + editHeight});
    const int rowY = client.top + 2 * mv + editHeight;
    fontCombo.MoveWindow({mh, rowY, mh + UnitsX(90), rowY + fontHeight});
    const int toggleWidth = UnitsX(16), step = UnitsX(18);
    const int toggleY = rowY + (rh - bh) / 2;
    const int x0 = UnitsX(90) + 2 * mh;
    int x = x0;
    for (Toggle* toggle : {&boldToggle, &italicToggle, &underlineToggle, &strikeToggle}) {
        toggle->MoveWindow({x, toggleY, x + toggleWidth, toggleY + bh});
        x += step;
    }
    // Starts one margin past the strikeout toggle, the fourth: three steps of 18 units, its width
    // of 16, then the margin.
    const int xs = x0 + 3 * step + UnitsX(16) + mh;
    colorSwatch.MoveWindow({xs, toggleY, xs + UnitsX(24), toggleY + bh});
    x = xs + UnitsX(24) + mh;
    for (Toggle* toggle : {&leftToggle, &centerToggle, &rightToggle}) {
        toggle->MoveWindow({x, toggleY, x + toggleWidth, toggleY + bh});
        x += step;
    }
}

void RTextDlg::OnSize(int cx, int cy)
{
    Dialog::OnSize(cx, cy);
    Layout();
}

// Shows the format of the current selection. It only reads the edit and never changes its text, so
// it can run after any key or click, however often.
void RTextDlg::UpdateControls()
{
    if (!richEdit.HasWindow())
        return;
    RichEditCharFormat format;
    richEdit.GetSelectionCharFormat(format);
    for (uint32_t effect : {kRichEditBold, kRichEditItalic, kRichEditUnderline, kRichEditStrikeOut}) {
        Toggle& toggle = EffectToggle(effect);
        // The mask bit is set only when the whole selection agrees, so a partly bold selection
        // shows the toggle as off.
        const bool on = (format.mask & effect) && (format.effects & effect);
        if (toggle.checked != on)
            toggle.SetChecked(on);
    }
    const int alignment = RichEditGetAlignment(richEdit);
    for (int a = 0; a < 3; ++a)
        if (AlignmentToggle(a).checked != (a == alignment))
            AlignmentToggle(a).SetChecked(a == alignment);
    // A colour that differs over the selection shows with alpha 0.
    const uint32_t rgb = format.textColor & 0x00FFFFFFu;
    colorSwatch.SetColor((format.mask & kRichEditMaskColor) ? (rgb | 0xFF000000u) : rgb);
    colorSwatch.Invalidate();
    // With several fonts in the selection the list shows none of them.
    if (format.mask & kRichEditMaskFace)
        fontCombo.SelectFont(format.Face());
    else
        fontCombo.SetCurSel(-1);
    okButton.EnableWindow(allowEmpty || richEdit.GetTextLength() > 0);
    // Gives the focus back to the edit after a click on a toggle or a choice in the list, so
    // typing goes on in the text.
    richEdit.SetFocus();
}

void RTextDlg::ToggleEffect(uint32_t effect)
{
    RichEditCharFormat format;
    richEdit.GetSelectionCharFormat(format);
    // A mixed selection counts as off: the first click on a half bold selection makes all of it
    // bold, the second makes all of it plain.
    const bool on = (format.mask & effect) && (format.effects & effect);
    RichEditCharFormat change;
    change.mask = effect;
    change.effects = on ? 0 : effect;
    richEdit.SetSelectionCharFormat(change);
    UpdateControls();
}

void RTextDlg::OnFontChange()
{
    const int item = fontCombo.GetCurSel();
    // An empty choice applies no font, but the controls are still brought back in line with the
    // selection.
    if (item >= 0) {
        RichEditCharFormat change;
        change.mask = kRichEditMaskFace;
        change.SetFace(fontCombo.GetLBText(item));
        richEdit.SetSelectionCharFormat(change);
    }
    UpdateControls();
}

void RTextDlg::OnColor()
{
    // The chooser opens on the default colour, not on that of the selection. If it is cancelled
    // the text keeps its colours.
    uint32_t chosen = defaultColor;
    if (ChooseCustomColor(this, chosen)) {
        RichEditCharFormat change;
        change.mask = kRichEditMaskColor;
        change.textColor = chosen & 0x00FFFFFFu;
        change.effects = 0; // not the control's automatic colour
        richEdit.SetSelectionCharFormat(change);
    }
    UpdateControls();
}

void RTextDlg::SetAlignment(int alignment)
{
    RichEditSetAlignment(richEdit, alignment);
    UpdateControls();
}

void RTextDlg::OnOK()
{
    // Repeats the condition of the OK button, so an empty text is refused even when the command
    // comes by another way than a click.
    if (!allowEmpty && richEdit.GetTextLength() <= 0)
        return;
    RText rich;
    rich.FromRichEdit(richEdit);
    rich.trimToInk = keptFlag;
    // Stored before the dialog ends, because Run copies it as soon as DoModal returns.
    rich.ToString(text);
    EndDialog(IDOK);
}

bool RTextDlg::OnCommand(int id, int code)
{
    switch (id) {
    case kFontId:
        // Other notifications of the list are taken without effect; only a new choice changes the
        // text.
        if (code == CBN_SELCHANGE)
            OnFontChange();
        return true;
    case kBoldId: ToggleEffect(kRichEditBold); return true;
    case kItalicId: ToggleEffect(kRichEditItalic); return true;
    case kUnderlineId: ToggleEffect(kRichEditUnderline); return true;
    case kStrikeId: ToggleEffect(kRichEditStrikeOut); return true;
    case kLeftId: SetAlignment(0); return true;
    case kCenterId: SetAlignment(1); return true;
    case kRightId: SetAlignment(2); return true;
    case kColorId: OnColor(); return true;
    default: return Dialog::OnCommand(id, code);
    }
}

// Never smaller than 280 x 170 dialog units: the window system keeps the size it is given.
void RTextDlg::OnGetMinMaxInfo() { SetMinimumWindowSize(*this, UnitsX(280), UnitsY(170)); }

intptr_t RTextDlg::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == kUpdateControls) {
        UpdateControls();
        return 0;
    }
    return Dialog::OnMessage(msg, wParam, lParam);
}

bool RTextDlg::PreTranslateMessage(WndMessage& message)
{
    using Kind = WndMessage::Kind;
    // Comes first, so that a digit typed with Alt held is not also handled as an ordinary key.
    if (message.target == &richEdit && HandleAltCode(message))
        return true;
    if (message.kind == Kind::KeyDown) {
        // Tab types a tab into the text wherever the focus is; it never moves the focus here.
        if (message.key == VK_TAB) {
            richEdit.ReplaceSel(L"\t");
            PostMessage(kUpdateControls, 0, 0);
            return true;
        }
        // The shortcuts work whichever control has the focus, and act on the edit's selection.
        // ToggleEffect updates the controls itself, so no message is posted for them.
        if (message.flags & MK_CONTROL) {
            const uint32_t effect = message.key == 'B'   ? uint32_t(kRichEditBold)
                                    : message.key == 'I' ? uint32_t(kRichEditItalic)
                                    : message.key == 'U' ? uint32_t(kRichEditUnderline)
                                                         : 0u;
            if (effect) {
                ToggleEffect(effect);
                return true;
            }
        }
    }
    // The edit has not seen this key or click yet. Posting puts the update behind it in the queue,
    // so the controls are read from the changed text; a direct call would show the state before
    // it.
    if (message.target == &richEdit &&
        (message.kind == Kind::KeyDown || message.kind == Kind::KeyUp || message.kind == Kind::Char ||
         message.kind == Kind::LButtonUp || message.kind == Kind::LButtonDown))
        PostMessage(kUpdateControls, 0, 0);
    return Dialog::PreTranslateMessage(message);
}

// Collects the digits released between the press and release of Alt and types the character they
// stand for. Alt down, 6, 5, Alt up passes "65" to AltCodeCharacter; the digits stay text, so
// "065" keeps its leading zero. True means the message is used up and goes no further.
bool RTextDlg::HandleAltCode(const WndMessage& message)
{
    using Kind = WndMessage::Kind;
    if (message.key == VK_MENU && message.kind == Kind::KeyDown) {
        m_altHeld = true;
        altCount = 0;
        altDigits[0] = 0;
        return true;
    }
    if (message.key == VK_MENU && message.kind == Kind::KeyUp) {
        m_altHeld = false;
        // Alt pressed and released without digits is passed on, so its release keeps its usual
        // handling.
        if (altCount <= 0)
            return false;
        const wchar_t typed = AltCodeCharacter(std::wstring_view(altDigits, size_t(altCount)));
        altCount = 0;
        altDigits[0] = 0;
        // A code without a character types nothing, but the release of Alt is still used up.
        if (typed != 0) {
            richEdit.ReplaceSel(std::wstring(1, typed));
            PostMessage(kUpdateControls, 0, 0);
        }
        return true;
    }
    if (!m_altHeld || (message.kind != Kind::KeyDown && message.kind != Kind::KeyUp))
        return false;
    const int digit = AltDigit(message.key);
    // At most four digits are collected, so the terminator lands at index 4 at the latest. A fifth
    // digit is left to the normal handling, and the four already held still count.
    if (digit < 0 || altCount >= 4)
        return false;
    // The press types nothing while Alt is held; the release adds the digit.
    if (message.kind == Kind::KeyUp) {
        altDigits[altCount++] = wchar_t(L'0' + digit);
        altDigits[altCount] = 0;
    }
    return true;
}
