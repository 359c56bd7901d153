#pragma once

// Files that pass between a design and the desktop around it: pictures an imported model names,
// exported files opened in the user's own programs. They ask the design's host (textures,
// message boxes), which the small file operations of document/FileUtils.h never do.
#include <string>

class Texture;

// Copies a picture that an imported model names (found at its own path or by file name in the
// fallback folder) to destinationFolder + prefix + file name and loads it as a texture.
Texture* ImportTextureFile(const std::wstring& name, const std::wstring& fallbackFolder,
                           const std::wstring& destinationFolder, const std::wstring& prefix);

// After a spreadsheet export: when the user's program for ".xls" files is the spreadsheet
// program (its desktop entry names Excel), asks the question (a string-table id) over the
// parent (the main window when null) and opens the file with it. Asks nothing otherwise.
void OfferToOpenInExcel(int questionId, const std::wstring& path, void* parent = nullptr);
// The same offer as the material list's export makes it, over its dialog.
inline void OfferOpenInExcel(int questionId, const std::wstring& path, void* parent)
{
    OfferToOpenInExcel(questionId, path, parent);
}

// Asks "Would you like to open the exported file?" and opens it with the user's program for it;
// says so when there is none.
void OfferToOpenExportedFile(const std::wstring& path);
// The same offer as the print and export commands make it.
inline void OfferToOpenFile(const std::wstring& path) { OfferToOpenExportedFile(path); }
