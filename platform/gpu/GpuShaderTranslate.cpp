/*
 * Translates one stage's SPIR-V into desktop GLSL through SPIRV-Cross and reports the texture
 * pairs and vertex inputs it found. Constant buffers come first: LayoutChecker walks their types
 * recursively and refuses one whose offsets differ from std140. Then HLSL registers are rewritten
 * as GL bindings, with separate ranges where stages would otherwise collide. All of this edits
 * decorations on the compiler object, so it has to happen before the final compile call, which
 * writes the bindings into the text. Every exit after the context exists goes through one cleanup
 * label.
 */
#include "platform/gpu/GpuShaderTranslate.h"

#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuGl.h"

#include <spirv_cross/spirv_cross_c.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace gpu {

// Vertex and compute share the range at 0 and pixel gets the next one, so a vertex b0 and a pixel
// b0 can be bound together.
uint32_t UniformBindingBase(ShaderStage stage)
{
    return stage == ShaderStage::Pixel ? kSlotsPerStage : 0;
}
// The reverse of the uniform ranges: here pixel and compute start at 0 and vertex is moved up.
uint32_t TextureUnitBase(ShaderStage stage)
{
    return stage == ShaderStage::Vertex ? kSlotsPerStage : 0;
}

namespace {
struct Std140
{
    uint32_t align;
    uint32_t size;
};

// Rounds v up to a multiple of a, which must not be 0: RoundUp(20, 16) is 35 / 16 * 16 = 32.
uint32_t RoundUp(uint32_t v, uint32_t a) { return (v + a - 1) / a * a; }

// Recomputes where std140 would place each member and compares that with the offsets stored in the
// SPIR-V. Element and Members call each other for nested structs, and the first mismatch ends the
// walk.
struct LayoutChecker
{
    spvc_compiler compiler;
    const char* shaderName;
    const char* bufferName;

    // Layout of a type without its array dimensions.
    bool Element(spvc_type type, bool rowMajor, Std140* out)
    {
        if (spvc_type_get_basetype(type) == SPVC_BASETYPE_STRUCT) {
            uint32_t end = 0, align = 16;
            if (!Members(type, &end, &align))
                return false;
            *out = {align, RoundUp(end, align)};
            return true;
        }
        // Types narrower than 32 bits count as 4 bytes.
        const uint32_t scalar = std::max(4u, spvc_type_get_bit_width(type) / 8);
        const uint32_t rows = spvc_type_get_vector_size(type);
        const uint32_t columns = spvc_type_get_columns(type);
        if (columns > 1) {
            // Each column (or row, row-major) is padded to a 16-byte vector.
            *out = {16, 16 * (rowMajor ? rows : columns)};
            return true;
        }
        // A float3 gets alignment 16 but size 12, so a float after it may sit at offset 12.
        const uint32_t align = rows == 1 ? scalar : rows == 2 ? 2 * scalar : 4 * scalar;
        *out = {align, rows * scalar};
        return true;
    }

    // Leaves the unrounded end in *end and raises *maxAlign, which callers start at 16. Neither is
    // final when it returns false.
    bool Members(spvc_type type, uint32_t* end, uint32_t* maxAlign)
    {
        // Member names and decorations are looked up by the base type's id, not by that of an
        // array or pointer around it.
        const spvc_type_id baseId = spvc_type_get_base_type_id(type);
        const unsigned n = spvc_type_get_num_member_types(type);
        uint32_t cursor = 0;
        for (unsigned i = 0; i < n; ++i) {
            const spvc_type member = spvc_compiler_get_type_handle(compiler, spvc_type_get_member_type(type, i));
            const bool rowMajor = spvc_compiler_has_member_decoration(compiler, baseId, i, SpvDecorationRowMajor);
            Std140 e;
            if (!Element(member, rowMajor, &e))
                return false;
            uint32_t align = e.align, size = e.size;
            const unsigned dims = spvc_type_get_num_array_dimensions(member);
            if (dims > 0) {
                // Each array element fills whole 16-byte steps: float[4] has stride 16 and takes
                // 64 bytes, so the next member cannot start before 64.
                const uint32_t stride = RoundUp(e.size, 16);
                uint32_t count = 1;
                for (unsigned d = 0; d < dims; ++d)
                    count *= spvc_type_get_array_dimension(member, d);
                unsigned declared = 0;
                if (spvc_compiler_type_struct_member_array_stride(compiler, type, i, &declared) == SPVC_SUCCESS &&
                    declared != stride) {
                    Refuse(baseId, i, "array stride", declared, stride);
                    return false;
                }
                align = 16;
                size = stride * count;
            } else if (spvc_type_get_basetype(member) == SPVC_BASETYPE_STRUCT) {
                align = 16;
            }
            // With a float at 0 the cursor is 4; a float2 then needs RoundUp(4, 8) = 8, so one
            // stored at offset 4 is refused.
            const uint32_t expected = RoundUp(cursor, align);
            unsigned offset = 0;
            spvc_compiler_type_struct_member_offset(compiler, type, i, &offset);
            if (offset != expected) {
                Refuse(baseId, i, "offset", offset, expected);
                return false;
            }
            cursor = expected + size;
            *maxAlign = std::max(*maxAlign, align);
        }
        *end = cursor;
        return true;
    }

    // Only logs; the caller stops the walk by returning false.
    void Refuse(spvc_type_id structId, unsigned member, const char* what, unsigned hlsl, unsigned std140)
    {
        const char* memberName = spvc_compiler_get_member_name(compiler, structId, member);
        LogLine("Shader %s refused: constant buffer %s member %s has HLSL %s %u where std140 needs %u; "
                "align vectors of two on 8 bytes and larger vectors, arrays, structs and matrices on 16",
                shaderName, bufferName, memberName && *memberName ? memberName : "?", what, hlsl, std140);
    }
};

// Each error overwrites the one before, so the log shows the last.
void OnError(void* userdata, const char* error)
{
    *static_cast<std::string*>(userdata) = error;
}

// Upper-cases the name and cuts off trailing digits: "Texcoord12" becomes "TEXCOORD" with index
// 12, and "POSITION" gets index 0. Null text gives an empty name and index 0.
void SplitSemantic(const char* text, Shader::Input* in)
{
    std::string s = text ? text : "";
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    size_t digits = s.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(s[digits - 1])))
        --digits;
    in->index = digits < s.size() ? uint32_t(std::stoul(s.substr(digits))) : 0;
    in->semantic = s.substr(0, digits);
}
} // namespace

// The pairs and inputs are appended before the GLSL is compiled, so *out may be partly filled on
// failure; use it only after kOk.
Result TranslateSpirv(ShaderStage stage, const uint32_t* words, size_t count, const char* name,
                      TranslatedShader* out)
{
    if (!name)
        name = "";
    spvc_context ctx = nullptr;
    if (spvc_context_create(&ctx) != SPVC_SUCCESS)
        return kErrOutOfMemory;
    std::string error;
    spvc_context_set_error_callback(ctx, OnError, &error);
    Result result = kErrFail;
    // Declared up here because C++ does not let a goto jump forward over an initialised variable
    // in the same scope.
    spvc_parsed_ir ir = nullptr;
    spvc_compiler compiler = nullptr;
    spvc_compiler_options options = nullptr;
    spvc_resources resources = nullptr;
    const spvc_reflected_resource* list = nullptr;
    size_t listCount = 0;
    const spvc_combined_image_sampler* combined = nullptr;
    size_t combinedCount = 0;
    spvc_variable_id dummySampler = 0;
    const char* glsl = nullptr;

    if (spvc_context_parse_spirv(ctx, words, count, &ir) != SPVC_SUCCESS ||
        spvc_context_create_compiler(ctx, SPVC_BACKEND_GLSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP, &compiler) != SPVC_SUCCESS ||
        spvc_compiler_create_compiler_options(compiler, &options) != SPVC_SUCCESS)
        goto done;
    spvc_compiler_options_set_uint(options, SPVC_COMPILER_OPTION_GLSL_VERSION, 450);
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
    // Without Vulkan semantics the output uses combined samplers and plain GL bindings; separate
    // shader objects let a stage stand as its own program.
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_VULKAN_SEMANTICS, SPVC_FALSE);
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_SEPARATE_SHADER_OBJECTS, SPVC_TRUE);
    spvc_compiler_install_compiler_options(compiler, options);
    if (spvc_compiler_create_shader_resources(compiler, &resources) != SPVC_SUCCESS)
        goto done;

    // Constant buffers: check the packing, then move each into this stage's binding range.
    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_UNIFORM_BUFFER, &list, &listCount);
    for (size_t i = 0; i < listCount; ++i) {
        LayoutChecker checker{compiler, name, list[i].name};
        uint32_t end = 0, align = 16;
        if (!checker.Members(spvc_compiler_get_type_handle(compiler, list[i].base_type_id), &end, &align)) {
            result = kErrInvalidArg;
            goto done;
        }
        const unsigned slot = spvc_compiler_get_decoration(compiler, list[i].id, SpvDecorationBinding);
        spvc_compiler_set_decoration(compiler, list[i].id, SpvDecorationBinding, UniformBindingBase(stage) + slot);
    }

    // Structured buffers: the unordered-access ones stay at their u-slot, a hidden counter
    // ("name@count") goes beside its buffer's slot and read-only ones to their stage's range
    // (the bindings Context::ApplyStructuredBuffers fills).
    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_STORAGE_BUFFER, &list, &listCount);
    for (size_t i = 0; i < listCount; ++i) {
        const std::string bufferName = list[i].name ? list[i].name : "";
        const unsigned slot = spvc_compiler_get_decoration(compiler, list[i].id, SpvDecorationBinding);
        const size_t at = bufferName.rfind("@count");
        // For "items@count", at is 5 and 5 + 6 is the full length, so it is a counter. The owner
        // must match all five characters; without one the counter's own slot is used. Writable
        // buffers keep their binding, so the order of the list does not matter.
        if (at != std::string::npos && at + 6 == bufferName.size()) {
            unsigned owner = slot;
            for (size_t j = 0; j < listCount; ++j)
                if (list[j].name && bufferName.compare(0, at, list[j].name) == 0 && std::strlen(list[j].name) == at)
                    owner = spvc_compiler_get_decoration(compiler, list[j].id, SpvDecorationBinding);
            spvc_compiler_set_decoration(compiler, list[i].id, SpvDecorationBinding, kBufferSlots + owner);
            continue;
        }
        const spvc_type_id typeId = list[i].base_type_id;
        // The read-only mark may stand on the struct's first member or on the variable itself.
        const bool readOnly =
            spvc_compiler_has_member_decoration(compiler, typeId, 0, SpvDecorationNonWritable) ||
            spvc_compiler_has_decoration(compiler, list[i].id, SpvDecorationNonWritable);
        if (readOnly)
            spvc_compiler_set_decoration(compiler, list[i].id, SpvDecorationBinding,
                                         (stage == ShaderStage::Pixel ? 3 : 2) * kBufferSlots + slot);
    }

    // Textures and samplers become one sampler per pair, each on a unit of this stage's range.
    spvc_compiler_build_dummy_sampler_for_combined_images(compiler, &dummySampler);
    spvc_compiler_build_combined_image_samplers(compiler);
    spvc_compiler_get_combined_image_samplers(compiler, &combined, &combinedCount);
    for (size_t i = 0; i < combinedCount; ++i) {
        Shader::SamplerPair pair;
        // Units count pairs, not textures: t0 read through both s0 and s1 takes two units.
        pair.unit = TextureUnitBase(stage) + uint32_t(i);
        pair.textureSlot = spvc_compiler_get_decoration(compiler, combined[i].image_id, SpvDecorationBinding);
        pair.samplerSlot = combined[i].sampler_id == dummySampler
                               ? kNoSampler
                               : spvc_compiler_get_decoration(compiler, combined[i].sampler_id, SpvDecorationBinding);
        spvc_compiler_set_decoration(compiler, combined[i].combined_id, SpvDecorationBinding, pair.unit);
        out->pairs.push_back(pair);
    }

    if (stage == ShaderStage::Vertex) {
        spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_STAGE_INPUT, &list, &listCount);
        for (size_t i = 0; i < listCount; ++i) {
            Shader::Input in;
            SplitSemantic(spvc_compiler_get_decoration_string(compiler, list[i].id, SpvDecorationUserSemantic), &in);
            in.location = spvc_compiler_get_decoration(compiler, list[i].id, SpvDecorationLocation);
            out->inputs.push_back(in);
        }
    }

    if (spvc_compiler_compile(compiler, &glsl) != SPVC_SUCCESS || !glsl || !*glsl)
        goto done;
    // The text belongs to the context, so it is copied before the context is destroyed.
    out->glsl = glsl;
    result = kOk;
done:
    // A refused layout returns kErrInvalidArg and was already logged with its member, so only
    // other failures are logged here.
    if (result == kErrFail)
        LogLine("Shader %s: SPIR-V could not be translated: %s", name, error.c_str());
    // Frees the parsed code, compiler, options and resource lists together.
    spvc_context_destroy(ctx);
    return result;
}

} // namespace gpu
