/*
 * Loads a picture file, finds its place on the page with FitPrintedPicture and prints it as a job
 * of one page. Print gives up before the job starts when there is no printer, no picture or an
 * empty size. Once StartDoc has succeeded, the paths end in EndDoc or AbortDoc.
 */
#include "plan/print/PrintBitmap.h"

#include "core/WaitCursor.h"
#include "render/ImagePixels.h"

#include <cmath>
#include <vector>

// The full width is tried first; the height takes over when the result is too high. A 400 x 300
// picture on 1000 x 500 would be 750 high, so it becomes 667 x 500 and, halved and doubled, 666 x
// 500 at x 167.
print::LogicalRect FitPrintedPicture(int pw, int ph, int horzRes, int vertRes)
{
    const float a = float(pw) / float(std::max(ph, 1));
    int dw = horzRes;
    int dh = int(std::lround(float(horzRes) / a));
    if (dh > vertRes) {
        dh = vertRes;
        dw = int(std::lround(float(vertRes) * a));
    }
    const int x = horzRes / 2 - dw / 2, y = vertRes / 2 - dh / 2;
    return {x, y, x + 2 * (dw / 2), y + 2 * (dh / 2)};
}

PrintBitmap::PrintBitmap(print::PrinterDC* dc, const std::wstring& path) : m_dc(dc), m_path(path) {}

PrintBitmap::~PrintBitmap() = default;

void PrintBitmap::Print(const std::wstring& jobName)
{
    WaitCursor wait;
    const DrawBitmap picture = LoadImagePixels(m_path, 0, 0);
    if (!m_dc || picture.IsNull())
        return;
    const int pw = picture.Width(), ph = picture.Height();
    if (pw <= 0 || ph <= 0 || !m_dc->StartDoc(jobName))
        return;
    if (!m_dc->StartPage()) {
        m_dc->AbortDoc();
        return;
    }
    m_dc->SetWindowExtent(0, 0);
    const print::DeviceMetrics metrics = m_dc->Metrics();
    const print::LogicalRect place = FitPrintedPicture(pw, ph, metrics.horzRes, metrics.vertRes);
    // The picture's pixels as the printer takes them: RGBA words, opaque.
    std::vector<uint32_t> rgba(size_t(pw) * size_t(ph));
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            // Red and blue change places: 0xFF102030 becomes 0xFF302010.
            const uint32_t argb = picture.Pixel(x, y);
            rgba[size_t(y) * size_t(pw) + size_t(x)] =
                0xFF000000u | ((argb & 0xFFu) << 16) | (argb & 0xFF00u) | ((argb >> 16) & 0xFFu);
        }
    m_dc->StretchPixels(place.left, place.top, place.right - place.left, place.bottom - place.top,
                        reinterpret_cast<const uint8_t*>(rgba.data()), pw, ph, pw * 4);
    if (m_dc->EndPage())
        m_dc->EndDoc();
    else
        m_dc->AbortDoc();
}
