// PDF pages as overlay pictures and pictures as PDF files.
#include "import/PdfPictures.h"

#include "core/tests/TempFolder.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "objects/tests/FakeDesignHost.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfWriter.h"
#include "render/PdfTexture.h"
#include "render/EmbeddedDocumentFile.h"
#include "render/TextureFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Assembles four bytes lowest first, so 98 78 42 12 in the file reads as 0x12427898. The index is
// not checked, so at + 3 must lie inside the vector; callers assert the size first.
uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    // Each byte is widened to uint32_t before its shift, because a byte of 0x80 or more shifted by
    // 24 as a plain int would reach the sign bit.
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// Gives an empty vector when the file cannot be opened, so a missing file shows up as a failed
// size check and not as an error here.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The stream closes when the function returns, so the file is complete for whoever opens it next.
// The folder must already exist.
void WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A one-page PDF of the size in points.
std::vector<uint8_t> PagePdf(double width, double height)
{
    // The bitmap's 40 by 50 pixels do not set the page size; that comes only from the width and
    // height in points.
    DrawBitmap picture(40, 50);
    picture.Fill(Rgb(0, 0, 255));
    PdfWriterDocument document;
    document.SetInfo("page", "test");
    // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and so cannot
    // stand in a function that returns one.
    EXPECT_TRUE(document.AddPicturePage(picture, width, height));
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(document.Finish(bytes));
    return bytes;
}

// A PDF under the standard security handler whose user password is not empty.
std::vector<uint8_t> EncryptedPdf()
{
    std::string body = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    // Notes the offset before appending the text, and the count after that push is the object's
    // number. The order of the calls therefore fixes the numbers: catalog 1, page tree 2, page 3,
    // encryption dictionary 4, as the references in the text expect.
    auto object = [&](const std::string& text) {
        offsets.push_back(body.size());
        body += std::to_string(offsets.size()) + " 0 obj\n" + text + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
    // 64 hex digits are the 32 bytes that /O and /U each hold. They are filler, so the empty
    // password does not match them.
    const std::string o(64, 'A'), u(64, 'B');
    object("<< /Filter /Standard /V 1 /R 2 /O <" + o + "> /U <" + u + "> /P -4 >>");
    // Taken before the table is appended, since startxref must give the offset of the word xref
    // itself.
    const size_t xref = body.size();
    // The count is one above the number of objects because entry 0, the head of the free list, is
    // listed too: four objects give "0 5".
    body += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t at : offsets) {
        char line[32];
        // A cross-reference entry is exactly 20 bytes, which is why a space stands before the
        // newline. The first object follows the 9-byte header line, so its entry begins
        // 0000000009.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", at);
        body += line;
    }
    body += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
            " /Root 1 0 R /Encrypt 4 0 R /ID [<0123456789ABCDEF0123456789ABCDEF> "
            "<0123456789ABCDEF0123456789ABCDEF>] >>\nstartxref\n" +
            std::to_string(xref) + "\n%%EOF\n";
    return std::vector<uint8_t>(body.begin(), body.end());
}

// Keeps the string ids of the error boxes in the order they were raised, so a test can check both
// which messages came and how many.
struct Boxes : FakeDesignHost
{
    std::vector<int> errors;
    void ErrorBoxRes(int stringId, std::wstring_view, WindowHandle) override { errors.push_back(stringId); }
};

}  // namespace

TEST(PdfPictures, ALetterPageBecomesAPictureCarryingItsPdf)
{
    Boxes boxes;
    ScopedHost<DesignHost> guard(boxes);
    TempFolder folder;
    const std::vector<uint8_t> pdf = PagePdf(612, 792);
    WriteAll(folder / "letter.pdf", pdf);
    // Nothing in the test makes the "pictures" folder, so creating the picture has to make it as
    // well.
    const std::wstring target = FromNativePath((folder / "pictures" / "letter.bft").string());
    std::unique_ptr<PdfTexture> page =
        CreatePdfPicture(FromNativePath((folder / "letter.pdf").string()), target);
    ASSERT_NE(page, nullptr);
    float w = 0, h = 0;
    ASSERT_TRUE(page->document.PageSize(0, w, h));
    double inches[2] = {0, 0};
    // A point is 1/72 inch: 612 / 72 is 8.5 and 792 / 72 is 11.
    PdfPageInches(w, h, inches[0], inches[1]);
    EXPECT_NEAR(inches[0], 8.5, 1e-3);
    EXPECT_NEAR(inches[1], 11.0, 1e-3);

    const std::vector<uint8_t> file = ReadAll(folder / "pictures" / "letter.bft");
    // Asserted, because the reads at fixed offsets below would run past the end of a shorter file.
    // The size must be strictly greater since picture data lies between the 256 bytes and the
    // document block.
    ASSERT_GT(file.size(), 256u + 552u + pdf.size());
    EXPECT_EQ(U32(file, 0), 0x12427898u);
    // The width follows the page's proportion at a height of 2048: 2048 * 612 / 792 is about
    // 1582.5, which becomes 1583.
    EXPECT_EQ(U32(file, 8), 1583u);
    EXPECT_EQ(U32(file, 12), 2048u);
    EXPECT_EQ(U32(file, 32), 256u);
    // The document block starts after the first 256 bytes and the length stored at offset 36. The
    // offsets below count from here.
    const size_t d = 256 + U32(file, 36);
    EXPECT_EQ(U32(file, d), 0x48571923u);
    EXPECT_EQ(U32(file, d + 8), 1u);
    EXPECT_EQ(U32(file, d + 12), uint32_t(pdf.size()));
    EXPECT_EQ(U32(file, d + 20), 0xFFFFFFFFu);
    double scale = 0;
    // Copied out and not read through a cast pointer, as d + 24 need not be aligned for a double.
    std::memcpy(&scale, &file[d + 24], 8);
    EXPECT_EQ(scale, 1.0);
    // The PDF begins 552 bytes into the block and runs to the last byte of the file, so anything
    // appended after it would fail this comparison.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + long(d + 552), file.end()), pdf);

    // The overlay's reading of the container finds the page again.
    MemStream stream;
    stream.Attach(file.data(), file.size(), TextEncoding::Raw);
    EmbeddedDocumentTrailer trailer;
    // A result of 0 means that no trailer was found; otherwise it is the position from which the
    // document is read.
    const size_t at = ReadEmbeddedDocumentTrailer(file.data(), file.size(), trailer);
    ASSERT_GT(at, 0u);
    stream.Seek(at);
    PdfTexture back(target);
    ASSERT_TRUE(back.ReadDocument(stream));
    EXPECT_EQ(back.document.PageCount(), 1);
    EXPECT_TRUE(boxes.errors.empty());
}

TEST(PdfPictures, AnEncryptedPdfIsRefusedAndNothingIsWritten)
{
    Boxes boxes;
    ScopedHost<DesignHost> guard(boxes);
    TempFolder folder;
    WriteAll(folder / "locked.pdf", EncryptedPdf());
    EXPECT_EQ(CreatePdfPicture(FromNativePath((folder / "locked.pdf").string()),
                               FromNativePath((folder / "locked.bft").string())),
              nullptr);
    // Comparing the whole list also proves that the refusal raised a single box.
    EXPECT_EQ(boxes.errors, std::vector<int>{9637});
    EXPECT_FALSE(std::filesystem::exists(folder / "locked.bft"));
    // Not a PDF at all: the plain message.
    WriteAll(folder / "junk.pdf", std::vector<uint8_t>(100, 'x'));
    EXPECT_EQ(CreatePdfPicture(FromNativePath((folder / "junk.pdf").string()),
                               FromNativePath((folder / "junk.bft").string())),
              nullptr);
    // The list still holds the first refusal, so the new id comes second.
    EXPECT_EQ(boxes.errors, (std::vector<int>{9637, 6138}));
    EXPECT_FALSE(std::filesystem::exists(folder / "junk.bft"));
}

TEST(PdfPictures, DrawRectanglesAtTheScaleOfThePart)
{
    // The part is 2 wide and 1 high and fills 400 by 200 pixels, which is 200 pixels per unit both
    // ways. The part's edges times 200 give 200, 200, 600, 400, and the whole page of 8.5 by 11
    // gives 1700 by 2200.
    const float rect[4] = {1, 1, 3, 2};
    const float page[2] = {8.5f, 11};
    const int32_t pixels[2] = {400, 200};
    int32_t draw[4] = {}, whole[4] = {};
    ASSERT_TRUE(PdfDrawRects(rect, page, pixels, draw, whole));
    EXPECT_EQ(std::vector<int32_t>(draw, draw + 4), (std::vector<int32_t>{200, 200, 600, 400}));
    EXPECT_EQ(std::vector<int32_t>(whole, whole + 4), (std::vector<int32_t>{0, 0, 1700, 2200}));
    // Left equals right, so the part has no width to take a scale from and the call must fail.
    const float empty[4] = {1, 1, 1, 2};
    EXPECT_FALSE(PdfDrawRects(empty, page, pixels, draw, whole));
}

TEST(PdfPictures, PicturesBecomePagesAtNinetySixPixelsPerInch)
{
    // Pixels times 72 / 96 give points: 1920 becomes 1440 and 1080 becomes 810. The other rows
    // show the bounds: 10 pixels would give 7.5 but 10 is expected, and 40000 would give 30000 but
    // 14400 is expected. Each side is bounded alone, so the last page loses the picture's
    // proportions.
    struct Case
    {
        int w, h;
        double pw, ph;
    } cases[] = {{1920, 1080, 1440, 810}, {10, 10, 10, 10}, {40000, 100, 14400, 75}};
    for (const Case& c : cases) {
        double pw = 0, ph = 0;
        PdfPageForPicture(c.w, c.h, pw, ph);
        EXPECT_DOUBLE_EQ(pw, c.pw) << c.w;
        EXPECT_DOUBLE_EQ(ph, c.ph) << c.w;
    }
}

TEST(PdfPictures, APictureSavedAsPdfHasThePageOfItsSize)
{
    Boxes boxes;
    ScopedHost<DesignHost> guard(boxes);
    TempFolder folder;
    DrawBitmap picture(1920, 1080);
    picture.Fill(Rgb(10, 200, 30));
    ASSERT_TRUE(picture.Save((folder / "shot.png").string()));
    // A long name, past the 259 characters of old paths, is written whole.
    const std::filesystem::path deep = folder / std::string(120, 'd') / std::string(120, 'e');
    // The two folder names and the file name alone come to 284 characters, so the path is too long
    // wherever the temporary folder lies.
    const std::filesystem::path pdf = deep / (std::string(40, 'f') + ".pdf");
    ASSERT_GT(pdf.string().size(), 259u);
    ASSERT_TRUE(SavePictureAsPdf(FromNativePath((folder / "shot.png").string()), FromNativePath(pdf.string()), 1920,
                                 1080));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    PdfDocument back;
    ASSERT_TRUE(back.LoadFile(pdf.string()));
    float w = 0, h = 0;
    ASSERT_TRUE(back.PageSize(0, w, h));
    EXPECT_NEAR(w, 1440, 0.5);
    EXPECT_NEAR(h, 810, 0.5);
    // Only the PDF is left in its folder.
    int entries = 0;
    // Counts plain files in this one folder, so a working file left behind by the save would make
    // the count 2.
    for (const auto& e : std::filesystem::directory_iterator(deep))
        entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 1);
    // A picture that is not there: no PDF.
    EXPECT_FALSE(SavePictureAsPdf(FromNativePath((folder / "none.png").string()),
                                  FromNativePath((folder / "none.pdf").string()), 10, 10));
    EXPECT_FALSE(std::filesystem::exists(folder / "none.pdf"));
}
