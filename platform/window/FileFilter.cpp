// Filter texts of the file dialogs.
#include "platform/window/FileDialog.h"

// "Pictures|*.jpg;*.png|All Files (*.*)|*.*||" gives four fields and so two entries, the first
// with two patterns. The views point into the caller's text; only the returned entries own their
// strings.
std::vector<FileFilterEntry> ParseFileFilter(std::wstring_view filter)
{
    // Fields alternate description, pattern; an empty field ends the list ("||").
    std::vector<std::wstring_view> fields;
    size_t start = 0;
    while (start < filter.size()) {
        const size_t bar = filter.find(L'|', start);
        const std::wstring_view field =
            filter.substr(start, bar == std::wstring_view::npos ? bar : bar - start);
        if (field.empty())
            break;
        fields.push_back(field);
        if (bar == std::wstring_view::npos)
            break;
        start = bar + 1;
    }
    std::vector<FileFilterEntry> entries;
    // Steps by pairs, so a last description without a pattern field is dropped: three fields give
    // one entry.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        FileFilterEntry entry{std::wstring(fields[i]), {}};
        const std::wstring_view patterns = fields[i + 1];
        size_t from = 0;
        // Equality is let in for a text ending with ";": it yields one empty pattern, which is
        // dropped. After the last pattern, from is size + 1 and the loop ends.
        while (from <= patterns.size()) {
            const size_t semicolon = patterns.find(L';', from);
            const size_t end = semicolon == std::wstring_view::npos ? patterns.size() : semicolon;
            // "*.bmp; *.tga": the blanks around a pattern are no part of it.
            std::wstring_view pattern = patterns.substr(from, end - from);
            while (!pattern.empty() && pattern.front() == L' ')
                pattern.remove_prefix(1);
            while (!pattern.empty() && pattern.back() == L' ')
                pattern.remove_suffix(1);
            if (!pattern.empty())
                entry.patterns.emplace_back(pattern);
            from = end + 1;
        }
        if (!entry.patterns.empty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

std::wstring BareExtension(std::wstring_view extension)
{
    // Strips leading characters only: "*.*" becomes empty, while "tar.gz" keeps its inner dot.
    while (!extension.empty() && (extension.front() == L'*' || extension.front() == L'.'))
        extension.remove_prefix(1);
    return std::wstring(extension);
}

std::wstring EntryExtension(const FileFilterEntry& entry)
{
    if (entry.patterns.empty())
        return {};
    const std::wstring& first = entry.patterns.front();
    // The shortest match is "*." and one character, such as "*.c".
    if (first.size() < 3 || first.compare(0, 2, L"*.") != 0)
        return {};
    const std::wstring extension = first.substr(2);
    // A wildcard, a path separator or a further dot makes the rest unfit as a suffix: "*.t?a" and
    // "*.tar.gz" both give empty.
    if (extension.find_first_of(L"*?[]./\\") != std::wstring::npos)
        return {};
    return extension;
}
