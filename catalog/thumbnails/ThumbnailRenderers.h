#pragma once

// The makers of thumbnails: renders of one model offscreen with the program's renderer, shrunk
// to the thumbnail's size, written as the item's cache file and read back as a picture.
#include "platform/draw/DrawBitmap.h"
#include "platform/texkit/TexImage.h"

#include <cstdint>
#include <memory>
#include <string>

class CopyRectShader;
class Model;
class Object;
class RenderTarget;
struct RenderContext;

// The model (a private copy of the path's model when null) centred on the ground, scaled to 120
// units, seen from 30 degrees to the side and 30 above (a flat model from straight above),
// rendered at renderSize x renderSize and cropped to its square on screen, then shrunk to
// outputSize x outputSize (8-bit RGBA) and sharpened by the sharpen index (0 to 4, 0 none).
// Null without a renderer or a model.
std::unique_ptr<texkit::ScratchImage> RenderModelThumbnail(const std::wstring& path, Model* model, float factor,
                                                           int renderSize, int outputSize, int sharpenIndex,
                                                           uint32_t purpose);

// The crop of a render in the set's ldrA copied over the whole set, read back and shrunk to
// output x output; the previous context made current again and the set released, whatever the
// result.
std::unique_ptr<texkit::ScratchImage> FinishThumbnailRender(CopyRectShader& copyRect, RenderTarget& set,
                                                            const int viewport[4], const int32_t crop[4],
                                                            const int32_t size[2], RenderContext* previous, int output);

// The four seasons of a plant file at age 360 (summer, fall, winter, spring), each rendered as a
// thumbnail and copied into its 200 x 200 cell of an 800 x 200 picture; a season that does not
// render leaves its cell transparent. Null when the picture cannot be made.
std::unique_ptr<texkit::ScratchImage> MakePlantSeasonsPreview(const std::wstring& path);

// The thumbnail of a model file (of a high-detail plant, its seasons): without force, its cache file when it can be read; else a
// render written to the cache file (or to a temporary file when that cannot be written) and read
// back. Null when nothing could be made.
DrawBitmap MakeModelPreview(const std::wstring& path, bool force, Model* model);

// A picture file's thumbnail: premultiplied, fitted into 200 x 200 by the file's aspect on
// transparent black, written to the cache file (or a temporary file) without sRGB encoding.
DrawBitmap MakePicturePreview(const std::wstring& path, bool force);
// A style's cache file; else a sky style's three hours rendered and kept, or the default style
// picture.
DrawBitmap MakeStylePreview(const std::wstring& path);
// The sun's angle over the horizon, in degrees (10 to 170), with which a sky style's picture
// shows the hour.
float SkyPictureSunAngle(float hour);
// Whether the path is a sky style's ("data\sky\style\").
bool IsSkyStylePath(const std::wstring& path);
// A sky style's 600 x 200 picture of 9, 18 and 21 o'clock, rendered and written to its cache
// file; null for another style or when the cache file cannot be written.
DrawBitmap RenderSkyStylePreview(const std::wstring& path);
// A light profile's cache file; else its stage lit by the profile alone, rendered at 200 x 200,
// scaled by its brightest light and kept as the cache file (null when that cannot be written).
DrawBitmap MakeIesPreview(const std::wstring& cachePath, const std::wstring& profilePath);
// The render of MakeIesPreview, whatever the cache file holds.
DrawBitmap RenderIesPreview(const std::wstring& cachePath, const std::wstring& profilePath);
// Plan shapes and symbols drawn from straight above in an 800 x 800 square (a shape centred and
// filled on white, a symbol on transparent black), shrunk to 200 x 200 and kept as the cache
// file (a temporary file when the item has no cache name). Without force, the cache file when it
// reads. Null when the file does not read.
DrawBitmap MakeShapePreview(const std::wstring& path, bool force);
DrawBitmap MakeSymbolPreview(const std::wstring& path, bool force);
// A plan object as its thumbnail shows it, the half side of the square that frames it and the
// background colour; the object null when the file does not read or draws nothing. The caller
// queues the object's deletion.
struct PlanPreviewObject
{
    Object* object = nullptr;
    float half = 0;
    uint32_t background = 0;
};
using PlanPreviewPlacer = PlanPreviewObject (*)(const std::wstring& path);
// A shape centred on the origin, its larger plan side 800 units, filled in pale blue with a
// black outline, on white.
PlanPreviewObject PreviewShape(const std::wstring& path);
// A symbol about its own centre, its larger plan side 800 units, its lines at least 6 wide, on
// transparent black.
PlanPreviewObject PreviewSymbol(const std::wstring& path);

// The side of a thumbnail.
constexpr int kThumbSide = 200;
// The first side x side square of a read-back render (the set may be larger than asked: only
// that square was drawn) shrunk to output x output with the triangle filter.
std::unique_ptr<texkit::ScratchImage> ShrinkRenderedSquare(const texkit::Image& whole, int side, int output);
// Writes the picture to the cache file when it can take it, else (allowTemp) to a temporary file
// that is gone again once read; null when nothing could be written or read.
DrawBitmap SaveAndLoad(const texkit::ScratchImage& picture, const std::wstring& cache, bool allowTemp, bool srgb,
                       uint32_t side);
