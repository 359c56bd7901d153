// Sodwick Designer's edition. The shared library carries it as well, so that tests, tools and
// benchmarks that bring no edition of their own run as the 3D program.
#include "core/Edition.h"

// The one set of program-wide values that other code asks for by name, such as the wizard pages.
// With photoWizards false, the landscape wizard gets its pond page and the picture wizard its
// symbol page; with designWizardIcon 0, command 8606 is not registered.
const Edition& TheEdition()
{
    // A local static is built on the first call, so the edition can be read even while other
    // global objects are still being initialised. Every caller shares this constant object. The
    // designated initialisers must keep the order in which Edition declares its fields, and a null
    // table goes with a count of 0.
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
        .presetPlanLight = false,
        .viewJitter = false,
        .fewObjectsHelpTopic = 1829,
        .fewObjectsHelpMax = 0x7FFFFFFF, // whatever the design holds
        .defaultPlantSymbol = L"data\\symbol\\plant\\PlantSymbol01_M01.tga",
        .accessoryFolders = L"data\\accessory\\",
        .helpTopicMap = nullptr,
        .helpTopicMapSize = 0,
        .maskHelpTopics = {0, 0},
        .photoDesignHelpTopics = {0, 0},
        .poolEdgeRows = true,
        .seatNosingRows = true,
        .limitPoolPointData = false,
        .fishFood = true,
        .pointHeightLabels = true,
        .curveRowFlags = true,
        .tooltipRows = nullptr,
        .tooltipRowCount = 0,
        .showHideTypes = nullptr,
        .showHideTypeCount = 0,
        .helpTopics = {},
        .panoramas = true,
        .photoWizards = false,
        .noIconColumn = -1,
        .photoPlants = false,
    };
    return edition;
}
