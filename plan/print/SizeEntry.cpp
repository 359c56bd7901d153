/*
 * Builds the preset rows of five lists, with every length held in inches. Small makers in the
 * unnamed namespace turn feet, metres or millimetres into inches, while rows already known in
 * inches are written out directly. Each list is a static local that is built on the first call and
 * handed out by const reference, so later calls cost nothing and the reference stays good until
 * the program ends.
 */
#include "plan/print/SizeEntry.h"

namespace {

// Metres and millimetres become inches as the nearest float of the exact quotient.
float MetresToInches(double metres) { return float(metres * 100.0 / 2.54); }
// The division runs in double and is narrowed once at the end: 210 mm gives 8.2677 in.
float MillimetresToInches(double mm) { return float(mm / 25.4); }

// Whole feet stay exact in float here: 100 ft gives 1200 in on both sides.
SizeEntry SquareFeet(const wchar_t* text, float feet) { return {text, feet * 12, feet * 12}; }
SizeEntry SquareMetres(const wchar_t* text, double metres)
{
    return {text, MetresToInches(metres), MetresToInches(metres)};
}
// The paper side is fixed at one centimetre, 0.3937 in, and metres is the design length it stands
// for. For 2 m the row holds 0.3937 and 78.74, a ratio of 1 to 200.
SizeEntry MetricScale(const wchar_t* text, double metres)
{
    return {text, float(1.0 / 2.54), MetresToInches(metres)};
}
SizeEntry MetricPaper(const wchar_t* text, double w, double h)
{
    return {text, MillimetresToInches(w), MillimetresToInches(h)};
}

} // namespace

// The ratio does not identify a row: 1/2" = 10' and 1" = 20' are both 1 to 240, so telling them
// apart takes the paper inches as well.
const std::vector<SizeEntry>& ImperialPrintScales()
{
    static const std::vector<SizeEntry> rows = {
        {L"1/8\" = 1'", 0.125f, 12},   {L"1/4\" = 1'", 0.25f, 12},   {L"1/8\" = 10'", 0.125f, 120},
        {L"1/4\" = 10'", 0.25f, 120},  {L"1/2\" = 10'", 0.5f, 120},  {L"1\" = 10'", 1, 120},
        {L"1\" = 20'", 1, 240},        {L"1\" = 30'", 1, 360},       {L"1\" = 40'", 1, 480},
        {L"1\" = 50'", 1, 600},
    };
    return rows;
}

const std::vector<SizeEntry>& MetricPrintScales()
{
    static const std::vector<SizeEntry> rows = {
        MetricScale(L"1 cm = 2 m", 2), MetricScale(L"1 cm = 4 m", 4), MetricScale(L"1 cm = 6 m", 6),
        MetricScale(L"1 cm = 8 m", 8), MetricScale(L"1 cm = 10 m", 10),
    };
    return rows;
}

// The sides rise down the list, from 1200 in to 25200 in.
const std::vector<SizeEntry>& ImperialLotSizes()
{
    static const std::vector<SizeEntry> rows = {
        SquareFeet(L"100' x 100'", 100),     SquareFeet(L"200' x 200'", 200),
        SquareFeet(L"300' x 300'", 300),     SquareFeet(L"400' x 400'", 400),
        SquareFeet(L"500' x 500'", 500),     SquareFeet(L"750' x 750'", 750),
        SquareFeet(L"1000' x 1000'", 1000),  SquareFeet(L"1500' x 1500'", 1500),
        SquareFeet(L"2100' x 2100'", 2100),
    };
    return rows;
}

// The largest lot, 640 m, is 25196.85 in, just under the 25200 in of the largest imperial one.
const std::vector<SizeEntry>& MetricLotSizes()
{
    static const std::vector<SizeEntry> rows = {
        SquareMetres(L"30 x 30 m", 30),   SquareMetres(L"50 x 50 m", 50),   SquareMetres(L"75 x 75 m", 75),
        SquareMetres(L"100 x 100 m", 100), SquareMetres(L"150 x 150 m", 150), SquareMetres(L"200 x 200 m", 200),
        SquareMetres(L"300 x 300 m", 300), SquareMetres(L"400 x 400 m", 400), SquareMetres(L"500 x 500 m", 500),
        SquareMetres(L"640 x 640 m", 640),
    };
    return rows;
}

// Two sizes occur twice under different names: Letter equals ANSI A, and Ledger equals ANSI B. A
// search by size alone that stops at the first match lands on the earlier row.
const std::vector<SizeEntry>& PaperSizes()
{
    static const std::vector<SizeEntry> rows = {
        {L"Letter (8.5 x 11 in.)", 8.5f, 11},
        {L"Legal (8.5 x 14 in.)", 8.5f, 14},
        {L"Ledger (11 x 17 in.)", 11, 17},
        MetricPaper(L"A0 (33.1 x 46.8 in.) (841 x 1189 mm)", 841, 1189),
        MetricPaper(L"A1 (23.4 x 33.1 in.) (594 x 841 mm)", 594, 841),
        MetricPaper(L"A2 (16.5 x 23.4 in.) (420 x 594 mm)", 420, 594),
        MetricPaper(L"A3 (11.7 x 16.5 in.) (297 x 420 mm)", 297, 420),
        MetricPaper(L"A4 (8.3 x 11.7 in.) (210 x 297 mm)", 210, 297),
        MetricPaper(L"A5 (5.8 x 8.3 in.) (148 x 210 mm)", 148, 210),
        MetricPaper(L"B4 (9.8 x 13.9 in.) (250 x 353 mm)", 250, 353),
        MetricPaper(L"B5 (6.9 x 9.8 in.) (176 x 250 mm)", 176, 250),
        // The Arch and ANSI rows are the inch sizes their names give; the millimetres are shown
        // only.
        {L"Arch A (9 x 12 in.) (229 x 305 mm)", 9, 12},
        {L"Arch B (12 x 18 in.) (305 x 457 mm)", 12, 18},
        {L"Arch C (18 x 24 in.) (457 x 610 mm)", 18, 24},
        {L"Arch D (24 x 36 in.) (600 x 914 mm)", 24, 36},
        {L"Arch E (36 x 48 in.) (914 x 1219 mm)", 36, 48},
        {L"Arch E1 (30 x 42 in.) (762 x 1067 mm)", 30, 42},
        {L"Arch E2 (26 x 38 in.) (660 x 965 mm)", 26, 38},
        {L"Arch E3 (27 x 39 in.) (686 x 991 mm)", 27, 39},
        {L"ANSI A (8.5 x 11 in.) (216 x 279 mm)", 8.5f, 11},
        {L"ANSI B (11 x 17 in.) (279 x 432 mm)", 11, 17},
        {L"ANSI C (17 x 22 in.) (432 x 559 mm)", 17, 22},
        {L"ANSI D (22 x 34 in.) (559 x 864 mm)", 22, 34},
        {L"ANSI E (34 x 44 in.) (864 x 1118 mm)", 34, 44},
        {L"Small poster (16 x 24 in.)", 16, 24},
        {L"Medium poster (22 x 28 in.)", 22, 28},
        {L"Large poster (36 x 54 in.)", 36, 54},
    };
    return rows;
}
