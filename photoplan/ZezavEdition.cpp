// Sodwick ZezavPlan's edition: the photo program is the shared code with these constants.
#include "core/Edition.h"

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
    };
    return edition;
}
