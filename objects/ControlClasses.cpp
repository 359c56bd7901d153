// The registration of every control class, in class-id order. A class's id is its position
// here and is stored in designs: classes are only ever appended.
#include "objects/CreatorRegistry.h"
#include "objects/ControlCreator.h"

#include "animation/AnimObj.h"
#include "animation/Butterfly.h"
#include "animation/Character.h"
#include "animation/Effect.h"
#include "animation/FireEffect.h"
#include "animation/FishFood.h"
#include "animation/Leaf.h"
#include "animation/ParticleEmitter.h"
#include "catalog/Accessory.h"
#include "catalog/CustomModel.h"
#include "catalog/PartObj.h"
#include "document/Scene.h"
#include "hardscape/buildings/BoxObj.h"
#include "hardscape/buildings/Building.h"
#include "hardscape/buildings/Column.h"
#include "hardscape/buildings/Cylinder.h"
#include "hardscape/buildings/Door.h"
#include "hardscape/buildings/Extrusion.h"
#include "hardscape/buildings/GeomObj.h"
#include "hardscape/buildings/Lathe.h"
#include "hardscape/buildings/Loft.h"
#include "hardscape/buildings/Ramp.h"
#include "hardscape/buildings/WallObject.h"
#include "hardscape/buildings/Window.h"
#include "hardscape/decks/Deck.h"
#include "hardscape/decks/DeckStairs.h"
#include "hardscape/decks/Railing.h"
#include "hardscape/regions/Accent.h"
#include "hardscape/regions/AccentShape.h"
#include "hardscape/regions/AccentStrip.h"
#include "hardscape/regions/Path.h"
#include "hardscape/regions/Patio.h"
#include "hardscape/regions/PatioStairs.h"
#include "hardscape/regions/Region.h"
#include "hardscape/roads/Curb.h"
#include "hardscape/roads/CurbRamp.h"
#include "hardscape/roads/Road.h"
#include "hardscape/roads/RoadAccessory.h"
#include "hardscape/roads/RoadDecal.h"
#include "hardscape/roads/RoadStripe.h"
#include "hardscape/roads/Sidewalk.h"
#include "hardscape/walls/Edging.h"
#include "hardscape/walls/Fence.h"
#include "hardscape/walls/FenceGate.h"
#include "hardscape/walls/Guardrail.h"
#include "hardscape/walls/PanelFence.h"
#include "hardscape/walls/PanelFenceGate.h"
#include "hardscape/walls/RetWall.h"
#include "hardscape/walls/Rock.h"
#include "hardscape/walls/RockBorder.h"
#include "hardscape/walls/StoneEdging.h"
#include "import/Overlay.h"
#include "lights/BuildingLight.h"
#include "lights/Light.h"
#include "lights/PoolLight.h"
#include "lights/SprinklerHead.h"
#include "lights/SprinklerLine.h"
#include "lights/StreetLight.h"
#include "lights/StringLight.h"
#include "lights/StripLight.h"
#include "objects/Group.h"
#include "objects/Object.h"
#include "plan/dimensions/Cad3DLabel.h"
#include "plan/dimensions/CadDim.h"
#include "plan/dimensions/CadRadialDim.h"
#include "plan/dimensions/Compass.h"
#include "plan/dimensions/Dimension.h"
#include "plan/dimensions/LotBoundary.h"
#include "plan/objects/CadArc.h"
#include "plan/objects/CadCircle.h"
#include "plan/objects/CadCurve.h"
#include "plan/objects/CadEllipse.h"
#include "plan/objects/CadLabel.h"
#include "plan/objects/CadLine.h"
#include "plan/objects/CadObject.h"
#include "plan/objects/CadOle.h"
#include "plan/objects/CadPie.h"
#include "plan/objects/CadPlantLabel.h"
#include "plan/objects/CadRect.h"
#include "plan/objects/CadRoundRect.h"
#include "plan/objects/CadShape.h"
#include "plan/objects/CadSymbol.h"
#include "plan/objects/CadText.h"
#include "plan/objects/Text.h"
#include "plan/print/CadPlantLegend.h"
#include "plan/print/CadQLegend.h"
#include "plants/Hedge.h"
#include "plants/Plant.h"
#include "plants/PlantFill.h"
#include "plants/PlantRow.h"
#include "render/shaders/SnowEffect.h"
#include "render/shaders/SoundEffect.h"
#include "terrain/AreaGrader.h"
#include "terrain/Contour.h"
#include "terrain/HeightGrid.h"
#include "terrain/HeightMap.h"
#include "terrain/HeightPainter.h"
#include "terrain/HeightPainterRegion.h"
#include "terrain/PathGrader.h"
#include "terrain/Slope.h"
#include "terrain/Terrain.h"
#include "tools/ToolMgr.h"
#include "walkthrough/RoamCam.h"
#include "water/features/Fountain.h"
#include "water/features/JumpingJet.h"
#include "water/features/Stream.h"
#include "water/features/WaterCurtain.h"
#include "water/features/Waterfall.h"
#include "water/pools/Pond.h"
#include "water/pools/Pool.h"
#include "water/pools/PoolAccessory.h"
#include "water/pools/PoolDecking.h"
#include "water/pools/PoolSeat.h"
#include "water/pools/PoolStairs.h"
#include "water/pools/PoolWall.h"
#include "water/pools/PoolWater.h"
#include "zezav/Picture.h"
#include "zezav/ZezavAccessory.h"
#include "zezav/ZezavDesign.h"
#include "zezav/ZezavEdging.h"
#include "zezav/ZezavLight.h"
#include "zezav/ZezavMask.h"
#include "zezav/ZezavObject.h"
#include "zezav/ZezavPicture.h"
#include "zezav/ZezavPlant.h"
#include "zezav/ZezavRegion.h"
#include "zezav/ZezavRetWall.h"
#include "zezav/ZezavShape.h"
#include "zezav/ZezavText.h"

namespace {
// Gives each control class one static creator and feeds these to the creator registry, where a
// class is later found by id or by name. The creators carry no data: the template arguments alone
// decide what one makes and which id, name and default table it answers with. The first
// GetCreatorRegistry call runs RegisterControlClasses on a list that already holds the null entry
// 0, so Accent belongs at entry 1. The order of the array in that function, not of these
// definitions, sets the entries, and it has to agree with the ids ClassIds derives from
// ControlClassList.inc.
ControlCreatorOf<Accent, false> CreatorAccent;
// With Creatable true, Create runs new T(handle), so the class needs a public constructor that
// takes an ObjectHandle. No third argument is passed in this list, so State is 0 and the
// SetStateBits step drops out; the instance is returned as its constructors left it, and a class
// without SetStateBits can be registered too.
ControlCreatorOf<AccentShape, true> CreatorAccentShape;
ControlCreatorOf<AccentStrip, true> CreatorAccentStrip;
ControlCreatorOf<Accessory, true> CreatorAccessory;
ControlCreatorOf<AnimObj, true> CreatorAnimObj;
ControlCreatorOf<AreaGrader, true> CreatorAreaGrader;
ControlCreatorOf<BuildingLight, true> CreatorBuildingLight;
// The list is not alphabetical: BuildingLight, BoxObj and Building hold entries 7, 8 and 9.
// Sorting them by name would exchange their ids, and a type filter stored in a design would then
// select a different class.
ControlCreatorOf<BoxObj, true> CreatorBoxObj;
ControlCreatorOf<Building, true> CreatorBuilding;
ControlCreatorOf<Butterfly, true> CreatorButterfly;
ControlCreatorOf<Cad3DLabel, true> CreatorCad3DLabel;
ControlCreatorOf<CadDim, true> CreatorCadDim;
ControlCreatorOf<CadLabel, true> CreatorCadLabel;
// With Creatable false the new expression is discarded at compile time, so even a class with pure
// virtual methods can be listed, and Create answers null. The class still takes its place, entry
// 14; dropping it would move CadOle from 15 to 14 and pull every later class down by one.
ControlCreatorOf<CadObject, false> CreatorCadObject;
ControlCreatorOf<CadOle, true> CreatorCadOle;
ControlCreatorOf<CadPlantLabel, true> CreatorCadPlantLabel;
ControlCreatorOf<CadPlantLegend, true> CreatorCadPlantLegend;
ControlCreatorOf<CadRadialDim, true> CreatorCadRadialDim;
ControlCreatorOf<CadShape, true> CreatorCadShape;
// A creator reads kClassId and kClassName from the class itself. A class without its own
// SODWICK_CONTROL_CLASS line would still compile, because it inherits both constants from its
// base, but its creator would then report the base's id and name from a different entry.
ControlCreatorOf<CadLine, true> CreatorCadLine;
ControlCreatorOf<CadCurve, true> CreatorCadCurve;
ControlCreatorOf<CadArc, true> CreatorCadArc;
ControlCreatorOf<CadPie, true> CreatorCadPie;
ControlCreatorOf<CadCircle, true> CreatorCadCircle;
ControlCreatorOf<CadEllipse, true> CreatorCadEllipse;
ControlCreatorOf<CadRect, true> CreatorCadRect;
ControlCreatorOf<CadRoundRect, true> CreatorCadRoundRect;
ControlCreatorOf<CadSymbol, true> CreatorCadSymbol;
ControlCreatorOf<CadText, true> CreatorCadText;
ControlCreatorOf<CadQLegend, true> CreatorCadQLegend;
ControlCreatorOf<Character, true> CreatorCharacter;
ControlCreatorOf<Column, true> CreatorColumn;
ControlCreatorOf<Compass, true> CreatorCompass;
ControlCreatorOf<Contour, true> CreatorContour;
// Control declares no pure virtual method, so the language would allow an instance; the false here
// is what keeps Create from making one. Its InitDefaultProps is empty, and a class that declares
// none of its own gets this one or that of its nearest base that has one. A base's table builder
// can therefore be called several times and must build only once.
ControlCreatorOf<Control, false> CreatorControl;
ControlCreatorOf<Curb, true> CreatorCurb;
ControlCreatorOf<CurbRamp, true> CreatorCurbRamp;
ControlCreatorOf<CustomModel, true> CreatorCustomModel;
ControlCreatorOf<Cylinder, true> CreatorCylinder;
ControlCreatorOf<Deck, true> CreatorDeck;
ControlCreatorOf<DeckStairs, true> CreatorDeckStairs;
ControlCreatorOf<Dimension, true> CreatorDimension;
ControlCreatorOf<Door, true> CreatorDoor;
ControlCreatorOf<Edging, true> CreatorEdging;
// A creator that makes nothing is still found by FindCreator and FindCreatorByName, so a non-null
// creator does not promise an instance. The result of Create has to be tested as well.
ControlCreatorOf<Effect, false> CreatorEffect;
ControlCreatorOf<Extrusion, true> CreatorExtrusion;
ControlCreatorOf<Fence, true> CreatorFence;
ControlCreatorOf<FenceGate, true> CreatorFenceGate;
ControlCreatorOf<FireEffect, true> CreatorFireEffect;
ControlCreatorOf<FishFood, true> CreatorFishFood;
ControlCreatorOf<Fountain, true> CreatorFountain;
ControlCreatorOf<GeomObj, false> CreatorGeomObj;
ControlCreatorOf<Group, true> CreatorGroup;
ControlCreatorOf<Guardrail, true> CreatorGuardrail;
ControlCreatorOf<Hedge, true> CreatorHedge;
ControlCreatorOf<HeightGrid, true> CreatorHeightGrid;
ControlCreatorOf<HeightMap, true> CreatorHeightMap;
ControlCreatorOf<HeightPainter, true> CreatorHeightPainter;
ControlCreatorOf<HeightPainterRegion, true> CreatorHeightPainterRegion;
ControlCreatorOf<JumpingJet, true> CreatorJumpingJet;
ControlCreatorOf<Lathe, true> CreatorLathe;
ControlCreatorOf<Leaf, true> CreatorLeaf;
ControlCreatorOf<Light, true> CreatorLight;
ControlCreatorOf<Loft, true> CreatorLoft;
ControlCreatorOf<LotBoundary, true> CreatorLotBoundary;
// Default tables are built in entry order, not base first: Control, the root of all these classes,
// comes only at 35 and Object at 66. An InitDefaultProps must not assume that the one of its base
// has already run.
ControlCreatorOf<Object, false> CreatorObject;
ControlCreatorOf<Overlay, true> CreatorOverlay;
ControlCreatorOf<PanelFence, true> CreatorPanelFence;
ControlCreatorOf<PanelFenceGate, true> CreatorPanelFenceGate;
ControlCreatorOf<ParticleEmitter, true> CreatorParticleEmitter;
ControlCreatorOf<PartObj, true> CreatorPartObj;
ControlCreatorOf<Path, true> CreatorPath;
ControlCreatorOf<PathGrader, true> CreatorPathGrader;
ControlCreatorOf<Patio, true> CreatorPatio;
ControlCreatorOf<PatioStairs, true> CreatorPatioStairs;
// The Zezav classes fill entries 76 to 87 and Picture follows at 88. A new class of this family
// still goes to the end of the whole list: placed after ZezavText it would take 88, and every
// stored 88 would stop meaning Picture.
ControlCreatorOf<ZezavAccessory, true> CreatorZezavAccessory;
ControlCreatorOf<ZezavDesign, true> CreatorZezavDesign;
ControlCreatorOf<ZezavEdging, true> CreatorZezavEdging;
ControlCreatorOf<ZezavLight, true> CreatorZezavLight;
ControlCreatorOf<ZezavMask, true> CreatorZezavMask;
ControlCreatorOf<ZezavObject, false> CreatorZezavObject;
ControlCreatorOf<ZezavPicture, true> CreatorZezavPicture;
ControlCreatorOf<ZezavPlant, true> CreatorZezavPlant;
ControlCreatorOf<ZezavRegion, true> CreatorZezavRegion;
ControlCreatorOf<ZezavRetWall, true> CreatorZezavRetWall;
ControlCreatorOf<ZezavShape, false> CreatorZezavShape;
ControlCreatorOf<ZezavText, true> CreatorZezavText;
// Class names must differ by more than letter case. FindCreatorByName ignores case and answers
// with the first match in the list, so a later class with an equal name would never be found by
// name.
ControlCreatorOf<Picture, true> CreatorPicture;
ControlCreatorOf<Plant, true> CreatorPlant;
ControlCreatorOf<PlantFill, true> CreatorPlantFill;
ControlCreatorOf<PlantRow, true> CreatorPlantRow;
ControlCreatorOf<Pond, true> CreatorPond;
ControlCreatorOf<Pool, true> CreatorPool;
ControlCreatorOf<PoolAccessory, true> CreatorPoolAccessory;
ControlCreatorOf<PoolDecking, true> CreatorPoolDecking;
ControlCreatorOf<PoolLight, true> CreatorPoolLight;
ControlCreatorOf<PoolSeat, true> CreatorPoolSeat;
ControlCreatorOf<PoolStairs, true> CreatorPoolStairs;
ControlCreatorOf<PoolWall, true> CreatorPoolWall;
ControlCreatorOf<PoolWater, true> CreatorPoolWater;
ControlCreatorOf<Railing, true> CreatorRailing;
ControlCreatorOf<Ramp, true> CreatorRamp;
ControlCreatorOf<RoamCam, true> CreatorRoamCam;
ControlCreatorOf<Region, true> CreatorRegion;
ControlCreatorOf<RetWall, true> CreatorRetWall;
ControlCreatorOf<Road, true> CreatorRoad;
ControlCreatorOf<RoadAccessory, true> CreatorRoadAccessory;
ControlCreatorOf<RoadDecal, true> CreatorRoadDecal;
ControlCreatorOf<RoadStripe, true> CreatorRoadStripe;
// For a class declared with SODWICK_CONTROL_CLASS, the reported name is the C++ class name turned
// into text. Since designs read their objects by class name, renaming a class changes what they
// can find, even if its entry stays the same.
ControlCreatorOf<Rock, true> CreatorRock;
ControlCreatorOf<RockBorder, true> CreatorRockBorder;
// Not everything made here is a design object; the design itself and ToolMgr are registered too.
// Code that gets a new Control must test IsObject before casting it to Object, as CloneObject
// does.
ControlCreatorOf<Scene, true> CreatorScene;
ControlCreatorOf<Sidewalk, true> CreatorSidewalk;
ControlCreatorOf<Slope, true> CreatorSlope;
ControlCreatorOf<SnowEffect, true> CreatorSnowEffect;
ControlCreatorOf<SoundEffect, true> CreatorSoundEffect;
ControlCreatorOf<SprinklerHead, true> CreatorSprinklerHead;
ControlCreatorOf<SprinklerLine, true> CreatorSprinklerLine;
ControlCreatorOf<StoneEdging, true> CreatorStoneEdging;
ControlCreatorOf<Stream, true> CreatorStream;
ControlCreatorOf<StreetLight, true> CreatorStreetLight;
ControlCreatorOf<StringLight, true> CreatorStringLight;
ControlCreatorOf<StripLight, true> CreatorStripLight;
ControlCreatorOf<Terrain, true> CreatorTerrain;
ControlCreatorOf<Text, true> CreatorText;
ControlCreatorOf<ToolMgr, true> CreatorToolMgr;
// An entry that makes nothing still has a use: its id is what IsKindOf matches when a derived
// object is asked whether it belongs to this base.
ControlCreatorOf<WallObject, false> CreatorWallObject;
ControlCreatorOf<WaterCurtain, true> CreatorWaterCurtain;
ControlCreatorOf<Waterfall, true> CreatorWaterfall;
// The last entry is 130, so with the null entry the registry holds 131 and FindCreator accepts 1
// to 130, answering null for 0, negative ids and 131. An appended class would become 131 and needs
// a definition here, a last row in the array and the last place in ControlClassList.inc.
ControlCreatorOf<Window, true> CreatorWindow;
} // namespace

// Runs inside the initialiser of the static in GetCreatorRegistry, so it may work only on the list
// passed in. Calling GetCreatorRegistry, FindCreator or FindCreatorByName from here would re-enter
// that unfinished initialisation, which is undefined behaviour.
void RegisterControlClasses(CreatorRegistry& registry)
{
    // The row at index n, counted from 0, belongs at entry n + 1: CreatorCadObject at index 13
    // goes to 14. Leaving out a row would put each later class under the id of the one before it.
    // The array is local, but the creators it points to have static storage, so the pointers
    // outlive this call.
    ControlCreator* const creators[] = {
        &CreatorAccent,
        &CreatorAccentShape,
        &CreatorAccentStrip,
        &CreatorAccessory,
        &CreatorAnimObj,
        &CreatorAreaGrader,
        &CreatorBuildingLight,
        &CreatorBoxObj,
        &CreatorBuilding,
        &CreatorButterfly,
        &CreatorCad3DLabel,
        &CreatorCadDim,
        &CreatorCadLabel,
        &CreatorCadObject,
        &CreatorCadOle,
        &CreatorCadPlantLabel,
        &CreatorCadPlantLegend,
        &CreatorCadRadialDim,
        &CreatorCadShape,
        &CreatorCadLine,
        &CreatorCadCurve,
        &CreatorCadArc,
        &CreatorCadPie,
        &CreatorCadCircle,
        &CreatorCadEllipse,
        &CreatorCadRect,
        &CreatorCadRoundRect,
        &CreatorCadSymbol,
        &CreatorCadText,
        &CreatorCadQLegend,
        &CreatorCharacter,
        &CreatorColumn,
        &CreatorCompass,
        &CreatorContour,
        &CreatorControl,
        &CreatorCurb,
        &CreatorCurbRamp,
        &CreatorCustomModel,
        &CreatorCylinder,
        &CreatorDeck,
        &CreatorDeckStairs,
        &CreatorDimension,
        &CreatorDoor,
        &CreatorEdging,
        &CreatorEffect,
        &CreatorExtrusion,
        &CreatorFence,
        &CreatorFenceGate,
        &CreatorFireEffect,
        &CreatorFishFood,
        &CreatorFountain,
        &CreatorGeomObj,
        &CreatorGroup,
        &CreatorGuardrail,
        &CreatorHedge,
        &CreatorHeightGrid,
        &CreatorHeightMap,
        &CreatorHeightPainter,
        &CreatorHeightPainterRegion,
        &CreatorJumpingJet,
        &CreatorLathe,
        &CreatorLeaf,
        &CreatorLight,
        &CreatorLoft,
        &CreatorLotBoundary,
        &CreatorObject,
        &CreatorOverlay,
        &CreatorPanelFence,
        &CreatorPanelFenceGate,
        &CreatorParticleEmitter,
        &CreatorPartObj,
        &CreatorPath,
        &CreatorPathGrader,
        &CreatorPatio,
        &CreatorPatioStairs,
        &CreatorZezavAccessory,
        &CreatorZezavDesign,
        &CreatorZezavEdging,
        &CreatorZezavLight,
        &CreatorZezavMask,
        &CreatorZezavObject,
        &CreatorZezavPicture,
        &CreatorZezavPlant,
        &CreatorZezavRegion,
        &CreatorZezavRetWall,
        &CreatorZezavShape,
        &CreatorZezavText,
        &CreatorPicture,
        &CreatorPlant,
        &CreatorPlantFill,
        &CreatorPlantRow,
        &CreatorPond,
        &CreatorPool,
        &CreatorPoolAccessory,
        &CreatorPoolDecking,
        &CreatorPoolLight,
        &CreatorPoolSeat,
        &CreatorPoolStairs,
        &CreatorPoolWall,
        &CreatorPoolWater,
        &CreatorRailing,
        &CreatorRamp,
        &CreatorRoamCam,
        &CreatorRegion,
        &CreatorRetWall,
        &CreatorRoad,
        &CreatorRoadAccessory,
        &CreatorRoadDecal,
        &CreatorRoadStripe,
        &CreatorRock,
        &CreatorRockBorder,
        &CreatorScene,
        &CreatorSidewalk,
        &CreatorSlope,
        &CreatorSnowEffect,
        &CreatorSoundEffect,
        &CreatorSprinklerHead,
        &CreatorSprinklerLine,
        &CreatorStoneEdging,
        &CreatorStream,
        &CreatorStreetLight,
        &CreatorStringLight,
        &CreatorStripLight,
        &CreatorTerrain,
        &CreatorText,
        &CreatorToolMgr,
        &CreatorWallObject,
        &CreatorWaterCurtain,
        &CreatorWaterfall,
        &CreatorWindow,
    };
    // Registration is given only the list and the creator, no position, so the rows must be walked
    // front to back. No row may be null: it is dereferenced here, and InitClassDefaultProps calls
    // through each entry from 1 up without a test.
    for (ControlCreator* creator : creators)
        RegisterControlClass(registry, *creator);
}
