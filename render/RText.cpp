/*
 * Holds styled text as UTF-16 cells, each naming a run that carries font, flags and colour, and
 * turns it into a measured layout that is queued for drawing. Text comes in from plain strings, a
 * hexadecimal form, a binary stream or a rich edit control; setters then change the runs in place.
 * Layout compacts the cells, measures them and builds drawable ranges, and Draw reuses that result
 * until line spacing, alpha, grey state or render target differ. Code that changes cells or runs
 * must therefore drop the layout, and the run's cached brush when its colour changes, or Draw
 * keeps showing the old state.
 */
#include "render/RText.h"

#include "core/FontEntry.h"
#include "core/TextConv.h"
#include "document/DataStream.h"
#include "document/DynMemStream.h"
#include "document/MemStream.h"
#include "document/PersistStream.h"
#include "core/Rect2.h"
#include "core/Vec2.h"
#include "platform/draw/TextInk.h"
#include "platform/draw/TextLayer.h"
#include "platform/window/RichEditWnd.h"
#include "render/Device.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/TextUIItem.h"
#include "render/RenderContext.h"
#include "render/RenderHost.h"
#include "render/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>
#include <utility>

namespace {

// Width and height given to a text without characters, so that its box is never zero in size.
constexpr float kEmptyBox = 0.1f;
constexpr int kTextUISlot = 69;
constexpr int kPlanTextSlot = 106;

// Reads into a temporary first, so a short read leaves the caller's value as it was. Deserialize
// relies on this to keep its defaults when a stream ends early.
template <typename T> bool ReadValue(DataStream& stream, T& value)
{
    T read{};
    if (stream.Read(&read, sizeof read) != sizeof read)
        return false;
    value = read;
    return true;
}

template <typename T> bool WriteValue(DataStream& stream, const T& value)
{
    return stream.Write(&value, sizeof value) == sizeof value;
}

bool IsSpace(uint16_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

// The leading hexadecimal number of up to eight characters, as the C library's scanner reads
// it: at least one digit, stopping at the first character that is not one.
bool ReadHex8(std::wstring_view text, uint32_t& value)
{
    // Text shorter than eight characters is read as far as it goes: "12G" gives 0x12 and true.
    // Without a leading digit the value becomes 0 and the result is false.
    const size_t n = std::min<size_t>(8, text.size());
    uint32_t v = 0;
    size_t digits = 0;
    for (; digits < n; ++digits) {
        const int d = HexDigit(text[digits]);
        if (d < 0)
            break;
        v = v * 16 + uint32_t(d);
    }
    value = v;
    return digits > 0;
}

// A missing context or target counts as id 0, so Draw can compare ids without looking at pointers.
int32_t RTextTargetId(const RenderContext* context)
{
    return context && context->target ? context->target->id : 0;
}

std::u16string Units(std::wstring_view text) { return WideToUtf16(text); }

std::wstring Wide(const std::vector<RTextCell>& cells, size_t count)
{
    std::u16string units;
    units.reserve(count);
    for (size_t i = 0; i < count && i < cells.size(); ++i)
        units.push_back(char16_t(cells[i].character));
    return Utf16ToWide(units);
}

// The text format of a run: family, weight, style and stretch of its font entry, where the
// entry is regular taking bold and italic from the run's flags.
TextInkStyle RunTextFormat(const RTextRun& run)
{
    TextInkStyle style;
    const bool bold = (run.flags & RTextBold) != 0, italic = (run.flags & RTextItalic) != 0;
    style.weight = bold ? 700 : 400;
    style.style = italic ? 2 : 0;
    if (FontEntry* entry = TheRenderHost().GetFontEntry(run.font)) {
        style.family = entry->Resolve();
        // A font entry that is not regular wins over the run's flags: an entry of weight 300 stays
        // 300 in a bold run, while one of weight 400 becomes 700.
        if (entry->weight != 400)
            style.weight = entry->weight;
        if (entry->style != 0)
            style.style = entry->style;
        style.stretch = entry->stretch;
    } else {
        style.family = TheRenderHost().GetFontName(run.font);
    }
    if (style.family.empty())
        style.family = L"Arial";
    return style;
}

// Gives the colour in linear light by a 2.2 power. Grey replaces the run's colour with a fixed mid
// grey, about 0.216 after the power, and takes its opacity from alpha alone.
void RunBrushColour(const RTextRun& run, float alpha, bool grey, float out[4])
{
    if (grey) {
        const float g = std::pow(127.0f / 255.0f, 2.2f);
        out[0] = out[1] = out[2] = g;
        out[3] = alpha;
        return;
    }
    // Negative components are raised to 0 first, as a fractional power of a negative number is not
    // a number.
    for (int i = 0; i < 3; ++i)
        out[i] = std::pow(std::max(run.color[i], 0.0f), 2.2f);
    out[3] = run.color[3] * alpha;
}

} // namespace

// The lowest byte is the first component and the highest is the opacity, so 0xff000000 unpacks to
// 0, 0, 0, 1.
void UnpackTextColor(uint32_t color, float out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = float((color >> (8 * i)) & 0xFFu) * (1.0f / 255.0f);
}

uint32_t PackTextColor(const float color[4])
{
    uint32_t packed = 0;
    for (int i = 0; i < 4; ++i) {
        const float v = color[i] * 255.0f;
        // The negated comparison also sends a NaN to 0, which would otherwise reach an undefined
        // conversion. Values in range are cut, not rounded: 0.5 gives 127.5 and packs as 127.
        const uint32_t byte = !(v > 0.0f) ? 0u : v >= 255.0f ? 255u : uint32_t(v);
        packed |= byte << (8 * i);
    }
    return packed;
}

// Writes one character per flag, lowest bit first: '2' for set and '1' for clear. Flags of 5 give
// "2121".
std::wstring FormatStyleFlags(uint32_t flags)
{
    std::wstring text(4, L'1');
    for (int i = 0; i < 4; ++i)
        if (flags & (1u << i))
            text[i] = L'2';
    return text;
}

// Overlays one flag text on another, where '0' in the source means leave this flag alone: "0200"
// over "1112" gives "1212". A source of any other length than four changes nothing, and a
// malformed target starts from all clear.
void ApplyStyleFlagText(std::wstring& target, std::wstring_view source)
{
    if (source.size() != 4)
        return;
    if (target.size() != 4)
        target = L"1111";
    for (size_t i = 0; i < 4; ++i)
        if (source[i] != L'0')
            target[i] = source[i];
}

// The bit form of the same rule: '2' sets a bit, '0' keeps it and a higher character clears it.
// Bits 1 with "0210" give 3. A shorter text leaves the remaining bits alone.
uint32_t ApplyStyleFlagsToBits(uint32_t bits, std::wstring_view text)
{
    for (size_t i = 0; i < 4 && i < text.size(); ++i) {
        if (text[i] == L'2')
            bits |= 1u << i;
        else if (text[i] > L'0')
            bits &= ~(1u << i);
    }
    return bits;
}

bool RTextRun::SameStyle(const RTextRun& other) const
{
    // Colours are compared exactly, and the cached format and brush take no part, so two runs that
    // differ only in their caches can be merged.
    return font == other.font && flags == other.flags && color[0] == other.color[0] &&
           color[1] == other.color[1] && color[2] == other.color[2] && color[3] == other.color[3];
}

// A cached brush is returned whatever alpha and grey are passed, so a caller that changed either
// must ask for recreation. The pointer leads into the run and is good only while the run lives.
const float* RTextRun::GetBrush(float alpha, bool grey, bool recreate)
{
    if (!hasBrush || recreate) {
        RunBrushColour(*this, alpha, grey, brush);
        hasBrush = true;
    }
    return brush;
}

void RTextRun::ReleaseCache()
{
    format.reset();
    hasBrush = false;
}

RichEditCharFormat RText::RunToCharFormat(const RTextRun& run)
{
    RichEditCharFormat format;
    run.ToCharFormat(format);
    return format;
}

void RTextRun::ToCharFormat(RichEditCharFormat& out) const
{
    out = RichEditCharFormat{};
    out.size = sizeof(RichEditCharFormat);
    out.mask = kRichEditBold | kRichEditItalic | kRichEditUnderline | kRichEditStrikeOut | kRichEditMaskFace |
               kRichEditMaskColor;
    // The run's style bits are handed over unshifted as edit control effects, so the two sets of
    // flags must keep equal values.
    out.effects = flags & (RTextBold | RTextItalic | RTextUnderline | RTextStrikeThrough);
    // The control's colour has no opacity, so the top byte is cleared here and FromRichEdit puts
    // full opacity back.
    out.textColor = PackTextColor(color) & 0x00FFFFFFu;
    out.SetFace(TheRenderHost().GetFontName(font));
}

bool RTextRun::Read(DataStream& stream, uint64_t bytesLeft)
{
    color[0] = color[1] = color[2] = 0.0f;
    color[3] = 1.0f;
    int32_t length = 0;
    // The length is checked against what is left before the name is allocated: five characters
    // need 14 bytes, 4 for the length and 10 for the name. Widening to 64 bits keeps a huge length
    // from wrapping past the check.
    if (!ReadValue(stream, length) || length < 0 || uint64_t(length) * 2 + 4 > bytesLeft)
        return false;
    std::u16string name(size_t(length), u'\0');
    if (length > 0 && stream.Read(name.data(), uint64_t(length) * 2) != uint64_t(length) * 2)
        return false;
    font = TheRenderHost().FindFontOrDefault(Utf16ToWide(name));
    if (!ReadValue(stream, flags))
        return false;
    for (float& c : color)
        if (!ReadValue(stream, c))
            return false;
    return true;
}

bool RTextRun::Write(DataStream& stream) const
{
    // The font is stored by name, since Read looks it up again and its number need not be the same
    // there. The order of fields must match Read: name length, name, flags, colour.
    const std::u16string name = Units(TheRenderHost().GetFontName(font));
    const int32_t length = int32_t(name.size());
    bool ok = WriteValue(stream, length);
    if (length > 0)
        ok = ok && stream.Write(name.data(), uint64_t(length) * 2) == uint64_t(length) * 2;
    ok = ok && WriteValue(stream, flags);
    for (float c : color)
        ok = ok && WriteValue(stream, c);
    return ok;
}

RText::RText() = default;

RText::~RText() { ClearRuns(); }

void RText::ClearRuns() { runs.clear(); }

// Gives a drawable run even for a cell with a bad index, by falling back to the first; null is
// returned only when there are no runs.
const RTextRun* RText::RunOf(const RTextCell& cell) const
{
    if (runs.empty())
        return nullptr;
    if (cell.run < 0 || size_t(cell.run) >= runs.size())
        return runs[0].get();
    return runs[size_t(cell.run)].get();
}

// Resets text, runs and measurements but leaves trimToInk and the remembered layout arguments, so
// callers that need another trim setting assign it themselves.
void RText::Clear()
{
    layout.reset();
    ClearRuns();
    cells.clear();
    charCount = 0;
    alignment = RTextAlignLeft;
    boxWidth = boxHeight = kEmptyBox;
    inkLeft = inkTop = 0.0f;
    lineCount = 1;
    scale = 1.0f;
}

void RText::Assign(const RText& other)
{
    // Clearing would empty the source as well if a text were assigned to itself.
    if (&other == this)
        return;
    Clear();
    cells = other.cells;
    trimToInk = other.trimToInk;
    for (const auto& run : other.runs) {
        // Each run is copied into an object of its own, so later changes to one text don't reach
        // the other. Caches are dropped, and the copy has the empty box until it is laid out.
        runs.push_back(std::make_unique<RTextRun>(*run));
        runs.back()->ReleaseCache();
    }
    charCount = other.charCount;
    alignment = other.alignment;
}

void RText::SetPlain(std::wstring_view text, int32_t font, uint32_t flags, int32_t align, uint32_t color)
{
    Clear();
    // Cells hold UTF-16 units, so a character outside the basic plane takes two cells and counts
    // twice in charCount.
    const std::u16string units = Units(text);
    cells.resize(units.size());
    for (size_t i = 0; i < units.size(); ++i)
        cells[i].character = uint16_t(units[i]);
    charCount = int32_t(cells.size());
    alignment = align;
    auto run = std::make_unique<RTextRun>();
    run->font = font;
    run->flags = flags;
    UnpackTextColor(color, run->color);
    runs.push_back(std::move(run));
}

void RText::SetText(std::wstring_view text, int32_t font, uint32_t flags, int32_t align, uint32_t color,
                    bool trim)
{
    trimToInk = trim;
    uint32_t marker = 0;
    // Text that begins with the marker's digits is taken as the serialized form, which brings its
    // own fonts, colours and alignment; the style arguments then go unused.
    if (ReadHex8(text, marker) && marker == RTextMarker) {
        FromString(text);
        return;
    }
    SetPlain(text, font, flags, align, color);
}

void RText::FromString(std::wstring_view text)
{
    Clear();
    uint32_t marker = 0, size = 0;
    // The header is 16 digits, eight for the marker and eight for the byte count, followed by two
    // digits per byte. Text without both numbers, or with another marker, is kept as plain black
    // Arial.
    const bool both = text.size() > 8 && ReadHex8(text, marker) && ReadHex8(text.substr(8), size);
    if (both && marker == RTextMarker) {
        // A text shorter than its byte count gives what it holds; the reader stops at the end.
        const size_t available = text.size() > 16 ? (text.size() - 16) / 2 : 0;
        const size_t n = std::min<size_t>(size, available);
        std::vector<uint8_t> bytes(n);
        for (size_t i = 0; i < n; ++i) {
            const int hi = HexDigit(text[16 + 2 * i]), lo = HexDigit(text[17 + 2 * i]);
            // A character that is no hexadecimal digit counts as 0, so a damaged pair spoils its
            // own byte and the following ones stay aligned.
            bytes[i] = uint8_t((hi < 0 ? 0 : hi) * 16 + (lo < 0 ? 0 : lo));
        }
        MemStream stream;
        stream.Attach(bytes.data(), bytes.size(), TextEncoding::Raw);
        Deserialize(stream);
        return;
    }
    trimToInk = false;
    SetPlain(text, TheRenderHost().FindFontOrDefault(L"Arial"), 0, RTextAlignLeft, 0xff000000u);
}

void RText::ToString(std::wstring& out) const
{
    DynMemStream stream;
    Serialize(stream);
    const std::vector<uint8_t>& bytes = stream.Bytes();
    char head[20];
    // Writes exactly the 16-digit header that FromString expects; the terminating zero is left out
    // when the digits are widened.
    std::snprintf(head, sizeof head, "%08X%08X", RTextMarker, unsigned(bytes.size()));
    out.assign(head, head + 16);
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    out.reserve(16 + bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
}

bool RText::Serialize(DataStream& stream) const
{
    const int32_t count = std::min<int32_t>(charCount, int32_t(cells.size()));
    bool ok = WriteValue(stream, count);
    // An empty text is its zero count and nothing more, and Deserialize stops after reading that.
    if (count <= 0)
        return ok;
    const int32_t runCount = int32_t(runs.size());
    ok = ok && WriteValue(stream, runCount);
    for (const auto& run : runs)
        ok = ok && run->Write(stream);
    ok = ok && WriteValue(stream, alignment);
    const uint8_t trim = trimToInk ? 1 : 0;
    ok = ok && WriteValue(stream, trim);
    for (int32_t i = 0; i < count; ++i) {
        RTextCell cell = cells[size_t(i)];
        // Padding is cleared in the copy so that equal texts give equal bytes.
        cell.padding = 0;
        ok = ok && WriteValue(stream, cell);
    }
    return ok;
}

void RText::Deserialize(DataStream& stream)
{
    Clear();
    const uint64_t size = stream.GetSize();
    // Gives 0 at or past the end, where the unsigned subtraction would wrap to a huge number.
    auto left = [&] { const uint64_t at = stream.Tell(); return at < size ? size - at : 0; };
    int32_t count = 0;
    if (!ReadValue(stream, count) || count <= 0)
        return;
    int32_t runCount = 0;
    ReadValue(stream, runCount);
    // A run record takes at least 24 bytes: a damaged count cannot ask for more than are left.
    if (runCount < 0)
        runCount = 0;
    runCount = int32_t(std::min<uint64_t>(uint64_t(runCount), left() / 24));
    for (int32_t i = 0; i < runCount; ++i) {
        auto run = std::make_unique<RTextRun>();
        const bool whole = run->Read(stream, left());
        // A run cut short is still kept with the fields it got, so cells naming it have a style;
        // reading further runs stops there.
        runs.push_back(std::move(run));
        if (!whole)
            break;
    }
    ReadValue(stream, alignment);
    uint8_t trim = 0;
    ReadValue(stream, trim);
    trimToInk = trim == 1;
    // Cells are limited to those the remaining bytes can fill: a count of 1000 with room for 10
    // gives 10, and no memory is taken for the rest.
    const uint64_t fit = std::min<uint64_t>(uint64_t(count), left() / sizeof(RTextCell));
    cells.resize(size_t(fit));
    if (fit > 0)
        stream.Read(cells.data(), fit * sizeof(RTextCell));
    // Cells naming a run that does not exist draw with the first run; a text without runs gets
    // the default style.
    if (runs.empty() && !cells.empty()) {
        auto run = std::make_unique<RTextRun>();
        run->font = TheRenderHost().FindFontOrDefault(L"Arial");
        runs.push_back(std::move(run));
    }
    for (RTextCell& cell : cells) {
        cell.padding = 0;
        if (cell.run < 0 || size_t(cell.run) >= runs.size())
            cell.run = 0;
    }
    charCount = int32_t(cells.size());
}

void RText::Save(PersistStream& stream) const
{
    DynMemStream memory;
    Serialize(memory);
    const std::vector<uint8_t>& bytes = memory.Bytes();
    stream.WriteBinary(bytes.data(), uint32_t(bytes.size()));
}

void RText::Load(PersistStream& stream)
{
    std::vector<uint8_t> block;
    // An empty block is treated as an empty text, not as an error.
    if (stream.ReadBinary(block) == 0) {
        Clear();
        return;
    }
    MemStream memory;
    memory.Attach(block.data(), block.size(), TextEncoding::Raw);
    Deserialize(memory);
}

void RText::SetColor(uint32_t color)
{
    if (charCount == 0)
        return;
    for (auto& run : runs) {
        UnpackTextColor(color, run->color);
        // The brush holds the old colour and must be rebuilt. The cached format stays, as it does
        // not depend on colour.
        run->hasBrush = false;
    }
    layout.reset();
}

// Returns the common colour of the runs, 0 when they differ by 1e-5 or more in a component, and
// opaque black for an empty text.
uint32_t RText::GetColor() const
{
    if (charCount == 0 || runs.empty())
        return 0xff000000u;
    for (const auto& run : runs)
        for (int i = 0; i < 4; ++i)
            if (std::fabs(run->color[i] - runs[0]->color[i]) >= 1e-5f)
                return 0;
    return PackTextColor(runs[0]->color);
}

void RText::SetFont(int32_t font)
{
    if (charCount == 0)
        return;
    for (auto& run : runs) {
        run->font = font;
        run->format.reset();
    }
    layout.reset();
}

void RText::SetStyleFlags(std::wstring_view flags)
{
    if (charCount == 0 || flags.size() != 4)
        return;
    for (auto& run : runs) {
        run->flags = ApplyStyleFlagsToBits(run->flags, flags);
        run->format.reset();
    }
    // Unlike the colour and font setters, this lays out at once with the last used spacing, alpha
    // and grey state, so the box sizes are current on return.
    Layout(nullptr, layoutLineSpacing, layoutAlpha, layoutGrey);
}

std::wstring RText::GetStyleFlags() const
{
    if (charCount == 0 || runs.empty())
        return L"1111";
    // Starts with every bit set and keeps those shared by all runs: runs with flags 3 and 1 leave
    // 1, shown as "2111". A mixed flag thus reads as clear.
    uint32_t common = ~0u;
    for (const auto& run : runs)
        common &= run->flags;
    return FormatStyleFlags(common);
}

// Fills the text in either case and returns the run shared by all cells, or -1 when they name
// different runs. Indices are compared, not styles, so Layout compacts first to join equal runs.
int32_t RText::GetPlainText(std::wstring& out) const
{
    out = Wide(cells, size_t(std::max(charCount, 0)));
    if (charCount <= 0 || cells.empty())
        return 0;
    const int32_t first = cells[0].run;
    for (int32_t i = 1; i < charCount && size_t(i) < cells.size(); ++i)
        if (cells[size_t(i)].run != first)
            return -1;
    return first;
}

void RText::Replace(std::wstring_view find, std::wstring_view replacement)
{
    // An empty find text matches everywhere and would never end.
    if (find.empty())
        return;
    const std::u16string f = Units(find), r = Units(replacement);
    size_t i = 0;
    while (i + f.size() <= cells.size()) {
        bool match = true;
        for (size_t k = 0; k < f.size() && match; ++k)
            match = cells[i + k].character == uint16_t(f[k]);
        if (!match) {
            ++i;
            continue;
        }
        // The inserted text takes the run of the first matched cell, even where the match spans
        // several styles.
        const int32_t run = cells[i].run;
        std::vector<RTextCell> inserted(r.size());
        for (size_t k = 0; k < r.size(); ++k)
            inserted[k] = {uint16_t(r[k]), 0, run};
        cells.erase(cells.begin() + std::ptrdiff_t(i), cells.begin() + std::ptrdiff_t(i + f.size()));
        cells.insert(cells.begin() + std::ptrdiff_t(i), inserted.begin(), inserted.end());
        // Steps over the inserted text so it is not searched again; replacing "a" with "aa" would
        // otherwise never end.
        i += r.size();
    }
    charCount = int32_t(cells.size());
    layout.reset();
}

void RText::FromRichEdit(RichEditWnd& control)
{
    Clear();
    const int32_t count = std::max(0, control.GetTextLength());
    const std::u16string units = WideToUtf16(control.GetText());
    cells.resize(size_t(count));
    int selStart = 0, selEnd = 0;
    control.GetSel(selStart, selEnd);
    // Styles can be read only from the selection, so each character is selected in turn. Redraw
    // stays off meanwhile, and the user's selection is put back before it is turned on.
    control.SetRedraw(false);
    for (int32_t i = 0; i < count; ++i) {
        control.SetSel(i, i + 1);
        RichEditCharFormat format;
        control.GetSelectionCharFormat(format);
        RTextRun style;
        // An effect counts only where it is uniform and set.
        style.flags = format.mask & format.effects & (RTextBold | RTextItalic | RTextUnderline | RTextStrikeThrough);
        style.font = TheRenderHost().FindFontOrDefault(format.Face());
        UnpackTextColor(0xFF000000u | (format.textColor & 0x00FFFFFFu), style.color);
        size_t run = 0;
        // Characters of equal style share one run wherever they stand, found by searching the runs
        // made so far.
        while (run < runs.size() && !runs[run]->SameStyle(style))
            ++run;
        if (run == runs.size())
            runs.push_back(std::make_unique<RTextRun>(style));
        cells[size_t(i)] = {size_t(i) < units.size() ? uint16_t(units[size_t(i)]) : uint16_t(0), 0, int32_t(run)};
    }
    // The selection is the last character's until here, as the alignment is read of it.
    alignment = RichEditGetAlignment(control);
    control.SetSel(selStart, selEnd);
    control.SetRedraw(true);
    // A paragraph end read as CR LF is one line feed; CR and VT end lines too.
    std::vector<RTextCell> lines;
    lines.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        RTextCell cell = cells[i];
        if (cell.character == u'\r' && i + 1 < cells.size() && cells[i + 1].character == u'\n')
            continue;
        if (cell.character == u'\r' || cell.character == u'\v')
            cell.character = u'\n';
        lines.push_back(cell);
    }
    cells = std::move(lines);
    charCount = int32_t(cells.size());
}

// Trims trailing white space, then renumbers the runs by first use, joining equal styles and
// dropping unused ones. With runs 0 and 2 alike, cells naming 0, 1, 2 end up naming 0, 1, 0.
void RText::Compact()
{
    charCount = std::min<int32_t>(charCount, int32_t(cells.size()));
    // One cell is kept even if it is blank, so a text of spaces does not become empty.
    while (charCount > 1 && IsSpace(cells[size_t(charCount - 1)].character))
        --charCount;
    cells.resize(size_t(std::max(charCount, 0)));
    std::vector<std::unique_ptr<RTextRun>> merged;
    std::vector<int32_t> remap(runs.size(), -1);
    for (RTextCell& cell : cells) {
        const size_t old = cell.run >= 0 && size_t(cell.run) < runs.size() ? size_t(cell.run) : 0;
        if (runs.empty())
            break;
        if (remap[old] < 0) {
            int32_t found = -1;
            for (size_t k = 0; k < merged.size() && found < 0; ++k)
                if (merged[k]->SameStyle(*runs[old]))
                    found = int32_t(k);
            if (found < 0) {
                found = int32_t(merged.size());
                // The old run is empty once moved; the remap entry set right after keeps later
                // cells from reading it again.
                merged.push_back(std::move(runs[old]));
            }
            remap[old] = found;
        }
        cell.run = remap[old];
    }
    runs = std::move(merged);
    // Counted after trimming, so line feeds at the end add no lines to the height.
    lineCount = 1;
    for (const RTextCell& cell : cells)
        if (cell.character == u'\n')
            ++lineCount;
}

void RText::Layout(const RenderContext* context, float lineSpacing, float alpha, bool grey)
{
    layout.reset();
    if (charCount <= 0 || cells.empty()) {
        inkLeft = inkTop = 0.0f;
        boxWidth = boxHeight = kEmptyBox;
        return;
    }
    layoutLineSpacing = lineSpacing;
    layoutAlpha = alpha;
    layoutGrey = grey;
    if (!context)
        context = RenderContext::Current();
    layoutTargetId = RTextTargetId(context);
    // Has to come before the text is measured, because it changes the cells, the run numbers and
    // the line count used below.
    Compact();
    if (charCount <= 0 || runs.empty()) {
        inkLeft = inkTop = 0.0f;
        boxWidth = boxHeight = kEmptyBox;
        return;
    }
    std::wstring plain;
    const bool oneRun = GetPlainText(plain) >= 0;
    // Compact left every cell pointing at an existing run.
    RTextRun& first = *runs[size_t(cells[0].run)];
    first.format = std::make_shared<const TextInkStyle>(RunTextFormat(first));
    // The whole text is measured in the style of the first cell's run, including texts of several
    // runs.
    const TextInk ink = MeasureTextInk(*first.format, plain, lineSpacing, alignment);
    inkLeft = -ink.left;
    inkTop = -ink.top;
    float width = ink.right + ink.left;
    float height = ink.bottom + ink.top;
    // Leading white space stays inside the box. A left value of -5 with a right of 50 normally
    // gives inkLeft 5 and width 45, but inkLeft -5 and width 55 here.
    if (IsSpace(cells[0].character) && ink.left < 0.0f) {
        inkLeft = ink.left;
        width = ink.right - ink.left;
    }
    // Brings the measured height to the number of lines times the spacing: two lines at 1.2
    // measured 48 high give 0.05. The floor of 0.1 prevents a division by zero.
    scale = float(lineCount) * lineSpacing / std::max(ink.height, 0.1f);
    // Only underlines on the last line can reach below the measured box, so the deepest one there
    // is added to the height.
    size_t lastLine = 0;
    for (size_t i = 0; i + 1 < cells.size(); ++i)
        if (cells[i].character == u'\n')
            lastLine = i + 1;
    float underline = 0.0f;
    for (size_t i = lastLine; i < cells.size(); ++i) {
        const RTextRun& run = *runs[size_t(cells[i].run)];
        if (!(run.flags & RTextUnderline))
            continue;
        // Without a font list the measured font's underline stands in.
        float bottom = ink.underlineBottom;
        if (FontEntry* entry = TheRenderHost().GetFontEntry(run.font)) {
            entry->Resolve();
            bottom = entry->underlineBottom;
        }
        underline = std::max(underline, bottom);
    }
    height += underline;
    // Untrimmed text keeps the gap above its ink. A top of -3 and bottom of 20 give height 17 and
    // inkTop 3, which become 20 and 0.
    if (!trimToInk) {
        if (inkTop > 0.0f)
            height += inkTop;
        inkTop = 0.0f;
    }
    boxWidth = width * scale;
    boxHeight = height * scale;

    // Ranges of consecutive cells of one run, each drawn with that run's style and a brush of
    // its own; a text of one run draws with that run's brush.
    auto made = std::make_shared<TextLayout>();
    made->lineSpacing = lineSpacing;
    made->alignment = alignment;
    std::u16string units;
    for (size_t i = 0; i < cells.size(); ++i) {
        units.push_back(char16_t(cells[i].character));
        // A range closes where the next cell names another run or the text ends: "abc" with runs
        // 0, 0, 1 gives "ab" and "c".
        if (i + 1 < cells.size() && cells[i + 1].run == cells[i].run)
            continue;
        RTextRun& run = *runs[size_t(cells[i].run)];
        TextLayoutRun out;
        out.text = Utf16ToWide(units);
        out.style = oneRun ? *first.format : RunTextFormat(run);
        out.underline = (run.flags & RTextUnderline) != 0;
        out.strikeOut = (run.flags & RTextStrikeThrough) != 0;
        if (oneRun) {
            // Rebuilt by force, as alpha or grey may have changed since the brush was cached.
            const float* brush = run.GetBrush(alpha, grey, true);
            std::copy(brush, brush + 4, out.colour);
        } else
            RunBrushColour(run, alpha, grey, out.colour);
        made->runs.push_back(std::move(out));
        units.clear();
    }
    // Assigned only when complete. Later changes replace the pointer and do not edit the object,
    // so a holder of the old layout sees no change.
    layout = std::move(made);
}

void RText::Draw(const Vec2& position, float pixelScale, float angle, float lineSpacing, float alpha, float depth)
{
    if (charCount <= 0 || !g_Device)
        return;
    RenderContext* context = RenderContext::Current();
    const bool grey = g_Device->reducedDrawDepth > 0;
    // The first draw and any change of drawing conditions lay the text out again; position, scale
    // and angle do not, as they enter only the transform.
    if (!layout || lineSpacing != layoutLineSpacing || alpha != layoutAlpha || grey != layoutGrey ||
        RTextTargetId(context) != layoutTargetId)
        Layout(context, lineSpacing, alpha, grey);
    if (!layout || runs.empty())
        return;
    const float k = scale * pixelScale, c = std::cos(angle), s = std::sin(angle);
    // Moves the ink's corner to the origin before turning, so that it lands on position. With no
    // angle, k 2, inkLeft 5 and x 100, the shift is 90 and ink at 5 comes to 100.
    const float tx = -inkLeft * k, ty = -inkTop * k;
    const float transform[6] = {k * c, k * s, -k * s, k * c, tx * c - ty * s + position.x,
                                tx * s + ty * c + position.y};
    // The box's corners, turned and placed, widened to whole pixels and 2 more on every side.
    const float w = boxWidth * pixelScale, h = boxHeight * pixelScale;
    Vec2 corners[4];
    int corner = 0;
    for (const auto& [u, v] : {std::pair{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}})
        corners[corner++] = {u * w * c - v * h * s + position.x, u * w * s + v * h * c + position.y};
    Rect2 box = kEmptyRect2;
    box.ExtendQuad(corners);
    // Converting a float outside the integer range is undefined, so values are clamped to a range
    // that also leaves room for the 2-pixel margin, and non-finite ones become 0.
    auto pixel = [](float v) { return std::isfinite(v) ? int32_t(std::clamp(v, -1e8f, 1e8f)) : 0; };
    const int32_t rect[4] = {pixel(box.minX) - 2, pixel(box.minY) - 2, pixel(box.maxX) + 2, pixel(box.maxY) + 2};

    // The overlay key is matched exactly, so a caller must pass that constant itself. Screen texts
    // take the top key and ignore any other depth.
    const bool screen = !context || context->viewKind != 0 || depth == PlanShader::kOverlayKey;
    Shader* shader = g_Device->GetShader(screen ? kTextUISlot : kPlanTextSlot);
    if (!shader)
        return;
    auto* item = dynamic_cast<TextUIItem*>(shader->TakeItem());
    if (!item)
        return;
    // Texts are neither depth tested nor written, in the plan as on the screen: the plan
    // orders them by their sort key alone.
    item->Renew(0, 1, screen ? PlanShader::kTopKey : depth);
    std::copy(transform, transform + 6, item->transform);
    item->textLayout = layout;
    const float* brush = runs[0]->GetBrush(alpha, grey, false);
    std::copy(brush, brush + 4, item->defaultBrush);
    std::copy(rect, rect + 4, item->pixelRect);
    shader->QueueItem(item);
}
