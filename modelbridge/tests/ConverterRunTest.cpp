// The converter run end to end: the built program as the design programs start it, and runs
// over fake SketchUp models for everything a real model would reach.
#include "modelbridge/tests/ConverterFixture.h"
#include "core/tests/FolderModes.h"

#include "render/MeshData.h"
#include "render/Part.h"
#include "render/tests/ModelTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mbtest;
namespace fs = std::filesystem;

namespace {

// Runs the built program in the folder; standard output goes to "stdout.txt" beside it.
int RunProgram(const fs::path& folder, const std::vector<std::string>& arguments)
{
    // MODELBRIDGE_PROGRAM is a string literal set by the build and joined to its neighbours here.
    // The cd makes relative arguments land inside the folder. Everything is wrapped in single
    // quotes, so no path or argument may contain one.
    std::string command = "cd '" + folder.string() + "' && '" MODELBRIDGE_PROGRAM "'";
    for (const std::string& a : arguments)
        command += " '" + a + "'";
    // The output file goes to the parent folder so that a test can still expect the working folder
    // to be empty.
    command += " > '" + (folder.parent_path() / "stdout.txt").string() + "'";
    const int status = std::system(command.c_str());
    // A program ended by a signal gives -1, which no expected exit code equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Copies the bytes because the offset need not be aligned for the type. The value is read in the
// machine's own byte order, and the caller must make sure that four bytes exist at the offset.
uint32_t U32(const std::string& bytes, size_t at)
{
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

float F32(const std::string& bytes, size_t at)
{
    float v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// Expects the log to end in a line break and returns the text between that break and the one
// before it. For "a\r\nbc\r\n", end is 5, the search finds the break at 1, and the result is the
// two characters from 3, "bc". An empty log gives an empty string.
std::string LastLine(const std::string& log)
{
    const size_t end = log.size() >= 2 ? log.size() - 2 : 0;
    // Starting one before end keeps the closing break itself from being found.
    const size_t start = log.rfind("\r\n", end - 1);
    return log.substr(start == std::string::npos ? 0 : start + 2, end - (start == std::string::npos ? 0 : start + 2));
}

} // namespace

TEST(ModelBridgeProgram, WrongArgumentCountPrintsUsageAndMakesNothing)
{
    TempFolder temp;
    fs::create_directory(temp / "work");
    // One argument too few and one too many. Their relative paths would show up as "out" or "logs"
    // in the working folder if anything were created before the count is checked.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"a.skp", "out/m.bfm", "tex"},
          std::vector<std::string>{"a.skp", "out/m.bfm", "tex", "logs/l.txt", "extra"}}) {
        EXPECT_EQ(RunProgram(temp / "work", arguments), 1);
        EXPECT_EQ(ReadBytes(temp / "stdout.txt"),
                  "Usage: modelbridge.exe <src_path> <dest_path> <rel_dest_dir> <log_path>\n");
        EXPECT_TRUE(fs::is_empty(temp / "work"));
    }
}

// The built program runs on SkpUnavailableApi, so this is the path every source takes there,
// whatever the file holds.
TEST(ModelBridgeProgram, NoModelOpensAndTheLogSaysSo)
{
    TempFolder temp;
    fs::create_directory(temp / "work");
    std::ofstream(temp / "work/house.skp") << "not a model";
    const std::string source = (temp / "work/house.skp").string();
    const std::string destination = (temp / "work/out/house.bfm").string();
    const fs::path log = temp / "work/logs/deep/convert.log";
    EXPECT_EQ(RunProgram(temp / "work", {source, destination, "tex", log.string()}), 10);

    const std::string lines = "Importing " + source + " to " + destination + "\r\nError opening " + source +
                              "\r\nError importing " + source + " (rc=10)\r\n";
    // The log is UTF-16 with a byte-order mark while standard output gets the same lines as UTF-8.
    // Comparing the units as raw bytes takes the test machine to be little-endian.
    const std::u16string units = WideToUtf16(Utf8ToWide(lines));
    EXPECT_EQ(ReadBytes(log), "\xFF\xFE" + std::string(reinterpret_cast<const char*>(units.data()), units.size() * 2));
    EXPECT_EQ(ReadBytes(temp / "stdout.txt"), lines);
    // The destination's folder is made before the model is opened, so it remains after the
    // failure, without a model file in it.
    EXPECT_TRUE(fs::is_directory(temp / "work/out"));
    EXPECT_FALSE(fs::exists(destination));
}

class ConvertedModelTest : public ModelTest
{
protected:
    TempFolder temp;
    SkpFakeApi api;
};

// Follows one textured square through the whole run: the handles given back, the log, the texture,
// the bytes of the model file, and the mesh that the renderer's own reader makes of them.
TEST_F(ConvertedModelTest, BrickSquareIsWrittenAndTheRenderersReaderLoadsIt)
{
    const int brick = AddMaterial(api.model, u"Brick", {180, 60, 40, 255}, u"brick.png");
    AddFace(api.model, 0, Square(0, 0, 10, 0, brick));
    const std::string source = (temp / "in.skp").string(), destination = (temp / "m/chair.bfm").string();
    const fs::path log = temp / "convert.log";
    ::testing::internal::CaptureStdout();
    const int code = modelbridge::RunModelBridge({source, destination, "tex", log.string()}, api);
    const std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0) << output;
    EXPECT_EQ(api.initialised, 0);
    EXPECT_EQ(api.live, 0);

    const std::string text = ReadLog(log);
    EXPECT_EQ(text, output);
    EXPECT_NE(text.find("\r\nWriting: " + (temp / "m").string() + "/chair_Texture1.png\r\n"), std::string::npos);
    EXPECT_EQ(LastLine(text), "Success. " + source + " imported to " + destination);
    EXPECT_EQ(ReadBytes(temp / "m/chair_Texture1.png").substr(1, 3), "PNG");
    // Anything else here would be a leftover, such as the staged file, whose name is the
    // destination's plus a random ending.
    for (const auto& entry : fs::directory_iterator(temp / "m"))
        EXPECT_TRUE(entry.path().filename() == "chair.bfm" || entry.path().filename() == "chair_Texture1.png")
            << entry.path();

    const std::string file = ReadBytes(destination);
    ASSERT_GT(file.size(), 12u + 340 + 52 + 124);
    EXPECT_EQ(file.substr(0, 12), std::string("\x11\x11\x11\x11\x6B\0\0\0\0\0\0\0", 12));
    // The material begins at byte 404, so the offsets checked below fall at 408, 416, 448 and 472,
    // and the texture reference at 404 + 124 + 12 = 540. A change in the size of anything stored
    // ahead of it moves them all.
    const size_t material = 12 + 340 + 52;
    EXPECT_EQ(file.substr(material, 4), "D2D2");
    EXPECT_EQ(U32(file, material + 4), 6u);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(F32(file, material + 12 + 4 * c), 1.0f);
    // Counts UTF-16 units with the terminating zero: "tex\chair_Texture1.png" has 22, so 23 are
    // stored.
    EXPECT_EQ(U32(file, material + 44), 23u);
    const float uv1[4] = {F32(file, material + 68), F32(file, material + 72), F32(file, material + 76),
                          F32(file, material + 80)};
    EXPECT_EQ(std::vector<float>(uv1, uv1 + 4), (std::vector<float>{0, 1, 0, 0}));
    const std::u16string reference(reinterpret_cast<const char16_t*>(file.data() + material + 124 + 12), 23);
    EXPECT_EQ(reference, std::u16string(u"tex\\chair_Texture1.png") + u'\0');

    Model model(L"chair.bfm");
    ASSERT_TRUE(ReadModel(model, file));
    const Part& root = *model.Root();
    ASSERT_EQ(root.meshes.Count(), 1);
    const ModelMesh& mesh = *root.meshes[0];
    EXPECT_EQ(mesh.material.GetColorTexturePath(), L"tex\\chair_Texture1.png");
    // Two triangles for the front and two for the back, with three indices each.
    ASSERT_EQ(mesh.data->indices.size(), 12u);
    // Two triangle sets facing opposite ways, each wound to its normal; the square stands
    // centred on the origin.
    int up = 0, down = 0;
    for (size_t k = 0; k < 12; k += 3) {
        const MeshVertex* v[3];
        for (int c = 0; c < 3; ++c)
            v[c] = &mesh.data->vertices[mesh.data->indices[k + c]];
        const Vec3 n = Cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
        const float side = v[0]->normal.y;
        // The cross product gives the side a triangle is wound to. Its product with the stored
        // normal is positive only when both point the same way, so one check serves the upward and
        // the downward triangles.
        EXPECT_GT(n.y * side, 0);
        (side > 0 ? up : down)++;
    }
    EXPECT_EQ(up, 2);
    EXPECT_EQ(down, 2);
    for (const MeshVertex& v : mesh.data->vertices) {
        EXPECT_EQ(v.position.y, 0);
        // The square ran from 0 to 10, so centring puts each corner at -5 or 5. Its SketchUp
        // height, z, has become y.
        EXPECT_EQ(std::fabs(v.position.x), 5);
        EXPECT_EQ(std::fabs(v.position.z), 5);
    }
}

// A separator is added only when the argument is not empty and does not already end in one; a
// forward slash is kept as given.
TEST_F(ConverterTest, TextureReferenceFolderGetsOneSeparator)
{
    AddBrickSquare();
    const struct
    {
        const char* argument;
        const char16_t* stored;
    } cases[] = {{"", u"chair_Texture1.png"}, {"tex", u"tex\\chair_Texture1.png"},
                 {"tex\\", u"tex\\chair_Texture1.png"}, {"tex/", u"tex/chair_Texture1.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        api.model.materials[0].texture.fileName = u"brick.png";
        ASSERT_EQ(Convert(c.argument).code, 0);
        const std::string file = ReadBytes(Destination());
        const std::u16string stored(c.stored);
        // The same count field as in the brick square test: 19 for the bare file name and 23 for
        // those with a folder.
        EXPECT_EQ(U32(file, 12 + 340 + 52 + 44), stored.size() + 1);
        const std::u16string written(reinterpret_cast<const char16_t*>(file.data() + 12 + 340 + 52 + 124 + 12),
                                     stored.size());
        EXPECT_EQ(written, stored);
    }
}

// Each case prepares a run of its own, so a failing call or an extra layer does not carry over to
// the next. The placeholders stand for paths that are known only once that run has its temporary
// folder.
TEST_F(ConverterTest, FailuresEndWithTheirCodeAndLine)
{
    const struct
    {
        const char* name;
        void (*prepare)(ConverterRun&);
        int code;
        const char* line;
    } cases[] = {
        {"edges only", [](ConverterRun&) {}, 13, "SKP Import failed - error reading file"},
        {"texture writer", [](ConverterRun& t) { t.api.failing.insert("SUTextureWriterCreate"); }, 13,
         "Error creating texture writer"},
        {"entities", [](ConverterRun& t) {
             t.AddBrickSquare();
             t.api.failing.insert("SUModelGetEntities");
         },
         13, "SKP Import failed - error reading file"},
        {"unwritable texture", [](ConverterRun& t) {
             t.AddBrickSquare();
             t.api.failing.insert("SUTextureWriteToFile");
         },
         12, "Error: SKP library could not write brick.png to %DEST%chair_Texture1.png"},
        {"destination is a folder", [](ConverterRun& t) {
             t.AddBrickSquare();
             // A folder in the model file's place makes StagedFile::Create refuse the destination.
             fs::create_directories(t.Destination());
         },
         11, "Error writing %DESTFILE%"},
        {"image texture", [](ConverterRun& t) {
             t.AddBrickSquare();
             t.api.model.images.push_back({});
             t.api.model.images[0].fileName = u"C:\\photos\\Sign.JPG";
             t.api.model.entities[0].images.push_back(0);
             // Only the image's texture fails. The brick's goes through SUTextureWriteToFile and
             // is written as number 1, which is why the image is number 2.
             t.api.failing.insert("SUTextureWriterWriteTexture");
         },
         12, "Error: SKP library could not write Sign.JPG to %DEST%chair_Texture2.png"},
        {"all on a switched-off layer", [](ConverterRun& t) {
             t.AddBrickSquare();
             t.api.model.layers.push_back({false});
             // With its only face on a layer that is off, the model ends like one without faces,
             // with code 13.
             t.api.model.faces[0].element.layer = 0;
         },
         13, "SKP Import failed - error reading file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConverterRun run;
        c.prepare(run);
        const RunResult result = run.Convert();
        EXPECT_EQ(result.code, c.code);
        std::string line = c.line;
        // "%DEST%" does not match inside "%DESTFILE%", whose sixth character is an F, so the two
        // replacements cannot mix. The lengths 6 and 10 are those of the placeholders.
        if (size_t at = line.find("%DEST%"); at != std::string::npos)
            line.replace(at, 6, run.DestinationFolder());
        if (size_t at = line.find("%DESTFILE%"); at != std::string::npos)
            line.replace(at, 10, run.Destination());
        const std::string log = run.Log();
        EXPECT_NE(log.find(line + "\r\n"), std::string::npos) << log;
        EXPECT_EQ(result.output, log);
        // Code 11 ends on its own "Error writing" line, and in that case the destination exists,
        // as the folder made beforehand.
        if (c.code != 11) {
            EXPECT_EQ(LastLine(log), "Error importing " + run.Source() + " (rc=" + std::to_string(c.code) + ")");
            EXPECT_FALSE(fs::exists(run.Destination()));
        }
        // The texture writing of the failed run stays; nothing else is left beside it.
        for (const auto& entry : fs::directory_iterator(run.temp / "m"))
            EXPECT_TRUE(entry.path().filename() == "chair_Texture1.png" || entry.path().filename() == "chair.bfm")
                << entry.path();
    }
}

TEST_F(ConverterTest, ReadOnlyDestinationIsNotReplaced)
{
    AddBrickSquare();
    fs::create_directories(temp / "m");
    std::ofstream(Destination()) << "kept";
    // Create looks at the mode bits rather than trying to open the file, so the refusal holds for
    // root as well.
    chmod(Destination().c_str(), 0444);
    EXPECT_EQ(Convert().code, 11);
    EXPECT_EQ(LastLine(Log()), "Error writing " + Destination());
    EXPECT_EQ(ReadBytes(Destination()), "kept");
    // The texture is written before the model file is refused, and it stays.
    EXPECT_TRUE(fs::is_regular_file(temp / "m/chair_Texture1.png"));
}

TEST_F(ConverterTest, ReadOnlyDestinationFolder)
{
    if (IgnoresFolderModes())
        GTEST_SKIP() << "root's capabilities write into read-only folders (modelbridge_bound_by_modes runs this without them)";
    // No material, so no texture has to be written first and the model file is the first thing the
    // folder refuses.
    AddFace(api.model, 0, Square(0, 0, 10));
    fs::create_directories(temp / "m");
    chmod((temp / "m").c_str(), 0555);
    const RunResult result = Convert();
    // Write permission comes back before the checks, so the temporary folder can be emptied
    // however they turn out.
    chmod((temp / "m").c_str(), 0755);
    EXPECT_EQ(result.code, 11);
    EXPECT_EQ(LastLine(Log()), "Error writing " + Destination());
    EXPECT_TRUE(fs::is_empty(temp / "m"));
}

TEST_F(ConverterTest, WriteFailingHalfWayLeavesTheEarlierFile)
{
    // Enough geometry that the file outgrows the size limit of the second run.
    const int brick = AddMaterial(api.model, u"Brick", {180, 60, 40, 255}, u"brick.png");
    // The squares lie 20 apart and at different heights, so none share a corner that welding could
    // merge, and the file grows with each one.
    for (int i = 0; i < 300; ++i)
        AddFace(api.model, 0, Square(i * 20, 0, 10, i, brick));
    ASSERT_EQ(Convert().code, 0);
    const std::string earlier = ReadBytes(Destination());
    ASSERT_GT(earlier.size(), 40000u);

    // Fewer faces make the second model differ from the first, so equal bytes afterwards can only
    // be the earlier file. Two thirds of over 40000 bytes is still well past the limit of 16384.
    api.model.faces.resize(200);
    api.model.entities[0].faces.resize(200);
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        // The file system refuses bytes past 16 KiB: the model file stops half way.
        signal(SIGXFSZ, SIG_IGN);
        // The limit is set in the child alone, so the test process can go on writing. With SIGXFSZ
        // ignored, a write past it returns an error instead of ending the child.
        const rlimit limit{16384, 16384};
        setrlimit(RLIMIT_FSIZE, &limit);
        freopen("/dev/null", "w", stdout);
        // _exit skips destructors and exit handlers, so the child neither cleans up what the
        // parent still uses nor runs on into the other tests.
        _exit(modelbridge::RunModelBridge(Arguments(), api));
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 11);
    EXPECT_EQ(ReadBytes(Destination()), earlier);
    EXPECT_EQ(LastLine(Log()), "Error writing " + Destination());
    for (const auto& entry : fs::directory_iterator(temp / "m"))
        EXPECT_TRUE(entry.path().filename() == "chair_Texture1.png" || entry.path().filename() == "chair.bfm")
            << entry.path();
}

TEST_F(ConverterTest, OverlongPathsAreRefusedNotCut)
{
    AddBrickSquare();
    const std::string longName = (temp / std::string(260, 'a')).string();
    for (int which = 0; which < 4; ++which) {
        std::vector<std::string> arguments = Arguments();
        // The third argument is a reference stored in the model, not a location on disk, so it is
        // simply 260 characters; the others are a path in the temporary folder with a last name of
        // 260.
        arguments[size_t(which)] = which == 2 ? std::string(260, 't') : longName;
        const RunResult result = Convert(arguments);
        EXPECT_EQ(result.code, 1);
        EXPECT_NE(result.output.find(arguments[size_t(which)]), std::string::npos);
        // All four lengths are checked before any folder, log or texture is made.
        EXPECT_TRUE(fs::is_empty(temp.Path()));
    }
    // 259 units is still a path.
    std::vector<std::string> arguments = Arguments();
    // The limit applies to the argument alone: with the separator and "chair_Texture1.png" the
    // stored reference comes to 278 units, and the run still succeeds.
    arguments[2] = std::string(259, 't');
    EXPECT_EQ(Convert(arguments).code, 0);
}

TEST_F(ConverterTest, FoldersOfOnlyAnExtensionAreCreated)
{
    AddBrickSquare();
    std::vector<std::string> arguments = Arguments();
    // A name like ".models" is all extension and no stem, so code that tells files from folders by
    // an extension would take it for a file.
    arguments[1] = (temp / ".cache/.models/chair.bfm").string();
    arguments[3] = (temp / ".logs/convert.log").string();
    EXPECT_EQ(Convert(arguments).code, 0);
    EXPECT_TRUE(fs::is_regular_file(temp / ".cache/.models/chair.bfm"));
    EXPECT_TRUE(fs::is_regular_file(temp / ".logs/convert.log"));
}

TEST_F(ConverterTest, LogThatCannotBeMadeLeavesTheLinesOnStandardOutput)
{
    AddBrickSquare();
    // A folder at the log's own path keeps the log file from being opened. The conversion still
    // returns 0, and the lines can be read only from the captured output.
    fs::create_directories(LogPath());
    const RunResult result = Convert();
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(LastLine(result.output), "Success. " + Source() + " imported to " + Destination());
}
