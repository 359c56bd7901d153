/*
 * Records what is bound and turns it into OpenGL calls when something is drawn. Most setters store
 * the object with a reference in one shared State and raise a dirty flag; constant buffers,
 * viewport and scissor go to GL at once. A draw runs Apply, which sends the flagged groups, then
 * issues the GL command, with a memory barrier when shaders may have written storage. Dispatch
 * takes a shorter path with a pipeline of its own and raises the flags it disturbs. Framebuffers,
 * program pipelines and vertex arrays are made on first need and reused.
 */
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuDrawCount.h"

#include "platform/gpu/GpuBlendState.h"
#include "platform/gpu/GpuBuffer.h"
#include "platform/gpu/GpuDepthStencilState.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuGl.h"
#include "platform/gpu/GpuInputLayout.h"
#include "platform/gpu/GpuQuery.h"
#include "platform/gpu/GpuRasterizerState.h"
#include "platform/gpu/GpuSamplerState.h"
#include "platform/gpu/GpuShader.h"
#include "platform/gpu/GpuShaderTranslate.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/GpuTextureView.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace {
// One plain counter for the contexts of the whole process. Clears and dispatches are not counted.
uint64_t g_gpuDrawCalls = 0;
} // namespace

namespace gpu {

namespace {
// Vertex, pixel and compute. A ShaderStage value indexes the per-stage arrays directly, so its
// values must stay below this number.
constexpr uint32_t kStages = 3;

// The table follows the order of the StencilOp values; the mask keeps the index within its eight
// entries.
GLenum GlStencilOp(StencilOp op)
{
    static const GLenum kOps[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
    return kOps[uint32_t(op) & 7];
}
// When the cache reaches this size ApplyFramebuffer empties it completely and does not pick single
// entries to drop.
constexpr size_t kMaxCachedFramebuffers = 64;

// Keeps a reference on what is bound, as the renderer may release an object while it is.
template <class T> void Hold(T*& slot, T* value)
{
    // Binding the same object again leaves its reference count alone.
    if (slot == value)
        return;
    // The new object gains its reference before the old one loses its own, in case the old object
    // held the last reference to the new one.
    if (value)
        value->AddRef();
    if (slot)
        slot->Release();
    slot = value;
}

// The arguments GL wants for one vertex attribute; integer selects the call that hands values to
// the shader unconverted.
struct VertexFormat
{
    GLint size;
    GLenum type;
    bool normalized;
    bool integer;
};

// Returns false, with v untouched, for a format that cannot feed a vertex attribute.
bool VertexFormatOf(Format f, VertexFormat* v)
{
    switch (f) {
    case Format::R32G32B32A32_Float: *v = {4, GL_FLOAT, false, false}; return true;
    case Format::R32G32B32_Float: *v = {3, GL_FLOAT, false, false}; return true;
    case Format::R32G32_Float: *v = {2, GL_FLOAT, false, false}; return true;
    case Format::R32_Float: *v = {1, GL_FLOAT, false, false}; return true;
    case Format::R16G16B16A16_Float: *v = {4, GL_HALF_FLOAT, false, false}; return true;
    case Format::R16G16_Float: *v = {2, GL_HALF_FLOAT, false, false}; return true;
    case Format::R8G8B8A8_Unorm: *v = {4, GL_UNSIGNED_BYTE, true, false}; return true;
    // GL accepts GL_BGRA in place of a component count to swap red and blue; it requires
    // normalized data, which this entry has.
    case Format::B8G8R8A8_Unorm: *v = {GL_BGRA, GL_UNSIGNED_BYTE, true, false}; return true;
    case Format::R8G8B8A8_Uint: *v = {4, GL_UNSIGNED_BYTE, false, true}; return true;
    case Format::R32_Uint: *v = {1, GL_UNSIGNED_INT, false, true}; return true;
    default: return false;
    }
}

// Indexed by the enumerator's value without a range check, like the two tables below: a new value
// needs its entry at the same position.
GLenum GlBlend(Blend b)
{
    static const GLenum table[] = {GL_ZERO, GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_COLOR,
                                   GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR,
                                   GL_ONE_MINUS_DST_COLOR};
    return table[uint32_t(b)];
}
GLenum GlBlendOp(BlendOp op)
{
    static const GLenum table[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX};
    return table[uint32_t(op)];
}
GLenum GlTopology(Topology t)
{
    static const GLenum table[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_LINES, GL_LINE_STRIP, GL_POINTS};
    return table[uint32_t(t)];
}

// A part view attaches its one item at its level; a whole view its texture's level 0.
void AttachColour(GLuint fbo, GLenum attachment, TextureView* view)
{
    // A null view gives name 0, which detaches whatever the attachment held.
    const GLuint name = view ? view->GetTexture()->GlName() : 0;
    if (view && view->SliceCount() > 0)
        glNamedFramebufferTextureLayer(fbo, attachment, name, GLint(view->MipLevel()), GLint(view->FirstSlice()));
    else
        glNamedFramebufferTexture(fbo, attachment, name, 0);
}

// The size of the level a target view draws into.
void TargetSize(const TextureView* view, GLint* width, GLint* height)
{
    // A texture 256 wide is 32 wide at level 3. The lower bound of 1 covers a short side that has
    // run out: 4 >> 3 is 0.
    const TextureDesc& d = view->GetTexture()->Desc();
    *width = std::max(1, GLint(d.width >> view->MipLevel()));
    *height = std::max(1, GLint(d.height >> view->MipLevel()));
}

// Attaches level 0. The colour attachment passed in counts only for colour views: a depth view
// chooses its own, so the caller may pass GL_NONE for it.
void AttachView(GLuint fbo, GLenum colourAttachment, TextureView* view)
{
    GlFormat gf;
    GlFormatOf(view->GetTexture()->Desc().format, &gf);
    GLenum attachment = colourAttachment;
    if (view->GetKind() == TextureView::Kind::DepthStencil)
        attachment = gf.stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    glNamedFramebufferTexture(fbo, attachment, view->GetTexture()->GlName(), 0);
}
} // namespace

// What the setters bound, next to what GL last received. Object pointers are stored through Hold
// and own a reference, which ClearState gives back. The dirty flags start true, so the first draw
// sends each group.
struct Context::State
{
    TextureView* targets[kMaxRenderTargets] = {};
    uint32_t targetCount = 0;
    TextureView* depth = nullptr;
    bool framebufferDirty = true;
    // Keyed by the views' Serial values: targets in slot order, then depth, with 0 for an empty
    // place.
    std::map<std::vector<uint64_t>, GLuint> framebuffers;
    // A scratch framebuffer for the clears, so that clearing a view leaves the bound targets
    // alone.
    GLuint clearFramebuffer = 0;

    RasterizerState* raster = nullptr;
    DepthStencilState* depthState = nullptr;
    // Goes to GL in the same call as the stencil function, so it shares depthDirty.
    uint32_t stencilRef = 0;
    BlendState* blend = nullptr;
    bool rasterDirty = true, depthDirty = true, blendDirty = true;

    InputLayout* layout = nullptr;
    Buffer* vertexBuffers[kMaxVertexBuffers] = {};
    uint32_t strides[kMaxVertexBuffers] = {};
    uint32_t offsets[kMaxVertexBuffers] = {};
    Buffer* indexBuffer = nullptr;
    Format indexFormat = Format::R32_Uint;
    // In bytes. It is not part of the vertex array and is added to the index position in each
    // draw.
    uint32_t indexOffset = 0;
    Topology topology = Topology::TriangleList;
    // Covers the layout, the vertex buffers and the index buffer.
    bool inputDirty = true;
    // For draws without an input layout: core GL needs some vertex array bound even when no
    // attribute is read.
    GLuint emptyVao = 0;

    Shader* shaders[kStages] = {};
    // Keyed by the GL names of the vertex and pixel programs, 0 for a missing one.
    std::map<std::pair<GLuint, GLuint>, GLuint> pipelines;
    // A single object whose compute stage is replaced at each dispatch.
    GLuint computePipeline = 0;
    bool programDirty = true;

    // One set shared by draws and dispatches. It has no dirty flag, as ApplyUnorderedAccess sends
    // the occupied slots each time.
    TextureView* unordered[kSlotsPerStage] = {};
    Buffer* storage[kSlotsPerStage] = {};
    // The image units and storage-buffer bindings GL holds something in (bit per slot): only
    // those are touched again, so slots beyond the driver's units never are unless used.
    uint32_t glImages = 0, glStorage = 0;
    // Already bound in GL by the setter; kept here for the references.
    Buffer* constants[kStages][kSlotsPerStage] = {};
    // Structured buffers read per stage, and the bindings GL holds them and the counters in.
    Buffer* readBuffers[kStages][kBufferSlots] = {};
    // The zeros match GL's initial bindings. Invalidate fills the array with ~0u, which forces the
    // bindings out again.
    GLuint glBuffers[4 * kBufferSlots] = {};
    // Unordered-access buffers are bound: a draw's pixel programs may have written them.
    bool storageWritten = false;
    TextureView* resources[kStages][kSlotsPerStage] = {};
    SamplerState* samplers[kStages][kSlotsPerStage] = {};
    // Stands for textures and samplers together, and is raised by a change of shader too.
    bool texturesDirty = true;
};

// Calls GL immediately, so a GL context must be current here, as it must in the destructor.
Context::Context(Device* device) : m_device(device), m_state(std::make_unique<State>())
{
    glCreateFramebuffers(1, &m_state->clearFramebuffer);
}

Context::~Context()
{
    // Gives back the references and unbinds the constant buffers while the state still exists.
    // Vertex arrays of input layouts are not deleted here; they are kept in the layouts.
    ClearState();
    State& s = *m_state;
    for (auto& [key, fbo] : s.framebuffers)
        glDeleteFramebuffers(1, &fbo);
    for (auto& [key, pipeline] : s.pipelines)
        glDeleteProgramPipelines(1, &pipeline);
    if (s.computePipeline)
        glDeleteProgramPipelines(1, &s.computePipeline);
    glDeleteFramebuffers(1, &s.clearFramebuffer);
    if (s.emptyVao)
        glDeleteVertexArrays(1, &s.emptyVao);
}

void Context::SetRenderTargets(uint32_t count, TextureView* const* targets, TextureView* depthStencil)
{
    State& s = *m_state;
    count = std::min(count, kMaxRenderTargets);
    // Runs over the full array, so targets from a longer earlier list are released: after three
    // targets, a call with one empties slots 1 and 2. With a count of 0 the targets pointer is not
    // read and may be null.
    for (uint32_t i = 0; i < kMaxRenderTargets; ++i)
        Hold(s.targets[i], i < count ? targets[i] : nullptr);
    s.targetCount = count;
    Hold(s.depth, depthStencil);
    s.framebufferDirty = true;
}

void Context::ClearRenderTarget(TextureView* target, const float rgba[4])
{
    if (!target)
        return;
    State& s = *m_state;
    // The scratch framebuffer serves both clears. GL limits drawing to the area its attachments
    // share, so a smaller depth texture left here would cut the clear short.
    glNamedFramebufferTexture(s.clearFramebuffer, GL_DEPTH_STENCIL_ATTACHMENT, 0, 0);
    AttachColour(s.clearFramebuffer, GL_COLOR_ATTACHMENT0, target);
    // Needed each time, because ClearDepthStencil sets the draw buffer to GL_NONE.
    glNamedFramebufferDrawBuffer(s.clearFramebuffer, GL_COLOR_ATTACHMENT0);
    // A clear ignores the scissor rectangle and the write mask.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearNamedFramebufferfv(s.clearFramebuffer, GL_COLOR, 0, rgba);
    // The scissor test and the colour mask were changed directly, so the next draw has to send
    // both groups again.
    s.rasterDirty = s.blendDirty = true;
}

void Context::ClearDepthStencil(TextureView* view, bool clearDepth, bool clearStencil, float depth, uint8_t stencil)
{
    if (!view)
        return;
    State& s = *m_state;
    GlFormat gf;
    GlFormatOf(view->GetTexture()->Desc().format, &gf);
    // Removes a colour target left by ClearRenderTarget, whose size could otherwise limit this
    // clear.
    glNamedFramebufferTexture(s.clearFramebuffer, GL_COLOR_ATTACHMENT0, 0, 0);
    glNamedFramebufferTexture(s.clearFramebuffer, GL_DEPTH_STENCIL_ATTACHMENT, 0, 0);
    glNamedFramebufferTexture(s.clearFramebuffer, gf.stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              view->GetTexture()->GlName(), 0);
    glNamedFramebufferDrawBuffer(s.clearFramebuffer, GL_NONE);
    glDisable(GL_SCISSOR_TEST);
    // GL clears obey the depth and stencil write masks, so both are opened first.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    // A combined format is cleared in one call when both parts are asked for. A stencil request on
    // a format without stencil is ignored, and depth alone is then cleared.
    if (clearDepth && clearStencil && gf.stencil)
        glClearNamedFramebufferfi(s.clearFramebuffer, GL_DEPTH_STENCIL, 0, depth, stencil);
    else if (clearDepth)
        glClearNamedFramebufferfv(s.clearFramebuffer, GL_DEPTH, 0, &depth);
    else if (clearStencil && gf.stencil) {
        // GL reads a GLint through the pointer, so the byte is widened first.
        const GLint value = stencil;
        glClearNamedFramebufferiv(s.clearFramebuffer, GL_STENCIL, 0, &value);
    }
    glNamedFramebufferTexture(s.clearFramebuffer, GL_DEPTH_STENCIL_ATTACHMENT, 0, 0);
    glNamedFramebufferTexture(s.clearFramebuffer, GL_DEPTH_ATTACHMENT, 0, 0);
    // The raster group restores the scissor test, the depth group the two write masks.
    s.rasterDirty = s.depthDirty = true;
}

// Sent at once and not recorded, so Invalidate does not bring it back: after outside GL code has
// changed the viewport, the caller sets it again.
void Context::SetViewport(const Viewport& vp)
{
    glViewportIndexedf(0, vp.left, vp.top, vp.width, vp.height);
    glDepthRangeIndexed(0, vp.minDepth, vp.maxDepth);
}

void Context::SetScissor(int left, int top, int right, int bottom)
{
    // Edges become a size. An inverted rectangle, such as left 10 and right 5, gives width 0,
    // since GL refuses negative sizes. Whether the scissor applies at all is up to the rasterizer
    // state.
    glScissorIndexed(0, left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// Null is allowed and means the default description at the next draw; the depth and blend setters
// work the same way.
void Context::SetRasterizerState(RasterizerState* state)
{
    Hold(m_state->raster, state);
    m_state->rasterDirty = true;
}
void Context::SetDepthStencilState(DepthStencilState* state, uint32_t stencilRef)
{
    Hold(m_state->depthState, state);
    m_state->stencilRef = stencilRef;
    m_state->depthDirty = true;
}
void Context::SetBlendState(BlendState* state)
{
    Hold(m_state->blend, state);
    m_state->blendDirty = true;
}

void Context::SetInputLayout(InputLayout* layout)
{
    Hold(m_state->layout, layout);
    m_state->inputDirty = true;
}

void Context::SetVertexBuffers(uint32_t firstSlot, uint32_t count, Buffer* const* buffers, const uint32_t* strides,
                               const uint32_t* offsets)
{
    State& s = *m_state;
    // Slots past the limit are dropped silently, and slots outside the range keep their buffers. A
    // null buffers array unbinds the range; null strides or offsets count as 0.
    for (uint32_t i = 0; i < count && firstSlot + i < kMaxVertexBuffers; ++i) {
        Hold(s.vertexBuffers[firstSlot + i], buffers ? buffers[i] : nullptr);
        s.strides[firstSlot + i] = strides ? strides[i] : 0;
        s.offsets[firstSlot + i] = offsets ? offsets[i] : 0;
    }
    s.inputDirty = true;
}

void Context::SetIndexBuffer(Buffer* buffer, Format format, uint32_t offset)
{
    State& s = *m_state;
    Hold(s.indexBuffer, buffer);
    // The draws treat a format other than R16_Uint as 32-bit indices.
    s.indexFormat = format;
    s.indexOffset = offset;
    s.inputDirty = true;
}

// Needs no dirty flag, because the topology is an argument of each GL draw call.
void Context::SetTopology(Topology t) { m_state->topology = t; }

void Context::SetShader(ShaderStage stage, Shader* shader)
{
    Hold(m_state->shaders[uint32_t(stage)], shader);
    // The texture units come from the shader's own sampler pairs, so a new shader needs its
    // textures bound again even when the views have not changed.
    m_state->programDirty = m_state->texturesDirty = true;
}

void Context::SetConstantBuffers(ShaderStage stage, uint32_t firstSlot, uint32_t count, Buffer* const* buffers)
{
    State& s = *m_state;
    for (uint32_t i = 0; i < count && firstSlot + i < kSlotsPerStage; ++i) {
        Buffer* b = buffers ? buffers[i] : nullptr;
        Hold(s.constants[uint32_t(stage)][firstSlot + i], b);
        // Each stage has its own range of uniform bindings, so the same slot in two stages does
        // not collide. A null buffer unbinds the slot.
        glBindBufferBase(GL_UNIFORM_BUFFER, UniformBindingBase(stage) + firstSlot + i, b ? b->m_name : 0);
    }
}

void Context::SetShaderResources(ShaderStage stage, uint32_t firstSlot, uint32_t count, TextureView* const* views)
{
    State& s = *m_state;
    for (uint32_t i = 0; i < count && firstSlot + i < kSlotsPerStage; ++i)
        Hold(s.resources[uint32_t(stage)][firstSlot + i], views ? views[i] : nullptr);
    s.texturesDirty = true;
}

void Context::SetSamplers(ShaderStage stage, uint32_t firstSlot, uint32_t count, SamplerState* const* samplers)
{
    State& s = *m_state;
    for (uint32_t i = 0; i < count && firstSlot + i < kSlotsPerStage; ++i)
        Hold(s.samplers[uint32_t(stage)][firstSlot + i], samplers ? samplers[i] : nullptr);
    s.texturesDirty = true;
}

void Context::SetUnorderedAccessViews(uint32_t firstSlot, uint32_t count, TextureView* const* views)
{
    State& s = *m_state;
    for (uint32_t i = 0; i < count && firstSlot + i < kSlotsPerStage; ++i) {
        TextureView* v = views ? views[i] : nullptr;
        // A view of another kind is stored as null, which empties the slot.
        Hold(s.unordered[firstSlot + i], v && v->GetKind() == TextureView::Kind::UnorderedAccess ? v : nullptr);
    }
}

void Context::SetUnorderedAccessBuffers(uint32_t firstSlot, uint32_t count, Buffer* const* buffers)
{
    State& s = *m_state;
    for (uint32_t i = 0; i < count && firstSlot + i < kSlotsPerStage; ++i) {
        Buffer* b = buffers ? buffers[i] : nullptr;
        // A buffer made without the unordered-access flag empties the slot in the same way.
        Hold(s.storage[firstSlot + i], b && (b->Desc().bindFlags & kBindUnorderedAccess) ? b : nullptr);
    }
}

void Context::ApplyUnorderedAccess()
{
    State& s = *m_state;
    for (uint32_t slot = 0; slot < kSlotsPerStage; ++slot) {
        // The masks hold one bit per slot in 32 bits, so kSlotsPerStage must not exceed 32.
        const uint32_t bit = 1u << slot;
        if (TextureView* v = s.unordered[slot]) {
            GlFormat gf;
            GlFormatOf(v->GetFormat(), &gf);
            const TextureDesc& d = v->GetTexture()->Desc();
            // Arrays and cubes are bound with their layers together, so the shader picks the
            // layer; otherwise the single layer 0 is bound.
            const bool layered = d.arraySize > 1 || (d.miscFlags & kMiscTextureCube);
            glBindImageTexture(slot, v->GetTexture()->GlName(), GLint(v->MipLevel()), layered ? GL_TRUE : GL_FALSE, 0,
                               GL_READ_WRITE, gf.internal);
            s.glImages |= bit;
        } else if (s.glImages & bit) {
            // The call takes a format even when it unbinds, so a valid one is passed along with
            // texture 0.
            glBindImageTexture(slot, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_R32F);
            s.glImages &= ~bit;
        }
        if (Buffer* b = s.storage[slot]) {
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, slot, b->m_name);
            s.glStorage |= bit;
        } else if (s.glStorage & bit) {
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, slot, 0);
            s.glStorage &= ~bit;
        }
    }
}

// The compute program to run with the bound views: the shader's own when every image format
// it declares is the bound view's, else (made once) a copy with the formats rewritten.
unsigned Context::ComputeProgramFor(Shader* cs)
{
    TextureView* const* bound = m_state->unordered;
    const std::string& glsl = cs->Glsl();
    std::string key;
    bool differs = false;
    // Builds a key from the format each image will have, for example "rgba8,r32f,". An empty slot,
    // a slot out of range or a format without a name keeps what the shader declares.
    for (const Shader::Image& image : cs->Images()) {
        const TextureView* v = image.slot < kSlotsPerStage ? bound[image.slot] : nullptr;
        const char* wanted = v ? ImageFormatName(v->GetFormat()) : nullptr;
        const std::string declared = glsl.substr(image.formatAt, image.formatLength);
        const std::string name = wanted ? wanted : declared;
        differs = differs || name != declared;
        key += name + ",";
    }
    if (!differs)
        return cs->m_program;
    // The same combination of formats is compiled once for each shader.
    if (auto it = cs->m_variants.find(key); it != cs->m_variants.end())
        return it->second;
    std::string text = glsl;
    // Back to front, so earlier positions stay valid.
    const std::vector<Shader::Image>& images = cs->Images();
    // Replacing r32f by rgba16f moves the text behind it by three characters. Going backwards
    // leaves the remaining positions valid, provided Images() lists them in the order of the text.
    for (size_t i = images.size(); i-- > 0;) {
        const TextureView* v = images[i].slot < kSlotsPerStage ? bound[images[i].slot] : nullptr;
        if (const char* wanted = v ? ImageFormatName(v->GetFormat()) : nullptr)
            text.replace(images[i].formatAt, images[i].formatLength, wanted);
    }
    const char* source = text.c_str();
    // Compiles and links a separable program in one step, the kind a program pipeline can take.
    GLuint program = glCreateShaderProgramv(GL_COMPUTE_SHADER, 1, &source);
    GLint linked = 0;
    if (program)
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A rejected copy is logged and the shader's own program runs in its place.
    if (!linked) {
        char info[1024] = "";
        if (program)
            glGetProgramInfoLog(program, sizeof info, nullptr, info);
        LogLine("Compute program with image formats %s rejected: %s", key.c_str(), info);
        // GL ignores a delete of name 0, so this also covers a program that was never created.
        glDeleteProgram(program);
        program = cs->m_program;
    }
    // A failure is stored as well, so the compile is not tried again at each dispatch. Such an
    // entry holds the shader's own program and is not a separate GL object.
    cs->m_variants.emplace(key, program);
    return program;
}

void Context::ApplyFramebuffer()
{
    State& s = *m_state;
    if (!s.framebufferDirty)
        return;
    s.framebufferDirty = false;
    std::vector<uint64_t> key;
    for (uint32_t i = 0; i < s.targetCount; ++i)
        key.push_back(s.targets[i] ? s.targets[i]->Serial() : 0);
    // Depth comes last even when absent: two targets without depth give three numbers, the last of
    // them 0.
    key.push_back(s.depth ? s.depth->Serial() : 0);
    auto it = s.framebuffers.find(key);
    if (it == s.framebuffers.end()) {
        // The bound framebuffer may be among those deleted. GL then falls back to framebuffer 0
        // until the bind at the end of this method.
        if (s.framebuffers.size() >= kMaxCachedFramebuffers) {
            for (auto& [k, fbo] : s.framebuffers)
                glDeleteFramebuffers(1, &fbo);
            s.framebuffers.clear();
        }
        GLuint fbo = 0;
        glCreateFramebuffers(1, &fbo);
        GLenum drawBuffers[kMaxRenderTargets];
        GLint width = 0, height = 0;
        for (uint32_t i = 0; i < s.targetCount; ++i) {
            // An empty target keeps its place, so shader output 1 still reaches target 1 when
            // target 0 is missing.
            drawBuffers[i] = GL_NONE;
            if (TextureView* v = s.targets[i]) {
                AttachColour(fbo, GL_COLOR_ATTACHMENT0 + i, v);
                drawBuffers[i] = GL_COLOR_ATTACHMENT0 + i;
                TargetSize(v, &width, &height);
            }
        }
        glNamedFramebufferDrawBuffers(fbo, GLsizei(s.targetCount), drawBuffers);
        if (s.depth) {
            AttachView(fbo, GL_NONE, s.depth);
            width = GLint(s.depth->GetTexture()->Desc().width);
            height = GLint(s.depth->GetTexture()->Desc().height);
        }
        // A framebuffer with nothing attached still rasterises (pixel shaders writing views).
        // Without attachments the viewport and scissor bound the pixels, so the largest size.
        if (width == 0 || height == 0) {
            glGetIntegerv(GL_MAX_FRAMEBUFFER_WIDTH, &width);
            glGetIntegerv(GL_MAX_FRAMEBUFFER_HEIGHT, &height);
        }
        // GL uses this default size only for a framebuffer without attachments.
        glNamedFramebufferParameteri(fbo, GL_FRAMEBUFFER_DEFAULT_WIDTH, std::max(1, width));
        glNamedFramebufferParameteri(fbo, GL_FRAMEBUFFER_DEFAULT_HEIGHT, std::max(1, height));
        it = s.framebuffers.emplace(key, fbo).first;
    }
    // Only the draw binding changes; the read binding stays as it is.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, it->second);
}

void Context::ApplyProgram()
{
    State& s = *m_state;
    if (!s.programDirty)
        return;
    s.programDirty = false;
    Shader* vs = s.shaders[uint32_t(ShaderStage::Vertex)];
    Shader* ps = s.shaders[uint32_t(ShaderStage::Pixel)];
    const auto key = std::make_pair(vs ? vs->m_program : 0u, ps ? ps->m_program : 0u);
    auto it = s.pipelines.find(key);
    // The programs are separable, so a new pair needs just a pipeline object and no linking.
    if (it == s.pipelines.end()) {
        GLuint pipeline = 0;
        glCreateProgramPipelines(1, &pipeline);
        if (vs)
            glUseProgramStages(pipeline, GL_VERTEX_SHADER_BIT, vs->m_program);
        // Without a pixel shader the stage stays empty, as in a pass that writes depth alone.
        if (ps)
            glUseProgramStages(pipeline, GL_FRAGMENT_SHADER_BIT, ps->m_program);
        it = s.pipelines.emplace(key, pipeline).first;
    }
    // GL ignores the bound pipeline while glUseProgram has a program in place, so no other code
    // may leave one current.
    glBindProgramPipeline(it->second);
}

void Context::ApplyVertexInput()
{
    State& s = *m_state;
    if (!s.inputDirty)
        return;
    s.inputDirty = false;
    InputLayout* layout = s.layout;
    if (!layout) {
        // Draws that make their vertices in the shader.
        if (!s.emptyVao)
            glCreateVertexArrays(1, &s.emptyVao);
        // The index buffer binding belongs to the vertex array, so it has to be set on this one
        // too.
        glVertexArrayElementBuffer(s.emptyVao, s.indexBuffer ? s.indexBuffer->m_name : 0);
        glBindVertexArray(s.emptyVao);
        return;
    }
    // The attribute formats are set once for each layout. The buffers change between draws and are
    // attached again further down.
    if (!layout->m_vao) {
        glCreateVertexArrays(1, &layout->m_vao);
        for (const InputLayout::Attribute& a : layout->Attributes()) {
            VertexFormat vf;
            // The attribute stays disabled while the others are still set up. It is logged once,
            // because the vertex array is kept.
            if (!VertexFormatOf(a.format, &vf)) {
                LogLine("Input layout: format %u cannot feed a vertex input", unsigned(a.format));
                continue;
            }
            glEnableVertexArrayAttrib(layout->m_vao, a.location);
            // Integer attributes reach the shader as integers; the other call converts them to
            // floating point.
            if (vf.integer)
                glVertexArrayAttribIFormat(layout->m_vao, a.location, vf.size, vf.type, a.offset);
            else
                glVertexArrayAttribFormat(layout->m_vao, a.location, vf.size, vf.type, vf.normalized, a.offset);
            glVertexArrayAttribBinding(layout->m_vao, a.location, a.slot);
            // The divisor belongs to the buffer slot, so attributes sharing a slot must agree on
            // it. A step rate of 0 is raised to 1, since GL reads a divisor of 0 as per vertex.
            glVertexArrayBindingDivisor(layout->m_vao, a.slot, a.perInstance ? std::max(1u, a.stepRate) : 0);
        }
    }
    const GLuint vao = layout->m_vao;
    // Covers each slot, empty ones included, because this layout's vertex array may still hold
    // buffers from its last use.
    for (uint32_t slot = 0; slot < kMaxVertexBuffers; ++slot) {
        Buffer* b = s.vertexBuffers[slot];
        glVertexArrayVertexBuffer(vao, slot, b ? b->m_name : 0, s.offsets[slot], GLsizei(s.strides[slot]));
    }
    glVertexArrayElementBuffer(vao, s.indexBuffer ? s.indexBuffer->m_name : 0);
    glBindVertexArray(vao);
}

void Context::ApplyTextures()
{
    State& s = *m_state;
    if (!s.texturesDirty)
        return;
    s.texturesDirty = false;
    for (uint32_t stage = 0; stage < kStages; ++stage) {
        Shader* shader = s.shaders[stage];
        // A stage without a shader has no list of units, so what its units held stays bound.
        if (!shader)
            continue;
        // GL joins a texture and a sampler in one unit, so the shader lists the pairs it uses: one
        // texture read through two samplers takes two units.
        for (const Shader::SamplerPair& p : shader->SamplerPairs()) {
            TextureView* view = p.textureSlot < kSlotsPerStage ? s.resources[stage][p.textureSlot] : nullptr;
            SamplerState* sampler = p.samplerSlot < kSlotsPerStage ? s.samplers[stage][p.samplerSlot] : nullptr;
            glBindTextureUnit(p.unit, view ? view->GlName() : 0);
            glBindSampler(p.unit, sampler ? sampler->m_name : 0);
        }
    }
}

// Brings GL up to the recorded state before a draw. ApplyUnorderedAccess has to run before
// ApplyStructuredBuffers, which reads glImages to decide whether the draw needs a barrier
// afterwards. The raster, depth and blend groups follow, each sent only when flagged.
void Context::Apply(bool)
{
    State& s = *m_state;
    m_device->CollectGarbage();
    ApplyFramebuffer();
    ApplyProgram();
    ApplyVertexInput();
    ApplyTextures();
    ApplyUnorderedAccess();
    ApplyStructuredBuffers(false);
    if (s.rasterDirty) {
        s.rasterDirty = false;
        const RasterizerDesc d = s.raster ? s.raster->Desc() : RasterizerDesc{};
        if (d.cull == CullMode::None)
            glDisable(GL_CULL_FACE);
        else {
            glEnable(GL_CULL_FACE);
            glCullFace(d.cull == CullMode::Front ? GL_FRONT : GL_BACK);
        }
        // Winding as seen on screen (rows downward), which the upper-left origin keeps.
        glFrontFace(d.frontCounterClockwise ? GL_CCW : GL_CW);
        glPolygonMode(GL_FRONT_AND_BACK, d.fill == FillMode::Wireframe ? GL_LINE : GL_FILL);
        // The offset is enabled for filled and line polygons alike, so wireframe drawing is biased
        // too.
        if (d.depthBias != 0 || d.slopeScaledDepthBias != 0) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glEnable(GL_POLYGON_OFFSET_LINE);
            glPolygonOffset(d.slopeScaledDepthBias, float(d.depthBias));
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDisable(GL_POLYGON_OFFSET_LINE);
        }
        // The sense is reversed: GL's depth clamp switches clipping at the near and far planes
        // off.
        if (d.depthClip)
            glDisable(GL_DEPTH_CLAMP);
        else
            glEnable(GL_DEPTH_CLAMP);
        if (d.scissor)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
    }
    if (s.depthDirty) {
        s.depthDirty = false;
        const DepthStencilDesc d = s.depthState ? s.depthState->Desc() : DepthStencilDesc{};
        if (d.depthEnable)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        // GL writes no depth while the depth test is off, whatever this mask says.
        glDepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
        glDepthFunc(GlCompare(d.depthFunc));
        if (d.stencilEnable) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GlCompare(d.stencilFunc), GLint(s.stencilRef), d.stencilReadMask);
            glStencilMask(d.stencilWriteMask);
            // GL's order: stencil test failed, depth test failed, both passed.
            glStencilOp(GlStencilOp(d.stencilFail), GlStencilOp(d.stencilDepthFail), GlStencilOp(d.stencilPass));
        } else {
            glDisable(GL_STENCIL_TEST);
        }
    }
    if (s.blendDirty) {
        s.blendDirty = false;
        const BlendDesc d = s.blend ? s.blend->Desc() : BlendDesc{};
        if (d.enable) {
            // This switches blending on for each target, so the exceptions have to come after it.
            // With blendTargets 0x01, target 0 blends and targets 1 to 7 are switched off again.
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GlBlend(d.src), GlBlend(d.dest), GlBlend(d.srcAlpha), GlBlend(d.destAlpha));
            glBlendEquationSeparate(GlBlendOp(d.op), GlBlendOp(d.opAlpha));
            // Independent blending: the targets outside the mask write as they are.
            if (d.blendTargets != 0xFF)
                for (GLuint target = 0; target < 8; ++target)
                    if (!(d.blendTargets & (1u << target)))
                        glDisablei(GL_BLEND, target);
        } else {
            glDisable(GL_BLEND);
        }
        // Bits 0 to 3 are red, green, blue and alpha: a mask of 7 writes colour and keeps the
        // alpha. It sets each target, so the targets to be left unwritten follow.
        glColorMask(d.writeMask & 1, (d.writeMask >> 1) & 1, (d.writeMask >> 2) & 1, (d.writeMask >> 3) & 1);
        if (d.writeTargets != 0xFF)
            for (GLuint target = 0; target < 8; ++target)
                if (!(d.writeTargets & (1u << target)))
                    glColorMaski(target, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    }
}

uint64_t DrawCallCount() { return g_gpuDrawCalls; }

void Context::Draw(uint32_t vertexCount, uint32_t firstVertex)
{
    Apply(false);
    ++g_gpuDrawCalls;
    glDrawArrays(GlTopology(m_state->topology), GLint(firstVertex), GLsizei(vertexCount));
    // Apply has just set this. GL does not order shader writes to images and storage buffers
    // against later reads without a barrier.
    if (m_state->storageWritten)
        glMemoryBarrier(GL_ALL_BARRIER_BITS);
}

void Context::DrawIndexed(uint32_t indexCount, uint32_t firstIndex, int32_t baseVertex)
{
    DrawIndexedInstanced(indexCount, 1, firstIndex, baseVertex, 0);
}

void Context::DrawIndexedInstanced(uint32_t indexCount, uint32_t instances, uint32_t firstIndex, int32_t baseVertex,
                                   uint32_t firstInstance)
{
    Apply(true);
    ++g_gpuDrawCalls;
    const State& s = *m_state;
    const bool wide = s.indexFormat != Format::R16_Uint;
    // GL wants a byte offset: with an index offset of 64, 16-bit indices and first index 10 it is
    // 64 + 10 x 2 = 84.
    const uintptr_t offset = s.indexOffset + uintptr_t(firstIndex) * (wide ? 4 : 2);
    // The offset travels in a pointer argument, which GL reads as a position within the bound
    // index buffer.
    glDrawElementsInstancedBaseVertexBaseInstance(GlTopology(s.topology), GLsizei(indexCount),
                                                  wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                                  reinterpret_cast<const void*>(offset), GLsizei(instances),
                                                  baseVertex, firstInstance);
    if (s.storageWritten)
        glMemoryBarrier(GL_ALL_BARRIER_BITS);
}

void Context::Dispatch(uint32_t x, uint32_t y, uint32_t z)
{
    State& s = *m_state;
    Shader* cs = s.shaders[uint32_t(ShaderStage::Compute)];
    // Without a compute shader the call does nothing.
    if (!cs)
        return;
    m_device->CollectGarbage();
    if (!s.computePipeline)
        glCreateProgramPipelines(1, &s.computePipeline);
    // Set at each dispatch, since the program depends on the formats of the views bound now as
    // well as on the shader.
    glUseProgramStages(s.computePipeline, GL_COMPUTE_SHADER_BIT, ComputeProgramFor(cs));
    glBindProgramPipeline(s.computePipeline);
    // The compute pipeline has taken the place of the graphics one, so the next draw must bind its
    // own again. The texture flag makes the call below run even when nothing changed.
    s.programDirty = s.texturesDirty = true;
    ApplyTextures();
    ApplyUnorderedAccess();
    ApplyStructuredBuffers(true);
    glDispatchCompute(x, y, z);
    // Issued unconditionally, so draws, copies and dispatches that follow see what this one wrote.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    // ApplyTextures has just cleared the flag. Raising it again makes the next draw bind its own
    // textures and samplers.
    s.texturesDirty = true;
}

Result Context::Map(Buffer* buffer, MapKind kind, Mapped* out)
{
    *out = {};
    if (!buffer)
        return kErrInvalidArg;
    GLbitfield access = 0;
    switch (kind) {
    case MapKind::Read: access = GL_MAP_READ_BIT; break;
    case MapKind::Write: access = GL_MAP_WRITE_BIT; break;
    // The old contents are given up, so the driver can supply fresh storage and need not wait for
    // draws that still read the old.
    case MapKind::WriteDiscard: access = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT; break;
    // GL does no waiting at all here: the caller must write only to parts the GPU is not using.
    case MapKind::WriteNoOverwrite: access = GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT; break;
    }
    // Maps the whole buffer whatever part the caller wants; a null pointer from GL becomes
    // kErrInvalidCall.
    out->data = glMapNamedBufferRange(buffer->m_name, 0, buffer->Desc().byteWidth, access);
    out->rowPitch = buffer->Desc().byteWidth;
    return out->data ? kOk : kErrInvalidCall;
}

void Context::Unmap(Buffer* buffer) { glUnmapNamedBuffer(buffer->m_name); }

Result Context::Map(Texture2D* texture, MapKind kind, Mapped* out)
{
    *out = {};
    // Only staging textures can be mapped. The caller gets their copy in main memory, not GL's own
    // storage.
    if (!texture || texture->Desc().usage != Usage::Staging)
        return kErrInvalidArg;
    const uint32_t pitch = texture->Desc().width * FormatBytes(texture->Desc().format);
    // A write map does not fetch the current pixels. Unmap uploads the full picture, so texels the
    // caller leaves alone are sent as they stand in the copy.
    if (kind == MapKind::Read) {
        // A lost device has no pixels to give: the caller hears it from the map.
        const Result read = ReadTexture(texture, texture->m_staging.data(), pitch);
        if (Failed(read))
            return read;
    }
    texture->m_mappedForWrite = kind != MapKind::Read;
    out->data = texture->m_staging.data();
    out->rowPitch = pitch;
    return kOk;
}

void Context::Unmap(Texture2D* texture)
{
    // After a read map there is nothing to send back.
    if (!texture->m_mappedForWrite)
        return;
    texture->m_mappedForWrite = false;
    GlFormat gf;
    GlFormatOf(texture->Desc().format, &gf);
    // Rows are packed without padding. GL's default alignment of 4 would misread rows whose length
    // is not a multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTextureSubImage2D(texture->m_name, 0, 0, 0, texture->Desc().width, texture->Desc().height, gf.format, gf.type,
                        texture->m_staging.data());
}

void Context::UpdateBuffer(Buffer* buffer, const void* data, uint32_t offset, uint32_t bytes)
{
    glNamedBufferSubData(buffer->m_name, offset, bytes, data);
}

bool Context::UpdateTextureRows(Texture2D* texture, uint32_t firstRow, uint32_t rowCount, const void* data,
                                uint32_t rowPitch)
{
    if (!texture || !data || rowCount == 0)
        return false;
    const TextureDesc& desc = texture->Desc();
    const uint32_t texel = FormatBytes(desc.format);
    // The row check subtracts, because firstRow + rowCount could overflow: with height 100 and
    // first row 90, at most 10 rows pass. The pitch must be whole texels, as GL takes the row
    // length in texels.
    if (firstRow >= desc.height || rowCount > desc.height - firstRow || texel == 0 || rowPitch % texel != 0 ||
        rowPitch < desc.width * texel)
        return false;
    GlFormat gf;
    GlFormatOf(desc.format, &gf);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A pitch of 1024 bytes at 4 bytes a texel is a row length of 256.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, int(rowPitch / texel));
    glTextureSubImage2D(texture->m_name, 0, 0, int(firstRow), int(desc.width), int(rowCount), gf.format, gf.type, data);
    // Back to the default, on which the upload in Unmap relies for its tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return true;
}

void Context::ReadBuffer(Buffer* buffer, uint32_t offset, uint32_t bytes, void* dest)
{
    // Waits until the GPU has finished the commands that write this buffer, so it can stall the
    // caller.
    glGetNamedBufferSubData(buffer->m_name, offset, bytes, dest);
}

bool Context::CopySubresource(Texture2D* dest, uint32_t destSubresource, Texture2D* source, uint32_t sourceSubresource)
{
    if (!dest || !source)
        return false;
    const TextureDesc& dd = dest->Desc();
    const TextureDesc& sd = source->Desc();
    // Subresources count the levels of item 0 first, then those of item 1: with 5 levels, number
    // 13 is level 3 of item 2.
    const uint32_t destMip = destSubresource % dd.mipLevels, destItem = destSubresource / dd.mipLevels;
    const uint32_t sourceMip = sourceSubresource % sd.mipLevels, sourceItem = sourceSubresource / sd.mipLevels;
    // Only the item needs a check, since the remainder keeps the level in range.
    if (destItem >= dd.arraySize || sourceItem >= sd.arraySize)
        return false;
    const uint32_t w = std::max(1u, sd.width >> sourceMip), h = std::max(1u, sd.height >> sourceMip);
    // The two levels must have the same size, though the textures may differ: level 1 of a 256
    // square fits level 0 of a 128 square.
    if (w != std::max(1u, dd.width >> destMip) || h != std::max(1u, dd.height >> destMip))
        return false;
    // A cube counts its faces as the depth of the copy, as arrays count their layers.
    glCopyImageSubData(source->m_name, GlTextureTarget(sd), GLint(sourceMip), 0, 0, GLint(sourceItem), dest->m_name,
                       GlTextureTarget(dd), GLint(destMip), 0, 0, GLint(destItem), GLsizei(w), GLsizei(h), 1);
    return true;
}

void Context::CopyResource(Texture2D* dest, Texture2D* source)
{
    const TextureDesc& d = source->Desc();
    const TextureDesc& dd = dest->Desc();
    // Copies just the levels and items both textures have. The extents come from the source, so
    // the destination must be at least as large at each level.
    const uint32_t levels = std::min(d.mipLevels, dd.mipLevels);
    const uint32_t items = std::min(d.arraySize, dd.arraySize);
    for (uint32_t level = 0; level < levels; ++level)
        glCopyImageSubData(source->m_name, GlTextureTarget(d), GLint(level), 0, 0, 0, dest->m_name, GlTextureTarget(dd),
                           GLint(level), 0, 0, 0, GLsizei(std::max(1u, d.width >> level)),
                           GLsizei(std::max(1u, d.height >> level)), GLsizei(items));
}

Result Context::ReadTexture(Texture2D* texture, void* dest, uint32_t rowPitch)
{
    const TextureDesc& d = texture->Desc();
    GlFormat gf;
    const uint32_t bpp = FormatBytes(d.format);
    // Refuses a pitch too small for one row, which would make rows overlap in dest.
    if (!GlFormatOf(d.format, &gf) || bpp == 0 || rowPitch < d.width * bpp)
        return kErrInvalidArg;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, GLint(rowPitch / bpp));
    // Reads level 0 and waits for the GPU. GL will not write past the size given, which is
    // computed in size_t so that a large picture does not overflow 32 bits.
    glGetTextureImage(texture->m_name, 0, gf.format, gf.type, GLsizei(size_t(rowPitch) * d.height), dest);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // The read itself returns nothing, so a lost device is noticed here.
    return m_device->GetDeviceRemovedReason();
}

void Context::Begin(Query* q)
{
    // Only occlusion queries have a beginning; for a fence query this does nothing, and End sets
    // the mark.
    if (q->m_occlusion)
        glBeginQuery(GL_SAMPLES_PASSED, q->m_occlusion);
}

Result Context::GetSamples(Query* q, uint64_t* samples, bool* done)
{
    *done = false;
    *samples = 0;
    if (!q->m_occlusion)
        return kErrInvalidCall;
    GLuint ready = 0;
    // Asks for availability first, because fetching a result that is not ready would block. kFalse
    // tells the caller to come back later.
    glGetQueryObjectuiv(q->m_occlusion, GL_QUERY_RESULT_AVAILABLE, &ready);
    if (!ready)
        return kFalse;
    GLuint64 count = 0;
    glGetQueryObjectui64v(q->m_occlusion, GL_QUERY_RESULT, &count);
    *samples = count;
    *done = true;
    return kOk;
}

void Context::End(Query* q)
{
    if (q->m_occlusion) {
        glEndQuery(GL_SAMPLES_PASSED);
        return;
    }
    // A query may be used again: the old fence goes before a new one takes its place.
    if (q->m_sync)
        glDeleteSync(static_cast<GLsync>(q->m_sync));
    q->m_sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

Result Context::GetData(Query* q, bool flush, bool* done)
{
    *done = false;
    // There is no fence before the first End, so asking earlier is an error.
    if (!q->m_sync)
        return kErrInvalidCall;
    // A timeout of 0 only polls. Without the flush, a fence still waiting in the command queue
    // might not be signalled however often the caller asks.
    switch (glClientWaitSync(static_cast<GLsync>(q->m_sync), flush ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, 0)) {
    case GL_ALREADY_SIGNALED:
    case GL_CONDITION_SATISFIED: *done = true; return kOk;
    case GL_TIMEOUT_EXPIRED: return kFalse;
    // When the wait fails, a lost device is named in preference to the general error.
    default: return m_device->GetDeviceRemovedReason() != kOk ? m_device->GetDeviceRemovedReason() : kErrInvalidCall;
    }
}

void Context::ClearState()
{
    State& s = *m_state;
    SetRenderTargets(0, nullptr, nullptr);
    // The cast is needed because the template deduces its type from both arguments, and a bare
    // nullptr names none.
    Hold(s.raster, static_cast<RasterizerState*>(nullptr));
    Hold(s.depthState, static_cast<DepthStencilState*>(nullptr));
    Hold(s.blend, static_cast<BlendState*>(nullptr));
    Hold(s.layout, static_cast<InputLayout*>(nullptr));
    Hold(s.indexBuffer, static_cast<Buffer*>(nullptr));
    for (uint32_t i = 0; i < kMaxVertexBuffers; ++i)
        Hold(s.vertexBuffers[i], static_cast<Buffer*>(nullptr));
    for (uint32_t i = 0; i < kSlotsPerStage; ++i) {
        Hold(s.unordered[i], static_cast<TextureView*>(nullptr));
        Hold(s.storage[i], static_cast<Buffer*>(nullptr));
    }
    for (uint32_t stage = 0; stage < kStages; ++stage) {
        Hold(s.shaders[stage], static_cast<Shader*>(nullptr));
        // Goes through the setter because constant buffers must also be unbound in GL; the other
        // slots reach GL at the next draw or dispatch.
        SetConstantBuffers(ShaderStage(stage), 0, kSlotsPerStage, nullptr);
        for (uint32_t i = 0; i < kBufferSlots; ++i)
            Hold(s.readBuffers[stage][i], static_cast<Buffer*>(nullptr));
        for (uint32_t i = 0; i < kSlotsPerStage; ++i) {
            Hold(s.resources[stage][i], static_cast<TextureView*>(nullptr));
            Hold(s.samplers[stage][i], static_cast<SamplerState*>(nullptr));
        }
    }
    s.topology = Topology::TriangleList;
    Invalidate();
}

// Makes the next draw send the flagged groups again, for use after other code has changed GL
// state. Constant buffers, viewport and scissor have no flag and are not repeated.
void Context::Invalidate()
{
    State& s = *m_state;
    s.framebufferDirty = s.rasterDirty = s.depthDirty = s.blendDirty = true;
    s.inputDirty = s.programDirty = s.texturesDirty = true;
    // No buffer is expected to have this name, so the comparison in ApplyStructuredBuffers fails
    // and each binding is made anew.
    std::fill(std::begin(s.glBuffers), std::end(s.glBuffers), ~0u);
}

void Context::Flush()
{
    m_device->CollectGarbage();
    glFlush();
}

// Blocks until the GPU is done, with no time limit, unlike WaitForIdle.
void Context::Finish() { glFinish(); }

// Storage bindings of structured buffers: unordered access at the u-slot, its counter at
// kBufferSlots + slot, what a stage reads at 2 x kBufferSlots (vertex, compute) or 3 x
// kBufferSlots (pixel) + slot; the program translation puts each block there.
void Context::ApplyStructuredBuffers(bool compute)
{
    State& s = *m_state;
    // Skips bindings that GL already holds, which makes it cheap to run this for each draw.
    const auto bind = [&s](uint32_t binding, GLuint name) {
        if (s.glBuffers[binding] != name) {
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, name);
            s.glBuffers[binding] = name;
        }
    };
    bool written = false;
    for (uint32_t slot = 0; slot < kBufferSlots; ++slot) {
        Buffer* b = s.storage[slot];
        // Only the counter is bound here; the buffer itself was bound at its slot by
        // ApplyUnorderedAccess. If kBufferSlots were 8, slot 2 would have its counter at 10, its
        // vertex or compute read at 18 and its pixel read at 26.
        bind(kBufferSlots + slot, b ? b->m_counter : 0);
        written = written || b;
        // A dispatch reads at the vertex stage's bindings: the two never run together.
        Buffer* first = s.readBuffers[uint32_t(compute ? ShaderStage::Compute : ShaderStage::Vertex)][slot];
        bind(2 * kBufferSlots + slot, first ? first->m_name : 0);
        // A dispatch empties the pixel bindings, and the next draw puts them back.
        Buffer* pixel = compute ? nullptr : s.readBuffers[uint32_t(ShaderStage::Pixel)][slot];
        bind(3 * kBufferSlots + slot, pixel ? pixel->m_name : 0);
    }
    // Views written by a draw's pixel programs need the same barrier as buffers before a
    // later pass reads them.
    s.storageWritten = written || s.glImages != 0;
}

void Context::SetUnorderedAccessBuffers(uint32_t firstSlot, uint32_t count, Buffer* const* buffers,
                                        const uint32_t* initialCounts)
{
    SetUnorderedAccessBuffers(firstSlot, count, buffers);
    // Sets the record counter of buffers that have one: 0 starts appending from the front again,
    // while kKeepCount goes on from the present count.
    for (uint32_t i = 0; initialCounts && buffers && i < count; ++i)
        if (Buffer* b = buffers[i]; b && b->m_counter && initialCounts[i] != kKeepCount)
            glNamedBufferSubData(b->m_counter, 0, sizeof(uint32_t), &initialCounts[i]);
}

void Context::SetShaderResourceBuffers(ShaderStage stage, uint32_t firstSlot, uint32_t count, Buffer* const* buffers)
{
    State& s = *m_state;
    // The limit is kBufferSlots, not kSlotsPerStage. No flag is raised, because
    // ApplyStructuredBuffers compares these bindings each time.
    for (uint32_t i = 0; i < count && firstSlot + i < kBufferSlots; ++i) {
        Buffer* b = buffers ? buffers[i] : nullptr;
        Hold(s.readBuffers[uint32_t(stage)][firstSlot + i], b && (b->Desc().bindFlags & kBindShaderResource) ? b : nullptr);
    }
}

void Context::CopyStructureCount(Buffer* dest, uint32_t offset, Buffer* source)
{
    // The sum is made in 64 bits so that a huge offset cannot wrap around. A 16-byte destination
    // takes offsets up to 12.
    if (!dest || !source || !source->m_counter || uint64_t(offset) + 4 > dest->Desc().byteWidth)
        return;
    // Makes counts written by earlier shaders visible to the copy.
    glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    glCopyNamedBufferSubData(source->m_counter, dest->m_name, 0, offset, sizeof(uint32_t));
}

void Context::ClearBufferUint(Buffer* buffer, uint32_t value)
{
    // Repeats value over the whole buffer as 32-bit words.
    if (buffer)
        glClearNamedBufferData(buffer->m_name, GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, &value);
}

void Context::ClearUnorderedAccessViewUint(TextureView* view, const uint32_t values[4])
{
    if (!view || view->GetKind() != TextureView::Kind::UnorderedAccess)
        return;
    GlFormat gf;
    if (!GlFormatOf(view->GetFormat(), &gf))
        return;
    // Earlier shader writes to the image must land before the clear, or they could overwrite it.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    // GL refuses floating-point clear data for integer formats, so the two kinds are cleared by
    // different calls.
    const bool integer = gf.format == GL_RED_INTEGER || gf.format == GL_RG_INTEGER || gf.format == GL_RGBA_INTEGER;
    if (integer) {
        glClearTexImage(view->GetTexture()->GlName(), GLint(view->MipLevel()), GL_RGBA_INTEGER, GL_UNSIGNED_INT, values);
    } else {
        // The values are converted as numbers, not reinterpreted as bits: 1 becomes 1.0.
        const float asFloat[4] = {float(values[0]), float(values[1]), float(values[2]), float(values[3])};
        glClearTexImage(view->GetTexture()->GlName(), GLint(view->MipLevel()), GL_RGBA, GL_FLOAT, asFloat);
    }
}

void Context::GenerateMips(TextureView* view)
{
    // With a single level there is nothing to generate.
    if (!view || view->GetTexture()->Desc().mipLevels < 2)
        return;
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    // Works on the view's whole texture, whichever level the view itself names.
    glGenerateTextureMipmap(view->GetTexture()->GlName());
}

Result Context::WaitForIdle(uint32_t timeoutMs)
{
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (!fence)
        return m_device->GetDeviceRemovedReason();
    // GL counts in nanoseconds. 5000 ms is 5,000,000,000, more than 32 bits hold, hence the 64-bit
    // product.
    const GLenum waited = glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(timeoutMs) * 1000000u);
    glDeleteSync(fence);
    // Asked before the wait's own result is looked at, so a lost device is reported as lost and
    // not as hung.
    if (Result lost = m_device->GetDeviceRemovedReason(); Failed(lost))
        return lost;
    if (waited == GL_TIMEOUT_EXPIRED) {
        LogLine("GPU: no answer within %u ms", timeoutMs);
        return kErrDeviceHung;
    }
    return waited == GL_WAIT_FAILED ? kErrDeviceRemoved : kOk;
}

void Context::DrawIndexedInstancedIndirect(Buffer* arguments, uint32_t offset)
{
    // The command is five 32-bit values, 20 bytes: index count, instance count, first index, base
    // vertex and first instance. A buffer too short for them draws nothing.
    if (!arguments || uint64_t(offset) + 20 > arguments->Desc().byteWidth)
        return;
    Apply(true);
    ++g_gpuDrawCalls;
    const State& s = *m_state;
    const bool wide = s.indexFormat != Format::R16_Uint;
    // The arguments may have been written by a shader, so those writes must be visible before GL
    // reads the command.
    glMemoryBarrier(GL_COMMAND_BARRIER_BIT | GL_SHADER_STORAGE_BARRIER_BIT);
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, arguments->m_name);
    // The index buffer's own offset cannot join the command's first index: it must be 0 here.
    glDrawElementsIndirect(GlTopology(s.topology), wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(uintptr_t(offset)));
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
    if (s.storageWritten)
        glMemoryBarrier(GL_ALL_BARRIER_BITS);
}

} // namespace gpu
