// The program's side of the view: what the view asks of the design and where its input goes.
#include "app/AppView.h"

#include "app/App.h"
#include "app/AppWin.h"
#include "app/FrameTiming.h"
#include "core/Box3.h"
#include "core/PickQuery.h"
#include "document/Cmd.h"
#include "document/Scene.h"
#include "objects/Control.h"
#include "objects/Object.h"
#include "platform/window/HeldModifiers.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "render/View.h"
#include "render/Viewport.h"
#include "terrain/Terrain.h"
#include "tools/ToolServices.h"
#include "ui/Helpbar.h"
#include "ui/UIRText.h"

namespace {

// Offers an event to the listeners in order (the tool manager, then the design).
template <class Fn> bool Offer(Fn offer)
{
    // Null entries are skipped. The first listener that returns true ends the walk, so those after
    // it never see the event; false means nobody took it.
    for (Control* listener : App::InputListeners())
        if (listener && offer(*listener))
            return true;
    return false;
}

// Turns the viewport's message number into one listener call and reports whether the event was
// taken. The left press alone goes through App::ForwardLButtonDown instead of Offer. An unknown
// message counts as not taken.
bool ViewMouse(int message, int x, int y)
{
    switch (message) {
    case Viewport::kLButtonDown:
        return App::ForwardLButtonDown(x, y);
    case Viewport::kLButtonUp:
        return Offer([&](Control& c) { return c.OnLButtonUp(x, y); });
    case Viewport::kMButtonDown:
        return Offer([&](Control& c) { return c.OnMButtonDown(x, y); });
    case Viewport::kMButtonUp:
        return Offer([&](Control& c) { return c.OnMButtonUp(x, y); });
    case Viewport::kRButtonDown:
        return Offer([&](Control& c) { return c.OnRButtonDown(x, y); });
    case Viewport::kRButtonUp:
        return Offer([&](Control& c) { return c.OnRButtonUp(x, y); });
    case Viewport::kMouseMove:
        return Offer([&](Control& c) { return c.OnMouseMove(x, y); });
    default:
        return false;
    }
}

} // namespace

// Fills three tables of callbacks: for the view, for the viewport's input and for the tools. The
// installed callbacks capture nothing and look up the design and the frame at each call, so they
// can be installed before either exists, and a newly opened design is used without installing them
// again.
void InstallViewServices()
{
    View::Services services;
    // True means that the ray was put to a design, not that it hit something; the hit, if there is
    // one, has to be read from the query.
    services.pickRay = [](PickQuery& query) {
        Scene* scene = App::GetScene();
        if (!scene)
            return false;
        scene->PickRay(query);
        return true;
    };
    // Without a terrain this fails for the selection as well, and the box is then left as the
    // caller passed it. For the selection, the box is both the argument and the target of the
    // result.
    services.designBounds = [](bool wholeDesign, Box3& box) {
        Scene* scene = App::GetScene();
        if (!scene || !scene->GetTerrain())
            return false;
        box = wholeDesign ? scene->GetTerrain()->GetBounds3D() : scene->GetSelectionBounds(box);
        return true;
    };
    services.walkthroughRunning = [] {
        Scene* scene = App::GetScene();
        return scene && scene->walkthroughRunning;
    };
    // Unlike Offer, this does not stop at a listener: each one that is not null gets the code.
    services.notifyListeners = [](int code) {
        for (Control* listener : App::InputListeners())
            if (listener)
                listener->Notify(code);
    };
    services.markModified = [] {
        if (Scene* scene = App::GetScene())
            scene->modified = true;
    };
    services.warn = [](int stringId) { App::MessageBoxRes(stringId, {}, MB_OK | MB_ICONWARNING); };
    services.updateUi = [] {
        if (AppWin* frame = AppWin::Current())
            frame->UpdateUi();
    };
    services.designLoaded = [] { return App::GetScene() != nullptr; };
    services.openDocumentFile = &App::OpenDocumentFile;
    View::SetServices(services);

    Viewport::Input input;
    input.mouse = ViewMouse;
    input.wheel = [](int direction) { return Offer([&](Control& c) { return c.OnMouseWheel(direction); }); };
    // Key presses take the path through App, as the left mouse press does, while releases are
    // offered to the listeners directly.
    input.key = [](int message, int key) {
        if (message == Viewport::kKeyDown)
            return App::ForwardKeyDown(key);
        return Offer([&](Control& c) { return c.OnKeyUp(key); });
    };
    input.closing = [] { return App::ShuttingDown(); };
    Viewport::SetInput(input);

    ToolServices tools;
    tools.programTime = [] { return ProgramTime; };
    tools.frameStep = [] { return FrameDt; };
    tools.scene = [] { return App::GetScene(); };
    tools.doCommand = [](std::unique_ptr<Cmd> command) { App::DoCommand(std::move(command)); };
    // True as soon as one of the requested bits is held: asked for MK_CONTROL | MK_SHIFT, it
    // answers true with Ctrl alone.
    tools.keyHeld = [](unsigned modifier) { return (HeldModifierFlags() & modifier) != 0; };
    tools.warn = [](int stringId, std::wstring_view argument) {
        App::MessageBoxRes(stringId, argument, MB_OK | MB_ICONWARNING);
    };
    tools.createObject = [](int classId) { return dynamic_cast<Object*>(App::CreateControl(classId)); };
    tools.deleteObject = [](Object* object) { App::QueueControlDeletion(object); };
    // Null without a frame. With one, GetNavWheel makes the wheel on the first request and keeps
    // owning it, so a tool must not delete the pointer.
    tools.navWheel = []() -> NavWheel* {
        AppWin* frame = AppWin::Current();
        return frame ? frame->GetNavWheel() : nullptr;
    };
    tools.helpText = [](const wchar_t* text) {
        if (AppWin* frame = AppWin::Current(); frame && frame->GetHelpbar())
            frame->GetHelpbar()->SetText(text);
    };
    tools.showToolPrompt = [] {
        if (AppWin* frame = AppWin::Current(); frame && frame->GetHelpbar())
            frame->GetHelpbar()->ShowToolPrompt();
    };
    // The text tools ask through the same rich-text dialog as the panels' text rows; until the
    // program has one, the text stays as the tool made it.
    tools.editRichText = [](std::wstring& text, bool /*allowEmpty*/) {
        return !UIRText::runRTextDlg || UIRText::runRTextDlg(AppWin::Current(), text, 1, 1);
    };
    SetToolServices(tools);
}
