// Wizard preset files: their objects without their terrain; a missing file says so.
#include "document/ObjectsFile.h"

#include "document/ObjectList.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/window/DialogScript.h"

#include <filesystem>

namespace {

class ObjectsFileTest : public DesignFixture
{
protected:
    DataFolders m_folders;
    DialogScript m_script;
};

// The literal holds the two bytes FF FE, the little-endian byte order mark, and the units follow
// in the host's own order, so the helper fits little-endian machines. Going through UTF-16 first
// keeps units two bytes wide where wchar_t has four.
std::string Utf16File(const std::wstring& text)
{
    const std::u16string units = WideToUtf16(text);
    std::string bytes("\xFF\xFE");
    bytes.append(reinterpret_cast<const char*>(units.data()), units.size() * 2);
    return bytes;
}

TEST_F(ObjectsFileTest, ReadsTheObjectsButNotTheTerrain)
{
    // Three objects are listed, a Terrain, a Plant and a Fence, so a list of two proves that just
    // the terrain was left out. The file's version, 512, differs from the 515 of the open design,
    // which makes a version left behind by the load visible below.
    m_folders.WriteProgramFile("data/wizards/deck.txt",
                               Utf16File(L"CustomDataOffset=0000000000000000\r\nFileVersion=512\r\n"
                                         L"[SceneObjects]=0\r\n"
                                         L"[Class]=Terrain\r\nIndex=1\r\nMagic=2\r\n"
                                         L"[Class]=Plant\r\nIndex=3\r\nMagic=4\r\nLayer=0\r\n"
                                         L"[Class]=Fence\r\nIndex=5\r\nMagic=6\r\nLayer=0\r\n"
                                         L"[Class]=END_OBJECTS\r\nFilterCount=0\r\n"));
    // Counted before the load, to show that the objects go into wizardList and not into the open
    // design.
    const size_t designObjects = scene->Objects().size();
    ObjectList wizardList;
    ASSERT_TRUE(LoadObjectsFile(L"data\\wizards\\deck.txt", wizardList, nullptr));
    ASSERT_EQ(wizardList.UpdateOrder().size(), 2u);
    for (Object* object : wizardList.UpdateOrder())
        EXPECT_NE(object->ClassId(), ClassIds::Terrain);
    EXPECT_EQ(scene->Objects().size(), designObjects);
    EXPECT_EQ(scene->fileVersion, 515); // the design's own version again
    EXPECT_TRUE(m_script.MessageBoxes().empty());
}

TEST_F(ObjectsFileTest, MissingFileShowsTheErrorOverThePage)
{
    // This handle belongs to no window. It is a recognisable value to compare with the owner of
    // the recorded box.
    const auto page = reinterpret_cast<WindowHandle>(uintptr_t(0x40));
    // The design's boxes show as the program's do, over their owners.
    BoxShowingDesignHost boxes;
    // The guard is declared after the host it refers to, so it is destroyed first and never
    // outlives it.
    ScopedHost<DesignHost> guard(boxes);
    ObjectList wizardList;
    EXPECT_FALSE(LoadObjectsFile(L"data\\wizards\\missing.txt", wizardList, page));
    EXPECT_TRUE(wizardList.UpdateOrder().empty());
    // This has to stop the test on failure, as the lines below index the first box.
    ASSERT_EQ(m_script.MessageBoxes().size(), 1u);
    // The file is named as the system writes it, below the program's folder.
    const std::filesystem::path missing = m_folders.Root() / "prog" / "data" / "wizards" / "missing.txt";
    EXPECT_EQ(m_script.MessageBoxes()[0].text, L"Error opening " + missing.wstring());
    EXPECT_EQ(m_script.MessageBoxes()[0].owner, page);
    EXPECT_EQ(m_script.MessageBoxes()[0].type, MB_OK | MB_ICONERROR);
}

} // namespace
