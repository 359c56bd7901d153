// Any bytes read as an overlay's design section, or as the picture file of an overlay whose
// document is a drawing or a PDF page: the overlay loads, rebuilds, lists its rows and saves
// without crashing, and its sizes and picture mapping stay finite and within their limits. A PDF
// page is read in the program only after a child read and drew it in time, as the overlay does:
// a damaged one can keep the PDF library busy for good.
#include "core/TextConv.h"
#include "document/MemStream.h"
#include "document/PersistStream.h"
#include "import/DwgTexture.h"
#include "import/Overlay.h"
#include "objects/properties/PropList.h"
#include "platform/pdf/PdfTrial.h"
#include "render/EmbeddedDocumentFile.h"
#include "render/PdfTexture.h"
#include "render/TextureFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void ExpectSound(const Overlay& o)
{
    if (!(o.Width >= 1 && o.Width <= Overlay::kMaxSize) || !(o.Length >= 1 && o.Length <= Overlay::kMaxSize))
        std::abort();
    for (float v : o.planTextureMatrix.m)
        if (!std::isfinite(v))
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (IsTextureFile(data, size)) {
        // The documents an overlay finds in a picture file.
        MemStream drawingStream;
        drawingStream.Attach(data, size, TextEncoding::Raw);
        DwgTexture drawing(L"fuzz.bft");
        drawing.ReadDocument(drawingStream);
        EmbeddedDocumentTrailer trailer;
        const size_t at = ReadEmbeddedDocumentTrailer(data, size, trailer);
        if (at && trailer.kind == 1) {
            MemStream pdfStream;
            pdfStream.Attach(data, size, TextEncoding::Raw);
            pdfStream.Seek(at);
            PdfTexture page(L"fuzz.bft");
            if (PdfMayBeOpened(TryPdfInChild(data + at, size - at, page.page, 2000, size_t(512) << 20)))
                page.ReadDocument(pdfStream);
        }
        return 0;
    }
    const std::wstring text = Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    PersistStream in(text);
    Overlay o;
    o.Load(in);
    o.Rebuild();
    ExpectSound(o);
    PropList rows;
    o.GetProps(rows);
    PersistStream out;
    o.Save(out);
    PersistStream again(out.Text());
    Overlay back;
    back.Load(again);
    back.Rebuild();
    ExpectSound(back);
    return 0;
}
