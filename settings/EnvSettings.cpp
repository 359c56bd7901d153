/*
 * Hands its five member pages to the tab host and destroys the window in the destructor body,
 * while those pages still exist.
 */
#include "settings/EnvSettings.h"

EnvSettings::EnvSettings(Wnd* parent)
    : SettingsTabHost(440, 420, L"Environment settings",
                      {{9608, &timeOfDay},
                       {9780, &skyline},
                       {9606, &season},
                       {10493, &weather},
                       {9607, &walkthrough}})
{
    (void)parent;
    noPageHelpTopic = 793;
    marksModified = true;
}

EnvSettings::~EnvSettings()
{
    DestroyWindow();
}
