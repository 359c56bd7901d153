#include "render/tests/DeviceFixture.h"

#include "platform/gpu/GpuBlob.h"
#include "render/ShaderCache.h"

#include "core/tests/CoreHostOverlay.h"
#include "core/tests/TempFolder.h"
#include "document/PathUtils.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

TEST(ShaderCacheNames, FollowTheSourceEntryHashAndVariant)
{
    const ShaderDefines taps = {{L"NTAPS", L"5"}};
    EXPECT_EQ(HashShaderDefines(taps), 53390u);
    EXPECT_EQ(ShaderCachePath(L"blur", L"data\\shader\\blur.s", "PS", &taps), "data/shader/release/blurPS53390_blur.o");
    const ShaderDefines twoOnes = {{L"A", L"1"}, {L"B", L"1"}};
    EXPECT_EQ(HashShaderDefines(twoOnes), 147295u);
    const ShaderDefines empty;
    EXPECT_EQ(ShaderCachePath(L"mesh", L"data\\shader\\mesh.s", "VS", &empty), "data/shader/release/meshVS0_mesh.o");
    EXPECT_EQ(ShaderCachePath(L"mesh", L"data\\shader\\mesh.s", "VS", nullptr), "data/shader/release/meshVS_mesh.o");
}

// The program's end, noted: the cache gives up on the shader and names why.
struct FatalErrors : CoreHostOverlay
{
    void FatalError(const std::string& message) override { messages.emplace_back(message); }
    std::vector<std::string> messages;
};

class ShaderCacheTest : public ShaderFolderFixture
{
protected:
    void SetUp() override
    {
        ShaderFolderFixture::SetUp();
        m_dir = CopyShaders();
        m_source = Utf8ToWide((m_dir / "testmesh.s").string());
        App::SetDevelopment(true);
    }
    void TearDown() override
    {
        App::SetDevelopment(false);
        ShaderFolderFixture::TearDown();
    }
    std::string Load(const ShaderDefines* defines)
    {
        gpu::Blob* blob = m_device.LoadOrCompileShader(L"testmesh", m_source, "PS", defines, nullptr, "ps_4_0");
        std::string bytes(reinterpret_cast<const char*>(blob->Data()), blob->Size());
        blob->Release();
        return bytes;
    }
    size_t Compiles()
    {
        const std::wstring log = ReadLogText();
        size_t n = 0;
        for (size_t at = 0; (at = log.find(L"compiling shader ", at)) != std::wstring::npos; ++at)
            ++n;
        return n;
    }
    Device m_device; // never created: the cache needs no GPU
    std::filesystem::path m_dir;
    std::wstring m_source;
};

TEST_F(ShaderCacheTest, SecondLoadReadsTheCache)
{
    const ShaderDefines flat = {{L"FLAT_COLOUR", L"float4(1, 1, 1, 1)"}};
    const std::string first = Load(&flat);
    // In the user's cache folder, never beside the source.
    const std::filesystem::path cache = ShaderCacheFile(ShaderCachePath(L"testmesh", m_source, "PS", &flat));
    EXPECT_EQ(cache.string().rfind((Home() / ".cache/sodwick-designer/shaders/").string(), 0), 0u) << cache;
    EXPECT_EQ(cache.filename(), "testmeshPS" + std::to_string(HashShaderDefines(flat)) + "_testmesh.o");
    ASSERT_TRUE(std::filesystem::exists(cache));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "release"));
    // The file holds its definition list before the blob.
    EXPECT_GT(std::filesystem::file_size(cache), first.size());
    EXPECT_EQ(first.compare(0, 4, "\x03\x02\x23\x07"), 0) << "the cached blob is SPIR-V";
    EXPECT_EQ(Compiles(), 1u);
    EXPECT_EQ(Load(&flat), first);
    EXPECT_EQ(Compiles(), 1u);

    // An installed program only reads.
    App::SetDevelopment(false);
    EXPECT_EQ(Load(&flat), first);
    App::SetDevelopment(true);

    // A newer include recompiles.
    const ShaderIncludes includes = {(m_dir / "testinc.h").string()};
    std::filesystem::last_write_time(m_dir / "testinc.h",
                                     std::filesystem::last_write_time(cache) + std::chrono::seconds(2));
    gpu::Blob* blob = m_device.LoadOrCompileShader(L"testmesh", m_source, "PS", &flat, &includes, "ps_4_0");
    blob->Release();
    EXPECT_EQ(Compiles(), 2u);
    EXPECT_TRUE(LogContains("compiling shader " + (m_dir / "testmesh.s").string()));
}

TEST_F(ShaderCacheTest, ListsSharingAFileNameAreNeverMixedUp)
{
    // Two lists with one hash, so one cache file: the flat colour, and a misspelt name the
    // shader ignores.
    const ShaderDefines flat = {{L"FLAT_COLOUR", L"float4(1, 1, 1, 1)"}};
    const ShaderDefines misspelt = {{L"FLAT_COLUOR", L"float4(1, 1, 1, 1)"}};
    ASSERT_EQ(HashShaderDefines(flat), HashShaderDefines(misspelt));
    const std::string flatBlob = Load(&flat);
    const std::string plainBlob = Load(&misspelt);
    EXPECT_NE(plainBlob, flatBlob);
    EXPECT_EQ(Compiles(), 2u);
    EXPECT_EQ(Load(&flat), flatBlob);
    EXPECT_EQ(Compiles(), 3u);
    EXPECT_EQ(Load(&flat), flatBlob);
    EXPECT_EQ(Compiles(), 3u);
    // An installed program compiles too rather than take the other list's blob.
    App::SetDevelopment(false);
    EXPECT_EQ(Load(&misspelt), plainBlob);
    EXPECT_EQ(Compiles(), 4u);
    App::SetDevelopment(true);
}

TEST(ShaderCacheFiles, DamagedOrForeignFilesAreRefused)
{
    const ShaderDefines list = {{L"A", L"1"}};
    const std::string file = PackCachedShader(&list, "blob", 4);
    std::string blob;
    ASSERT_TRUE(UnpackCachedShader(file, &list, &blob));
    EXPECT_EQ(blob, "blob");
    const ShaderDefines other = {{L"A", L"2"}};
    EXPECT_FALSE(UnpackCachedShader(file, &other, &blob));
    EXPECT_FALSE(UnpackCachedShader(file, nullptr, &blob));
    EXPECT_FALSE(UnpackCachedShader("\x03\x02\x23\x07", &list, &blob)); // an older cache: bare SPIR-V
    std::string huge = file;
    huge[4] = '\xFF', huge[7] = '\x7F';  // a list longer than the file
    EXPECT_FALSE(UnpackCachedShader(huge, &list, &blob));
    EXPECT_FALSE(UnpackCachedShader(file.substr(0, 6), &list, &blob));
}

TEST_F(ShaderCacheTest, CompileErrorEndsWithThePartMessage)
{
    FatalErrors ends;
    std::ofstream(m_dir / "broken.s") << "float4 PS() : SV_Target { return undefinedThing; }\n";
    const std::wstring broken = Utf8ToWide((m_dir / "broken.s").string());
    const std::wstring missing = Utf8ToWide((m_dir / "missing.s").string());
    struct Case
    {
        const wchar_t* variant;
        const std::wstring* source;
        const char* stage;
        const char* target;
        bool development;
        const char* message;
    } cases[] = {
        {L"broken", &broken, "PS", "ps_4_0", true, "Error compiling shader .*broken\\.s: .*undefinedThing"},
        {L"missing", &missing, "PS", "ps_4_0", true, "Shader .*missing\\.s not found"},
        {L"testmesh", &m_source, "VS", "vs_4_0", false, "Error reading .*release/testmeshVS_testmesh\\.o"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ends.messages.clear();
        App::SetDevelopment(c.development);
        EXPECT_EQ(m_device.LoadOrCompileShader(c.variant, *c.source, c.stage, nullptr, nullptr, c.target), nullptr);
        ASSERT_EQ(ends.messages.size(), 1u);
        EXPECT_THAT(ends.messages[0], ::testing::ContainsRegex(c.message));
    }
}

// A link planted at a cache file's name is replaced, never written through.
TEST_F(ShaderCacheTest, ALinkAtTheCacheNameLeavesItsTargetAlone)
{
    const ShaderDefines flat = {{L"FLAT_COLOUR", L"float4(1, 1, 1, 1)"}};
    const std::filesystem::path cache = ShaderCacheFile(ShaderCachePath(L"testmesh", m_source, "PS", &flat));
    std::filesystem::create_directories(cache.parent_path());
    const std::filesystem::path outside = Home() / "outside.txt";
    std::ofstream(outside) << "keep me";
    std::filesystem::create_symlink(outside, cache);
    const std::string blob = Load(&flat);
    EXPECT_EQ(Compiles(), 1u);
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(cache));
    EXPECT_EQ(Load(&flat), blob);
    EXPECT_EQ(Compiles(), 1u);
}

// Two program folders whose data are one folder share their compiled shaders; another data
// folder has its own.
TEST(ShaderCacheFiles, KeyedByTheRealDataFolder)
{
    TempFolder home;
    home.UseAsHome();
    const std::wstring previous = ProgramFolder();
    std::filesystem::create_directories(home / "data");
    std::filesystem::create_directories(home / "prog");
    std::filesystem::create_directories(home / "other/data");
    std::filesystem::create_directory_symlink(home / "data", home / "prog/data");
    SetProgramFolder(FromNativePath((home / "prog").string()));
    const std::string viaLink = ShaderCacheFile("data/shader/release/meshVS0_mesh.o");
    SetProgramFolder(FromNativePath(home.Path().string()));
    const std::string direct = ShaderCacheFile("data/shader/release/meshVS0_mesh.o");
    SetProgramFolder(FromNativePath((home / "other").string()));
    const std::string other = ShaderCacheFile("data/shader/release/meshVS0_mesh.o");
    SetProgramFolder(previous);
    EXPECT_EQ(viaLink, direct);
    EXPECT_NE(other, direct);
    EXPECT_TRUE(direct.ends_with("/data/shader/release/meshVS0_mesh.o")) << direct;
    EXPECT_EQ(direct.rfind((home / ".cache/sodwick-designer/shaders/").string(), 0), 0u) << direct;
}

// An installed program compiles nothing it has never had: without the shipped file and without
// one of its own it ends, naming the shipped file.
TEST_F(ShaderCacheTest, AnInstalledProgramWithoutTheFileEnds)
{
    FatalErrors ends;
    App::SetDevelopment(false);
    const ShaderDefines flat = {{L"FLAT_COLOUR", L"float4(1, 1, 1, 1)"}};
    EXPECT_EQ(m_device.LoadOrCompileShader(L"testmesh", m_source, "PS", &flat, nullptr, "ps_4_0"), nullptr);
    ASSERT_EQ(ends.messages.size(), 1u);
    EXPECT_THAT(ends.messages[0], ::testing::ContainsRegex("Error reading .*release/testmeshPS"));
}

// A cache folder that cannot be written (a full disk, a read-only home) is a cache not kept: the
// program goes on with what it compiled, says so once and compiles nothing twice in the run.
TEST_F(ShaderCacheTest, ACacheThatCannotBeWrittenIsKeptInMemory)
{
    FatalErrors ends;
    const ShaderDefines flat = {{L"FLAT_COLOUR", L"float4(1, 1, 1, 1)"}};
    // A file where the cache's folder belongs: no folder below it can be made.
    const std::filesystem::path blocked = Home() / ".cache/sodwick-designer";
    std::filesystem::create_directories(blocked.parent_path());
    std::ofstream(blocked) << "not a folder";
    const std::string first = Load(&flat);
    const std::string plain = Load(nullptr);
    EXPECT_TRUE(ends.messages.empty()) << ends.messages.front();
    EXPECT_EQ(first.compare(0, 4, "\x03\x02\x23\x07"), 0) << "a compiled SPIR-V blob";
    EXPECT_NE(plain, first);
    EXPECT_EQ(Compiles(), 2u);
    size_t told = 0;
    for (const std::wstring& line : LogLines())
        told += line.find(L"Error writing ") != std::wstring::npos;
    EXPECT_EQ(told, 1u);
    EXPECT_EQ(Load(&flat), first);
    EXPECT_EQ(Load(nullptr), plain);
    EXPECT_EQ(Compiles(), 2u);
    EXPECT_TRUE(std::filesystem::is_regular_file(blocked));
}
