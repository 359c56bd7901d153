// Plan objects drawn as members on a headless device: a plant label inside a translucent symbol
// shows its fill and outline through while its leader keeps the line's own opacity, and a
// symbol made of objects renders its picture file with a margin round them.
#include "app/App.h"
#include "core/Box3.h"
#include "core/Host.h"
#include "core/StringTable.h"
#include "objects/ClassIds.h"
#include "objects/ObjectTable.h"
#include "plan/objects/CadPlantLabel.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadSymbol.h"
#include "plan/objects/tests/SymbolPictureFile.h"
#include "platform/window/WindowHandle.h"
#include "render/DrawQueue.h"
#include "render/SceneRenderer.h"
#include "render/tests/AppResourcesHost.h"
#include "render/tests/FunctionItems.h"
#include "render/tests/ViewFixture.h"
#include "shape/ShapeViewState.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

namespace {
constexpr int kSize = 256;

class MemberDrawing : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(kSize, kSize);
        if (!StartWindowSystem())
            GTEST_SKIP() << "no window system for fonts";
        m_windows = true;
        StringTable::LoadProgram("designer");
        CadPlantLabel::InitDefaultProps();
        // The line pictures the leader and the outline are drawn with.
        const std::filesystem::path ui = Home().Path() / "data" / "ui";
        std::filesystem::create_directories(ui);
        std::filesystem::copy_file(ShaderSourceFolder() / ".." / "ui" / "linetype_solid.dds", ui / "linetype_solid.dds",
                                   std::filesystem::copy_options::overwrite_existing);
        App::CreateResourceManagers();
        m_resourcesGuard = std::make_unique<ScopedHost<DesignHost>>(m_resources);
        m_target.outputView = m_target.ldrA.target;
        // 200 in across the view, straight down.
        BeginPlan();
        m_view->unitsPerPixel = 200.0f / kSize;
        ShapeViewState& state = ShapeViewState::Current();
        state.view = m_view.get();
        state.viewKind = 0;
        GetSceneRenderer().viewKind = 0;
        DrawQueue::Clear();
    }
    void TearDown() override
    {
        ShapeViewState::Current() = ShapeViewState();
        DrawQueue::Clear();
        // Queued items hold their pictures until the shaders hand them back.
        for (Shader* s : m_device->shaders)
            if (s)
                s->Flush();
        if (m_windows) {
            App::DestroyResourceManagers();
            m_resourcesGuard.reset();
        }
        ViewFixture::TearDown();
        if (m_windows)
            StopWindowSystem();
    }
    // Red, green, blue where the plan point (x, z) falls in the picture read back.
    std::array<int, 3> ColourAt(const std::vector<uint32_t>& pixels, float x, float z)
    {
        const int px = int((x + 100) / 200 * kSize), py = int((100 - z) / 200 * kSize);
        const uint32_t p = pixels[size_t(py) * kSize + size_t(px)];
        return {int(p & 0xFFu), int(p >> 8 & 0xFFu), int(p >> 16 & 0xFFu)};
    }

    bool m_windows = false;
    AppResourcesHost m_resources;
    std::unique_ptr<ScopedHost<DesignHost>> m_resourcesGuard;
};

} // namespace

TEST_F(MemberDrawing, InsideAHalfTransparentSymbolAllButTheLeaderShowHalfStrong)
{
    // Leader from (-90, 0) to the picture at (40, 0); a red fill in the circle of radius 42.43
    // round the 60 in picture; lines 4 in wide, opaque black, over white ground.
    std::unique_ptr<CadPlantLabel> label = std::make_unique<CadPlantLabel>();
    label->Setup({{-90, 0, 0}, {40, 0, 0}}, {0, 0}, nullptr, CadPlantLabel::DefaultProps());
    label->FillColor = 0xFF0000FFu;
    label->lineStyle.width = 4;
    label->PictureSymbol->NaturalSize[0] = label->PictureSymbol->NaturalSize[1] = 64.0f;
    label->Rebuild();
    FunctionItems items(Box3{-100, -1, -100, 100, 1, 100}, [&] {
        DrawQueue::Clear();
        label->Draw();
    });
    const float fill[2] = {40, 36}, leader[2] = {-60, 0}, outline[2] = {40, 42.4f};
    for (float opacity : {1.0f, 0.5f}) {
        label->DrawOpacity = opacity;
        m_device->Render(&items, 0xFFFFFFFFu, nullptr);
        const std::vector<uint32_t> pixels = Read<uint32_t>(m_target.ldrA.texture);
        const auto f = ColourAt(pixels, fill[0], fill[1]), l = ColourAt(pixels, leader[0], leader[1]),
                   o = ColourAt(pixels, outline[0], outline[1]);
        EXPECT_GT(f[0], 200) << "opacity " << opacity;
        if (opacity == 1.0f) {
            EXPECT_LT(f[1], 40) << "the fill red";
            EXPECT_LT(o[0], 80) << "the outline black";
        } else {
            // Half red over white; the outline half black.
            EXPECT_GT(f[1], 100) << "the fill half strong";
            EXPECT_LT(f[1], 235) << "the fill half strong";
            EXPECT_GT(o[0], 80) << "the outline half strong";
            EXPECT_LT(o[0], 235) << "the outline half strong";
        }
        // The leader keeps its own opacity.
        EXPECT_LT(l[0], 80) << "opacity " << opacity;
        EXPECT_LT(l[1], 80) << "opacity " << opacity;
    }
    label.reset();
}

TEST_F(MemberDrawing, ASymbolOfObjectsIsRenderedWithAMarginRoundIt)
{
    // One line 100 in long across the symbol: scaled to 2048, seen from 1104 up, it ends 80
    // units short of either edge of the 2208 the picture spans, 37 of its 1024 pixels.
    auto* line = static_cast<CadShape*>(App::CreateControl(ClassIds::CadLine));
    ASSERT_NE(line, nullptr);
    line->GetShape()->SetFromPoints(kIdentityMatrix, {{0, 0, 0}, {100, 0, 0}}, {0, 0}, false);
    line->lineStyle.color = 0xFF000000u;
    line->Rebuild();
    auto symbol = std::make_unique<CadSymbol>();
    std::vector<Object*> members = {line};
    symbol->SetMembers(members);
    // Freshly loaded: at its natural size.
    symbol->Size[0] = symbol->Size[1] = 0;
    symbol->Rebuild();
    const std::vector<uint32_t> pixels = RenderedSymbolPicture(*symbol, Home().Path());
    ASSERT_FALSE(pixels.empty());
    const int w = 1024;
    // Dark somewhere across the middle rows at the column.
    auto dark = [&](int x) {
        for (int y = 508; y <= 516; ++y) {
            const uint32_t p = pixels[size_t(y) * size_t(w) + size_t(x)];
            if ((p & 0xFFu) < 100 && (p >> 8 & 0xFFu) < 100 && (p >> 24) > 128)
                return true;
        }
        return false;
    };
    for (int x : {45, 512, 978})
        EXPECT_TRUE(dark(x)) << "column " << x;
    for (int x : {10, 28, 996, 1013})
        EXPECT_FALSE(dark(x)) << "column " << x;
}
