// The font list and the services that the lower layers take from the rest of the program.
#include "animation/Effect.h"
#include "app/App.h"
#include "app/FrameTiming.h"
#include "core/FontEntry.h"
#include "core/TextCompare.h"
#include "document/LogoOverlay.h"
#include "document/Scene.h"
#include "objects/Object.h"
#include "plan/objects/LabelText.h"
#include "platform/window/Font.h"
#include "render/Device.h"
#include "render/DrawQueue.h"
#include "render/RText.h"
#include "render/RenderContext.h"
#include "render/RenderServices.h"
#include "render/SceneRenderer.h"
#include "render/View.h"
#include "shape/ShapeDialogWindows.h"
#include "shape/ShapeViewState.h"
#include "shape/SnapEngine.h"
#include "shape/SolidBooleanServices.h"
#include "ui/ChamferDlgWindow.h"
#include "ui/SnapSettingsWindow.h"
#include "ui/UIRText.h"

namespace {

// An open modal dialog counts as open (the count also pauses the walkthrough) while it runs.
template <class Data, int (*Run)(Data&)> int RunCountedDialog(Data& data)
{
    ++OpenDialogCount;
    const int result = Run(data);
    --OpenDialogCount;
    return result;
}

// The design draws and registers its mirrors for the context being rendered: its view kind and
// purpose.
void TakeCurrentRenderContext()
{
    SceneRenderer& renderer = GetSceneRenderer();
    if (const RenderContext* context = RenderContext::Current()) {
        renderer.viewKind = context->viewKind;
        renderer.pass = uint32_t(context->purpose);
    }
}

std::vector<FontEntry>& FontList()
{
    static std::vector<FontEntry> entries;
    return entries;
}

} // namespace

void App::SetFontList(std::vector<std::wstring> families)
{
    std::vector<FontEntry>& list = FontList();
    list.clear();
    list.reserve(families.size());
    for (std::wstring& family : families)
        list.emplace_back(std::move(family));
}

int App::FindFont(std::wstring_view family)
{
    const std::vector<FontEntry>& list = FontList();
    for (size_t i = 0; i < list.size(); ++i)
        if (EqualNoCase(list[i].faceName, family))
            return static_cast<int>(i);
    return -1;
}

int App::FindFontOrDefault(std::wstring_view family)
{
    int index = FindFont(family);
    if (index < 0)
        index = FindFont(L"Arial");
    if (index < 0) {
        Log("Arial font not found");
        index = 0;
    }
    return index;
}

std::wstring App::GetFontName(int index)
{
    const FontEntry* entry = GetFontEntry(index);
    return entry ? entry->faceName : std::wstring();
}

FontEntry* App::GetFontEntry(int index)
{
    std::vector<FontEntry>& list = FontList();
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[size_t(index)] : nullptr;
}

void App::InstallServices()
{
    SetFontList(FontFamilies());
    // Snapping visits the design's objects in list order; the tools add their own offers when
    // the tool framework arrives.
    SnapEngine::Services snap;
    snap.visitObjects = [](SnapEngine& engine) {
        Scene* scene = App::GetScene();
        if (!scene)
            return;
        ObjectListLock lock(&scene->GetObjectList());
        for (Object* object : scene->Objects())
            engine.OfferObject(*object);
    };
    snap.findLabelFont = []() {
        const int segoe = App::FindFont(L"Segoe UI");
        return segoe >= 0 ? segoe : App::FindFontOrDefault(L"Arial");
    };
    // Tip boxes fit the word as the label drawing lays it out, in the label font.
    snap.measureText = [](const std::wstring& text, float height, float& width, float& textHeight) {
        const Vec2 size = MeasureText(text, SnapEngine::LabelFontIndex(), height, 0, 1.0f, false);
        width = size.x;
        textHeight = size.y;
    };
    SnapEngine::SetServices(snap);
    // Outlines pick and draw by the design's edit-points mode and handle flag, and measure in
    // the pixels of the render being drawn or, between frames, of the view the tools work in.
    ShapeViewState::SetRefresh([](ShapeViewState& state) {
        if (const Scene* scene = App::GetScene()) {
            state.editPoints = scene->editPointsMode;
            state.handles = scene->ShowPointHandles;
        }
        // Between frames the last activated context may be any render's (a probe, a
        // picture), so only a frame being drawn measures in its own.
        const RenderContext* context = g_Device && g_Device->renderDepth > 0 ? RenderContext::Current() : nullptr;
        if (context) {
            state.view = context;
            state.viewKind = context->viewKind;
        } else if (const View* view = View::Current()) {
            static RenderContext s_pickContext;
            view->FillPickContext(s_pickContext);
            state.view = &s_pickContext;
            state.viewKind = s_pickContext.viewKind;
        } else {
            state.view = nullptr;
            state.viewKind = -1;
        }
    });
    RenderServices render;
    render.programTime = [] { return ProgramTime; };
    render.simulationTime = [] { return static_cast<float>(SimTime); };
    render.nextId = &App::NextId;
    render.sourceMode = &App::IsDevelopment;
    render.designGrid = []() -> SpatialGrid* {
        Scene* scene = App::GetScene();
        return scene ? scene->GetGrid() : nullptr;
    };
    // The listeners draw in reverse order: the design queues its objects before the tools
    // queue their overlays over them.
    render.queueFrame = [] {
        // The design draws for the context being rendered; what it hands the renderer besides
        // the shaders' queues is kept for one frame only.
        TakeCurrentRenderContext();
        GetSceneRenderer().records.clear();
        DrawQueue::Clear();
        const std::vector<Control*>& listeners = App::InputListeners();
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
            if (*it)
                (*it)->Draw();
    };
    render.registerMirrors = [] {
        if (Scene* scene = App::GetScene()) {
            TakeCurrentRenderContext();
            scene->RegisterMirrors();
        }
    };
    render.queueSnowDepth = [] {
        if (Scene* scene = App::GetScene())
            scene->DrawSnowBlockers();
    };
    render.findFontOrDefault = [](std::wstring_view family) { return App::FindFontOrDefault(family); };
    render.fontName = &App::GetFontName;
    render.fontEntry = &App::GetFontEntry;
    render.frameStep = [] { return FrameDt; };
    render.createDesignEffect = [](int classId) -> Control* {
        Scene* scene = App::GetScene();
        if (!scene)
            return nullptr;
        Control* made = App::CreateControl(classId);
        auto* effect = dynamic_cast<Effect*>(made);
        if (!effect) {
            App::QueueControlDeletion(made);
            return nullptr;
        }
        scene->AppendEffect(effect);
        return effect;
    };
    render.resolveHandle = [](const ObjectHandle& handle, int classId) {
        return App::ResolveHandle(handle, classId);
    };
    // At exit the effects go with the design's other objects.
    render.releaseDesignEffect = [](Control* control) {
        if (Scene* scene = App::GetScene(); scene && !App::ShuttingDown())
            scene->ReleaseObjectHandle(control);
    };
    render.drawLogo = [] {
        if (Scene* scene = App::GetScene())
            if (LogoOverlay* logo = scene->GetLogoOverlay())
                logo->Draw();
    };
    SetRenderServices(render);
    SetLogoBottomOnlyReader([] { return App::GetOptionInt("LogoBottomOnly", 0) > 0; });
    // The rich-text row previews the characters of the text it holds in its stored form.
    UIRText::plainText = [](const std::wstring& richText) {
        RText text;
        text.FromString(richText);
        std::wstring plain;
        text.GetPlainText(plain);
        return plain;
    };
    GetSolidBooleanServices() = {&App::CreateControl, &App::DoCommand, &App::GetScene};
    GetShapeDialogWindows() = {&RunCountedDialog<SnapSettings, &SnapSettingsWindow::Run>,
                               &RunCountedDialog<ChamferDlg, &ChamferDlgWindow::Run>};
}

namespace {
// Landscape until a design or the print set-up says otherwise.
int g_printerOrientation = 2;
} // namespace

void App::SetPrinterOrientation(int orientation) { g_printerOrientation = orientation == 1 ? 1 : 2; }

bool App::GetPrinterPortrait() { return g_printerOrientation == 1; }
