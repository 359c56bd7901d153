// The 3D Design of a photo design: its saved block, the round trip with a stand-in for Sodwick
// Designer and its one undoable step, and what the object refuses.
#include "zezav/ZezavDesign.h"
#include "zezav/ZezavScene.h"
#include "zezav/tests/ZezavShapesTestSupport.h"

#include "catalog/tests/BoxModelFile.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "core/tests/TempFolder.h"
#include "document/DynMemStream.h"
#include "document/PathUtils.h"
#include "document/tests/DesignFixture.h"
#include "document/tests/FakeDocumentHost.h"
#include "objects/TransformObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using namespace zezavtest;

namespace {

namespace fs = std::filesystem;

// Appends the low byte first whatever the machine's own byte order: 0x90387594 goes out as 94 75
// 38 90.
void DesignPut32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// A block of a model with a plain mesh and a water mesh (shader 90) of the box's size, and the
// design text.
std::vector<uint8_t> DesignBlock(const Box3& box, const std::string& design)
{
    // The model is written to memory before the header, since the header needs its length to say
    // where the design text starts.
    Model model(L"block");
    model.ResetParts();
    AddBoxMesh(*model.Root(), box, PlainMaterial(0.5f, 0.5f, 0.5f));
    Material water = PlainMaterial(0.2f, 0.4f, 0.8f);
    water.SetShader(90);
    // The water is one unit high over the same footprint, so with the boxes used here, which start
    // at 0 and are at least 5 high, it lies inside the plain mesh and the bounds stay those of the
    // box.
    AddBoxMesh(*model.Root(), {box.minX, 0, box.minZ, box.maxX, 1, box.maxZ}, water);
    DynMemStream out;
    EXPECT_TRUE(model.Write(out, nullptr));
    std::vector<uint8_t> bytes;
    // The header is six 32-bit words, 24 bytes, and the model follows it directly. With a model of
    // 1000 bytes and the design "before", the model starts at 24, the design at 1024 with length
    // 6, and the last word is 1030, the length of the whole block.
    const uint32_t designAt = uint32_t(24 + out.Bytes().size());
    for (uint32_t v : {0x90387594u, 102u, 24u, designAt, uint32_t(design.size()), designAt + uint32_t(design.size())})
        DesignPut32(bytes, v);
    bytes.insert(bytes.end(), out.Bytes().begin(), out.Bytes().end());
    bytes.insert(bytes.end(), design.begin(), design.end());
    return bytes;
}

// Runs and keeps the commands it is given, as the program's command stack does.
class CommandKeepingHost : public FakeDesignHost
{
public:
    // The command runs before it is moved into the list, as the pointer is null after the move.
    // Keeping it lets a test call Undo and then Do on the very command that Edit issued, and count
    // how many were issued.
    void DoCommand(std::unique_ptr<Cmd> command) override
    {
        command->Do();
        commands.push_back(std::move(command));
    }
    std::vector<std::unique_ptr<Cmd>> commands;
};

// Sodwick Designer as the round trip sees it: hands back the prepared block, or "0".
class StandInDesigner : public FakeDocumentHost
{
public:
    // Plays the designer's side of one Edit call. The file sent is read here, during the call,
    // because the tests expect it to be deleted by the time Edit returns; both paths are kept so
    // that they can look for leftovers afterwards.
    bool EditDesign(const std::wstring& designPath, std::wstring& designFile) override
    {
        sent = designPath;
        std::ifstream in(NativePath(designPath), std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), {});
        if (!succeed) {
            // A refusal gives no file name and leaves handedBack untouched, so a test that runs
            // several cases has to clear it itself.
            designFile.clear();
            return false;
        }
        designFile = Utf8ToWide((folder / "back.tmp").string());
        // The stream is a temporary, closed at the end of this statement, so the block is
        // completely on disk before the caller gets its name.
        std::ofstream(NativePath(designFile), std::ios::binary)
            .write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
        handedBack = designFile;
        return true;
    }
    fs::path folder;
    std::vector<uint8_t> block;
    bool succeed = true;
    std::wstring sent, handedBack;
    std::string received;
};

// Two hosts are in place during each test: one collects the commands, the other answers as the
// designer. InDesign makes an object that belongs to the fixture's scene, FromBlock one that
// stands alone and is owned by the test.
class ZezavDesigns : public DesignFixture
{
protected:
    static void SetUpTestSuite() { StringTable::LoadProgram("designer"); }
    void SetUp() override
    {
        // The base sets up the scene that InDesign adds to, so it goes first.
        DesignFixture::SetUp();
        m_designer.folder = m_temp.Path();
    }

    // A 3D Design of the design, loaded from a block file as the wizard makes one.
    ZezavDesign* InDesign(const std::vector<uint8_t>& bytes)
    {
        // The counter gives every block its own file, so a second one in the same test does not
        // overwrite the first.
        const fs::path file = m_temp.Path() / ("scene" + std::to_string(++m_count) + ".tmp");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        auto* design = static_cast<ZezavDesign*>(App::CreateControl(ZezavDesign::kClassId));
        design->LoadModel(Utf8ToWide(file.string()));
        scene->AddObject(design);
        // The pointer is for use only: the object has been handed to the scene and no test deletes
        // it.
        return design;
    }

    // A 3D Design loaded from a block file, outside any design.
    std::unique_ptr<ZezavDesign> FromBlock(const std::vector<uint8_t>& bytes)
    {
        const fs::path file = m_temp.Path() / ("scene" + std::to_string(++m_count) + ".tmp");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        auto design = std::make_unique<ZezavDesign>(kNoHandle);
        design->LoadModel(Utf8ToWide(file.string()));
        return design;
    }

    CommandKeepingHost m_host;
    // Each guard is declared after the host it refers to. Members are destroyed in reverse order,
    // so the guard goes while its host still exists.
    ScopedHost<DesignHost> m_guard{m_host};
    StandInDesigner m_designer;
    ScopedHost<DocumentHost> m_documentGuard{m_designer};
    TempFolder m_temp;
    int m_count = 0;
};

TEST_F(ZezavDesigns, TheBlockIsSavedAsABlobAndComesBackByteForByte)
{
    const std::vector<uint8_t> bytes = DesignBlock({-50, 0, -20, 50, 30, 20}, "the design");
    std::unique_ptr<ZezavDesign> design = FromBlock(bytes);
    ASSERT_EQ(design->SceneBytes(), bytes);
    const std::vector<std::wstring> lines = SavedLines(*design);
    // An ASSERT, as the lines below index into the list.
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[0], L"FileVersion=101");
    EXPECT_EQ(KeyOf(lines[1]), L"NumBytes");
    EXPECT_EQ(KeyOf(lines[2]), L"UCNumBytes");
    bool reflect = false, path = false;
    for (const std::wstring& line : lines) {
        reflect = reflect || KeyOf(line) == L"ReflectStrength";
        // Path counts only once ReflectStrength has been seen, so the two flags check the order of
        // the keys as well as their presence. A Path that came only before it would leave the flag
        // false.
        path = path || (reflect && KeyOf(line) == L"Path");
    }
    EXPECT_TRUE(reflect);
    EXPECT_TRUE(path); // the accessory's keys after it

    // Every block file gone: the design alone holds the block.
    const std::wstring text = SavedText(*design);
    for (const auto& entry : fs::directory_iterator(m_temp.Path()))
        fs::remove(entry.path());
    ZezavDesign reopened(kNoHandle);
    LoadText(reopened, text);
    EXPECT_EQ(reopened.SceneBytes(), bytes);
    ASSERT_NE(reopened.GetModel(), nullptr);
    EXPECT_FALSE(Box3IsEmpty(reopened.GetModel()->GetBounds()));
}

TEST_F(ZezavDesigns, AnEditIsOneCommandAndLeavesNoTemporaryFiles)
{
    const std::vector<uint8_t> before = DesignBlock({-50, 0, -20, 50, 30, 20}, "before");
    const std::vector<uint8_t> after = DesignBlock({-10, 0, -10, 10, 80, 10}, "after");
    ZezavDesign* design = InDesign(before);
    design->Size = {120, 36, 48};
    m_designer.block = after;
    ASSERT_TRUE(design->Edit());
    // Only the design text is sent, cut out of the block without header or model.
    EXPECT_EQ(m_designer.received, "before"); // the design document went to the designer
    ASSERT_EQ(m_host.commands.size(), 1u);
    EXPECT_EQ(m_host.commands[0]->Name(), L"3D Design");
    // Edit handed its command to the host, whose DoCommand ran it at once; that is why the new
    // block is already in place here.
    EXPECT_EQ(design->SceneBytes(), after);
    EXPECT_FALSE(fs::exists(NativePath(m_designer.sent)));
    EXPECT_FALSE(fs::exists(NativePath(m_designer.handedBack)));
}

TEST_F(ZezavDesigns, UndoBringsBackTheOldBlockAndSizeAndRedoKeepsTheSize)
{
    const std::vector<uint8_t> before = DesignBlock({-50, 0, -20, 50, 30, 20}, "before");
    const std::vector<uint8_t> after = DesignBlock({-10, 0, -10, 10, 80, 10}, "after");
    ZezavDesign* design = InDesign(before);
    design->Size = {120, 36, 48};
    m_designer.block = after;
    ASSERT_TRUE(design->Edit());
    ASSERT_EQ(m_host.commands.size(), 1u);
    // A size that is neither the old one nor a likely result of the edit: finding 120 and 48 after
    // Undo shows that they were restored from the command and not merely left alone.
    design->Size = {10, 10, 10};
    m_host.commands[0]->Undo();
    EXPECT_EQ(design->SceneBytes(), before);
    EXPECT_EQ(design->Size.x, 120.0f);
    EXPECT_EQ(design->Size.z, 48.0f);
    // Changed again before the redo. Do has to swap the block and leave the size, so 77 must
    // survive it; a command that also stored a size for redo would fail here.
    design->Size = {77, 33, 22};
    m_host.commands[0]->Do();
    EXPECT_EQ(design->SceneBytes(), after);
    EXPECT_EQ(design->Size.x, 77.0f);
}

// Edit must return false, issue no command and keep the block in every case, and still remove the
// files that were exchanged.
TEST_F(ZezavDesigns, NothingChangesWhenTheDesignerSaysNoOrSendsNoBlock)
{
    const std::vector<uint8_t> before = DesignBlock({-50, 0, -20, 50, 30, 20}, "before");
    std::unique_ptr<ZezavDesign> design = FromBlock(before);
    struct Case
    {
        bool succeed;
        std::vector<uint8_t> block;
        const char* what;
    };
    // The three cases stop at different points: no file comes back, a file of no bytes comes back,
    // and one of 8 bytes, shorter than the 24-byte header.
    const Case cases[] = {{false, {}, "the designer wrote 0"},
                          {true, {}, "an empty block"},
                          {true, {1, 2, 3, 4, 5, 6, 7, 8}, "bytes the import refuses"}};
    for (const Case& c : cases) {
        m_designer.succeed = c.succeed;
        m_designer.block = c.block;
        // Left over from the case before, the path would be checked again in a case that hands
        // back no file.
        m_designer.handedBack.clear();
        EXPECT_FALSE(design->Edit()) << c.what;
        EXPECT_TRUE(m_host.commands.empty()) << c.what;
        EXPECT_EQ(design->SceneBytes(), before) << c.what;
        EXPECT_FALSE(fs::exists(NativePath(m_designer.sent))) << c.what;
        if (!m_designer.handedBack.empty()) {
            EXPECT_FALSE(fs::exists(NativePath(m_designer.handedBack))) << c.what;
        }
    }
    // A block without a design is not sent to the designer at all.
    std::unique_ptr<ZezavDesign> empty = FromBlock(DesignBlock({-5, 0, -5, 5, 5, 5}, ""));
    // EditDesign stores the path before anything else, so if this is still empty after Edit, the
    // designer was never called.
    m_designer.sent.clear();
    EXPECT_FALSE(empty->Edit());
    EXPECT_TRUE(m_designer.sent.empty());
}

TEST_F(ZezavDesigns, TheFirstSizeAndTheWaterReflections)
{
    // Largest side 300 on a photograph of aspect 1.5 (300 wide): three quarters of each side.
    const Vec3 size = ZezavDesign::DefaultSize({300, 120, 60}, 200 * 1.5f);
    // Three quarters of the 300 wide photograph is 225, a factor of 0.75 for a largest side of
    // 300; the same factor takes 120 to 90 and 60 to 45.
    EXPECT_NEAR(size.x, 225, 1e-3);
    EXPECT_NEAR(size.y, 90, 1e-3);
    EXPECT_NEAR(size.z, 45, 1e-3);

    std::unique_ptr<ZezavDesign> design = FromBlock(DesignBlock({-50, 0, -20, 50, 30, 20}, "d"));
    // The row is a percentage: 40 becomes an alpha of 0.4 on the meshes with shader 90 when the
    // object is rebuilt, and the plain mesh stays opaque.
    design->SetProperty(ZezavDesign::kReflectRow, L"40");
    design->Rebuild();
    int water = 0, other = 0;
    for (const ModelMesh* mesh : design->GetModel()->Root()->meshes) {
        if (mesh->material.GetShader() == 90) {
            ++water;
            EXPECT_NEAR(mesh->material.GetColor()[3], 0.4f, 1e-6);
        } else {
            ++other;
            EXPECT_EQ(mesh->material.GetColor()[3], 1.0f);
        }
    }
    // The counts show that each branch of the loop ran once; without them a model with no water
    // mesh would pass unnoticed.
    EXPECT_EQ(water, 1);
    EXPECT_EQ(other, 1);
}

TEST_F(ZezavDesigns, MovesTurnsAndScalesStartFromTheAnchorAndUndoPutsItBack)
{
    // A design of the old placement rule stands on its anchor rather than round it: the middle of
    // its bounds lies 15 units off Pos, as the rectangle of a tilted design does in the photograph.
    ZezavDesign* design = InDesign(DesignBlock({-50, 0, -20, 50, 30, 20}, "d"));
    const Vec3 anchor{150, 0, 100};
    // Run before every case, since Apply changes the object that all cases share. Rebuild comes
    // last so that the centre is worked out from the values just set.
    const auto reset = [&] {
        design->OldMethod = true;
        design->Pos = anchor;
        design->Size = {100, 30, 40};
        design->Angles = {0, 0, 0};
        design->Rebuild();
    };
    reset();
    // The cases mean something only while centre and anchor differ. If they coincided, a record
    // that took the centre for the starting position would give the same results and pass.
    ASSERT_GT(std::fabs(design->GetCenter().z - anchor.z), 10.0f);

    struct Case
    {
        const char* what;
        // A function and not a finished record: it is called after reset, so each record is made
        // from the design in its starting state.
        std::function<std::unique_ptr<TransformObj>()> record;
        bool restore;
        Vec3 expected;
    };
    const auto move = [&](Vec3 offset) {
        // The offset is captured by value because the inner function outlives the call to move,
        // whose parameter is gone by the time a case runs.
        return [&, offset]() -> std::unique_ptr<TransformObj> {
            auto r = design->NewTranslateObj();
            r->offset = offset;
            return r;
        };
    };
    const auto turn = [&] {
        auto r = design->NewRotateObj();
        // Turning round the centre, which lies off the anchor, is the harder case for Restore: it
        // has to bring back the anchor itself, not the centre.
        r->centre = design->GetCenter();
        r->angleChange = 0.5f;
        return std::unique_ptr<TransformObj>(std::move(r));
    };
    const auto scale = [&] {
        auto r = design->NewScaleObj();
        r->centre = design->GetCenter();
        r->scaleChange = {0.5f, 0.5f, 0.5f};
        return std::unique_ptr<TransformObj>(std::move(r));
    };
    const Case cases[] = {
        {"a drag of (-20, -30): the anchor plus the offset", move({-20, 0, -30}), false, {130, 0, 70}},
        {"the first step of a drag, no offset yet", move({0, 0, 0}), false, anchor},
        {"a drag undone", move({-20, 0, -30}), true, anchor},
        {"a turn undone", turn, true, anchor},
        {"a scale undone", scale, true, anchor},
    };
    for (const Case& c : cases) {
        reset();
        std::unique_ptr<TransformObj> record = c.record();
        record->Apply();
        if (c.restore)
            record->Restore();
        EXPECT_NEAR(design->Pos.x, c.expected.x, 1e-3) << c.what;
        // Compared exactly, unlike x and z: no move, turn or scale may lift the design off the
        // plan plane, not even by a rounding error.
        EXPECT_EQ(design->Pos.y, 0.0f) << c.what;
        EXPECT_NEAR(design->Pos.z, c.expected.z, 1e-3) << c.what;
    }
}

} // namespace
