// Sodwick Designer's edition. The shared library carries it as well, so that tests, tools and
// benchmarks that bring no edition of their own run as the 3D program.
#include "core/Edition.h"

const Edition& TheEdition()
{
    static const Edition edition{
        .productCode = 5,
        .fileVersion = 515,
        .stringTable = "designer",
        .ownName = L"Sodwick Designer",
        .ownNameYear = L"Sodwick Designer 2023",
        .otherName = L"Sodwick ZezavPlan",
        .profileSuffix = L"",
        .helpFolder = L"help\\sodwick\\",
        .logName = L"log.txt",
        .designWizardIcon = 0,
        .resetLotMin = 120.0f,
        .rulers = true,
        .planTextures = true,
        .dwg = true,
        .axisHandles = true,
        .forceSettings = false,
        .captureCamera = false,
        .compass = true,
        .logo = true,
        .backPicture = false,
        .contourGrid = true,
        .roundTripTarget = true,
        .photoFrame = false,
        .helpTopics = {},
        .panoramas = true,
        .photoWizards = false,
        .noIconColumn = -1,
        .photoPlants = false,
    };
    return edition;
}
