#pragma once

// Small file operations shared by many subsystems.
#include <cstdint>
#include <ctime>
#include <string>

class Texture;

// Creates a new empty file "temp\temp<counter>_<milliseconds><extension>" below the
// custom-data folder, exclusively, and returns its full path; the caller owns the file. A name
// that exists is never handed out: after 50 taken names the result is empty (and logged).
std::wstring MakeTempFileName(const std::wstring& extension);

// Removes the file, if there is one; a failure is no error (temporary files).
void RemoveFile(const std::wstring& path);

// Sets the last-write time of an existing file to now; false when that fails.
bool TouchFile(const std::wstring& path);

// Copies a picture that an imported model names (found at its own path or by file name in the
// fallback folder) to destinationFolder + prefix + file name and loads it as a texture.
Texture* ImportTextureFile(const std::wstring& name, const std::wstring& fallbackFolder,
                           const std::wstring& destinationFolder, const std::wstring& prefix);

// After a spreadsheet export: when the user's program for ".xls" files is the spreadsheet
// program (its desktop entry names Excel), asks the question (a string-table id) over the
// parent (the main window when null) and opens the file with it. Asks nothing otherwise.
void OfferToOpenInExcel(int questionId, const std::wstring& path, void* parent = nullptr);

// Asks "Would you like to open the exported file?" and opens it with the user's program for it;
// says so when there is none.
void OfferToOpenExportedFile(const std::wstring& path);
