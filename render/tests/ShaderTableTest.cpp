/*
 * Builds the whole shader table on a headless device and compares each slot with its row in the
 * static slot table. The first test covers the full device class, the second a lower one, and the
 * third starts the device again over the compiled files left on disk. CreateAllShaders reads the
 * device's settings while it builds, so the device class and the progress receiver are set before
 * it is called. Slot numbers are the shared key between the device, the rows and the parent and
 * child links.
 */
#include "platform/gpu/GpuDepthStencilState.h"
#include "platform/gpu/GpuShader.h"
#include "render/RenderProgress.h"
#include "render/tests/NotedProgress.h"
#include "render/shaders/BlurShader.h"
#include "render/shaders/CreateAllShaders.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderSlot.h"
#include "render/tests/ProgramFolderFixture.h"

#include <algorithm>
#include <cxxabi.h>
#include <filesystem>
#include <memory>
#include <typeinfo>

namespace {
// Gives the class name as written in the source, for comparison with the table's text.
// __cxa_demangle allocates its result with malloc, hence the std::free deleter; if it fails, the
// mangled name is returned.
std::string ClassName(const Shader& s)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(s).name(), nullptr, nullptr, &status), std::free);
    return status == 0 ? name.get() : typeid(s).name();
}

// Both name and value must match exactly, so a define with the right name and another value counts
// as absent.
bool HasDefine(const Shader& s, const wchar_t* name, const wchar_t* value)
{
    for (const auto& [n, v] : s.defines)
        if (n == name && v == value)
            return true;
    return false;
}
} // namespace

using ShaderTableTest = ProgramFolderFixture;

// Compiles every program of the table once: classes, slots, children, taps and programs.
TEST_F(ShaderTableTest, FullTableBuildsHeadless)
{
    // A table longer than the slots is cut to them.
    for (int i = 0; i < 170; ++i)
        m_device->shaders.push_back(nullptr);
    CreateAllShaders();
    ASSERT_EQ(m_device->shaders.size(), 166u);

    for (int slot = 0; slot < kShaderSlotCount; ++slot) {
        const Shader* s = m_device->GetShader(slot);
        ASSERT_NE(s, nullptr) << slot;
        const ShaderSlot& row = *GetShaderSlot(slot);
        EXPECT_EQ(s->GetIndex(), slot);
        EXPECT_EQ(ClassName(*s), row.className) << slot;
        EXPECT_EQ(s->purposeMask, row.purposeMask) << slot;
        // An empty source or one that starts with a bracket names no file, so such a slot has no
        // programs of its own to load.
        const bool noFile = !*row.source || row.source[0] == L'[';
        // The ambient occlusion effect compiles its own programs.
        if (noFile && slot != 29) {
            EXPECT_EQ(s->vertexProgram, nullptr) << slot;
            EXPECT_EQ(s->pixelProgram, nullptr) << slot;
        } else {
            EXPECT_NE(s->vertexProgram, nullptr) << slot;
            EXPECT_NE(s->pixelProgram, nullptr) << slot;
        }
        const std::string extra = row.includes;
        // Entries are separated by semicolons, so there is one more entry than separators:
        // "a.h;b.h" has one semicolon and two entries, which makes 3 + 2 = 5 includes in total. An
        // empty text has to be handled apart, or it would count as one.
        const size_t extraCount =
            extra.empty() ? 0 : size_t(std::count(extra.begin(), extra.end(), ';')) + 1;
        EXPECT_EQ(s->includes.size(), 3 + extraCount) << slot;
        EXPECT_EQ(s->includes[0], L"data\\shader\\utils.h");
        // Checked in one direction: a flagged slot must have a compute program, while an unflagged
        // slot is not examined. The constant buffer below is treated the same way.
        if (row.flags & kSlotCompute) {
            EXPECT_NE(s->computeProgram, nullptr) << slot;
        }
        if (row.constantBytes) {
            EXPECT_NE(s->constantBuffer, nullptr) << slot;
        }
    }

    // A parent's slot and the inclusive range of its children's slots. Family{0, 82, 106} means
    // 106 - 82 + 1 = 25 children.
    struct Family
    {
        int parent;
        int first, last;
    };
    for (const Family& f :
         {Family{0, 82, 106}, Family{2, 107, 109}, Family{54, 112, 120}, Family{121, 110, 111}}) {
        const Shader* parent = m_device->GetShader(f.parent);
        ASSERT_EQ(parent->children.size(), size_t(f.last - f.first + 1)) << f.parent;
        EXPECT_EQ(parent->GetFirstChildIndex(), f.first);
        for (int slot = f.first; slot <= f.last; ++slot) {
            // A child's place in the parent's list is its slot less the first child slot, so slot
            // 84 under parent 0 is children[2]. The link back to the parent must agree.
            EXPECT_EQ(parent->children[size_t(slot - f.first)], m_device->GetShader(slot));
            EXPECT_EQ(m_device->GetShader(slot)->parent, parent) << slot;
        }
    }

    // The unblocker's count wraps below zero; clearing zeroes only the pixels equal to the
    // reference.
    struct StencilCase
    {
        int slot;
        gpu::Comparison func;
        gpu::StencilOp pass;
        bool depth;
    };
    for (const StencilCase& c : {StencilCase{3, gpu::Comparison::Equal, gpu::StencilOp::Decrement, true},
                                 StencilCase{149, gpu::Comparison::Equal, gpu::StencilOp::Zero, false}}) {
        const gpu::DepthStencilState* state = m_device->GetShader(c.slot)->depthStencilState;
        ASSERT_NE(state, nullptr) << c.slot;
        const gpu::DepthStencilDesc& d = state->Desc();
        EXPECT_TRUE(d.stencilEnable) << c.slot;
        EXPECT_EQ(d.stencilFunc, c.func) << c.slot;
        EXPECT_EQ(d.stencilPass, c.pass) << c.slot;
        // Pixels that fail the stencil or the depth test keep their value, so only those passing
        // both are counted down or zeroed.
        EXPECT_EQ(d.stencilFail, gpu::StencilOp::Keep) << c.slot;
        EXPECT_EQ(d.stencilDepthFail, gpu::StencilOp::Keep) << c.slot;
        EXPECT_EQ(d.stencilReadMask, 0xFF) << c.slot;
        EXPECT_EQ(d.stencilWriteMask, 0xFF) << c.slot;
        EXPECT_EQ(d.depthEnable, c.depth) << c.slot;
    }

    const std::pair<int, int> taps[] = {{132, 5}, {133, 9}, {134, 15}};
    for (const auto& [slot, count] : taps) {
        // The cast gives null if the slot holds another class, so the assertion has to come before
        // Taps is called.
        auto* blur = dynamic_cast<BlurShader*>(m_device->GetShader(slot));
        ASSERT_NE(blur, nullptr) << slot;
        EXPECT_EQ(blur->Taps(), count);
        EXPECT_EQ(blur->sourcePath, L"data\\shader\\blur.s");
    }
    EXPECT_TRUE(HasDefine(*m_device->GetShader(98), L"kAccent", L"1"));
    EXPECT_TRUE(HasDefine(*m_device->GetShader(101), L"kAccent", L"1"));
    EXPECT_TRUE(m_device->GetShader(92)->defines.empty());
    EXPECT_TRUE(m_device->GetShader(100)->defines.empty());
    EXPECT_TRUE(HasDefine(*m_device->GetShader(72), L"kShader", L"CoveringDepth"));
    EXPECT_TRUE(m_device->GetShader(102)->sourcePath.empty());
    EXPECT_EQ(m_device->GetShader(82)->includes.back(), L"data\\shader\\grid.h");
    EXPECT_EQ(m_device->GetShader(110)->vertexProfile, "vs_5_0");
    EXPECT_NE(m_device->GetShader(103)->secondPixelProgram, nullptr);
    EXPECT_EQ(m_device->GetShader(8)->GetName(), L"mesh");
    EXPECT_EQ(m_device->GetShader(128)->GetName(), L"copy");
    EXPECT_EQ(m_device->GetShader(2)->GetName(), L"Tile (parent)");
    // The inverted mask clears bits 0x40, 0x400 and 0x8000 and leaves the rest set: 0xFFFF7BBF.
    EXPECT_EQ(m_device->GetShader(126)->purposeMask, ~0x8440u);
    EXPECT_EQ(m_device->GetShader(29)->purposeMask, 0x3u);
    // The grass shader's own programs, which its class loads by kind.
    const ShaderDefines none;
    for (const char* entry : {"VS0", "VS1"}) {
        gpu::Shader* program = m_device->CreateVertexShader(L"grassinst", L"data\\shader\\grassinst.s", entry, &none,
                                                            nullptr, "vs_5_0");
        EXPECT_NE(program, nullptr) << entry;
        // The test owns the reference it gets from the create call, unlike the programs held by
        // the table's shaders, and must release it here.
        gpu::SafeRelease(program);
    }
    for (const char* entry : {"PS0", "PS1"}) {
        gpu::Shader* program = m_device->CreatePixelShader(L"grassinst", L"data\\shader\\grassinst.s", entry, &none,
                                                           nullptr, "ps_5_0");
        EXPECT_NE(program, nullptr) << entry;
        gpu::SafeRelease(program);
    }
}

// On a device below the Direct3D 11 class the DX11-only slots stay without programs and nothing
// fails.
TEST_F(ShaderTableTest, OlderDeviceClassKeepsEverySlot)
{
    // Has to be set before the table is built, because the class decides which programs are
    // loaded.
    m_device->deviceClass = 1;
    CreateAllShaders();
    ASSERT_EQ(m_device->shaders.size(), 166u);
    for (int slot = 0; slot < kShaderSlotCount; ++slot) {
        const Shader* s = m_device->GetShader(slot);
        ASSERT_NE(s, nullptr) << slot;
        if (GetShaderSlot(slot)->flags & kSlotDx11) {
            EXPECT_EQ(s->vertexProgram, nullptr) << slot;
            EXPECT_EQ(s->computeProgram, nullptr) << slot;
        }
    }
    // On this class the mask is fully open, where the full device class narrows the same slot to
    // 0x3.
    EXPECT_EQ(m_device->GetShader(29)->purposeMask, 0xFFFFFFFFu);
    // Slots 110 and 111 still exist, as the loop above shows, but they aren't attached to this
    // parent.
    EXPECT_TRUE(m_device->GetShader(121)->children.empty());
    EXPECT_EQ(m_device->GetShader(125)->computeProgram, nullptr);
    EXPECT_NE(m_device->GetShader(110)->vertexProfile, "vs_4_0");
    // An ordinary slot still gets its program, which shows that the null programs above come from
    // the flag and not from a build that loaded nothing.
    EXPECT_NE(m_device->GetShader(8)->vertexProgram, nullptr);
}

// A second start over the same cache compiles nothing and shows no count; a start that misses
// one compiled program compiles that one alone, and shows the table's count from where it was.
TEST_F(ShaderTableTest, ASecondStartCompilesNothing)
{
    // This first build makes sure the compiled files are on disk for the restarts below.
    CreateAllShaders();
    // Replaces the device as a new program start would, leaving the files on disk. The shader
    // table is released while its device still exists. The fixture's m_device and m_context are
    // updated too, since the old pointers are dead, and the caller sets compileProgress again
    // because the new device knows nothing of it.
    const auto restart = [this] {
        m_device->ReleaseShaderTable();
        delete m_device;
        m_device = new Device();
        m_device->Create(nullptr);
        m_context = g_D3DContext;
    };
    // Counts the compile lines in the log. The log covers the whole test, first build included, so
    // a caller compares two counts instead of expecting zero.
    const auto compiles = [this] {
        const std::wstring log = ReadLogText();
        size_t n = 0;
        for (size_t at = 0; (at = log.find(L"compiling shader ", at)) != std::wstring::npos; ++at)
            ++n;
        return n;
    };
    restart();
    NotedProgress warm;
    m_device->compileProgress = &warm;
    const size_t before = compiles();
    CreateAllShaders();
    EXPECT_EQ(m_device->shadersCompiled, 0u);
    EXPECT_EQ(compiles(), before);
    EXPECT_TRUE(warm.texts.empty()) << "nothing to show";

    // The copy shader's compiled programs gone (slot 128, "copy"): they alone are compiled.
    std::vector<std::filesystem::path> gone;
    std::error_code ec;
    // With the error code a folder that can't be opened gives an empty range instead of an
    // exception, and the assertion below then reports it. A file must start with "copy" and
    // contain "_copy.o", so copyVS_copy.o is taken and a file of another source is not.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_ownPrograms, ec))
        if (entry.is_regular_file() && entry.path().filename().string().rfind("copy", 0) == 0 &&
            entry.path().filename().string().find("_copy.o") != std::string::npos)
            gone.push_back(entry.path());
    ASSERT_FALSE(gone.empty());
    // Deleted in a second pass, since changing a folder while iterating over it leaves open what
    // the iterator still visits.
    for (const auto& file : gone)
        std::filesystem::remove(file);
    restart();
    NotedProgress cold;
    m_device->compileProgress = &cold;
    CreateAllShaders();
    // One compile for each deleted file: the remaining programs must still come from disk.
    EXPECT_EQ(m_device->shadersCompiled, uint32_t(gone.size()));
    ASSERT_FALSE(cold.texts.empty());
    EXPECT_EQ(cold.texts.back(), L"Compiling shaders: 166 of 166");
    EXPECT_EQ(cold.positions.back(), 100);
    EXPECT_LT(cold.texts.size(), 166u) << "the count starts where the first program was compiled";
    for (const auto& file : gone)
        EXPECT_TRUE(std::filesystem::exists(file)) << file << " kept again";
    // The device outlives this test body but cold does not, so the pointer is cleared before the
    // fixture's teardown.
    m_device->compileProgress = nullptr;
}
