#include "document/PersistStream.h"

#include "core/CoreHost.h"
#include "core/Log.h"
#include "core/Mat4.h"
#include "core/PlainFields.h"
#include "core/ProgramClock.h"
#include "core/ReadNumberBound.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/TextUtil.h"
#include "document/BlockCompression.h"
#include "document/DynMemStream.h"
#include "document/PathUtils.h"
#include "document/PlainLines.h"
#include "document/SuperFileMgr.h"
#include "objects/ObjectHandle.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Names of known length: a design reads one for every object.
constexpr std::wstring_view kXformName = L"Xform";

// Deflate never packs more than 1032 bytes into one; a blob claiming more is damaged.
constexpr uint64_t kMaxDeflateRatio = 1032;

uint32_t SwapRedBlue(uint32_t color)
{
    return (color & 0xFF00FF00u) | (color & 0xFFu) << 16 | (color >> 16 & 0xFFu);
}

int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    c = FoldCase(c);
    return c >= L'a' && c <= L'f' ? c - L'a' + 10 : -1;
}

std::wstring DataKey(uint32_t run) { return L"Data" + std::to_wstring(run); }

// The place of the first NUL among the count characters, or count: lines are short, and the
// library's search, called for every line of a design, cost more than the test itself.
uint32_t FirstNul(const wchar_t* text, uint32_t count)
{
    uint32_t i = 0;
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4, "characters are 32-bit");
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        if (const int found = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, zero))))
            return i + uint32_t(__builtin_ctz(unsigned(found)));
    }
#endif
    for (; i < count; ++i)
        if (text[i] == 0)
            return i;
    return count;
}

// The value of a UTF-16 line held whole in text (available units, the value from first on),
// widened into out up to its first NUL and terminated: its length, and the units the line takes
// with its end (used). False, with out partly written, when the stream's general reading must take
// the line: its end not within the text or the line buffer, a CR last in the text (an LF may
// follow), or surrogates anywhere in it.
bool WidenValueInText(const uint8_t* text, size_t available, size_t first, wchar_t* out, size_t& length,
                      size_t& used)
{
    const Utf16LeUnits units{text};
    const size_t most = std::min<size_t>(available, PersistStream::kLineCapacity - 1);
    size_t i = first;
#if defined(__SSE2__)
    // Eight at a time while none ends the line or the value, or is half of a pair.
    const __m128i zero = _mm_setzero_si128(), lineFeed = _mm_set1_epi16('\n'), carriageReturn = _mm_set1_epi16('\r');
    const __m128i pairMask = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i pairHalf = _mm_set1_epi16(static_cast<short>(0xD800));
    for (; i + 8 <= most; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 2 * i));
        const __m128i stop = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(v, lineFeed), _mm_cmpeq_epi16(v, carriageReturn)),
            _mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(v, pairMask), pairHalf), _mm_cmpeq_epi16(v, zero)));
        // The eight go in whole, the buffer has room: what follows a stop is written again or
        // lies past the value's terminator.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (i - first)), _mm_unpacklo_epi16(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (i - first) + 4), _mm_unpackhi_epi16(v, zero));
        // The unit that stops the run is looked at below.
        if (const int found = _mm_movemask_epi8(stop)) {
            i += size_t(__builtin_ctz(unsigned(found))) / 2;
            break;
        }
    }
#endif
    size_t end = SIZE_MAX;  // where a NUL ended the value
    for (; i < most; ++i) {
        const char16_t c = units[i];
        if (c == u'\n' || c == u'\r') {
            used = i + 1;
            if (c == u'\r') {
                if (used >= available)
                    return false;
                used += units[used] == u'\n';
            }
            length = (end == SIZE_MAX ? i : end) - first;
            out[length] = 0;
            return true;
        }
        if (c >= 0xD800 && c <= 0xDFFF)
            return false;
        if (end != SIZE_MAX)
            continue;
        if (c == 0)
            end = i;
        else
            out[i - first] = c;
    }
    return false;
}

// Whether the text starts with the name exactly, compared here rather than through the
// library: names are short, and every line of a design is tested against one.
bool SameUnits(const wchar_t* text, std::wstring_view name)
{
    for (size_t i = 0; i < name.size(); ++i)
        if (text[i] != name[i])
            return false;
    return true;
}

// A number as "%lld" writes it, in the caller's buffer: objects write many counts and flags.
std::wstring_view DecimalText(wchar_t (&buffer)[24], long long value)
{
    wchar_t* start = std::end(buffer);
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
    do {
        *--start = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        *--start = L'-';
    return {start, static_cast<size_t>(std::end(buffer) - start)};
}

// The lowest 32 bits of calendar seconds plus program milliseconds, which never go back.
uint32_t MakeCustomDataId()
{
    return static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr)) + ProgramMilliseconds());
}
} // namespace

PersistStream::PersistStream() : PersistStream(std::wstring_view()) {}

PersistStream::PersistStream(std::wstring_view text)
    : m_own(std::make_unique<DynMemStream>()), m_stream(m_own.get()),
      m_line(new wchar_t[kLineCapacity + 1]), m_packCustomData(false)
{
    m_line[0] = 0;
    m_customDataId = std::to_wstring(MakeCustomDataId());
    m_customDataPackage = L"Custom Data\\scene\\custom" + m_customDataId + L".dat";
    for (size_t start = 0; start < text.size();) {
        size_t end = std::min(text.find(L'\n', start), text.size());
        std::wstring_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == L'\r')
            line.remove_suffix(1);
        m_own->WriteLine(line);
        start = end + 1;
    }
    m_own->Seek(0);
    m_own->growOnSeek = true;
}

PersistStream::PersistStream(DataStream& stream, bool packCustomData)
    : m_stream(&stream), m_line(new wchar_t[kLineCapacity + 1]), m_packCustomData(packCustomData)
{
    m_line[0] = 0;
    m_customDataId = std::to_wstring(MakeCustomDataId());
    m_customDataPackage = L"Custom Data\\scene\\custom" + m_customDataId + L".dat";
}

PersistStream::~PersistStream() = default;

// Taken into its callers: it runs for every line of a design.
[[gnu::always_inline]] inline uint32_t PersistStream::NextLine()
{
    // The count of a line can include a dropped CR (memory streams): the text ends at its first
    // NUL. Lines are short, so the search within the count goes first.
    m_lineStart = UINT64_MAX;
    wchar_t* line = m_line.get();
    const uint32_t count = m_stream->ReadLine(line, kLineCapacity);
    if (count == 0)
        return 0;
    if (const uint32_t end = FirstNul(line, count); end < count)
        return end;
    return line[count] == 0 ? count : count + static_cast<uint32_t>(std::wcslen(line + count));
}

bool PersistStream::ReadValue(std::wstring_view name, uint32_t skipLevel)
{
    return ReadValue(name, m_value, skipLevel);
}

bool PersistStream::ReadLine(std::wstring& line)
{
    const uint64_t before = m_stream->Tell();
    if (before >= m_stream->GetSize())
        return false;
    const uint32_t length = NextLine();
    line.assign(m_line.get(), length);
    return m_stream->Tell() != before;
}

size_t PersistStream::Tell() const { return m_stream->Tell(); }

bool PersistStream::SeekKey(std::wstring_view key, std::wstring_view stop)
{
    const size_t start = Tell();
    std::wstring line;
    for (;;) {
        const size_t at = Tell();
        if (!ReadLine(line) || (!stop.empty() && line.starts_with(stop)))
            break;
        std::wstring_view name = line;
        // A tagged line ("#N#Name=...") names its key after the tag.
        if (name.size() > 2 && name[0] == L'#')
            if (const size_t close = name.find(L'#', 1); close != std::wstring_view::npos)
                name.remove_prefix(close + 1);
        if (name.size() > key.size() && name[key.size()] == L'=' && StartsWithNoCase(name, key)) {
            Seek(at);
            return true;
        }
    }
    Seek(start);
    return false;
}
void PersistStream::Seek(size_t position) { m_stream->Seek(position); }
size_t PersistStream::Size() const { return m_stream->GetSize(); }

std::wstring PersistStream::Text() const
{
    if (!m_own)
        return {};
    const std::vector<uint8_t>& bytes = m_own->Bytes();
    return Utf16LeBytesToWide({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

bool PersistStream::ReadValue(std::wstring_view name, std::wstring& value, uint32_t skipLevel)
{
    std::wstring_view found;
    if (!ReadValueInPlace(name, found, skipLevel))
        return false;
    value.assign(found);
    return true;
}

bool PersistStream::ReadValueInPlace(std::wstring_view name, std::wstring_view& value, uint32_t skipLevel)
{
    // The next line as it lies in the stream's memory: when it starts with the name as asked for,
    // its value is widened (to the first NUL, as a line read whole would end there) while its end
    // is looked for, in one pass. Anything else is read the general way below, from the same place.
    uint32_t held = 0;
    if (const uint8_t* raw = name.empty() || name[0] == L'#' ? nullptr : m_stream->PeekWideText(held)) {
        const size_t available = held / 2;
        if (available > name.size() && UnitsAreName(raw, name) && Utf16LeUnits{raw}[name.size()] == u'=') {
            m_lineStart = UINT64_MAX;  // the line buffer is written from here on
            size_t length = 0, used = 0;
            if (WidenValueInText(raw, available, name.size() + 1, m_line.get(), length, used)) {
                m_stream->SkipPeeked(static_cast<uint32_t>(2 * used));
                value = std::wstring_view(m_line.get(), length);
                return true;
            }
        }
    }
    const uint64_t start = m_stream->Tell();
    for (bool first = true;; first = false) {
        uint32_t length;
        if (first && start == m_lineStart) {
            m_stream->Seek(m_lineEnd);
            length = m_lineLength;
        } else {
            length = NextLine();
            if (first) {
                m_lineStart = start;
                m_lineEnd = m_stream->Tell();
                m_lineLength = length;
            }
        }
        if (length == 0)
            break;
        std::wstring_view line(m_line.get(), length);
        uint64_t tag = 0;
        if (line[0] == L'#') {
            size_t i = 1;
            for (; i < line.size() && std::iswdigit(line[i]); ++i)
                tag = std::min<uint64_t>(tag * 10 + (line[i] - L'0'), UINT32_MAX);
            if (const size_t second = line.find(L'#', 1); second != std::wstring_view::npos)
                line.remove_prefix(second + 1);
        }
        // Names are nearly always stored as they are asked for: the exact test goes first.
        if (line.size() > name.size() && line[name.size()] == L'=' &&
            (SameUnits(line.data(), name) || StartsWithNoCase(line, name))) {
            value = line.substr(name.size() + 1, kLineCapacity - 1);
            // A value holds no line break, and none can be written back: a file's lines end at
            // a CR, a stream in memory ends its lines at LF only, and its value ends at a lone
            // CR alike (at the first NUL too, should the line be read again after this).
            constexpr wchar_t kValueEnds[] = {L'\r', 0};
            if (const size_t end = value.find_first_of(std::wstring_view(kValueEnds, 2)); end != value.npos) {
                m_line[size_t(value.data() - m_line.get()) + end] = 0;
                value = value.substr(0, end);
            }
            return true;
        }
        if (tag <= skipLevel)
            break;
    }
    m_stream->Seek(start);
    return false;
}

bool PersistStream::ReadString(std::wstring_view name, std::wstring& text,
                               std::wstring_view defaultText, uint32_t skipLevel)
{
    if (ReadValue(name, text, skipLevel))
        return true;
    text.assign(defaultText);
    return false;
}

bool PersistStream::ReadMultiline(std::wstring_view name, std::wstring& text, std::wstring_view defaultText)
{
    const bool found = ReadString(name, text, defaultText);
    if (found)
        std::replace(text.begin(), text.end(), L'\b', L'\n');
    return found;
}

// A value that is a plain integer and nothing else (an optional minus and 1 to 18 digits), read
// as wcstoll reads it; false for anything else, which the library reads.
static bool ReadPlainInteger(std::wstring_view text, long long& value)
{
    const bool negative = !text.empty() && text[0] == L'-';
    const size_t digits = text.size() - negative;
    if (digits == 0 || digits > 18)
        return false;
    long long magnitude = 0;
    for (size_t i = negative; i < text.size(); ++i) {
        const uint32_t digit = static_cast<uint32_t>(text[i]) - uint32_t(L'0');
        if (digit > 9)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// A line of plain numbers that is plainly the next (PlainLines), read where it lies without
// widening it into the line buffer: read takes its fields into the caller's values only when
// they make the whole line. False leaves the line for the general reading.
template <class Read>
bool ReadPlainNumberLine(PersistStream& stream, std::wstring_view name, Read read)
{
    PlainLines plain(stream);
    if (!plain.BeginKnownName(name))
        return false;
    return read(plain);
}

// Numbers are read where their line was read (the value ends in a 0, as a string's text would):
// a design reads hundreds of thousands of them.
bool PersistStream::ReadInt(std::wstring_view name, int32_t& value, uint32_t skipLevel)
{
    // At most nine digits: the same number however it is read, and within the 32-bit range.
    if (ReadPlainNumberLine(*this, name, [&value](PlainLines& plain) {
            const int number = plain.Int();
            return plain.End() && (value = number, true);
        }))
        return true;
    std::wstring_view text;
    if (!ReadValueInPlace(name, text, skipLevel))
        return false;
    long long number = 0;
    if (!ReadPlainInteger(text, number))
        number = std::wcstoll(text.data(), nullptr, 10);
    value = static_cast<int32_t>(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
    return true;
}

bool PersistStream::ReadUnsigned(std::wstring_view name, uint32_t& value, uint32_t skipLevel)
{
    std::wstring_view text;
    if (!ReadValueInPlace(name, text, skipLevel))
        return false;
    // A minus is the library's to read: it turns the number around modulo 2^64.
    long long number = 0;
    if (!text.empty() && text[0] != L'-' && ReadPlainInteger(text, number))
        value = static_cast<uint32_t>(number);
    else
        value = static_cast<uint32_t>(std::wcstoull(text.data(), nullptr, 10));
    return true;
}

bool PersistStream::ReadFloat(std::wstring_view name, float& value, uint32_t skipLevel)
{
    if (ReadPlainNumberLine(*this, name, [&value](PlainLines& plain) {
            const float number = plain.Float();
            return plain.End() && (value = number, true);
        }))
        return true;
    std::wstring_view text;
    if (!ReadValueInPlace(name, text, skipLevel))
        return false;
    // Values as a save writes them take the short way; anything else (blanks, exponents, words)
    // the general one. The number is handed over as stored, however large or not finite: each
    // reader has its rule for those (the key's default, or the value kept and bounded where it
    // is used).
    const wchar_t* p = text.data();
    float plain = 0.0f;
    if (ReadPlainDecimalUnits(p, text.data() + text.size(), plain) && p == text.data() + text.size())
        value = plain;
    else
        value = std::wcstof(text.data(), nullptr);
    return true;
}

bool PersistStream::ReadColor(std::wstring_view name, uint32_t& color, uint32_t skipLevel)
{
    uint32_t stored = 0;
    if (!ReadUnsigned(name, stored, skipLevel))
        return false;
    color = SwapRedBlue(stored);
    return true;
}

// Bounded as a placement a design holds (BoundReadPlacement).
bool PersistStream::ReadXform(Mat4& matrix)
{
    matrix = kIdentityMatrix;
    // Sixteen plain elements, as a save writes them, where the line lies.
    if (ReadPlainNumberLine(*this, kXformName, [&matrix](PlainLines& plain) {
            Mat4 read;
            for (int i = 0; i < 16; ++i) {
                if (i > 0)
                    plain.Comma();
                read[i] = plain.Float();
            }
            BoundReadPlacement(read.m);
            return plain.End() && (matrix = read, true);
        }))
        return true;
    // Read in place: the line ends in a NUL, as a string's text would.
    std::wstring_view text;
    if (!ReadValueInPlace(kXformName, text))
        return false;
    const wchar_t* p = text.data();
    const wchar_t* const last = text.data() + text.size();
    for (int i = 0; i < 16; ++i) {
        // Elements as a save writes them take the short way, anything else the general one.
        const wchar_t* end = p;
        float element = 0.0f;
        if (!ReadPlainDecimalUnits(end, last, element) || (end != last && *end != L',')) {
            wchar_t* general = nullptr;
            element = std::wcstof(p, &general);
            end = general;
        }
        if (end == p)
            break;
        matrix[i] = element;
        p = *end == L',' ? end + 1 : end;
    }
    BoundReadPlacement(matrix.m);
    return true;
}

uint32_t PersistStream::ReadFileVersion()
{
    for (;;) {
        const uint64_t position = m_stream->Tell();
        const uint32_t length = NextLine();
        if (length == 0)
            return 0;
        if (StartsWithNoCase(std::wstring_view(m_line.get(), length), L"FileVersion=")) {
            m_stream->Seek(position);
            break;
        }
    }
    uint32_t version = 0;
    return ReadUnsigned(L"FileVersion", version) ? version : 0;
}

bool PersistStream::ReadDataLines(std::vector<uint8_t>& block, uint32_t size)
{
    block.clear();
    std::wstring text;
    for (uint32_t run = 0; block.size() < size; ++run) {
        if (!ReadValue(DataKey(run), text))
            return false;
        const size_t want = std::min<size_t>(256, size - block.size());
        for (size_t i = 0; i + 1 < text.size() && i / 2 < want; i += 2) {
            const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0)
                return false;
            block.push_back(static_cast<uint8_t>(high << 4 | low));
        }
    }
    return true;
}

uint32_t PersistStream::ReadBinary(std::vector<uint8_t>& block, int64_t expectedSize)
{
    block.clear();
    uint32_t numBytes = 0, ucNumBytes = 0;
    if (!ReadUnsigned(L"NumBytes", numBytes) || numBytes == 0)
        return 0;
    ReadUnsigned(L"UCNumBytes", ucNumBytes);
    // The sizes come from the file: every byte needs two hexadecimal characters of the data
    // that follow, and no zlib stream inflates by more than kMaxDeflateRatio.
    const uint64_t size = m_stream->GetSize(), position = m_stream->Tell();
    const uint64_t remaining = size > position ? size - position : 0;
    if (uint64_t(numBytes) * 2 > remaining ||
        (ucNumBytes > 0 && ucNumBytes > uint64_t(numBytes) * kMaxDeflateRatio)) {
        Log("Blob ignored: %u bytes (%u uncompressed) do not fit the %llu bytes of data left",
                 numBytes, ucNumBytes, static_cast<unsigned long long>(remaining));
        return 0;
    }
    uint32_t blobSize = numBytes;
    if (ucNumBytes > 0) {
        std::vector<uint8_t> packed;
        if (!ReadDataLines(packed, numBytes))
            return 0;
        if (!InflateExact(packed.data(), packed.size(), ucNumBytes, block)) {
            Log("Blob ignored: it does not inflate to its %u bytes", ucNumBytes);
            return 0;
        }
        blobSize = ucNumBytes;
    } else if (!ReadDataLines(block, numBytes)) {
        block.clear();
        return 0;
    }
    return expectedSize == -1 || expectedSize == blobSize ? blobSize : 0;
}

void PersistStream::WriteValue(std::wstring_view name, std::wstring_view value, uint32_t tag)
{
    // Readers count a line in UTF-16 units: so does the limit. A character is at most two units,
    // so only a line that could come near it is counted.
    const size_t most = 2 * (name.size() + value.size()) + 4 + 2 * 24;
    if (most >= kLineCapacity && Utf16Length(name) + Utf16Length(value) + 4 >= kLineCapacity) {
        TheCoreHost().FatalError("Persist string exceeds max length: name='" + WideToUtf8(name) + "'");
        return;
    }
    // The line goes to the stream in its pieces, which a file encodes straight into its
    // collected writes: a save writes hundreds of thousands of lines.
    wchar_t digits[24];
    std::wstring_view pieces[6];
    size_t count = 0;
    if (tag > 0) {
        pieces[count++] = L"#";
        pieces[count++] = DecimalText(digits, tag);
        pieces[count++] = L"#";
    }
    pieces[count++] = name;
    pieces[count++] = L"=";
    pieces[count++] = value;
    m_lineStart = UINT64_MAX;
    m_stream->WriteLine(pieces, count);
}

void PersistStream::WriteString(std::wstring_view name, std::wstring_view text)
{
    text = Utf16Prefix(text, kMaxTextLength);
    text = text.substr(0, text.find(L'\r'));
    text = text.substr(0, text.find(L'\n'));
    WriteValue(name, text);
}

void PersistStream::WriteMultiline(std::wstring_view name, std::wstring_view text)
{
    std::wstring value(Utf16Prefix(text, kMaxTextLength));
    std::replace(value.begin(), value.end(), L'\n', L'\b');
    WriteValue(name, value);
}

void PersistStream::WriteInt(std::wstring_view name, int32_t value)
{
    wchar_t buffer[24];
    WriteValue(name, DecimalText(buffer, value));
}

void PersistStream::WriteUnsigned(std::wstring_view name, uint32_t value)
{
    wchar_t buffer[24];
    WriteValue(name, DecimalText(buffer, value));
}
void PersistStream::WriteFloat(std::wstring_view name, float value) { WriteValue(name, FloatToText(value, 0)); }
void PersistStream::WriteColor(std::wstring_view name, uint32_t color) { WriteUnsigned(name, SwapRedBlue(color)); }

void PersistStream::WriteVec4(std::wstring_view name, const float values[4])
{
    WriteValue(name, FloatsToText(values, 4, 0));
}

void PersistStream::WriteXform(const Mat4& matrix)
{
    WriteValue(L"Xform", FloatsToText(matrix.m, 16, 0));
}

void PersistStream::WriteBinary(const uint8_t* block, uint32_t size)
{
    if (!block || size == 0) {
        WriteUnsigned(L"NumBytes", 0);
        WriteUnsigned(L"UCNumBytes", 0);
        return;
    }
    const std::vector<uint8_t> packed = CompressIfSmaller(block, size);
    if (!packed.empty()) {
        WriteUnsigned(L"NumBytes", static_cast<uint32_t>(packed.size()));
        WriteUnsigned(L"UCNumBytes", size);
        WriteDataLines(packed.data(), static_cast<uint32_t>(packed.size()));
    } else {
        WriteUnsigned(L"NumBytes", size);
        WriteUnsigned(L"UCNumBytes", 0);
        WriteDataLines(block, size);
    }
}

void PersistStream::WriteDataLines(const uint8_t* block, uint32_t size)
{
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    std::wstring value;
    for (uint32_t start = 0, run = 0; start < size; start += 256, ++run) {
        const uint32_t n = std::min<uint32_t>(256, size - start);
        value.clear();
        for (uint32_t i = 0; i < n; ++i) {
            value += kHex[block[start + i] >> 4];
            value += kHex[block[start + i] & 15];
        }
        WriteValue(DataKey(run), value);
    }
}

bool PersistStream::NoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const
{
    return CompareNoCase(a, b) < 0;
}

void PersistStream::WritePath(std::wstring_view name, std::wstring_view path)
{
    WriteString(name, !name.empty() && !path.empty() ? PackPath(path) : std::wstring());
}

namespace {

// A reference as a save writes it: "\" separators, relative to the program's or the user's
// data folder, on one line within the text length. Kept so from the reading on, so that a design
// read, saved and read again holds the same references (one written elsewhere with "/" named the
// same file but read back as another text). A few spellings take more than one step to settle
// (".\.\", an old install folder named twice): each step but the last shortens the path, bar
// one that moves it under the program folder.
std::wstring StoredPath(std::wstring_view path)
{
    std::wstring stored(path.substr(0, path.find_first_of(L"\r\n")));
    for (size_t step = 0; step <= path.size() + 2; ++step) {
        std::wstring next(Utf16Prefix(MakeRelativePath(stored), PersistStream::kMaxTextLength));
        if (next == stored)
            break;
        stored = std::move(next);
    }
    return stored;
}

} // namespace

bool PersistStream::ReadPath(std::wstring_view name, std::wstring& path, std::wstring_view defaultPath)
{
    const bool found = ReadString(name, path, defaultPath);
    SetCustomDataPath(path);
    if (found && !path.empty())
        path = StoredPath(path);
    return found;
}

bool PersistStream::RecordCustomFile(const std::wstring& key, const std::wstring& packed)
{
    if (m_customFiles.count(key))
        return true;
    DynMemStream bytes;
    bool scrambled = false;
    if (!SuperFileMgr::Get().CopyData(bytes, key, scrambled))
        return false;
    m_customFiles[key] = CustomFile{key, packed, bytes.Bytes(), scrambled};
    return true;
}

std::wstring PersistStream::PackPath(std::wstring_view path)
{
    const std::wstring rel = MakeRelativePath(path);
    if (!m_packCustomData || !IsInCustomDataFolder(rel))
        return rel;
    std::wstring options;
    const std::wstring key = StripPathOptions(rel, &options);
    if (const auto it = m_customFiles.find(key); it != m_customFiles.end())
        return it->second.packed + options;

    std::wstring nameSource = key;
    if (IsTexReference(rel)) {
        const std::wstring resolved = SuperFileMgr::Get().ResolveTexReference(rel);
        if (!resolved.empty())
            nameSource = StripPathOptions(resolved);
    }
    const PathParts parts = SplitPath(key);
    const std::wstring folder = parts.drive + parts.folder;
    const std::wstring& title = parts.name;
    constexpr std::wstring_view kCustomData = L"Custom Data\\";
    constexpr std::wstring_view kPacked = L"Custom Data\\scene\\custom";
    std::wstring subfolder = folder.substr(std::min(folder.size(), kCustomData.size()));
    int generation = 1;
    if (StartsWithNoCase(folder, kPacked)) {
        // Packed in another design already: "custom<id>_<generation>\<subfolder>".
        size_t i = kPacked.size();
        while (i < folder.size() && std::iswdigit(folder[i]))
            ++i;
        if (i < folder.size())
            ++i;
        int old = 0;
        for (; i < folder.size() && std::iswdigit(folder[i]); ++i)
            old = std::min(old * 10 + (folder[i] - L'0'), 1000000);
        if (i < folder.size() && folder[i] == L'\\')
            ++i;
        subfolder = folder.substr(i);
        generation = old + 1;
    }
    const std::wstring newFolder =
        L"scene\\custom" + m_customDataId + L"_" + std::to_wstring(generation) + L"\\" + subfolder;
    const std::wstring packed = std::wstring(kCustomData) + newFolder + GetFileName(nameSource);

    // The reference is rewritten only when the file itself went into the package: otherwise
    // the design would lose the only name under which the file can still be found.
    if (!RecordCustomFile(key, packed)) {
        Log("Custom file %s cannot be read; its reference is kept", WideToUtf8(key).c_str());
        return rel;
    }
    // The preview and the resource description go along when they exist.
    auto companion = [&](const std::wstring& format, const std::wstring& in, const std::wstring& ext) {
        return format + in + (ext.empty() ? L"preview_" + title + L".dds" : title + ext);
    };
    RecordCustomFile(companion(L"Custom Data\\Preview\\", subfolder, L""),
                     companion(L"Custom Data\\Preview\\", newFolder, L""));
    RecordCustomFile(companion(std::wstring(kCustomData), subfolder, L".inf"),
                     companion(std::wstring(kCustomData), newFolder, L".inf"));
    return packed + options;
}

void PersistStream::SetCustomDataPath(std::wstring_view path)
{
    constexpr std::wstring_view kPacked = L"Custom Data\\scene\\custom";
    // Tested in place first: a design reads a path or two for every object, nearly none packed.
    if (path.size() < kPacked.size())
        return;
    for (size_t i = 0; i < kPacked.size(); ++i)
        if (FoldCase(path[i] == L'/' ? L'\\' : path[i]) != FoldCase(kPacked[i]))
            return;
    std::wstring normal(path);
    std::replace(normal.begin(), normal.end(), L'/', L'\\');
    size_t end = kPacked.size();
    while (end < normal.size() && std::iswdigit(normal[end]))
        ++end;
    // Only the digits pass into the package name, so a stored path cannot name another file.
    SuperFileMgr::Get().AddScenePackage(normal.substr(0, end) + L".dat");
    m_packCustomData = true;
}
