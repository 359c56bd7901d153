#include "settings/SettingsDialogServices.h"

#include "core/StringTable.h"
#include "core/TextUtil.h"
#include "document/Scene.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Wnd.h"
#include "render/View.h"

namespace {

SettingsDialogServices g_services;

} // namespace

void SetSettingsDialogServices(const SettingsDialogServices& services)
{
    g_services = services;
}
const SettingsDialogServices& GetSettingsDialogServices()
{
    return g_services;
}

Scene* SettingsScene()
{
    return g_services.scene ? g_services.scene() : nullptr;
}

void NotifySettingsScene(int code)
{
    if (g_services.notifyScene)
        g_services.notifyScene(code);
    else if (Scene* scene = SettingsScene())
        scene->Notify(code);
}

int SettingsMessageBox(int stringId, const std::wstring& argument, uint32_t type, Wnd* owner)
{
    if (g_services.messageBoxRes)
        return g_services.messageBoxRes(stringId, argument, type, owner);
    return ShowMessageBox(FormatWithText(LoadStr(uint32_t(stringId)), argument),
                          L"Sodwick Designer", type, owner ? owner->Handle() : nullptr);
}

void SettingsErrorBox(int stringId, const std::wstring& argument, Wnd* owner)
{
    if (g_services.errorBoxRes) {
        g_services.errorBoxRes(stringId, argument, owner);
        return;
    }
    SettingsMessageBox(stringId, argument, MB_OK | MB_ICONERROR, owner);
}

void SettingsLog(const std::wstring& line)
{
    if (g_services.log)
        g_services.log(line);
}

void RenderSettingsView()
{
    if (g_services.renderView) {
        g_services.renderView();
        return;
    }
    if (View* view = View::Current())
        view->RenderFrame();
}
