// The import wizards' destination rule: inside the required folder by its real path parts.
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"
#include "import/WizardDestination.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(WizardDestinationTest, OnlyFilesInTheFolderOrBelowAreAcceptedInTheFoldersSpelling)
{
    TempFolder temp;
    const std::filesystem::path custom = temp / "overlay" / "Custom";
    std::filesystem::create_directories(custom / "Yard");
    std::filesystem::create_directories(temp / "overlay" / "Custom2");
    const std::wstring folder = FromNativePath((custom.string() + "/"));
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(custom);
    auto real = [&](const char* rest) { return FromNativePath((canonical / rest).string()); };

    EXPECT_EQ(PathInRequiredFolder(folder + L"lot.bft", folder), real("lot.bft"));
    // A sub-folder is accepted.
    EXPECT_EQ(PathInRequiredFolder(folder + L"Yard/lot.bft", folder), real("Yard/lot.bft"));
    // Other letter case lands in the real folder.
    const std::wstring lower = FromNativePath((temp / "overlay" / "custom").string()) + L"/lot.bft";
    EXPECT_EQ(PathInRequiredFolder(lower, folder), real("lot.bft"));
    // A prefix that passes a plain string test leads out of the folder: refused.
    EXPECT_EQ(PathInRequiredFolder(folder + L"../../x.bft", folder), L"");
    EXPECT_EQ(PathInRequiredFolder(FromNativePath((temp / "overlay" / "Custom2" / "x.bft").string()), folder), L"");
    // The folder itself is no file.
    EXPECT_EQ(PathInRequiredFolder(folder, folder), L"");
    // A link inside the folder that points out of it is followed and refused.
    std::filesystem::create_directory_symlink(temp.Path(), custom / "out");
    EXPECT_EQ(PathInRequiredFolder(folder + L"out/x.bft", folder), L"");
}
