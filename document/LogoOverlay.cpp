/*
 * Draws the design's logo picture over a finished view, in a small overlay pass with its own
 * camera and projection. Draw first asks DrawsFor whether this view and output want a logo, then
 * takes the symbol from GetSymbol, which brings it in line with the configured path, and lets
 * Layout compute the matrices. The symbol is held by handle and looked up for each draw, and path
 * remembers the last logo path applied, so the symbol is set up again only when that path changes.
 */
#include "document/LogoOverlay.h"

#include "core/TextCompare.h"
#include "document/DocumentHost.h"
#include "document/ObjectList.h"
#include "document/PathUtils.h"
#include "plan/objects/CadSymbol.h"
#include "render/Camera.h"
#include "render/Device.h"
#include "render/OverlayPass.h"
#include "render/RenderContext.h"
#include "render/RenderItems.h"
#include "settings/Settings.h"

#include <algorithm>
#include <atomic>

namespace {
constexpr uint32_t kOverlayPurpose = 0x8000;
constexpr uint32_t kPlanPriorityClass = 0x13000000;
constexpr float kOverlayDepth = 57600.0f;
constexpr int kMaxTransparency = 90;

// The eight positions of the position list: horizontal and vertical direction.
constexpr int kDirections[8][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

// The logo symbol as the overlay pass's only item.
class LogoItems final : public RenderItems
{
public:
    explicit LogoItems(CadSymbol* symbol) : m_symbol(symbol) {}
    void Draw() override
    {
        // The symbol is drawn only while the overlay's own context is current, which Draw arranges
        // before it starts the pass.
        const RenderContext* context = RenderContext::Current();
        if (context && context->purpose == kOverlayPurpose)
            m_symbol->Draw();
    }
    void DrawShadow() override {}
    Box3 GetBounds() override { return m_symbol->GetBounds3D(); }

private:
    CadSymbol* m_symbol;
};
} // namespace

bool LogoBottomOnly()
{
    // Read the first time a position is needed and kept for the run.
    static const bool bottomOnly = TheDocumentHost().LogoBottomOnly();
    return bottomOnly;
}

int TakeLogoPosition()
{
    Settings* settings = Settings::Current();
    // When only the bottom is allowed, the position is also written back to the current settings.
    // Position 1 is the direction {0, -1}: centred and at the lower edge.
    if (LogoBottomOnly()) {
        if (settings)
            settings->LogoPos = 1;
        return 1;
    }
    return settings ? settings->LogoPos : DesignSettings().LogoPos;
}

LogoOverlay::LogoOverlay(CadSymbol* made, const ObjectList* objects) : m_objects(objects)
{
    if (made)
        symbol = made->Handle();
}

CadSymbol* LogoOverlay::GetSymbol()
{
    const std::wstring& logoPath = DesignSettings().LogoPath;
    auto* s = static_cast<CadSymbol*>(Object::FromHandle(symbol));
    if (logoPath.empty() || !s)
        return nullptr;
    // Nothing in the design's update rebuilds the logo: a change waits for its next draw.
    if (!path.empty() && s->GetChangeMask()) {
        s->Rebuild();
        s->ClearChangeMask();
    }
    // The comparison ignores letter case, so a path that differs only in case leaves the symbol
    // alone.
    if (!EqualNoCase(logoPath, path)) {
        path = logoPath;
        // A symbol that already carries this picture keeps its priority and its other properties;
        // only its size is set again below.
        if (!EqualNoCase(s->Path, MakeRelativePath(logoPath))) {
            if (m_objects)
                s->SetRenderPriority(m_objects->NextRenderPriority(kPlanPriorityClass));
            s->Pos = {0, 0, 0};
            s->Angle = 0.0f;
            s->Size[0] = s->Size[1] = 100.0f;
            s->Transp = 1.0f;
            s->Aspect = true;
            s->SetPath(logoPath);
        }
        // The natural size is read after SetPath, and it replaces the 100 by 100 set above.
        s->Size[0] = s->NaturalSize[0];
        s->Size[1] = s->NaturalSize[1];
        s->UpdateMatrix();
    }
    return s;
}

bool LogoOverlay::DrawsFor(int viewKind, uint32_t purpose, int outputKind, uint32_t options)
{
    if (viewKind != 2 && viewKind != -1)
        return false;
    if (purpose != 1 && purpose != 2)
        return false;
    // The output kind picks the option bit that must be set: kind 0 needs 8, kind 1 needs 2, kind
    // 2 needs 1 and kind 3 needs 4. A kind outside 0 to 3 draws whatever the options say.
    static constexpr uint32_t kOutputBits[4] = {8, 2, 1, 4};
    return outputKind < 0 || outputKind > 3 || (options & kOutputBits[outputKind]) != 0;
}

bool LogoOverlay::Layout(float w, float h, int sizePercent, int position, float aspect, Mat4& placement,
                         Mat4& projection)
{
    // The view is m units high and m * aspect wide, m being the longer side of the picture.
    const float m = std::max(w, h);
    // A picture that failed has no size: nothing to place, nothing to divide by.
    if (!(w > 0.0f) || !(h > 0.0f) || !(aspect > 0.0f) || sizePercent <= 0)
        return false;
    const float s = float(sizePercent) / 100.0f;
    const int index = std::clamp(position, 0, 7);
    const int px = kDirections[index][0], py = kDirections[index][1];
    // First the offset reaches the view's edge, then half the scaled picture and a margin of m /
    // 100 are taken back. A 200 by 100 picture at 50 percent, position 7 and aspect 1.5 starts at
    // (150, -100), takes back 52 and 27, and ends at (98, -73). Its right side is then at 148, 2
    // units inside the edge at 150.
    float ox = float(px) * m / 2.0f * aspect;
    float oy = float(py) * m / 2.0f;
    const float mx = w / 2.0f * s + m / 100.0f;
    const float my = h / 2.0f * s + m / 100.0f;
    ox -= float(px) * mx;
    oy -= float(py) * my;
    placement = kIdentityMatrix;
    if (s != 1.0f)
        Mat4Scale(placement, s, 1.0f, s);
    if (ox != 0.0f || oy != 0.0f)
        Mat4Translate(placement, ox, 0.0f, oy);
    // Scale and offset are given in x and z, the axes of the plan; this quarter turn brings that
    // plane in line with the projection, which measures x and y.
    Mat4RotateX(placement, -kHalfPi);
    projection = kIdentityMatrix;
    projection[0] = 2.0f / (m * aspect);
    projection[5] = 2.0f / m;
    // Depths from -57600 to 57600 map to 0 to 1, with 0 at 0.5.
    projection[10] = 1.0f / (2.0f * kOverlayDepth);
    projection[14] = 0.5f;
    projection[15] = 1.0f;
    return true;
}

void LogoOverlay::Draw()
{
    RenderContext* current = RenderContext::Current();
    if (!current || !g_Device)
        return;
    const SettingsValues& settings = DesignSettings();
    if (!DrawsFor(current->viewKind, current->purpose, current->lighting.mode, settings.LogoOptions))
        return;
    CadSymbol* s = GetSymbol();
    if (!s)
        return;
    // A logo taken over just now is built at once: a single render (a screenshot) shows it too.
    if (s->GetChangeMask()) {
        s->Rebuild();
        s->ClearChangeMask();
    }
    if (!s->PictureMesh)
        return;
    const int position = TakeLogoPosition();
    // A target without height would divide by zero, so the context's own aspect is used instead.
    const float aspect = current->size[1] > 0 ? float(current->size[0]) / float(current->size[1]) : current->aspect;
    Mat4 placement, projection;
    if (!Layout(s->NaturalSize[0], s->NaturalSize[1], settings.LogoSize, position, aspect, placement, projection))
        return;
    Camera camera;
    // The placement serves as the view matrix, so the symbol itself is not moved; the camera's
    // world matrix is its inverse.
    camera.view = placement;
    camera.world = placement;
    Mat4Invert(camera.world);
    RenderContext overlay(0, kOverlayPurpose, current->target, current->rect, camera, projection, kHalfPi,
                          -kOverlayDepth, kOverlayDepth, current->id, nullptr, true);
    RenderContext::Activate(&overlay);
    // The cap keeps the logo from vanishing entirely: a setting of 95 draws as 90, and 40 stays
    // 40.
    s->Transp = float(std::min(settings.LogoTransp, kMaxTransparency));
    s->DrawElevation = CadSymbol::kNoElevation;
    s->DrawOpacity = 1.0f;
    LogoItems items(s);
    RenderOverlayPass(*g_Device, items);
    // The overlay context is a local of this function, so the caller's context must be current
    // again before it goes out of scope.
    RenderContext::Activate(current);
}
