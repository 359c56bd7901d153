#pragma once

// PDF pages laid on the ground and pictures written as PDF files.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class PdfDocument;
class PdfTexture;
class PdfWriterDocument;

// A page of widthPoints x heightPoints in inches.
void PdfPageInches(float widthPoints, float heightPoints, double& widthInches, double& heightInches);

// Where a part of the page (left, top, right, bottom in page inches) falls when it is drawn to
// fill pixels[0] x pixels[1]: the part's pixel rectangle and the whole page's, both at the scale
// the part gives, rounded half away from zero. False for an empty part.
bool PdfDrawRects(const float rect[4], const float pageInches[2], const int32_t pixels[2], int32_t draw[4],
                  int32_t page[4]);

// The page a picture of width x height pixels fills, taken at 96 pixels per inch: in points, each
// side within 10..14400 (a page of at most 200 inches).
void PdfPageForPicture(int32_t width, int32_t height, double& widthPoints, double& heightPoints);

// The PDF of those bytes into the page record, which keeps its own copy; a PDF that does not
// open, or whose first page has no size, is reported by name ("Cannot open encrypted file %s" or
// "Error opening %s") and gives false.
bool OpenPdfFromMemory(PdfDocument& page, const uint8_t* bytes, size_t count, const std::wstring& name);

// Writes the picture file of the PDF's first page, carrying the PDF behind it, to target; the page
// opened, or null (an encrypted or unreadable PDF is reported and nothing is written).
std::unique_ptr<PdfTexture> CreatePdfPicture(const std::wstring& pdfPath, const std::wstring& target);

// A new PDF to write, its title the target's file name (empty without one).
bool NewPdfDocument(std::unique_ptr<PdfWriterDocument>& out, const std::wstring* target);
// A new PDF of the design: its title the design's file title (empty when never saved), the
// program as its creator.
bool CreatePdfDocument(std::unique_ptr<PdfWriterDocument>& out, const std::wstring& designPath);

// The picture file as a one-page PDF at pdfPath (the whole path, however long), written beside it
// and renamed into place.
bool SavePictureAsPdf(const std::wstring& picturePath, const std::wstring& pdfPath, int32_t width, int32_t height);
