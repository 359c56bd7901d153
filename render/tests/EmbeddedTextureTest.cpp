#include "render/EmbeddedTexture.h"

#include "document/MemStream.h"
#include "render/OleTexture.h"
#include "render/PdfTexture.h"
#include "render/Texture.h"

#include "core/MathConst.h"
#include "platform/draw/DrawContext.h"
#include "render/shaders/PlanQuadShader.h"
#include "render/shaders/PlanShader.h"
#include "render/tests/ViewFixture.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(EmbeddedTextureSize, TheViewsDensityUpTo2048OnTheLongerSide)
{
    struct Case
    {
        float width, height, unitsPerPixel;
        int32_t w, h;
    } cases[] = {{100, 50, 0.1f, 1000, 500}, {100, 50, 0.01f, 2048, 1024},
                 {10, 1000, 0.1f, 20, 2048}, {0, 0, 1, 1, 1},
                 {5000, 0, 1, 2048, 1},      {NAN, 50, 1, 1, 50},
                 {100, 50, 0, 100, 50}};
    for (const Case& c : cases) {
        int32_t w = 0, h = 0;
        EmbeddedTexture::PixelSize(c.width, c.height, c.unitsPerPixel, w, h);
        EXPECT_EQ(w, c.w) << c.width << " x " << c.height << " at " << c.unitsPerPixel;
        EXPECT_EQ(h, c.h) << c.width << " x " << c.height << " at " << c.unitsPerPixel;
    }
}

// A document whose left half is black; it notes what it was asked to draw.
class HalfBlackDocument final : public EmbeddedTexture
{
public:
    explicit HalfBlackDocument(std::wstring name = L"test.pdf") : EmbeddedTexture(std::move(name)) {}
    bool OpenDocument(const std::wstring&) override { return true; }
    bool ReadDocument(DataStream&) override { return true; }
    int GetKind() const override { return 1; }
    void DrawDocument(DrawContext& dc, const float rect[4], const float size[2],
                      const int32_t pixels[2]) override
    {
        ++draws;
        std::copy(rect, rect + 4, lastRect);
        std::copy(size, size + 2, lastSize);
        dc.FillRect({0, 0, pixels[0] / 2, pixels[1]}, Rgb(0, 0, 0));
    }

    int draws = 0;
    float lastRect[4] = {}, lastSize[2] = {};
};

class EmbeddedTextureTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        SetUpView(256, 256);
        BeginPlan();
    }
    // The document on a 100 x 50 inch rectangle in the middle of the view: its picture's pixels,
    // none when it was not drawn.
    std::vector<uint32_t> Shown(EmbeddedTexture& document)
    {
        EmbedItem item;
        item.width = 100;
        item.depth = 50;
        if (!document.UpdateItem(item) || !document.surface)
            return {};
        return Read<uint32_t>(document.surface);
    }
};

TEST_F(EmbeddedTextureTest, TheVisibleDocumentIsDrawnAtTheViewsDensityAndPlacedOnItsRectangle)
{
    HalfBlackDocument document;
    EmbedItem item;
    item.width = 100;
    item.depth = 50;
    ASSERT_TRUE(document.UpdateItem(item));
    EXPECT_EQ(document.draws, 1);
    EXPECT_EQ(document.pixelWidth, 1000);
    EXPECT_EQ(document.pixelHeight, 500);
    EXPECT_EQ(document.lastRect[0], 0.0f);
    EXPECT_EQ(document.lastRect[2], 100.0f);
    EXPECT_EQ(document.lastRect[3], 50.0f);
    EXPECT_EQ(document.lastSize[0], 100.0f);
    EXPECT_EQ(item.texture, document.shaderResourceView);
    // Key value, opacity and dim value follow the matrix: an item left as made keeps all of
    // the document, opaque and undimmed.
    EXPECT_EQ(item.constants[16], 10.0f);
    EXPECT_EQ(item.constants[17], 1.0f);
    EXPECT_EQ(item.constants[18], 0.0f);

    // The square's corners land on the rectangle's (constants hold the matrix transposed).
    auto place = [&](float x, float y) {
        const float* m = item.constants;
        return Vec3{m[0] * x + m[1] * y + m[3], m[4] * x + m[5] * y + m[7],
                    m[8] * x + m[9] * y + m[11]};
    };
    const Vec3 low = place(-1, -1), high = place(1, 1);
    EXPECT_NEAR(low.x, -50, 1e-3);
    EXPECT_NEAR(low.z, -25, 1e-3);
    EXPECT_NEAR(high.x, 50, 1e-3);
    EXPECT_NEAR(high.z, 25, 1e-3);
    EXPECT_NEAR(high.y, 0, 1e-3);

    const std::vector<uint32_t> pixels = Read<uint32_t>(document.surface);
    ASSERT_EQ(pixels.size(), size_t(1000 * 500));
    EXPECT_EQ(pixels[250 * 1000 + 100] & 0xFFFFFFu, 0u);
    EXPECT_EQ(pixels[250 * 1000 + 900] & 0xFFFFFFu, 0xFFFFFFu);

    // The same view again draws nothing new.
    ASSERT_TRUE(document.UpdateItem(item));
    EXPECT_EQ(document.draws, 1);
    // Marked dirty by its object, it draws again.
    document.dirty = 1;
    ASSERT_TRUE(document.UpdateItem(item));
    EXPECT_EQ(document.draws, 2);
}

TEST_F(EmbeddedTextureTest, ADocumentOutsideTheViewIsNeitherDrawnNorQueued)
{
    HalfBlackDocument document;
    EmbedItem item;
    item.position = {5000, 0, 5000};
    item.width = 100;
    item.depth = 50;
    EXPECT_FALSE(document.UpdateItem(item));
    EXPECT_EQ(document.draws, 0);
    EXPECT_EQ(item.texture, nullptr);

    auto* embeds = dynamic_cast<EmbedShader*>(m_device->GetShader(EmbedShader::kSlot));
    auto* plan = dynamic_cast<PlanShader*>(m_device->GetShader(0));
    ASSERT_TRUE(embeds && plan);
    const float size[2] = {100, 50};
    EXPECT_EQ(embeds->AddEmbed(document, {5000, 0, 5000}, size, 0, false, false, false), nullptr);
    EmbedItem* shown = embeds->AddEmbed(document, {0, 0, 0}, size, 0, false, false, false);
    ASSERT_NE(shown, nullptr);
    // In the background list, without depth test.
    EXPECT_EQ(shown->sortKey, PlanShader::kBackgroundKey);
    EXPECT_EQ(shown->depthStencilChoice, 0);
    EXPECT_EQ(shown->childIndex, EmbedShader::kSlot - 82);
}

TEST_F(EmbeddedTextureTest, ANameWithColourAdjustmentsShowsTheAdjustedCopyAndRedrawsIntoANewTexture)
{
    HalfBlackDocument document(L"test.pdf*2*50*0*0*0");
    EmbedItem item;
    item.width = 100;
    item.depth = 50;
    ASSERT_TRUE(document.UpdateItem(item));
    ASSERT_NE(document.shaderResourceView, nullptr);
    EXPECT_EQ(item.texture, document.shaderResourceView);
    EXPECT_EQ(document.renderTargetView, nullptr);
    EXPECT_EQ(document.surface, nullptr);
    const std::vector<uint32_t> shown = Read<uint32_t>(document.shaderResourceView->GetTexture());
    ASSERT_EQ(shown.size(), size_t(1000 * 500));
    // The black half is brightened; the white half stays white and everything opaque.
    const uint32_t dark = shown[250 * 1000 + 100], light = shown[250 * 1000 + 900];
    EXPECT_GT(int(dark & 0xFF), 30);
    EXPECT_EQ(dark & 0xFF, (dark >> 8) & 0xFF);
    EXPECT_EQ(dark >> 24, 0xFFu);
    EXPECT_EQ(light, 0xFFFFFFFFu);

    // Nothing changed: the adjusted copy stays.
    gpu::TextureView* adjusted = document.shaderResourceView;
    ASSERT_TRUE(document.UpdateItem(item));
    EXPECT_EQ(document.draws, 1);
    EXPECT_EQ(document.shaderResourceView, adjusted);
    // A change draws into a new texture, adjusted again.
    document.dirty = 1;
    ASSERT_TRUE(document.UpdateItem(item));
    EXPECT_EQ(document.draws, 2);
    EXPECT_NE(document.shaderResourceView, nullptr);
    EXPECT_EQ(document.surface, nullptr);

    // A plain picture reference keeps the texture it was drawn into.
    HalfBlackDocument plain(L"test.pdf*2*0*0*0*0");
    ASSERT_TRUE(plain.UpdateItem(item));
    EXPECT_NE(plain.surface, nullptr);
    EXPECT_NE(plain.renderTargetView, nullptr);
}

TEST_F(EmbeddedTextureTest, TheWholeDocumentRendersIntoAnOwnedPictureOfAtMost2048)
{
    struct Case
    {
        float aspect;
        uint32_t w, h;
    } cases[] = {{1.5f, 2048, 1365}, {0.5f, 1024, 2048}, {1, 2048, 2048},
                 {100000, 2048, 1}, {0, 2048, 2048},     {NAN, 2048, 2048}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        HalfBlackDocument document;
        std::unique_ptr<Texture> picture(document.RenderToTexture(c.aspect));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, c.w);
        EXPECT_EQ(picture->height, c.h);
        EXPECT_EQ(picture->flags & (kTexCpuOnly | kTexOpaqueRead), kTexCpuOnly | kTexOpaqueRead);
        EXPECT_EQ(picture->view, nullptr);
        EXPECT_EQ(document.lastRect[2], float(c.w));
        EXPECT_EQ(document.lastSize[1], float(c.h));
        size_t pitch = 0;
        const uint8_t* row = picture->Pixels(&pitch);
        ASSERT_NE(row, nullptr);
        row += pitch * (c.h / 2);
        if (c.w >= 4) { // left half black, right half white, both opaque
            EXPECT_EQ(row[0], 0);
            EXPECT_EQ(row[3], 255);
            EXPECT_EQ(row[(c.w - 1) * 4], 255);
            EXPECT_EQ(row[(c.w - 1) * 4 + 3], 255);
        }
        // Nothing of the document's own rasterisation changed.
        EXPECT_EQ(document.shaderResourceView, nullptr);
    }
}

// A one-page PDF of 288 x 144 points (4 x 2 inches) whose left half is black, written by hand with
// its cross-reference offsets counted.
std::vector<uint8_t> HalfBlackPdf()
{
    const std::string content = "0 0 0 rg 0 0 144 144 re f\n";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 288 144] /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return std::vector<uint8_t>(pdf.begin(), pdf.end());
}
} // namespace

TEST_F(EmbeddedTextureTest, APdfPageStoredInATextureFileShowsOnItsRectangle)
{
    const std::vector<uint8_t> bytes = HalfBlackPdf();
    MemStream stream;
    stream.Attach(bytes.data(), bytes.size(), TextEncoding::Raw);
    PdfTexture page(L"plan.pdf");
    ASSERT_TRUE(page.ReadDocument(stream));
    EXPECT_EQ(page.GetKind(), 1);
    const std::vector<uint32_t> pixels = Shown(page);
    ASSERT_EQ(pixels.size(), size_t(1000 * 500));
    EXPECT_LT(int(pixels[250 * 1000 + 200] & 0xFF), 30);
    EXPECT_GT(int(pixels[250 * 1000 + 800] & 0xFF), 225);

    // Damaged or empty stored documents are refused.
    std::vector<uint8_t> damaged(bytes.begin(), bytes.begin() + 40);
    MemStream truncated;
    truncated.Attach(damaged.data(), damaged.size(), TextEncoding::Raw);
    PdfTexture broken(L"broken.pdf");
    EXPECT_FALSE(broken.ReadDocument(truncated));
    MemStream empty;
    EXPECT_FALSE(broken.ReadDocument(empty));
    EXPECT_FALSE(broken.OpenDocument(L"/nonexistent/plan.pdf"));
}

TEST_F(EmbeddedTextureTest, AnEmbeddedObjectShowsAPlaceholderAndStoresNoDocument)
{
    OleTexture object(L"object");
    EXPECT_EQ(object.GetKind(), 3);
    EXPECT_FALSE(object.OpenDocument(L"anything.doc"));
    MemStream empty;
    EXPECT_FALSE(object.ReadDocument(empty));
    const std::vector<uint32_t> pixels = Shown(object);
    ASSERT_EQ(pixels.size(), size_t(1000 * 500));
    // The diagonal through the middle is grey; beside it the picture stays white.
    EXPECT_EQ(pixels[250 * 1000 + 500] & 0xFFu, 160u);
    EXPECT_EQ(pixels[100 * 1000 + 500] & 0xFFFFFFu, 0xFFFFFFu);
}

namespace {

// The plan drawn over red with one half-black document on its rectangle; the colour at the
// middle of the document's black half and of its white half.
struct EmbedShown
{
    std::array<int, 3> black, white, outside;
};

class EmbedShaderFrame : public EmbeddedTextureTest
{
protected:
    std::array<int, 3> At(const std::vector<std::array<uint8_t, 4>>& pixels, int x, int y) const
    {
        const auto& p = pixels[size_t(y) * size_t(m_target.size[0]) + size_t(x)];
        return {p[0], p[1], p[2]};
    }
    EmbedShown Draw(float opacity, float keyValue)
    {
        auto* embeds = dynamic_cast<EmbedShader*>(m_device->GetShader(EmbedShader::kSlot));
        auto* plan = dynamic_cast<PlanShader*>(m_device->GetShader(0));
        EXPECT_TRUE(embeds && plan);
        if (!embeds || !plan)
            return {};
        const float red[4] = {1, 0, 0, 1};
        m_context->ClearRenderTarget(m_target.colour.target, red);
        const float size[2] = {100, 50};
        EXPECT_NE(
            embeds->AddItem(m_document, {0, 0, 0}, size, 0, opacity, false, false, false, keyValue),
            nullptr);
        plan->Draw();
        plan->Flush();
        const auto pixels = Read<std::array<uint8_t, 4>>(m_target.colour.texture);
        // The 100 x 50 inch rectangle spans the middle half of the 200 inch wide view; its
        // halves' middles lie a quarter of the rectangle either side of the centre.
        const int w = m_target.size[0], h = m_target.size[1];
        std::array<int, 3> a = At(pixels, w / 2 - w / 8, h / 2),
                           b = At(pixels, w / 2 + w / 8, h / 2);
        // Which half lies left depends on the plan camera's turn: the black half is the darker.
        if (a[0] + a[1] + a[2] > b[0] + b[1] + b[2])
            std::swap(a, b);
        return {a, b, At(pixels, 4, 4)};
    }
    HalfBlackDocument m_document;
};

void EmbedFrameExpectColour(const std::array<int, 3>& seen, const std::array<int, 3>& expected,
                            const char* what)
{
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(seen[c], expected[c], 3) << what << " channel " << c;
}

} // namespace

TEST_F(EmbedShaderFrame, TheKeyValueLeavesTheWhiteBackgroundOutAndTheOpacityBlends)
{
    // The target stores sRGB and blends linearly: half of full red encodes as 188.
    constexpr int kHalf = 188;
    struct Case
    {
        float opacity, keyValue;
        std::array<int, 3> black, white;
        const char* what;
    } cases[] = {
        {1.0f, 10.0f, {0, 0, 0}, {255, 255, 255}, "opaque, nothing keyed"},
        {1.0f, 2.996f, {0, 0, 0}, {255, 0, 0}, "opaque, white keyed out"},
        {0.5f, 10.0f, {kHalf, 0, 0}, {255, kHalf, kHalf}, "half opaque"},
        {0.5f, 2.996f, {kHalf, 0, 0}, {255, 0, 0}, "half opaque, white keyed out"},
    };
    for (const Case& c : cases) {
        const EmbedShown shown = Draw(c.opacity, c.keyValue);
        EmbedFrameExpectColour(shown.black, c.black, c.what);
        EmbedFrameExpectColour(shown.white, c.white, c.what);
        EmbedFrameExpectColour(shown.outside, {255, 0, 0}, c.what);
    }
}
