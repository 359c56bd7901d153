#pragma once

// Small text operations used across the program: conversions, bounded copies, URL escaping,
// case-insensitive search and sets, texts built from string-table entries, the shared text
// pool, copy-number removal and the number-to-text conversion of the property writers.
// 8-bit text is UTF-8 here (it takes the place of the ANSI code page).
#include "core/TextCompare.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// White space as the platform's wide-character space test sees it.
bool IsWideSpace(wchar_t c);
std::wstring_view TrimWide(std::wstring_view text);

struct LessNoCase
{
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};
using TextSetNoCase = std::map<std::wstring, std::wstring, LessNoCase>;

// "%.*f" without the process locale: "." is always the decimal point.
std::string FormatFixed(double value, int decimals);
// The leading number of a text as C's strtod reads it in the "C" locale (leading white space
// and a sign allowed, trailing text ignored); 0 when there is none. `used` receives the
// number of characters read.
double ReadLeadingNumber(std::wstring_view text, size_t* used = nullptr);
std::wstring AsciiToWide(std::string_view ascii);
// A plain decimal at p ("-12.5", "3", "0.25": an optional minus, digits, an optional point and
// digits; no blanks, plus, exponent or words) read as float, rounded as strtof rounds it in the
// "C" locale. p moves past the characters taken (at most 60: the rest of a longer run of digits is
// left over); false when they are no such number, and the caller's general reader decides.
bool ReadPlainDecimal(const wchar_t*& p, const wchar_t* end, float& value);

// Converts at most size - 1 bytes of UTF-8 (never splitting a character) and terminates.
void ToNarrow(char* destination, const wchar_t* text, size_t size);
void CopyText(wchar_t* destination, const wchar_t* text, size_t size);
std::wstring ToWide(std::string_view text);
std::string ToNarrowString(std::wstring_view text);

// Escapes the characters that do not survive transport in a URL (blanks, quotes, angle and
// curly brackets, ..., and non-ASCII as UTF-8 bytes) up to the query or fragment; the text
// unchanged when the result would exceed 2082 characters.
std::wstring EscapeUrl(std::wstring_view text);
// First position of the pattern in the text without regard to case; null when none.
const wchar_t* StrStrNoCase(const wchar_t* text, const wchar_t* pattern);

// The first text used as a format ("%s" and "%%") with the second as its argument.
std::wstring LoadStringWithArg(uint32_t formatId, uint32_t argId);
// Fill a string-table text without handing it to printf: the first "%s" (or "%d", "%u", "%i")
// becomes the argument and "%%" becomes "%"; other "%" sequences stay as they are.
std::wstring FormatWithText(std::wstring_view format, std::wstring_view argument);
std::wstring FormatWithNumber(std::wstring_view format, long long number);
// A string-table format for swprintf: its "%s" become "%ls", which take wide texts there.
std::wstring WidePrintfFormat(std::wstring_view format);

std::wstring GetAppString(uint32_t index);
int FindAppStringIndex(const std::vector<uint32_t>& indices, std::wstring_view text);
bool InsertUniqueText(TextSetNoCase& set, const std::wstring& text);

// "Oak Tree-2" becomes "Oak Tree"; a one-character name is never emptied.
void TrimNumberSuffix(std::wstring& text);
// The value by "%.6f" with trailing zeros (and then the point) removed, followed by the
// separator unless it is 0. The text lives in a buffer of the calling thread that the next call
// overwrites.
const wchar_t* FloatToText(float value, wchar_t separator);
// FloatToText's text appended to the caller's.
void AppendFloatText(std::wstring& text, float value, wchar_t separator);
// The values by FloatToText, each followed by a comma but the last, which is followed by the
// separator (unless it is 0).
std::wstring FloatsToText(const float* values, size_t count, wchar_t separator);
