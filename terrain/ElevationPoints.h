#pragma once

#include <string>
#include <vector>

class CadShape;
struct SheetCell;

// A point of an elevation list in file units: east is the file's X, north its Y.
struct PointD
{
    double east = 0.0, elevation = 0.0, north = 0.0;
};

// The named points of a Q-Level file (header P, X, Y, Z, Comment), north negated.
struct SurveyPointList
{
    std::vector<PointD> points;
    // 0 without a base point; else the base point's 1-based position in points.
    int baseNumber = 0;
    std::vector<std::wstring> names;
    std::vector<std::wstring> comments;

    void Add(const PointD& point, const std::wstring& name, const std::wstring& comment, bool isBase);
    // A row's label: only one starting with "P" is kept, numbered in reading order; "P1" is the base.
    void AddFromLabel(const PointD& point, const std::wstring& label, const std::wstring& comment);
};

// What the elevation import keeps of a Q-Level file: its survey points, whose first baseNumber
// points are the boundary, and the height they are lifted by.
struct QLevelData : SurveyPointList
{
    float elevationBase = 0.0f;

    void Clear() { *this = QLevelData(); }
    // The survey's boundary as a plan shape through its first baseNumber points (already in
    // design coordinates); none below three.
    CadShape* MakeBoundaryShape() const;
};

// A field read as a number: false for text that does not start like one. Without a ".", a ","
// is the decimal point.
bool ParseFieldValue(const std::wstring& text, double& value);

// CSV or DAT point lists. x, y, z are column indices, -1 to find them from the header; header
// receives the first line's fields; surveyPoints the named points of a Q-Level file.
bool ImportPointsFromText(const std::string& path, std::vector<PointD>& points, std::vector<std::wstring>& header,
                          int& x, int& y, int& z, SurveyPointList* surveyPoints);
// The same from text already in memory (what the file reader hands on, and what fuzzing feeds).
bool ReadPointsTextData(const std::string& name, const std::string& bytes, std::vector<PointD>& points,
                        std::vector<std::wstring>& header, int& x, int& y, int& z, SurveyPointList* surveyPoints);

// A cell's text as the point readers take it; empty for a missing cell.
std::wstring ReadCellText(const SheetCell* cell);
// The first sheet of an XLSX (xmlFormat) or XLS workbook.
bool ImportPointsFromSpreadsheet(const std::string& path, bool xmlFormat, std::vector<PointD>& points,
                                 std::vector<std::wstring>& header, int& x, int& y, int& z,
                                 SurveyPointList* surveyPoints);

// The elevation wizard's readers: the import's, filling the wizard's Q-Level record.
bool ReadPointsText(const std::string& path, std::vector<PointD>& points, std::vector<std::wstring>& header, int& x,
                    int& y, int& z, QLevelData* qlevel);
bool ReadPointsSpreadsheet(const std::string& path, bool xml, std::vector<PointD>& points,
                           std::vector<std::wstring>& header, int& x, int& y, int& z, QLevelData* qlevel);
