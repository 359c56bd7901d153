// Editing a picture of the program's data in the picture editor, both programs for real on an X
// server (xvfb-run): the design program's EditPicture exports a JPEG of data\textures\ground,
// starts the editor beside it (the editor's library with a scripted hand: one stroke, then
// save, or close and answer No) and waits; the saved picture comes back under the custom-data
// folder as a BMP with the stroke, the exchange files are gone, and the design program loads
// the new picture. Closed with No, nothing comes back.
#include "app/App.h"
#include "app/AppWin.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "render/Texture.h"
#include "app/tests-gui/RunFrames.h"
#include "app/tests-gui/SkipGreetings.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path TestProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::set<fs::path> FilesIn(const fs::path& folder)
{
    std::set<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        files.insert(entry.path());
    return files;
}

class PictureEditSession : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A white JPEG in the program's ground textures (this test's data folder is its own).
        const fs::path ground = TestProgramFolder() / "data" / "textures" / "ground";
        fs::create_directories(ground);
        QImage white(200, 150, QImage::Format_RGB32);
        white.fill(Qt::white);
        ASSERT_TRUE(white.save(QString::fromStdString((ground / "Meadow.jpg").string()), "JPG", 95));
        SkipGreetingWindows();
        ASSERT_TRUE(App::InitInstance({}));
        RunFrames(300);
    }

    // The program's own end: its frame and views go while the window system is still there.
    static void TearDownTestSuite() { App::ExitInstance(); }

    static std::wstring Picture() { return ProgramFolder() + L"data\\textures\\ground\\Meadow.jpg"; }
    static std::wstring Offered() { return App::DefaultFolders(10) + L"textures\\ground\\Custom\\Meadow.bmp"; }
    static fs::path Temp() { return NativePath(App::DefaultFolders(10) + L"temp\\"); }
};

TEST_F(PictureEditSession, StrokeSavedInTheEditorComesBackAsTheCustomCopy)
{
    std::error_code error;
    fs::remove(NativePath(Offered()), error);
    const std::set<fs::path> before = FilesIn(Temp());
    setenv("SODWICK_SCRIPTED_EDITOR", "save", 1);
    const std::wstring saved = AppWin::EditPicture(Picture(), false);
    EXPECT_EQ(saved, Offered());
    // The working copy and the result file went with the exchange.
    EXPECT_EQ(FilesIn(Temp()), before);

    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString(NativePath(Offered()).string())));
    ASSERT_EQ(picture.size(), QSize(200, 150));
    EXPECT_EQ(QColor(picture.pixel(100, 75)).rgb() & 0xFFFFFF, 0xFF0000u); // the stroke
    EXPECT_EQ(QColor(picture.pixel(5, 5)).rgb() & 0xFFFFFF, 0xFFFFFFu);

    // The design program takes the new picture as a texture.
    const Texture* texture = App::LoadTexture(saved);
    ASSERT_NE(texture, nullptr);
    size_t pitch = 0;
    if (const uint8_t* pixels = texture->Pixels(&pitch)) {
        // Its middle is the stroke's red (B, G, R, A in memory), whatever size it was brought to.
        const uint8_t* middle = pixels + (texture->height / 2) * pitch + (texture->width / 2) * 4;
        EXPECT_GT(middle[2], 200);
        EXPECT_LT(middle[1], 60);
    }
}

TEST_F(PictureEditSession, EditorClosedWithNoGivesNothingBack)
{
    std::error_code error;
    fs::remove(NativePath(Offered()), error);
    const std::set<fs::path> before = FilesIn(Temp());
    setenv("SODWICK_SCRIPTED_EDITOR", "discard", 1);
    EXPECT_EQ(AppWin::EditPicture(Picture(), false), L"");
    EXPECT_EQ(FilesIn(Temp()), before);
    EXPECT_FALSE(fs::exists(NativePath(Offered())));
}

} // namespace
