// Typed measures come straight from the user: every parser must take any text.
#include "core/Caption.h"
#include "core/Measure.h"
#include "core/StringSorter.h"
#include "core/TextConv.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Decodes the fuzzer's bytes into one wide string and passes it through the measure parsers, then
// the sort key and caption helpers; results are dropped, so only a crash or sanitizer report
// counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text =
        Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)ParseLength(text);
    for (int kind = -1; kind <= 20; ++kind)
        (void)ParseValue(kind, text);
    (void)ParseAge(text);
    (void)ParseBearing(text);
    std::wstring withUnit = text;
    AppendDefaultLengthUnit(withUnit);
    (void)MakeNameSortKey(text.c_str());
    std::vector<std::wstring> fields;
    // Passing c_str() ends the text at its first embedded zero character.
    SplitString(text.c_str(), fields, L',');
    (void)ResolveCaption(text);
    (void)AddCaptionIcon(text, true);
    return 0;
}
