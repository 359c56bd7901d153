#include "platform/sheet/XlsScan.h"

#include "platform/sheet/SheetBook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <vector>

namespace {

uint16_t U16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// An RK number as FreeXL decodes it.
double RkValue(const uint8_t* p)
{
    const uint32_t raw = U32(p);
    double v;
    if (raw & 2) {
        v = double(int32_t(raw) >> 2);
    } else {
        const uint64_t bits = uint64_t(raw & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, 8);
    }
    return (raw & 1) ? v / 100.0 : v;
}

// FreeXL's test of a number format for a date: letters of the year, month, day, hour, second.
template <class Unit> bool DateLikeFormat(const Unit* s, size_t n)
{
    int y = 0, m = 0, d = 0, h = 0, sec = 0;
    for (size_t i = 0; i < n; ++i)
        switch (s[i] < 0x80 ? (s[i] | 0x20) : 0) {
        case 'y':
            ++y;
            break;
        case 'm':
            ++m;
            break;
        case 'd':
            ++d;
            break;
        case 'h':
            ++h;
            break;
        case 's':
            ++sec;
            break;
        }
    return (y && m) || (m && d) || (h && m) || (m && sec);
}

// What FreeXL would make room for, lose or count, summed over the walks below.
struct XlsCost
{
    // Cells FreeXL holds as 16 bytes each and refuses beyond 256 MB in one block.
    static constexpr uint64_t kBlockCells = (uint64_t(256) << 20) / 16;
    // Days counted one by one for date cells, in all: some seconds of FreeXL's time.
    static constexpr uint64_t kDays = 500'000'000;
    // Bytes of text FreeXL keeps (four bytes a character of room for each).
    static constexpr uint64_t kTextBytes = uint64_t(512) << 20;

    uint64_t cells = 0, days = 0, text = 0;
    XlsVerdict verdict = XlsVerdict::Fits;

    bool Fail(XlsVerdict v)
    {
        if (verdict == XlsVerdict::Fits)
            verdict = v;
        return false;
    }
    // False where FreeXL stops (a block past its limit) or the sum passes what a sheet takes.
    bool Cells(uint64_t n)
    {
        if (n > kBlockCells)
            return false;
        cells += n;
        return cells <= SheetBook::kMaxCells || Fail(XlsVerdict::TooLarge);
    }
    bool Days(double value)
    {
        if (!(value > 1))
            return true;
        days += value >= 2147483647.0 ? 2147483647u : uint64_t(std::floor(value));
        return days <= kDays || Fail(XlsVerdict::TooLarge);
    }
    bool Text(uint64_t bytes)
    {
        text += bytes;
        return text <= kTextBytes || Fail(XlsVerdict::TooLarge);
    }
};

// FreeXL reads a file without a compound-document header as a BIFF 2, 3 or 4 stream, and its
// reading of one is bounded by nothing but the counts the records declare: every DIMENSIONS
// record makes room for its rectangle again (a damaged 64-byte file declared fourteen of 16
// million cells, 3.5 GB), a record shorter than its fields is read over the bytes the one
// before it left, and a date cell counts its days one by one. This walks the stream as FreeXL
// will, on the same bytes, and refuses it before FreeXL sees it when what FreeXL would make
// room for, lose or count passes what a sheet takes.
class LegacyXlsScan
{
public:
    explicit LegacyXlsScan(const std::string& bytes) : m_bytes(bytes) {}

    XlsVerdict Run()
    {
        if (m_bytes.size() < 4)
            return XlsVerdict::Fits;
        switch (U16(Data(0))) {
        case 0x0009:
            m_version = 2;
            break;
        case 0x0209:
            m_version = 3;
            break;
        case 0x0409:
            m_version = 4;
            break;
        default:
            return XlsVerdict::Fits; // no BIFF 2-4 stream: FreeXL refuses it at once
        }
        m_at = 4 + size_t(U16(Data(2)));
        while (m_cost.verdict == XlsVerdict::Fits) {
            uint16_t type = 0, size = 0;
            if (!Header(type, size) || type == 0x008E || type == 0x000A)
                break;
            if (!Step(type, size))
                break;
        }
        return m_cost.verdict;
    }

private:
    // FreeXL's record buffer; a record larger than it ends FreeXL's reading, a real one is
    // never near it.
    static constexpr size_t kRecord = 8224;
    const uint8_t* Data(size_t at) const
    {
        return reinterpret_cast<const uint8_t*>(m_bytes.data()) + at;
    }

    bool Header(uint16_t& type, uint16_t& size)
    {
        if (m_at > m_bytes.size() || m_bytes.size() - m_at < 4)
            return false;
        type = U16(Data(m_at));
        size = U16(Data(m_at + 2));
        m_at += 4;
        return true;
    }
    // The record's bytes over what the buffer held; false where FreeXL's read fails.
    bool Read(uint16_t size)
    {
        if (size > kRecord) {
            return m_cost.Fail(XlsVerdict::Damaged);
        }
        if (m_at > m_bytes.size() || m_bytes.size() - m_at < size)
            return false;
        std::memcpy(m_record, Data(m_at), size);
        m_at += size;
        return true;
    }
    bool IsCell(uint16_t type) const
    {
        const bool v2 = m_version == 2;
        return (v2 && (type == 0x0002 || type == 0x0003 || type == 0x0005 || type == 0x0004)) ||
               (!v2 && (type == 0x0203 || type == 0x0205 || type == 0x027E || type == 0x0204));
    }
    bool Allocate(uint64_t rows, uint64_t columns)
    {
        // A second rectangle for the one sheet replaces the first, which FreeXL never frees: a
        // sheet has one.
        if (m_allocated) {
            return m_cost.Fail(XlsVerdict::Damaged);
        }
        m_allocated = rows * columns != 0;
        if (!m_cost.Cells(rows * columns))
            return false;
        m_rows = rows;
        m_columns = columns;
        m_written.assign(size_t(rows * columns), false);
        return true;
    }
    // Before the first cell of a sheet without DIMENSIONS, FreeXL reads on to the end of the
    // stream for the largest row and column, into the same buffer.
    bool Undeclared(uint16_t type, uint16_t size)
    {
        const size_t restart = m_at;
        uint32_t rows = 0;
        uint16_t columns = 0;
        bool first = true;
        while (true) {
            if (!first && !Header(type, size))
                return false;
            first = false;
            if (type == 0x000A)
                break;
            if (IsCell(type)) {
                if (!Read(size))
                    return false;
                rows = std::max<uint32_t>(rows, U16(m_record));
                columns = std::max<uint16_t>(columns, U16(m_record + 2));
            } else {
                m_at += size;
            }
        }
        m_at = restart;
        m_sheet = true;
        return Allocate(uint64_t(rows) + 1, uint16_t(columns + 1));
    }
    bool DateCell(uint16_t xf, double value)
    {
        if (xf >= m_xfs.size())
            return true;
        // Past FreeXL's table the index reads whatever lies there: counted as a date.
        const bool date = xf >= 8192 || m_dateFormats.count(m_xfs[xf]) != 0;
        return !date || m_cost.Days(value);
    }
    bool Step(uint16_t type, uint16_t size)
    {
        const int v = m_version;
        if (type == 0x0042 || type == 0x0022) // code page, date mode
            return Read(size);
        if ((type == 0x001E && v <= 3) || (type == 0x041E && v == 4)) {
            if (!Read(size))
                return false;
            // The text's length is taken as written, past the record or not.
            const size_t start = v == 4 ? 3 : 1;
            const size_t length = v == 4 ? m_record[2] : m_record[0];
            if (start + length > size) {
                return m_cost.Fail(XlsVerdict::Damaged);
            }
            if (DateLikeFormat(m_record + start, length))
                m_dateFormats.insert(m_formats);
            ++m_formats;
            return true;
        }
        if ((type == 0x0043 && v == 2) || (type == 0x0243 && v == 3) ||
            (type == 0x0443 && v == 4)) {
            if (!Read(size))
                return false;
            m_xfs.push_back(v == 2 ? (m_record[2] & 0x3F) : m_record[1]);
            return m_xfs.size() <= 65535 || m_cost.Fail(XlsVerdict::Damaged);
        }
        if ((type == 0x0000 && v == 2) || (type == 0x0200 && v >= 3)) {
            if (!Read(size))
                return false;
            m_sheet = true;
            return Allocate(U16(m_record + 2), U16(m_record + 6));
        }
        if (!IsCell(type))
            return (m_at += size), true;
        if (!m_sheet && !Undeclared(type, size))
            return false;
        if (!Read(size))
            return false;
        // FreeXL stops at a cell outside the sheet; one written again loses the text FreeXL
        // made for it before: a sheet holds each once.
        const uint16_t row = U16(m_record), column = U16(m_record + 2);
        if (!m_allocated || row >= m_rows || column >= m_columns)
            return false;
        auto written = m_written[size_t(row) * m_columns + column];
        if (written)
            return m_cost.Fail(XlsVerdict::Damaged);
        written = true;
        if (type == 0x0004 || type == 0x0204) {
            const size_t length = v == 2 ? m_record[7] : U16(m_record + 6);
            if (8 + length > size) {
                return m_cost.Fail(XlsVerdict::Damaged);
            }
            return true;
        }
        if (type == 0x0002)
            return DateCell(m_record[4] & 0x3F, U16(m_record + 7));
        if (type == 0x0003 || type == 0x0203) {
            double value;
            std::memcpy(&value, m_record + (v == 2 ? 7 : 6), 8);
            return DateCell(v == 2 ? (m_record[4] & 0x3F) : U16(m_record + 4), value);
        }
        if (type == 0x027E)
            return DateCell(U16(m_record + 4), RkValue(m_record + 6));
        return true;
    }

    const std::string& m_bytes;
    size_t m_at = 0;
    int m_version = 0;
    uint8_t m_record[kRecord] = {};
    bool m_sheet = false, m_allocated = false;
    uint64_t m_rows = 0, m_columns = 0;
    std::vector<bool> m_written;
    uint16_t m_formats = 0;
    std::set<uint16_t> m_dateFormats;
    std::vector<uint16_t> m_xfs;
    XlsCost m_cost;
};

// FreeXL reads a compound document's workbook stream as BIFF 5 or 8 records, each copied over
// what its buffer held, and believes what they declare: a sheet's rectangle (again for each
// DIMENSIONS record, losing the one before), the shared strings' lengths and skips (read past
// the record they are in), the text of a label or format, the days of a date. This walks the
// records as FreeXL will, twice where FreeXL makes a second pass for sheets without a
// rectangle.
class Biff8Walk
{
public:
    explicit Biff8Walk(XlsCost& cost) : m_cost(cost) {}
    static constexpr size_t kRecord = 8224;

    // One record of the stream; false where FreeXL stops reading it or the walk refuses it.
    bool Record(uint16_t type, const uint8_t* body, uint32_t size)
    {
        std::memcpy(m_record, body, size);
        return Step(type, size);
    }
    // Between the passes: false where FreeXL stops; true with second set for a second pass.
    bool EndOfPass(bool& second)
    {
        second = false;
        for (Sheet& sheet : m_sheets) {
            if (sheet.valid) {
                sheet.done = true;
                continue;
            }
            sheet.rows += 1;
            sheet.columns = uint16_t(sheet.columns + 1);
            if (m_active < 0 || !Allocate(m_sheets[size_t(m_active)]))
                return false;
            sheet.valid = true;
            second = true;
        }
        if (second) {
            m_second = true;
            m_ok = -1;
            m_offset = 0;
            m_active = -1;
        }
        return true;
    }

private:
    struct Sheet
    {
        uint32_t offset = 0, rows = 0;
        uint16_t columns = 0;
        bool valid = false, done = false, cells = false;
        std::vector<bool> written;
    };

    const uint8_t* At(size_t at) const { return m_record + at; }
    // A read of n bytes at the record's offset at, within FreeXL's buffer.
    bool Fits(size_t at, size_t n)
    {
        return (at <= kRecord && n <= kRecord - at) || m_cost.Fail(XlsVerdict::Damaged);
    }

    bool Allocate(Sheet& sheet)
    {
        // A second rectangle replaces the first, which FreeXL never frees: a sheet has one.
        if (sheet.cells)
            return m_cost.Fail(XlsVerdict::Damaged);
        const uint64_t n = uint64_t(sheet.rows) * sheet.columns;
        if (!m_cost.Cells(n))
            return false;
        sheet.cells = n != 0;
        sheet.written.assign(size_t(n), false);
        return true;
    }
    Sheet* Active() { return m_active < 0 ? nullptr : &m_sheets[size_t(m_active)]; }

    bool Date(uint16_t xf, double value)
    {
        if (xf >= m_xfs.size())
            return true;
        const uint32_t format = xf >= 8192 ? 14 : m_xfs[xf]; // past FreeXL's table: anything
        const bool builtInTime = (format >= 18 && format <= 21) || (format >= 45 && format <= 47);
        const bool date = (format >= 14 && format <= 17) || format == 22 || xf >= 8192 ||
                          (!builtInTime && m_dateFormats.count(format) != 0);
        return !date || m_cost.Days(value);
    }
    // A cell's place as FreeXL checks it before it stores the value.
    bool Place(uint16_t row, uint16_t column)
    {
        Sheet* s = Active();
        if (!s || !s->cells || row >= s->rows || column >= s->columns)
            return false;
        // A cell written again loses the text FreeXL made for it before: a sheet holds each once.
        auto written = s->written[size_t(row) * s->columns + column];
        if (written)
            return m_cost.Fail(XlsVerdict::Damaged);
        written = true;
        return true;
    }
    // A Unicode string's header at the offset at: its flags and optional counts. The offset of
    // its characters, and whether they take two bytes.
    bool Unicode(size_t at, size_t& chars, bool& wide, uint32_t* skip)
    {
        if (!Fits(at, 1))
            return false;
        const uint8_t mask = *At(at);
        if (!Fits(at, 1 + (mask & 0x08 ? 2 : 0) + (mask & 0x04 ? 4 : 0)))
            return false;
        size_t s = 1;
        uint32_t runs = 0, ext = 0;
        if (mask & 0x08) {
            runs = U16(At(at + s));
            s += 2;
        }
        if (mask & 0x04) {
            ext = U32(At(at + s));
            s += 4;
        }
        if (skip)
            *skip = ext + runs * 4;
        wide = mask & 1;
        chars = at + s;
        return true;
    }

    bool Step(uint16_t type, uint32_t size)
    {
        const uint32_t base = m_offset;
        m_offset += size + 4;
        if (type == 0x003C)
            return m_previous != 0x00FC || m_second || Sst(size);
        m_previous = type;
        if (m_ok == -1) {
            if (type != 0x0809)
                return false;
            const uint16_t v = U16(At(0));
            if (v != 0x0500 && v != 0x0600)
                return false;
            m_version = v == 0x0600 ? 8 : 5;
            m_ok = 1;
            return true;
        }
        if (m_ok == 0) {
            if (type != 0x0809)
                return false;
            m_ok = 1;
            m_active = -1;
            for (size_t i = 0; i < m_sheets.size(); ++i)
                if (m_sheets[i].offset == base) {
                    m_active = int(i);
                    break;
                }
            return true;
        }
        switch (type) {
        case 0x000A:
            m_ok = 0;
            return true;
        case 0x00FC:
            return m_second || Sst(size);
        case 0x0085:
            if (m_second) {
                m_active = m_active < 0
                               ? (m_sheets.empty() ? -1 : 0)
                               : (size_t(m_active) + 1 < m_sheets.size() ? m_active + 1 : -1);
                return true;
            }
            if (m_record[6] == 0)
                return false;
            m_sheets.push_back({U32(At(0)), 0, 0, false, false, false, {}});
            return true;
        case 0x0200: {
            if (m_second)
                return true;
            Sheet* s = Active();
            if (!s)
                return true;
            s->rows = m_version == 8 ? U32(At(4)) : U16(At(2));
            s->columns = m_version == 8 ? U16(At(10)) : U16(At(6));
            if (!Allocate(*s))
                return false;
            s->valid = true;
            return true;
        }
        case 0x041E: {
            if (m_second)
                return true;
            if (m_version == 5) {
                // FreeXL takes the length byte as the text's first.
                const size_t n = m_record[3];
                if (DateLikeFormat(At(3), n))
                    m_dateFormats.insert(U16(At(0)));
                return true;
            }
            const size_t n = U16(At(2));
            size_t chars = 0;
            bool wide = false;
            if (!Unicode(4, chars, wide, nullptr))
                return false;
            if (n == 0)
                return false;
            if (!Fits(chars, n * (wide ? 2 : 1)))
                return false;
            bool date = false;
            if (wide) {
                std::vector<uint16_t> units(n);
                for (size_t i = 0; i < n; ++i)
                    units[i] = U16(At(chars + 2 * i));
                date = DateLikeFormat(units.data(), n);
            } else {
                date = DateLikeFormat(At(chars), n);
            }
            if (date)
                m_dateFormats.insert(U16(At(0)));
            return true;
        }
        case 0x00E0:
            if (!m_second)
                m_xfs.push_back(U16(At(2)));
            if (m_xfs.size() > 65535)
                return m_cost.Fail(XlsVerdict::Damaged);
            return true;
        case 0x0203:
        case 0x0205:
        case 0x027E:
        case 0x00BD:
        case 0x0204:
        case 0x00FD:
            return Cell(type, size);
        default:
            return true;
        }
    }

    bool Cell(uint16_t type, uint32_t size)
    {
        if (type == 0x00FD && m_version != 8)
            return true;
        Sheet* s = Active();
        if (s && s->done)
            return true;
        const uint16_t row = U16(At(0));
        uint16_t column = U16(At(2));
        if (s && !s->valid) {
            s->rows = std::max<uint32_t>(s->rows, row);
            s->columns = std::max(s->columns, column);
            return true;
        }
        switch (type) {
        case 0x0203: {
            double value;
            std::memcpy(&value, At(6), 8);
            return Place(row, column) && Date(U16(At(4)), value);
        }
        case 0x0205:
            return Place(row, column);
        case 0x027E:
            return Place(row, column) && Date(U16(At(4)), RkValue(At(6)));
        case 0x00BD:
            for (size_t off = 4; off + 6 < size; off += 6, column = uint16_t(column + 1))
                if (!Place(row, column) || !Date(U16(At(off)), RkValue(At(off + 2))))
                    return false;
            return true;
        case 0x0204: {
            const size_t n = U16(At(6));
            size_t chars = 8;
            bool wide = false;
            if (m_version == 8) {
                if (!Unicode(8, chars, wide, nullptr))
                    return false;
                if (n == 0)
                    return false;
            }
            // The text is kept with room for four bytes a character, lost when the cell is
            // written again.
            return Fits(chars, n * (wide ? 2 : 1)) && Place(row, column) &&
                   m_cost.Text(uint64_t(n) * (m_version == 8 ? 8 : 4));
        }
        default: // a shared string
            return U32(At(6)) < m_strings && Place(row, column);
        }
    }

    // One record of the shared strings, as FreeXL parses it, with the offsets it reaches.
    bool Sst(uint32_t size)
    {
        size_t p = 0;
        if (!m_sstStarted) {
            m_sstStarted = true;
            m_strings = U32(At(4));
            if (m_strings > 1024 * 1024)
                return false;
            p = 8;
            if (!m_cost.Text(uint64_t(m_strings) * 8))
                return false;
        } else if (m_pendingLength > 0) {
            // The end of a string that the record before cut.
            const bool wide = m_record[0] & 1;
            p = 1;
            const size_t n = m_pendingLength - m_pendingDone;
            if (!wide) {
                if (p + n > size)
                    return false;
            } else if (!Fits(p, 2 * n)) {
                return false;
            }
            p += wide ? 2 * n : n;
            p += m_pendingSkip;
            if (!m_cost.Text(uint64_t(m_pendingLength) * 8))
                return false;
            m_pendingSkip = p >= size ? p - size : 0;
            m_pendingLength = m_pendingDone = 0;
            m_skip = 0;
            ++m_index;
        }
        for (; m_index < m_strings; ++m_index) {
            if (p >= size)
                return true;
            p += m_skip;
            if (!Fits(p, 2))
                return false;
            const size_t n = U16(At(p));
            p += 2;
            size_t chars = 0;
            bool wide = false;
            uint32_t skip = 0;
            if (!Unicode(p, chars, wide, &skip))
                return false;
            p = chars;
            m_pendingSkip = skip;
            m_skip = 0;
            m_pendingDone = 0;
            m_pendingLength = n;
            const uint32_t required = uint32_t(wide ? 2 * n : n);
            const uint32_t available = uint32_t(size - uint32_t(p));
            if (!m_cost.Text(uint64_t(n) * 2))
                return false;
            if (required > available) {
                m_pendingDone = wide ? available / 2 : available;
                return true;
            }
            if (n == 0 || !Fits(p, required) || !m_cost.Text(uint64_t(n) * 8))
                return false;
            p += required + m_pendingSkip;
            m_skip = p >= size ? p - size : 0;
            m_pendingLength = m_pendingDone = 0;
            m_pendingSkip = 0;
        }
        return true;
    }

    XlsCost& m_cost;
    uint8_t m_record[kRecord] = {};
    // FreeXL's state: BOF expected (-1), in a stream (1), between them (0); the sheet selected.
    int m_ok = -1, m_version = 0, m_active = -1;
    uint16_t m_previous = 0;
    uint32_t m_offset = 0;
    bool m_second = false, m_sstStarted = false;
    std::vector<Sheet> m_sheets;
    std::vector<uint16_t> m_xfs;
    std::set<uint32_t> m_dateFormats;
    // The shared strings: declared, parsed, and the one a record cut (its length, the part read,
    // what follows its characters); the bytes to skip at the next string.
    uint32_t m_strings = 0, m_index = 0, m_pendingLength = 0, m_pendingDone = 0;
    uint64_t m_pendingSkip = 0, m_skip = 0;
};

// A compound document as FreeXL reads it: the FAT from the sectors the header and the DIFAT
// chain name (each named sector read again however often it is named), the first directory
// sector, and the workbook stream along its FAT chain or out of the mini stream. Counts and
// chains that name more than the file holds are refused before FreeXL follows them.
class CompoundXlsScan
{
public:
    explicit CompoundXlsScan(const std::string& bytes) : m_bytes(bytes) {}

    XlsVerdict Run()
    {
        if (m_bytes.size() < 512)
            return XlsVerdict::Fits; // FreeXL refuses it at once
        const uint16_t shift = U16(Data(30));
        if (shift != 9 && shift != 12)
            return XlsVerdict::Fits;
        m_sector = shift == 9 ? 512 : 4096;
        // FreeXL keeps an entry of the FAT and the mini FAT in a block of its own: a sound file's
        // tables cover its sectors once.
        m_maxEntries = 16 * (m_bytes.size() / 512) + 109 * 1024;
        if (!Fat())
            return m_cost.verdict;
        if (m_fat.empty())
            return XlsVerdict::Fits;
        const uint8_t* dir = Sector(U32(Data(48)));
        if (!dir)
            return XlsVerdict::Fits;
        uint32_t start = 0xFFFFFFFF, length = 0, miniStart = 0, miniLength = 0;
        for (size_t i = 0; i < m_sector / 128 && start == 0xFFFFFFFF; ++i) {
            const uint8_t* entry = dir + 128 * i;
            const uint16_t nameBytes = U16(entry + 64);
            // FreeXL reads the name over as many bytes as it says, past the entry's 64.
            if (nameBytes > 64 || nameBytes % 2)
                return XlsVerdict::Damaged;
            std::string name;
            for (size_t c = 0; c < nameBytes / 2; ++c) {
                const uint16_t unit = U16(entry + 2 * c);
                if (unit == 0)
                    break;
                name += unit < 0x80 ? char(unit) : '\x7F';
            }
            if (name == "Root Entry") {
                miniStart = U32(entry + 116);
                miniLength = U32(entry + 120);
            }
            if (name == "Workbook" || name == "Book") {
                start = U32(entry + 116);
                length = U32(entry + 120);
            }
        }
        if (start == 0xFFFFFFFF)
            return XlsVerdict::Fits;
        const uint32_t cutOff = U32(Data(64)) > 0 ? U32(Data(56)) : 0;
        std::string stream;
        size_t limit = 0;
        bool mini = length <= cutOff;
        if (mini) {
            // FreeXL makes room for the whole mini stream at once, and reads the workbook from
            // its first byte for as long as the workbook says.
            if (miniLength > m_bytes.size() || length > miniLength)
                return XlsVerdict::Damaged;
            if (!Chain(miniStart, miniLength, stream, true))
                return m_cost.verdict;
            limit = length;
        } else {
            if (!Chain(start, length, stream, false))
                return m_cost.verdict;
            limit = std::min<size_t>(length, stream.size());
        }
        Biff8Walk walk(m_cost);
        for (bool second = true; second;) {
            if (!Records(walk, stream, limit, mini) || !walk.EndOfPass(second))
                return m_cost.verdict;
        }
        return m_cost.verdict;
    }

private:
    const uint8_t* Data(size_t at) const
    {
        return reinterpret_cast<const uint8_t*>(m_bytes.data()) + at;
    }
    // A sector where FreeXL looks for it (its offset wraps at 32 bits), or null where its read
    // fails.
    const uint8_t* Sector(uint32_t index, int offset = 1) const
    {
        const uint64_t at = uint32_t((index + uint32_t(offset)) * m_sector);
        return at + m_sector <= m_bytes.size() ? Data(size_t(at)) : nullptr;
    }
    bool FatSector(uint32_t index)
    {
        const uint8_t* s = Sector(index);
        if (!s)
            return false;
        for (size_t i = 0; i < m_sector / 4; ++i)
            m_fat.push_back(U32(s + 4 * i));
        return m_fat.size() <= m_maxEntries || m_cost.Fail(XlsVerdict::Damaged);
    }
    // False where FreeXL stops or the scan refuses.
    bool Fat()
    {
        for (size_t i = 0; i < 109; ++i) {
            const uint32_t s = U32(Data(76 + 4 * i));
            if (s != 0xFFFFFFFF && !FatSector(s))
                return false;
        }
        const uint32_t difatSectors = U32(Data(72));
        if (difatSectors > 0) {
            uint32_t next = U32(Data(68));
            const size_t perSector = m_sector / 4;
            for (uint64_t blocks = 1;; ++blocks) {
                if (blocks > m_bytes.size() / m_sector + 1)
                    return m_cost.Fail(XlsVerdict::Damaged);
                const uint8_t* s = Sector(next);
                if (!s)
                    break; // FreeXL takes the failed read for the chain's end
                bool end = false, failed = false;
                for (size_t i = 0; i < perSector; ++i) {
                    const uint32_t v = U32(s + 4 * i);
                    if (v == 0xFFFFFFFE) {
                        end = true;
                        break;
                    }
                    if (i == perSector - 1)
                        next = v;
                    else if (v != 0xFFFFFFFF && !FatSector(v)) {
                        if (m_cost.verdict != XlsVerdict::Fits)
                            return false;
                        failed = true;
                        break;
                    }
                }
                if (failed || blocks == difatSectors)
                    break;
                if (end)
                    return false; // fewer blocks than declared: FreeXL stops
            }
        }
        const uint32_t miniSectors = U32(Data(64));
        if (miniSectors > 0) {
            // Read one after another from the sector before the one named, up to the first that
            // is not there.
            const uint32_t first = U32(Data(60));
            uint64_t entries = 0;
            for (uint32_t k = 0; k < miniSectors; ++k) {
                if (!Sector(first + k, -1))
                    break;
                entries += m_sector / 4;
                if (m_fat.size() + entries > m_maxEntries)
                    return m_cost.Fail(XlsVerdict::Damaged);
            }
        }
        return true;
    }
    // A stream along the FAT: the mini stream (exactly its length, ending the chain) or the
    // workbook's (its sectors, the chain ending where the length does, no sector twice).
    bool Chain(uint32_t s, uint32_t length, std::string& out, bool mini)
    {
        const uint64_t needed = (uint64_t(length) + m_sector - 1) / m_sector;
        std::vector<bool> seen(m_fat.size(), false);
        for (uint64_t k = 0; mini ? out.size() < length : k < needed; ++k) {
            const uint8_t* data = Sector(s);
            if (!data)
                return mini ? false : m_cost.Fail(XlsVerdict::Damaged);
            out.append(reinterpret_cast<const char*>(data), m_sector);
            if (s >= m_fat.size())
                return mini ? false : m_cost.Fail(XlsVerdict::Damaged);
            if (!mini && seen[s])
                return m_cost.Fail(XlsVerdict::Damaged);
            seen[s] = true;
            const uint32_t next = m_fat[s];
            if (next == 0xFFFFFFFE) {
                if (mini && out.size() < length)
                    return false;
                break;
            }
            if (!mini && k + 1 == needed)
                return m_cost.Fail(XlsVerdict::Damaged);
            if (mini && out.size() >= length)
                return false; // FreeXL wants the chain to end with the length
            s = next;
        }
        if (mini)
            out.resize(length);
        return true;
    }
    bool Records(Biff8Walk& walk, const std::string& stream, size_t limit, bool mini)
    {
        const uint8_t* d = reinterpret_cast<const uint8_t*>(stream.data());
        for (size_t at = 0; at + 4 <= limit;) {
            const uint16_t type = U16(d + at), size = U16(d + at + 2);
            if (mini ? size >= 8192 : ((type == 0 && size == 0) || size > Biff8Walk::kRecord))
                return true;
            if (at + 4 + size > (mini ? limit : stream.size()))
                return true;
            if (!walk.Record(type, d + at + 4, size))
                return false;
            at += 4 + size;
        }
        return true;
    }

    const std::string& m_bytes;
    size_t m_sector = 512, m_maxEntries = 0;
    std::vector<uint32_t> m_fat;
    XlsCost m_cost;
};

// Workbooks past this size are refused unread: no point list comes near it.
constexpr uint64_t kMaxXlsBytes = uint64_t(256) << 20;

} // namespace

XlsVerdict XlsScan::Check(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return XlsVerdict::Fits; // FreeXL says why
    const std::streamoff end = in.tellg();
    if (end < 0 || uint64_t(end) > kMaxXlsBytes)
        return end < 0 ? XlsVerdict::Fits : XlsVerdict::TooLarge;
    std::string bytes(size_t(end), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), end))
        return XlsVerdict::Damaged;
    if (bytes.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0)
        return CompoundXlsScan(bytes).Run();
    return LegacyXlsScan(bytes).Run();
}
