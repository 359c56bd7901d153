// The built converter run from outside on an OBJ with its MTL and PNG, and on the COLLADA and
// FBX files Assimp's own exporter makes of it: the model file it writes is read back by the
// renderer's model reader, its texture written as PNG under the stored folder.
#include "core/tests/TempFolder.h"
#include "render/MeshData.h"
#include "render/Part.h"
#include "render/tests/ModelTestSupport.h"
#include "platform/texkit/TexCodecs.h"

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Makes one shell word of any text. Nothing is special inside single quotes but the quote itself,
// which closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the built converter through the shell, with standard output and errors both going to the
// output file, which the tests print when a run fails.
int RunProgram(const std::vector<std::string>& arguments, const fs::path& output)
{
    std::string command = Quote(MESHFERRY_PROGRAM);
    for (const std::string& a : arguments)
        command += " " + Quote(a);
    command += " > " + Quote(output.string()) + " 2>&1";
    const int status = std::system(command.c_str());
    // system() returns a packed status, so the exit code has to be taken out of it. An end by
    // signal gives -1, which matches no expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, so the checks on size or content report
// it.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the converter starts.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A 4 x 4 PNG, red above green.
std::string Png()
{
    std::vector<uint32_t> pixels(16);
    // Red is in the lowest byte, so 0xFF0000FF is opaque red and 0xFF00FF00 opaque green. The
    // first eight pixels are the two upper rows.
    for (int i = 0; i < 16; ++i)
        pixels[size_t(i)] = i < 8 ? 0xFF0000FFu : 0xFF00FF00u;
    texkit::Image image;
    image.width = image.height = 4;
    image.format = texkit::kR8G8B8A8;
    // Four pixels of four bytes make a row of 16, and four rows make 64.
    image.rowPitch = 16;
    image.slicePitch = 64;
    image.pixels = reinterpret_cast<uint8_t*>(pixels.data());
    std::vector<uint8_t> png;
    EXPECT_TRUE(texkit::SaveToMemory(image, texkit::Container::Png, png));
    return std::string(png.begin(), png.end());
}

// One square metre of ground, facing up, y up, texture coordinates 0..1.
const char* kObj = "mtllib quad.mtl\n"
                   "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n"
                   "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                   "vn 0 1 0\n"
                   "usemtl Grass\n"
                   "f 1/1/1 4/4/1 3/3/1\nf 1/1/1 3/3/1 2/2/1\n";
// The picture is named without a folder, so the converter has to look for it beside the source.
const char* kMtl = "newmtl Grass\nKd 0.2 0.6 0.1\nd 1\nmap_Kd grass.png\n";

// Each test gets a fresh folder with the OBJ, its MTL and the picture under src, and runs the
// converter on it as a separate program.
class MeshFerry : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        WriteBytes(temp.Path() / "src/quad.obj", kObj);
        WriteBytes(temp.Path() / "src/quad.mtl", kMtl);
        WriteBytes(temp.Path() / "src/grass.png", Png());
    }
    // The third argument is the folder as the model stores it. It need not exist: the files
    // themselves go where the second argument points.
    std::vector<std::string> Arguments(const fs::path& source, const std::string& destination = "m/quad.bfm") const
    {
        return {source.string(), (temp.Path() / destination).string(), "Custom Data\\imports",
                (temp.Path() / "log/import_obj_log.txt").string()};
    }
    // The OBJ as another format, through Assimp's exporter.
    fs::path Exported(const char* format, const char* extension) const
    {
        // The importer owns the scene, so it has to live until the export is done.
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile((temp.Path() / "src/quad.obj").string(), aiProcess_Triangulate);
        EXPECT_NE(scene, nullptr);
        // Saved in src as well, so that the picture is still found beside the new source.
        const fs::path path = temp.Path() / "src" / (std::string("quad.") + extension);
        Assimp::Exporter exporter;
        EXPECT_EQ(exporter.Export(scene, format, path.string()), AI_SUCCESS) << exporter.GetErrorString();
        return path;
    }

    TempFolder temp;
};

} // namespace

TEST_F(MeshFerry, AnObjWithItsMaterialAndPictureBecomesAModelInInches)
{
    ASSERT_EQ(RunProgram(Arguments(temp.Path() / "src/quad.obj"), temp.Path() / "out.txt"), 0)
        << ReadBytes(temp.Path() / "out.txt");
    Model model(L"quad.bfm");
    ASSERT_TRUE(ReadModel(model, ReadBytes(temp.Path() / "m/quad.bfm")));
    std::vector<ModelMesh*> meshes;
    model.Root()->CollectMeshes(meshes, true, 0);
    ASSERT_EQ(meshes.size(), 1u);
    const ModelMesh& mesh = *meshes[0];
    // Stored folder, backslash, the destination's name as prefix, then the picture's own name.
    EXPECT_EQ(mesh.material.GetColorTexturePath(), L"Custom Data\\imports\\quad_grass.png");
    // The picture itself, written as PNG beside the model.
    const std::string png = ReadBytes(temp.Path() / "m/quad_grass.png");
    // A PNG opens with an eight-byte signature that has the letters PNG at bytes 1 to 3. Checking
    // the size first keeps substr from throwing on a missing file.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Two triangles of three corners. Unjoined they would need six vertices, not the four expected
    // below.
    ASSERT_EQ(mesh.data->indices.size(), 6u);
    // Joined: the two triangles share their diagonal.
    EXPECT_EQ(mesh.data->vertices.size(), 4u);
    for (size_t k = 0; k < 6; k += 3) {
        const MeshVertex* v[3];
        for (int c = 0; c < 3; ++c)
            v[c] = &mesh.data->vertices[mesh.data->indices[k + c]];
        // The product points to the side the corners run round. Mirroring z alone would turn it
        // from up to down, so a positive y also shows that the corner order was reversed along the
        // way.
        const Vec3 n = Cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
        // Still facing up, wound to its normal, after the turn into our frame.
        EXPECT_GT(n.y, 0);
        EXPECT_GT(v[0]->normal.y, 0.99f);
    }
    for (const MeshVertex& v : mesh.data->vertices) {
        // One metre square, centred: +-19.685 inches; flat on the ground.
        EXPECT_NEAR(std::fabs(v.position.x), 19.685f, 1e-3);
        // The same half size as in x: 39.37 / 2 = 19.685.
        EXPECT_NEAR(std::fabs(v.position.z), 19.685f, 1e-3);
        EXPECT_EQ(v.position.y, 0);
        // v turned over: the file's v = 0 corners (z = 0 in the file, z = +19.685 here once
        // mirrored) read 1.
        if (v.position.z > 0)
            EXPECT_EQ(v.v, 1.0f);
        else
            EXPECT_EQ(v.v, 0.0f);
    }
    const std::string log = ReadBytes(temp.Path() / "log/import_obj_log.txt");
    // Makes sure the two bytes of the mark are there before they are compared.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.substr(0, 2), "\xFF\xFE");
}

// Both formats start from the same quad, so the triangle count, the picture and the ground height
// can be checked alike.
TEST_F(MeshFerry, ColladaAndFbxFilesConvertToo)
{
    // The ASCII form of FBX: Assimp 5.2 cannot read back the binary files its own exporter writes.
    for (const auto& [format, extension] : {std::pair{"collada", "dae"}, std::pair{"fbxa", "fbx"}}) {
        const fs::path source = Exported(format, extension);
        // A destination for each format, so a model left by the first run cannot pass for the
        // second.
        const std::string destination = std::string("m/quad_") + extension + ".bfm";
        ASSERT_EQ(RunProgram(Arguments(source, destination), temp.Path() / "out.txt"), 0)
            << format << "\n" << ReadBytes(temp.Path() / "out.txt");
        Model model(L"quad.bfm");
        ASSERT_TRUE(ReadModel(model, ReadBytes(temp.Path() / destination))) << format;
        std::vector<ModelMesh*> meshes;
        model.Root()->CollectMeshes(meshes, true, 0);
        // Summed over all meshes, as the number of meshes is not what is tested here.
        size_t triangles = 0;
        for (const ModelMesh* mesh : meshes)
            triangles += mesh->data->indices.size() / 3;
        EXPECT_EQ(triangles, 2u) << format;
        ASSERT_FALSE(meshes.empty());
        const std::wstring texture = meshes[0]->material.GetColorTexturePath();
        // rfind with position 0 tries the start of the string alone, so a result of 0 means the
        // path begins with the stored folder.
        EXPECT_EQ(texture.rfind(L"Custom Data\\imports\\", 0), 0u) << format << " " << WideToUtf8(texture);
        EXPECT_EQ(texture.substr(texture.size() - 4), L".png") << format;
        const Box3 box = model.GetBounds();
        EXPECT_NEAR(box.minY, 0, 1e-3) << format;
        // A loose bound, because the widths differ: COLLADA comes over in metres, about 39.37
        // inches, while the FBX header names a factor of 1, about 0.39 inches.
        EXPECT_GT(box.maxX - box.minX, 0.1f) << format;
    }
}

TEST_F(MeshFerry, AnFbxIsMeasuredInTheUnitItsHeaderNames)
{
    // The quad is one unit square. FBX counts its unit in centimetres (UnitScaleFactor): 1 makes
    // it 1 cm (0.3937 in) across, 100 makes it a metre (39.37 in), 2.54 an inch.
    const fs::path exported = Exported("fbxa", "fbx");
    const std::string text = ReadBytes(exported);
    // The line is matched through its newline, so the whole number is replaced and a longer one
    // that begins with 1 is not taken for it.
    const std::string unit = "\"UnitScaleFactor\", \"double\", \"Number\", \"\", 1\n";
    const size_t at = text.find(unit);
    // Without this check a changed header would send npos into replace, which throws.
    ASSERT_NE(at, std::string::npos) << "the exporter's header names no unit";
    for (const auto& [factor, inches] :
         {std::pair{"1", 0.3937008f}, std::pair{"100", 39.37008f}, std::pair{"2.54", 1.0f}}) {
        // Each factor starts again from the unedited text, so the position found above still
        // holds.
        std::string edited = text;
        edited.replace(at, unit.size(),
                       "\"UnitScaleFactor\", \"double\", \"Number\", \"\", " + std::string(factor) +
                           "\n");
        // A source and a destination for each factor, so no run reads what another one wrote.
        const fs::path source = temp.Path() / "src" / (std::string("quad_") + factor + ".fbx");
        WriteBytes(source, edited);
        const std::string destination = std::string("m/quad_") + factor + ".bfm";
        ASSERT_EQ(RunProgram(Arguments(source, destination), temp.Path() / "out.txt"), 0)
            << factor << "\n"
            << ReadBytes(temp.Path() / "out.txt");
        Model model(L"quad.bfm");
        ASSERT_TRUE(ReadModel(model, ReadBytes(temp.Path() / destination))) << factor;
        const Box3 box = model.GetBounds();
        // The tolerance grows with the size: about 0.004 inches at 39.37 but 0.00004 at 0.3937,
        // where a fixed one would be too loose or too tight.
        EXPECT_NEAR(box.maxX - box.minX, inches, inches * 1e-4f) << "UnitScaleFactor " << factor;
        // Depth is checked as well as width, since z is the axis that gets turned round and must
        // keep the same scale.
        EXPECT_NEAR(box.maxZ - box.minZ, inches, inches * 1e-4f) << "UnitScaleFactor " << factor;
    }
}

// Each case runs the real program, so the codes are checked as a caller sees them.
TEST_F(MeshFerry, ExitCodesFollowModelbridges)
{
    struct Case
    {
        // Printed with a failure to tell which case it was.
        const char* what;
        std::vector<std::string> arguments;
        int code;
    };
    WriteBytes(temp.Path() / "src/garbage.obj", std::string("\x01\x02 not a model \xFF", 17));
    // A folder already stands where the model should go, so the import succeeds and writing the
    // model fails.
    fs::create_directories(temp.Path() / "m/folder.bfm");
    // The first two cases are refused on their number of arguments alone, so the files they name
    // need not exist.
    const std::vector<Case> cases = {
        {"three arguments", {"a.obj", "b.bfm", "c"}, 1},
        {"five arguments", {"a.obj", "b.bfm", "c", "d", "e"}, 1},
        {"a missing source", Arguments(temp.Path() / "src/none.obj"), 10},
        {"a destination that is a folder", Arguments(temp.Path() / "src/quad.obj", "m/folder.bfm"), 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunProgram(c.arguments, temp.Path() / "out.txt"), c.code) << c.what << "\n"
                                                                             << ReadBytes(temp.Path() / "out.txt");
}
