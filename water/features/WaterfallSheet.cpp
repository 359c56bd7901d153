// The waterfall's sheets: collecting the corner markers of its model and tracing, for every
// complete sheet, the columns of water from the lip down to where they land.
#include "water/features/Waterfall.h"

#include "core/Angles.h"
#include "core/DesignReach.h"
#include "core/Mat4.h"
#include "core/PickQuery.h"
#include "core/Random.h"
#include "core/TextCompare.h"
#include "render/Model.h"
#include "water/features/SplashPointList.h"
#include "water/features/Water.h"
#include "water/features/WaterSheet.h"
#include "water/features/WaterSheetBuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// Turns numbered corner markers into sheets of falling water. HandleModelPart gathers corners in
// partialSheets until a sheet is complete, then moves it to sheets, which BuildWater reads as
// often as the water must be rebuilt. For each sheet, SizeWaterfallSheet picks the step and column
// count, TraceSheetColumn walks each column through the scene, and WaterfallGrid pads the columns
// into the rectangular grid the final mesh needs. The columns of a sheet share one splash list,
// and the sheets draw in turn from the global RandomSeed, so their order affects the result.
constexpr uint32_t kWaterfallInnerColour = 0xFFFF2000u, kWaterfallClearColour = 0x00FF2000u;
constexpr float kWaterfallQuarterPi = 0.7853982f;

bool WaterfallIsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool WaterfallStartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// Reads the digit run at i and moves past it; a run too long for an int stays at INT_MAX.
int WaterfallReadDigits(std::wstring_view text, size_t& i)
{
    long long value = 0;
    for (; i < text.size() && WaterfallIsDigit(text[i]); ++i)
        value = std::min<long long>(value * 10 + (text[i] - L'0'), INT_MAX);
    return int(value);
}

float WaterfallHorizontalLength(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

void WaterfallSetAlpha(FallingWaterPoint& p, uint32_t alpha) { p.colour = (p.colour & 0x00FFFFFFu) | (alpha << 24); }
} // namespace

// ---- Markers ----

bool IsSheetMarkerPrefix(std::wstring_view name)
{
    return WaterfallStartsWithNoCase(name, L"wf") || WaterfallStartsWithNoCase(name, L"waterfall");
}

// Skips to the first digit or underscore, so "wf12_3" gives sheet 12, corner 3, while "wf_3" fails
// because no sheet number comes before the underscore. Text after the corner digits is ignored.
// The outputs may have been written even when the result is false.
bool ParseSheetMarker(std::wstring_view name, int& sheet, int& corner)
{
    size_t i = 0;
    while (i < name.size() && !WaterfallIsDigit(name[i]) && name[i] != L'_')
        ++i;
    if (i >= name.size() || !WaterfallIsDigit(name[i]))
        return false;
    sheet = WaterfallReadDigits(name, i);
    if (i >= name.size() || name[i] != L'_')
        return false;
    ++i;
    corner = WaterfallReadDigits(name, i);
    return corner >= 0 && corner <= 4;
}

bool Waterfall::HandleModelPart(const std::wstring& name, const Vec3& position, Part* part, const Mat4& matrix)
{
    (void)part;
    // A marker beyond any model (a damaged file's) places no water: its sheet or stream had no
    // bounds that are numbers.
    if (!WithinDesignReach({position}))
        return true;
    int sheet = 0, corner = 0;
    if (!IsSheetMarkerPrefix(name) || !ParseSheetMarker(name, sheet, corner))
        return Accessory::AttachPartObject(name, position, matrix);
    // The number comes from the model's text and can be as high as INT_MAX; this limit keeps the
    // resize below to at most 1000 entries.
    if (sheet >= 1000)
        return true;
    if (partialSheets.size() < size_t(sheet) + 1)
        partialSheets.resize(size_t(sheet) + 1);
    // Corner 4 is a valid marker but holds no corner of the sheet. Returning here keeps the index
    // below within 0 to 3.
    if (corner == 4)
        return true;
    SheetCorners& partial = partialSheets[size_t(sheet)];
    partial[corner] = position;
    if (!partial.Complete())
        return true;
    SheetCorners done = partial;
    // Swapping both pairs exchanges the sheet's two sides while each lip corner stays with its own
    // foot corner: c0 with c3, c1 with c2.
    if (mirror) {
        std::swap(done.c0, done.c1);
        std::swap(done.c2, done.c3);
    }
    sheets.push_back(done);
    // Emptying the slot lets later markers with the same number start another sheet instead of
    // altering this one.
    partial = SheetCorners{};
    return true;
}

// ---- Sizing ----

int WaterfallNearest(float x)
{
    // Only NaN differs from itself; it would pass both range tests below and make the cast to int
    // undefined.
    if (!(x == x))
        return 0;
    const float r = std::round(x);
    if (r >= float(INT_MAX))
        return INT_MAX;
    if (r <= float(INT_MIN))
        return INT_MIN;
    return int(r);
}

// A depth of 12 on a width of 24 gives 0.5, which doubles the pull of a gentle sheet from -0.5 to
// -1 in SizeWaterfallSheet. Unusable sizes give the neutral 1.
float WaterfallFlowScale(bool scaleEvenly, float width, float depth)
{
    if (scaleEvenly || !(width > 0) || !std::isfinite(width) || !std::isfinite(depth))
        return 1.0f;
    return std::clamp(depth / width, 0.01f, 10.0f);
}

// Corners c0 and c1 are the lip, c3 and c2 the foot below them. For a lip 36 wide that falls 30
// and runs out 30, the fall length is about 42.4 and its downward part 0.71, so it is not steep.
// Spacing is then 2, columns 19, reach about 63.6, and a cling of 6 takes 3 steps.
WaterfallSheetSizing SizeWaterfallSheet(const Vec3& c0, const Vec3& c1, const Vec3& c2, const Vec3& c3,
                                        float flowScale)
{
    WaterfallSheetSizing z{};
    Vec3 f = c3 - c0;
    z.fallLength = Length(f);
    if (z.fallLength > 1e-5f)
        f = f * (1.0f / z.fallLength);
    z.steep = f.y < -0.9f;
    if (!(flowScale > 0) || !std::isfinite(flowScale))
        flowScale = 1.0f;
    z.gravity = z.steep ? -2.0f : -0.5f / flowScale;
    z.spacing = 0.25f + 1.75f * std::min(std::max(z.fallLength / 24.0f, 0.0f), 1.0f);
    if (!std::isfinite(z.spacing))
        z.spacing = 0.25f;
    z.width = std::max(WaterfallHorizontalLength(c1 - c0), WaterfallHorizontalLength(c2 - c3));
    // The result stays between 6 and 64, so the divisions by n - 1 in BuildWaterfallSheet never
    // meet zero.
    z.columns = std::max(std::min(WaterfallNearest(z.width / z.spacing), 63) + 1, 6);
    z.reach = 1.5f * std::max(Length(c3 - c0), Length(c2 - c1));
    z.cling = std::min(Length(c1 - c0), Length(c2 - c3)) < 12.0f ? 1.5f : 6.0f;
    z.clingSteps = WaterfallNearest(z.cling / z.spacing);
    return z;
}

// ---- Tracing ----

void TraceSheetColumn(std::vector<FallingWaterPoint>& path, std::vector<SplashPoint>& hits,
                      SplashPointList& splashPoints, Vec3 start, const Vec3& direction, float gravity, float spacing,
                      float u, float vStart, float maxReach, bool edge, float lipHeight, float cling, int rowLimit)
{
    // The two lists stay parallel: hits[j] tells what surface, if any, was last met when path[j]
    // was placed. Any change to the length of one must be made to the other.
    path.clear();
    hits.clear();
    const float bend = std::atan(0.5f / spacing);
    Mat4 frame = kIdentityMatrix;
    Mat4RotateY(frame, HeadingAngle(direction) + kWaterfallQuarterPi * 2);
    PickQuery lastHit;
    PickQuery::Init(lastHit, start, start, 0);
    lastHit.Hit = false;
    lastHit.HitObject = nullptr;
    lastHit.HitWater = nullptr;
    PickQuery below;
    // A surface up to 2 below the lip sets the starting height: water is met exactly, anything
    // else from 0.5 above. lipHeight is a separate argument and keeps the height from before this
    // change.
    if (PickScene(start, start - Vec3{0, 2, 0}, below, nullptr)) {
        lastHit = below;
        start.y = below.HitPoint.y + (below.HitWater ? 0.0f : 0.5f);
    }
    const uint32_t colour = edge ? kWaterfallClearColour : kWaterfallInnerColour;
    path.push_back({start, kWaterfallClearColour, u, 0});
    hits.push_back({start, nullptr, nullptr});
    float lowest = start.y;
    const int clingSteps = WaterfallNearest(cling / spacing);
    Vec3 d = direction;
    bool endedOnHit = false;
    // Each pass either adds one point or leaves the loop, so rowLimit also bounds the number of
    // steps.
    for (int i = 1; int(path.size()) < rowLimit; ++i) {
        const Vec3 p = path.back().position;
        const Vec3 before = d;
        // Gravity bends a unit direction, which is then normalised again, so the water turns
        // downwards without its steps growing longer. With gravity -0.5, a level direction becomes
        // about 0.89 along and -0.45 down.
        d.y += gravity;
        if (Length(d) > 1e-5f)
            Vec3Normalize(d);
        const bool clinging = i <= clingSteps;
        const bool clear = AimFallingWater(frame, p, d, spacing + 0.5f, bend, clinging, lastHit, nullptr);
        Vec3 q;
        if (clear) {
            q = p + d * spacing;
            if (clinging)
                q.y = std::min(q.y, lipHeight);
        } else if (!clinging) {
            path.push_back({lastHit.HitPoint, colour, u, 0});
            hits.push_back({lastHit.HitPoint, lastHit.HitObject, static_cast<Water*>(lastHit.HitWater)});
            endedOnHit = true;
            break;
        } else {
            // Near the lip an obstacle does not end the column: the step keeps the previous
            // direction, without this step's gravity, and may not rise above the lip.
            q = p + before * spacing;
            q.y = std::min(q.y, lipHeight);
            d = before;
        }
        // Running out of reach is not a landing, so endedOnHit stays false and the tail may be cut
        // off below.
        if (WaterfallHorizontalLength(q - start) > maxReach)
            break;
        // A climb of more than 3 above the lowest point counts as landed at the last point kept;
        // the climbing point itself is dropped.
        if (!clinging && q.y - lowest > 3) {
            endedOnHit = true;
            break;
        }
        path.push_back({q, colour, u, 0});
        lowest = std::min(lowest, q.y);
        if (lastHit.Hit)
            hits.push_back({q, lastHit.HitObject, static_cast<Water*>(lastHit.HitWater)});
        else
            hits.push_back({q, nullptr, nullptr});
    }
    // The pitch of the first segment needs two points, so a column that could not take a step
    // repeats its start.
    if (path.size() == 1) {
        path.push_back(path.front());
        hits.push_back(hits.front());
    }
    // Where the water turns from a steep fall to a gentle run it has landed: a splash there, and
    // a column that ran on past a landing shows only its fall.
    auto pitch = [&path](size_t j) { return std::max(PitchAngle(path[j].position - path[j - 1].position), 0.0f); };
    bool steep = pitch(1) > kWaterfallQuarterPi;
    int landings = 0;
    size_t cut = 0;
    for (size_t j = 1; j < path.size(); ++j) {
        const float a = pitch(j);
        if (a > kWaterfallQuarterPi) {
            steep = true;
            if (landings > 0) {
                // A second fall is tinted by its steepness: s runs from 0 at 45 degrees to 255 at
                // vertical, about 128 at 67.5. The floor of 32 matches the inner colour's own
                // byte, so the tint starts without a jump.
                const uint32_t s = uint32_t(
                    std::clamp(WaterfallNearest((a - kWaterfallQuarterPi) * 255.0f / kWaterfallQuarterPi), 0, 255));
                path[j].colour = (path[j].colour & 0xFFFF0000u) | (std::max(s, 32u) << 8) | s;
            }
        } else if (steep) {
            steep = false;
            // Turns within the cling steps belong to the lip and make no splash.
            if (int(j) > clingSteps) {
                ++landings;
                cut = j;
                splashPoints.Add(path[j].position, hits[j].target, hits[j].element);
            }
        }
    }
    if (endedOnHit)
        splashPoints.Add(path.back().position, hits.back().target, hits.back().element);
    else if (cut > 0) {
        // Drops everything from the last landing on. The first segment sets steep before the loop,
        // so a landing cannot be at point 1 and at least two points remain.
        path.resize(cut);
        hits.resize(cut);
    }
    WaterfallSetAlpha(path.back(), 0);
    SetPathDistances(vStart, path, 1.0f / 36.0f);
}

// ---- Sheets ----

std::vector<WaterVertex> WaterfallGrid(const std::vector<std::vector<FallingWaterPoint>>& columns, int rows,
                                       bool fillTransparent)
{
    const int n = int(columns.size());
    std::vector<WaterVertex> grid(size_t(n) * size_t(rows));
    for (int i = 0; i < n; ++i) {
        const std::vector<FallingWaterPoint>& path = columns[size_t(i)];
        for (int j = 0; j < rows; ++j) {
            // Columns end at different lengths, so a short one repeats its last point down to the
            // last row, collapsing the surplus cells.
            FallingWaterPoint p = path.empty() ? FallingWaterPoint{} : path.back();
            if (size_t(j) < path.size())
                p = path[size_t(j)];
            else if (fillTransparent)
                WaterfallSetAlpha(p, 0);
            grid[size_t(j) * size_t(n) + size_t(i)] = {p.position.x, p.position.y, p.position.z, p.colour, 0, 1, 0,
                                                       p.u, p.v};
        }
    }
    return grid;
}

std::unique_ptr<WaterSheet> BuildWaterfallSheet(Waterfall& owner, SplashList& splashes, const Vec3& c0,
                                                const Vec3& c1, const Vec3& c2, const Vec3& c3, float flowScale)
{
    const WaterfallSheetSizing z = SizeWaterfallSheet(c0, c1, c2, c3, flowScale);
    if (!std::isfinite(z.fallLength) || !std::isfinite(z.width) || !std::isfinite(z.reach))
        return nullptr;
    const int n = z.columns;
    const float uStart = RandomUnit();
    const float vStart = RandomUnit();
    // A sheet 36 wide spans 1 in u, the same 1/36 scale that TraceSheetColumn passes on for the
    // distances along the path.
    const float uStep = z.width / 36.0f / float(n - 1);
    SplashPointList splashPoints;
    std::vector<std::vector<FallingWaterPoint>> columns(static_cast<size_t>(n));
    std::vector<SplashPoint> hits;
    int rows = 0;
    for (int i = 0; i < n; ++i) {
        const float t = float(i) / float(n - 1);
        const Vec3 start = c0 + (c1 - c0) * t;
        const Vec3 target = c3 + (c2 - c3) * t;
        // Only the horizontal heading is taken from the foot; the descent comes from gravity. With
        // the foot straight below the lip this stays near zero and the first step goes down.
        Vec3 direction{target.x - start.x, 0, target.z - start.z};
        if (Length(direction) > 1e-5f)
            Vec3Normalize(direction);
        std::vector<FallingWaterPoint>& path = columns[size_t(i)];
        TraceSheetColumn(path, hits, splashPoints, start, direction, z.gravity, z.spacing, uStart + float(i) * uStep,
                         vStart, z.reach, i == 0 || i == n - 1, start.y, z.cling, 256);
        rows = std::max(rows, int(path.size()));
        // The trace leaves the first point transparent; a steep sheet is made opaque right at the
        // lip instead.
        if (z.steep)
            WaterfallSetAlpha(path.front(), 255);
    }
    if (z.fallLength > 16 && !owner.IsEditing())
        splashPoints.CreateSplashes(splashes, &owner, true);
    std::vector<WaterVertex> grid = WaterfallGrid(columns, rows, true);
    SmoothSheetColours(grid, {n, rows});
    return BuildWaterSheet(grid, {n, rows}, 2, 0xFFFFFFFFu, false, {}, true);
}

// Holds the global seed for one scope: the same waterfall seed gives the same draws at each build,
// and the destructor hands the previous sequence back unchanged.
WaterfallRandomLoan::WaterfallRandomLoan(uint32_t seed) : m_saved(RandomSeed) { RandomSeed = seed; }
WaterfallRandomLoan::~WaterfallRandomLoan() { RandomSeed = m_saved; }

void Waterfall::BuildWater()
{
    waterNeeded = false;
    splashes.Clear();
    water.owner = Handle();
    water.Clear();
    WaterfallRandomLoan loan(seed);
    // The parts stay hidden while the columns are traced; an early return added before the
    // matching call at the end would leave them hidden.
    SetPartsVisible(false);
    for (const SheetCorners& s : sheets) {
        const float flowScale = WaterfallFlowScale(scaleEvenly, size.x, size.z);
        if (std::unique_ptr<WaterSheet> sheet = BuildWaterfallSheet(*this, splashes, s.c0, s.c1, s.c2, s.c3, flowScale))
            water.Add(std::move(sheet));
    }
    // Starting again from the model's bounds lets the result shrink when a rebuild gives less
    // water.
    fullBounds = modelBounds;
    // The basin's still water is the placed model's, kept apart from the falling water.
    Accessory::water.ExtendBounds(fullBounds);
    water.ExtendBounds(fullBounds);
    SetPartsVisible(true);
}
