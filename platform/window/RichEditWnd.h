#pragma once

// A multi-line edit of styled text: characters with their format (face, size, the four effects,
// colour) and the alignment of each paragraph. Positions and lengths count UTF-16 code units; a
// paragraph ends in one character that reads as a carriage return, and a line break inside a
// paragraph reads as a vertical tab.
#include "platform/window/Wnd.h"

#include <cstdint>
#include <string>
#include <string_view>

// Bits of a character format's mask and effects.
enum RichEditFormatBits : uint32_t
{
    kRichEditBold = 0x1,
    kRichEditItalic = 0x2,
    kRichEditUnderline = 0x4,
    kRichEditStrikeOut = 0x8,
    kRichEditMaskFace = 0x20000000,
    kRichEditMaskColor = 0x40000000,
    kRichEditMaskSize = 0x80000000,
    // Effect: the text has no colour of its own and takes the control's.
    kRichEditAutoColor = 0x40000000,
};

// A character format as it is exchanged with the control, 92 bytes.
struct RichEditCharFormat
{
    uint32_t size = 92;
    uint32_t mask = 0;    // the fields that hold; read back: those uniform over the selection
    uint32_t effects = 0; // kRichEditBold ... kRichEditStrikeOut, kRichEditAutoColor
    int32_t height = 0;   // character height in twips (1/20 point)
    int32_t offset = 0;   // not used by the control
    uint32_t textColor = 0; // 0x00BBGGRR
    uint8_t charSet = 0;
    uint8_t pitchAndFamily = 0;
    char16_t faceName[32] = {}; // zero-terminated

    std::wstring Face() const;
    // At most 31 code units are kept, never half a surrogate pair.
    void SetFace(std::wstring_view face);
};
static_assert(sizeof(RichEditCharFormat) == 92);

// Paragraph alignments.
enum RichEditParaAlign : int
{
    kRichEditAlignLeft = 1,
    kRichEditAlignRight = 2,
    kRichEditAlignCenter = 3,
    kRichEditAlignJustify = 4,
};

class RichEditWnd : public Wnd
{
public:
    bool Create(Wnd* parent, const Rect& rect, int id, unsigned style = kWndVisible);

    // The exact number of characters, paragraph ends included (not the last paragraph's).
    int GetTextLength() const;
    std::wstring GetText() const;
    // Replaces the whole content by unformatted text, without undo: LF, CR LF and CR end
    // paragraphs, VT breaks a line.
    void SetText(std::wstring_view text);

    // Selection as positions (start <= end); an end of -1 or past the text is the text's end.
    void GetSel(int& start, int& end) const;
    void SetSel(int start, int end);
    // Replaces the selection by the text in the selection's format, as typing does (undoable);
    // the caret moves after it.
    void ReplaceSel(std::wstring_view text);
    std::wstring GetSelText() const;

    // The selection's format with the fields uniform over it in the mask and the first
    // character's effects; an empty selection gives the format typing would take.
    void GetSelectionCharFormat(RichEditCharFormat& format) const;
    // Applies the fields of the mask to the selection (to the typing format when it is empty).
    void SetSelectionCharFormat(const RichEditCharFormat& format);

    // The alignment of the selection's first paragraph; SetParaAlignment sets the alignment of
    // every paragraph of the selection (RichEditParaAlign).
    int GetParaAlignment() const;
    void SetParaAlignment(int alignment);

    // While off, changes of content and selection are not painted.
    void SetRedraw(bool on);

protected:
    // A tab stop that keeps the characters and arrows it edits with.
    unsigned OnGetDlgCode() override;
};

// The paragraph alignment of the selection: 2 right, 1 centre, 0 anything else.
int RichEditGetAlignment(const RichEditWnd& edit);
// The whole text's alignment, 0 left, 1 centre, 2 right (anything else left); the selection
// stays as it was.
void RichEditSetAlignment(RichEditWnd& edit, int alignment);
