/*
 * Routes the settings dialogs' requests through one process-wide table of function pointers. Where
 * an entry is null, the call falls back to the open scene, a plain message box or the current
 * view, while a log line is simply dropped. Installing a table copies it whole, so it replaces all
 * earlier entries and later changes to the caller's struct have no effect.
 */
#include "settings/SettingsDialogServices.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/Scene.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Wnd.h"
#include "render/View.h"

namespace {

SettingsDialogServices g_dialogServices;

} // namespace

void SetSettingsDialogServices(const SettingsDialogServices& services)
{
    g_dialogServices = services;
}
const SettingsDialogServices& GetSettingsDialogServices()
{
    return g_dialogServices;
}

Scene* SettingsScene()
{
    return g_dialogServices.scene ? g_dialogServices.scene() : nullptr;
}

void NotifySettingsScene(int code)
{
    // An installed hook takes the place of Scene::Notify; with neither a hook nor an open scene
    // the code is dropped.
    if (g_dialogServices.notifyScene)
        g_dialogServices.notifyScene(code);
    else if (Scene* scene = SettingsScene())
        scene->Notify(code);
}

int SettingsMessageBox(int stringId, const std::wstring& argument, uint32_t type, Wnd* owner)
{
    if (g_dialogServices.messageBoxRes)
        return g_dialogServices.messageBoxRes(stringId, argument, type, owner);
    return ShowMessageBox(FormatWithText(LoadStr(uint32_t(stringId)), argument),
                          L"Sodwick Designer", type, owner ? owner->Handle() : nullptr);
}

void SettingsErrorBox(int stringId, const std::wstring& argument, Wnd* owner)
{
    if (g_dialogServices.errorBoxRes) {
        g_dialogServices.errorBoxRes(stringId, argument, owner);
        return;
    }
    // Going through SettingsMessageBox lets an installed messageBoxRes still receive errors when
    // errorBoxRes is null.
    SettingsMessageBox(stringId, argument, MB_OK | MB_ICONERROR, owner);
}

void SettingsLog(const std::wstring& line)
{
    if (g_dialogServices.log)
        g_dialogServices.log(line);
}

void RenderSettingsView()
{
    if (g_dialogServices.renderView) {
        g_dialogServices.renderView();
        return;
    }
    if (View* view = View::Current())
        view->RenderFrame();
}
