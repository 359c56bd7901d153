/*
 * Compiles one HLSL source into SPIR-V with glslang and hands the words back in a new Blob. The
 * target's prefix picks the stage, the defines become a preamble, and parsing pulls in nested
 * files through an Includer that lives for that one compile. Linking and binding assignment
 * follow, then code generation. A step that fails returns at once with its log in *messages and
 * *spirv still null. Between compiles the only shared state is the flag that starts glslang once.
 */
#include "platform/gpu/GpuHlslCompiler.h"

#include "platform/gpu/GpuBlob.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

namespace gpu {

namespace {
std::once_flag g_glslangInit;

bool ReadFile(const std::string& path, std::string* text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text->assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// Direct3D's standard include handler: a quoted name is looked up beside the including file.
bool IncludeBesideFile(const std::string& requested, const std::string& includer, std::string* text,
                       std::string* resolved)
{
    // The path is normalised as text only: "../common.hlsli" asked for by "shaders/sub/a.hlsl"
    // gives "shaders/common.hlsli". An absolute request replaces the folder.
    const std::filesystem::path path = std::filesystem::path(includer).parent_path() / requested;
    *resolved = path.lexically_normal().string();
    return ReadFile(*resolved, text);
}

// Holds the loader by reference, so the HlslSource must outlive it.
class Includer : public glslang::TShader::Includer
{
public:
    Includer(const IncludeLoader& loader, std::string rootPath) : m_loader(loader), m_root(std::move(rootPath)) {}

    IncludeResult* includeLocal(const char* requested, const char* includer, size_t depth) override
    {
        // Includes written in the root file resolve against the root path; deeper ones against the
        // resolved path returned for their parent.
        const std::string from = depth <= 1 || !includer || !*includer ? m_root : includer;
        // On the heap because the IncludeResult only points into the text, which must stay until
        // releaseInclude.
        auto* data = new Loaded();
        const bool found = m_loader ? m_loader(requested, from, &data->text, &data->path)
                                    : IncludeBesideFile(requested, from, &data->text, &data->path);
        if (!found) {
            delete data;
            return nullptr;
        }
        return new IncludeResult(data->path, data->text.data(), data->text.size(), data);
    }
    IncludeResult* includeSystem(const char* requested, const char* includer, size_t depth) override
    {
        return includeLocal(requested, includer, depth);
    }
    void releaseInclude(IncludeResult* result) override
    {
        // glslang may pass null here after an include that was not found.
        if (result) {
            delete static_cast<Loaded*>(result->userData);
            delete result;
        }
    }

private:
    struct Loaded
    {
        std::string path;
        std::string text;
    };
    const IncludeLoader& m_loader;
    std::string m_root;
};
} // namespace

bool StageOfTarget(const std::string& target, ShaderStage* stage)
{
    // Matches at position 0 only, and the rest is not checked: "vs_4_0" gives Vertex, while
    // "ds_5_0" fails and leaves *stage unset.
    if (target.rfind("vs", 0) == 0)
        *stage = ShaderStage::Vertex;
    else if (target.rfind("ps", 0) == 0)
        *stage = ShaderStage::Pixel;
    else if (target.rfind("cs", 0) == 0)
        *stage = ShaderStage::Compute;
    else
        return false;
    return true;
}

Result CompileHlsl(const HlslSource& source, Blob** spirv, std::string* messages)
{
    *spirv = nullptr;
    messages->clear();
    ShaderStage stage;
    if (!StageOfTarget(source.target, &stage)) {
        *messages = "unknown target " + source.target;
        return kErrInvalidArg;
    }
    std::call_once(g_glslangInit, [] { glslang::InitializeProcess(); });
    // Indexed by the stage's value, so the order must follow ShaderStage.
    static const EShLanguage languages[] = {EShLangVertex, EShLangFragment, EShLangCompute};
    const EShLanguage language = languages[uint32_t(stage)];

    std::string preamble;
    for (const HlslDefine& d : source.defines)
        preamble += "#define " + d.name + " " + d.value + "\n";

    glslang::TShader shader(language);
    const char* text = source.text.c_str();
    const int length = int(source.text.size());
    const char* name = source.path.c_str();
    // The shader keeps these pointers without copying, so the text, name and preamble must stay
    // alive until parse has run.
    shader.setStringsWithLengthsAndNames(&text, &length, &name, 1);
    shader.setPreamble(preamble.c_str());
    shader.setEntryPoint(source.entryPoint.c_str());
    shader.setSourceEntryPoint(source.entryPoint.c_str());
    shader.setEnvInput(glslang::EShSourceHlsl, language, glslang::EShClientVulkan, 100);
    shader.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    // Semantic names travel in the SPIR-V, so vertex layouts can be matched by name.
    shader.setEnvTargetHlslFunctionality1();
    shader.setHlslIoMapping(true);
    shader.setAutoMapLocations(true);
    shader.setAutoMapBindings(true);

    const EShMessages flags = EShMessages(EShMsgSpvRules | EShMsgVulkanRules | EShMsgReadHlsl | EShMsgHlslLegalization);
    Includer includer(source.includes, source.path);
    if (!shader.parse(GetDefaultResources(), 100, false, flags, includer)) {
        *messages = shader.getInfoLog();
        return kErrFail;
    }
    // Declared after the shader so that it is destroyed first, as glslang requires of a linked
    // program.
    glslang::TProgram program;
    program.addShader(&shader);
    if (!program.link(flags) || !program.mapIO()) {
        *messages = program.getInfoLog();
        return kErrFail;
    }
    std::vector<uint32_t> words;
    spv::SpvBuildLogger logger;
    glslang::SpvOptions options;
    // HLSL can yield SPIR-V that becomes valid only after the optimizer's legalization passes.
    options.disableOptimizer = false;
    glslang::GlslangToSpv(*program.getIntermediate(language), words, &logger, &options);
    // GlslangToSpv returns no status, so an empty result is the sign of failure.
    if (words.empty()) {
        *messages = logger.getAllMessages();
        return kErrFail;
    }
    *spirv = Blob::Create(words.data(), words.size() * sizeof(uint32_t));
    return kOk;
}

} // namespace gpu
