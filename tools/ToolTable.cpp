/*
 * Maps a tool id to its fixed data and to a new instance of its class. The id does double duty: it
 * is the position of a row in kRows and the case label in MakeTool. ToolCommandId goes through
 * ToolTableRowOf, which holds the range test, while MakeTool never reads the table and relies on
 * its own default branch. The two lists are therefore tied together only by the numbers written in
 * them, and a change to one has to be carried over to the other by hand.
 */
#include "tools/ToolTable.h"

#include "catalog/AddAccessoryTool.h"
#include "hardscape/decks/AddDeckTool.h"
#include "hardscape/decks/AddDeckStairsTool.h"
#include "hardscape/regions/AddAccentShapeTool.h"
#include "hardscape/regions/AddAccentStripTool.h"
#include "hardscape/regions/AddPathTool.h"
#include "hardscape/regions/AddPatioStairsTool.h"
#include "hardscape/regions/AddPatioTool.h"
#include "hardscape/regions/AddRegionTool.h"
#include "hardscape/walls/AddFenceTool.h"
#include "hardscape/decks/AddRailingTool.h"
#include "hardscape/walls/AddFenceGateTool.h"
#include "hardscape/walls/AddPanelFenceTool.h"
#include "hardscape/walls/AddGuardrailTool.h"
#include "hardscape/walls/AddRockBorderTool.h"
#include "hardscape/walls/AddRockTool.h"
#include "hardscape/walls/AddStoneEdgingTool.h"
#include "import/AddOverlayTool.h"
#include "lights/AddBuildingLightTool.h"
#include "lights/AddLightTool.h"
#include "lights/AddStringLightTool.h"
#include "lights/AddStripLightTool.h"
#include "lights/AddSprinklerLineTool.h"
#include "lights/AddSprinklerHeadTool.h"
#include "lights/PoolLight.h"
#include "lights/StreetLight.h"
#include "plan/objects/AddCadArcTool.h"
#include "plan/objects/AddCadCircleTool.h"
#include "plan/objects/AddCadCurveTool.h"
#include "plan/objects/AddCadEllipseTool.h"
#include "plan/dimensions/AddCadDimTool.h"
#include "plan/dimensions/AddDimensionTool.h"
#include "plan/objects/AddCadLabelTool.h"
#include "plan/objects/AddCadOleTool.h"
#include "plan/objects/AddCadPlantLabelTool.h"
#include "plan/objects/AddCadPlantLegendTool.h"
#include "plan/objects/AddCadQLegendTool.h"
#include "plan/objects/AddCadSymbolTool.h"
#include "plan/objects/AddCadTextTool.h"
#include "plan/objects/AddTextTool.h"
#include "plan/dimensions/AddCad3DLabelTool.h"
#include "plan/objects/AddCadLineTool.h"
#include "plan/objects/AddCadPieTool.h"
#include "plan/objects/AddCadRectTool.h"
#include "plan/objects/AddCadRoundRectTool.h"
#include "plan/objects/AddCadShapeTool.h"
#include "plants/AddPlantTool.h"
#include "water/features/AddStreamTool.h"
#include "water/features/AddWaterCurtainTool.h"
#include "water/features/Fountain.h"
#include "water/features/JumpingJet.h"
#include "water/pools/PoolEdgeTool.h"
#include "tools/AddAreaGraderTool.h"
#include "tools/AddContourTool.h"
#include "tools/AddLotBoundaryTool.h"
#include "tools/AddHeightGridTool.h"
#include "tools/AddHeightPainterTool.h"
#include "tools/AddPathGraderTool.h"
#include "tools/AddSlopeTool.h"
#include "tools/CopingTool.h"
#include "tools/DeckRailingTool.h"
#include "tools/EditViewTool.h"
#include "tools/FilletTool.h"
#include "tools/HeightPainterTool.h"
#include "tools/MirrorTool.h"
#include "tools/MoveAccessoryTool.h"
#include "tools/MovieTool.h"
#include "tools/MoveTool.h"
#include "tools/OffsetTool.h"
#include "tools/RegionBorderTool.h"
#include "tools/RockBorderTool.h"
#include "tools/SetRulerOriginTool.h"
#include "tools/ResizeOverlayTool.h"
#include "tools/RotateTool.h"
#include "tools/ScaleTool.h"
#include "tools/SidewalkTool.h"
#include "hardscape/roads/RoadTools.h"
#include "hardscape/roads/AddCurbRampTool.h"
#include "hardscape/roads/AddRoadStripeTool.h"
#include "hardscape/roads/AddRoadDecalTool.h"
#include "tools/SubMoveTool.h"
#include "tools/SubRotateTool.h"
#include "tools/SubScaleTool.h"
#include "tools/OrbitTool.h"
#include "tools/PanTool.h"
#include "tools/ZoomRectTool.h"
#include "tools/ZoomTool.h"
#include "zezav/AddZezavMaskTool.h"
#include "zezav/AddZezavPictureTool.h"
#include "zezav/AddZezavPlantTool.h"
#include "zezav/AddZezavRegionTool.h"
#include "hardscape/buildings/AddBoxTool.h"
#include "hardscape/buildings/AddCylinderTool.h"
#include "hardscape/buildings/AddRampTool.h"
#include "hardscape/walls/AddEdgingTool.h"
#include "hardscape/walls/AddRetWallTool.h"
#include "hardscape/walls/RetWallCutTool.h"
#include "hardscape/buildings/AddBuildingTool.h"
#include "hardscape/buildings/AddWallObjectTool.h"
#include "hardscape/buildings/RoofTypeTool.h"
#include "hardscape/buildings/ProfileTools.h"
#include "plants/AddPlantFillTool.h"
#include "plants/AddPlantRowTool.h"
#include "walkthrough/AddRoamCamTool.h"
#include "walkthrough/RoamviewTool.h"
#include "plants/AddHedgeTool.h"
#include "zezav/AddZezavAccessoryTool.h"
#include "zezav/AddZezavLightTool.h"
#include "animation/AddAnimObjTool.h"
#include "animation/AddCharacterTool.h"
#include "zezav/AddZezavEdgingTool.h"
#include "zezav/AddZezavRetWallTool.h"
#include "zezav/AddPictureTool.h"
#include "zezav/AddZezavTextTool.h"
#include "water/features/AddPondTool.h"
#include "water/features/AddPoolAccessoryTool.h"
#include "water/features/AddPoolDeckingTool.h"
#include "water/features/AddPoolSeatTool.h"
#include "water/features/AddPoolStairsTool.h"
#include "water/features/AddPoolTool.h"
#include "water/features/AddPoolWallTool.h"
#include "water/features/AddPoolWaterTool.h"

namespace {

// Rows must stay in id order without gaps, because ToolTableRowOf finds a row by position and does
// not compare its index field. That is why id 98, which has no tool, still keeps a row: without it
// id 99 would return the data of id 100. The array size is fixed by kToolCount, so a surplus row
// fails to compile, but a forgotten one compiles and leaves a zeroed row at the end. Class names
// are not unique keys, as 11 and 12 share one, and command ids do not follow the order of the ids:
// 17 has 1502 and 18 has 1508.
const ToolTableRow kRows[kToolCount] = {
    {0, "MovieTool", 0},
    {1, "PanTool", 1703},
    {2, "ZoomTool", 1712},
    {3, "ZoomRectTool", 1713},
    {4, "OrbitTool", 1702},
    {5, "MoveTool", 1701},
    {6, "RotateTool", 1704},
    {7, "ScaleTool", 1705},
    {8, "SubMoveTool", 0},
    {9, "SubRotateTool", 0},
    {10, "SubScaleTool", 0},
    {11, "FilletTool", 1710},
    {12, "FilletTool", 1711},
    {13, "OffsetTool", 1714},
    {14, "MirrorTool", 1715},
    {15, "MoveAccessoryTool", 0},
    {16, "RoamviewTool", 0},
    {17, "AddBuildingTool", 1502},
    {18, "AddDoorTool", 1508},
    {19, "AddWindowTool", 1540},
    {20, "AddBuildingLightTool", 1503},
    {21, "AddColumnTool", 1504},
    {22, "AddFenceTool", 1510},
    {23, "AddFenceGateTool", 1511},
    {24, "AddPanelFenceTool", 1598},
    {25, "AddPanelFenceGateTool", 1599},
    {26, "AddRailingTool", 1604},
    {27, "AddPatioTool", 1522},
    {28, "AddPatioStairsTool", 1523},
    {29, "AddDeckTool", 1505},
    {30, "AddDeckStairsTool", 1506},
    {31, "AddRetWallTool", 1529},
    {32, "AddAccentStripTool", 1577},
    {33, "AddAccentShapeTool", 1578},
    {34, "AddRegionTool", 1528},
    {35, "AddPathTool", 1520},
    {36, "AddEdgingTool", 1509},
    {37, "AddStoneEdgingTool", 1609},
    {38, "AddHedgeTool", 1513},
    {39, "AddRockTool", 1530},
    {40, "AddAccessoryTool", 1500},
    {41, "AddRockBorderTool", 1531},
    {42, "AddPictureTool", 1524},
    {43, "AddPlantTool", 1525},
    {44, "AddPlantFillTool", 1564},
    {45, "AddPlantRowTool", 1565},
    {46, "AddLightTool", 1517},
    {47, "AddCadQLegendTool", 1594},
    {48, "AddPoolTool", 1542},
    {49, "AddPoolSeatTool", 1546},
    {50, "AddPoolStairsTool", 1545},
    {51, "AddPoolDeckingTool", 1543},
    {52, "AddPoolWallTool", 1544},
    {53, "AddPoolWaterTool", 1605},
    {54, "AddPoolLightTool", 1547},
    {55, "AddPoolAccessoryTool", 1548},
    {56, "AddPondTool", 1526},
    {57, "AddStreamTool", 1536},
    {58, "AddWaterfallTool", 1539},
    {59, "AddFountainTool", 1512},
    {60, "AddJumpingJetTool", 1516},
    {61, "AddSprinklerLineTool", 1535},
    {62, "AddSprinklerHeadTool", 1534},
    {63, "AddSlopeTool", 1533},
    {64, "AddHeightGridTool", 1514},
    {65, "AddHeightMapTool", 1515},
    {66, "AddHeightPainterTool", 1606},
    {67, "AddAreaGraderTool", 1501},
    {68, "AddPathGraderTool", 1521},
    {69, "AddContourTool", 1566},
    {70, "CopingTool", 0},
    {71, "PoolCopingTool", 0},
    {72, "PoolNegEdgeTool", 0},
    {73, "RegionBorderTool", 0},
    {74, "RockBorderTool", 0},
    {75, "RoofTypeTool", 0},
    {76, "HeightPainterTool", 0},
    {77, "DeckRailingTool", 0},
    {78, "RetWallCutTool", 0},
    {79, "ResizeOverlayTool", 0},
    {80, "EditViewTool", 0},
    {81, "SetRulerOriginTool", 1804},
    {82, "AddRoadTool", 1569},
    {83, "AddSidewalkTool", 1567},
    {84, "AddCurbRampTool", 1568},
    {85, "AddCurbTool", 1574},
    {86, "SidewalkTool", 0},
    {87, "AddRoadStripeTool", 1570},
    {88, "AddRoadAccessoryTool", 1572},
    {89, "AddStreetLightTool", 1571},
    {90, "AddGuardrailTool", 1576},
    {91, "AddRoadDecalTool", 1573},
    {92, "AddOverlayTool", 1519},
    {93, "AddTextTool", 1537},
    {94, "AddDimensionTool", 1507},
    {95, "AddCharacterTool", 1602},
    {96, "AddStringLightTool", 1607},
    {97, "AddStripLightTool", 1608},
    {98, nullptr, 0},
    {99, "AddLotBoundaryTool", 1518},
    {100, "AddRoamCamTool", 1527},
    {101, "AddAnimObjTool", 1611},
    {102, "AddWaterCurtainTool", 1610},
    {103, "AddCadShapeTool", 1586},
    {104, "AddCadLineTool", 1579},
    {105, "AddCadCurveTool", 1580},
    {106, "AddCadArcTool", 1581},
    {107, "AddCadEllipseTool", 1582},
    {108, "AddCadCircleTool", 1597},
    {109, "AddCadPieTool", 1585},
    {110, "AddCadRectTool", 1583},
    {111, "AddCadRoundRectTool", 1584},
    {112, "AddCadDimTool", 1588},
    {113, "AddCadRadialDimTool", 1589},
    {114, "AddCadTextTool", 1590},
    {115, "AddCadLabelTool", 1591},
    {116, "AddCadPlantLegendTool", 1593},
    {117, "AddCadPlantLabelTool", 1596},
    {118, "AddCadSymbolTool", 1587},
    {119, "AddCad3DLabelTool", 1595},
    {120, "AddCadOleTool", 1592},
    {121, "AddBoxTool", 1558},
    {122, "AddCylinderTool", 1560},
    {123, "AddExtrusionTool", 1561},
    {124, "AddRampTool", 1559},
    {125, "AddLatheTool", 1562},
    {126, "AddLoftTool", 1600},
    {127, "AddPartTool", 1563},
    {128, "AddZezavTextTool", 1554},
    {129, "AddZezavPictureTool", 1556},
    {130, "AddZezavPlantTool", 1551},
    {131, "AddZezavAccessoryTool", 1550},
    {132, "AddZezavLightTool", 1552},
    {133, "AddZezavMaskTool", 1553},
    {134, "AddZezavRegionTool", 1549},
    {135, "AddZezavEdgingTool", 1555},
    {136, "AddZezavRetWallTool", 1557},
};

} // namespace

// The pointer leads into the constant table, so it stays valid for the whole run, two calls with
// the same id return the same address, and the caller must not free it. A non-null row does not
// promise a tool: for id 98 the row exists but its className is null, so test that before using
// the name as text.
const ToolTableRow* ToolTableRowOf(int index)
{
    // The first id past the end equals kToolCount: 136 is accepted and 137 is refused. The test
    // for negative values matters as well, since the index is signed and would otherwise address
    // memory before the table.
    if (index < 0 || index >= kToolCount)
        return nullptr;
    // Position alone selects the row, so index 5 yields the sixth entry, MoveTool with command
    // 1701.
    return &kRows[index];
}

// A result of 0 covers two cases that the caller cannot tell apart here: an id outside the table
// and a row without a command. Id 5 gives 1701, while 8, 98 and 200 all give 0. Code that has to
// separate them should ask ToolTableRowOf.
int ToolCommandId(int index)
{
    const ToolTableRow* row = ToolTableRowOf(index);
    // The row is null only for an id out of range; the test keeps such an id from being
    // dereferenced.
    return row ? row->commandId : 0;
}

// Builds a new object with plain new on each call and keeps no reference to it, so ownership
// passes to the caller and two calls with one id give two independent tools. Adding an id takes
// four steps that belong together: raise kToolCount, append the row, include the class's header
// and add the case here. If the case is left out, the id still has a name and a command in the
// table but yields null from this function.
Tool* MakeTool(int index)
{
    // The cases are not sorted by id, and their order has no effect, since each one returns
    // directly. When looking for an id, search for its number rather than its neighbours. A number
    // used twice is rejected by the compiler, but a missing one is not reported and ends in the
    // default branch.
    switch (index) {
    case 0: return new MovieTool();
    case 1: return new PanTool();
    case 2: return new ZoomTool();
    case 3: return new ZoomRectTool();
    case 4: return new OrbitTool();
    case 5: return new MoveTool();
    case 6: return new RotateTool();
    case 7: return new ScaleTool();
    case 8: return new SubMoveTool();
    case 9: return new SubRotateTool();
    case 10: return new SubScaleTool();
    // Ids 11 and 12 share one class and deliberately fall into the same return. The id is passed
    // on because it is the only thing that tells the two apart: their rows have the same class
    // name and differ in the command, 1710 and 1711. It is also the only constructor here that
    // takes an argument, so splitting or merging these cases must keep the index.
    case 11:
    case 12: return new FilletTool(index);
    case 13: return new OffsetTool();
    case 14: return new MirrorTool();
    case 15: return new MoveAccessoryTool();
    // From here on the numbers jump: 22 comes before 16, and 100 follows directly after it.
    case 22: return new AddFenceTool();
    case 16: return new RoamviewTool();
    case 100: return new AddRoamCamTool();
    case 26: return new AddRailingTool();
    case 23: return new AddFenceGateTool();
    case 24: return new AddPanelFenceTool();
    case 25: return new AddPanelFenceGateTool();
    case 27: return new AddPatioTool();
    case 28: return new AddPatioStairsTool();
    case 29: return new AddDeckTool();
    case 30: return new AddDeckStairsTool();
    case 32: return new AddAccentStripTool();
    case 33: return new AddAccentShapeTool();
    case 34: return new AddRegionTool();
    case 35: return new AddPathTool();
    case 37: return new AddStoneEdgingTool();
    case 39: return new AddRockTool();
    case 40: return new AddAccessoryTool();
    case 46: return new AddLightTool();
    case 54: return new AddPoolLightTool();
    case 89: return new AddStreetLightTool();
    case 41: return new AddRockBorderTool();
    case 43: return new AddPlantTool();
    case 63: return new AddSlopeTool();
    case 64: return new AddHeightGridTool();
    case 65: return new AddHeightMapTool();
    case 66: return new AddHeightPainterTool();
    case 67: return new AddAreaGraderTool();
    case 68: return new AddPathGraderTool();
    case 69: return new AddContourTool();
    case 90: return new AddGuardrailTool();
    case 92: return new AddOverlayTool();
    case 96: return new AddStringLightTool();
    case 97: return new AddStripLightTool();
    case 61: return new AddSprinklerLineTool();
    case 62: return new AddSprinklerHeadTool();
    case 94: return new AddDimensionTool();
    case 99: return new AddLotBoundaryTool();
    case 103: return new AddCadShapeTool();
    case 104: return new AddCadLineTool();
    case 105: return new AddCadCurveTool();
    case 106: return new AddCadArcTool();
    case 107: return new AddCadEllipseTool();
    case 108: return new AddCadCircleTool();
    case 109: return new AddCadPieTool();
    case 110: return new AddCadRectTool();
    case 111: return new AddCadRoundRectTool();
    case 112: return new AddCadDimTool();
    case 113: return new AddCadRadialDimTool();
    case 115: return new AddCadLabelTool();
    case 114: return new AddCadTextTool();
    case 118: return new AddCadSymbolTool();
    case 120: return new AddCadOleTool();
    case 116: return new AddCadPlantLegendTool();
    // Id 47 lies apart from the other AddCad classes, which fill 103 to 120 without a gap. A range
    // test on those ids would therefore miss this one.
    case 47: return new AddCadQLegendTool();
    case 93: return new AddTextTool();
    case 117: return new AddCadPlantLabelTool();
    case 119: return new AddCad3DLabelTool();
    // The rows of ids 70 to 80 have 0 as their command, so ToolCommandId cannot lead to these
    // tools, and a caller has to know the id itself. Id 81 ends that run with command 1804.
    case 70: return new CopingTool();
    case 71: return new PoolCopingTool();
    case 72: return new PoolNegEdgeTool();
    case 73: return new RegionBorderTool();
    // Not the class of id 41, whose name differs only by the leading Add. The same near match
    // exists between 76 and 66 and between 86 and 83. In each pair the Add tool has a command id
    // and the other has 0, so mixing up the numbers changes both the class built and the command
    // found.
    case 74: return new RockBorderTool();
    case 76: return new HeightPainterTool();
    case 77: return new DeckRailingTool();
    case 79: return new ResizeOverlayTool();
    case 80: return new EditViewTool();
    case 81: return new SetRulerOriginTool();
    case 86: return new SidewalkTool();
    case 82: return new AddRoadTool();
    case 83: return new AddSidewalkTool();
    case 85: return new AddCurbTool();
    case 88: return new AddRoadAccessoryTool();
    case 84: return new AddCurbRampTool();
    case 87: return new AddRoadStripeTool();
    case 91: return new AddRoadDecalTool();
    case 127: return new AddPartTool();
    case 129: return new AddZezavPictureTool();
    case 130: return new AddZezavPlantTool();
    case 133: return new AddZezavMaskTool();
    case 134: return new AddZezavRegionTool();
    case 121: return new AddBoxTool();
    case 122: return new AddCylinderTool();
    case 124: return new AddRampTool();
    case 31: return new AddRetWallTool();
    case 36: return new AddEdgingTool();
    case 78: return new RetWallCutTool();
    case 17: return new AddBuildingTool();
    case 18: return new AddDoorTool();
    case 19: return new AddWindowTool();
    case 75: return new RoofTypeTool();
    case 20: return new AddBuildingLightTool();
    case 21: return new AddColumnTool();
    case 123: return new AddExtrusionTool();
    case 125: return new AddLatheTool();
    case 126: return new AddLoftTool();
    case 44: return new AddPlantFillTool();
    case 45: return new AddPlantRowTool();
    case 57: return new AddStreamTool();
    case 38: return new AddHedgeTool();
    case 131: return new AddZezavAccessoryTool();
    case 132: return new AddZezavLightTool();
    case 58: return new AddWaterfallTool();
    case 59: return new AddFountainTool();
    case 101: return new AddAnimObjTool();
    case 95: return new AddCharacterTool();
    case 135: return new AddZezavEdgingTool();
    case 136: return new AddZezavRetWallTool();
    case 42: return new AddPictureTool();
    case 102: return new AddWaterCurtainTool();
    case 60: return new AddJumpingJetTool();
    case 56: return new AddPondTool();
    case 48: return new AddPoolTool();
    case 51: return new AddPoolDeckingTool();
    case 49: return new AddPoolSeatTool();
    case 50: return new AddPoolStairsTool();
    case 52: return new AddPoolWallTool();
    case 53: return new AddPoolWaterTool();
    case 55: return new AddPoolAccessoryTool();
    case 128: return new AddZezavTextTool();
    // Reached by id 98, by negative ids and by ids from 137 upwards; the other ids from 0 to 136
    // have a case above. The index therefore needs no range test before the call, but the result
    // needs a null test before use.
    default: return nullptr;
    }
}
