#pragma once

// The custom-data block of an opened design: the package is written out below the user's
// "Custom Data\scene\" folder, where the design's packed file references find it.
#include <cstdint>
#include <string_view>

class PersistStream;

// Reads the "CustomDataPath" line at offset and writes the package bytes that follow it to that
// path; whether the package file is available. Only the form the program writes is accepted
// ("Custom Data\scene\custom<digits>.dat"); any other path is logged and nothing is written.
// The caller keeps and restores the stream position.
bool ExtractCustomData(PersistStream& stream, uint64_t offset);

// Removes package files of "Custom Data\scene\" not modified for ten days.
void DeleteOldCustomData();

// The package path as the program writes it, with either separator.
bool IsCustomDataPackagePath(std::wstring_view path);
