#pragma once

// Photometric files of the IESNA LM-63 text format (1991, 1995, 2002) turned into the light
// profile texture: 512 x 3 floats, rows 0 and 1 the normalised intensity from straight down to
// straight up averaged over the horizontal directions, pixel 0 of row 2 the luminous flux.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DataStream;
class Texture;

struct IesProfileReader
{
    IesProfileReader(std::wstring source, std::wstring output)
        : sourcePath(std::move(source)), outputPath(std::move(output))
    {
    }

    std::wstring sourcePath;
    std::wstring outputPath;
    int lampCount = 0;
    // -1 in the file: absolute photometry, the flux comes from the candela values.
    float lumensPerLamp = 0;
    float candelaMultiplier = 1.0f;
    float totalLumens = 0;
    int verticalCount = 0;
    int horizontalCount = 0;
    int photometricType = 0;
    float ballastFactor = 0;
    std::vector<float> verticalAngles;
    std::vector<float> horizontalAngles;
    // One row per horizontal angle, verticalCount values each, multiplied by candelaMultiplier.
    std::vector<std::vector<float>> candela;
    std::wstring line;
    size_t position = 0;

    // One line, tabs made blanks, runs of blanks one, no blanks at either end; false at the
    // end of the stream.
    bool ReadLine(DataStream& stream, std::wstring& buffer, uint32_t capacity);
    // "IES Profile Importer: <message>" to the log, the message formatted as wide printf
    // formats it, at most 4095 characters.
    void Log(const wchar_t* format, ...);
    void ComputeLumens();
    float SampleVertical(float angle) const;
    Texture* WriteProfileTexture();
};

// The profile texture of the file the stream reads (its text: 8-bit or UTF-16 after a mark),
// written at the reader's output path; the caller owns it. None after a logged failure.
Texture* ImportIesProfile(IesProfileReader& reader, DataStream& stream);
