#pragma once

// A PDF document held in memory whose pages are drawn into pictures. A document that cannot be
// read leaves the object empty: no pages, nothing drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DrawBitmap;

class PdfDocument
{
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    bool LoadFile(const std::string& path);
    // A copy of the bytes is kept for as long as the document is open.
    bool LoadData(const std::vector<uint8_t>& bytes);
    void Close();
    // The last load failed because the document is encrypted.
    bool WasEncrypted() const;
    int PageCount() const;
    // In points (1/72 inch); false for a page that does not exist.
    bool PageSize(int page, float& width, float& height) const;
    // The part of the page (left, top, right, bottom as fractions of its width and height from
    // its top-left corner) stretched over the whole picture; false when nothing could be drawn.
    bool RenderPart(int page, const float part[4], DrawBitmap& target) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
