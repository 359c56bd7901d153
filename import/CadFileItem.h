#pragma once

// A CAD drawing turned into a picture file that carries the drawing behind its picture, so that
// an overlay can draw it anew at every zoom, switch its layers and extract shapes from it.
#include "import/DwgDrawing.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DwgTexture;
class EmbeddedTexture;

// Files from outside are first read in a child process within these limits; one that takes
// longer or more is refused with string 61790.
inline constexpr int kOutsideReadTimeoutMs = 20000;
inline constexpr size_t kOutsideReadMemory = size_t(2) << 30;
inline constexpr int kOutsideReadRefused = 61790;
// A drawing that shows nothing is refused with this string, naming the file.
inline constexpr int kDrawingNothingToDraw = 61793;

// The picture size of a document of aspect width / height: 2048 pixels on the longer side, the
// other side the rounded quotient, at least 1.
void CadPictureSize(float aspect, int32_t& width, int32_t& height);

// The picture file of a document: its whole drawn on white into a picture of CadPictureSize for
// the aspect, stored as PNG, with the block (record and document) behind it. False when the
// picture cannot be made or encoded.
bool EncodeDocumentPictureFile(EmbeddedTexture& document, float widthInches, float heightInches,
                               std::vector<uint8_t> block, std::vector<uint8_t>& file);

// The 552-byte record in front of a picture file's document: kind 1 a PDF page, 2 a drawing; the
// source path is stored in its 259-character field.
std::vector<uint8_t> MakeEmbeddedDocumentRecord(uint32_t kind, uint32_t documentSize, const std::wstring& sourcePath,
                                                int32_t unitIndex, double scale);

// Writes the bytes beside the destination and renames them into place, creating its folders.
// 0 when written; when the file cannot be made, the message's string id (7033 read-only, 7032
// a path that does not exist, 6208 else), shown when asked; -1 when a write fell short. Nothing
// is left behind on failure.
int WriteFileBeside(const std::wstring& destination, const std::vector<uint8_t>& bytes, bool reportOpenFailure);

// The drawing block of a picture file: the 552-byte record (units and scale as given, the source
// path), the layers and the drawing file's bytes.
std::vector<uint8_t> MakeCadDrawingBlock(const std::wstring& sourcePath, int32_t unitIndex, double scale,
                                         const DwgLayerArray& layers, const std::vector<uint8_t>& drawingFile);

// Writes the picture file of the drawing at source to destination (written beside it and renamed
// into place; nothing is left behind when any write fails) and hands back its texture; null when
// the drawing does not load, shows nothing (on any layer without a layer list, on the list's
// visible ones with it: string kDrawingNothingToDraw says so) or the file cannot be written.
std::unique_ptr<DwgTexture> WriteCadFileItem(const std::wstring& source, const std::wstring& destination,
                                             int32_t unitIndex, double scale, const DwgLayerArray* layers);
