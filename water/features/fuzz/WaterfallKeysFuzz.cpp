// Waterfall and fountain sections, and the marker names of their models, come from files of any
// origin: they must load and build their water without a crash and without a NaN in it.
#include "core/Log.h"
#include "document/PersistStream.h"
#include "document/fuzz/FuzzHome.h"
#include "water/features/Fountain.h"
#include "water/features/Waterfall.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {
void WaterfallFuzzCheck(bool ok)
{
    if (!ok)
        std::abort();
}

bool WaterfallFuzzFinite(const Box3& b)
{
    return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.minZ) && std::isfinite(b.maxX) &&
           std::isfinite(b.maxY) && std::isfinite(b.maxZ);
}

// Lines "name x y z" after the section are markers of the model.
void WaterfallFuzzMarkers(Waterfall& object, const std::wstring& text)
{
    size_t start = 0;
    int count = 0;
    while (start < text.size() && count < 512) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        const std::wstring line = text.substr(start, end - start);
        start = end + 1;
        const size_t space = line.find(L' ');
        if (space == std::wstring::npos || line.find(L'=') != std::wstring::npos)
            continue;
        Vec3 p{0, 0, 0};
        wchar_t* next = nullptr;
        const wchar_t* at = line.c_str() + space;
        p.x = std::wcstof(at, &next);
        p.y = std::wcstof(next, &next);
        p.z = std::wcstof(next, &next);
        object.HandleModelPart(line.substr(0, space), p, nullptr);
        ++count;
    }
}

void WaterfallFuzzOne(Waterfall& object, const std::wstring& text)
{
    PersistStream in(text);
    object.Load(in);
    WaterfallFuzzMarkers(object, text);
    object.BuildWater();
    for (const auto& element : object.water.elements)
        WaterfallFuzzCheck(element->bounds.minX > element->bounds.maxX || WaterfallFuzzFinite(element->bounds));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetLogMuted(true);
    (void)FuzzHome();
    std::wstring text;
    text.reserve(size);
    for (size_t i = 0; i < size; ++i)
        text.push_back(wchar_t(data[i]));
    Waterfall waterfall;
    WaterfallFuzzOne(waterfall, text);
    Fountain fountain;
    WaterfallFuzzOne(fountain, text);
    return 0;
}
