// The point list readers against the cases of the elevation import: header columns, decimal
// commas, Q-Level headers and their named points, and the lines that fail or are skipped.
#include "core/Log.h"
#include "core/TextConv.h"
#include "core/tests/CoreHostOverlay.h"
#include "terrain/ElevationPoints.h"

#include <gtest/gtest.h>

namespace {

// The cases' log lines in memory, under names of their own (the folder's tests also link other
// log captures).
std::wstring& CaseLog()
{
    // One buffer serves the whole file and outlives a test, so text stays in it until somebody
    // clears it.
    static std::wstring text;
    return text;
}

// Captures log lines for as long as a test keeps one on its stack. It is created ahead of the
// first read, and it empties the buffer so that lines from an earlier test can't satisfy a search.
class CaseLogLines : public CoreHostOverlay
{
public:
    CaseLogLines()
    {
        CaseLog().clear();
        SetLogMuted(false);
    }
    // The line break keeps a search from matching across the end of one line and the start of the
    // next.
    void LogLine(std::wstring_view line) override { CaseLog().append(line).append(L"\n"); }
};

// Matches part of a line, anywhere since the last clear.
bool Logged(const std::string& text) { return CaseLog().find(Utf8ToWide(text)) != std::wstring::npos; }

// Gathers the reader's result and its output arguments, so a test can check them together. The
// columns start at -1, which can't be mistaken for column 0.
struct Read
{
    bool ok = false;
    std::vector<PointD> points;
    std::vector<std::wstring> header;
    int x = -1, y = -1, z = -1;
    QLevelData qlevel;
};

Read ReadText(const std::string& text)
{
    Read r;
    // The text is passed in directly; "survey.csv" serves only as the name given to the reader.
    r.ok = ReadPointsTextData("survey.csv", text, r.points, r.header, r.x, r.y, r.z, &r.qlevel);
    return r;
}

} // namespace

TEST(PointListCases, RowsBecomeEastElevationNorth)
{
    CaseLogLines log;
    struct Case
    {
        const char* what;
        const char* text;
        // Expected values stand in the order of the stored point, not of the file: X is east, Y
        // north and Z elevation, so the row 10;20;5 gives 10, 5, 20.
        double east, elevation, north;
    };
    for (const Case& c : {Case{"a header X;Y;Z names the columns", "X;Y;Z\n10;20;5\n", 10, 5, 20},
                          Case{"decimal commas beside the semicolon", "X;Y;Z\n1,5;2,5;3,5\n", 1.5, 3.5, 2.5},
                          Case{"columns found in any order", "Z,Y,X\n5,20,10\n", 10, 5, 20},
                          Case{"a lone minus reads 0", "X,Y,Z\n-,20,5\n", 0, 5, 20}}) {
        const Read r = ReadText(c.text);
        ASSERT_TRUE(r.ok) << c.what;
        // Must stop the test on a wrong count, since points[0] is read next.
        ASSERT_EQ(r.points.size(), 1u) << c.what;
        EXPECT_EQ(r.points[0].east, c.east) << c.what;
        EXPECT_EQ(r.points[0].elevation, c.elevation) << c.what;
        EXPECT_EQ(r.points[0].north, c.north) << c.what;
    }
}

TEST(PointListCases, QLevelHeadersNeedACapitalY)
{
    CaseLogLines log;
    const Read q = ReadText("p,x,Y,z,comment\nP1,100,200,10,Corner\nP7,1,2,3,Gate\nX9,5,5,5,none\n");
    ASSERT_TRUE(q.ok);
    EXPECT_TRUE(Logged("Q-Level format detected"));
    // The X9 row still counts as a terrain point; its label only keeps it out of the named points
    // below.
    ASSERT_EQ(q.points.size(), 3u);
    EXPECT_EQ(q.points[0].east, 100);
    EXPECT_EQ(q.points[0].elevation, 10);
    EXPECT_EQ(q.points[0].north, 200);
    // Named points keep north negated; only rows labelled with a P count, numbered in order.
    ASSERT_EQ(q.qlevel.points.size(), 2u);
    EXPECT_EQ(q.qlevel.points[0].east, 100);
    EXPECT_EQ(q.qlevel.points[0].elevation, 10);
    EXPECT_EQ(q.qlevel.points[0].north, -200);
    EXPECT_EQ(q.qlevel.names[0], L"P1");
    EXPECT_EQ(q.qlevel.comments[0], L"Corner");
    // The label in the file was P7. Names come from the running count, so the second accepted row
    // becomes P2.
    EXPECT_EQ(q.qlevel.names[1], L"P2");
    EXPECT_EQ(q.qlevel.comments[1], L"Gate");
    // The row labelled P1 was the first one accepted, so the base is number 1.
    EXPECT_EQ(q.qlevel.baseNumber, 1);

    // Without this clear, the detection line of the read above would still be found and the check
    // for its absence would fail. The new header differs only in its small y.
    CaseLog().clear();
    const Read plain = ReadText("p,x,y,z,comment\nP1,100,200,10,Corner\n");
    ASSERT_TRUE(plain.ok);
    EXPECT_FALSE(Logged("Q-Level format detected"));
    EXPECT_TRUE(plain.qlevel.points.empty());
    // Not Q-Level: the columns come from the header cells x, y, z (columns 1, 2, 3).
    EXPECT_EQ(plain.x, 1);
    EXPECT_EQ(plain.y, 2);
    EXPECT_EQ(plain.z, 3);
}

TEST(PointListCases, FailuresAndSkippedRowsAreLogged)
{
    CaseLogLines log;
    struct Case
    {
        const char* what;
        const char* text;
        bool ok;
        const char* line;
        size_t points;
    };
    // Two kinds of trouble: without a separator or without data the read fails, while a bad value
    // costs just its own row and the read succeeds. The row in the message is the text of the
    // first field, not a line count: 7,40000000,1 stands on the second line of its file yet is
    // reported as row 7.
    for (const Case& c : {Case{"no separator", "12.5\n1 2 3\n", false, "Unable to determine CSV file separator: ", 0},
                          Case{"an empty file", "", false, "No data found in ", 0},
                          Case{"a value out of range", "X,Y,Z\n7,40000000,1\n1,2,3\n", true, "Ignoring invalid point at row 7", 1},
                          Case{"out of range in the first field", "X,Y,Z\n40000000,1,1\n1,2,3\n", true,
                               "Ignoring invalid point at row 40000000", 1}}) {
        CaseLog().clear();
        const Read r = ReadText(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.what;
        EXPECT_TRUE(Logged(c.line)) << c.what << "\n" << WideToUtf8(CaseLog());
        EXPECT_EQ(r.points.size(), c.points) << c.what;
    }
}

TEST(PointListCases, SurveyPointsAreNumberedInOrderAndTheLastP1IsTheBase)
{
    SurveyPointList list;
    // A file point (east 100, elevation 10, north 200) keeps north negated.
    list.Add({100, 10, 200}, L"Gate", L"by the road", false);
    // 0 means that no base has been set, as point numbers start at 1.
    EXPECT_EQ(list.baseNumber, 0);
    list.Add({1, 2, 3}, L"Corner", L"", true);
    // The last argument makes the point just added the base, here number 2.
    EXPECT_EQ(list.baseNumber, 2);
    ASSERT_EQ(list.points.size(), 2u);
    EXPECT_EQ(list.points[0].east, 100);
    EXPECT_EQ(list.points[0].elevation, 10);
    EXPECT_EQ(list.points[0].north, -200);
    EXPECT_EQ(list.names[0], L"Gate");
    EXPECT_EQ(list.comments[0], L"by the road");

    // The cases share this list and so depend on their order. P7 becomes P1 without setting a
    // base; X9 and p1 are refused and use up no number. The first P1 label is then stored as P2
    // and sets the base to 2, P12 becomes P3 and leaves it there, as the whole label has to match,
    // and the second P1 label moves it to 4.
    SurveyPointList labelled;
    struct Case
    {
        const wchar_t* label;
        const wchar_t* name; // nullptr: the row is no survey point
        int baseNumber;
    };
    for (const Case& c : {Case{L"P7", L"P1", 0}, Case{L"X9", nullptr, 0}, Case{L"p1", nullptr, 0},
                          Case{L"P1", L"P2", 2}, Case{L"P12", L"P3", 2}, Case{L"P1", L"P4", 4}}) {
        const size_t before = labelled.names.size();
        labelled.AddFromLabel({5, 6, 7}, c.label, L"note");
        const std::string what = WideToUtf8(c.label);
        // For a refused row an unchanged size is the whole check; back() would still show the row
        // accepted before it.
        if (!c.name) {
            EXPECT_EQ(labelled.names.size(), before) << what;
            continue;
        }
        ASSERT_EQ(labelled.names.size(), before + 1) << what;
        EXPECT_EQ(labelled.names.back(), c.name) << what;
        EXPECT_EQ(labelled.comments.back(), L"note") << what;
        EXPECT_EQ(labelled.points.back().north, -7) << what;
        EXPECT_EQ(labelled.baseNumber, c.baseNumber) << what;
    }
}
