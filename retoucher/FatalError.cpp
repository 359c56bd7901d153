#include "retoucher/FatalError.h"

#include "core/Log.h"
#include "core/StringTable.h"
#include "core/TextConv.h"

#include <cstdio>
#include <cstdlib>

namespace retoucher {

namespace {

FatalErrorBox g_box = nullptr;

} // namespace

void SetFatalErrorBox(FatalErrorBox box)
{
    g_box = box;
}

void FatalError(const std::wstring& text)
{
    const std::string line = WideToUtf8(text);
    Log("%s", line.c_str());
    std::fprintf(stderr, "%s\n", line.c_str());
    if (g_box)
        g_box(text, StringTable::Has(6001) ? LoadStr(6001) : std::wstring(L"Error"));
    std::exit(1);
}

} // namespace retoucher
