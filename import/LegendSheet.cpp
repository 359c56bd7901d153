/*
 * Writes a plant or product legend to an .xlsx workbook of one sheet. Both export functions go
 * through Export, which asks for a path, calls WriteLegendWorkbook, and then shows an error or
 * offers to open the file. The writer registers the styles first, then goes through the cells
 * once, writing them and gathering column widths, and only afterwards sets the final widths and
 * merges the title and footer rows, since these depend on all the cells. Colours are snapped to a
 * fixed palette on the way.
 */
#include "import/LegendSheet.h"

#include "core/CoreHost.h"
#include "core/Log.h"
#include "core/StringTable.h"
#include "core/TextConv.h"
#include "document/FileDialogs.h"
#include "document/FileExchange.h"
#include "document/PathUtils.h"
#include "document/WriteErrorText.h"
#include "objects/DesignHost.h"
#include "platform/draw/DrawFont.h"
#include "platform/sheet/SheetWriter.h"
#include "platform/texkit/TexCodecs.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

// Turns pixels into column widths, which a sheet counts in characters, and back again for the
// picture offset.
constexpr double kPixelsPerCharacter = 7.369;
constexpr int kPlantFolder = 16, kProductFolder = 17;
constexpr int kExcelFiles = 8435, kOpenInExcel = 8437;

// The spreadsheet program's default palette, indexes 8 to 63, as 0xRRGGBB.
constexpr uint32_t kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x000080,
    0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080,
    0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF, 0x00CCFF,
    0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99, 0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00,
    0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399,
    0x333333};

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
long RoundHalfAway(double v)
{
    return std::lround(v);
}

// The picture of a cell as PNG bytes; false when it cannot be had.
bool PicturePng(const std::wstring& path, std::vector<uint8_t>& png)
{
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!TheCoreHost().PicturePixels(path, pixels, &width, &height) || width <= 0 || height <= 0)
        return false;
    // The image only points into pixels, so that vector must stay alive and unchanged until
    // SaveToMemory returns. At 4 bytes a pixel, a 64 by 32 picture has rows of 256 bytes and 8192
    // bytes in all.
    texkit::Image image;
    image.width = uint32_t(width);
    image.height = uint32_t(height);
    image.format = texkit::kR8G8B8A8;
    image.rowPitch = size_t(width) * 4;
    image.slicePitch = image.rowPitch * size_t(height);
    image.pixels = reinterpret_cast<uint8_t*>(pixels.data());
    return texkit::SaveToMemory(image, texkit::Container::Png, png);
}

int TextWidthPixels(const LegendSheet::SheetCellFormat& style, const std::wstring& text)
{
    // The style's size in points on a screen of 96 dots an inch.
    const DrawFont font = DrawFont::FromPoints(style.fontName.empty() ? L"Arial" : style.fontName, style.fontSize * 10, 96);
    return MeasureTextWidth(font, text);
}

void Export(const LegendSheet& table, bool product)
{
    std::wstring path;
    // Cancelling the dialog ends the export without a message.
    if (!ShowSaveFileDialog(L".xlsx", LoadStr(kExcelFiles), product ? kProductFolder : kPlantFolder, path))
        return;
    std::string error;
    if (!WriteLegendWorkbook(table, product, path, error)) {
        Log("Error exporting the legend to %s: %s", WideToUtf8(ShownPath(path)).c_str(), error.c_str());
        // The user hears of every failure: the save dialog gave no sign of it.
        TheDesignHost().ErrorBoxRes(WriteErrorStringId(0, path), ShownPath(path));
        return;
    }
    // Only a file that was written is offered for opening.
    OfferToOpenInExcel(kOpenInExcel, path);
}

} // namespace

int NearestPaletteIndex(uint32_t colour)
{
    // The two sides order their bytes differently: the colour has red in the low byte, the palette
    // in the high one. Windows red 0x0000FF therefore matches the entry 0xFF0000 and gives index
    // 10.
    const int r = int(colour & 0xFF), g = int((colour >> 8) & 0xFF), b = int((colour >> 16) & 0xFF);
    int best = 8;
    long bestDistance = -1;
    for (int i = 0; i < 56; ++i) {
        const int pr = int(kPalette[i] >> 16), pg = int((kPalette[i] >> 8) & 0xFF), pb = int(kPalette[i] & 0xFF);
        const long d = long(r - pr) * (r - pr) + long(g - pg) * (g - pg) + long(b - pb) * (b - pb);
        // The strict comparison keeps the first of equal entries, and the palette does hold
        // repeats: yellow is at 13 and again at 34, and 13 is returned. A bestDistance of -1 means
        // nothing has been compared yet.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i + 8;
        }
    }
    return best;
}

uint32_t PaletteRgb(int index)
{
    // Indexes outside 8 to 63 give black.
    return index >= 8 && index <= 63 ? kPalette[index - 8] : 0;
}

// Fails only when the workbook or sheet cannot be created or the file cannot be saved. A picture
// that cannot be read or added is logged and the rest of the legend is still written.
bool WriteLegendWorkbook(const LegendTable& table, bool product, const std::wstring& path, std::string& error)
{
    SheetWriter book;
    if (!book.Create(NativePath(ResolvePath(path)).string())) {
        Log("Unable to intialize Excel library.");
        error = book.Error();
        return false;
    }
    if (!book.AddSheet("Sheet1")) {
        Log("Error adding Excel sheet");
        error = book.Error();
        return false;
    }
    // Runs parallel to table.styles, so a cell's style number finds its format here too.
    std::vector<int> formats;
    for (const LegendSheet::SheetCellFormat& style : table.styles) {
        SheetFormat f;
        f.fontName = WideToUtf8(style.fontName);
        f.fontSize = style.fontSize;
        f.bold = (style.flags & 1) != 0;
        f.italic = (style.flags & 2) != 0;
        f.align = style.alignment;
        f.fontRgb = PaletteRgb(NearestPaletteIndex(style.textColour));
        f.fillRgb = PaletteRgb(NearestPaletteIndex(style.fillColour));
        f.borderRgb = PaletteRgb(NearestPaletteIndex(table.borderColour));
        f.border = table.borderStyle >= 0 && table.borderStyle <= 5 ? table.borderStyle : 1;
        f.numberFormat = style.numeric ? 1 : 49;
        formats.push_back(book.AddFormat(f));
    }
    // 16384 is the number of columns an .xlsx sheet can have.
    const int n = std::clamp(table.columnCount, 0, 16384);
    // The sign carries meaning: a negative width marks a column holding a picture, a positive one
    // a column of text only. The size is the absolute value.
    std::vector<double> widths(size_t(n), 0.0);
    double titleWidth = 0, footerWidth = 0;
    int footerRow = 0;
    const LegendSheet::SheetCellFormat plain;
    for (const LegendSheet::Cell& cell : table.cells) {
        // A style number outside the list is measured with the default style and written with
        // format -1.
        const bool known = cell.style >= 0 && size_t(cell.style) < table.styles.size();
        const LegendSheet::SheetCellFormat& style = known ? table.styles[size_t(cell.style)] : plain;
        const int format = known ? formats[size_t(cell.style)] : -1;
        const bool inTable = cell.column >= 0 && cell.column < n && cell.row >= 0;
        if (!inTable)
            continue;
        double& width = widths[size_t(cell.column)];
        if (!cell.picturePath.empty()) {
            // The cell gets its format whatever becomes of the picture.
            book.WriteBlank(cell.row, cell.column, format);
            std::vector<uint8_t> png;
            if (!PicturePng(cell.picturePath, png)) {
                Log("Unable to save texture to in-memory file");
                continue;
            }
            // Picture side in pixels, at least 20. Size 1 gives 35 pixels, which is 5 characters
            // after rounding and a row height of 26.25 points (three quarters of a point per
            // pixel).
            const double s = std::max(double(cell.pictureSize) * 0.35, 0.2) * 100.0;
            const long o = RoundHalfAway(s / kPixelsPerCharacter);
            width = -std::max(std::fabs(width), double(o));
            book.SetRowHeight(cell.row, s * 0.75);
            book.SetColumnWidth(cell.column, std::fabs(width));
            // Centres the picture in the width reached so far. In a column 10 wide, a picture 5
            // wide leaves 5; half of that is about 18 pixels.
            const int offset = int(RoundHalfAway((std::fabs(width) - double(o)) * 0.5 * kPixelsPerCharacter));
            if (!book.AddPicture(cell.row, cell.column, png, int(std::lround(s)), int(std::lround(s)), offset))
                Log("Unable to add picture to book (error=%s)", book.Error().c_str());
            continue;
        }
        // Ten pixels of room are added before converting: a text of 100 pixels gives 110 / 7.369,
        // rounded to 15.
        const double w = double(RoundHalfAway((TextWidthPixels(style, cell.text) + 10) / kPixelsPerCharacter));
        // Title and footer will span all columns, so their widths are kept apart and do not
        // stretch the column they start in.
        if (cell.title) {
            titleWidth = w;
        } else if (cell.footer && product) {
            footerRow = cell.row;
            footerWidth = w;
        } else if (std::fabs(width) < w) {
            // Text in a picture column may widen it, but the mark stays.
            width = width < 0 ? -w : w;
        }
        if (style.numeric)
            book.WriteNumber(cell.row, cell.column, std::wcstod(cell.text.c_str(), nullptr), format);
        else if (!cell.text.empty())
            book.WriteString(cell.row, cell.column, WideToUtf8(cell.text), format);
        else
            book.WriteBlank(cell.row, cell.column, format);
    }
    double sum = 0;
    int textColumns = 0;
    for (double w : widths) {
        sum += std::fabs(w);
        textColumns += w > 0 ? 1 : 0;
    }
    // When the title or footer is wider than all columns together, the text columns share the
    // difference and picture columns keep their width. With widths 10, -6 and 12 and 40 wanted, 12
    // are missing, so the two text columns become 16 and 18.
    const double wanted = product ? std::max(titleWidth, footerWidth) : titleWidth;
    if (wanted > sum && textColumns > 0)
        for (double& w : widths)
            if (w > 0)
                w += (wanted - sum) / textColumns;
    // Replaces the widths set beside the pictures, now that all cells and the title have been
    // counted.
    for (int c = 0; c < n; ++c)
        book.SetColumnWidth(c, std::fabs(widths[size_t(c)]));
    if (n > 1) {
        // A title cell always measures above 0 because of the added room, so a product legend
        // merges its first row only if it has a title. A plant legend merges it in any case.
        if (!product || titleWidth > 0)
            book.Merge(0, 0, n - 1);
        if (product && footerWidth > 0)
            book.Merge(footerRow, 0, n - 1);
    }
    if (!book.Save()) {
        error = book.Error();
        return false;
    }
    return true;
}

// Under the plant rules a footer cell is sized like any other text and its row is not merged.
void ExportPlantLegendToSpreadsheet(const LegendSheet& table)
{
    Export(table, false);
}

void ExportProductLegendToSpreadsheet(const LegendSheet& table)
{
    Export(table, true);
}
