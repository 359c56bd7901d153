// Rich edits over QTextEdit and its QTextDocument.
#include "platform/window/RichEditWnd.h"

#include "platform/window/DialogCodes.h"
#include "platform/window/WndWidget.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// The widget behind a RichEditWnd. It offers its events to the owning Wnd first and lets QTextEdit
// handle only those that HandleWndEvent does not claim.
class WndTextEdit : public QTextEdit, public WndLink
{
public:
    explicit WndTextEdit(QWidget* parent) : QTextEdit(parent) {}

protected:
    bool event(QEvent* event) override
    {
        if (HandleWndEvent(this, *this, event))
            return true;
        return QTextEdit::event(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QTextEdit::resizeEvent(event);
        // The owner is set after construction, so a resize before that has nobody to tell. The
        // size reported is the whole widget's, not the viewport's.
        if (owner)
            WndEvents::Size(owner, width(), height());
    }
};

// Text that carries no face of its own is shown and reported in this one, the face of the
// program's plain texts.
const QString kRichEditDefaultFace = QStringLiteral("Arial");
// Weights from 600 up are reported as bold, which includes semi-bold faces; SetSelectionCharFormat
// itself writes QFont::Bold (700) or QFont::Normal (400).
constexpr int kRichEditBoldWeight = 600;

// Null when there is no Wnd, no widget, or a widget of another kind; the methods below then do
// nothing or return an empty default.
QTextEdit* TextEditOf(const Wnd* wnd) { return wnd ? dynamic_cast<QTextEdit*>(wnd->Widget()) : nullptr; }

// The control's characters: the paragraphs joined by carriage returns, line breaks as vertical
// tabs, in UTF-16 code units as positions count them.
QString RawText(const QTextDocument& document)
{
    // A paragraph end counts as one character here and in the document, so an index into this text
    // equals a document position; GetSelText relies on it. Paragraphs "ab" and "cd" give "ab\rcd",
    // with "c" at position 3 in both.
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text.append(QChar(u'\r'));
        text.append(block.text());
    }
    text.replace(QChar::LineSeparator, QChar(u'\v'));
    return text;
}

// What a format tells of one character, as the control reports it.
struct RichEditCharFacts
{
    uint32_t effects = 0;
    QString face;
    int32_t height = 0;
    uint32_t color = 0;
    bool operator==(const RichEditCharFacts&) const = default;
};

// Properties the format does not set are filled in from the document's default font and the edit's
// palette, so two runs compare by what the user sees.
RichEditCharFacts FactsOf(const QTextCharFormat& format, const QTextEdit& edit)
{
    RichEditCharFacts facts;
    if (format.fontWeight() >= kRichEditBoldWeight)
        facts.effects |= kRichEditBold;
    if (format.fontItalic())
        facts.effects |= kRichEditItalic;
    if (format.fontUnderline())
        facts.effects |= kRichEditUnderline;
    if (format.fontStrikeOut())
        facts.effects |= kRichEditStrikeOut;
    const QStringList families = format.fontFamilies().toStringList();
    facts.face = families.isEmpty() ? edit.document()->defaultFont().family() : families.first();
    const double points =
        format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : edit.document()->defaultFont().pointSizeF();
    // Heights are in twentieths of a point: 10 points give 200. The clamp turns the -1 of a font
    // sized in pixels into 0 and keeps the product within 32 bits.
    facts.height = int32_t(std::lround(std::clamp(points, 0.0, 1e6) * 20.0));
    QColor color = edit.palette().color(QPalette::Text);
    // Without a foreground brush of its own the text follows the palette; the flag tells that
    // apart from a set colour that happens to be equal.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        color = format.foreground().color();
    else
        facts.effects |= kRichEditAutoColor;
    // Red lies in the low byte: red 255, green 128, blue 0 give 0x0080FF.
    facts.color = uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
    return facts;
}

// The formats of the characters from start to end. A paragraph end has a format of its own,
// which the document keeps as the character format of the paragraph after it.
std::vector<QTextCharFormat> FormatsOf(const QTextDocument& document, int start, int end)
{
    // The range is half open and expected not to be empty. One format is returned per run of
    // equally formatted text it touches, not one per character.
    std::vector<QTextCharFormat> formats;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.position() < end && fragment.position() + fragment.length() > start)
                formats.push_back(fragment.charFormat());
        }
        // The block's length counts its paragraph end, so this is the end's position: "ab" at 0
        // has length 3 and its end at 2. The last block is skipped, as no paragraph follows it.
        const int separator = block.position() + block.length() - 1;
        if (block.next().isValid() && separator >= start && separator < end)
            formats.push_back(block.next().charFormat());
    }
    return formats;
}

} // namespace

// The Qt parent owns the widget. The default font set here is what FactsOf reports for text
// without a face or size of its own, and pasted text arrives without its formatting.
QWidget* MakeRichEditWidget(QWidget* parent, Wnd* owner)
{
    auto* edit = new WndTextEdit(parent);
    edit->owner = owner;
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setAcceptRichText(false);
    QFont font(kRichEditDefaultFace);
    font.setPointSizeF(10.0);
    edit->document()->setDefaultFont(font);
    return edit;
}

std::wstring RichEditCharFormat::Face() const
{
    // A name that fills the whole array needs no terminating zero; the search stops at the array's
    // end.
    size_t n = 0;
    while (n < std::size(faceName) && faceName[n])
        ++n;
    return QString::fromUtf16(faceName, qsizetype(n)).toStdWString();
}

void RichEditCharFormat::SetFace(std::wstring_view face)
{
    const QString units = ToQString(face);
    // One unit is kept for the terminating zero. A cut between the halves of a surrogate pair
    // drops the first half too, so no broken character remains.
    qsizetype n = std::min<qsizetype>(units.size(), qsizetype(std::size(faceName)) - 1);
    if (n > 0 && units[n - 1].isHighSurrogate())
        --n;
    std::fill(std::begin(faceName), std::end(faceName), u'\0');
    for (qsizetype i = 0; i < n; ++i)
        faceName[i] = units[i].unicode();
}

bool RichEditWnd::Create(Wnd* parent, const Rect& rect, int id, unsigned style)
{
    return CreateWidget(parent, rect, id, style, WidgetKind::RichEdit, false);
}

int RichEditWnd::GetTextLength() const
{
    const QTextEdit* edit = TextEditOf(this);
    // characterCount includes the end of the last paragraph, which GetText does not give: "ab\rcd"
    // counts 6 and its length is 5.
    return edit ? std::max(0, edit->document()->characterCount() - 1) : 0;
}

std::wstring RichEditWnd::GetText() const
{
    const QTextEdit* edit = TextEditOf(this);
    return edit ? RawText(*edit->document()).toStdWString() : std::wstring();
}

void RichEditWnd::SetText(std::wstring_view text)
{
    QTextEdit* edit = TextEditOf(this);
    if (!edit)
        return;
    QString units = ToQString(text);
    // Pairs go first; replacing "\n" alone would turn "\r\n" into two paragraph ends. "a\r\nb\nc"
    // becomes three paragraphs, and vertical tabs become line breaks, the reverse of RawText.
    units.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    units.replace(QChar(u'\n'), QChar(u'\r'));
    units.replace(QChar(u'\v'), QChar::LineSeparator);
    const bool undo = edit->isUndoRedoEnabled();
    // Switching undo off clears the history, so the user cannot undo back into the former text.
    // The edit's own setting is restored afterwards.
    edit->setUndoRedoEnabled(false);
    edit->document()->clear();
    QTextCursor cursor(edit->document());
    const QStringList paragraphs = units.split(QChar(u'\r'));
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        // A cleared document still has one empty paragraph, which takes the first text; only later
        // ones need a new block.
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(paragraphs[i]);
    }
    edit->setUndoRedoEnabled(undo);
    cursor.movePosition(QTextCursor::Start);
    edit->setTextCursor(cursor);
}

void RichEditWnd::ReplaceSel(std::wstring_view text)
{
    QTextEdit* edit = TextEditOf(this);
    if (!edit)
        return;
    QTextCursor cursor = edit->textCursor();
    // insertText replaces the selection, or inserts at the caret when there is none. textCursor
    // gives a copy, so the moved cursor has to be set back.
    cursor.insertText(ToQString(text));
    edit->setTextCursor(cursor);
}

void RichEditWnd::GetSel(int& start, int& end) const
{
    start = end = 0;
    if (const QTextEdit* edit = TextEditOf(this)) {
        const QTextCursor cursor = edit->textCursor();
        // The start is the smaller position whichever way the user selected; both are equal when
        // only a caret stands there.
        start = cursor.selectionStart();
        end = cursor.selectionEnd();
    }
}

void RichEditWnd::SetSel(int start, int end)
{
    QTextEdit* edit = TextEditOf(this);
    if (!edit)
        return;
    const int length = GetTextLength();
    // A negative or too large end means the end of the text, so (0, -1) selects everything. The
    // start is held between 0 and the end: (8, 3) leaves a caret at 3.
    if (end < 0 || end > length)
        end = length;
    start = std::clamp(start, 0, end);
    QTextCursor cursor(edit->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

std::wstring RichEditWnd::GetSelText() const
{
    const QTextEdit* edit = TextEditOf(this);
    if (!edit)
        return {};
    int start = 0, end = 0;
    GetSel(start, end);
    return RawText(*edit->document()).mid(start, end - start).toStdWString();
}

// Reports the selection's first format, with a mask telling which parts hold for all of it. For a
// bold and a plain run of the same size, the bold bit leaves the mask while the size bit stays.
// Callers should read a value only where its mask bit is set.
void RichEditWnd::GetSelectionCharFormat(RichEditCharFormat& format) const
{
    format = RichEditCharFormat{};
    const QTextEdit* edit = TextEditOf(this);
    if (!edit)
        return;
    const QTextCursor cursor = edit->textCursor();
    std::vector<QTextCharFormat> formats;
    if (cursor.hasSelection())
        formats = FormatsOf(*edit->document(), cursor.selectionStart(), cursor.selectionEnd());
    // With only a caret, the format that typed text would take is reported.
    if (formats.empty())
        formats.push_back(cursor.charFormat());
    const RichEditCharFacts first = FactsOf(formats.front(), *edit);
    uint32_t mask = kRichEditBold | kRichEditItalic | kRichEditUnderline | kRichEditStrikeOut | kRichEditMaskFace |
                    kRichEditMaskColor | kRichEditMaskSize;
    for (size_t i = 1; i < formats.size(); ++i) {
        const RichEditCharFacts other = FactsOf(formats[i], *edit);
        // The style flags serve as both effect and mask bits, so the bits in which two runs differ
        // can be cleared from the mask directly.
        mask &= ~((first.effects ^ other.effects) & 0xFu);
        if (first.face.compare(other.face, Qt::CaseInsensitive) != 0)
            mask &= ~uint32_t(kRichEditMaskFace);
        // An automatic colour and a set one count as different even when they look the same now,
        // since only the automatic one follows the palette.
        if (first.color != other.color || (first.effects ^ other.effects) & kRichEditAutoColor)
            mask &= ~uint32_t(kRichEditMaskColor);
        if (first.height != other.height)
            mask &= ~uint32_t(kRichEditMaskSize);
    }
    format.mask = mask;
    format.effects = first.effects;
    format.height = first.height;
    format.textColor = first.color;
    format.SetFace(first.face.toStdWString());
}

// Collects only the properties named in the mask and merges them, so the rest of a mixed selection
// keeps its differences. A mask bit with its effect bit clear switches that style off.
void RichEditWnd::SetSelectionCharFormat(const RichEditCharFormat& format)
{
    QTextEdit* edit = TextEditOf(this);
    if (!edit)
        return;
    QTextCharFormat change;
    if (format.mask & kRichEditBold)
        change.setFontWeight(format.effects & kRichEditBold ? QFont::Bold : QFont::Normal);
    if (format.mask & kRichEditItalic)
        change.setFontItalic((format.effects & kRichEditItalic) != 0);
    if (format.mask & kRichEditUnderline)
        change.setFontUnderline((format.effects & kRichEditUnderline) != 0);
    if (format.mask & kRichEditStrikeOut)
        change.setFontStrikeOut((format.effects & kRichEditStrikeOut) != 0);
    if (format.mask & kRichEditMaskFace) {
        // The face is kept as given; a Windows name draws with its metric twin.
        const std::wstring face = format.Face();
        // Qt tries the families in order, and FactsOf reports the first, so the given name reads
        // back unchanged even when the twin draws it.
        QStringList families{ToQString(face)};
        const QString twin = ToQString(ResolveFontFamily(face));
        if (twin.compare(families.first(), Qt::CaseInsensitive) != 0)
            families.append(twin);
        change.setFontFamilies(families);
    }
    if (format.mask & kRichEditMaskColor)
        change.setForeground(QColor(int(format.textColor & 0xFF), int(format.textColor >> 8 & 0xFF),
                                    int(format.textColor >> 16 & 0xFF)));
    // Twentieths back to points: 240 gives 12. Qt needs a size above zero, so other heights leave
    // the size as it is.
    if ((format.mask & kRichEditMaskSize) && format.height > 0)
        change.setFontPointSize(format.height / 20.0);
    QTextCursor cursor = edit->textCursor();
    cursor.mergeCharFormat(change);
    // With only a caret, the merged format lives in this cursor copy; setting it back makes the
    // next typed text use it.
    edit->setTextCursor(cursor);
}

int RichEditWnd::GetParaAlignment() const
{
    const QTextEdit* edit = TextEditOf(this);
    if (!edit)
        return kRichEditAlignLeft;
    // When the selection spans several paragraphs, the one it starts in decides.
    const QTextBlock block = edit->document()->findBlock(edit->textCursor().selectionStart());
    const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignJustify)
        return kRichEditAlignJustify;
    if (align & Qt::AlignHCenter)
        return kRichEditAlignCenter;
    if (align & Qt::AlignRight)
        return kRichEditAlignRight;
    return kRichEditAlignLeft;
}

void RichEditWnd::SetParaAlignment(int alignment)
{
    QTextEdit* edit = TextEditOf(this);
    if (!edit)
        return;
    QTextBlockFormat change;
    // An alignment other than right, centre or justify counts as left. The merge reaches every
    // paragraph the selection touches and keeps their other block settings.
    change.setAlignment(alignment == kRichEditAlignRight    ? Qt::AlignRight
                        : alignment == kRichEditAlignCenter ? Qt::AlignHCenter
                        : alignment == kRichEditAlignJustify ? Qt::AlignJustify
                                                             : Qt::AlignLeft);
    QTextCursor cursor = edit->textCursor();
    cursor.mergeBlockFormat(change);
    edit->setTextCursor(cursor);
}

void RichEditWnd::SetRedraw(bool on)
{
    QTextEdit* edit = TextEditOf(this);
    if (!edit)
        return;
    edit->setUpdatesEnabled(on);
    // The text is painted on the viewport, a child of the edit, so the repaint is asked for there.
    if (on)
        edit->viewport()->update();
}

// Numbers the alignments 0 left, 1 centre, 2 right, as RichEditSetAlignment takes them; justified
// text has no number of its own and gives 0.
int RichEditGetAlignment(const RichEditWnd& edit)
{
    switch (edit.GetParaAlignment()) {
    case kRichEditAlignRight:
        return 2;
    case kRichEditAlignCenter:
        return 1;
    default:
        return 0;
    }
}

void RichEditSetAlignment(RichEditWnd& edit, int alignment)
{
    // Alignment works on the selection, so the whole text is selected for a moment. The user's
    // selection has to be read before that and is put back after it; drawing stays off meanwhile
    // so the change does not flash.
    edit.SetRedraw(false);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    edit.SetSel(0, -1);
    edit.SetParaAlignment(alignment == 1 ? kRichEditAlignCenter : alignment == 2 ? kRichEditAlignRight : kRichEditAlignLeft);
    edit.SetSel(start, end);
    edit.SetRedraw(true);
    edit.Invalidate();
}

// Asks the dialog to leave characters and arrow keys to the edit, so arrows move the caret and not
// the focus. Tab is not asked for.
unsigned RichEditWnd::OnGetDlgCode() { return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL; }
