#pragma once

// A DXF drawing as the entities, layers and blocks the program uses, read through dxflib. The
// library stays inside; its headers are not needed to use this one. DWG files are recognised
// and refused: no DWG reader is packaged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct CadPoint
{
    double x = 0, y = 0, z = 0;
};

struct CadLayer
{
    std::string name;
    // Colour index of the layer table (1..255); a negative index in the file marks the layer off.
    int color = 7;
    // 24-bit true colour as 0xRRGGBB, or -1.
    int trueColor = -1;
    // Line weight in hundredths of a millimetre; negative: the default.
    int lineweight = -3;
    bool off = false;
    bool frozen = false;
};

// One face of a surface entity: corners as indices into its points (a triangle repeats its
// third), and which of its edges show (bit k: the edge from corner k to the next one).
struct CadFace
{
    uint32_t corners[4] = {0, 0, 0, 0};
    uint8_t visibleEdges = 0xF;
};

struct CadEntity
{
    enum Kind : uint8_t { Point, Line, Polyline, Arc, Circle, Insert, Ellipse, Spline, Other };
    Kind kind = Other;
    // The DXF entity name ("LINE", "LWPOLYLINE", "MTEXT", ...).
    std::string type;
    std::string layer;
    // 0 by block, 256 by layer, else a colour index; trueColor 0xRRGGBB or -1.
    int color = 256;
    int trueColor = -1;
    // Line weight in hundredths of a millimetre; -1 by layer, -2 by block, -3 the default.
    int lineweight = -1;
    // Point: 1; line: 2; polyline: its vertices; arc, circle and ellipse: the centre; insert: the
    // insertion point; spline: its control points.
    std::vector<CadPoint> points;
    // Polylines: one bulge per vertex (the arc to the next vertex; 0 straight).
    std::vector<double> bulges;
    bool closed = false;
    // A polyline with its own z per vertex (3D polyline); else its vertices lie at elevation.
    bool is3d = false;
    double elevation = 0;
    // Arcs and circles: radius, angles in degrees counter-clockwise from +x, extrusion and
    // thickness.
    double radius = 0, startAngle = 0, endAngle = 0, thickness = 0;
    CadPoint normal{0, 0, 1};
    // Ellipses: the end of the major axis from the centre, the minor axis over the major one, and
    // startAngle and endAngle as the parameters (radians) of the ends.
    CadPoint majorAxis;
    double ratio = 1;
    // Splines: degree, knots, weights (rational splines only) and fit points; closed is the
    // closed flag.
    int degree = 0;
    bool rational = false;
    std::vector<double> knots, weights;
    std::vector<CadPoint> fitPoints;
    // Texts ("TEXT", "MTEXT"): the text (an MTEXT's formatting codes left in), its height and
    // its angle in radians; points holds the insertion point.
    std::string text;
    double textHeight = 0, textAngle = 0;
    // Solids ("SOLID": points holds its corners 1, 2, 4, 3 in drawing order) and hatches
    // ("HATCH": points holds the boundary loops one after another, loopStarts where each begins);
    // solidFill for a solid-filled hatch.
    bool solidFill = false;
    std::vector<uint32_t> loopStarts;
    // Surfaces: polyface and polygon meshes ("POLYLINE" of kind Other) and 3D faces ("3DFACE"):
    // points holds their vertices, faces their faces.
    std::vector<CadFace> faces;
    // Inserts: the block, scale and rotation (degrees).
    std::string block;
    CadPoint scale{1, 1, 1};
    double rotation = 0;
};

struct CadBlock
{
    std::string name;
    CadPoint base;
    std::vector<CadEntity> entities;
};

class CadDrawing
{
public:
    // A drawing holding more is refused: no site survey comes near it, a hostile file could.
    static constexpr size_t kMaxEntities = size_t(1) << 20;
    static constexpr size_t kMaxVertices = size_t(1) << 23;
    // dxflib reads no longer line (it stops at 1023 characters).
    static constexpr size_t kMaxLine = 1000;

    // The colour of a colour index (1..255) as 0xRRGGBB, on a white background: index 7 is
    // black. Others are black too.
    static uint32_t IndexColor(int index);

    enum Format : uint8_t { Unknown, Dxf, BinaryDxf, Dwg };
    // What the first bytes say the file is.
    static Format Sniff(const void* data, size_t size);

    // Reads a text DXF drawing; false with Error() set when the bytes are not one (damaged,
    // truncated, binary, DWG) or hold more than the limits. Nothing is kept on failure.
    bool Read(const void* data, size_t size);
    const std::string& Error() const { return m_error; }

    // $INSUNITS of the header; 0 when absent.
    int insUnits = 0;
    std::vector<CadLayer> layers;
    // Model space, in file order; paper-space entities are left out.
    std::vector<CadEntity> entities;
    std::vector<CadBlock> blocks;

    // The layer of that name (exact), or null.
    const CadLayer* FindLayer(const std::string& name) const;
    // The block of that name (case-insensitive, as DXF names are; the first of that name), or
    // null.
    const CadBlock* FindBlock(const std::string& name) const;
    // Indexes the layers and blocks by name for the look-ups; again after adding any.
    void Index();

    void Clear();

private:
    std::string m_error;
    std::unordered_map<std::string, size_t> m_layerIndex, m_blockIndex;
};
