/*
 * Names the program's profile, declines the greeting windows in it and then runs the ordinary
 * start-up.
 */
#include "app/UnattendedStart.h"

#include "app/App.h"
#include "app/AppProfile.h"
#include "core/Edition.h"
#include "core/TextConv.h"
#include "document/ProgramIdentity.h"

#include <algorithm>
#include <string>

bool StartUnattended()
{
    InitProgramIdentity();
    std::wstring profileName = Product().ProfileName;
    std::replace(profileName.begin(), profileName.end(), L'\\', L'/');
    AppProfile::SetName(WideToUtf8(Product().MakerName), WideToUtf8(profileName));
    // Both values must follow SetName, to land in this profile, and precede InitInstance, which
    // starts the program.
    AppProfile::WriteInt("Settings", "HWChecked", 1);
    AppProfile::WriteInt("Settings", "ShowIntro", 0);
    return App::InitInstance({});
}
