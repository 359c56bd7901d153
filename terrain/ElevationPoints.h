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

// The numbered survey points of a Q-Level file (header P, X, Y, Z, Comment), north negated.
struct QLevelData
{
    std::vector<PointD> points;
    int boundaryCount = 0;
    std::vector<std::wstring> names;
    std::vector<std::wstring> comments;
    float elevationBase = 0.0f;

    void Clear() { *this = QLevelData(); }
    // Offers a row: kept only when its name starts with "P".
    void AddRow(const std::wstring& name, const PointD& point, const std::wstring& comment);
    // The survey's boundary as a plan shape through its first boundaryCount points (already in
    // design coordinates); none below three.
    CadShape* MakeBoundaryShape() const;
};

// A field read as a number: false for text that does not start like one. Without a ".", a ","
// is the decimal point.
bool ParseFieldValue(const std::wstring& text, double& value);

// CSV or DAT point lists. x, y, z are column indices, -1 to find them from the header; header
// receives the first line's fields.
bool ReadPointsText(const std::string& path, std::vector<PointD>& points, std::vector<std::wstring>& header, int& x,
                    int& y, int& z, QLevelData* qlevel);
// The same from text already in memory (what the file reader hands on, and what fuzzing feeds).
bool ReadPointsTextData(const std::string& name, const std::string& bytes, std::vector<PointD>& points,
                        std::vector<std::wstring>& header, int& x, int& y, int& z, QLevelData* qlevel);

// A cell's text as the point readers take it; empty for a missing cell.
std::wstring ReadCellText(const SheetCell* cell);
// The first sheet of an XLSX (xml) or XLS workbook.
bool ReadPointsSpreadsheet(const std::string& path, bool xml, std::vector<PointD>& points,
                           std::vector<std::wstring>& header, int& x, int& y, int& z, QLevelData* qlevel);
