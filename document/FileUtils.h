#pragma once

// Small file operations shared by many subsystems.
#include <cstdint>
#include <ctime>
#include <string>

// Creates a new empty file "temp\temp<counter>_<milliseconds><extension>" below the
// custom-data folder, exclusively, and returns its full path; the caller owns the file. A name
// that exists is never handed out: after 50 taken names the result is empty (and logged).
std::wstring MakeTempFileName(const std::wstring& extension);

// Removes the file, if there is one; a failure is no error (temporary files).
void RemoveFile(const std::wstring& path);

// Sets the last-write time of an existing file to now; false when that fails.
bool TouchFile(const std::wstring& path);
