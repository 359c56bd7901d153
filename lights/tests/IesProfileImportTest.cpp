// Importing a light profile, its file side: the temporary and proposed paths, the folder test,
// and the finish that copies the profile and makes it the profile of new lights.
#include "lights/BuildingLight.h"
#include "lights/IesProfileImport.h"
#include "lights/Light.h"
#include "lights/PoolLight.h"
#include "lights/StreetLight.h"

#include "document/PathUtils.h"
#include "document/tests/DataFolders.h"
#include "objects/properties/PropList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(IesProfileImport, TemporaryAndProposedPaths)
{
    // The folder passed in keeps its own separators and the rest is appended with backslashes. The
    // proposal takes the file name after the last separator, here a forward slash, and swaps its
    // extension.
    EXPECT_EQ(IesTemporaryPath(L"/home/u/Data/", 3), L"/home/u/Data/temp\\temp3.dds");
    const std::wstring custom = IesCustomProfileFolder(L"/home/u/Data/");
    EXPECT_EQ(custom, L"/home/u/Data/light\\profile\\Custom\\");
    EXPECT_EQ(ProposeIesDestination(custom, L"/media/stick/lamp.ies"), custom + L"lamp.dds");
    struct Case
    {
        const wchar_t* in;
        const wchar_t* out;
    };
    // An extension is replaced or added, but one that already matches in another case stays as
    // typed. In "a.b\\lamp" the dot belongs to the folder, so the name counts as having no
    // extension and becomes "a.b\\lamp.dds".
    for (const Case& c : {Case{L"a\\lamp.ies", L"a\\lamp.dds"}, Case{L"a\\lamp", L"a\\lamp.dds"},
                          Case{L"a\\lamp.DDS", L"a\\lamp.DDS"}, Case{L"a.b\\lamp", L"a.b\\lamp.dds"}})
        EXPECT_EQ(WithDdsExtension(c.in), c.out) << std::wstring(c.in).size();
}

TEST(IesProfileImport, OnlyTheCustomFolderAndItsSubFoldersAreAccepted)
{
    DataFolders data;
    const std::wstring custom = IesCustomProfileFolder(data.UserData());
    CreateFolderTree(custom);
    struct Case
    {
        std::wstring path;
        bool inside;
    };
    // The path is judged after its ".." parts are worked out, not by its text. From
    // light\profile\Custom, two steps up reach light, and profile\Custom leads back in, so the
    // fourth case is accepted although it leaves the folder on the way. Custom2 begins with the
    // same letters as Custom and is still another folder.
    const Case cases[] = {
        {custom + L"lamp.dds", true},
        {custom + L"Sub\\lamp.dds", true},
        {custom + L"..\\lamp.dds", false},
        {custom + L"..\\..\\profile\\Custom\\lamp.dds", true},
        {data.UserData() + L"light\\profile\\Custom2\\lamp.dds", false},
        {data.UserData() + L"lamp.dds", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInsideFolder(c.path, custom), c.inside) << std::string(c.path.begin(), c.path.end());
}

TEST(IesProfileImport, FinishCopiesTheProfileAndNamesItForNewLights)
{
    DataFolders data;
    // The finish copies bytes and does not look at what they are, so a few words of text can stand
    // for a converted profile.
    const std::wstring converted = IesTemporaryPath(data.UserData(), 1);
    DataFolders::WriteFile(NativePath(converted), "profile bytes");
    const std::wstring destination = ProposeIesDestination(IesCustomProfileFolder(data.UserData()), L"lamp.ies");
    Light::InitClassDefaults();
    BuildingLight::InitClassDefaults();
    PoolLight::InitClassDefaults();
    StreetLight::InitClassDefaults();
    PropList* tables[] = {&Light::DefaultProps(), &BuildingLight::DefaultProps(), &PoolLight::DefaultProps(),
                          &StreetLight::DefaultProps()};
    // Row 109 is where the finish writes the stored profile name. The tables belong to the classes
    // and outlive this test, so their values are kept here and put back at the end; otherwise
    // later tests would start with this test's profile.
    std::wstring kept[4];
    for (int i = 0; i < 4; ++i)
        kept[i] = tables[i]->ValueOf(109);

    std::wstring stored;
    EXPECT_EQ(FinishIesImport(converted, destination, &stored), 0);
    EXPECT_EQ(DataFolders::ReadFile(NativePath(destination)), "profile bytes");
    EXPECT_FALSE(stored.empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tables[i]->ValueOf(109), stored) << i;
    EXPECT_EQ(tables[3]->ValueOf(109), kept[3]); // the street lights' table is a table of its own

    // Again over the same file: replaced.
    DataFolders::WriteFile(NativePath(converted), "second bytes");
    // The third argument may be left out when the caller has no use for the stored name.
    EXPECT_EQ(FinishIesImport(converted, destination), 0);
    EXPECT_EQ(DataFolders::ReadFile(NativePath(destination)), "second bytes");

    // A read-only destination, then a converted file that is gone.
    std::filesystem::permissions(NativePath(destination), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::group_read |
                                                              std::filesystem::perms::others_read);
    // The result is 0 for success or else the number of the error. 7033 means the destination
    // could not be written, and the profile already there must come through whole.
    EXPECT_EQ(FinishIesImport(converted, destination), 7033);
    EXPECT_EQ(DataFolders::ReadFile(NativePath(destination)), "second bytes");
    // 7032 means the converted file could not be read. The destination is a new name, so the check
    // after it shows that a failed finish leaves no empty file behind.
    const std::wstring other = ProposeIesDestination(IesCustomProfileFolder(data.UserData()), L"other.ies");
    EXPECT_EQ(FinishIesImport(converted + L"gone", other), 7032);
    EXPECT_FALSE(std::filesystem::exists(NativePath(other)));

    // The checks above are all EXPECTs, which do not end the test, so the old values are put back
    // even after one fails.
    for (int i = 0; i < 4; ++i)
        if (Prop* row = tables[i]->Find(109))
            row->value = kept[i];
}

TEST(IesProfileImport, ALinkPlantedBesideTheDestinationIsNeverWrittenThrough)
{
    DataFolders data;
    const std::wstring converted = IesTemporaryPath(data.UserData(), 2);
    DataFolders::WriteFile(NativePath(converted), "profile bytes");
    const std::wstring destination = ProposeIesDestination(IesCustomProfileFolder(data.UserData()), L"lamp.ies");
    const std::filesystem::path outside = data.Root() / "precious.txt";
    DataFolders::WriteFile(outside, "keep me");
    std::filesystem::create_directories(NativePath(destination).parent_path());
    // Appending with += gives lamp.dds.part in the same folder, where /= would name a file below
    // lamp.dds. The link there leads to precious.txt, so a copy that opened this name and followed
    // the link would replace "keep me" with the profile's bytes.
    std::filesystem::path planted = NativePath(destination);
    planted += ".part";
    std::filesystem::create_symlink(outside, planted);
    Light::InitClassDefaults();
    BuildingLight::InitClassDefaults();
    PoolLight::InitClassDefaults();
    // The street lights' table is left out because the finish does not write to it.
    PropList* tables[] = {&Light::DefaultProps(), &BuildingLight::DefaultProps(), &PoolLight::DefaultProps()};
    std::wstring kept[3];
    for (int i = 0; i < 3; ++i)
        kept[i] = tables[i]->ValueOf(109);
    EXPECT_EQ(FinishIesImport(converted, destination), 0);
    EXPECT_EQ(DataFolders::ReadFile(NativePath(destination)), "profile bytes");
    EXPECT_EQ(DataFolders::ReadFile(outside), "keep me");
    for (int i = 0; i < 3; ++i)
        if (Prop* row = tables[i]->Find(109))
            row->value = kept[i];
}
