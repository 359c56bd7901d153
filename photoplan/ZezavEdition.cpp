// Sodwick ZezavPlan's edition: the photo program is the shared code with these constants.
#include "core/Edition.h"
#include "objects/ClassIds.h"
#include "ui/TooltipTable.h"

#include <iterator>

namespace {

// The photo program's help file numbers its topics apart from the 3D program's: each pair
// is the 3D program's topic of a tool or panel and this program's.
constexpr int kZezavHelpTopics[][2] = {
    // Tools: pan, zoom, zoom rectangle, rotate, scale, sub-rotate, sub-scale.
    {563, 230}, {564, 231}, {566, 233}, {618, 256}, {619, 257}, {644, 276}, {645, 277},
    // The general property panel.
    {661, 223},
    // Plants and photo plants (defaults, selection).
    {689, 235}, {692, 236},
    // Regions and photo regions.
    {671, 237}, {672, 238},
    // Pictures and photo pictures.
    {687, 239}, {688, 240},
    // Accessories and photo accessories.
    {679, 241}, {680, 242},
    // Edging and photo edging.
    {675, 243}, {676, 244},
    // Retaining walls and photo retaining walls.
    {605, 245}, {606, 246},
    // Lights and photo lights.
    {681, 247}, {682, 248},
    // Texts and photo texts.
    {731, 251}, {732, 252},
    // Groups.
    {624, 260},
    // The photo mask's and the photo design's panels answer this program's topics already.
    {249, 249}, {250, 250}, {294, 294}, {319, 319},
    // The Show/Hide Objects dialog.
    {631, 267},
};

// The photo program's rich tooltips: command, body string, help topic and, where the title is
// another command's text, that command.
constexpr TooltipRow kZezavTooltipRows[] = {
    {57643, 9000, 266}, // Undo
    {57644, 9001, 266}, // Redo
    {57601, 9002, 226}, // Open
    {57603, 9003, 226}, // Save
    {57635, 9004, 259}, // Cut
    {57634, 9005, 259}, // Copy
    {57637, 9006, 259}, // Paste
    {1004, 9007, 258}, // Delete
    {1701, 9008, 255}, // Move
    {1705, 9009, 257}, // Scale
    {1703, 9010, 230}, // Pan
    {1712, 9011, 231}, // Zoom
    {1716, 10502, 0}, // View Height
    {1713, 9012, 233}, // Zoom to Rectangle
    {1904, 9013, 232}, // Zoom to Selection
    {6286, 9014, 273}, // Edit Points
    {1084, 9015, 278}, // Insert Points
    {1086, 9016, 278}, // Delete Points
    {10169, 10170, 236, 10171}, // Edit Plant Names
    {1704, 9017, 256}, // Rotate
    {1003, 9018, 261}, // Bring to Front
    {1008, 9019, 261}, // Send to Back
    {1554, 9020, 251}, // Text
    {1557, 9021, 245}, // Retaining Wall
    {1549, 9022, 237}, // Region
    {1550, 9023, 241}, // Accessory
    {1552, 9024, 247}, // Light
    {1556, 9025, 239}, // Picture
    {1551, 9026, 235}, // Plant
    {1555, 9027, 243}, // Edging
    {1553, 9028, 249}, // Mask
    {1910, 9029, 290}, // Picture Import Wizard
    {8606, 9030, 0}, // 3D Design Wizard
    {1999, 9031, 287}, // Night
    {1048, 9032, 281}, // Print
};

// The photo objects in the Show/Hide Objects list, without headings.
constexpr int kZezavShowHideTypes[][2] = {
    {ClassIds::ZezavPlant, 6607},     {ClassIds::ZezavLight, 6608}, {ClassIds::ZezavRegion, 6610},
    {ClassIds::ZezavPicture, 6667},   {ClassIds::ZezavAccessory, 6609}, {ClassIds::ZezavEdging, 6668},
    {ClassIds::ZezavRetWall, 6669},   {ClassIds::ZezavMask, 6611},  {ClassIds::ZezavText, 6612},
    {ClassIds::ZezavDesign, 8591},
};

} // namespace

namespace {

// The dialogs' help topics in this program's help file, by the designer's topic of each dialog.
// ZezavBackDlg and ZezavPrintDlg have no designer topic and set their own.
const int kZezavDialogHelpTopics[][2] = {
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
    // The wizards (the picture import wizard and the 3D design wizard name their own).
    {819, 292}, // Model Import Wizard
    {821, 293}, // Plant Creation Wizard
    {817, 0},   // Landscape Wizard
    {815, 0},   // House Wizard
    {813, 0},   // Pond Wizard
    {818, 0},   // Swimming Pool Wizard
    {816, 0},   // Deck Wizard
    {814, 0},   // Accent Wizard
    {1390, 0},  // Satellite Picture Import Wizard
    {822, 0},   // Model Creation Wizard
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
        .presetPlanLight = true,
        .viewJitter = true,
        .fewObjectsHelpTopic = 575,
        .fewObjectsHelpMax = 1,
        .defaultPlantSymbol = L"data\\symbol\\plant\\PlantSymbol61_C.tga",
        .accessoryFolders = L"data\\accessory\\,data\\road\\accessory\\",
        .helpTopicMap = kZezavHelpTopics,
        .helpTopicMapSize = int(std::size(kZezavHelpTopics)),
        .maskHelpTopics = {249, 250},
        .photoDesignHelpTopics = {294, 319},
        .poolEdgeRows = false,
        .seatNosingRows = false,
        .limitPoolPointData = true,
        .fishFood = false,
        .pointHeightLabels = false,
        .curveRowFlags = false,
        .tooltipRows = kZezavTooltipRows,
        .tooltipRowCount = int(std::size(kZezavTooltipRows)),
        .showHideTypes = kZezavShowHideTypes,
        .showHideTypeCount = int(std::size(kZezavShowHideTypes)),
        .helpTopics = kZezavDialogHelpTopics,
        .panoramas = false,
        .photoWizards = true,
        .noIconColumn = 16,
        .photoPlants = true,
    };
    return edition;
}
