// The custom-picture install: the byte copy into the type's folder, a failed copy that keeps
// the old picture, destinations that would leave the custom-data folder, the type table and
// the class defaults each type feeds.
#include "zezav/InstallCustomPicture.h"

#include "core/StringTable.h"
#include "core/TextCompare.h"
#include "document/DefaultFolders.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "objects/ControlCreator.h"
#include "objects/CreatorRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectTable.h"
#include "objects/properties/DefaultPropsRegistry.h"
#include "objects/properties/PropList.h"
#include "objects/tests/FakeDesignHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a source folder outside the custom-data folder and a file name prefix, both made
// from the process id, so that runs side by side do not meet in the custom folders. Paths that a
// test may create there are listed in m_made for removal.
class CustomPictureInstall : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
    void SetUp() override
    {
        InitDefaultFolders();
        m_source = fs::temp_directory_path() / ("icp-" + std::to_string(getpid()));
        fs::create_directories(m_source);
        m_tag = L"icp" + std::to_wstring(getpid());
    }
    void TearDown() override
    {
        // The error code overloads keep a failed removal from throwing. Some listed paths are
        // never created, which remove accepts, and for a symbolic link it removes the link, not
        // what it points to.
        std::error_code e;
        fs::remove_all(m_source, e);
        for (const fs::path& p : m_made)
            fs::remove(p, e);
    }
    std::wstring WriteSource(const std::string& name, const std::string& bytes)
    {
        const fs::path p = m_source / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return FromNativePath(p.string());
    }
    // A file that cannot be opened reads as an empty string, so a missing copy fails the
    // comparison with the expected bytes.
    static std::string Bytes(const std::wstring& path)
    {
        std::ifstream in(NativePath(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Only composes the path and lists it for removal; no file or folder is made. In process 4711,
    // "rose.tga" becomes icp4711rose.tga in the folder of the type.
    std::wstring Destination(int type, const std::wstring& name)
    {
        const std::wstring d = GetCustomPictureFolder(type) + m_tag + name;
        m_made.push_back(NativePath(d));
        return d;
    }
    // The creator fills its defaults before the registry is searched. This happens again at every
    // read, so the tests also rely on a picture set earlier surviving a repeated InitDefaultProps.
    // Null when the class has no entry.
    static const PropList* Defaults(int classId)
    {
        if (ControlCreator* c = FindCreator(classId))
            c->InitDefaultProps();
        for (const DefaultPropsEntry& e : GetDefaultPropsRegistry())
            if (e.classId == classId)
                return e.table;
        return nullptr;
    }
    // A missing table or row gives "(none)", which cannot be mistaken for a row holding an empty
    // value.
    static std::wstring Row(int classId, int id)
    {
        const PropList* t = Defaults(classId);
        const Prop* r = t ? t->Find(id) : nullptr;
        return r ? r->value : L"(none)";
    }

    FakeDesignHost m_host;
    // Declared after the host it refers to: members are destroyed in reverse order, so the guard
    // goes while the host still exists.
    ScopedHost<DesignHost> m_guard{m_host};
    fs::path m_source;
    std::wstring m_tag;
    std::vector<fs::path> m_made;
};

TEST_F(CustomPictureInstall, APlantPictureIsCopiedByteForByteAndBecomesThePlantDefault)
{
    // JPEG bytes go to a .tga name, so equal bytes show that nothing is converted on the way. The
    // space after \xE0 ends the escape; without it the "a" would be read as another hex digit.
    const std::string jpeg = "\xFF\xD8\xFF\xE0 a rose";
    const std::wstring source = WriteSource("rose.jpg", jpeg);
    const std::wstring dest = Destination(6, L"rose.tga");
    EXPECT_NE(dest.find(L"plant_picture\\Custom\\"), std::wstring::npos);
    ASSERT_TRUE(InstallCustomPicture(6, source, dest, nullptr, nullptr, false, false, true));
    EXPECT_EQ(Bytes(dest), jpeg);
    EXPECT_TRUE(EqualNoCase(Row(ClassIds::Plant, 13), MakeRelativePath(dest)));
}

TEST_F(CustomPictureInstall, AFailedCopyKeepsTheOldPicture)
{
    const std::wstring dest = Destination(5, L"old.tga");
    // The folder has to exist first, since an ofstream does not create folders and the old picture
    // would not be written.
    CreateFolderTree(GetCustomPictureFolder(5));
    std::ofstream(NativePath(dest), std::ios::binary) << "old picture";
    // Read before the attempt, so the check at the end shows that a failed copy leaves the class
    // default alone too.
    const std::wstring before = Row(ClassIds::Picture, 13);
    EXPECT_FALSE(InstallCustomPicture(5, FromNativePath((m_source / "missing.jpg").string()), dest, nullptr,
                                      nullptr, false, false, true));
    EXPECT_EQ(Bytes(dest), "old picture");
    EXPECT_EQ(Row(ClassIds::Picture, 13), before);
}

TEST_F(CustomPictureInstall, DestinationsThatLeaveTheCustomFolderAreRefused)
{
    const std::wstring source = WriteSource("x.jpg", "x");
    const std::wstring custom = CustomDataFolder();
    // "..", a link planted inside that points out, and a folder of the same first letters.
    const std::wstring dotted = GetCustomPictureFolder(5) + L"..\\..\\..\\" + m_tag + L"x.tga";
    // Listed before the attempt, so the file is cleaned up even if the install wrongly writes it.
    m_made.push_back(NativePath(dotted));
    EXPECT_FALSE(IsPathInsideFolder(dotted, custom));
    EXPECT_FALSE(InstallCustomPicture(5, source, dotted, nullptr, nullptr, false, false, true));
    EXPECT_FALSE(fs::exists(NativePath(dotted)));

    CreateFolderTree(GetCustomPictureFolder(5));
    const fs::path link = NativePath(GetCustomPictureFolder(5) + m_tag + L"link");
    m_made.push_back(link);
    // The link lies in the custom folder but leads to the temporary source folder. Its path looks
    // inside when read as text, so the check has to follow links to refuse it.
    fs::create_directory_symlink(m_source, link);
    EXPECT_FALSE(IsPathInsideFolder(GetCustomPictureFolder(5) + m_tag + L"link\\x.tga", custom));

    // A folder whose name begins with the same letters passes a prefix test, not this one.
    std::wstring sibling = custom;
    // Without its trailing backslash the folder's own name is extended: "custom2\x.tga" is a
    // sibling, while "custom\2\x.tga" would lie inside.
    RemoveTrailingBackslash(sibling);
    EXPECT_FALSE(IsPathInsideFolder(sibling + L"2\\x.tga", custom));
    // An ordinary name in the folder passes, so the refusals above do not come from a check that
    // refuses everything.
    EXPECT_TRUE(IsPathInsideFolder(GetCustomPictureFolder(5) + L"x.tga", custom));
}

// Every object of the open design hears of the installed picture, by the path as designs store
// it, whatever its class: each that shows the file loads it again.
TEST_F(CustomPictureInstall, EveryObjectOfTheDesignHearsOfTheInstalledPicture)
{
    // Records the path it is told instead of loading a picture, so the test can check both the
    // number of calls and their argument.
    struct Listening : Object
    {
        void ReplaceTexture(const std::wstring& path) override { heard.push_back(path); }
        std::vector<std::wstring> heard;
    };
    auto* scene = static_cast<Scene*>(App::CreateControl(ClassIds::Scene));
    ASSERT_NE(scene, nullptr);
    App::SetScene(scene);
    scene->ResetDesign();
    Listening first, second;
    scene->AddObject(&first);
    scene->AddObject(&second);
    const std::wstring source = WriteSource("lawn.jpg", "\xFF\xD8\xFF\xE0 a lawn");
    const std::wstring dest = Destination(5, L"lawn.tga");
    EXPECT_TRUE(InstallCustomPicture(5, source, dest, nullptr, nullptr, false, false, true));
    for (const Listening* object : {&first, &second}) {
        // Exactly one call per object: neither missed nor told twice.
        ASSERT_EQ(object->heard.size(), 1u);
        EXPECT_TRUE(EqualNoCase(object->heard[0], MakeRelativePath(dest)))
            << NativePath(object->heard[0]);
    }
    // The listeners live on the stack, so they leave the scene before it is deleted. The scene is
    // then detached from the application, queued and deleted at once by the last call.
    scene->RemoveObject(&first);
    scene->RemoveObject(&second);
    App::SetScene(nullptr);
    App::QueueControlDeletion(scene);
    App::DeletePendingControls();
}

TEST_F(CustomPictureInstall, TheTypeTable)
{
    // The numbers -1 and 25 both fall back to 11, while 16 is kept as it is. The lookups below do
    // not fall back in this way: 18 gives the bare custom-data folder, an empty name and class 0.
    EXPECT_EQ(BoundPictureType(25), 11);
    EXPECT_EQ(BoundPictureType(-1), 11);
    EXPECT_EQ(BoundPictureType(16), 16);
    EXPECT_EQ(GetCustomPictureFolder(18), CustomDataFolder());
    EXPECT_EQ(GetPictureTypeName(18), L"");
    EXPECT_EQ(GetPictureTypeClass(18), 0);
    EXPECT_EQ(GetPictureTypeName(11), L"Region/Patio/Path/Pond/Stream Fill");
    EXPECT_EQ(GetCustomPictureFolder(16), CustomDataFolder() + L"symbol\\other\\Custom\\");
    EXPECT_EQ(GetPictureTypeClass(6), ClassIds::Plant);
    EXPECT_EQ(GetPictureTypeTool(6), 43);
    // A type without a tool gives -1.
    EXPECT_EQ(GetPictureTypeTool(0), -1);
    EXPECT_EQ(GetPictureTypeTool(17), -1);
}

TEST_F(CustomPictureInstall, EachTypeFeedsItsClassDefaults)
{
    // Region: both rows of the view material at 13 (15 and 24).
    SetDefaultPictureForType(11, L"custom\\r.tga");
    EXPECT_EQ(Row(ClassIds::Region, 15), L"custom\\r.tga");
    EXPECT_EQ(Row(ClassIds::Region, 24), L"custom\\r.tga");
    // Roofing: the plan row only when it showed the 3D row's picture.
    const std::wstring plan = Row(ClassIds::Building, 24);
    // Taken before any change, since it decides what follows. If the two rows were equal, the
    // first call moves both to roof.tga, so they are equal again and the second moves both to
    // roof2.tga. If they differed, the plan row keeps its picture through both calls.
    const bool same = EqualNoCase(plan, Row(ClassIds::Building, 15));
    SetDefaultPictureForType(14, L"custom\\roof.tga");
    EXPECT_EQ(Row(ClassIds::Building, 15), L"custom\\roof.tga");
    EXPECT_EQ(Row(ClassIds::Building, 24), same ? L"custom\\roof.tga" : plan);
    SetDefaultPictureForType(14, L"custom\\roof2.tga");
    EXPECT_EQ(Row(ClassIds::Building, 24), same ? L"custom\\roof2.tga" : plan);
    SetDefaultPictureForType(10, L"custom\\tile.tga");
    EXPECT_EQ(Row(ClassIds::Pool, 104), L"custom\\tile.tga");
    SetDefaultPictureForType(13, L"custom\\rock.tga");
    EXPECT_EQ(Row(ClassIds::Rock, 28), L"custom\\rock.tga");
    // Types 0 and 17 are expected to leave this row alone, so its value is read before either is
    // set.
    const std::wstring fence = Row(ClassIds::Fence, 13);
    SetDefaultPictureForType(0, L"custom\\fence.tga");
    SetDefaultPictureForType(17, L"custom\\ground.tga");
    EXPECT_EQ(Row(ClassIds::Fence, 13), fence);
    // The defaults outlive the test, so they are put back for tests that run later in the same
    // process.
    ResetDefaultProps();
}

} // namespace

#include "plants/PlantInfoWizPage.h"

TEST_F(CustomPictureInstall, APlantPictureWithItsInformationGetsTheInformationFileBesideIt)
{
    const std::wstring source = WriteSource("rose.jpg", "\xFF\xD8\xFF\xE0 a rose");
    const std::wstring dest = Destination(6, L"rose.tga");
    // Cuts the four characters of ".tga" and adds the new ending: icp4711rose.tga gives
    // icp4711rose.inf.
    const std::wstring info = dest.substr(0, dest.size() - 4) + L".inf";
    m_made.push_back(NativePath(info));
    // The page is only constructed and no field is filled in; passing it is enough for the file to
    // be expected.
    PlantInfoWizPage page(L"Picture Import Wizard");
    ASSERT_TRUE(InstallCustomPicture(6, source, dest, nullptr, &page, false, false, true));
    EXPECT_TRUE(fs::is_regular_file(NativePath(info))) << NativePath(info);
    // Without the page no information file is written.
    const std::wstring bare = Destination(6, L"bare.tga");
    // A different base name keeps the information file written above from being found by this
    // check.
    const std::wstring bareInfo = bare.substr(0, bare.size() - 4) + L".inf";
    m_made.push_back(NativePath(bareInfo));
    ASSERT_TRUE(InstallCustomPicture(6, source, bare, nullptr, nullptr, false, false, true));
    EXPECT_FALSE(fs::exists(NativePath(bareInfo)));
}
