#pragma once

// The page set-up's preset lists: print scales (paper inches, design inches), square lots
// (design inches) and papers (portrait width and height in paper inches), in list order.
#include <string>
#include <vector>

struct SizeEntry
{
    std::wstring text;
    float first = 0;
    float second = 0;
};

const std::vector<SizeEntry>& ImperialPrintScales();
const std::vector<SizeEntry>& MetricPrintScales();
const std::vector<SizeEntry>& ImperialLotSizes();
const std::vector<SizeEntry>& MetricLotSizes();
const std::vector<SizeEntry>& PaperSizes();
