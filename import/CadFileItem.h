#pragma once

// A CAD drawing turned into a picture file that carries the drawing behind its picture, so that
// an overlay can draw it anew at every zoom, switch its layers and extract shapes from it.
#include "import/DwgDrawing.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DwgTexture;

// The picture size of a document of aspect width / height: 2048 pixels on the longer side, the
// other side the rounded quotient, at least 1.
void CadPictureSize(float aspect, int32_t& width, int32_t& height);

// The drawing block of a picture file: the 552-byte record (units and scale as given, the source
// path), the layers and the drawing file's bytes.
std::vector<uint8_t> MakeCadDrawingBlock(const std::wstring& sourcePath, int32_t unitIndex, double scale,
                                         const DwgLayerArray& layers, const std::vector<uint8_t>& drawingFile);

// Writes the picture file of the drawing at source to destination (written beside it and renamed
// into place; nothing is left behind when any write fails) and hands back its texture; null when
// the drawing does not load or the file cannot be written.
std::unique_ptr<DwgTexture> WriteCadFileItem(const std::wstring& source, const std::wstring& destination,
                                             int32_t unitIndex, double scale, const DwgLayerArray* layers);
