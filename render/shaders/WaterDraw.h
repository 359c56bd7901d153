#pragma once

// What the lit water passes share: the shared pictures they read, the sun's shadow constants and
// samplers of the lit passes, and the indexed draw of one referenced surface.
#include <cstdint>

namespace gpu {
class BlendState;
class TextureView;
}
class RenderTarget;
class ResourceRef;
class Shader;
struct WaterGeomRef;
struct WaterSimInputs;

// The view of a shared default picture (DefaultTextures id); null while it has none.
gpu::TextureView* WaterDefaultView(int id);
// The view of a picture of the data folder, loaded into held on first use and kept as long as
// held is (a missing file gives the loader's default picture).
gpu::TextureView* WaterPictureView(ResourceRef& held, const wchar_t* path, uint32_t flags);
// The simulation's state, or the white picture for a surface without one.
gpu::TextureView* WaterSimState(bool hasSim, const WaterSimInputs& sim);
// Pixel constant slot 3 = the sun shadow constants, samplers 0 to 2 = anisotropic wrap,
// anisotropic clamp and the shadow comparison sampler.
void BindWaterLighting();
// One surface: vertex stream 0 of the stride, 32-bit indices, an indexed draw. False when the
// surface has nothing to draw.
bool DrawWaterSurface(const WaterGeomRef& geometry, uint32_t stride);

// The rasterizer entry of the water's snow-depth draws: two-sided, slope-scaled depth bias 2.0
// in the sun shadow, spot-light shadow and snow depth renders, 3.0 in any other.
int WaterSnowDepthRasterEntry(uint32_t purpose);
// Programs, layout, triangle list, the shader's depth-stencil (reference 0) and blend states and
// the device's rasterizer state of the entry: how every water pass begins.
void BindWaterPass(Shader& shader, int rasterEntry);
// Uploads the block into the shader's constant buffer when it differs from cache (which then
// holds it) and binds the buffer at the slot of both stages, or of the pixel stage alone.
void UploadWaterConstants(Shader& shader, void* cache, const void* block, uint32_t bytes, uint32_t slot,
                          bool pixelOnly = false);
// How a water pass that draws its own queue begins: null with nothing queued, out of its pass or
// without a target; else its programs are reloaded when changed and the target is returned.
RenderTarget* BeginWaterDraw(Shader& shader);
// The lit passes' states: BindWaterPass, BindWaterLighting and the target's HDR colour with its
// depth.
void BindLitWaterPass(Shader& shader, int rasterEntry, RenderTarget& target);
// The copy of the lit scene the surfaces refract, into the target's second HDR buffer; false
// without the copy shader.
bool CopyWaterRefraction(RenderTarget& target);
// The sun's four shadow cascades into four consecutive entries of a resource list.
void SetWaterCascades(gpu::TextureView** at);
// Unbinds the first count pixel resources a pass bound.
void ClearWaterResources(uint32_t count);
// The simulation's state (WaterSimState) at a pixel resource slot.
void BindWaterSimState(uint32_t slot, gpu::TextureView* state);
// Colour blended by the water's alpha, the target's alpha left at zero: streams and foam.
gpu::BlendState* CreateWaterOverBlend();
