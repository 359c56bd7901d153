#pragma once

// PDF files made from pictures: one picture per page, filling it. The document is built in
// memory; the caller writes the bytes where they belong.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DrawBitmap;

class PdfWriterDocument
{
public:
    PdfWriterDocument();
    ~PdfWriterDocument();
    PdfWriterDocument(const PdfWriterDocument&) = delete;
    PdfWriterDocument& operator=(const PdfWriterDocument&) = delete;

    // The document's title and creator fields.
    void SetInfo(const std::string& title, const std::string& creator);
    // A page of width x height points with the picture stretched over it; false when the page
    // cannot be added.
    bool AddPicturePage(const DrawBitmap& picture, double widthPoints, double heightPoints);
    int PageCount() const;
    // Ends the document; false when no page was added or it could not be made.
    bool Finish(std::vector<uint8_t>& out);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
