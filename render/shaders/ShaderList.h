#pragma once

// The shader table: one row per slot of the device's 166 shaders. Everything else about the
// table (the slot records, the classes without behaviour of their own, the factory, the
// placeholder sources in data/shader) is generated from this list.
//
// X(slot, class, kind, vertex input, source, compute source, name, extra includes (";"),
//   defines ("name=value;..."), flags, constant bytes, depth-stencil preset, blend preset,
//   purpose mask, first child, last child)
//
// kind: Own (a class of its own file), Plain, Child or Parent (made from the row alone).
// vertex input: Screen (no vertex buffer, one full-screen triangle) or Mesh (mesh vertices).
// A source that is empty or begins with "[" names no file: such shaders compile nothing
// through the base loading.
// clang-format off
#define SODWICK_SHADER_TABLE(X) \
    X(0, PlanShader, Own, Screen, "[PlanParent]", "", "Plan", "", "", 0, 0, Default, Default, 0xFFFFFFFFu, 82, 106) \
    X(1, TileBlockerShader, Own, Mesh, "data\\shader\\tileblocker.s", "", "TileBlocker", "meshparms.h;meshposition.h", "", 0, 96, GBuffer, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(2, TileShader, Own, Screen, "[TileParent]", "", "Tile (parent)", "", "", 0, 0, Default, Default, 0x23Bu, 107, 109) \
    X(3, TileUnblockerShader, Own, Mesh, "data\\shader\\tileunblocker.s", "", "TileUnblocker", "meshparms.h;meshposition.h", "", 0, 96, StencilDecrement, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(4, GridShader, Own, Screen, "data\\shader\\grid.s", "", "", "grid.h", "", 0, 144, Off, Alpha, 0x1u, -1, -1) \
    X(5, TileWideLineShader, Own, Mesh, "data\\shader\\tilewideline.s", "", "TileWideLine", "meshinc.h;wideline.h", "", 0, 64, TestLe, OpaqueX5, 0x3u, -1, -1) \
    X(6, SkirtShader, Own, Mesh, "data\\shader\\skirt.s", "", "", "meshinc.h", "", 0, 0, GBuffer, OpaqueX5, 0xFFFFFFFFu, -1, -1) \
    X(7, FacadeShader, Own, Mesh, "data\\shader\\facade.s", "", "Facade", "", "", 0, 96, GBuffer, OpaqueX5, 0x223u, -1, -1) \
    X(8, MeshShader, Own, Mesh, "data\\shader\\mesh.s", "", "mesh", "meshparms.h;meshgeom.h", "", 0, 96, GBuffer, CoverageX5, 0xFFFFFFFFu, -1, -1) \
    X(9, MeshLitShader, Own, Mesh, "data\\shader\\mesh.s", "", "MeshLit", "meshparms.h;meshgeom.h", "kLit=1", 0, 96, GBuffer, CoverageX5, 0xFFFFFFFFu, -1, -1) \
    X(10, MeshAccentShader, Own, Mesh, "data\\shader\\mesh.s", "", "MeshAccent", "meshparms.h;meshgeom.h", "kAccent=1", 0, 96, AccentStencil, OpaqueX5, 0xFFFFFFFFu, -1, -1) \
    X(11, MeshDecalShader, Own, Mesh, "data\\shader\\meshdecal.s", "", "MeshDecal", "meshparms.h;meshgeom.h", "", 0, 96, TestLe, Alpha, 0xFFFFFFFFu, -1, -1) \
    X(12, WallDecalShader, Own, Mesh, "data\\shader\\walldecal.s", "", "WallDecal", "meshparms.h;meshgeom.h", "", 0, 96, GBuffer, CoverageX5, 0xFFFFFFFFu, -1, -1) \
    X(13, StringBulbShader, Own, Mesh, "data\\shader\\stringbulb.s", "", "", "stringlight.h", "kBulb=1;kGlow=0;kLight=0", 0, 2528, Default, Default, 0x23Bu, -1, -1) \
    X(14, CoveringShader, Own, Mesh, "data\\shader\\covering.s", "", "Covering", "meshparms.h;meshgeom.h", "", 0, 96, GBuffer, CoverageX5, 0xFFFFFFFFu, -1, -1) \
    X(15, PlantShader, Own, Mesh, "data\\shader\\plant.s", "", "Plant", "meshparms.h;meshgeom.h", "", 0, 96, GBuffer, CoverageX5, 0xFFFFFFFFu, -1, -1) \
    X(16, GrassInstShader, Own, Screen, "[GrassInst]", "data\\shader\\grasscount.s", "grassinst", "grass.h;grassgeom0.h;grassgeom1.h;random.h", "", kSlotDx11|kSlotCompute, 16, Default, Default, 0x203u, -1, -1) \
    X(17, SkinShader, Own, Mesh, "data\\shader\\skin.s", "", "Skin", "skin.h", "", 0, 96, GBuffer, OpaqueX5, 0x23Bu, -1, -1) \
    X(18, SkydomeShader, Own, Screen, "data\\shader\\skydome.s", "", "", "", "", 0, 224, SkyStencil, OpaqueX5, 0x29Bu, -1, -1) \
    X(19, MoonShader, Own, Screen, "data\\shader\\moon.s", "", "", "", "", 0, 224, SkyStencil, Alpha, 0x21Bu, -1, -1) \
    X(20, SkylineShader, Own, Screen, "data\\shader\\skyline.s", "", "", "", "", 0, 80, SkyStencil, Alpha, 0x21Bu, -1, -1) \
    X(21, HorizonShader, Own, Screen, "data\\shader\\horizon.s", "", "", "", "", 0, 80, SkyStencil, AlphaKeep, 0x203u, -1, -1) \
    X(22, PictureShader, Own, Mesh, "data\\shader\\picture.s", "", "Picture", "meshparms.h;meshgeom.h", "", 0, 96, GBuffer, CoverageX5, 0xFFFFFFFFu, -1, -1) \
    X(23, HDPlantShader, Own, Mesh, "data\\shader\\hdplant.s", "", "HDPlant", "meshparms.h;hdplant.h", "", 0, 96, GBuffer, CoverageX5, 0x63Bu, -1, -1) \
    X(24, Fur0Shader, Own, Mesh, "data\\shader\\fur.s", "", "Fur0", "skin.h", "kFur=1;kFurPass=0", 0, 96, GBuffer, CoverageX5, 0x23Bu, -1, -1) \
    X(25, Hair0Shader, Own, Mesh, "data\\shader\\hair.s", "", "Hair0", "skin.h", "kHair=1;kHairPass=0", 0, 96, GBuffer, CoverageX5, 0x23Bu, -1, -1) \
    X(26, Fur1Shader, Own, Mesh, "data\\shader\\fur.s", "", "Fur1", "skin.h", "kFur=1;kFurPass=1", 0, 96, GBuffer, FurAlpha, 0x23Bu, -1, -1) \
    X(27, Hair1Shader, Own, Mesh, "data\\shader\\hair.s", "", "Hair1", "skin.h", "kHair=1;kHairPass=1", 0, 96, TestLe, HairAlpha, 0x23Bu, -1, -1) \
    X(28, SnowShader, Own, Screen, "data\\shader\\snow.s", "", "", "pbr.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(29, SSAOShader, Own, Screen, "[ssao]", "", "", "", "", kSlotDx11|kSlotNotLoaded|kSlotMaskDx11, 64, Off, GreenAlpha, 0x3u, -1, -1) \
    X(30, SunLightShader, Own, Screen, "data\\shader\\sunlight.s", "", "", "pbr.h;gbuffer.h", "", 0, 32, StencilLe, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(31, TDSunLightShader, Own, Screen, "data\\shader\\tdsunlight.s", "", "", "pbr.h;gbuffer.h", "", 0, 0, StencilLe, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(32, SpotLightShaderG, Own, Mesh, "data\\shader\\spotlight.s", "", "", "pbr.h;spotlightgeom.h", "SPOTLIGHT_QUAD=0;SPOTLIGHT_SHADOW=0", 0, 192, StencilLe, Additive, 0xFFFFFFFFu, -1, -1) \
    X(33, SpotLightShaderGS, Own, Mesh, "data\\shader\\spotlight.s", "", "", "pbr.h;spotlightgeom.h", "SPOTLIGHT_QUAD=0;SPOTLIGHT_SHADOW=1", 0, 192, StencilLe, Additive, 0xFFFFFFFFu, -1, -1) \
    X(34, SpotLightShaderQ, Own, Screen, "data\\shader\\spotlight.s", "", "", "pbr.h;spotlightquad.h", "SPOTLIGHT_QUAD=1;SPOTLIGHT_SHADOW=0", 0, 192, TestLt, Additive, 0xFFFFFFFFu, -1, -1) \
    X(35, SpotLightShaderQS, Own, Screen, "data\\shader\\spotlight.s", "", "", "pbr.h;spotlightquad.h", "SPOTLIGHT_QUAD=1;SPOTLIGHT_SHADOW=1", 0, 192, TestLt, Additive, 0xFFFFFFFFu, -1, -1) \
    X(36, StripLightShaderG, Own, Mesh, "data\\shader\\striplight.s", "", "", "pbr.h;striplightgeom.h", "StripLight_QUAD=0", 0, 112, StencilLe, Additive, 0x23Bu, -1, -1) \
    X(37, StripLightShaderQ, Own, Screen, "data\\shader\\striplight.s", "", "", "pbr.h;striplightquad.h", "StripLight_QUAD=1", 0, 112, StencilLe, Additive, 0xFFFFFFFFu, -1, -1) \
    X(38, PointLightShaderG, Own, Mesh, "data\\shader\\pointlight.s", "", "", "pbr.h;pointlightgeom.h", "POINTLIGHT_QUAD=0", 0, 176, StencilLe, Additive, 0xFFFFFFFFu, -1, -1) \
    X(39, PointLightShaderQ, Own, Screen, "data\\shader\\pointlight.s", "", "", "pbr.h;pointlightquad.h", "POINTLIGHT_QUAD=1", 0, 176, TestLtStencilLe, Additive, 0xFFFFFFFFu, -1, -1) \
    X(40, StringLightShader, Own, Mesh, "data\\shader\\stringlight.s", "", "", "stringlight.h", "kBulb=0;kGlow=0;kLight=1", 0, 2528, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(41, StringGlowShader, Own, Mesh, "data\\shader\\stringglow.s", "", "", "stringlight.h", "kBulb=0;kGlow=1;kLight=0", 0, 2528, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(42, SunQueryShader, Own, Screen, "data\\shader\\sunquery.s", "", "", "", "", 0, 16, TestLt, NoWrite, 0x3u, -1, -1) \
    X(43, LumSceneShader, Own, Screen, "data\\shader\\lumscene.s", "data\\shader\\lumreduce.s", "", "", "", kSlotDx11|kSlotCompute, 16, Off, Opaque, 0x3u, -1, -1) \
    X(44, LumPixelShader, Own, Screen, "data\\shader\\lumpixel.s", "", "", "", "", kSlotDx11, 16, Off, Opaque, 0x3u, -1, -1) \
    X(45, FogShader, Own, Screen, "data\\shader\\fog.s", "", "", "", "", 0, 0, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(46, WaterRippleShader, Own, Mesh, "data\\shader\\waterripple.s", "", "", "", "", 0, 128, Off, Ripple, 0x20Bu, -1, -1) \
    X(47, WaterSimShader, Own, Screen, "data\\shader\\watersim.s", "", "", "", "", 0, 16, Off, Opaque, 0x20Bu, -1, -1) \
    X(48, WaterPoolShader, Own, Mesh, "data\\shader\\waterpool.s", "", "", "sunshadow.h;water.h", "", 0, 64, TestLt, Opaque, 0x21Bu, -1, -1) \
    X(49, WaterStreamShader, Own, Mesh, "data\\shader\\waterstream.s", "", "", "sunshadow.h;water.h", "", 0, 64, TestLt, Default, 0x21Bu, -1, -1) \
    X(50, WaterSpaShader, Own, Mesh, "data\\shader\\waterspa.s", "", "", "sunshadow.h;water.h", "", 0, 32, TestLt, Alpha, 0x21Bu, -1, -1) \
    X(51, WaterDecalShader, Own, Mesh, "data\\shader\\waterdecal.s", "", "", "", "", 0, 16, TestLe, Default, 0x20Bu, -1, -1) \
    X(52, CausticsMeshShader, Own, Mesh, "data\\shader\\causticsmesh.s", "", "", "", "", 0, 0, TestLt, Additive, 0x21Bu, -1, -1) \
    X(53, WaterSheetShader, Own, Mesh, "data\\shader\\watersheet.s", "", "", "water.h", "", 0, 48, TestLtWrite, Opaque, 0x21Bu, -1, -1) \
    X(54, AlphaShader, Own, Screen, "[AlphaParent]", "", "alpha", "", "", 0, 0, Default, Default, 0x62Bu, 112, 120) \
    X(55, SnowflakeShader, Own, Screen, "data\\shader\\snowflake.s", "", "", "", "", 0, 80, TestLt, Alpha, 0xBu, -1, -1) \
    X(56, DofShader, Own, Screen, "data\\shader\\dof.s", "", "", "", "", 0, 16, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(57, SunrayShader, Own, Screen, "data\\shader\\sunray.s", "", "", "", "", 0, 0, Off, Opaque, 0x3u, -1, -1) \
    X(58, BloomShader, Own, Screen, "data\\shader\\bloom.s", "", "", "bloom.h", "", 0, 16, Off, Opaque, 0x203u, -1, -1) \
    X(59, TonemapShader, Own, Screen, "data\\shader\\tonemap.s", "", "", "", "", 0, 48, Off, Opaque, 0x223u, -1, -1) \
    X(60, BackgroundShader, Own, Screen, "data\\shader\\background.s", "", "", "sunshadow.h", "", 0, 64, SkyStencil, Opaque, 0x20u, -1, -1) \
    X(61, VignetteShader, Own, Screen, "data\\shader\\vignette.s", "", "", "", "", 0, 0, Off, Multiply, 0xFFFFFFFFu, -1, -1) \
    X(62, LineListZShader, Own, Mesh, "data\\shader\\linelist.s", "", "LineListZ", "", "", 0, 0, TestLt, Alpha, 0x1u, -1, -1) \
    X(63, LineStripZShader, Own, Mesh, "data\\shader\\linestrip.s", "", "LineStripZ", "", "", 0, 16, TestLe, Alpha, 0x3u, -1, -1) \
    X(64, PolyUIShader, Own, Mesh, "data\\shader\\polyui.s", "", "PolyUI", "", "", 0, 16, Off, Alpha, 0x3u, -1, -1) \
    X(65, LineListShader, Own, Mesh, "data\\shader\\linelist.s", "", "LineList", "", "", 0, 0, Off, Alpha, 0x1u, -1, -1) \
    X(66, LineStripShader, Own, Mesh, "data\\shader\\linestrip.s", "", "LineStrip", "", "", 0, 16, Off, Alpha, 0x3u, -1, -1) \
    X(67, SelLineShader, Own, Mesh, "data\\shader\\selline.s", "", "", "", "", 0, 16, Off, Alpha, 0x1u, -1, -1) \
    X(68, SpriteUIShader, Own, Mesh, "data\\shader\\spriteui.s", "", "", "", "", 0, 112, Off, Alpha, 0x4203u, -1, -1) \
    X(69, TextUIShader, Own, Mesh, "data\\shader\\textui.s", "", "TextUI", "textlayer.h", "", 0, 0, Off, Alpha, 0x4203u, -1, -1) \
    X(70, SmaaShader, Own, Screen, "data\\shader\\smaa.s", "", "", "smaa.h", "", 0, 0, Default, Opaque, 0x223u, -1, -1) \
    X(71, MeshDepthShader, Own, Mesh, "data\\shader\\meshdepth.s", "", "MeshDepth", "meshparms.h;meshposition.h", "kShader=MeshDepth", 0, 96, TestLtWrite, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(72, CoveringDepthShader, Own, Mesh, "data\\shader\\coveringdepth.s", "", "CoveringDepth", "meshparms.h;meshposition.h", "kShader=CoveringDepth", 0, 96, TestLtWrite, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(73, SkinDepthShader, Own, Mesh, "data\\shader\\skindepth.s", "", "SkinDepth", "skin.h", "", 0, 0, TestLtWrite, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(74, PlantDepthShader, Own, Mesh, "data\\shader\\plantdepth.s", "", "PlantDepth", "meshparms.h;meshposition.h", "kShader=PlantDepth", 0, 96, TestLtWrite, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(75, HDPlantDepthShader, Own, Mesh, "data\\shader\\HDPlantDepth.s", "", "HDPlantDepth", "meshparms.h;hdplant.h", "", 0, 96, TestLtWrite, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(76, MeshSnowDepthShader, Own, Mesh, "data\\shader\\meshsnowdepth.s", "", "MeshSnowDepth", "meshparms.h;meshposition.h", "kShader=MeshSnowDepth", 0, 96, TestLtWrite, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(77, WaterPoolSnowDepthShader, Own, Mesh, "data\\shader\\waterpoolsnowdepth.s", "", "", "", "", 0, 0, TestLtWrite, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(78, WaterSheetSnowDepthShader, Own, Mesh, "data\\shader\\watersheetsnowdepth.s", "", "", "", "", 0, 0, TestLtWrite, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(79, WaterStreamSnowDepthShader, Own, Mesh, "data\\shader\\waterstreamsnowdepth.s", "", "", "", "", 0, 0, TestLtWrite, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(80, MeshPSDepthShader, Own, Mesh, "data\\shader\\meshpsdepth.s", "", "MeshPSDepth", "", "", 0, 80, TestLeWrite, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(81, MeshPSBlendShader, Own, Mesh, "data\\shader\\meshpsblend.s", "", "MeshPSBlend", "", "", 0, 160, TestLe, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(82, PlanGridShader, Own, Mesh, "data\\shader\\plangrid.s", "", "PlanGrid", "grid.h", "", 0, 144, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(83, PlanShapeShader, Own, Mesh, "data\\shader\\planshape.s", "", "PlanShape", "wideline.h", "", 0, 64, Off, Alpha, 0xFFFFFFFFu, -1, -1) \
    X(84, PlanWideLineShader, Own, Mesh, "data\\shader\\planwideline.s", "", "PlanWideLine", "wideline.h", "", 0, 64, Off, Alpha, 0xFFFFFFFFu, -1, -1) \
    X(85, PlanGradientShader, Own, Mesh, "data\\shader\\plangradient.s", "", "PlanGradient", "wideline.h", "", 0, 64, Off, Alpha, 0xFFFFFFFFu, -1, -1) \
    X(86, PlanZezavBackShader, Own, Mesh, "data\\shader\\planphotoback.s", "", "PlanZezavBack", "meshinc.h;meshparms.h;meshtexture.h;planmesh.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(87, PlanZezavShadowShader, Own, Mesh, "data\\shader\\planphotoshadow.s", "", "PlanZezavShadow", "meshinc.h;meshparms.h;meshtexture.h;planmesh.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(88, PlanZezavLightShader, Own, Mesh, "data\\shader\\planphotolight.s", "", "PlanZezavLight", "meshinc.h;meshparms.h;meshtexture.h;planmesh.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(89, PlanZezavRegionShader, Own, Mesh, "data\\shader\\planphotoregion.s", "", "PlanZezavRegion", "meshinc.h;meshparms.h;meshtexture.h;planmesh.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(90, PlanZezavWaterShader, Own, Mesh, "data\\shader\\planphotowater.s", "", "PlanZezavWater", "meshinc.h;meshparms.h;meshtexture.h;planmesh.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(91, PlanZezavClipShader, Own, Mesh, "data\\shader\\planphotoclip.s", "", "PlanZezavClip", "meshinc.h;meshparms.h;meshtexture.h;planmesh.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(92, PlanMeshShader, Own, Mesh, "data\\shader\\planmesh.s", "", "PlanMesh", "meshinc.h;meshparms.h;meshtexture.h;planmesh.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(93, PlanSkinShader, Own, Mesh, "data\\shader\\planskin.s", "", "PlanSkin", "skin.h", "", 0, 96, Default, Default, 0x3u, -1, -1) \
    X(94, PlanHair0Shader, Own, Mesh, "data\\shader\\planhair.s", "", "PlanHair0", "skin.h", "kHair=1;kHairPass=0", 0, 96, Default, Default, 0x3u, -1, -1) \
    X(95, PlanHair1Shader, Own, Mesh, "data\\shader\\planhair.s", "", "PlanHair1", "skin.h", "kHair=1;kHairPass=1", 0, 96, Default, Default, 0x3u, -1, -1) \
    X(96, PlanAlphaMeshShader, Own, Mesh, "data\\shader\\planalphamesh.s", "", "PlanAlphaMesh", "meshinc.h;meshparms.h;meshtexture.h;planmesh.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(97, PlanAlphaMeshUIShader, Own, Mesh, "data\\shader\\planalphameshui.s", "", "PlanAlphaMeshUI", "meshinc.h;meshparms.h;meshtexture.h;planmesh.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(98, PlanMeshAccentShader, Own, Mesh, "data\\shader\\planmesh.s", "", "PlanMeshAccent", "meshinc.h;meshparms.h;meshtexture.h;planmesh.h", "kAccent=1", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(99, PlanMeshDecalShader, Own, Mesh, "data\\shader\\planmeshdecal.s", "", "PlanMeshDecal", "meshinc.h;meshparms.h;meshtexture.h;planmesh.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(100, PlanGradientMeshShader, Own, Mesh, "data\\shader\\plangradientmesh.s", "", "PlanGradientMesh", "meshinc.h;meshparms.h;meshtexture.h;planmesh.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(101, PlanGradientMeshAccentShader, Own, Mesh, "data\\shader\\plangradientmesh.s", "", "PlanGradientMeshAccent", "meshinc.h;meshparms.h;meshtexture.h;planmesh.h", "kAccent=1", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(102, PlanClearDepthShader, Own, Screen, "", "", "PlanClearDepth", "", "", kSlotNotLoaded, 0, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(103, PlantSymbolShader, Own, Mesh, "data\\shader\\plantsymbol.s", "", "PlantSymbol", "", "", kSlotSecondPixel, 112, Default, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(104, EmbedShader, Own, Mesh, "data\\shader\\embed.s", "", "Embed", "planquad.h", "", 0, 80, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(105, PlanSpriteUIShader, Own, Mesh, "data\\shader\\planspriteui.s", "", "PlanSpriteUI", "planquad.h", "", 0, 80, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(106, PlanTextShader, Own, Mesh, "data\\shader\\plantext.s", "", "PlanText", "textlayer.h", "", 0, 0, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(107, TileBaseShader, Own, Mesh, "data\\shader\\tilebase.s", "", "", "meshinc.h;tileinc.h", "", 0, 64, GBuffer, OpaqueX5, 0xFFFFFFFFu, -1, -1) \
    X(108, TileRegionShader, Own, Mesh, "data\\shader\\tileregion.s", "", "", "meshinc.h;tileinc.h", "", 0, 112, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(109, TileBorderShader, Own, Mesh, "data\\shader\\tileborder.s", "", "", "meshinc.h;tileinc.h", "", 0, 48, TestLt, OpaqueX5, 0xFFFFFFFFu, -1, -1) \
    X(110, TileGIBaseShader, Own, Mesh, "data\\shader\\tilegibase.s", "", "", "giinc.h", "", kSlotDx11, 64, Off, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(111, TileGIRegionShader, Own, Mesh, "data\\shader\\tilegiregion.s", "", "", "giinc.h", "", kSlotDx11, 112, Off, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(112, AlphaMeshShader, Own, Mesh, "data\\shader\\alphamesh.s", "", "", "pbr.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(113, AlphaMirrorShader, Own, Mesh, "data\\shader\\alphamirror.s", "", "", "pbr.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(114, AlphaMeshModShader, Own, Mesh, "data\\shader\\alphameshmod.s", "", "", "pbr.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(115, AlphaMeshUIShader, Own, Mesh, "data\\shader\\alphameshui.s", "", "", "pbr.h", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(116, AlphaSymbolShader, Own, Mesh, "data\\shader\\alphasymbol.s", "", "AlphaSymbol", "", "", 0, 96, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(117, AlphaWideLineShader, Own, Mesh, "data\\shader\\alphawideline.s", "", "AlphaWideLine", "", "", 0, 64, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(118, FireShader, Own, Mesh, "data\\shader\\fire.s", "", "", "", "", 0, 144, Default, Default, 0x21Bu, -1, -1) \
    X(119, ParticleShader, Own, Mesh, "data\\shader\\particle.s", "", "", "", "", 0, 16, Default, Default, 0x20Bu, -1, -1) \
    X(120, WaterCurtainShader, Own, Mesh, "data\\shader\\watercurtain.s", "", "", "", "", 0, 32, Default, Default, 0x20Bu, -1, -1) \
    X(121, TileGIShader, Own, Screen, "[TileGIParent]", "", "TileGI (parent)", "", "", kSlotDx11, 0, Default, Default, 0x4u, 110, 111) \
    X(122, MeshGIShader, Own, Mesh, "data\\shader\\meshgi.s", "", "meshgi", "giinc.h", "", kSlotDx11, 96, Off, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(123, GIBackShader, Plain, Screen, "data\\shader\\giback.s", "", "", "giinc.h", "", kSlotDx11, 0, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(124, SharpenShader, Own, Screen, "data\\shader\\sharpen.s", "", "", "", "", 0, 0, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(125, CalcMaxLightShader, Own, Screen, "[CalcMaxLight]", "data\\shader\\calcmaxlight.s", "", "", "", kSlotDx11|kSlotCompute, 0, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(126, PlanShadowsShader, Own, Mesh, "data\\shader\\planshadows.s", "", "", "", "", 0, 80, Off, Darken, ~0x8440u, -1, -1) \
    X(127, SunShadowShader, Own, Screen, "data\\shader\\sunshadow.s", "", "", "sunshadow.h", "", 0, 272, StencilLe, RedOnly, 0x6B3u, -1, -1) \
    X(128, CopyShader, Own, Screen, "data\\shader\\copy.s", "", "", "", "", 0, 64, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(129, CopySampleShader, Own, Screen, "data\\shader\\copysample.s", "", "", "", "", 0, 0, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(130, CopyRectShader, Own, Screen, "data\\shader\\copyrect.s", "", "", "", "", 0, 128, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(131, CopyAAShader, Own, Screen, "data\\shader\\copyaa.s", "", "", "", "", 0, 0, Off, Alpha, 0xFFFFFFFFu, -1, -1) \
    X(132, BlurShader, Own, Screen, "data\\shader\\blur.s", "", "", "", "NTAPS=5", 0, 16, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(133, BlurShader, Own, Screen, "data\\shader\\blur.s", "", "", "", "NTAPS=9", 0, 16, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(134, BlurShader, Own, Screen, "data\\shader\\blur.s", "", "", "", "NTAPS=15", 0, 16, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(135, CausticsShader, Own, Screen, "data\\shader\\caustics.s", "", "", "", "", 0, 16, Off, AlphaOnly, 0x21Bu, -1, -1) \
    X(136, ClearMaskShader, Own, Screen, "data\\shader\\clearmask.s", "", "", "", "", 0, 16, Off, InverseMultiply, 0xFFFFFFFFu, -1, -1) \
    X(137, CopyMaskShader, Own, Screen, "data\\shader\\copymask.s", "", "", "", "", 0, 96, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(138, BlendMaskShader, Plain, Screen, "data\\shader\\blendmask.s", "", "", "", "", 0, 0, Off, Alpha, 0xFFFFFFFFu, -1, -1) \
    X(139, MirrorMaskShader, Own, Mesh, "data\\shader\\mirrormask.s", "", "", "", "", 0, 16, Off, AlphaOnly, 0x203u, -1, -1) \
    X(140, WaterPoolMaskShader, Own, Mesh, "data\\shader\\waterpoolmask.s", "", "", "", "", 0, 16, TestLt, GreenAlpha, 0x21Bu, -1, -1) \
    X(141, CalcSpecularShader, Own, Screen, "[CalcSpecular]", "data\\shader\\calcspecular.s", "", "", "", kSlotDx11|kSlotCompute, 16, Default, Default, 0xFFFFFFFFu, -1, -1) \
    X(142, BlendShader, Plain, Screen, "data\\shader\\blend.s", "", "", "", "", 0, 16, Off, Alpha, 0xFFFFFFFFu, -1, -1) \
    X(143, BlendShader2, Own, Screen, "data\\shader\\blend2.s", "", "", "", "", 0, 16, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(144, GIAddRayShader, Own, Screen, "data\\shader\\giaddray.s", "", "", "giinc.h;aodist.h", "", kSlotDx11, 96, Off, AdditiveAll, 0xFFFFFFFFu, -1, -1) \
    X(145, GISunLightShader, Own, Screen, "data\\shader\\gisunlight.s", "", "", "sunshadow.h;giinc.h;pbr.h", "", kSlotDx11, 80, Off, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(146, GIBlurShader, Own, Screen, "data\\shader\\giblur.s", "", "", "giinc.h", "", kSlotDx11, 16, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(147, ResolveShader, Own, Screen, "data\\shader\\resolve.s", "", "", "", "", 0, 16, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(148, AddSampleShader, Own, Screen, "data\\shader\\addsample.s", "", "", "", "", 0, 0, Off, AdditiveAll, 0xFFFFFFFFu, -1, -1) \
    X(149, ClearStencilShader, Plain, Screen, "data\\shader\\clearstencil.s", "", "", "", "", 0, 0, StencilClear, NoWrite, 0xFFFFFFFFu, -1, -1) \
    X(150, DenoiseShader, Plain, Screen, "data\\shader\\denoise.s", "", "", "", "", 0, 16, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(151, PlanBackgroundShader, Own, Screen, "data\\shader\\planbackground.s", "", "", "", "", 0, 0, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(152, RenderStyleShader, Own, Screen, "data\\shader\\renderstyle.s", "", "", "", "", 0, 16, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(153, MedianShader, Own, Screen, "data\\shader\\median.s", "", "", "", "", 0, 16, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(154, GrassMapTileShader, Own, Mesh, "data\\shader\\grassmaptile.s", "", "", "grass.h;grassgeom0.h;grassgeom1.h;random.h", "", kSlotDx11, 96, Default, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(155, GrassGenShader, Own, Screen, "data\\shader\\grassgen.s", "", "", "grass.h;grassgeom0.h;grassgeom1.h;random.h", "", kSlotDx11, 144, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(156, MeshGrassBlockerShader, Own, Mesh, "data\\shader\\meshgrassblocker.s", "", "MeshGrassBlocker", "meshparms.h;meshposition.h", "", 0, 96, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(157, TransMaskShader, Own, Screen, "data\\shader\\transmask.s", "", "", "", "", 0, 80, Off, Additive, 0xFFFFFFFFu, -1, -1) \
    X(158, TransMaskDissolveShader, Own, Screen, "data\\shader\\transmaskdissolve.s", "", "", "", "", 0, 80, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(159, Resolve360Shader, Own, Screen, "data\\shader\\resolve360.s", "", "", "", "", 0, 0, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(160, BloomDownShader, Own, Screen, "data\\shader\\bloomdown.s", "", "", "bloom.h", "", 0, 0, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(161, BloomUpShader, Own, Screen, "data\\shader\\bloomup.s", "", "", "bloom.h", "", 0, 0, Off, Alpha, 0xFFFFFFFFu, -1, -1) \
    X(162, GridMaskShader, Own, Screen, "data\\shader\\gridmask.s", "", "", "grid.h", "", 0, 0, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(163, GridPlaneShader, Own, Screen, "data\\shader\\gridplane.s", "", "", "grid.h", "", 0, 0, TestLe, Alpha, 0xFFFFFFFFu, -1, -1) \
    X(164, SunrayOcclusionShader, Own, Screen, "data\\shader\\sunrayocclusion.s", "", "", "", "", 0, 0, Off, Opaque, 0xFFFFFFFFu, -1, -1) \
    X(165, SunrayAddShader, Own, Screen, "data\\shader\\sunrayadd.s", "", "", "", "", 0, 0, Off, Opaque, 0xFFFFFFFFu, -1, -1)
// clang-format on
