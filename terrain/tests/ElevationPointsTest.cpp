/*
 * Small in-memory texts and one workbook go through the point importers, and the points, header
 * and column indexes that come back are checked. The ImportPointsFromText cases use ReadText,
 * which gathers the outputs of ReadPointsTextData in one value. Messages land in a shared string
 * that PointReaderLogCapture clears and fills, so the capture comes before the first read. They
 * pile up over a test, and a search also finds those of earlier reads.
 */
#include "core/Log.h"
#include "core/TextConv.h"
#include "core/tests/CoreHostOverlay.h"
#include "terrain/ElevationPoints.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// The log of the point reader cases, kept in memory.
std::wstring& PointReaderLog()
{
    static std::wstring text;
    return text;
}

class PointReaderLogCapture : public CoreHostOverlay
{
public:
    PointReaderLogCapture()
    {
        // The string outlives each capture, so without this clear a message from an earlier test
        // could satisfy a later search.
        PointReaderLog().clear();
        SetLogMuted(false);
    }
    void LogLine(std::wstring_view line) override { PointReaderLog().append(line).append(L"\n"); }
};

bool PointReaderLogHas(const std::string& text) { return PointReaderLog().find(Utf8ToWide(text)) != std::wstring::npos; }

struct TextRead
{
    bool ok = false;
    std::vector<PointD> points;
    std::vector<std::wstring> header;
    int x = -1, y = -1, z = -1;
    QLevelData qlevel;
};

TextRead ReadText(const std::string& text, int x = -1, int y = -1, int z = -1)
{
    TextRead r;
    r.x = x;
    r.y = y;
    r.z = z;
    r.ok = ReadPointsTextData("points.csv", text, r.points, r.header, r.x, r.y, r.z, &r.qlevel);
    return r;
}

}  // namespace

TEST(ImportPointsFromText, FindsSeparatorColumnsAndDecimalCommas)
{
    PointReaderLogCapture log;
    {
        const TextRead r = ReadText("X;Y;Z\n1,5;2,25;10\n");
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.points.size(), 1u);
        // With semicolons between fields, the comma in 1,5 is a decimal sign.
        EXPECT_EQ(r.points[0].east, 1.5);
        EXPECT_EQ(r.points[0].north, 2.25);
        EXPECT_EQ(r.points[0].elevation, 10.0);
        EXPECT_TRUE(PointReaderLogHas("Separator is 0x3B"));
    }
    {
        const TextRead r = ReadText("Name,Elev,X,Y,Z\nA,1,100,200,300\n");
        // Elev in column 1 could pass for a height too, but Z in column 4 wins: the elevation is
        // 300, not 1.
        EXPECT_EQ(r.x, 2);
        EXPECT_EQ(r.y, 3);
        EXPECT_EQ(r.z, 4);
        ASSERT_EQ(r.points.size(), 1u);
        EXPECT_EQ(r.points[0].elevation, 300.0);
    }
    {
        // Quoted fields keep their separators; doubled quotes vanish.
        const TextRead r = ReadText("\"a,b\",\"\"X\"\",Y,Z\n\"p 1\",1,2,3\n", 1, 2, 3);
        ASSERT_EQ(r.header.size(), 4u);
        EXPECT_EQ(r.header[0], L"a,b");
        ASSERT_EQ(r.points.size(), 1u);
        EXPECT_EQ(r.points[0].east, 1.0);
    }
}

TEST(ImportPointsFromText, QLevelHeadersForceTheirColumnsAndKeepNumberedPoints)
{
    PointReaderLogCapture log;
    const TextRead r = ReadText("P,X,Y,Z,Comment\nP1,0,0,5,corner\nP2,100,50,6\nQ3,1,1,1\nP1,0,0,5\n", 0, 0, 0);
    // The 0, 0, 0 passed in gives way to the columns under X, Y and Z.
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, 2);
    EXPECT_EQ(r.z, 3);
    EXPECT_TRUE(PointReaderLogHas("Q-Level format detected"));
    EXPECT_EQ(r.points.size(), 4u);
    ASSERT_EQ(r.qlevel.points.size(), 3u);
    // North changes sign in the Q-Level points: 50 becomes -50.
    EXPECT_EQ(r.qlevel.points[1].north, -50.0);
    EXPECT_EQ(r.qlevel.names[2], L"P3");
    EXPECT_EQ(r.qlevel.comments[0], L"corner");
    EXPECT_EQ(r.qlevel.baseNumber, 3);
}

TEST(ImportPointsFromText, BadRowsAreSkippedAndLongLinesNeverReadAsRows)
{
    PointReaderLogCapture log;
    std::string text = "X,Y,Z\n1,2,3\nr2,40000000,1\n40000000,1,1\nabc,1,1\n";
    // Neither this overlong line nor a tail of it, such as 7,8,9, may come out as a point.
    text.append(5000, '7');
    text += ",8,9\n";
    text += "4,5,6\n";
    const TextRead r = ReadText(text);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.points[1].east, 4.0);
    // The message quotes a value from the row, not a line count, as the text has just seven lines.
    EXPECT_TRUE(PointReaderLogHas("Ignoring invalid point at row 40000000"));
    EXPECT_TRUE(PointReaderLogHas("Import finished: 2 points imported"));

    EXPECT_FALSE(ReadText("").ok);
    EXPECT_TRUE(PointReaderLogHas("No data found in points.csv"));
    EXPECT_FALSE(ReadText("abc\n").ok);
    EXPECT_TRUE(PointReaderLogHas("Unable to determine CSV file separator: points.csv"));
}

TEST(ParseFieldValue, ReadsTheLeadingNumber)
{
    struct Case
    {
        const wchar_t* text;
        bool ok;
        double value;
    };
    // The first comma or point is the decimal sign and a second one ends the number, so 1,000.5
    // stops after 1,000 and gives 1.0. A lone sign or comma still counts as a number, with value
    // 0.
    const Case cases[] = {{L"12.5m", true, 12.5}, {L"1,5", true, 1.5},  {L"1,000.5", true, 1.0},
                          {L"-3e2", true, -300},  {L"+.5", true, 0.5},  {L"x1", false, 0},
                          {L"", false, 0},        {L"-", true, 0},
                          {L",", true, 0}};
    for (const Case& c : cases) {
        double v = 0;
        EXPECT_EQ(ParseFieldValue(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(ImportPointsFromSpreadsheet, KeepsThousandsFormattedValuesAsStored)
{
    const char* root = std::getenv("SODWICK_SOURCE_DIR");
    const std::string path = std::string(root ? root : ".") + "/platform/sheet/tests/fixtures/points.xlsx";
    std::vector<PointD> points;
    std::vector<std::wstring> header;
    int x = -1, y = -1, z = -1;
    ASSERT_TRUE(ImportPointsFromSpreadsheet(path, true, points, header, x, y, z, nullptr));
    EXPECT_EQ(header, (std::vector<std::wstring>{L"X", L"Y", L"Z"}));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].east, 10.5);
    // Parsed as text, 12,500 would become 12.5 under the decimal comma rule, so the stored number
    // has to be used.
    EXPECT_EQ(points[0].elevation, 12500.0);
    EXPECT_FALSE(ImportPointsFromSpreadsheet(path + ".missing", true, points, header, x, y, z, nullptr));
}
