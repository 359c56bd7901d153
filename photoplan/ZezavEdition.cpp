// Sodwick ZezavPlan's edition: the photo program is the shared code with these constants.
#include "core/Edition.h"

const Edition& TheEdition()
{
    static const Edition edition{
        .productCode = 4,
        .fileVersion = 415,
        .stringTable = "zezavplan",
        .ownName = L"Sodwick ZezavPlan",
        .ownNameYear = L"Sodwick ZezavPlan 2023",
        .otherName = L"Sodwick Designer",
        .profileSuffix = L"\\Zezav",
        .helpFolder = L"help\\sodwickphoto\\",
        .logName = L"log_zezav.txt",
        .designWizardIcon = 126,
        .resetLotMin = 32.0f,
        .rulers = false,
        .planTextures = false,
        .dwg = false,
        .axisHandles = false,
        .forceSettings = true,
        .captureCamera = true,
        .compass = false,
        .logo = false,
        .backPicture = true,
        .contourGrid = false,
        .roundTripTarget = false,
        .photoFrame = true,
    };
    return edition;
}
