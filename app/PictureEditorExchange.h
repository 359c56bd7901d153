#pragma once

// The design program's half of the exchange with the picture editor: where an edited picture
// may be saved, and the path the editor hands back in its result file.
#include <cstdint>
#include <string>
#include <vector>

class ResourceInfoDb;

struct PictureEditTargets
{
    bool ok = false;         // false: the picture cannot be edited (no message)
    std::wstring saveFolder; // ends with "\"
    std::wstring target;
};

// The save folder and the offered path of a picture in folder (its resolved path full):
// pictures in the custom-data folder stay where they are (a packed design's in the matching
// folder below "Custom Data"), pictures of the program's data get a "Custom" folder of their
// own below the custom-data folder (".jpg" offered as ".bmp", ".dds" as ".tga"), any other
// stays in its own folder. Prefix tests ignore case.
PictureEditTargets DecidePictureEditTargets(const std::wstring& full, const std::wstring& customData,
                                            const std::wstring& programFolder);

// The first line of a result file's bytes: UTF-16LE after FF FE, else 8-bit text; it ends at
// CR, LF or the end. A line longer than any path (4096 characters) is no path: empty.
std::wstring ReadResultLine(const std::vector<uint8_t>& bytes);
// The file's first line; empty when it is missing or larger than a result file can be.
std::wstring ReadResultFile(const std::wstring& path);

// The editor's arguments after its executable: "-exec" and the five words, one argument each.
std::vector<std::wstring> PictureEditorArguments(const std::wstring& resultFile, const std::wstring& caller,
                                                 const std::wstring& saveFolder, const std::wstring& target,
                                                 const std::wstring& workingCopy);

// Gives a picture saved under a new name the description of the picture it was edited from:
// the record of reference (its relative form) becomes the one row of a description file beside
// saved ("<title>.inf"). A file already there is kept; false when nothing was written.
bool CarryPictureInfoOver(ResourceInfoDb& db, const std::wstring& reference, const std::wstring& saved);
