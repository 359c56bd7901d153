// Sodwick ZezavPlan's edition: the photo program is the shared code with these constants.
#include "core/Edition.h"

namespace {

// The dialogs' help topics in this program's help file, by the designer's topic of each dialog.
// ZezavBackDlg and ZezavPrintDlg have no designer topic and set their own.
const int kZezavHelpTopics[][2] = {
    {636, 0},   // AdvObjectProps
    {835, 0},   // AngleDistDlg
    {634, 270}, // BrightnessDlg
    {612, 0},   // CreateMovieDlg, CustomMovieResDlg, MovieDoneDlg
    {761, 0},   // CustomDrawingSizeDlg, CustomLotSizeDlg, CustomPrintScaleDlg, PageSetup
    {633, 269}, // CustomMaterialDlg
    {632, 268}, // EditLayersDlg
    {570, 0},   // EditViewsDlg
    {793, 287}, // EnvSettings (its host), ZezavEnvironmentSettings
    {1153, 0},  // EnvSettings1
    {1144, 0},  // EnvSettings2
    {1555, 0},  // EnvSettings3
    {1152, 0},  // EnvSettings4
    {1543, 0},  // EnvSettings5
    {571, 0},   // FovDlg
    {637, 0},   // GradientDlg
    {795, 285}, // GrowthDlg
    {1535, 452}, // GrSettings (its host), GrSettings1
    {1541, 0},  // GrSettings2
    {1540, 0},  // GrSettings3
    {654, 218}, // IntroDlg
    {638, 0},   // LineStyleDlg
    {794, 0},   // LogoDlg
    {769, 296}, // MatListDlg
    {572, 0},   // PlanShadowsDlg
    {689, 235}, // PlantNamesDlg, PlantSearchDlg, PlantZoneDlg
    {616, 254}, // PlantSelectDlg
    {796, 286}, // ProgramSettings (its host)
    {1544, 0},  // ProgramSettings1
    {1678, 0},  // ProgramSettings2
    {1160, 453}, // ProgramSettings3
    {1161, 454}, // ProgramSettings4
    {573, 0},   // RoamviewDlg
    {1138, 0},  // RenderToFileDlg
    {631, 267}, // ShowHideDlg
    {712, 0},   // SmoothnessDlg
    {791, 0},   // SnapSettings
    {792, 0},   // TerrainDlg
};

} // namespace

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
        .helpTopics = kZezavHelpTopics,
        .panoramas = false,
        .photoWizards = true,
        .noIconColumn = 16,
        .photoPlants = true,
    };
    return edition;
}
