/*
 * Reads point lists from delimited text: the file is loaded whole, decoded to wide characters, cut
 * into lines and split into fields, and each row that gives a valid point is appended. The
 * separator and the columns are settled once, from the first line, and then hold for all rows.
 * Labelled rows also go to the survey list when the columns are of the QLevel kind and a list was
 * passed. ReadPointsTextData does the work on bytes already in memory; the functions after it only
 * load the file and pass it on.
 */
#include "core/Log.h"
#include "core/TextConv.h"
#include "terrain/ElevationPoints.h"
#include "terrain/ElevationColumns.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kMaxLine = 4096;
// Point lists are survey exports; anything past this is no point list.
constexpr size_t kMaxFileBytes = size_t(512) << 20;

// UTF-16 with a byte-order mark, else 8-bit text (UTF-8 when it is valid).
std::wstring DecodeText(const std::string& bytes)
{
    // The mark's byte order decides how each pair is joined: after FF FE the bytes 31 00 give the
    // character 1, after FE FF the bytes 00 31 do.
    if (bytes.size() >= 2 && ((uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE) ||
                              (uint8_t(bytes[0]) == 0xFE && uint8_t(bytes[1]) == 0xFF))) {
        const bool little = uint8_t(bytes[0]) == 0xFF;
        std::wstring out;
        out.reserve(bytes.size() / 2);
        // Starts past the mark and takes whole pairs only, so an odd last byte is left out.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const uint16_t u = little ? uint16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8)
                                      : uint16_t(uint8_t(bytes[i]) << 8 | uint8_t(bytes[i + 1]));
            out.push_back(static_cast<wchar_t>(u));
        }
        return out;
    }
    // The UTF-8 mark is skipped, or it would stick to the first header name and keep a leading
    // quote from being seen.
    size_t start = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    return Utf8ToWide(std::string_view(bytes).substr(start));
}

// Cuts a line at the separator, keeping separators inside a quoted field: "a,b",2 gives a,b and 2.
// The result holds at least one field even for an empty line, which lets callers use fields[0]
// unchecked. A separator at the end of the line adds an empty last field.
std::vector<std::wstring> SplitFields(const std::wstring& line, wchar_t sep)
{
    std::vector<std::wstring> fields;
    const size_t n = line.size();
    size_t i = 0;
    for (;;) {
        if (i < n && line[i] == L'"') {
            const size_t close = line.find(L'"', i + 1);
            // An unclosed quote takes the rest of the line as one field.
            if (close == std::wstring::npos) {
                fields.push_back(TrimBlanks(line.substr(i + 1)));
                break;
            }
            fields.push_back(TrimBlanks(line.substr(i + 1, close - i - 1)));
            i = close + 1;
            // Spaces between the closing quote and the separator are passed over, except when the
            // separator is itself a blank, where each of them may count.
            if (!IsBlankChar(sep))
                while (i < n && line[i] == L' ')
                    ++i;
            if (i < n && line[i] == sep)
                ++i;
            else if (i >= n)
                break;
            // Text straight after a closing quote starts a field of its own: "a"b,c gives a, b and
            // c.
            continue;
        }
        const size_t next = line.find(sep, i);
        if (next == std::wstring::npos) {
            fields.push_back(TrimBlanks(line.substr(std::min(i, n))));
            break;
        }
        fields.push_back(TrimBlanks(line.substr(i, next - i)));
        i = next + 1;
    }
    return fields;
}

// Guesses the separator from the first line. After a quoted first field it is the character behind
// the closing quote; otherwise it is the first tab, space, quote, comma or semicolon found. It
// fails when the line holds a single field, as there is nothing to split by.
bool FindSeparator(const std::wstring& first, wchar_t& sep)
{
    if (!first.empty() && first[0] == L'"') {
        const size_t close = first.find(L'"', 1);
        if (close == std::wstring::npos || close + 1 >= first.size())
            return false;
        sep = first[close + 1];
        // A blank here may only be padding, so a tab, comma or semicolon behind the spaces wins:
        // "a" ; "b" gives the semicolon, while "a" "b" keeps the space.
        if (IsBlankChar(sep)) {
            size_t k = close + 2;
            while (k < first.size() && first[k] == L' ')
                ++k;
            if (k < first.size() && (first[k] == L'\t' || first[k] == L',' || first[k] == L';'))
                sep = first[k];
        }
        return true;
    }
    const size_t at = first.find_first_of(L"\t \",;");
    if (at == std::wstring::npos)
        return false;
    sep = first[at];
    return true;
}

}  // namespace

void SurveyPointList::Add(const PointD& point, const std::wstring& name, const std::wstring& comment, bool isBase)
{
    // North changes sign on the way into the survey list, so its points are mirrored against those
    // of the plain point list.
    points.push_back({point.east, point.elevation, -point.north});
    names.push_back(name);
    comments.push_back(comment);
    // baseNumber is the count of points up to and including the latest base point. With labels P1,
    // P2, P3, P4, P1 it ends at 5, so the boundary takes in the return to the first point.
    if (isBase)
        baseNumber = static_cast<int>(points.size());
}

void SurveyPointList::AddFromLabel(const PointD& point, const std::wstring& label, const std::wstring& comment)
{
    // Only labels starting with a capital P belong to the survey; other rows stay plain points.
    if (label.empty() || label[0] != L'P')
        return;
    // Names are numbered afresh in the order of arrival, so a third entry labelled P7 is stored as
    // P3. The number in the label only tells whether the point is a base point, which is the case
    // for 1.
    wchar_t name[32];
    std::swprintf(name, 32, L"P%d", static_cast<int>(names.size()) + 1);
    Add(point, name, comment, std::wcstol(label.c_str() + 1, nullptr, 10) == 1);
}

// Reads the number at the start of a field and ignores what follows it. Returns false, leaving
// value as it was, when the text is empty or its first character cannot begin a number.
bool ParseFieldValue(const std::wstring& text, double& value)
{
    if (text.empty())
        return false;
    const wchar_t c = text[0];
    if (!(std::iswdigit(c) || c == L'+' || c == L',' || c == L'-' || c == L'.'))
        return false;
    // A comma is the decimal mark only when the text has no dot, so 12,5 reads as 12.5.
    const bool commaDecimal = text.find(L'.') == std::wstring::npos;
    std::string ascii;
    for (wchar_t ch : text) {
        // Reading stops at the first character outside ASCII, such as a degree sign after the
        // digits.
        if (ch > 127)
            break;
        ascii.push_back(commaDecimal && ch == L',' ? '.' : static_cast<char>(ch));
    }
    const char* begin = ascii.c_str();
    const char* end = begin + ascii.size();
    bool negative = false;
    // std::from_chars takes no leading plus, so the sign is removed here and put back on the
    // result.
    if (begin < end && (*begin == '+' || *begin == '-')) {
        negative = *begin == '-';
        ++begin;
    }
    double v = 0.0;
    const auto result = std::from_chars(begin, end, v, std::chars_format::general);
    // A field that starts like a number but holds none (a lone "-", a lone ",") reads 0, as the
    // string-to-number conversion of the text gives it.
    if (result.ec == std::errc::invalid_argument)
        v = 0.0;
    if (result.ec == std::errc::result_out_of_range)
        v = HUGE_VAL;
    value = negative ? -v : v;
    return true;
}

// Appends to points but replaces header. The columns come in and go out by reference, and false
// means that there were no lines or no separator; a list without a valid row still returns true.
bool ReadPointsTextData(const std::string& name, const std::string& bytes, std::vector<PointD>& points,
                        std::vector<std::wstring>& header, int& x, int& y, int& z, SurveyPointList* surveyPoints)
{
    const std::wstring text = DecodeText(bytes);
    std::vector<std::wstring> lines;
    size_t at = 0;
    int skipped = 0;
    // Lines end at a line feed, with a carriage return before it removed. A line feed at the very
    // end of the text adds no empty line.
    while (at < text.size()) {
        size_t end = text.find(L'\n', at);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        // A line this long is no point row; cut, its tail would read as one.
        if (line.size() > kMaxLine) {
            ++skipped;
            continue;
        }
        size_t lead = 0;
        while (lead < line.size() && line[lead] == L' ')
            ++lead;
        line.erase(0, lead);
        // Doubled quotes are removed before splitting, where the first of a pair would pass for
        // the closing quote. An empty quoted field becomes a plain empty one: "",5 turns into ,5.
        for (size_t q = line.find(L"\"\""); q != std::wstring::npos; q = line.find(L"\"\"", q))
            line.erase(q, 2);
        lines.push_back(std::move(line));
    }
    if (skipped)
        Log("Skipped %d lines longer than %zu characters in %s", skipped, kMaxLine, name.c_str());
    if (lines.empty()) {
        Log("No data found in %s", name.c_str());
        return false;
    }
    wchar_t sep = 0;
    if (!FindSeparator(lines[0], sep)) {
        Log("Unable to determine CSV file separator: %s", name.c_str());
        return false;
    }
    Log("Separator is 0x%X", static_cast<unsigned>(sep));
    header = SplitFields(lines[0], sep);
    const bool isQLevel = ResolveElevationColumns(header, header.size(), x, y, z);
    Log("Importing points from columns: x=%d, y=%d, z=%d", x, y, z);

    int imported = 0;
    // The first line is read again as a row, so a list without a header loses no point.
    for (const std::wstring& line : lines) {
        const std::vector<std::wstring> fields = SplitFields(line, sep);
        PointD p;
        const RowValue row = ReadElevationRow(fields, x, y, z, p);
        // Only Invalid rows are logged; other rows that are not Valid are passed over silently.
        if (row == RowValue::Invalid)
            Log("Ignoring invalid point at row %s", WideToUtf8(fields[0]).c_str());
        if (row != RowValue::Valid)
            continue;
        points.push_back(p);
        ++imported;
        if (isQLevel && surveyPoints)
            surveyPoints->AddFromLabel(p, fields[0], fields.size() >= 5 ? fields[4] : std::wstring());
    }
    Log("Import finished: %d points imported", imported);
    return true;
}

bool ImportPointsFromText(const std::string& path, std::vector<PointD>& points, std::vector<std::wstring>& header,
                          int& x, int& y, int& z, SurveyPointList* surveyPoints)
{
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st{};
    // Only a regular file has a size that tells how much to read, and the limit is tested before
    // memory is taken for it.
    bool ok = fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= kMaxFileBytes;
    if (ok) {
        bytes.resize(size_t(st.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            // A read broken off by a signal is repeated and does not count as a failure.
            if (got < 0 && errno == EINTR)
                continue;
            // Zero bytes before the expected size means that the file became shorter meanwhile,
            // which fails the import rather than leaving zero bytes at the end.
            ok = got > 0;
            done += got > 0 ? size_t(got) : 0;
        }
    }
    if (fd >= 0)
        ::close(fd);
    if (!ok) {
        Log("Error reading %s", path.c_str());
        return false;
    }
    return ReadPointsTextData(path, bytes, points, header, x, y, z, surveyPoints);
}

bool ReadPointsText(const std::string& path, std::vector<PointD>& points, std::vector<std::wstring>& header, int& x,
                    int& y, int& z, QLevelData* qlevel)
{
    return ImportPointsFromText(path, points, header, x, y, z, qlevel);
}
