// Edits over QLineEdit.
#include "platform/window/EditWnd.h"

#include "platform/window/DialogCodes.h"
#include "platform/window/WndWidget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QToolTip>

// Ties a QLineEdit to the window layer. The widget offers its events to HandleWndEvent first and
// leaves the rest to Qt, while EditWnd reaches the widget through Widget() and turns its own calls
// into QLineEdit ones. Colours and the visibility of the selection share one palette, so
// ShowSelection runs on focus changes and again after SetColors.
WndLineEdit::WndLineEdit(QWidget* parent) : QLineEdit(parent)
{
    ShowSelection(false);
}

bool WndLineEdit::event(QEvent* event)
{
    if (HandleWndEvent(this, *this, event))
        return true;
    return QLineEdit::event(event);
}

void WndLineEdit::focusInEvent(QFocusEvent* event)
{
    ShowSelection(true);
    QLineEdit::focusInEvent(event);
}

// Also when the window loses the activation or a popup opens: the focus is elsewhere then, and
// Qt keeps the selection, which would stay drawn.
void WndLineEdit::focusOutEvent(QFocusEvent* event)
{
    ShowSelection(false);
    QLineEdit::focusOutEvent(event);
}

// Hides the selection by painting it in the field's own ground and text colours; the selection
// itself stays, so GetSel still answers it. Showing takes the highlight from the application's
// palette, because hiding has overwritten the widget's own.
void WndLineEdit::ShowSelection(bool shown)
{
    QPalette colors = palette();
    const QPalette standard = QApplication::palette(this);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setBrush(group, QPalette::Highlight,
                        shown ? standard.brush(group, QPalette::Highlight)
                              : colors.brush(group, QPalette::Base));
        colors.setBrush(group, QPalette::HighlightedText,
                        shown ? standard.brush(group, QPalette::HighlightedText)
                              : colors.brush(group, QPalette::Text));
    }
    // Setting an equal palette is skipped, which spares the widget a needless palette change.
    if (colors != palette())
        setPalette(colors);
}

// Asks QLineEdit whether it would edit with this key, without typing anything: Qt widgets accept a
// ShortcutOverride for keys they want for themselves. The probe goes straight to QLineEdit::event,
// so HandleWndEvent does not see it.
bool WndLineEdit::EditsWith(const QKeyEvent& key)
{
    QKeyEvent probe(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.nativeScanCode(),
                    key.nativeVirtualKey(), key.nativeModifiers(), key.text(), key.isAutoRepeat(),
                    static_cast<quint16>(key.count()));
    // The probe has to start out ignored, so that an accepted state afterwards is QLineEdit's
    // answer.
    probe.ignore();
    QLineEdit::event(&probe);
    return probe.isAccepted();
}

void WndLineEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (drawBorder) {
        QPainter painter(this);
        painter.setPen(ToQColor(border));
        // A one-pixel outline reaches one pixel beyond the given size: in a field 100 wide, a
        // width of 99 puts the right edge on column 99, the last visible one.
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
}

void WndLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    if (owner)
        WndEvents::Size(owner, width(), height());
}

namespace {
QLineEdit* LineEdit(const Wnd* wnd)
{
    // Null when there is no widget or it is of another kind, so callers test the result.
    return dynamic_cast<QLineEdit*>(wnd->Widget());
}
} // namespace

bool EditWnd::Create(Wnd* parent, const Rect& rect, int id, unsigned style)
{
    if (!CreateWidget(parent, rect, id, style, WidgetKind::LineEdit, false))
        return false;
    // Margins of the platform's edit: the text starts one pixel inside its border.
    LineEdit(this)->setTextMargins(1, 0, 1, 0);
    return true;
}

void EditWnd::GetSel(int& start, int& end) const
{
    // Both are set first so that a missing widget answers 0, 0. Without a selection both give the
    // caret, since selectionStart would answer -1.
    start = end = 0;
    if (QLineEdit* edit = LineEdit(this)) {
        if (edit->hasSelectedText()) {
            start = edit->selectionStart();
            end = edit->selectionEnd();
        } else {
            start = end = edit->cursorPosition();
        }
    }
}

void EditWnd::SetSel(int start, int end)
{
    QLineEdit* edit = LineEdit(this);
    if (!edit)
        return;
    const int length = static_cast<int>(edit->text().size());
    // A negative or too large end means the end of the text. In a text of 5 characters, (0, -1)
    // selects all 5, and (8, 3) becomes (3, 3), which selects nothing and puts the caret at 3.
    if (end < 0 || end > length)
        end = length;
    start = std::clamp(start, 0, end);
    edit->setSelection(start, end - start);
}

void EditWnd::ReplaceSel(std::wstring_view text)
{
    if (QLineEdit* edit = LineEdit(this))
        edit->insert(ToQString(text));
}

void EditWnd::SetLimitText(int limit)
{
    // Zero or less restores 32767, QLineEdit's own default. Text already longer than the new limit
    // is cut to it.
    if (QLineEdit* edit = LineEdit(this))
        edit->setMaxLength(limit > 0 ? limit : 32767);
}

int EditWnd::GetLimitText() const
{
    QLineEdit* edit = LineEdit(this);
    return edit ? edit->maxLength() : 0;
}

void EditWnd::SetColors(Color text, Color background, Color border)
{
    auto* edit = dynamic_cast<WndLineEdit*>(Widget());
    if (!edit)
        return;
    // The colours are remembered so that OnColorsChanged can derive the next ones from them.
    m_colored = true;
    m_textColor = text;
    m_backColor = background;
    m_borderColor = border;
    QPalette palette = edit->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, ToQColor(text));
        palette.setColor(group, QPalette::Base, ToQColor(background));
        palette.setColor(group, QPalette::Window, ToQColor(background));
    }
    edit->setPalette(palette);
    // Has to follow setPalette: a hidden selection is painted with copies of the ground and text
    // colours, which would otherwise still be the old ones.
    edit->ShowSelection(edit->hasFocus());
    edit->border = border;
    edit->drawBorder = true;
    edit->update();
}

void EditWnd::OnColorsChanged(const ColorChange& change)
{
    Wnd::OnColorsChanged(change);
    // SetColors stores the changed colours in turn, so a later change starts from the current
    // ones. A field that was never given colours is left without them and without a border.
    if (m_colored)
        SetColors(change.Ink(m_textColor), change.Field(m_backColor), change.Ink(m_borderColor));
}

void EditWnd::ShowBalloonTip(std::wstring_view text)
{
    // Kept even when the widget is hidden or missing and no tip appears.
    m_balloon = std::wstring(text);
    if (QWidget* widget = Widget(); widget && widget->isVisible())
        QToolTip::showText(widget->mapToGlobal(QPoint(0, widget->height())), ToQString(text), widget);
}

int EditWnd::TextWidth(std::wstring_view text) const
{
    QWidget* widget = Widget();
    return widget ? QFontMetrics(widget->font()).horizontalAdvance(ToQString(text)) : 0;
}

unsigned EditWnd::OnGetDlgCode() { return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL; }
