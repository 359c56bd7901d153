// The picture import wizard: the remembered type, the way through its pages for plants, symbols
// and the rest, the proposed copy and its folder named by what the picture holds, and Finish, which
// copies the picture byte for byte, writes a plant's information beside it and, for the terrain
// type, offers the new ground.
#include "app/tests/LogCapture.h"
#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/UserProfile.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "import/PictureWizard.h"
#include "import/SymbolCreationWizard.h"
#include "import/WizardDestination.h"
#include "import/tests/KeptCommands.h"
#include "import/tests/PictureDefaults.h"
#include "plants/PlantInfoWizPage.h"
#include "platform/window/DialogScript.h"
#include "platform/window/FileDialog.h"
#include "platform/window/WindowMessages.h"
#include "terrain/Terrain.h"
#include "zezav/InstallCustomPicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string.
std::string PictureWizardBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The host's answer to every question box, each box logged.
struct PictureWizardAnswers : KeptCommands
{
    PictureWizardAnswers(Scene* open, int answer) : KeptCommands(open), answer(answer) {}
    // Writes the id to the log before answering, which lets a test find "Message box" and the
    // number in a LogCapture. Every question gets the same answer, so a test that needs both Yes
    // and No builds two hosts.
    int MessageBoxRes(int stringId, std::wstring_view, uint32_t, WindowHandle) override
    {
        Log("Message box %d", stringId);
        return answer;
    }
    int answer;
};

// Adds the designer's string table to the design fixture. The base SetUp runs first, then the
// table is loaded.
class PictureWizardTest : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        StringTable::LoadProgram("designer");
    }
    // The wizard's pages wired as the frame builds them.
    struct Pages
    {
        // The later pages hold pointers to the earlier ones, so the members must stay in this
        // order and a Pages object must not be copied: the copy's pages would still point into the
        // first object.
        PicWizPage2 type;
        SymbolTypeWizPage symbol{L"Picture Import Wizard"};
        PicWizPage3 picture{&type};
        PlantInfoWizPage info{L"Picture Import Wizard"};
        // Reads the type, the symbol kind and the source picture from the other pages, and passes
        // the plant's name on to the information page. Tests therefore set those fields before
        // they call OnSetActive or OnWizardNext here.
        PicWizPage4 destination{&type, &symbol, &picture, &info};
        PicWizPage5 finish{&type, &picture, &destination, &info};
    };
};

} // namespace

TEST_F(PictureWizardTest, TheFirstRunShowsTheFillTypeAndAStoredTypeOutsideTheTableToo)
{
    DataFolders folders;
    // The table runs from 0 to 17. The rows try both its ends, one value inside, and values below
    // and above it, with 18 as the first one too high; whatever falls outside is shown as 11.
    const struct
    {
        long stored;
        int shown;
    } cases[] = {{-100, 11}, {25, 11}, {-1, 11}, {18, 11}, {0, 0}, {6, 6}, {17, 17}};
    {
        // Has to come before the loop, whose first write would leave a stored value behind.
        PicWizPage2 fresh;
        fresh.ReadStoredType();
        EXPECT_EQ(fresh.type, 11) << "nothing stored";
    }
    for (const auto& c : cases) {
        AppProfile::WriteInt("Settings", "PicWizardType", int(c.stored));
        PicWizPage2 page;
        page.ReadStoredType();
        EXPECT_EQ(page.type, c.shown) << c.stored;
    }
    // The type chosen is the one the next run shows.
    PicWizPage2 page;
    page.type = 13;
    // Leaving the page is what stores the type; setting the field alone does not.
    page.OnLeave();
    // The fallback of -5 is no value used here, so a setting that was never written could not pass
    // for a stored one.
    EXPECT_EQ(AppProfile::GetInt("Settings", "PicWizardType", -5), 13);
    PicWizPage2 next;
    next.ReadStoredType();
    EXPECT_EQ(next.type, 13);
}

TEST_F(PictureWizardTest, SymbolsGoThroughTheSymbolPagePlantsThroughThePlantInformation)
{
    DataFolders folders;
    // Type 16 has 4402 between the type and picture pages in both directions. Type 6 has 4035
    // between the destination and finish pages. The other types, among them both ends of the
    // range, pass neither.
    const struct
    {
        int type;
        int nextFromType, backFromPicture, backFromFinish;
    } cases[] = {
        {16, 4402, 4402, 2219}, {6, 4039, 4038, 4035}, {11, 4039, 4038, 2219}, {17, 4039, 4038, 2219},
        {0, 4039, 4038, 2219},
    };
    for (const auto& c : cases) {
        // New pages for each row, so that a destination set in one row cannot satisfy the check
        // for an empty one in the next.
        Pages pages;
        pages.type.type = c.type;
        EXPECT_EQ(pages.type.OnWizardNext(), c.nextFromType) << c.type;
        EXPECT_EQ(pages.picture.OnWizardBack(), c.backFromPicture) << c.type;
        EXPECT_EQ(pages.finish.OnWizardBack(), c.backFromFinish) << c.type;
        // -1 keeps the wizard on the page. It is checked before the destination is filled in,
        // because the same call succeeds afterwards.
        EXPECT_EQ(pages.destination.OnWizardNext(), -1) << "no destination yet, type " << c.type;
        // Sets the field directly, without SetDestination, as only the page order is under test.
        // The path still lies in the folder of the row's type.
        pages.destination.destination = GetCustomPictureFolder(c.type) + L"a.tga";
        EXPECT_EQ(pages.destination.OnWizardNext(), c.type == 6 ? 4035 : 2220) << c.type;
    }
    Pages pages;
    EXPECT_EQ(pages.picture.OnWizardNext(), -1) << "no picture yet";
}

TEST_F(PictureWizardTest, APlantPictureIsProposedUnderItsNameAndKindAndTheNameIsTheCommonName)
{
    DataFolders folders;
    Pages pages;
    pages.type.type = 6;
    pages.picture.source = L"/home/ann/Pictures/Red rose?.jpg";
    // Showing the page proposes the copy and makes its folder, but does not write the picture.
    pages.destination.OnSetActive();
    const std::wstring folder = CustomDataFolder() + L"plant_picture\\Custom\\";
    EXPECT_EQ(pages.destination.customFolder, folder);
    // Not yet readable: its own extension names it.
    EXPECT_EQ(pages.destination.destination, folder + L"Red rose?.jpg");
    // The shown name is the path without its folder and extension. The question mark is still
    // there, since only the plant's common name is cleaned.
    EXPECT_EQ(pages.destination.ShownName(), L"Red rose?");
    EXPECT_TRUE(std::filesystem::is_directory(NativePath(folder)));
    EXPECT_FALSE(std::filesystem::exists(NativePath(pages.destination.destination))) << "nothing written yet";
    // This step fills in the common name on the information page, so it must come before the check
    // below.
    ASSERT_EQ(pages.destination.OnWizardNext(), 4035);
    // The characters a file name cannot hold go, and the ends are trimmed.
    EXPECT_EQ(pages.info.commonName, L"Red rose");

    // Back from a later page and shown again, the destination keeps its name, even for another
    // picture, whose kind it then names.
    pages.picture.source = L"/home/ann/Pictures/tulip.png";
    pages.destination.OnSetActive();
    // The stem comes from the first picture and the extension from the second: "Red rose?" with
    // .png.
    EXPECT_EQ(pages.destination.destination, folder + L"Red rose?.png");
}

TEST_F(PictureWizardTest, ASymbolGoesToThePlantOrTheOtherSymbolFolder)
{
    DataFolders folders;
    // The symbol kind alone picks the folder here; the type stays 16 in both rows.
    for (const auto& [kind, folder] : {std::pair{int(SymbolTypeWizPage::kPlant), L"symbol\\plant\\Custom\\"},
                                       std::pair{int(SymbolTypeWizPage::kOther), L"symbol\\other\\Custom\\"}}) {
        Pages pages;
        pages.type.type = 16;
        // Must be set before the page is shown, because the folder is chosen in OnSetActive.
        pages.symbol.type = kind;
        pages.picture.source = L"/home/ann/north.png";
        pages.destination.OnSetActive();
        EXPECT_EQ(pages.destination.destination, CustomDataFolder() + folder + L"north.png") << kind;
    }
    // Another type keeps its own folder whatever the symbol page holds.
    Pages pages;
    // Type 13 with a plant symbol still set, as happens when the user goes back from the symbol
    // page and chooses another type.
    pages.type.type = 13;
    pages.symbol.type = SymbolTypeWizPage::kPlant;
    EXPECT_EQ(pages.destination.FolderOfType(), CustomDataFolder() + L"rock\\Custom\\");
}

TEST_F(PictureWizardTest, ADestinationOutsideTheTypeFolderIsRefused)
{
    DataFolders folders;
    KeptCommands host(scene);
    ScopedHost<DesignHost> guard(host);
    Pages pages;
    pages.type.type = 5;
    // No source picture is set, so nothing is proposed and the destination is still empty when the
    // refusals are checked.
    pages.destination.OnSetActive();
    const std::wstring folder = CustomDataFolder() + L"picture\\Custom\\";
    // Three ways to be outside: an unrelated folder, a path that begins with the right folder but
    // climbs out through "..", and a neighbour whose name merely begins with "Custom". A plain
    // comparison of the leading text would let the second through, and the third too if it stopped
    // before the separator.
    for (const std::wstring& outside : {FromNativePath((folders.Root() / "elsewhere.tga").string()),
                                       folder + L"..\\escaped.tga", CustomDataFolder() + L"picture\\Custom2\\x.tga"}) {
        // A new capture for each path, so a message from an earlier round cannot pass for this
        // one's.
        LogCapture capture;
        EXPECT_FALSE(pages.destination.SetDestination(outside)) << NativePath(outside);
        EXPECT_NE(capture.Text().find(L"Message box 6570"), std::wstring::npos);
        // A refused path must leave the field untouched, and the wizard then cannot go on.
        EXPECT_TRUE(pages.destination.destination.empty());
        EXPECT_EQ(pages.destination.OnWizardNext(), -1);
    }
    // A subfolder of the type's folder is accepted, and the shown name leaves it out.
    EXPECT_TRUE(pages.destination.SetDestination(folder + L"Pets\\dog.tga"));
    EXPECT_EQ(pages.destination.ShownName(), L"dog");
    EXPECT_EQ(pages.destination.OnWizardNext(), 2220);
}

TEST_F(PictureWizardTest, FinishCopiesAPlantPictureWithItsInformationAndMakesItThePlantDefault)
{
    DataFolders folders;
    KeptCommands host(scene);
    ScopedHost<DesignHost> guard(host);
    const std::filesystem::path source = folders.Root() / "rose.jpg";
    // The text is joined as a second string because a hex escape takes in every hex digit that
    // follows: written as one literal, the "a" would become part of \xE0.
    const std::string bytes = std::string("\xFF\xD8\xFF\xE0", 4) + "a rose, not converted";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the wizard reads it.
    std::ofstream(source, std::ios::binary) << bytes;
    Pages pages;
    pages.type.type = 6;
    pages.picture.source = FromNativePath(source.string());
    pages.destination.OnSetActive();
    // Going through Next and not straight to Finish gives the information page its common name, as
    // in a real run.
    ASSERT_EQ(pages.destination.OnWizardNext(), 4035);
    ASSERT_TRUE(pages.finish.OnWizardFinish());
    const std::wstring copy = CustomDataFolder() + L"plant_picture\\Custom\\rose.jpg";
    EXPECT_EQ(pages.destination.destination, copy);
    // The bytes after the signature are no real JPEG, so a copy made by decoding and saving again
    // could not match.
    EXPECT_EQ(PictureWizardBytes(NativePath(copy)), bytes);
    EXPECT_TRUE(std::filesystem::exists(NativePath(CustomDataFolder() + L"plant_picture\\Custom\\rose.inf")));
    // Both sides are compared as full paths and without regard to case, so the default may be
    // stored in a shorter form. Row 13 would read "(none)" if it had no value.
    EXPECT_EQ(CompareNoCase(ResolvePath(ClassDefaultRow(ClassIds::Plant, 13)), copy), 0);
    EXPECT_TRUE(scene->modified);
}

TEST_F(PictureWizardTest, AFailedCopyRefusesFinishAndAnOtherTypeWritesNoPlantInformation)
{
    DataFolders folders;
    KeptCommands host(scene);
    ScopedHost<DesignHost> guard(host);
    Pages pages;
    pages.type.type = 5;
    pages.picture.source = FromNativePath((folders.Root() / "missing.jpg").string());
    pages.destination.OnSetActive();
    // The source does not exist, so the copy fails. Finish must report this and leave no empty
    // file under the proposed name.
    EXPECT_FALSE(pages.finish.OnWizardFinish());
    EXPECT_FALSE(std::filesystem::exists(NativePath(pages.destination.destination)));

    const std::filesystem::path source = folders.Root() / "dog.png";
    std::ofstream(source, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << "dog";
    pages.picture.source = FromNativePath(source.string());
    // The page is not shown again after the source changed, so Finish itself has to correct the
    // extension: the destination still ended in .jpg and the copy ends in .png.
    ASSERT_TRUE(pages.finish.OnWizardFinish());
    // The name proposed for the first picture stays and takes the second, named as the PNG it is.
    const std::wstring copy = CustomDataFolder() + L"picture\\Custom\\missing.png";
    // Skips the 8 signature bytes. If the copy were missing, the string would be empty and substr
    // would throw, which fails the test too.
    EXPECT_EQ(PictureWizardBytes(NativePath(copy)).substr(8), "dog");
    EXPECT_FALSE(std::filesystem::exists(NativePath(CustomDataFolder() + L"picture\\Custom\\missing.jpg")));
    EXPECT_FALSE(std::filesystem::exists(NativePath(CustomDataFolder() + L"picture\\Custom\\missing.inf")));
}

TEST_F(PictureWizardTest, ATerrainPictureIsOfferedAsTheGroundUnlessItIsTheGroundAlready)
{
    DataFolders folders;
    Terrain* terrain = scene->GetTerrain();
    ASSERT_NE(terrain, nullptr);
    const std::filesystem::path source = folders.Root() / "lawn.jpg";
    std::ofstream(source, std::ios::binary) << "\xFF\xD8\xFF\xE0 lawn";
    // No comes first and Yes last on purpose: the second pass leaves the picture as the ground,
    // and the last part of the test depends on that.
    for (const int answer : {7 /* No */, 6 /* Yes */}) {
        PictureWizardAnswers host(scene, answer);
        ScopedHost<DesignHost> guard(host);
        // Puts the old ground back before each pass, so that the imported picture is not yet the
        // ground and the question is due.
        terrain->SetTexturePath("data\\terrain\\terrain5.jpg");
        Pages pages;
        pages.type.type = 17;
        pages.picture.source = FromNativePath(source.string());
        pages.destination.OnSetActive();
        // Started just before Finish, so it holds only what Finish logs.
        LogCapture capture;
        ASSERT_TRUE(pages.finish.OnWizardFinish());
        EXPECT_NE(capture.Text().find(L"Message box 6187"), std::wstring::npos) << answer;
        // The terrain keeps its path as UTF-8, so it is widened before it is compared with the
        // wizard's wide paths.
        const std::wstring now = Utf8ToWide(terrain->GetTexturePath());
        if (answer == 6) {
            EXPECT_EQ(CompareNoCase(ResolvePath(now), pages.destination.destination), 0) << NativePath(now);
        } else {
            EXPECT_EQ(now, L"data\\terrain\\terrain5.jpg");
        }
    }
    // The new ground once taken, importing it again asks nothing.
    PictureWizardAnswers host(scene, 6);
    ScopedHost<DesignHost> guard(host);
    Pages pages;
    pages.type.type = 17;
    pages.picture.source = FromNativePath(source.string());
    pages.destination.OnSetActive();
    LogCapture capture;
    ASSERT_TRUE(pages.finish.OnWizardFinish());
    EXPECT_EQ(capture.Text().find(L"Message box 6187"), std::wstring::npos);
}

TEST_F(PictureWizardTest, TheCopyIsNamedByTheSignatureOfWhatItHolds)
{
    DataFolders folders;
    // Each format's own first bytes, under a name that says otherwise or nothing.
    const struct
    {
        const char* name;
        // Rows with zero bytes inside the part that matters give an explicit length, because a
        // string made from a bare literal ends at its first zero. The rows without a length are
        // cut there, but their signatures lie before it.
        std::string bytes;
        // The extension expected is in lower case even where the source's name is not: photo.JPEG
        // gives .jpg and truck.TGA gives .tga. Without a known signature the file's own picture
        // extension counts, and .tga stands in when there is none, as for noname and notes.pdf.
        const wchar_t* extension;
    } cases[] = {
        {"icon.tga", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), L".png"},
        {"photo.tga", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10), L".jpg"},
        {"photo.JPEG", std::string("\xFF\xD8\xFF\xDB\0\x43", 6), L".jpg"},
        {"paint.png", "BM\x36\0\0\0", L".bmp"},
        {"cube.jpg", "DDS \x7C\0\0\0", L".dds"},
        {"scan.tga", std::string("II*\0\x08\0\0\0", 8), L".tif"},
        {"scan2.tga", std::string("MM\0*\0\0\0\x08", 8), L".tif"},
        {"anim.png", "GIF89a\x01\0", L".gif"},
        // No signature: a TGA keeps its name, and so does one too short to tell.
        {"truck.TGA", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x01\0\x01\0\x18\0", 18), L".tga"},
        {"dot.png", "B", L".png"},
        {"noname", std::string("\0\0\x02\0\0\0", 6), L".tga"},
        {"notes.pdf", std::string("\0\0\x02\0", 4), L".tga"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = folders.Root() / c.name;
        std::ofstream(path, std::ios::binary) << c.bytes;
        const std::wstring source = FromNativePath(path.string());
        EXPECT_EQ(PictureContentExtension(source), c.extension) << c.name;
        // The folder and the stem both hold dots, so only the text after the last dot may be
        // replaced: a.b.tga becomes a.b.png for the first row.
        const std::wstring copy = CustomDataFolder() + L"picture\\Custom\\v1.2\\a.b.tga";
        EXPECT_EQ(NamedByContent(copy, source), CustomDataFolder() + L"picture\\Custom\\v1.2\\a.b" + c.extension)
            << c.name;
    }
    // A missing file names itself by its own picture extension; a folder's dot is no extension.
    EXPECT_EQ(PictureContentExtension(L"/nowhere/x.PNG"), L".png");
    // The only dot lies before the last separator, so the extension is added to the name and the
    // folder is left alone.
    EXPECT_EQ(NamedByContent(L"C:\\pics.d\\copy", L"/nowhere/x.bmp"), L"C:\\pics.d\\copy.bmp");
    // An extension that already names the right kind is kept as typed, capitals included.
    EXPECT_EQ(NamedByContent(L"C:\\pics\\copy.PNG", L"/nowhere/x.png"), L"C:\\pics\\copy.PNG");
}

TEST_F(PictureWizardTest, SetFileNameOffersTheKindThePictureHoldsAndKeepsTheCopyNamedSo)
{
    DataFolders folders;
    KeptCommands host(scene);
    ScopedHost<DesignHost> guard(host);
    const std::filesystem::path source = folders.Root() / "teapots.png";
    std::ofstream(source, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << "teapots";
    Pages pages;
    pages.type.type = 5;
    pages.picture.source = FromNativePath(source.string());
    pages.destination.OnSetActive();
    const std::wstring folder = CustomDataFolder() + L"picture\\Custom\\";
    ASSERT_EQ(pages.destination.destination, folder + L"teapots.png");
    // The user types a name of another kind in the dialog that "Set File Name..." opens.
    DialogScript script;
    // Queued before the command is sent, because the dialog takes its answer while the command is
    // being handled.
    script.AnswerFileDialog(folder + L"kitchen.tga");
    // Sends the button's command to the page, so the handler runs as it does for a real press.
    pages.destination.SendMessage(WM_COMMAND, MakeWParam(PicWizPage4::kSetNameId, 0), 0);
    ASSERT_EQ(script.FileDialogs().size(), 1u);
    const FileDialogRequest& asked = script.FileDialogs()[0];
    EXPECT_TRUE(asked.save);
    EXPECT_NE(asked.defaultExtension.find(L"png"), std::wstring::npos) << asked.defaultExtension;
    // Searching backwards from position 0 can match only at the start, so this checks that the PNG
    // filter is the first one offered.
    EXPECT_EQ(asked.filter.rfind(L"PNG Files (*.png)|*.png|", 0), 0u) << asked.filter;
    // The typed stem is kept and the extension follows the content: kitchen.tga becomes
    // kitchen.png.
    EXPECT_EQ(pages.destination.destination, folder + L"kitchen.png");
    EXPECT_EQ(pages.destination.ShownName(), L"kitchen");
    ASSERT_TRUE(pages.finish.OnWizardFinish());
    EXPECT_EQ(PictureWizardBytes(NativePath(folder + L"kitchen.png")).substr(8), "teapots");
    EXPECT_FALSE(std::filesystem::exists(NativePath(folder + L"kitchen.tga")));
}
