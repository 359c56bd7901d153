/*
 * Fills the device's shader table from the rows of the slot table. CreateAllShaders walks the
 * slots in creation order and has CreateTableShader build each one: the object of the slot's
 * class, its include and define lists, its programs, its constant buffer and its fixed states. The
 * presets named in a row become descriptors in DepthStencil and BlendOf. The table owns the
 * shaders, and a rebuild replaces them one by one. Parents take their children out of the same
 * table, which makes the creation order matter.
 */
#include "render/shaders/CreateAllShaders.h"

#include "render/RenderProgress.h"

#include "core/CheckDx.h"
#include "core/TextConv.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Device.h"
#include "render/shaders/AddSampleShader.h"
#include "render/shaders/FacadeShader.h"
#include "render/shaders/GIAddRayShader.h"
#include "render/shaders/GISunLightShader.h"
#include "render/shaders/MeshGIShader.h"
#include "render/shaders/TileGIBaseShader.h"
#include "render/shaders/TileGIRegionShader.h"
#include "render/shaders/TileGIShader.h"
#include "render/shaders/AlphaShader.h"
#include "render/shaders/AlphaMeshShader.h"
#include "render/shaders/AlphaMeshModShader.h"
#include "render/shaders/AlphaMeshUIShader.h"
#include "render/shaders/AlphaMirrorShader.h"
#include "render/shaders/AlphaSymbolShader.h"
#include "render/shaders/AlphaWideLineShader.h"
#include "render/shaders/MirrorMaskShader.h"
#include "render/shaders/PointLightShader.h"
#include "render/shaders/SpotLightGeomShader.h"
#include "render/shaders/SpotLightQuadShader.h"
#include "render/shaders/StripLightGeomShader.h"
#include "render/shaders/StripLightQuadShader.h"
#include "render/shaders/StringBulbShader.h"
#include "render/shaders/StringGlowShader.h"
#include "render/shaders/StringLightShader.h"
#include "render/shaders/SnowShader.h"
#include "render/shaders/SnowflakeShader.h"
#include "render/shaders/TransMaskShader.h"
#include "render/shaders/BackgroundShader.h"
#include "render/shaders/BlendShader2.h"
#include "render/shaders/BloomDownShader.h"
#include "render/shaders/BloomShader.h"
#include "render/shaders/BloomUpShader.h"
#include "render/shaders/BlurShader.h"
#include "render/shaders/CalcMaxLightShader.h"
#include "render/shaders/CalcSpecularShader.h"
#include "render/shaders/ClearMaskShader.h"
#include "render/shaders/CopyAAShader.h"
#include "render/shaders/CopyMaskShader.h"
#include "render/shaders/CopyRectShader.h"
#include "render/shaders/CopySampleShader.h"
#include "render/shaders/CopyShader.h"
#include "render/shaders/CoveringDepthShader.h"
#include "render/shaders/CoveringShader.h"
#include "render/shaders/DofShader.h"
#include "render/shaders/FogShader.h"
#include "render/shaders/SmaaShader.h"
#include "render/shaders/SunrayAddShader.h"
#include "render/shaders/SunrayOcclusionShader.h"
#include "render/shaders/SunrayShader.h"
#include "render/shaders/VignetteShader.h"
#include "render/shaders/GIBlurShader.h"
#include "render/shaders/GridMaskShader.h"
#include "render/shaders/GridPlaneShader.h"
#include "render/shaders/GridShader.h"
#include "render/shaders/HorizonShader.h"
#include "render/shaders/LineListShader.h"
#include "render/shaders/PlanClearDepthShader.h"
#include "render/shaders/PlanShader.h"
#include "render/shaders/PlanMeshShaderBase.h"
#include "render/shaders/PlanShadowsShader.h"
#include "render/shaders/PlanTextShader.h"
#include "render/shaders/PlantSymbolShader.h"
#include "render/shaders/TextUIShader.h"
#include "render/shaders/LineStripZShader.h"
#include "render/shaders/LumPixelShader.h"
#include "render/shaders/LumSceneShader.h"
#include "render/shaders/MedianShader.h"
#include "render/shaders/MeshAccentShader.h"
#include "render/shaders/MeshDecalShader.h"
#include "render/shaders/MeshDepthShader.h"
#include "render/shaders/MeshGrassBlockerShader.h"
#include "render/shaders/GrassGenShader.h"
#include "render/shaders/GrassInstShader.h"
#include "render/shaders/GrassMapTileShader.h"
#include "render/shaders/MeshLitShader.h"
#include "render/shaders/MeshPSBlendShader.h"
#include "render/shaders/MeshPSDepthShader.h"
#include "render/shaders/MeshShader.h"
#include "render/shaders/MeshSnowDepthShader.h"
#include "render/shaders/MoonShader.h"
#include "render/shaders/PictureShader.h"
#include "render/shaders/PlanGradientShader.h"
#include "render/shaders/PlanGridShader.h"
#include "render/shaders/PlanQuadShader.h"
#include "render/shaders/PlanShapeShader.h"
#include "render/shaders/PlanWideLineShader.h"
#include "render/shaders/PlantDepthShader.h"
#include "render/shaders/PlantShader.h"
#include "render/shaders/RenderStyleShader.h"
#include "render/shaders/Resolve360Shader.h"
#include "render/shaders/ResolveShader.h"
#include "render/shaders/SSAOShader.h"
#include "render/shaders/ShaderTableClasses.h"
#include "render/shaders/SelLineShader.h"
#include "render/shaders/SharpenShader.h"
#include "render/shaders/SkirtShader.h"
#include "render/shaders/SkinDepthShader.h"
#include "render/shaders/SkinShaderBase.h"
#include "render/shaders/PlanSkinShaderBase.h"
#include "render/shaders/SkydomeShader.h"
#include "render/shaders/SkylineShader.h"
#include "render/shaders/PolyUIShader.h"
#include "render/shaders/SpriteUIShader.h"
#include "render/shaders/SunLightShader.h"
#include "render/shaders/SunQueryShader.h"
#include "render/shaders/SunShadowShader.h"
#include "render/shaders/TDSunLightShader.h"
#include "render/shaders/TileBaseShader.h"
#include "render/shaders/TileBlockerShader.h"
#include "render/shaders/TileBorderShader.h"
#include "render/shaders/TileRegionShader.h"
#include "render/shaders/TileShader.h"
#include "render/shaders/TileUnblockerShader.h"
#include "render/shaders/TileWideLineShader.h"
#include "render/shaders/TonemapShader.h"
#include "render/shaders/WallDecalShader.h"
#include "render/shaders/CausticsMeshShader.h"
#include "render/shaders/CausticsShader.h"
#include "render/shaders/FireShader.h"
#include "render/shaders/HDPlantDepthShader.h"
#include "render/shaders/HDPlantShader.h"
#include "render/shaders/ParticleShader.h"
#include "render/shaders/WaterCurtainShader.h"
#include "render/shaders/WaterDecalShader.h"
#include "render/shaders/WaterPoolMaskShader.h"
#include "render/shaders/WaterPoolShader.h"
#include "render/shaders/WaterPoolSnowDepthShader.h"
#include "render/shaders/WaterRippleShader.h"
#include "render/shaders/WaterSheetShader.h"
#include "render/shaders/WaterSheetSnowDepthShader.h"
#include "render/shaders/WaterSimShader.h"
#include "render/shaders/WaterSpaShader.h"
#include "render/shaders/WaterStreamShader.h"
#include "render/shaders/WaterStreamSnowDepthShader.h"

#include <cwchar>
#include <sstream>
#include <string>

namespace {
// The table macro expands to one case per slot, so a slot listed twice does not compile and each
// class needs a constructor that takes a row. CreateTableShader uses the result at once, so a slot
// that has a row needs an entry here too.
Shader* NewShaderOfSlot(const ShaderSlot& row)
{
    switch (row.slot) {
#define SODWICK_NEW_SHADER(slot, cls, ...)                                                         \
    case slot:                                                                                     \
        return new cls(row);
        SODWICK_SHADER_TABLE(SODWICK_NEW_SHADER)
#undef SODWICK_NEW_SHADER
    default:
        return nullptr;
    }
}

// Empty parts are dropped but spaces are kept: "A=1;;B;" gives "A=1" and "B". The text must not be
// null; an empty one gives an empty list.
std::vector<std::string> SplitRowList(const char* text)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ';'))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// The braces give depth test, depth write, depth comparison and stencil test, in that order. Each
// assignment replaces the whole descriptor, so the stencil fields have to be set after it; those
// not named keep their defaults.
gpu::DepthStencilDesc DepthStencil(DepthStencilPreset preset)
{
    gpu::DepthStencilDesc d;
    using C = gpu::Comparison;
    switch (preset) {
    case DepthStencilPreset::Off:
        d = {false, false, C::Always, false};
        break;
    case DepthStencilPreset::GBuffer:
        // Every drawn pixel takes the item's reference: the lighting and sky passes test it.
        d = {true, true, C::LessEqual, true};
        // A read mask of 0 turns both sides of the stencil comparison into 0, so what an earlier
        // item left there cannot influence the result.
        d.stencilReadMask = 0;
        d.stencilPass = gpu::StencilOp::Replace;
        break;
    case DepthStencilPreset::TestLtStencilLe:
        d = {true, false, C::Less, true};
        // Direct3D compares the reference with the stored value, in that order: reference 2 passes
        // over a stored 2 or 3 but not over 1. The write mask of 0 leaves the stencil as it was
        // for later passes.
        d.stencilFunc = C::LessEqual;
        d.stencilWriteMask = 0;
        break;
    case DepthStencilPreset::StencilLe:
        // The same stencil rule as above, but without any depth test, for passes that must reach a
        // pixel whatever its depth.
        d = {false, false, C::Always, true};
        d.stencilFunc = C::LessEqual;
        d.stencilWriteMask = 0;
        break;
    case DepthStencilPreset::TestLe:
        d = {true, false, C::LessEqual, false};
        break;
    case DepthStencilPreset::AccentStencil:
        // LessEqual lets a surface pass at the very depth it has already written, which Less would
        // reject. Equal limits the draw to pixels that hold exactly the reference.
        d = {true, false, C::LessEqual, true};
        d.stencilFunc = C::Equal;
        d.stencilWriteMask = 0;
        break;
    case DepthStencilPreset::TestLeWrite:
        d = {true, true, C::LessEqual, false};
        break;
    case DepthStencilPreset::TestLt:
        d = {true, false, C::Less, false};
        break;
    case DepthStencilPreset::TestLtWrite:
        d = {true, true, C::Less, false};
        break;
    case DepthStencilPreset::SkyStencil:
        d = {false, false, C::Always, true};
        d.stencilFunc = C::Equal;
        d.stencilWriteMask = 0;
        break;
    case DepthStencilPreset::StencilClear:
        // Only pixels that hold the reference go back to 0; all others keep their value.
        d = {false, false, C::Always, true};
        d.stencilFunc = C::Equal;
        d.stencilPass = gpu::StencilOp::Zero;
        break;
    case DepthStencilPreset::StencilDecrement:
        // Direct3D writes no depth while the depth test is off, so the test is on with Always:
        // depth is replaced wherever the stencil equals the reference, however near the old
        // surface was. Those pixels then drop by one, from 3 to 2 for reference 3.
        d = {true, true, C::Always, true};
        d.stencilFunc = C::Equal;
        d.stencilPass = gpu::StencilOp::Decrement;
        break;
    // Callers skip this preset and create no state for it; here it would return the plain
    // defaults.
    case DepthStencilPreset::Default:
        break;
    }
    return d;
}

// The G-buffer's targets as the target set binds them: linear depth first, then colour,
// normal, material A and material B.
constexpr uint8_t kGBufferColourBit = 0x2, kGBufferNormalBit = 0x4, kGBufferMaterialABit = 0x8;

gpu::BlendDesc BlendOf(BlendPreset preset)
{
    using B = gpu::Blend;
    gpu::BlendDesc d;
    // Sets the factors for colour and alpha only. The blend operations, the channel mask and the
    // target masks stay at the descriptor's defaults unless a case changes them.
    auto set = [&d](B src, B dest, B srcAlpha, B destAlpha) {
        d.enable = true;
        d.src = src;
        d.dest = dest;
        d.srcAlpha = srcAlpha;
        d.destAlpha = destAlpha;
    };
    switch (preset) {
    // Blending stays off, but no channel is written, so only depth and stencil can change.
    case BlendPreset::NoWrite:
        d.writeMask = 0;
        break;
    case BlendPreset::Alpha:
        set(B::SrcAlpha, B::InvSrcAlpha, B::SrcAlpha, B::InvSrcAlpha);
        break;
    // The alpha factors Zero and One keep the target's alpha, where Alpha above blends it along
    // with the colour.
    case BlendPreset::AlphaKeep:
        set(B::SrcAlpha, B::InvSrcAlpha, B::Zero, B::One);
        break;
    // Colours add up, but both alpha factors are Zero, so the target's alpha becomes 0. Use
    // AdditiveAll where alpha has to add up as well.
    case BlendPreset::Additive:
        set(B::One, B::One, B::Zero, B::Zero);
        break;
    case BlendPreset::AdditiveAll:
        set(B::One, B::One, B::One, B::One);
        break;
    // The target is multiplied by the source colour, and its alpha is kept.
    case BlendPreset::Multiply:
        set(B::Zero, B::SrcColor, B::Zero, B::One);
        break;
    // The target is multiplied by 1 - source in every channel: a source of 0.25 leaves three
    // quarters, 1 leaves nothing and 0 changes nothing.
    case BlendPreset::InverseMultiply:
        set(B::Zero, B::InvSrcColor, B::Zero, B::InvSrcAlpha);
        break;
    // Colours add up while alpha blends by itself: a source alpha of 0.5 over a target alpha of 1
    // gives 0.5 x 0.5 + 1 x 0.5 = 0.75.
    case BlendPreset::Ripple:
        set(B::One, B::One, B::SrcAlpha, B::InvSrcAlpha);
        break;
    // The colour is the same product as in Multiply, but the target's alpha ends at 0 instead of
    // being kept.
    case BlendPreset::Darken:
        set(B::DestColor, B::Zero, B::Zero, B::Zero);
        break;
    case BlendPreset::GreenAlpha:
        // 0x2 is green and 0x8 is alpha; red and blue keep what the target holds.
        d.writeMask = 0xA;
        break;
    case BlendPreset::AlphaOnly:
        d.writeMask = 0x8;
        break;
    case BlendPreset::RedOnly:
        d.writeMask = 0x1;
        break;
    case BlendPreset::HairAlpha:
        set(B::SrcAlpha, B::InvSrcAlpha, B::SrcAlpha, B::InvSrcAlpha);
        // Bit n stands for target n, so 0xE covers targets 1 to 3. Linear depth (target 0) and
        // material B (target 4) keep the values of the surface behind.
        d.blendTargets = d.writeTargets = kGBufferColourBit | kGBufferNormalBit | kGBufferMaterialABit;
        break;
    case BlendPreset::FurAlpha:
        set(B::SrcAlpha, B::InvSrcAlpha, B::SrcAlpha, B::InvSrcAlpha);
        // Only the colour target blends. The write targets are not narrowed as they are for
        // HairAlpha.
        d.blendTargets = kGBufferColourBit;
        break;
    default:
        break; // opaque kinds: blending off, every channel written
    }
    return d;
}
} // namespace

// Returns null when the slot has no row or there is no device; otherwise the caller owns the
// shader. Lists and profiles are filled in before Load, so that they are in place when the
// programs are made.
Shader* CreateTableShader(int slot)
{
    const ShaderSlot* row = GetShaderSlot(slot);
    if (!row || !g_Device)
        return nullptr;
    Shader* s = NewShaderOfSlot(*row);
    for (const std::string& include : SplitRowList(row->includes))
        s->includes.push_back(L"data\\shader\\" + Utf8ToWide(include));
    for (const std::string& define : SplitRowList(row->defines)) {
        // Only the first equals sign splits: "A=1" gives A with value 1, "A=B=C" gives A with
        // value B=C, and a bare "A" gets an empty value.
        const size_t eq = define.find('=');
        s->defines.emplace_back(Utf8ToWide(define.substr(0, eq)),
                                eq == std::string::npos ? std::wstring()
                                                        : Utf8ToWide(define.substr(eq + 1)));
    }
    const bool dx11Device = g_Device->deviceClass == 2;
    if (row->flags & kSlotDx11) {
        s->vertexProfile = "vs_5_0";
        s->pixelProfile = "ps_5_0";
    }
    // A row that needs the newer device still gets its object, constant buffer and states on an
    // older one, just no programs, so its slot in the table is filled either way.
    const bool programs = !(row->flags & kSlotDx11) || dx11Device;
    if (!(row->flags & kSlotNotLoaded) && programs)
        s->Load();
    // The not-loaded flag holds back only Load: a compute or second pixel program that the row
    // asks for is still made here.
    if (programs && (row->flags & (kSlotCompute | kSlotSecondPixel))) {
        const ShaderDefines definitions(s->defines.begin(), s->defines.end());
        ShaderIncludes includeFiles;
        // The shader keeps its include paths as wide text, while the device calls below take them
        // as UTF-8.
        for (const std::wstring& include : s->includes)
            includeFiles.push_back(WideToUtf8(include));
        // A class whose Load makes its compute program has it already.
        if ((row->flags & kSlotCompute) && !s->computeProgram)
            s->computeProgram =
                g_Device->CreateComputeShader(s->GetName(), row->computeSource, "CS", &definitions,
                                              &includeFiles, s->computeProfile.c_str());
        // The second program comes from the row's same source text, through the entry point PS2,
        // with the same defines and profile as the first.
        if (row->flags & kSlotSecondPixel)
            s->secondPixelProgram =
                g_Device->CreatePixelShader(s->GetName(), row->source, "PS2", &definitions,
                                            &includeFiles, s->pixelProfile.c_str());
    }
    // A row with 0 bytes leaves the buffer null, which ChildShader::Begin, for one, tests before
    // binding.
    if (row->constantBytes > 0) {
        gpu::BufferDesc desc;
        desc.byteWidth = row->constantBytes;
        desc.bindFlags = gpu::kBindConstantBuffer;
        CheckDx(g_D3DDevice->CreateBuffer(desc, nullptr, &s->constantBuffer), __FILE__, __LINE__);
    }
    if (row->depthStencil != DepthStencilPreset::Default)
        CheckDx(g_D3DDevice->CreateDepthStencilState(DepthStencil(row->depthStencil),
                                                     &s->depthStencilState),
                __FILE__, __LINE__);
    // A failed blend state leaves the default state, as the device treats a null one.
    if (row->blend != BlendPreset::Default &&
        gpu::Failed(g_D3DDevice->CreateBlendState(BlendOf(row->blend), &s->blendState)))
        s->blendState = nullptr;
    // The row's own mask is meant for the newer device when the flag is set; on an older one such
    // a shader gets every purpose bit instead.
    s->purposeMask = (row->flags & kSlotMaskDx11) && !dx11Device ? 0xFFFFFFFFu : row->purposeMask;
    return s;
}

// Can run again on a filled table: each entry is then replaced in turn. The device must exist, as
// its table is used without a test.
void CreateAllShaders()
{
    std::vector<Shader*>& table = g_Device->shaders;
    // Shrinking the vector would drop the pointers beyond the fixed slots without freeing them, so
    // those shaders are deleted first. Growing fills with null, which makes the delete further
    // down harmless on a first run.
    for (size_t i = kShaderSlotCount; i < table.size(); ++i)
        delete table[i];
    table.resize(kShaderSlotCount, nullptr);
    const int* order = ShaderCreationOrder();
    // While nothing has been compiled since this count, the progress display is left alone.
    const uint32_t compiledBefore = g_Device->shadersCompiled;
    for (int n = 0; n < kShaderSlotCount; ++n) {
        const int slot = order[n];
        Shader* s = CreateTableShader(slot);
        // Once something had to be compiled, the count of the table shows how far it is.
        if (RenderProgress* progress = g_Device->compileProgress;
            progress && g_Device->shadersCompiled != compiledBefore) {
            wchar_t text[96];
            std::swprintf(text, 96, L"Compiling shaders: %d of %d", n + 1, kShaderSlotCount);
            progress->SetText(text);
            // After the 50th of 200 shaders this gives 25; the last one gives exactly 100.
            progress->SetPos((n + 1) * 100 / kShaderSlotCount);
            progress->Continue();
        }
        // The replacement is built before the old shader goes, so the table holds the old one
        // while the new one loads. If no shader was made, the slot ends up null.
        delete table[size_t(slot)];
        table[size_t(slot)] = s;
        // The child range includes both ends. The creation order has to place children before
        // their parent: otherwise the parent would adopt null or, on a rebuild, old shaders that
        // this loop deletes later.
        const ShaderSlot* row = GetShaderSlot(slot);
        // The global-illumination parent has children only where their programs exist.
        if (row->kind == ShaderSlotKind::Parent &&
            (!(row->flags & kSlotDx11) || g_Device->deviceClass == 2))
            for (int child = row->firstChild; child <= row->lastChild; ++child)
                s->AdoptChild(table[size_t(child)]);
    }
}
