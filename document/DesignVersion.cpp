#include "document/DesignVersion.h"

#include "core/Edition.h"
#include "document/ProgramIdentity.h"

namespace {
constexpr int kMuchOlder = 6178;
constexpr int kOtherProduct = 8586;
constexpr int kNewer = 8587;
constexpr int kUnsupported = 6167;

// The maker's earlier products, by the hundreds of the versions they wrote.
const wchar_t* EarlierProduct(int hundreds)
{
    return hundreds == 2 ? L"Sodwick Landscape Classic" : L"Sodwick Landscape Deluxe";
}
} // namespace

DesignVersionCheck CheckDesignVersion(uint32_t fileVersion, std::wstring_view fileName)
{
    DesignVersionCheck check;
    const int64_t v = fileVersion;
    check.designVersion = static_cast<int>(v >= 1000 ? v - 1000 : v);
    const int64_t t = check.designVersion >= 1000 ? check.designVersion - 1000 : check.designVersion;
    const int64_t minor = t % 100;
    const Edition& edition = TheEdition();
    const int own = edition.productCode;
    if (t / 100 == own && minor <= static_cast<int64_t>(edition.fileVersion % 100)) {
        check.accepted = minor >= 12;
        if (!check.accepted)
            check.messageId = kMuchOlder;
        return check;
    }
    const int hundreds = check.designVersion / 100;
    if (minor >= 8 && minor <= 11) {
        check.messageId = kMuchOlder;
    } else if (hundreds == 2 || hundreds == 3) {
        check.messageId = kOtherProduct;
        check.argument = EarlierProduct(hundreds);
    } else if (hundreds == 4 || hundreds == 5) {
        // The two design programs share the format; each names the other for its designs.
        check.messageId = hundreds == own ? kNewer : kOtherProduct;
        check.argument = edition.ownName;
        if (hundreds != own)
            check.argument = edition.otherName;
    } else {
        // No version at all (an empty file, a text file under a design's name): the file is no
        // design of any version, which is what the user needs to hear.
        check.messageId = fileVersion == 0 ? kNotADesignMessage : kUnsupported;
        check.argument = fileName;
    }
    check.errorBox = check.messageId != kMuchOlder;
    return check;
}
