// Model files chosen by the user, loaded directly, read as 3D Studio files or converted by the
// converter programs beside the program: recording stand-ins under both converters' names
// show what was started, with which arguments, and what their exit codes become.
#include "import/ImportModelFile.h"

#include "import/tests/ImportLog.h"
#include "document/PathUtils.h"
#include "document/tests/DataFolders.h"
#include "import/tests/Chunks3ds.h"
#include "render/Model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

// Writes its program path, its argument count and each argument to calls/<name>.txt, copies
// model.bfm to the destination when that file is there, and exits with the code in exit_code.
const char* kRecorder = R"sh(#!/bin/sh
here=$(dirname "$0")
mkdir -p "$here/calls"
{ printf '%s\n' "$0" "$#"; for a in "$@"; do printf '%s\n' "$a"; done; } > "$here/calls/$(basename "$0").txt"
if [ -f "$here/model.bfm" ]; then cp "$here/model.bfm" "$2"; fi
exit "$(cat "$here/exit_code" 2>/dev/null || echo 0)"
)sh";

class ImportModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"modelbridge", "meshferry"}) {
            const std::filesystem::path program = Prog() / name;
            DataFolders::WriteFile(program, kRecorder);
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        }
    }
    std::filesystem::path Prog() const { return folders.Root() / "prog"; }
    std::wstring Destination() const { return folders.CustomData() + L"temp\\import1.bfm"; }
    void ExitWith(int code) const { DataFolders::WriteFile(Prog() / "exit_code", std::to_string(code)); }
    void WriteModel() const
    {
        const char* source = std::getenv("SODWICK_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        std::filesystem::copy_file(std::filesystem::path(source) / "data/default/default.bfm", Prog() / "model.bfm");
    }
    // The recorded call of the converter: program, count, arguments; empty when not started.
    std::vector<std::string> Call(const std::string& name) const
    {
        std::vector<std::string> lines;
        std::istringstream in(DataFolders::ReadFile(Prog() / "calls" / (name + ".txt")));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    struct Result
    {
        std::unique_ptr<Model> model;
        uint32_t code = 77;
        bool converted = false;
        std::wstring extension = L"keep";
        std::wstring formatName = L"keep";
    };
    Result Import(const std::wstring& source, const std::wstring& destination)
    {
        std::filesystem::remove_all(Prog() / "calls");
        Result r;
        r.model.reset(ImportModelFile(source, destination, r.code, r.converted, r.extension, r.formatName));
        return r;
    }

    DataFolders folders;
    ImportLogLines log;
};

} // namespace

TEST_F(ImportModel, EachExtensionGoesToItsConverterWithFourArguments)
{
    struct Case
    {
        const wchar_t* file;
        const char* converter;
        const wchar_t* formatName;
        const char* logName;
    };
    for (const Case& c : {Case{L"Chair.SKP", "modelbridge", L"SketchUp SKP", "import_SKP_log.txt"},
                          Case{L"lamp.fbx", "meshferry", L"Autodesk FBX", "import_fbx_log.txt"},
                          Case{L"Pot.Obj", "meshferry", L"Wavefront OBJ", "import_Obj_log.txt"},
                          Case{L"bench.dae", "meshferry", L"Collada DAE", "import_dae_log.txt"}}) {
        ExitWith(13);
        const std::wstring source = folders.CustomData() + L"models\\" + c.file;
        Result r = Import(source, Destination());
        EXPECT_EQ(r.model, nullptr) << c.converter;
        EXPECT_EQ(r.code, 13u) << c.converter;
        EXPECT_EQ(r.formatName, c.formatName);
        EXPECT_EQ(r.extension, std::wstring(c.file).substr(std::wstring(c.file).find(L'.')));
        const std::vector<std::string> call = Call(c.converter);
        ASSERT_EQ(call.size(), 6u) << WideToUtf8(c.file);
        EXPECT_EQ(call[0], (Prog() / c.converter).string());
        // The program's own path and four arguments.
        EXPECT_EQ(call[1], "4");
        EXPECT_EQ(call[2], NativePath(source).string());
        EXPECT_EQ(call[3], NativePath(Destination()).string());
        EXPECT_EQ(call[4], "Custom Data\\temp");
        EXPECT_EQ(call[5], NativePath(folders.CustomData() + L"temp\\" + Utf8ToWide(c.logName)).string());
        const char* other = std::string(c.converter) == "modelbridge" ? "meshferry" : "modelbridge";
        EXPECT_TRUE(Call(other).empty()) << c.converter;
    }
}

TEST_F(ImportModel, ExitCodesAndTheConvertedFileDecideTheResult)
{
    const std::wstring source = folders.CustomData() + L"models\\Chair.skp";
    ExitWith(0);
    Result empty = Import(source, Destination());
    EXPECT_EQ(empty.model, nullptr);
    EXPECT_EQ(empty.code, 1u) << "exit 0 without a model file";
    EXPECT_TRUE(empty.converted);

    WriteModel();
    Result made = Import(source, Destination());
    ASSERT_NE(made.model, nullptr);
    EXPECT_EQ(made.code, 0u);
    EXPECT_TRUE(made.converted);
    EXPECT_EQ(made.model->GetPath(), L"Custom Data\\temp\\import1.bfm");
    EXPECT_TRUE(made.model->flags & Model::Loaded);

    ExitWith(11);
    Result unwritable = Import(source, Destination());
    EXPECT_EQ(unwritable.model, nullptr);
    EXPECT_EQ(unwritable.code, 11u);

    std::filesystem::remove(Prog() / "modelbridge");
    Result missing = Import(source, Destination());
    EXPECT_EQ(missing.model, nullptr);
    EXPECT_EQ(missing.code, 1u) << "no converter";
}

TEST_F(ImportModel, NamesWithQuotesAndBlanksReachTheConverterWhole)
{
    ExitWith(10);
    std::wstring folder = folders.CustomData() + L"models\\";
    std::wstring name = L"my \"big\" chair; rm -rf x.skp";
    // A name as long as a stored path takes, quotes and blanks in it, arrives as it is.
    const std::wstring longName = std::wstring(60, L'"') + L" " + std::wstring(40, L'q') + L".skp";
    for (const std::wstring& source : {folder + name, folder + longName}) {
        Result r = Import(source, Destination());
        EXPECT_EQ(r.code, 10u) << WideToUtf8(source).size() << "\n" << importlog::All();
        const std::vector<std::string> call = Call("modelbridge");
        ASSERT_EQ(call.size(), 6u);
        EXPECT_EQ(call[2], NativePath(source).string());
    }
}

TEST_F(ImportModel, OtherExtensionsNativeFilesAndFolderlessDestinations)
{
    // An extension no row takes: 1, the format name left as the caller passed it, nothing run.
    Result stl = Import(folders.CustomData() + L"models\\part.stl", Destination());
    EXPECT_EQ(stl.model, nullptr);
    EXPECT_EQ(stl.code, 1u);
    EXPECT_EQ(stl.formatName, L"keep");
    EXPECT_EQ(stl.extension, L".stl");
    EXPECT_TRUE(Call("modelbridge").empty() && Call("meshferry").empty());

    // A model file of the program's own that does not load: 0, not converted, nothing run.
    DataFolders::WriteFile(folders.Root() / "bad.bfm", "not a model");
    Result bad = Import(FromNativePath((folders.Root() / "bad.bfm").string()), Destination());
    EXPECT_EQ(bad.model, nullptr);
    EXPECT_EQ(bad.code, 0u);
    EXPECT_FALSE(bad.converted);
    EXPECT_EQ(bad.formatName, L"Brackenfold Model BFM");
    EXPECT_TRUE(Call("modelbridge").empty() && Call("meshferry").empty());

    // A destination with no folder: nothing at all, not even the format.
    Result folderless = Import(folders.CustomData() + L"models\\Chair.skp", L"chair.bfm");
    EXPECT_EQ(folderless.model, nullptr);
    EXPECT_EQ(folderless.code, 0u);
    EXPECT_EQ(folderless.formatName, L"keep");
    EXPECT_EQ(folderless.extension, L"keep");
    EXPECT_TRUE(Call("modelbridge").empty());

    // 3D Studio files are read here, not converted; their failures keep the code at 0.
    const std::string file = t3ds::File([](t3ds::Writer& w) { t3ds::Object(w, "A", {0, 0, 0, 1, 0, 0, 0, 0, 1}, {{0, 1, 2}}); });
    DataFolders::WriteFile(folders.Root() / "chair.3ds", file);
    Result studio = Import(FromNativePath((folders.Root() / "chair.3ds").string()), Destination());
    EXPECT_NE(studio.model, nullptr);
    EXPECT_EQ(studio.code, 0u);
    EXPECT_EQ(studio.formatName, L"3D Studio 3DS");
    DataFolders::WriteFile(folders.Root() / "broken.3ds", file.substr(0, 20));
    Result broken = Import(FromNativePath((folders.Root() / "broken.3ds").string()), Destination());
    EXPECT_EQ(broken.model, nullptr);
    EXPECT_EQ(broken.code, 0u);
    EXPECT_TRUE(Call("modelbridge").empty() && Call("meshferry").empty());
}
