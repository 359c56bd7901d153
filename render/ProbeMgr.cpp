#include "render/ProbeMgr.h"

#include "core/CheckDx.h"
#include "objects/DesignHost.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"
#include "render/CubeTexture.h"
#include "render/Device.h"
#include "render/RenderContext.h"
#include "render/shaders/CalcSpecularShader.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int kCalcSpecularSlot = 141;
} // namespace

ProbeMgr::ProbeMgr() = default;

ProbeMgr::~ProbeMgr()
{
    for (gpu::TextureView** v : {&m_day, &m_night, &m_sunrise, &m_black, &m_preview})
        gpu::SafeRelease(*v);
}

void ProbeMgr::Release()
{
    captureState = 0;
    hasPreviousSet = false;
}

const wchar_t* ProbeMgr::DefaultMapForHour(float hour)
{
    const int h = std::clamp(std::isfinite(hour) ? int(hour) : 12, 0, 23);
    if (h <= 5 || h >= 19)
        return L"data\\sky\\default_env_night.dds";
    if (h == 6 || h == 18)
        return L"data\\sky\\default_env_sunrise.dds";
    return L"data\\sky\\default_env_day.dds";
}

gpu::TextureView* ProbeMgr::FixedCube(gpu::TextureView*& slot, const wchar_t* path)
{
    if (!slot)
        if (CubeTexture* cube = TheDesignHost().LoadCubeTexture(path, 0); cube && cube->view) {
            slot = cube->view;
            slot->AddRef();
        }
    return slot;
}

gpu::TextureView* ProbeMgr::GetEnvironmentMap(const RenderContext& context)
{
    if (context.purpose == 16)
        return FixedCube(m_black, L"data\\default\\black_cube.dds");
    if (context.purpose == 32)
        return FixedCube(m_preview, L"data\\default\\previewenv.dds");
    const wchar_t* path = DefaultMapForHour(context.lighting.hour);
    gpu::TextureView*& slot = path == DefaultMapForHour(0) ? m_night : path == DefaultMapForHour(6) ? m_sunrise : m_day;
    if (!slot)
        slot = LoadDefaultMap(path);
    return slot;
}

gpu::TextureView* ProbeMgr::LoadDefaultMap(const std::wstring& path)
{
    CubeTexture* cube = TheDesignHost().LoadCubeTexture(path, kCubeHdr);
    if (!cube || !cube->view)
        return nullptr;
    gpu::TextureView* loaded = cube->view;
    auto* prefilter = g_Device ? static_cast<CalcSpecularShader*>(g_Device->GetShader(kCalcSpecularSlot)) : nullptr;
    const uint32_t edge = uint32_t(std::max(faceSize, 1)), mips = uint32_t(std::clamp(mipCount, 1, 16));
    if (!prefilter || g_Device->deviceClass != 2 || cube->width != edge || uint32_t(cube->mipLevels) != mips) {
        loaded->AddRef();
        return loaded;
    }
    // The probe set's filtered cube: six array items of every level, each level writable.
    gpu::TextureDesc desc;
    desc.width = desc.height = edge;
    desc.mipLevels = mips;
    desc.arraySize = 6;
    desc.format = gpu::Format::R11G11B10_Float;
    desc.bindFlags = gpu::kBindShaderResource | gpu::kBindUnorderedAccess;
    gpu::Texture2D* filtered = nullptr;
    std::vector<gpu::TextureView*> levels(mips, nullptr);
    gpu::Texture2D* result = nullptr;
    gpu::TextureView* resultView = nullptr;
    gpu::Result r = g_D3DDevice->CreateTexture2D(desc, nullptr, 0, &filtered);
    CheckDx(r, __FILE__, __LINE__);
    for (uint32_t mip = 0; mip < mips && !gpu::Failed(r); ++mip) {
        r = g_D3DDevice->CreateUnorderedAccessView(filtered, desc.format, mip, &levels[mip]);
        CheckDx(r, __FILE__, __LINE__);
    }
    if (!gpu::Failed(r)) {
        prefilter->Prefilter(filtered, levels.data(), loaded->GetTexture(), loaded, edge, mips);
        desc.bindFlags = gpu::kBindShaderResource;
        desc.miscFlags = gpu::kMiscTextureCube;
        r = g_D3DDevice->CreateTexture2D(desc, nullptr, 0, &result);
        CheckDx(r, __FILE__, __LINE__);
        if (!gpu::Failed(r)) {
            g_D3DContext->CopyTexture(result, filtered);
            r = g_D3DDevice->CreateShaderResourceView(result, desc.format, &resultView);
            CheckDx(r, __FILE__, __LINE__);
        }
    }
    for (gpu::TextureView*& v : levels)
        gpu::SafeRelease(v);
    gpu::SafeRelease(filtered);
    gpu::SafeRelease(result); // the view keeps it
    if (!resultView) {
        loaded->AddRef();
        return loaded;
    }
    return resultView;
}
