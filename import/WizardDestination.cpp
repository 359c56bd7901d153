#include "import/WizardDestination.h"

#include "document/PathUtils.h"

#include <filesystem>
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
