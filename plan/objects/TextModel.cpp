/*
 * Turns a rich text into solid letters lying flat, with the reading direction along x, the tops of
 * the letters towards +z and the depth along y. BuildTextModel walks the cells line by line and
 * run by run; AddGlyph turns each visible character into faces and walls in the run's mesh, and
 * each line with anything to show becomes a part under the root. Lines are aligned only at the
 * end, because that needs the width of the widest. The finished text has its top left corner at
 * the origin, which the placing code relies on.
 */
#include "plan/objects/TextModel.h"

#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/Tessellator.h"
#include "platform/textmesh/GlyphOutlines.h"
#include "render/Device.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Model.h"
#include "render/ModelMesh.h"
#include "render/Part.h"
#include "render/RText.h"
#include "render/RenderHost.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr uint32_t kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8;
// How closely curves are followed, in cell heights (a font of height 100 to within 0.1).
constexpr float kFlatness = 0.001f;

MeshVertex Vertex(const Vec3& p, const Vec3& n) { return {p, n, 0.0f, 0.0f}; }

// Positive for a counter-clockwise contour: the unit square walked (0,0), (1,0), (1,1), (0,1)
// gives 1. The last point joins the first, so the contour need not repeat it. The sum is kept in
// double to limit rounding.
float SignedArea(const std::vector<GlyphPoint>& c)
{
    double a = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const GlyphPoint& p = c[i];
        const GlyphPoint& q = c[(i + 1) % c.size()];
        a += double(p.x) * q.y - double(q.x) * p.y;
    }
    return float(a * 0.5);
}

// The character's solid: faces at y 0 (facing -y) and y depth (facing +y), walls outward.
void AddGlyph(Mesh& mesh, const GlyphShape& glyph, float h, float x, float z, float depth)
{
    std::vector<std::vector<Vec3>> contours;
    for (const auto& c : glyph.contours) {
        std::vector<Vec3> world;
        world.reserve(c.size());
        // Outline points are in cell heights: at h = 48 a point 0.5 up lands 24 above the line's
        // z.
        for (const GlyphPoint& p : c)
            world.push_back({h * p.x + x, 0.0f, h * p.y + z});
        contours.push_back(std::move(world));
    }
    if (contours.empty())
        return;
    Tessellator tessellator;
    if (tessellator.Triangulate(contours.data(), int(contours.size()))) {
        const std::vector<Vec3>& v = tessellator.vertices;
        for (size_t t = 0; t + 2 < tessellator.indices.size(); t += 3) {
            const int32_t i0 = tessellator.indices[t], i1 = tessellator.indices[t + 1], i2 = tessellator.indices[t + 2];
            // An index outside the vertex list drops that triangle instead of reading past the
            // end.
            if (i0 < 0 || i1 < 0 || i2 < 0 || size_t(std::max({i0, i1, i2})) >= v.size())
                continue;
            Vec3 a = v[size_t(i0)], b = v[size_t(i1)], c = v[size_t(i2)];
            // Counter-clockwise seen from below for the front, from above for the back.
            const float turn = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
            // The order given by the tessellator is not relied on; each triangle is turned to suit
            // its face.
            if (turn < 0.0f)
                std::swap(b, c);
            mesh.AddTriangle(Vertex(a, {0, -1, 0}), Vertex(b, {0, -1, 0}), Vertex(c, {0, -1, 0}));
            const Vec3 up{0, depth, 0};
            mesh.AddTriangle(Vertex(a + up, {0, 1, 0}), Vertex(c + up, {0, 1, 0}), Vertex(b + up, {0, 1, 0}));
        }
    }
    for (size_t k = 0; k < contours.size(); ++k) {
        const std::vector<Vec3>& c = contours[k];
        const bool counterClockwise = SignedArea(glyph.contours[k]) > 0.0f;
        for (size_t i = 0; i < c.size(); ++i) {
            Vec3 p = c[i], q = c[(i + 1) % c.size()];
            if (!counterClockwise)
                std::swap(p, q);
            // Walking p to q the letter lies on the left: the wall faces right.
            Vec3 n{q.z - p.z, 0.0f, -(q.x - p.x)};
            const float length = std::hypot(n.x, n.z);
            // Two equal points, such as a contour closed by repeating its start, give no wall and
            // would divide by zero below.
            if (length <= 0.0f)
                continue;
            n = {n.x / length, 0.0f, n.z / length};
            const Vec3 up{0, depth, 0};
            mesh.AddQuad(Vertex(p, n), Vertex(q, n), Vertex(q + up, n), Vertex(p + up, n));
        }
    }
}

struct LineBuild
{
    std::unique_ptr<Part> part;
};

} // namespace

// Stops lie two heights apart, and a tab moves on even from a stop: at height 10, x = 25 goes to
// 40 and x = 20 also goes to 40. A height that is zero, negative or NaN leaves x alone.
float NextTabStop(float x, float height)
{
    const float stop = 2.0f * height;
    if (!(stop > 0.0f))
        return x;
    return stop * (1.0f + std::floor(x / stop));
}

void BuildTextModel(Model& model, const RText& text, float h, float lineSpacing, float depth)
{
    if (text.charCount <= 0 || text.cells.empty())
        return;
    Part* root = model.Root();
    if (!root) {
        model.SetRoot(new Part(L"", &model));
        root = model.Root();
    }
    // The old lines go, but the root stays and returns to identity, so the caller has to place the
    // model again after each build.
    root->children.DeleteAll();
    if (!Mat4NearlyEqual(root->local, kIdentityMatrix, 1e-5f))
        root->local = kIdentityMatrix;
    model.MarkChanged();
    // With no device the meshes are finished for the CPU only.
    const bool cpuOnly = g_Device == nullptr;

    float x = 0.0f, z = 0.0f, advance = 0.0f;
    std::unique_ptr<Part> line;
    std::vector<Part*> lines;
    bool bandsKnown = false;
    // One face per font and style for the whole build: finding and opening a face costs more
    // than the outlines of a line.
    std::map<std::tuple<std::wstring, bool, bool>, std::unique_ptr<GlyphOutlines>> faces;
    float underlineTop = 0, underlineBottom = 0, strikeTop = 0, strikeBottom = 0;
    // The root takes ownership, while lines keeps a plain pointer for the alignment below. A line
    // with nothing visible has no part and gets no entry.
    auto endLine = [&]() {
        if (line) {
            lines.push_back(line.get());
            root->AddChild(line.release());
        }
    };
    // The smaller of the two counts bounds the walk, so neither can lead past the cells.
    const size_t count = std::min(text.cells.size(), size_t(text.charCount));
    size_t i = 0;
    while (i < count) {
        const RTextCell& cell = text.cells[i];
        if (cell.character == L'\n') {
            endLine();
            z -= advance;
            x = 0.0f;
            ++i;
            continue;
        }
        // Takes the cells that share a run up to the next line feed; they have one font, style and
        // colour, so one mesh and material serve them.
        size_t end = i;
        while (end < count && text.cells[end].character != L'\n' && text.cells[end].run == cell.run)
            ++end;
        // A run index out of range gives no run: plain style, an empty face name and opaque black.
        const RTextRun* run =
            cell.run >= 0 && size_t(cell.run) < text.runs.size() ? text.runs[size_t(cell.run)].get() : nullptr;
        const uint32_t style = run ? run->flags : 0;
        std::wstring face;
        if (run && run->font >= 0)
            face = TheRenderHost().GetFontName(run->font);
        // A face that failed to open also stays in the map, so it is not looked for again with
        // each run.
        std::unique_ptr<GlyphOutlines>& slot = faces[{face, (style & kBold) != 0, (style & kItalic) != 0}];
        if (!slot) {
            slot = std::make_unique<GlyphOutlines>();
            slot->Open(face, (style & kBold) != 0, (style & kItalic) != 0);
        }
        const GlyphOutlines& font = *slot;
        // The last run of a line sets the step to the next, and an empty line repeats it. At h =
        // 48, leading 0.25 and spacing 1 the step is 60.
        advance = (1.0f + font.ExternalLeading()) * h * lineSpacing;
        const float space = font.Advance(U' ') * h;
        // The first opened font that needs a band sets the heights for the whole text, so bands
        // stay level where the font changes.
        if (!bandsKnown && (style & (kUnderline | kStrikeOut)) && font.IsOpen()) {
            underlineTop = font.UnderlineTop();
            underlineBottom = font.UnderlineBottom();
            strikeTop = font.StrikeTop();
            strikeBottom = font.StrikeBottom();
            bandsKnown = true;
        }
        // Every face keeps its own corners (flat letters, sharp walls): nothing to weld.
        Mesh mesh(false);
        const float runStart = x;
        for (size_t k = i; k < end; ++k) {
            const wchar_t c = wchar_t(text.cells[k].character);
            if (c == L'\t') {
                x = NextTabStop(x, h);
                continue;
            }
            if (c == L' ' || c == L'\r' || std::iswspace(wint_t(c))) {
                x += space;
                continue;
            }
            GlyphShape glyph;
            // A character the font has no shape for takes no room either.
            if (!font.Shape(char32_t(c), kFlatness, glyph))
                continue;
            AddGlyph(mesh, glyph, h, x, z, depth);
            x += glyph.advance * h;
            // The bands reach the end of each visible character; spaces alone get none.
            if (style & kUnderline)
                mesh.AddBox({runStart, 0.0f, z - h * underlineBottom, x, depth, z - h * underlineTop}, kIdentityMatrix,
                            1.0f, true);
            if (style & kStrikeOut)
                mesh.AddBox({runStart, 0.0f, z - h * strikeBottom, x, depth, z - h * strikeTop}, kIdentityMatrix, 1.0f,
                            true);
        }
        if (!mesh.indices.empty()) {
            float rgba[4] = {0, 0, 0, 1};
            if (run)
                std::copy(run->color, run->color + 4, rgba);
            Material material(rgba, nullptr, 0, -1, false);
            if (!line)
                line = std::make_unique<Part>(L"", &model);
            std::vector<ModelMesh*> made;
            if (mesh.indices.size() >= 3)
                mesh.Finish(made, material, true, cpuOnly);
            line->AddMeshes(made);
            model.MarkChanged();
        }
        i = end;
    }
    // The last line has no line feed to end it.
    endLine();

    // Alignment: every line from the text's left, bottom and top; narrower lines by the text's
    // alignment when there are several.
    std::vector<float> widths;
    float widest = 0.0f;
    // Widths come from the finished meshes, not from the advances, so trailing spaces do not
    // count.
    for (Part* part : lines) {
        Box3 b = kEmptyBox3;
        part->AddToBounds(b);
        const float w = Box3IsEmpty(b) ? 0.0f : std::max(0.0f, b.maxX - b.minX);
        widths.push_back(w);
        widest = std::max(widest, w);
    }
    Box3 all = kEmptyBox3;
    for (Part* part : lines)
        part->AddToBounds(all);
    if (Box3IsEmpty(all))
        return;
    for (size_t k = 0; k < lines.size(); ++k) {
        float o = 0.0f;
        if (lines.size() > 1 && widths[k] > 0.0f) {
            if (text.alignment == 1)
                o = (widest - widths[k]) / 2.0f;
            else if (text.alignment == 2)
                o = widest - widths[k];
        }
        Mat4 m = kIdentityMatrix;
        // The shift from the common bounds is the same for the lines, so their spacing and any
        // indent between them survive.
        Mat4Translate(m, o - all.minX, -all.minY, -all.maxZ);
        if (!Mat4NearlyEqual(lines[k]->local, m, 1e-5f)) {
            lines[k]->local = m;
            model.MarkChanged();
        }
    }
}
