#pragma once

// Base of every shader object of the device's table: one vertex and one pixel program compiled
// from an HLSL file below data/shader, their input layout and states, and two pools of
// per-draw items. Drawers take an item, fill it and queue it; the renderer calls Draw when it
// reaches the shader's slot and Flush at the end of the render, which sends the items back to
// the free pool.
#include "platform/gpu/GpuTypes.h"
#include "render/shaders/ShaderItemList.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ShaderItem;

constexpr int kMaxInputElements = 16;

class Shader
{
public:
    explicit Shader(const std::wstring& sourcePath);
    virtual ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    virtual void PrepareFrame();
    virtual void Flush();
    virtual void Draw() = 0;
    virtual int GetIndex() const = 0;
    virtual int GetFirstChildIndex() const { return -1; }
    // The source's file name without folder and extension, unless a class names itself.
    virtual std::wstring GetName() const;
    virtual void QueueItem(ShaderItem* item);
    virtual bool IsInPass() const;
    virtual ShaderItem* CreateItem() { return nullptr; }
    virtual void Load();
    // Fills up to kMaxInputElements elements; 0: the shader reads no vertex input.
    virtual int GetInputLayout(gpu::InputElement* elements) const;
    virtual void RecycleItems();

    // Reloads changed sources in source mode, once per activation of the program.
    void CheckReload();
    // The full-screen copy: source into target at size (a temporary context when the current
    // one differs), through the screen quad and sampler 5.
    void DrawScreenQuad(gpu::TextureView* target, gpu::TextureView* source, const int32_t size[2]);
    // A free item, or a new one from CreateItem.
    ShaderItem* TakeItem();
    // Makes the child list: each child's parent becomes this shader.
    void AdoptChild(Shader* child);

    // Binds programs, layout, states, the rasterizer state without culling and the constant
    // buffer at slot 1 of both stages: what every screen pass does first.
    void BindScreenPass(gpu::Topology topology);
    // The device's sampler of the current quality set.
    static gpu::SamplerState* Sampler(int index);
    void UploadConstants(const void* data, uint32_t bytes);
    // Compiles "CS" of the compute source anew (logged), replacing the compute program.
    void ReloadComputeProgram(const std::wstring& computePath);

    gpu::Shader* vertexProgram = nullptr;
    gpu::Shader* pixelProgram = nullptr;
    std::string vertexProfile = "vs_4_0";
    std::string pixelProfile = "ps_4_0";
    std::string computeProfile = "cs_5_0";
    gpu::Buffer* constantBuffer = nullptr;
    gpu::InputLayout* inputLayout = nullptr;
    gpu::DepthStencilState* depthStencilState = nullptr;
    gpu::BlendState* blendState = nullptr;
    ShaderItemList queued;
    ShaderItemList freeItems;
    float reloadStamp = 0;
    std::wstring sourcePath;
    std::vector<std::pair<std::wstring, int64_t>> dependencies;
    std::vector<std::wstring> includes;
    std::vector<std::pair<std::wstring, std::wstring>> defines;
    std::vector<Shader*> children;
    Shader* parent = nullptr;
    uint32_t purposeMask = 0xFFFFFFFFu;
    // Programs beyond the pair, for the classes that have them ("CS", "PS2").
    gpu::Shader* computeProgram = nullptr;
    gpu::Shader* secondPixelProgram = nullptr;
};

// The modification time of a data file, 0 when it cannot be read.
int64_t ShaderFileTime(const std::wstring& path);
