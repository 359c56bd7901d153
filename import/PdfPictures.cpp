/*
 * Brings the first page of a PDF in as a ground picture, and writes pictures out as one-page PDF
 * files. On import the bytes are read once, tried in a child process, opened in this one,
 * measured, and written to the target as a picture file with the whole PDF inside. On export the
 * picture's pixel size gives the page size, the PDF is built in memory, and only a finished one is
 * written to disk. The size and rectangle functions are plain arithmetic without shared state.
 */
#include "import/PdfPictures.h"

#include "core/Log.h"
#include "core/TextConv.h"
#include "core/WaitCursor.h"
#include "document/MemStream.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "import/CadFileItem.h"
#include "objects/DesignHost.h"
#include "platform/draw/DrawBitmap.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/PngEncode.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfTrial.h"
#include "platform/pdf/PdfWriter.h"
#include "render/PdfTexture.h"
#include "render/TextureFile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr const char* kCreator = "Sodwick Designer 2023";

int32_t RoundAway(double v)
{
    // 2.5 gives 3 and -2.5 gives -3. The clamp comes before the cast because converting a double
    // outside the range of int32_t is undefined.
    const double r = std::round(v);  // halves away from zero
    return int32_t(std::clamp(r, -2147483647.0, 2147483647.0));
}

}  // namespace

void PdfPageInches(float widthPoints, float heightPoints, double& widthInches, double& heightInches)
{
    // There are 72 points to the inch: a page of 612 x 792 points is 8.5 x 11 inches.
    widthInches = double(widthPoints) / 72.0;
    heightInches = double(heightPoints) / 72.0;
}

bool PdfDrawRects(const float rect[4], const float pageInches[2], const int32_t pixels[2], int32_t draw[4],
                  int32_t page[4])
{
    const double width = double(rect[2]) - rect[0], height = double(rect[3]) - rect[1];
    // Reversed and NaN rectangles fail here too, and the output arrays are then left untouched.
    if (!(width > 0) || !(height > 0) || pixels[0] <= 0 || pixels[1] <= 0)
        return false;
    // The part 2,1,6,4 of an 8.5 x 11 page drawn to 400 x 300 pixels gives 100 pixels per inch
    // both ways: draw becomes 200,100,600,400 and page 0,0,850,1100. The two axes are scaled
    // independently.
    const double sx = pixels[0] / width, sy = pixels[1] / height;
    draw[0] = RoundAway(rect[0] * sx);
    draw[1] = RoundAway(rect[1] * sy);
    draw[2] = RoundAway(rect[2] * sx);
    draw[3] = RoundAway(rect[3] * sy);
    page[0] = page[1] = 0;
    page[2] = RoundAway(pageInches[0] * sx);
    page[3] = RoundAway(pageInches[1] * sy);
    return true;
}

void PdfPageForPicture(int32_t width, int32_t height, double& widthPoints, double& heightPoints)
{
    // 960 pixels are 10 inches, so 720 points; 8 pixels would be 6 points and are raised to 10.
    // The upper limit is reached at 19200 pixels, and each side is clamped on its own.
    widthPoints = std::clamp(double(width) / 96.0 * 72.0, 10.0, 14400.0);
    heightPoints = std::clamp(double(height) / 96.0 * 72.0, 10.0, 14400.0);
}

bool OpenPdfFromMemory(PdfDocument& page, const uint8_t* bytes, size_t count, const std::wstring& name)
{
    WaitCursor wait;
    Log("Loading %ls", ShownPath(name).c_str());
    float points[2] = {0, 0};
    // The page size is asked for only after a successful load. A failure of either ends in the
    // same report, where WasEncrypted picks the message.
    if (!page.LoadData(std::vector<uint8_t>(bytes, bytes + count)) || !page.PageSize(0, points[0], points[1])) {
        TheDesignHost().ErrorBoxRes(page.WasEncrypted() ? 9637 : 6138, ShownPath(name));
        return false;
    }
    return true;
}

std::unique_ptr<PdfTexture> CreatePdfPicture(const std::wstring& pdfPath, const std::wstring& target)
{
    WaitCursor wait;
    std::wstring native = pdfPath;
    // The path is opened with forward slashes; messages and the embedded record still use pdfPath
    // as it was given.
    std::replace(native.begin(), native.end(), L'\\', L'/');
    std::unique_ptr<MemStream> source = SuperFileMgr::Get().OpenRead(native, TextEncoding::Raw);
    if (!source)
        return nullptr;
    const std::vector<uint8_t> bytes(source->Data(), source->Data() + source->GetSize());
    // A crafted file can keep the PDF library busy for minutes, or for good, reading it or
    // drawing its page: it is read and drawn small in a child first.
    const ChildResult trial = TryPdfInChild(bytes.data(), bytes.size(), 0, kOutsideReadTimeoutMs, kOutsideReadMemory);
    if (!PdfMayBeOpened(trial)) {
        Log("Reading %ls was ended", ShownPath(pdfPath).c_str());
        TheDesignHost().ErrorBoxRes(kOutsideReadRefused, ShownPath(pdfPath));
        return nullptr;
    }
    auto texture = std::make_unique<PdfTexture>(target);
    float points[2] = {0, 0};
    // Opened straight into the texture's own document, so the texture returned already holds the
    // open PDF.
    if (!OpenPdfFromMemory(texture->document, bytes.data(), bytes.size(), pdfPath) ||
        !texture->document.PageSize(0, points[0], points[1]))
        return nullptr;
    double inches[2] = {0, 0};
    PdfPageInches(points[0], points[1], inches[0], inches[1]);
    // The record carries the byte count of the PDF and stands directly in front of its bytes, so
    // the order of these two steps is part of the file's layout.
    std::vector<uint8_t> block = MakeEmbeddedDocumentRecord(1, uint32_t(bytes.size()), ResolvePath(pdfPath), -1, 1.0);
    block.insert(block.end(), bytes.begin(), bytes.end());
    std::vector<uint8_t> file;
    // Nothing is written when encoding fails; WriteFileBeside reports success as 0.
    if (!EncodeDocumentPictureFile(*texture, float(inches[0]), float(inches[1]), std::move(block), file) ||
        WriteFileBeside(target, file, true) != 0)
        return nullptr;
    // Reached only once the picture file is on disk.
    texture->dirty = 1;
    return texture;
}

bool NewPdfDocument(std::unique_ptr<PdfWriterDocument>& out, const std::wstring* target)
{
    out = std::make_unique<PdfWriterDocument>();
    out->SetInfo(target ? WideToUtf8(GetFileTitle(*target)) : std::string(), kCreator);
    return true;
}

bool CreatePdfDocument(std::unique_ptr<PdfWriterDocument>& out, const std::wstring& designPath)
{
    // An unsaved design has an empty path, which becomes null here and so an empty title.
    return NewPdfDocument(out, designPath.empty() ? nullptr : &designPath);
}

bool SavePictureAsPdf(const std::wstring& picturePath, const std::wstring& pdfPath, int32_t width, int32_t height)
{
    WaitCursor wait;
    std::unique_ptr<PdfWriterDocument> document;
    if (!NewPdfDocument(document, &pdfPath))
        return false;
    double points[2] = {0, 0};
    PdfPageForPicture(width, height, points[0], points[1]);
    DrawBitmap picture;
    if (!picture.Load(NativePath(ResolvePath(picturePath)).string())) {
        Log("Error adding %ls to PDF", ShownPath(picturePath).c_str());
        return false;
    }
    if (!document->AddPicturePage(picture, points[0], points[1])) {
        Log("Error adding PDF page.");
        return false;
    }
    std::vector<uint8_t> bytes;
    // The file is touched only after Finish has delivered the complete PDF. Failures up to here go
    // to the log, while this one is shown to the user.
    if (!document->Finish(bytes) || WriteFileBeside(pdfPath, bytes, false) != 0) {
        TheDesignHost().ErrorBoxRes(6172, ShownPath(pdfPath));
        return false;
    }
    return true;
}
