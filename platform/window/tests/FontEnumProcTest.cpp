// The rules by which reported font faces enter the program's font list.
#include "platform/window/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds seven reported faces one by one into a single list, where only the first Arial may remain.
TEST(FontEnumProc, KeepsEachOutlineFaceOnceAndDropsVerticalAndPrinterFaces)
{
    struct Face
    {
        const wchar_t* name;
        bool outline;
    };
    const Face reported[] = {
        {L"Arial", true},  {L"zwadobef", true}, {L"@Arial", true},     {L"ARIAL", true},
        {L"Fixed", false}, {L"ZWAdobeF", true}, {L"@MS Mincho", true},
    };
    std::vector<std::wstring> list;
    // The answer is 1 for dropped faces too; ARIAL adds nothing because Arial is already listed,
    // whatever the case.
    for (const Face& f : reported)
        EXPECT_EQ(FontEnumProc(f.name, f.outline, list), 1) << f.name;
    EXPECT_EQ(list, std::vector<std::wstring>{L"Arial"});
}

} // namespace
