// The company logo: where it stands over a view, which renders show it, the dialog's values and
// the logo symbol's placement, also for a picture that has no size.
#include "app/LogoDlg.h"
#include "core/TextConv.h"
#include "document/LogoOverlay.h"
#include "document/PersistStream.h"
#include "document/tests/CommandFixture.h"
#include "document/tests/DataFolders.h"
#include "document/tests/FakeDocumentHost.h"
#include "plan/objects/CadSymbol.h"
#include "render/ModelMesh.h"
#include "render/tests/TextureFixture.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The logo quad's corners (symbol space, natural size w x h) in normalised device coordinates.
struct NdcBox
{
    float left, right, bottom, top;
};

NdcBox Project(float w, float h, const Mat4& placement, const Mat4& projection)
{
    NdcBox box{1e9f, -1e9f, 1e9f, -1e9f};
    for (float sx : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f}) {
            Vec3 p{sx * w, 0, sz * h};
            Mat4TransformPoints(placement, &p, 1);
            Vec3 q;
            Mat4TransformPointProjective(projection, q, p);
            box.left = std::min(box.left, q.x);
            box.right = std::max(box.right, q.x);
            box.bottom = std::min(box.bottom, q.y);
            box.top = std::max(box.top, q.y);
        }
    return box;
}

class Logo : public CommandFixture
{
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        m_settings = std::make_unique<Settings>();
    }
    void TearDown() override
    {
        m_settings.reset();
        CommandFixture::TearDown();
    }
    Settings& Values() { return *m_settings; }
    std::unique_ptr<Settings> m_settings;
    // The symbols' pictures load as the program loads them (once a case has made the managers).
    struct ProgramTextures : BoxShowingDesignHost
    {
        Texture* LoadTexture(const std::wstring& path, uint32_t flags) override { return App::LoadTexture(path, flags); }
    };
    ProgramTextures m_textures;
    ScopedHost<DesignHost> m_texturesGuard{m_textures};
};

} // namespace

TEST(LogoLayout, HalfSizeWideLogoBottomRightKeepsAHundredthOfTheHeightFromBothEdges)
{
    // A logo twice as wide as high, at half size, in the bottom right corner of a 16:9 view.
    const float aspect = 16.0f / 9.0f;
    Mat4 placement, projection;
    ASSERT_TRUE(LogoOverlay::Layout(400, 200, 50, 7, aspect, placement, projection));
    const NdcBox box = Project(400, 200, placement, projection);
    // The view spans 2 in NDC height: a hundredth of it is 0.02, a quarter of it 0.5.
    EXPECT_NEAR(box.top - box.bottom, 0.5f, 1e-5f);
    EXPECT_NEAR(box.bottom, -1.0f + 0.02f, 1e-5f);
    // Horizontally the same gap in pixels: a hundredth of the height, in NDC x 0.02 / aspect.
    EXPECT_NEAR(box.right, 1.0f - 0.02f / aspect, 1e-5f);
    EXPECT_NEAR((box.right - box.left) * aspect, 1.0f, 1e-4f); // twice the height, in pixels
}

TEST(LogoLayout, DirectionsPlaceTheLogoAgainstTheirEdgesAndCentreOtherwise)
{
    const struct
    {
        int position;
        float x, y; // the logo's centre: -1 left/bottom, 0 centre, 1 right/top
    } cases[] = {{0, 0, 1}, {1, 0, -1}, {2, -1, 0}, {3, 1, 0}, {4, -1, 1}, {5, 1, 1}, {6, -1, -1}, {7, 1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        Mat4 placement, projection;
        ASSERT_TRUE(LogoOverlay::Layout(100, 100, 20, c.position, 1.0f, placement, projection));
        const NdcBox box = Project(100, 100, placement, projection);
        const float cx = (box.left + box.right) / 2, cy = (box.bottom + box.top) / 2;
        // At a fifth of the view, 0.02 from the edge: the centre lies 0.2 + 0.02 inside it.
        EXPECT_NEAR(cx, c.x * (1.0f - 0.22f), 1e-5f);
        EXPECT_NEAR(cy, c.y * (1.0f - 0.22f), 1e-5f);
    }
}

TEST(LogoLayout, APictureWithoutSizeIsNotPlaced)
{
    Mat4 placement, projection;
    EXPECT_FALSE(LogoOverlay::Layout(0, 0, 50, 7, 1.5f, placement, projection));
    EXPECT_FALSE(LogoOverlay::Layout(120, 0, 50, 7, 1.5f, placement, projection));
    EXPECT_FALSE(LogoOverlay::Layout(120, 60, 50, 7, 0.0f, placement, projection));
}

TEST(LogoLayout, OnlyTheOutputsTheOptionsNameShowTheLogo)
{
    // Output kinds: 0 perspective view (bit 8), 1 walkthrough (2), 2 movie (1), 3 screenshot (4).
    for (int output = 0; output < 4; ++output)
        EXPECT_EQ(LogoOverlay::DrawsFor(2, 1, output, 8), output == 0) << output;
    EXPECT_TRUE(LogoOverlay::DrawsFor(-1, 2, 3, 4));
    EXPECT_TRUE(LogoOverlay::DrawsFor(2, 1, 5, 0)); // other outputs always
    EXPECT_FALSE(LogoOverlay::DrawsFor(0, 1, 0, 15)); // never in plan
    EXPECT_FALSE(LogoOverlay::DrawsFor(2, 0x8000, 0, 15));
    EXPECT_FALSE(LogoOverlay::DrawsFor(2, 3, 0, 15));
}

TEST_F(Logo, TheDialogReadsTransparencyUpToNinetyAndWritesTheCheckedOutputs)
{
    Values().LogoPath.clear();
    Values().LogoTransp = 95;
    Values().LogoSize = 50;
    Values().LogoPos = 6;
    Values().LogoOptions = 8 | 4;
    LogoDlg dialog(m_scene);
    EXPECT_EQ(dialog.file, L"data\\symbol\\other\\Corvane1.jpg");
    EXPECT_EQ(dialog.transparency, 90);
    EXPECT_EQ(dialog.position, 6);
    EXPECT_EQ(dialog.boxes, (std::array<bool, 4>{true, false, false, true}));

    // The edits keep their ranges: 150 % transparency is 100 before the slider reads it back,
    // a size of 0 is 1.
    dialog.transpText = L"150";
    dialog.OnTranspKillFocus();
    EXPECT_EQ(dialog.transparency, 100);
    EXPECT_EQ(dialog.transpText, L"100");
    dialog.sizeText = L"0";
    dialog.OnSizeKillFocus();
    EXPECT_EQ(dialog.size, 1);
    dialog.sizeText = L"250";
    dialog.OnSizeKillFocus();
    EXPECT_EQ(dialog.size, 100);

    dialog.OnPositionSelected(-1);
    EXPECT_EQ(dialog.position, 0);
    dialog.OnPositionSelected(3);
    dialog.boxes = {false, true, true, false};
    dialog.SetFile(L"data\\symbol\\other\\North Indicator2.sym");
    m_scene->modified = false;
    dialog.Store();
    EXPECT_EQ(Values().LogoPath, L"data\\symbol\\other\\North Indicator2.sym");
    EXPECT_EQ(Values().LogoTransp, 90);
    EXPECT_EQ(Values().LogoSize, 100);
    EXPECT_EQ(Values().LogoPos, 3);
    EXPECT_EQ(Values().LogoOptions, 2u + 1u);
    EXPECT_TRUE(m_scene->modified);
    EXPECT_TRUE(m_scene->autoBackupRequested);
    EXPECT_EQ(App::CommandCount(), 0); // not undoable
}

TEST_F(Logo, BottomOnlyTurnsEveryStoredPositionIntoBottom)
{
    struct BottomOnly : FakeDocumentHost
    {
        bool LogoBottomOnly() override { return true; }
    } host;
    ScopedHost<DocumentHost> guard(host);
    Values().LogoPos = 5;
    LogoDlg dialog(m_scene);
    EXPECT_EQ(dialog.position, 1);
    EXPECT_EQ(Values().LogoPos, 1);
    dialog.OnPositionSelected(4); // ignored
    EXPECT_EQ(dialog.position, 1);
    Values().LogoPos = 7;
    EXPECT_EQ(TakeLogoPosition(), 1);
    EXPECT_EQ(Values().LogoPos, 1);
}

TEST_F(Logo, EveryDesignResetMakesANewOverlayWithoutALogo)
{
    LogoOverlay* first = m_scene->GetLogoOverlay();
    ASSERT_NE(first, nullptr);
    const ObjectHandle symbol = first->symbol;
    ASSERT_NE(Object::FromHandle(symbol), nullptr);
    Values().LogoPath.clear();
    EXPECT_EQ(first->GetSymbol(), nullptr);
    m_scene->ResetDesign();
    EXPECT_NE(m_scene->GetLogoOverlay()->symbol, symbol);
    EXPECT_EQ(Object::FromHandle(symbol), nullptr); // the old symbol went at once
    // The symbol is no design object.
    EXPECT_FALSE(Object::FromHandle(m_scene->GetLogoOverlay()->symbol)->HasState(Object::StateInList));
}

TEST_F(Logo, ASymbolWithoutNaturalSizeIsPlacedWithoutDividingByIt)
{
    auto* symbol = static_cast<CadSymbol*>(Make(ClassIds::CadSymbol));
    symbol->NaturalSize[0] = symbol->NaturalSize[1] = 0.0f;
    symbol->Size[0] = 0.0f;
    symbol->Pos = {10, 0, 20};
    symbol->UpdateMatrix();
    for (float v : symbol->Placement.m)
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_FALSE(symbol->HasNaturalSize());
    symbol->BuildPictureMesh();
    EXPECT_EQ(symbol->PictureMesh, nullptr);
    App::DestroyControl(symbol);
}

TEST_F(Logo, SizesStayInTheirLimitsAndScaleEvenlyDerivesTheLength)
{
    auto* symbol = static_cast<CadSymbol*>(Make(ClassIds::CadSymbol));
    symbol->NaturalSize[0] = 200;
    symbol->NaturalSize[1] = 50; // four times as wide as long
    symbol->Size[0] = 0;         // natural size
    symbol->UpdateMatrix();
    EXPECT_FLOAT_EQ(symbol->Size[0], 200);
    EXPECT_FLOAT_EQ(symbol->Size[1], 50);
    EXPECT_FLOAT_EQ(symbol->Placement[0], 1);
    EXPECT_FLOAT_EQ(symbol->Placement[10], 1);
    // The derived length is not clamped again: at the largest width it is a quarter of it.
    symbol->Size[0] = 9000;
    symbol->UpdateMatrix();
    EXPECT_FLOAT_EQ(symbol->Size[0], 6000);
    EXPECT_FLOAT_EQ(symbol->Size[1], 1500);
    symbol->Aspect = false;
    symbol->Mirror = true;
    symbol->Size[0] = 0.5f;
    symbol->Size[1] = 100;
    symbol->Angle = 90;
    symbol->UpdateMatrix();
    EXPECT_FLOAT_EQ(symbol->Size[0], 1);
    EXPECT_TRUE(Mat4IsMirrored(symbol->Placement));
    App::DestroyControl(symbol);
}

TEST_F(Logo, ThePictureGivesTheSymbolItsNaturalSizeAndAQuadAtItsPlace)
{
    DataFolders folders;
    folders.WriteProgramFile("data/default/default.dds",
                             DataFolders::ReadFile(SourceDataFolder() / "default" / "default.dds"));
    App::CreateResourceManagers();
    folders.WriteProgramFile("data/symbol/other/wide.png",
                             Encode(MakePicture(64, 32, [](uint32_t, uint32_t) { return 0xFF0000FFu; }),
                                    texkit::Container::Png));
    auto* symbol = static_cast<CadSymbol*>(Make(ClassIds::CadSymbol));
    symbol->Size[0] = 0;
    symbol->Pos = {100, 0, 50};
    symbol->SetPath(folders.Program() + L"data\\symbol\\other\\wide.png");
    EXPECT_EQ(symbol->Path, L"data\\symbol\\other\\wide.png");
    EXPECT_FLOAT_EQ(symbol->NaturalSize[0], 64);
    EXPECT_FLOAT_EQ(symbol->NaturalSize[1], 32);
    EXPECT_FLOAT_EQ(symbol->Size[0], 120); // a picture without size starts at 120 wide
    EXPECT_FLOAT_EQ(symbol->Size[1], 60);
    symbol->Rebuild();
    ASSERT_NE(symbol->PictureMesh, nullptr);
    const Box3 bounds = symbol->GetBounds3D();
    EXPECT_NEAR(bounds.minX, 40, 1e-3f);
    EXPECT_NEAR(bounds.maxX, 160, 1e-3f);
    EXPECT_NEAR(bounds.minZ, 20, 1e-3f);
    EXPECT_NEAR(bounds.maxZ, 80, 1e-3f);

    // The logo overlay takes the picture at its natural size.
    Values().LogoPath = L"data\\symbol\\other\\wide.png";
    CadSymbol* logo = m_scene->GetLogoOverlay()->GetSymbol();
    ASSERT_NE(logo, nullptr);
    EXPECT_FLOAT_EQ(logo->Size[0], 64);
    EXPECT_FLOAT_EQ(logo->Size[1], 32);

    App::DestroyControl(symbol);
    // The design lets go of its logo's picture before the managers go.
    Values().LogoPath.clear();
    m_scene->ResetDesign();
    App::DestroyResourceManagers();
}

TEST_F(Logo, ASymbolKeepsItsPlacementThroughTheDesignFileAndItsPanelValues)
{
    DataFolders folders;
    folders.WriteProgramFile("data/default/default.dds",
                             DataFolders::ReadFile(SourceDataFolder() / "default" / "default.dds"));
    App::CreateResourceManagers();
    folders.WriteProgramFile("data/symbol/other/wide.png",
                             Encode(MakePicture(64, 32, [](uint32_t, uint32_t) { return 0xFF0000FFu; }),
                                    texkit::Container::Png));
    auto* symbol = static_cast<CadSymbol*>(Make(ClassIds::CadSymbol));
    symbol->Aspect = false;
    symbol->SetPath(folders.Program() + L"data\\symbol\\other\\wide.png");
    symbol->Pos = {100.5f, 0, -50};
    symbol->Size[0] = 300;
    symbol->Size[1] = 40;
    symbol->Angle = 30;
    symbol->Transp = 25;
    symbol->Mirror = true;
    symbol->SetRenderPriority(0x13000005);
    symbol->UpdateMatrix();
    PersistStream out;
    symbol->Save(out);
    const std::wstring text = out.Text();
    for (const wchar_t* line : {L"RenderPriority=318767109", L"Path=data\\symbol\\other\\wide.png", L"Pos=100.5,0,-50",
                                L"Size=300,40", L"Angle=30", L"Aspect=0", L"Transp=25", L"Mirror=1"})
        EXPECT_NE(text.find(line), std::wstring::npos) << WideToUtf8(line);

    // Read back, also from a file written elsewhere with a foreign priority class.
    std::wstring foreign = text;
    foreign.replace(foreign.find(L"RenderPriority=318767109"), 24, L"RenderPriority=33554437");
    for (const std::wstring& stored : {text, foreign}) {
        auto* back = static_cast<CadSymbol*>(Make(ClassIds::CadSymbol));
        PersistStream in(stored);
        back->Load(in);
        EXPECT_EQ(back->GetRenderPriority(), 0x13000005u);
        EXPECT_EQ(back->Path, symbol->Path);
        EXPECT_FLOAT_EQ(back->Size[0], 300);
        EXPECT_FLOAT_EQ(back->Size[1], 40);
        EXPECT_FALSE(back->Aspect);
        EXPECT_TRUE(back->Mirror);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(back->Placement.m[i], symbol->Placement.m[i], 1e-4f) << i;
        App::DestroyControl(back);
    }
    // Missing and damaged values: natural size, no turn; a transparency in its range.
    auto* damaged = static_cast<CadSymbol*>(Make(ClassIds::CadSymbol));
    PersistStream bad(L"Path=data\\symbol\\other\\wide.png\r\nPos=nan,1,2\r\nSize=5\r\nAngle=inf\r\nTransp=500\r\n");
    damaged->Load(bad);
    EXPECT_FLOAT_EQ(damaged->Pos.x, 0);
    EXPECT_FLOAT_EQ(damaged->Size[0], 120); // no size read: the picture starts at 120 x 120
    EXPECT_FLOAT_EQ(damaged->Size[1], 120);
    EXPECT_FLOAT_EQ(damaged->Angle, 0);
    EXPECT_FLOAT_EQ(damaged->Transp, 100);

    // The panel: with scale evenly a new width sets the length; an undo puts both back.
    damaged->SetProperty(15, L"1");
    EXPECT_FLOAT_EQ(damaged->Size[1], 60);
    PropUndoData undo;
    std::wstring old;
    damaged->GetProperty(16, old, &undo);
    EXPECT_EQ(old, L"120.000000");
    damaged->SetProperty(16, L"200");
    EXPECT_FLOAT_EQ(damaged->Size[0], 200);
    EXPECT_FLOAT_EQ(damaged->Size[1], 100);
    damaged->SetProperty(16, old, &undo);
    EXPECT_FLOAT_EQ(damaged->Size[0], 120);
    EXPECT_FLOAT_EQ(damaged->Size[1], 60);
    damaged->SetProperty(17, L"50");
    EXPECT_FLOAT_EQ(damaged->Size[0], 100);
    damaged->SetProperty(18, L"40");
    EXPECT_FLOAT_EQ(damaged->Transp, 40);
    damaged->SetProperty(14, L"abc");
    EXPECT_FLOAT_EQ(damaged->Angle, 0);
    // Another picture starts from its natural size; the same file name keeps the size.
    damaged->SetProperty(13, L"data\\symbol\\other\\WIDE.png");
    EXPECT_FLOAT_EQ(damaged->Size[0], 100);
    damaged->SetProperty(13, L"data\\symbol\\other\\other.png");
    EXPECT_FLOAT_EQ(damaged->Size[0], 120);

    App::DestroyControl(damaged);
    App::DestroyControl(symbol);
    App::DestroyResourceManagers();
}
