// Photo designs opened by the photo program: the other program's and newer or much older designs
// are refused with the design kept; an older photo design is taken in, said so, renamed to the
// photo extension, marked modified and saved as the current version.
#include "app/App.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "document/DefaultFolders.h"
#include "document/PathUtils.h"
#include "document/tests/DesignFixture.h"
#include "objects/ClassIds.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/DialogScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string PhotoDocumentBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string PhotoDocumentUtf16(std::wstring_view text)
{
    const std::u16string units = WideToUtf16(text);
    return std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2);
}

class PhotoDocument : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        ASSERT_TRUE(StringTable::LoadProgram("zezavplan"));
    }
    fs::path Native(const std::string& name) const { return Home().Path() / name; }
    // A design of the user's own documents folder (11), where a taken-in design keeps its name.
    fs::path Personal(const std::string& name) const
    {
        const fs::path folder = NativePath(DefaultFolders(11));
        fs::create_directories(folder);
        return folder / name;
    }
    std::wstring File(const std::string& name) const { return FromNativePath(Native(name).string()); }
    // A saved empty photo design with its "FileVersion" line replaced.
    void DesignOfVersion(const fs::path& path, const std::wstring& versionLine)
    {
        ASSERT_TRUE(scene->Save(FromNativePath(path.string()), false, true, false, false));
        std::string bytes = PhotoDocumentBytes(path);
        const std::string line = PhotoDocumentUtf16(L"FileVersion=415\r\n");
        const size_t at = bytes.find(line);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, line.size(), PhotoDocumentUtf16(versionLine + L"\r\n"));
        std::ofstream(path, std::ios::binary) << bytes;
    }
    BoxShowingDesignHost boxes;
    ScopedHost<DesignHost> boxesGuard{boxes};
};

} // namespace

TEST_F(PhotoDocument, RefusalsKeepTheDesignAndAnOlderPhotoDesignIsTakenIn)
{
    const struct
    {
        const char* name;
        const wchar_t* line;
        const char* said;
    } refused[] = {
        {"designer.swh", L"FileVersion=515", "Sodwick Designer"},
        {"newer.swh", L"FileVersion=416", "newer version of Sodwick ZezavPlan"},
        {"ancient.swh", L"FileVersion=411", "much older version"},
        {"deluxe.swh", L"FileVersion=315", "Sodwick Landscape Deluxe"},
    };
    for (const auto& c : refused)
        DesignOfVersion(Native(c.name), c.line);
    const fs::path older = Personal("older.swd");
    DesignOfVersion(older, L"FileVersion=414");
    scene->AddObject(static_cast<Object*>(App::CreateControl(ClassIds::ZezavPlant)));
    const size_t objects = scene->Objects().size();
    scene->path = L"Current.swh";
    scene->modified = true;
    {
        DialogScript script;
        for (const auto& c : refused) {
            const size_t asked = script.MessageBoxes().size();
            EXPECT_FALSE(scene->Open(File(c.name), true, true)) << c.name;
            ASSERT_EQ(script.MessageBoxes().size(), asked + 1) << c.name;
            EXPECT_NE(WideToUtf8(script.MessageBoxes().back().text).find(c.said), std::string::npos)
                << c.name << ": " << WideToUtf8(script.MessageBoxes().back().text);
            EXPECT_EQ(scene->Objects().size(), objects) << c.name;
            EXPECT_EQ(scene->path, L"Current.swh") << c.name;
            EXPECT_TRUE(scene->modified) << c.name;
        }

        // 414 with the question: taken in, said so with the program's name, renamed, modified.
        const size_t asked = script.MessageBoxes().size();
        ASSERT_TRUE(scene->Open(FromNativePath(older.string()), true, true));
        ASSERT_EQ(script.MessageBoxes().size(), asked + 1);
        EXPECT_EQ(script.MessageBoxes().back().text.rfind(L"Import complete.", 0), 0u);
        EXPECT_NE(script.MessageBoxes().back().text.find(L"Files created by Sodwick ZezavPlan 2023"),
                  std::wstring::npos);
    }
    EXPECT_EQ(scene->path, FromNativePath(fs::path(older).replace_extension(".swh").string()));
    EXPECT_TRUE(scene->modified);
    ASSERT_TRUE(scene->Save(scene->path, false, true, false, false));
    EXPECT_NE(PhotoDocumentBytes(fs::path(older).replace_extension(".swh")).find(PhotoDocumentUtf16(L"FileVersion=415\r\n")),
              std::string::npos);
}

// A photo design kept as its automatic backup (as a SIGTERM keeps it) carries the photo
// program's extension: kept as ".swd" it would be taken for a 3D design.
TEST_F(PhotoDocument, AnAutomaticBackupCarriesThePhotoExtension)
{
    const fs::path folder = Native("backups");
    settings->AutoBackupDir = FromNativePath(folder.string());
    scene->modified = true;
    scene->autoBackupRequested = true;
    scene->lastBackupTime = -1e30;
    scene->AutoBackup();
    std::vector<std::string> kept;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        kept.push_back(entry.path().filename().string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fs::path(kept[0]).extension(), ".swh") << kept[0];
    EXPECT_NE(kept[0].find("_AutoBackup_0"), std::string::npos) << kept[0];
}
