#pragma once

// A loaded CAD drawing: its layers as the program shows them, its entity counts and its extents
// in drawing units and in inches. DXF drawings are read; DWG drawings are refused with a message.
#include "core/Vec3.h"
#include "core/Vec3d.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CadDrawing;
struct CadEntity;
struct CadPoint;
struct DwgCurveWalk;
struct DwgXform;
class DrawBitmap;
class DrawContext;
class Object;
class Wnd;
struct Mat4;
struct EmbeddedDocumentTrailer;

// One row of the CAD unit table, shared by the wizards that pick drawing units and the loader.
struct DwgUnit
{
    int nameId;
    double inches;
};
inline constexpr int kDwgUnitCount = 9;
inline constexpr DwgUnit kDwgUnits[kDwgUnitCount] = {
    {9688, 1.0},        {9689, 39.37007874015748},   {9690, 0.03937007874015748},
    {9691, 0.3937007874015748}, {9692, 3.937007874015748}, {9693, 39370.07874015748},
    {9694, 12.0},       {9695, 36.0},                {9698, 63360.0},
};
// The unit row of a drawing's INSUNITS value; 0 (inches) for unitless and unknown values.
int DwgUnitIndexOfInsUnits(int insUnits);
// "%s x %s (WxH)" (string 9696) of a drawing's width and height as lengths.
std::wstring DwgSizeText(float width, float height, int decimals);

struct DwgLayer
{
    std::wstring name;
    bool visible = true;
    int entityCount = 0;
    // 0xAABBGGRR, alpha 0xFF.
    uint32_t color = 0xFF000000;
};

class DwgLayerArray : public std::vector<DwgLayer>
{
public:
    virtual ~DwgLayerArray() = default;
};

// One line of a drawing in drawing units, as the entity walk yields it: a point marker holds a
// single point.
struct DwgCurve
{
    std::vector<Vec3d> points;
    bool closed = false;
    bool marker = false;
    // Sampled from a smooth curve (spline, ellipse): thinned once in inches.
    bool sampled = false;
    uint32_t color = 0xFF000000;
    // Line weight in hundredths of a millimetre, by layer and default resolved.
    int lineweight = 25;
};

class DwgDrawing;
// The whole drawing drawn afresh into a new white picture of width x height pixels, its padded
// extents stretched over the picture less margin pixels a side (the caller sizes the picture by
// the drawing's proportions). Its lines come at the picture's own scale, a pixel wide or more in
// their full colours, as a large picture shrunk to this size would not show them: blended with
// the white around them, they fade. An empty picture for a size of no pixels.
DrawBitmap DrawDwgPicture(const DwgDrawing& drawing, int width, int height, int margin);

class DwgDrawing
{
public:
    // Reads the file through the virtual file system; a file that does not open leaves the
    // drawing without database and says nothing.
    explicit DwgDrawing(const std::wstring& path);
    // The drawing stored in a texture file: the record gives units, scale and source; the block
    // holds the layer list (applied once loaded) and then the drawing's bytes. A damaged layer
    // list leaves the drawing without database.
    DwgDrawing(const uint8_t* blob, size_t size, const EmbeddedDocumentTrailer& record,
               const std::wstring& displayName);
    ~DwgDrawing();
    DwgDrawing(const DwgDrawing&) = delete;
    DwgDrawing& operator=(const DwgDrawing&) = delete;

    // True when a database was read; a damaged drawing shows string 9714, a DWG one 9716.
    bool Load(const uint8_t* bytes, size_t size, const std::wstring& displayName);
    bool IsLoaded() const { return database != nullptr; }

    void BuildLayerList();
    // Layers named in the list (case-insensitive) are on exactly when visible there; layers left
    // out end off and frozen. Recounts; with refresh the extents follow.
    void SetLayers(const DwgLayerArray& list, bool refresh);
    void KeepVisibleLayers();
    void CountLayerEntities();
    // The padded box of the lines and texts of the switched-on layers, the texts by the ink the
    // picture gives them; 12 x 12 for a drawing of neither.
    void ComputeExtents(bool regenerate);
    void Regenerate() {}
    // New units and inches per unit: the extents follow only when either changed.
    void Recompute(int units, double inchesPerUnit);

    // Every line of the entities on switched-on layers, block references followed, in drawing
    // units. Points and (with pointMarkers, unless keepPolylines) 3D polyline vertices come as
    // markers; unsupported entities are logged when asked.
    void CollectCurves(std::vector<DwgCurve>& out, bool logUnsupported) const;

    // Whether the drawing shows anything: lines, curves, the edges of its meshes and 3D faces,
    // solids or texts, on the switched-on layers or on all of them. A drawing of nothing else
    // (only references to missing blocks, empty polylines, entities beyond this reader) would be
    // imported as a blank picture.
    bool DrawsAnything(bool allLayers) const;

    // Draws the lines of the switched-on layers in their colours over the whole picture of
    // pixelSize. The source rectangle (left, top, right, bottom) is in the coordinates of a
    // picture of fullSize that shows the whole padded extents, y running downwards. A part
    // narrower or lower than 1e-5 drawing units draws nothing.
    void Draw(DrawContext& dc, const float rect[4], const float fullSize[2],
              const int32_t pixelSize[2]) const;

    // Pixels per hundredth of a millimetre of line weight: the fixed output resolution while
    // one is in force (0: none), else the larger of the part's pixels per drawing unit.
    static double LineweightScale(double mappedWidth, double mappedHeight, int32_t pixelWidth, int32_t pixelHeight,
                                  int fixedDpi);

    // The lines of the drawing as new plan shapes (or contour lines), placed by the transform,
    // in the fixed colour unless it is 0, from the listed layers (none: those switched on),
    // joined when asked; the objects go to out for the caller to add. The user is told how many
    // came out, or that none did (then false).
    bool ExtractShapes(std::vector<Object*>& out, Wnd* owner, const Mat4& transform, uint32_t color,
                       const DwgLayerArray* layerSelection, bool joinLines, float tolerance, bool contourLines,
                       bool keepPolylines);

    std::unique_ptr<CadDrawing> database;
    double scale = 1.0;
    double centre[3] = {0, 0, 0};
    int unitIndex = -1;
    double extentsMin[3] = {9999999, 9999999, 9999999};
    double extentsMax[3] = {-9999999, -9999999, -9999999};
    DwgLayerArray layers;
    std::wstring folder;
    int totalEntities = 0;
    int visibleEntities = 0;
    float widthInches = 12.0f;
    float heightInches = 12.0f;
    Vec3 centreWorld{0, 0, 0};
    uint8_t pointMarkers = 0;
    uint8_t keepPolylines = 1;

    // Block references deeper than this are not followed, and a walk visits at most so many
    // entities (a million and some): damaged files may nest blocks in themselves, and a drawing
    // is walked several times as it is opened and shown.
    static constexpr int kMaxDepth = 100;
    static constexpr size_t kMaxVisits = size_t(1) << 20;
    // A walk yields at most so many lines and points: a few blocks referenced many times over can
    // stand for more than the memory holds.
    static constexpr size_t kMaxCurves = size_t(1) << 18;
    static constexpr size_t kMaxCurvePoints = size_t(1) << 23;
    // The extents keep no lines, so they look at more.
    static constexpr size_t kMaxExtentPoints = size_t(1) << 26;

    // The colour of an entity met depth block references down, opaque: its own, or its layer's
    // when it takes the layer's; below ten levels of blocks always its own.
    uint32_t EntityColor(const CadEntity& e, int depth) const;

private:
    bool LayerShown(const std::string& name) const;
    // One entity of a walk, placed by the map: its lines go to the walk. False for a kind this
    // reader cannot convert; entities of hidden layers and kinds that make no lines are skipped
    // (true).
    bool ConvertEntity(const CadEntity& e, const DwgXform& xf, DwgCurveWalk& walk, int depth) const;
    // What a walk takes besides the lines the shape extraction converts.
    enum WalkExtras : unsigned
    {
        kWalkLogUnsupported = 1,
        // Meshes and 3D faces give their visible edges, as the drawing shows them.
        kWalkSurfaces = 2,
        // Entities of switched-off layers count too.
        kWalkAllLayers = 4,
    };
    // The kinds' converters, each handing its points on through AddCurvePoints.
    void ConvertLine(const CadEntity& e, DwgCurveWalk& walk) const;
    void Convert3dPolyline(const CadEntity& e, DwgCurveWalk& walk) const;
    void ConvertPolyline(const CadEntity& e, DwgCurveWalk& walk) const;
    void ConvertArc(const CadEntity& e, DwgCurveWalk& walk) const;
    void ConvertCircle(const CadEntity& e, DwgCurveWalk& walk) const;
    // Splines and ellipses, sampled.
    void ConvertCurve(const CadEntity& e, DwgCurveWalk& walk) const;
    // A mesh's or 3D face's visible edges: a face shown whole as one closed line, the edges of
    // a face with hidden ones each as a line of its own.
    void ConvertFaces(const CadEntity& e, DwgCurveWalk& walk) const;
    // A block reference's entities, placed by it, converted one level down (at most kMaxDepth).
    void ConvertExploded(const CadEntity& e, const DwgXform& xf, DwgCurveWalk& walk, int depth) const;
    // The entity's points (its own coordinates) as one line in the entity's colour, or one marker
    // per point when it marks points; nothing without points or past the double range.
    void AddCurvePoints(DwgCurveWalk& walk, const std::vector<CadPoint>& local, bool closed) const;
    // The walk behind CollectCurves, handing each line over, within the budgets.
    void WalkCurves(const std::function<void(DwgCurve&&)>& take, size_t maxCurves, size_t maxPoints,
                    unsigned extras) const;
};
