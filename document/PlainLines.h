#pragma once

// Lines of plain numbers ("P12=1.5,0,-3,0,7") read in one pass over the text a stream holds in
// memory: a curve is eighteen such lines a point, and reading each through its own peek, copy
// and widening cost more than its numbers. A line is taken only when it is plainly there: the
// next line, starting with the name exactly as asked for and "=", its value plain fields
// (core/PlainFields.h) that end the line (CR LF, LF or CR) within the text held, shorter than a
// line the stream reads whole. Anything else (another name or case, a tag, blanks, exponents,
// words, a NUL, a line running past the text held, a stream without text in memory) stays
// unread, for the reader's general way: its results on plain lines are the same.
#include "core/PlainFields.h"
#include "document/DataStream.h"
#include "document/PersistStream.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Whether the character ends a line or is half of a UTF-16 pair: lines holding one are left to
// the stream's general reading.
constexpr bool EndsLineOrPairs(wchar_t c)
{
    return c == L'\n' || c == L'\r' || (c >= 0xD800 && c <= 0xDFFF);
}

// Whether the UTF-16 little-endian units at raw (at least name.size() of them, from the
// from'th) are the name's characters exactly, none of them ending a line or half of a pair
// (EndsLineOrPairs), compared unit by unit.
[[gnu::always_inline]] inline bool UnitsAreNameOneByOne(const uint8_t* raw, std::wstring_view name,
                                                        size_t from = 0)
{
    const Utf16LeUnits units{raw};
    for (size_t i = from; i < name.size(); ++i)
        if (static_cast<wchar_t>(units[i]) != name[i] || EndsLineOrPairs(name[i]))
            return false;
    return true;
}

// UnitsAreNameOneByOne four units at a time where it can: every line read is tested against a
// name.
[[gnu::always_inline]] inline bool UnitsAreName(const uint8_t* raw, std::wstring_view name)
{
    const size_t size = name.size();
    size_t i = 0;
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4, "characters are 32-bit");
    // Four at a time, the units widened beside the name's characters; a last part of fewer than
    // four is compared as the last four, overlapping what went before.
    if (size >= 4) {
        const auto same = [raw, &name](size_t at) {
            const __m128i four =
                _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(raw + 2 * at)), _mm_setzero_si128());
            const __m128i asked = _mm_loadu_si128(reinterpret_cast<const __m128i*>(name.data() + at));
            const __m128i ends = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi32(asked, _mm_set1_epi32('\n')), _mm_cmpeq_epi32(asked, _mm_set1_epi32('\r'))),
                _mm_cmpeq_epi32(_mm_and_si128(asked, _mm_set1_epi32(~0x7FF)), _mm_set1_epi32(0xD800)));
            return _mm_movemask_epi8(_mm_andnot_si128(ends, _mm_cmpeq_epi32(four, asked))) == 0xFFFF;
        };
        for (; i + 4 <= size; i += 4)
            if (!same(i))
                return false;
        return i == size || same(size - 4);
    }
#endif
    return UnitsAreNameOneByOne(raw, name, i);
}

class PlainLines
{
public:
    explicit PlainLines(PersistStream& stream) : m_stream(stream.Stream()) {}
    ~PlainLines() { Flush(); }
    PlainLines(const PlainLines&) = delete;
    PlainLines& operator=(const PlainLines&) = delete;

    // Starts on the line of name; false when it is not plainly the next line (the fields then
    // fail and End answers false).
    [[gnu::always_inline]] bool Begin(std::wstring_view name) { return BeginLine<false>(name); }
    // As Begin, for a name written long before (a literal): compared four units at a time.
    [[gnu::always_inline]] bool BeginKnownName(std::wstring_view name) { return BeginLine<true>(name); }
    template <bool kKnownName>
    [[gnu::always_inline]] bool BeginLine(std::wstring_view name)
    {
        m_fields = {};
        m_open = false;
        m_missed = true;
        // Tagged lines and names are for the general reading, which strips the tag first.
        if (!Peek() || name.empty() || name[0] == L'#' || m_units - m_taken <= name.size())
            return false;
        const Utf16LeUnits line = m_text + m_taken;
        // Unit by unit for a name most likely just made: a wide load of what narrow stores just
        // wrote waits for them.
        if (!(kKnownName ? UnitsAreName(line.at, name) : UnitsAreNameOneByOne(line.at, name)))
            return false;
        if (line[name.size()] != '=')
            return false;
        m_fields = PlainFields<Utf16LeUnits>(line + (name.size() + 1), m_text + m_units);
        m_open = true;
        return true;
    }
    [[gnu::always_inline]] float Float() { return m_fields.Float(); }
    // Where the text of a field read lies, while that text is held: a later field of the same
    // text is the same value (a curve's handles sit at its points and repeat their numbers).
    struct Field
    {
        uint64_t text = 0;  // which text held, 0 for none
        uint32_t at = 0;
        uint32_t length = 0;
    };
    // Float, noting where its text lies.
    [[gnu::always_inline]] float Float(Field& field)
    {
        const size_t from = Offset(m_fields.At());
        const float value = m_fields.Float();
        field = {};
        if (m_fields.Ok() && m_open)
            field = {m_textCount, static_cast<uint32_t>(from), static_cast<uint32_t>(Offset(m_fields.At()) - from)};
        return value;
    }
    // Float, when the field's text is the earlier field's, read as value then: taken without
    // reading its digits again. The same units, ending where a number ends, read the same.
    [[gnu::always_inline]] float FloatAs(const Field& earlier, float value)
    {
        const size_t at = Offset(m_fields.At());
        const size_t length = earlier.length;
        if (!m_open || !m_fields.Ok() || earlier.text != m_textCount || length == 0 || m_units - at < length ||
            !SameBytes(m_text.at + 2 * at, m_text.at + 2 * size_t(earlier.at), 2 * length))
            return Float();
        if (at + length < m_units) {
            const char16_t next = m_text[at + length];
            if ((next >= '0' && next <= '9') || next == '.')
                return Float();
        }
        m_fields.SkipTo(m_text + (at + length));
        return value;
    }
    int Int() { return m_fields.Int(); }
    void Comma() { m_fields.Comma(); }
    // Whether the fields read since Begin made the whole value up to the line's end: the line is
    // then taken. Otherwise it stays unread; Flush before reading it the general way.
    [[gnu::always_inline]] bool End()
    {
        if (!m_open || !m_fields.Ok())
            return false;
        m_open = false;
        size_t next = 0;
        if (!LineEndsAt(m_fields.At(), next))
            return false;
        m_taken = next;
        m_missed = false;
        return true;
    }
    // The lines named prefix + "0", prefix + "1", ... up to count - 1 (at most 100; "D12,0" to
    // "D12,15"), each one plain decimal, as Begin, Float and End would take them one by one,
    // into values: the number taken. The line after the last taken stays unread.
    size_t FloatRun(std::wstring_view prefix, size_t count, float* values)
    {
        m_open = false;
        m_missed = true;
        if (!Peek() || prefix.empty() || prefix[0] == L'#' || prefix.size() > 8 || count > 100)
            return 0;
        // The prefix as its units lie in the text, in two words, and the bits they take there:
        // each line's prefix is tested in two comparisons.
        uint64_t want[2] = {0, 0}, mask[2] = {0, 0};
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (static_cast<uint32_t>(prefix[i]) > 0xFFFF || EndsLineOrPairs(prefix[i]))
                return 0;
            want[i / 4] |= uint64_t(prefix[i]) << (16 * (i % 4));
            mask[i / 4] |= uint64_t(0xFFFF) << (16 * (i % 4));
        }
        // As the units of the lines lie: a unit each 16 bits, the first lowest.
        const auto units = [](std::initializer_list<char16_t> list) {
            uint64_t word = 0;
            int shift = 0;
            for (const char16_t unit : list) {
                word |= uint64_t(unit) << shift;
                shift += 16;
            }
            return word;
        };
        constexpr uint64_t kThreeUnits = (uint64_t(1) << 48) - 1;
        const uint64_t zeroLine = units({u'0', u'\r', u'\n'});
        size_t k = 0, taken = m_taken;
        for (; k < count; ++k) {
            // The prefix, two digits, "=" and "0" CR LF lie within sixteen units.
            if (m_units - taken < 16)
                break;
            const uint8_t* line = m_text.at + 2 * taken;
            uint64_t first, second, channel, value;
            std::memcpy(&first, line, sizeof first);
            std::memcpy(&second, line + 8, sizeof second);
            if ((first & mask[0]) != want[0] || (second & mask[1]) != want[1])
                break;
            // The channel's digits and "=", then what follows them, compared as they lie.
            size_t at = prefix.size();
            std::memcpy(&channel, line + 2 * at, sizeof channel);
            const char16_t ones = static_cast<char16_t>(u'0' + k % 10);
            if (k < 10 ? (channel & 0xFFFFFFFF) != units({ones, u'='})
                       : (channel & kThreeUnits) != units({static_cast<char16_t>(u'0' + k / 10), ones, u'='}))
                break;
            at += k < 10 ? 2 : 3;
            std::memcpy(&value, line + 2 * at, sizeof value);
            // "0" and CR LF: the value of nearly every channel, as a save writes it.
            if ((value & kThreeUnits) == zeroLine) {
                values[k] = 0.0f;
                taken += at + 3;
                continue;
            }
            m_taken = taken;
            PlainFields<Utf16LeUnits> fields(m_text + (taken + at), m_text + m_units);
            const float read = fields.Float();
            size_t next = 0;
            if (!fields.Ok() || !LineEndsAt(fields.At(), next))
                break;
            values[k] = read;
            taken = next;
        }
        m_taken = taken;
        m_missed = k < count;
        return k;
    }
    // Whether the line begun last was not taken: the general reading must read it.
    bool Missed() const { return m_missed; }
    // Hands the lines taken to the stream: called before the stream is read any other way.
    void Flush()
    {
        if (m_peeked && m_taken > 0)
            m_stream.SkipPeeked(static_cast<uint32_t>(2 * m_taken));
        m_peeked = false;
        m_taken = 0;
    }

private:
    // Whether the size bytes at a and b are the same (size even): numbers are a few words long,
    // compared here rather than through a call.
    [[gnu::always_inline]] static bool SameBytes(const uint8_t* a, const uint8_t* b, size_t size)
    {
        uint64_t x, y;
        if (size < 8) {
            uint32_t u = 0, w = 0;
            for (size_t i = 0; i < size; i += 2) {
                std::memcpy(&u, a + i, 2);
                std::memcpy(&w, b + i, 2);
                if (u != w)
                    return false;
            }
            return true;
        }
        // Eight at a time, the last eight overlapping what went before.
        for (size_t i = 0; i + 8 <= size; i += 8) {
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y)
                return false;
        }
        std::memcpy(&x, a + size - 8, 8);
        std::memcpy(&y, b + size - 8, 8);
        return x == y;
    }
    size_t Offset(Utf16LeUnits at) const { return static_cast<size_t>(at.at - m_text.at) / 2; }
    // The stream's text in memory from where the lines taken end: false when it has none.
    [[gnu::always_inline]] bool Peek()
    {
        if (m_peeked)
            return true;
        uint32_t bytes = 0;
        const uint8_t* text = m_stream.PeekWideText(bytes);
        if (!text)
            return false;
        m_peeked = true;
        ++m_textCount;
        m_text = {text};
        m_units = bytes / 2;
        m_taken = 0;
        return true;
    }
    // Whether the value that ends at end (within the text) ends the line begun at m_taken as the
    // stream reads a line whole: shorter than the line buffer, its end within the text held, a
    // CR last in the text undecided (an LF may follow it). next is where the next line starts.
    [[gnu::always_inline]] bool LineEndsAt(Utf16LeUnits end, size_t& next) const
    {
        const size_t at = static_cast<size_t>(end.at - m_text.at) / 2;
        if (at >= m_units || at - m_taken >= PersistStream::kLineCapacity - 1)
            return false;
        const char16_t c = m_text[at];
        next = at + 1;
        if (c == '\r') {
            if (next >= m_units)
                return false;
            next += m_text[next] == '\n';
            return true;
        }
        return c == '\n';
    }

    DataStream& m_stream;
    bool m_peeked = false;
    bool m_open = false;
    bool m_missed = true;
    Utf16LeUnits m_text;
    size_t m_units = 0;
    // Counts the texts peeked: the stream may hold other text in the same memory after a Flush.
    uint64_t m_textCount = 0;
    // The units of the lines taken since the text was peeked.
    size_t m_taken = 0;
    PlainFields<Utf16LeUnits> m_fields;
};
