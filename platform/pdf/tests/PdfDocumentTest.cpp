// Pages of a PDF made here with Qt's own writer: the part asked for fills the picture, and
// damaged or missing documents open as nothing.
#include "platform/pdf/PdfDocument.h"
#include "platform/draw/DrawBitmap.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <vector>

namespace {

class PdfTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "pdf_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QGuiApplication(argc, argv);
    }
    // One page of 4 x 2 inches without margins, its left half black.
    static std::vector<uint8_t> HalfBlackPage()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QSizeF(4, 2), QPageSize::Inch));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(72);
            QPainter painter(&writer);
            painter.fillRect(QRectF(0, 0, 144, 144), Qt::black);
        }
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
};

int BlueAt(const DrawBitmap& b, int x, int y)
{
    return int(b.Pixel(x, y) & 0xFF);
}

TEST_F(PdfTest, APartOfThePageFillsThePicture)
{
    PdfDocument pdf;
    ASSERT_TRUE(pdf.LoadData(HalfBlackPage()));
    EXPECT_EQ(pdf.PageCount(), 1);
    float width = 0, height = 0;
    ASSERT_TRUE(pdf.PageSize(0, width, height));
    EXPECT_NEAR(width, 288, 1);
    EXPECT_NEAR(height, 144, 1);

    // The whole page, and its middle half: black on the left, white on the right of each.
    struct Case
    {
        float part[4];
        int width, height, darkX, lightX;
    } cases[] = {{{0, 0, 1, 1}, 200, 100, 20, 180}, {{0.25f, 0.25f, 0.75f, 0.75f}, 100, 50, 20, 80}};
    for (const Case& c : cases) {
        DrawBitmap picture(c.width, c.height);
        picture.Fill(0xFFFFFF);
        ASSERT_TRUE(pdf.RenderPart(0, c.part, picture));
        EXPECT_LT(BlueAt(picture, c.darkX, c.height / 2), 30) << c.width;
        EXPECT_GT(BlueAt(picture, c.lightX, c.height / 2), 225) << c.width;
    }
}

TEST_F(PdfTest, DamagedOrMissingDocumentsOpenAsNothing)
{
    PdfDocument pdf;
    std::vector<uint8_t> page = HalfBlackPage();
    page.resize(page.size() / 3);
    for (size_t i = 16; i < page.size(); i += 7)
        page[i] = 0xA5;
    EXPECT_FALSE(pdf.LoadData(page));
    EXPECT_FALSE(pdf.LoadData({}));
    EXPECT_FALSE(pdf.LoadFile("/nonexistent/nothing.pdf"));
    EXPECT_EQ(pdf.PageCount(), 0);
    DrawBitmap picture(10, 10);
    const float all[4] = {0, 0, 1, 1};
    EXPECT_FALSE(pdf.RenderPart(0, all, picture));
    EXPECT_FALSE(pdf.RenderPart(-1, all, picture));
}

} // namespace
