// Plan symbols made of objects: reading ".sym" files (short, empty, damaged, looping ones too),
// writing them from a design's selection, the symbol's sizing and transforms and the plan labels
// that stand inside symbols.
#include "app/App.h"
#include "core/Host.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/PersistStream.h"
#include "document/tests/DesignFixture.h"
#include "objects/ClassIds.h"
#include "objects/ObjectTable.h"
#include "objects/tests/FakeDesignHost.h"
#include "plan/objects/CadLabel.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadSymbol.h"
#include "plan/objects/CadText.h"
#include "render/RText.h"
#include "render/Texture.h"
#include "shape/Curve.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct ErrorRecordingHost : FakeDesignHost
{
    void ErrorBoxRes(int stringId, std::wstring_view argument, WindowHandle) override
    {
        errors.push_back(stringId);
        arguments.emplace_back(argument);
    }
    std::vector<int> errors;
    std::vector<std::wstring> arguments;
};

// A plan line's section, from (x0, z0) to (x1, z1).
std::wstring LineSection(float x0, float z0, float x1, float z1)
{
    auto* line = static_cast<Object*>(App::CreateControl(ClassIds::CadLine));
    line->GetShape()->SetFromPoints(kIdentityMatrix, {{x0, 0, z0}, {x1, 0, z1}}, {0, 0}, false);
    PersistStream out;
    out.WriteString(L"[Class]", line->ClassName());
    line->Save(out);
    ObjectTable::DestroyControl(line);
    return out.Text();
}

class SymbolFiles : public DesignFixture
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }

    // A symbol file of the text as stored: UTF-16 LE with its mark.
    std::wstring WriteSym(const std::string& name, const std::wstring& text)
    {
        const std::filesystem::path path = folder.Path() / name;
        std::ofstream out(path, std::ios::binary);
        out.put(char(0xFF));
        out.put(char(0xFE));
        for (wchar_t c : text) {
            out.put(char(c & 0xFF));
            out.put(char((c >> 8) & 0xFF));
        }
        return Utf8ToWide(path.string());
    }
    CadSymbol* NewSymbol()
    {
        auto* symbol = static_cast<CadSymbol*>(App::CreateControl(ClassIds::CadSymbol));
        made.push_back(symbol);
        return symbol;
    }
    void TearDown() override
    {
        for (Object* o : made)
            ObjectTable::DestroyControl(o);
        DesignFixture::TearDown();
    }

    TempFolder folder;
    ErrorRecordingHost host;
    ScopedHost<DesignHost> guard{host};
    std::vector<Object*> made;
};

} // namespace

TEST_F(SymbolFiles, SectionsReadAsMembersCentredAndOutsideTheDesign)
{
    struct Case
    {
        const char* what;
        std::wstring text;
        size_t members;
        bool error;
    } cases[] = {
        // The count claims three; the file holds two: the two are the symbol.
        {"count beyond the sections", L"Count=3\r\n" + LineSection(0, 0, 100, 0) + LineSection(0, 0, 0, 50), 2, false},
        {"count and sections agree", L"Count=2\r\n" + LineSection(0, 0, 100, 0) + LineSection(0, 0, 0, 50), 2, false},
        // A file of no objects is refused with "Error reading".
        {"count 0", L"Count=0\r\n" + LineSection(0, 0, 100, 0), 0, true},
        {"no count", LineSection(0, 0, 100, 0), 0, true},
        // A class this program does not know is left out; the sections after it are read.
        {"unknown class between", L"Count=3\r\n" + LineSection(0, 0, 100, 0) + L"[Class]=NoSuchThing\r\nIndex=-1\r\n" +
                                      LineSection(0, 0, 0, 50),
         2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.errors.clear();
        CadSymbol* symbol = NewSymbol();
        symbol->Layer = 3;
        symbol->SetPath(WriteSym("case.sym", c.text));
        ASSERT_EQ(symbol->Members.size(), c.members);
        EXPECT_EQ(symbol->MemberMatrices.size(), c.members);
        EXPECT_EQ(!host.errors.empty() && host.errors[0] == 7000, c.error);
        for (Object* member : symbol->Members) {
            EXPECT_FALSE(member->HasHost());
            EXPECT_EQ(member->Layer, 3);
            EXPECT_EQ(std::find(scene->GetObjectList().UpdateOrder().begin(), scene->GetObjectList().UpdateOrder().end(),
                                member),
                      scene->GetObjectList().UpdateOrder().end());
        }
        EXPECT_GE(symbol->NaturalSize[0], 1.0f);
        EXPECT_GE(symbol->NaturalSize[1], 1.0f);
        if (c.members == 2) {
            // The lines span x 0..100 and z 0..50: 100 x 50 about the centre (50, 25).
            EXPECT_NEAR(symbol->NaturalSize[0], 100.0f, 0.5f);
            EXPECT_NEAR(symbol->NaturalSize[1], 50.0f, 0.5f);
            const Box3 b = symbol->Members[0]->GetBounds3D();
            EXPECT_NEAR(b.minX, -50.0f, 0.5f);
            EXPECT_NEAR(b.maxX, 50.0f, 0.5f);
        }
    }
}

TEST_F(SymbolFiles, AMissingFileFallsBackToTheDefaultSymbolAndAFileNamingItselfDoesNotLoop)
{
    CadSymbol* missing = NewSymbol();
    missing->SetPath(Utf8ToWide((folder.Path() / "gone.sym").string()));
    // The default symbol is two crossing lines; without it the reason is shown with the path.
    if (missing->Members.empty()) {
        ASSERT_FALSE(host.errors.empty());
        EXPECT_EQ(host.errors[0], 7000);
        EXPECT_NE(host.arguments[0].find(L"gone.sym"), std::wstring::npos);
    } else {
        EXPECT_EQ(missing->Members.size(), 2u);
    }

    // A symbol file whose symbol names the file itself: the inner one reads as missing.
    const std::wstring loop = Utf8ToWide((folder.Path() / "loop.sym").string());
    auto* inner = static_cast<CadSymbol*>(App::CreateControl(ClassIds::CadSymbol));
    PersistStream section;
    section.WriteString(L"[Class]", L"CadSymbol");
    inner->Path = loop;
    inner->Save(section);
    ObjectTable::DestroyControl(inner);
    WriteSym("loop.sym", L"Count=2\r\n" + LineSection(0, 0, 10, 0) + section.Text());
    CadSymbol* outer = NewSymbol();
    outer->SetPath(loop);
    ASSERT_EQ(outer->Members.size(), 2u);
    ASSERT_TRUE(outer->Members[1]->IsKindOf(ClassIds::CadSymbol));
    // The nested one is no copy of the file again: at most the default symbol's two lines.
    EXPECT_LE(static_cast<CadSymbol*>(outer->Members[1])->Members.size(), 2u);
}

TEST_F(SymbolFiles, WritingTheSelectionGivesFiveSectionsInPriorityOrder)
{
    auto add = [&](int classId, uint32_t priority) {
        auto* o = static_cast<Object*>(App::CreateControl(classId));
        o->SetRenderPriority(priority);
        scene->AddObject(o);
        o->Select(true);
        return o;
    };
    Object* line = add(ClassIds::CadLine, 0x13000005);
    line->GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {10, 0, 0}}, {0, 0}, false);
    add(ClassIds::CadText, 0x13000002);
    // A symbol of two members contributes the two in its place.
    auto* objects = static_cast<CadSymbol*>(App::CreateControl(ClassIds::CadSymbol));
    objects->SetPath(WriteSym("two.sym", L"Count=2\r\n" + LineSection(0, 0, 100, 0) + LineSection(0, 0, 0, 50)));
    ASSERT_EQ(objects->Members.size(), 2u);
    objects->SetRenderPriority(0x13000009);
    scene->AddObject(objects);
    objects->Select(true);
    // A picture symbol is written as itself (its picture stands in for the test's loader).
    auto* picture = add(ClassIds::CadSymbol, 0x13000001);
    static_cast<CadSymbol*>(picture)->Picture.Reset(new Texture(L"picture", 0));
    static_cast<CadSymbol*>(picture)->Path = L"data\\symbol\\plant\\PlantSymbol01_M01.tga";
    add(ClassIds::Group, 0x13000003); // not a plan object
    Object* skipped = add(ClassIds::CadLine, 0x13000004);
    skipped->SetStateBits(Object::StateNoSelectAll, true);
    Settle();

    const std::filesystem::path target = folder.Path() / "sub" / "out.sym";
    ASSERT_TRUE(WriteSymbolFile(Utf8ToWide(target.string())));
    std::ifstream in(target, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(uint8_t(bytes[0]), 0xFF);
    EXPECT_EQ(uint8_t(bytes[1]), 0xFE);
    std::wstring text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(wchar_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8)));
    EXPECT_EQ(text.rfind(L"Count=5\r\n", 0), 0u);
    // The members take the symbol's place and sort by their own priorities (the file's, the
    // lowest of the class): then the picture symbol (…01), the text (…02) and the line (…05).
    std::vector<std::wstring> classes;
    for (size_t at = text.find(L"[Class]="); at != std::wstring::npos; at = text.find(L"[Class]=", at + 1))
        classes.push_back(text.substr(at + 8, text.find(L"\r\n", at) - at - 8));
    const std::vector<std::wstring> expected = {L"CadLine", L"CadLine", L"CadSymbol", L"CadText", L"CadLine"};
    EXPECT_EQ(classes, expected);

    // Read back, the file is a symbol of those five.
    CadSymbol* back = NewSymbol();
    back->SetPath(Utf8ToWide(target.string()));
    EXPECT_EQ(back->Members.size(), 5u);

    // A read-only file is left as it is: "read-only" is said and nothing written.
    ::chmod(target.string().c_str(), 0444);
    host.errors.clear();
    const auto before = std::filesystem::file_size(target);
    line->Select(false);
    EXPECT_FALSE(WriteSymbolFile(Utf8ToWide(target.string())));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], 7033);
    EXPECT_EQ(std::filesystem::file_size(target), before);
    ::chmod(target.string().c_str(), 0644);

    // Nothing selected: no file that would not read back.
    for (Object* o : scene->GetObjectList().UpdateOrder())
        o->Select(false);
    const std::filesystem::path empty = folder.Path() / "empty.sym";
    EXPECT_FALSE(WriteSymbolFile(Utf8ToWide(empty.string())));
    EXPECT_FALSE(std::filesystem::exists(empty));
}

TEST_F(SymbolFiles, SizingAndTransforms)
{
    CadSymbol* s = NewSymbol();
    // Natural 100 x 50, "Scale evenly", length 100: the width follows at twice the length.
    s->NaturalSize[0] = 100, s->NaturalSize[1] = 50;
    s->Aspect = true;
    s->Size[0] = 100, s->Size[1] = 50;
    s->SetProperty(17, L"100");
    EXPECT_NEAR(s->Size[0], 200.0f, 1e-3f);
    EXPECT_NEAR(s->Size[1], 100.0f, 1e-3f);
    // Natural 10 x 100 at width 6000: the derived length is not held to the maximum.
    s->NaturalSize[0] = 10, s->NaturalSize[1] = 100;
    s->SetProperty(16, L"6000");
    EXPECT_NEAR(s->Size[0], 6000.0f, 1e-3f);
    EXPECT_NEAR(s->Size[1], 60000.0f, 0.5f);

    // An uneven scale turns "Scale evenly" off; a mirror sets Mirror.
    s->NaturalSize[0] = s->NaturalSize[1] = 100;
    Mat4 m = kIdentityMatrix;
    Mat4Scale(m, 2, 1, 3);
    s->SetTransform(m);
    EXPECT_FALSE(s->Aspect);
    EXPECT_NEAR(s->Size[0], 200.0f, 1e-3f);
    EXPECT_NEAR(s->Size[1], 300.0f, 1e-3f);
    EXPECT_FALSE(s->Mirror);
    Mat4 mirror = kIdentityMatrix;
    Mat4Scale(mirror, -1, 1, 1);
    s->SetTransform(mirror);
    EXPECT_TRUE(s->Mirror);

    // Moving keeps the symbol on the plan.
    s->Translate(kIdentityMatrix, {0, 0, 0}, {10, 7, -4});
    EXPECT_EQ(s->Pos.y, 0.0f);
    EXPECT_NEAR(s->Pos.x, 10.0f, 1e-4f);
    EXPECT_NEAR(s->Pos.z, -4.0f, 1e-4f);

    // The material list row: "Utility", "Symbol", the path, 1.
    MaterialRowsDesignHost rows;
    ScopedHost<DesignHost> rowsGuard(rows);
    s->Path = L"data\\symbol\\other\\North Indicator2.sym";
    s->AddToMaterialList();
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].category, 6068);
    EXPECT_EQ(rows.rows[0].item, 9436);
    EXPECT_EQ(rows.rows[0].description, s->Path);
    EXPECT_EQ(rows.rows[0].quantity, 1.0f);
}

TEST_F(SymbolFiles, LegacyLabelsWithoutATextColourLoadBlack)
{
    PersistStream in(std::wstring(L"Index=-1\r\nMagic=0\r\nRenderPriority=318767104\r\nVersion=0\r\nArrowName=None\r\n"
                                  L"ArrowSize=24\r\nLineStyle=1,0.1000,1,C4278190080\r\nText=Old\r\nFont=Arial\r\n"
                                  L"TextStyle=0\r\nTextAlign=0\r\nTextHeight=36\r\n"));
    auto* label = static_cast<CadLabel*>(App::CreateControl(ClassIds::CadLabel));
    made.push_back(label);
    label->Load(in);
    EXPECT_EQ(label->Text->GetColor(), 0xFF000000u);
}
