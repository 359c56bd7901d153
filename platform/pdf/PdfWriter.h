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
    // An empty page of width x height points: its number from 0, or -1 when it cannot be added.
    int AddPage(double widthPoints, double heightPoints);
    // Width x height pixels of 8-bit RGBA (top row first, pitch in bytes) placed on the last page
    // over the rectangle of left x, the top edge y measured up from the page's bottom, and the
    // size; false when there is no page or the rectangle is no rectangle.
    bool PlaceImage(const uint8_t* rgba, int width, int height, int pitch, double x, double y, double w, double h);
    int PageCount() const;
    // Ends the document; false when no page was added or it could not be made.
    bool Finish(std::vector<uint8_t>& out);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
