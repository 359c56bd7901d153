// The symbol creation wizard: the type remembered from the last run, the folder each type
// requires, and Finish writing the selected plan objects as a symbol file.
#include "app/tests/LogCapture.h"
#include "catalog/thumbnails/PreviewMgr.h"
#include "core/StringTable.h"
#include "document/PathUtils.h"
#include "document/Scene.h"
#include "document/UserProfile.h"
#include "document/tests/DataFolders.h"
#include "document/tests/DesignFixture.h"
#include "import/SymbolCreationWizard.h"
#include "import/tests/KeptCommands.h"
#include "objects/ClassIds.h"
#include "objects/ObjectTable.h"
#include "objects/properties/PropList.h"
#include "plan/objects/CadSymbol.h"
#include "tools/ToolMgr.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
class SymbolCreationWizardTest : public DesignFixture
{
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        StringTable::LoadProgram("designer");
    }
};
} // namespace

TEST_F(SymbolCreationWizardTest, TheFirstRunOffersOtherAndAPlantChoiceIsTheNextRunsDefault)
{
    DataFolders folders;
    {
        SymbolTypeWizPage first(L"Symbol Creation Wizard");
        EXPECT_EQ(first.type, SymbolTypeWizPage::kOther);
        first.type = SymbolTypeWizPage::kPlant;
        EXPECT_EQ(first.OnWizardNext(), 0);
    }
    EXPECT_EQ(AppProfile::GetInt("Settings", "WizSymbolType_Other", -1), 0);
    SymbolTypeWizPage second(L"Symbol Creation Wizard");
    EXPECT_EQ(second.type, SymbolTypeWizPage::kPlant);
    // Any stored value but 0 is Other.
    AppProfile::WriteInt("Settings", "WizSymbolType_Other", 7);
    SymbolTypeWizPage third(L"Symbol Creation Wizard");
    EXPECT_EQ(third.type, SymbolTypeWizPage::kOther);
}

TEST_F(SymbolCreationWizardTest, EachTypeRequiresItsOwnCustomFolder)
{
    DataFolders folders;
    KeptCommands host(scene);
    ScopedHost<DesignHost> guard(host);
    EXPECT_EQ(SymbolCreationWizPage2::FolderOfType(SymbolTypeWizPage::kOther),
              CustomDataFolder() + L"symbol\\other\\Custom\\");
    EXPECT_EQ(SymbolCreationWizPage2::FolderOfType(SymbolTypeWizPage::kPlant),
              CustomDataFolder() + L"symbol\\plant\\Custom\\");
    SymbolTypeWizPage type(L"Symbol Creation Wizard");
    type.type = SymbolTypeWizPage::kPlant;
    SymbolCreationWizPage2 file(&type);
    file.OnSetActive();
    EXPECT_TRUE(std::filesystem::is_directory(NativePath(file.customFolder)));
    LogCapture capture;
    // An Other symbol's folder is elsewhere for a plant symbol.
    EXPECT_FALSE(file.SetTarget(SymbolCreationWizPage2::FolderOfType(SymbolTypeWizPage::kOther) + L"tree.tga"));
    EXPECT_NE(capture.Text().find(L"Message box 6570"), std::wstring::npos);
    EXPECT_EQ(file.OnWizardNext(), -1);
    EXPECT_TRUE(file.SetTarget(file.customFolder + L"Trees\\oak.tga"));
    EXPECT_EQ(file.OnWizardNext(), 0);
}

TEST_F(SymbolCreationWizardTest, AnOtherSymbolIsWrittenAndBecomesTheSymbolDefault)
{
    DataFolders folders;
    KeptCommands host(scene);
    ScopedHost<DesignHost> guard(host);
    SymbolTypeWizPage type(L"Symbol Creation Wizard");
    type.type = SymbolTypeWizPage::kOther;
    SymbolCreationWizPage2 file(&type);
    file.OnSetActive();
    ASSERT_TRUE(file.SetTarget(file.customFolder + L"north.sym"));
    Object* line = static_cast<Object*>(ObjectTable::CreateControl(ClassIds::CadRect));
    ASSERT_NE(line, nullptr);
    scene->AddObject(line);
    line->Select(true);
    EXPECT_FALSE(std::filesystem::exists(NativePath(file.target))) << "nothing is written before Finish";
    // A thumbnail a picker already holds for the name: the old file's.
    PreviewEntry& shown = PreviewMgr::Get().RequestPreview(MakeRelativePath(file.target));
    shown.bitmap = DrawBitmap(4, 4);
    shown.failed = false;
    SymbolCreationWizPage3 finish(&type, &file);
    ASSERT_TRUE(finish.OnWizardFinish());
    EXPECT_TRUE(std::filesystem::exists(NativePath(file.target)));
    // The thumbnail is made again at once; with no renderer here none can be made, so the old
    // picture is gone and the entry is marked as having none.
    EXPECT_TRUE(shown.bitmap.IsNull()) << shown.bitmap.Width();
    EXPECT_TRUE(shown.failed);
    CadSymbol::InitDefaultProps();
    EXPECT_EQ(CadSymbol::DefaultProps().ValueOf(13), file.target);
}

// A symbol file made again over itself: the symbols placed from it show the new drawing where
// they stood, as large and as turned as before, and the symbol placement tool (118) is current.
TEST_F(SymbolCreationWizardTest, MakingASymbolAgainReloadsThePlacedOnesWhereTheyStand)
{
    DataFolders folders;
    KeptCommands host(scene);
    ScopedHost<DesignHost> guard(host);
    auto* tools = static_cast<ToolMgr*>(ObjectTable::CreateControl(ClassIds::ToolMgr));
    ASSERT_NE(tools, nullptr);
    ToolMgr::SetCurrent(tools);
    SymbolTypeWizPage type(L"Symbol Creation Wizard");
    type.type = SymbolTypeWizPage::kOther;
    SymbolCreationWizPage2 file(&type);
    file.OnSetActive();
    ASSERT_TRUE(file.SetTarget(file.customFolder + L"bench.sym"));
    auto addRect = [&] {
        auto* rect = static_cast<Object*>(ObjectTable::CreateControl(ClassIds::CadRect));
        scene->AddObject(rect);
        rect->Select(true);
        return rect;
    };
    Object* first = addRect();
    SymbolCreationWizPage3 finish(&type, &file);
    ASSERT_TRUE(finish.OnWizardFinish());
    EXPECT_EQ(tools->LastSetToolCall().first, 118);

    auto* placed = static_cast<CadSymbol*>(ObjectTable::CreateControl(CadSymbol::kClassId));
    ASSERT_NE(placed, nullptr);
    scene->AddObject(placed);
    placed->SetPath(file.target);
    placed->Pos = {10, 0, 20};
    placed->Size[0] = 30, placed->Size[1] = 40;
    placed->Angle = 45;
    placed->UpdateMatrix();
    // As placed: a symbol keeping its proportions has its height follow its width.
    const float size[2] = {placed->Size[0], placed->Size[1]};
    const Mat4 placement = placed->Placement;
    const size_t membersBefore = placed->Members.size();

    first->Select(false);
    placed->Select(false);
    addRect();
    addRect();
    ASSERT_TRUE(finish.OnWizardFinish());
    EXPECT_EQ(placed->Members.size(), membersBefore + 1) << "the new file's two objects";
    EXPECT_EQ(placed->Pos.x, 10.0f);
    EXPECT_EQ(placed->Pos.z, 20.0f);
    EXPECT_EQ(placed->Size[0], size[0]);
    EXPECT_EQ(placed->Size[1], size[1]);
    EXPECT_EQ(placed->Angle, 45.0f);
    for (int k = 0; k < 16; ++k)
        EXPECT_FLOAT_EQ(placed->Placement[k], placement[k]) << k;
    ToolMgr::SetCurrent(nullptr);
    ObjectTable::DestroyControl(tools);
}
