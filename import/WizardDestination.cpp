/*
 * Checks that a wizard's file lies where it must and gives a copied picture a name that fits its
 * contents. The check compares whole path components once both paths are resolved, and an empty
 * result means refusal. The naming reads the source's first bytes and changes the copy's extension
 * only when it differs.
 */
#include "import/WizardDestination.h"

#include "core/TextCompare.h"
#include "document/PathUtils.h"

#include <cstring>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <system_error>

std::wstring PathInRequiredFolder(const std::wstring& chosen, const std::wstring& folder)
{
    if (chosen.empty() || folder.empty())
        return {};
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::weakly_canonical(NativePath(chosen), ec);
    if (ec)
        return {};
    const std::filesystem::path dir = std::filesystem::weakly_canonical(NativePath(folder), ec);
    if (ec)
        return {};
    auto d = dir.begin(), f = file.begin();
    for (; d != dir.end() && !d->empty(); ++d, ++f)
        if (f == file.end() || CompareNoCase(FromNativePath(f->string()), FromNativePath(d->string())) != 0)
            return {};
    if (f == file.end() || f->empty())
        return {};
    std::filesystem::path result = dir;
    for (; f != file.end(); ++f)
        result /= *f;
    return FromNativePath(result.string());
}

std::wstring PictureContentExtension(const std::wstring& source)
{
    unsigned char head[8] = {};
    std::ifstream in(NativePath(source), std::ios::binary);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A short read puts the stream in a failed state, so the count then comes from gcount; a file
    // that did not open gives 0 and matches no signature.
    const std::streamsize got = in ? std::streamsize(sizeof head) : in.gcount();
    if (got >= 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0)
        return L".png";
    if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
        return L".jpg";
    if (got >= 4 && std::memcmp(head, "DDS ", 4) == 0)
        return L".dds";
    if (got >= 4 && (std::memcmp(head, "II*\0", 4) == 0 || std::memcmp(head, "MM\0*", 4) == 0))
        return L".tif";
    if (got >= 4 && std::memcmp(head, "GIF8", 4) == 0)
        return L".gif";
    if (got >= 2 && head[0] == 'B' && head[1] == 'M')
        return L".bmp";
    std::wstring own = SplitPath(source).ext;
    for (wchar_t& c : own)
        c = wchar_t(std::towlower(wint_t(c)));
    return !own.empty() && GetFileKind(own) == 0 && own != L".bft" && own != L".pdf" ? own : L".tga";
}

std::wstring NamedByContent(const std::wstring& copy, const std::wstring& source)
{
    if (copy.empty())
        return copy;
    const std::wstring extension = PictureContentExtension(source);
    const size_t name = copy.find_last_of(L"\\/");
    const size_t dot = copy.rfind(L'.');
    // A dot counts only after the last separator: Yard.v2\copy gets the extension appended, while
    // Yard\copy.jpg made from a PNG becomes Yard\copy.png.
    const size_t end = dot != std::wstring::npos && (name == std::wstring::npos || dot > name) ? dot : copy.size();
    if (EqualNoCase(std::wstring_view(copy).substr(end), extension))
        return copy;
    return copy.substr(0, end) + extension;
}
