/*
 * Converts one model that Assimp can read into a model file, with PNG textures beside it and a
 * log. RunMeshFerry checks its arguments, opens the log, imports the scene and hands it to Ferry,
 * which first lists the materials and then builds a tree of ModelNodes that name them by index.
 * That tree goes under one node holding the file's unit and axes, is centred and counted, and then
 * the textures and last the model are written. The material list is shared by these steps: writing
 * textures can clear paths in it, so the model writer must come after.
 */
#include "meshferry/MeshFerryRun.h"

#include "core/CoreHost.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "modelbridge/ConverterPaths.h"
#include "modelbridge/MaterialEntry.h"
#include "modelbridge/ModelNode.h"
#include "modelbridge/ModelWriter.h"
#include "modelbridge/SkpReader.h"
#include "modelbridge/StagedFile.h"
#include "platform/texkit/TexCodecs.h"

#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace meshferry {

using namespace modelbridge;

namespace {

// An inch is 0.0254 m, and this is 1 / 0.0254. A file unit of one centimetre thus comes to 0.01 *
// 39.37 = 0.3937 inches.
constexpr float kInchesPerMetre = 39.37007874015748f;
// Placements inside placements beyond this are a file that contains itself, not a model.
constexpr int kMaxDepth = 256;

// The converter log: UTF-16 with its byte-order mark, as modelbridge writes it, one line a step,
// each also on standard output.
class ConverterLog
{
public:
    // An empty path, or a file that cannot be opened, leaves m_fd at -1: the lines still reach
    // standard output and the conversion goes on.
    explicit ConverterLog(const std::string& path)
    {
        if (path.empty())
            return;
        // An earlier run's log is replaced, never written through a link planted at its name.
        unlink(path.c_str());
        // O_EXCL makes the open fail if something has taken the name again since the unlink, so
        // the log is a file created here or none at all.
        m_fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        const unsigned char bom[2] = {0xFF, 0xFE};
        // Without its mark the file would not be readable as UTF-16, so a short write here gives
        // up the file altogether.
        if (m_fd >= 0 && write(m_fd, bom, 2) != 2) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~ConverterLog()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    // Standard output comes first and is flushed at once, so a line is seen there even when the
    // log file fails.
    void Line(const std::wstring& text)
    {
        std::printf("%s\n", WideToUtf8(text).c_str());
        std::fflush(stdout);
        if (m_fd < 0)
            return;
        // The file gets CR LF while standard output gets a bare newline. The units go out in the
        // machine's own byte order, which on a little-endian machine is what the FF FE mark
        // announces.
        const std::u16string units = WideToUtf16(text + L"\r\n");
        const char* bytes = reinterpret_cast<const char*>(units.data());
        size_t left = units.size() * 2;
        // write may take fewer bytes than it was offered, so the loop moves on by what was taken
        // until the line is out.
        while (left > 0) {
            const ssize_t n = write(m_fd, bytes, left);
            // A signal that interrupts the write is no failure; the same bytes are offered again.
            if (n < 0 && errno == EINTR)
                continue;
            // Any other failure drops the rest of this line without a word: a full disk must not
            // stop a conversion over its log.
            if (n <= 0)
                return;
            bytes += n;
            left -= size_t(n);
        }
    }

private:
    int m_fd = -1;
};

// Both encodings are measured because their lengths differ: an accented letter can be one UTF-16
// unit but two UTF-8 bytes. It runs before there is a log, so it reports on standard output.
bool PathsFit(const std::vector<std::wstring>& paths)
{
    for (const std::wstring& path : paths)
        if (Utf16Length(path) > kMaxPathUnits || WideToUtf8(path).size() > kMaxPathUnits) {
            std::printf("Path longer than %zu characters: %s\n", kMaxPathUnits, WideToUtf8(path).c_str());
            std::fflush(stdout);
            return false;
        }
    return true;
}

// Assimp's matrices act on column vectors; ours on row vectors.
Mat4 FromAssimp(const aiMatrix4x4& a)
{
    const float rows[4][4] = {{a.a1, a.a2, a.a3, a.a4}, {a.b1, a.b2, a.b3, a.b4}, {a.c1, a.c2, a.c3, a.c4}, {a.d1, a.d2, a.d3, a.d4}};
    Mat4 m;
    // Transposed on the way: the x translation a4, at row 0 and column 3, lands in m[12], the last
    // row, where a row vector picks it up.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[c * 4 + r] = rows[r][c];
    return m;
}

bool Finite(const aiVector3D& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// What one metre of the file's own units is, and whether its up axis is z: an FBX file says so
// in its header; Assimp hands COLLADA models over in metres with y up; OBJ files carry no unit
// and are taken as metres.
void FileFrame(const aiScene& scene, const std::wstring& source, float& metres, bool& zUp)
{
    // These answers stand for whatever is not FBX, and for an FBX that comes without metadata.
    metres = 1.0f;
    zUp = false;
    // A name shorter than four characters is compared whole, since size() - 4 would wrap round.
    if (!scene.mMetaData || !EqualNoCase(source.substr(source.size() >= 4 ? source.size() - 4 : 0), L".fbx"))
        return;
    // Centimetres per unit. Assimp hands it over as a float, though the file may spell it as a
    // double: asked for the other type, its metadata answers nothing.
    double scale = 0;
    float single = 0;
    if (scene.mMetaData->Get("UnitScaleFactor", single))
        scale = single;
    else
        scene.mMetaData->Get("UnitScaleFactor", scale); // leaves 0 when it is neither
    // 100 gives 1 metre a unit and 2.54 gives 0.0254. A factor that is absent, zero, negative or
    // not finite takes the default below.
    if (std::isfinite(scale) && scale > 0)
        metres = float(scale / 100.0);
    else
        metres = 0.01f; // FBX's own default: centimetres
    // The axes count from 0 for x, so 1 is y and 2 is z. Without the entry, or with a value other
    // than 2, the file is taken as y up.
    int32_t up = 1;
    if (scene.mMetaData->Get("UpAxis", up))
        zUp = up == 2;
}

// Holds the scene and the log by reference, so both must outlive it. ReadMaterials goes first:
// ReadNode checks mesh materials against the list it fills, and WriteTextures walks that same
// list.
class Ferry
{
public:
    Ferry(const aiScene& scene, ConverterLog& log, std::wstring sourceFolder, std::wstring textureFolder,
          std::wstring referenceFolder, std::wstring prefix)
        : m_scene(scene), m_log(log), m_sourceFolder(std::move(sourceFolder)), m_textureFolder(std::move(textureFolder)),
          m_referenceFolder(std::move(referenceFolder)), m_prefix(std::move(prefix))
    {
    }

    void ReadMaterials();
    std::unique_ptr<ModelNode> ReadNode(const aiNode& node, int depth);
    // Writes every textured material's picture as PNG; false when one cannot be written.
    bool WriteTextures();
    // Hand this to the model writer after WriteTextures, which may have cleared an entry's paths.
    const std::vector<MaterialEntry>& Materials() const { return m_materials; }

private:
    // Fills pixels with rows packed without gaps, four bytes a pixel and red in the lowest byte,
    // the layout WriteTextures declares to the PNG encoder.
    bool DecodePicture(const std::string& name, std::vector<uint32_t>& pixels, int& width, int& height) const;

    const aiScene& m_scene;
    ConverterLog& m_log;
    std::wstring m_sourceFolder, m_textureFolder, m_referenceFolder, m_prefix;
    // Entry i is the scene's material i, so a mesh's material index can be used here unchanged.
    std::vector<MaterialEntry> m_materials;
    // The picture each textured material names, as the file names it.
    std::vector<std::string> m_pictures;
};

void Ferry::ReadMaterials()
{
    // No material is skipped, not even one without a name or picture, because the meshes refer to
    // materials by position.
    for (unsigned i = 0; i < m_scene.mNumMaterials; ++i) {
        const aiMaterial* material = m_scene.mMaterials[i];
        MaterialEntry entry;
        aiString name;
        if (material->Get(AI_MATKEY_NAME, name) == AI_SUCCESS)
            entry.name = Utf8ToWide(name.C_Str());
        // White and opaque stay in force where the file gives no colour or opacity, as the results
        // of those two Get calls are not checked.
        aiColor4D diffuse(1, 1, 1, 1);
        material->Get(AI_MATKEY_COLOR_DIFFUSE, diffuse);
        float opacity = 1;
        material->Get(AI_MATKEY_OPACITY, opacity);
        // Clamps to 0..1 and rounds to the nearest step: 0.2 gives 51, 0.5 gives 128 and 7 gives
        // 255. A value that is not finite becomes 255, as converting it to an integer would be
        // undefined.
        const auto byte = [](float v) { return uint32_t(std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f : 255.0f); };
        // Packed with opacity on top, then red, green and blue: 0.2, 0.6, 0.1 at full opacity is
        // 0xFF33991A.
        entry.colour = (byte(opacity) << 24) | (byte(diffuse.r) << 16) | (byte(diffuse.g) << 8) | byte(diffuse.b);
        aiString texture;
        std::string picture;
        if (material->GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS && texture.length > 0) {
            picture = texture.C_Str();
            entry.sourceTextureName = Utf8ToWide(picture);
            // Materials of one picture share one PNG.
            auto shared = std::find_if(m_materials.begin(), m_materials.end(), [&](const MaterialEntry& e) {
                return !e.texturePath.empty() && EqualNoCase(e.sourceTextureName, entry.sourceTextureName);
            });
            // The first material of a picture owns the write. Later ones copy its paths and count
            // as written, so WriteTextures passes over them.
            if (shared != m_materials.end()) {
                entry.texturePath = shared->texturePath;
                entry.textureReference = shared->textureReference;
                entry.written = true;
            } else {
                std::wstring stem = PathFileStem(entry.sourceTextureName);
                // A picture inside the file goes by a name such as "*0", which makes no file name;
                // the material's number stands in, so material 3 gets Texture3.
                if (stem.empty() || stem[0] == L'*')
                    stem = L"Texture" + std::to_wstring(i);
                // The prefix comes from the destination's name: quad.bfm with grass.jpg gives
                // quad_grass.png.
                const std::wstring file = m_prefix + stem + L".png";
                // The path is where the PNG is written, and the reference is what the model file
                // stores for it. The folder is joined as it is, so it must end in a separator.
                entry.texturePath = m_textureFolder + file;
                entry.textureReference = m_referenceFolder.empty() ? file : m_referenceFolder + L"\\" + file;
            }
        }
        // Pushed for untextured materials too, as an empty string, to keep both lists in step:
        // WriteTextures uses one index for the two.
        m_pictures.push_back(picture);
        m_materials.push_back(std::move(entry));
    }
    // ReadNode falls back on material 0, so there has to be one even when the scene has none.
    if (m_materials.empty())
        m_materials.emplace_back();
}

// Copies one placement with its meshes, then its children one level deeper. Matrices stay relative
// to the parent, as they are in the file.
std::unique_ptr<ModelNode> Ferry::ReadNode(const aiNode& node, int depth)
{
    auto result = std::make_unique<ModelNode>();
    result->name = Utf8ToWide(node.mName.C_Str());
    result->matrix = FromAssimp(node.mTransformation);
    for (unsigned k = 0; k < node.mNumMeshes; ++k) {
        if (node.mMeshes[k] >= m_scene.mNumMeshes)
            continue;
        const aiMesh& mesh = *m_scene.mMeshes[node.mMeshes[k]];
        // Triangles are sorted into meshes of their own at import, so a mesh without them has
        // nothing to draw.
        if (!(mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE))
            continue;
        std::vector<MeshVertex> vertices(mesh.mNumVertices);
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            const aiVector3D& p = mesh.mVertices[v];
            const aiVector3D n = mesh.mNormals ? mesh.mNormals[v] : aiVector3D(0, 1, 0);
            // A broken position is moved to the origin rather than dropped: removing a vertex
            // would shift all the indices after it.
            vertices[v].position = Finite(p) ? Vec3{p.x, p.y, p.z} : Vec3{0, 0, 0};
            vertices[v].normal = Finite(n) ? Vec3{n.x, n.y, n.z} : Vec3{0, 1, 0};
            // The first set of texture coordinates is the one used; a mesh without it gets 0, 0
            // throughout.
            const aiVector3D uv = mesh.mTextureCoords[0] ? mesh.mTextureCoords[0][v] : aiVector3D(0, 0, 0);
            vertices[v].u = std::isfinite(uv.x) ? uv.x : 0;
            vertices[v].v = std::isfinite(uv.y) ? uv.y : 0;
        }
        std::vector<uint32_t> indices;
        indices.reserve(size_t(mesh.mNumFaces) * 3);
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            // The index list is read in threes, so a face of another size would put every later
            // triangle out of step.
            if (face.mNumIndices != 3)
                continue;
            indices.insert(indices.end(), face.mIndices, face.mIndices + 3);
        }
        // An index past the list falls back to material 0, which ReadMaterials made sure exists.
        const uint32_t material = mesh.mMaterialIndex < m_materials.size() ? mesh.mMaterialIndex : 0;
        result->AddMeshes(indices, vertices, material);
    }
    // The root is at depth 0, so nodes at depth 256 are still read but their children are left
    // out.
    if (depth < kMaxDepth)
        for (unsigned c = 0; c < node.mNumChildren; ++c)
            if (node.mChildren[c])
                result->children.push_back(ReadNode(*node.mChildren[c], depth + 1));
    return result;
}

bool Ferry::DecodePicture(const std::string& name, std::vector<uint32_t>& pixels, int& width, int& height) const
{
    // A picture inside the file: "*n" or the embedded texture's own name.
    if (const aiTexture* embedded = m_scene.GetEmbeddedTexture(name.c_str())) {
        // Assimp marks a picture kept in its compressed form with height 0; mWidth is then its
        // size in bytes and pcData the file itself.
        if (embedded->mHeight == 0) {
            texkit::ScratchImage image;
            if (!texkit::LoadFromAnyMemory(embedded->pcData, embedded->mWidth, image) || !image.GetImage(0, 0))
                return false;
            const texkit::Image& level = *image.GetImage(0, 0);
            width = int(level.width);
            height = int(level.height);
            pixels.resize(size_t(width) * size_t(height));
            // Copied row by row, because the decoder's rows may be padded while ours follow each
            // other without a gap.
            for (int y = 0; y < height; ++y)
                std::memcpy(&pixels[size_t(y) * size_t(width)], level.pixels + size_t(y) * level.rowPitch, size_t(width) * 4);
            return true;
        }
        width = int(embedded->mWidth);
        height = int(embedded->mHeight);
        pixels.resize(size_t(width) * size_t(height));
        // Uncompressed texels are stored blue first, so each is put together again with red
        // lowest: opaque red becomes 0xFF0000FF.
        for (size_t i = 0; i < pixels.size(); ++i) {
            const aiTexel& t = embedded->pcData[i];
            pixels[i] = uint32_t(t.r) | (uint32_t(t.g) << 8) | (uint32_t(t.b) << 16) | (uint32_t(t.a) << 24);
        }
        return true;
    }
    // A file: where it names itself, else beside the source by its file name.
    const std::wstring wide = Utf8ToWide(name);
    // The first path that yields a picture wins. A name such as /art/grass.png from another
    // machine fails as it stands, but its last part can still be found beside the source.
    for (const std::wstring& path : {wide, m_sourceFolder + wide, m_sourceFolder + PathFileName(wide)})
        if (TheCoreHost().PicturePixels(path, pixels, &width, &height) && width > 0 && height > 0)
            return true;
    return false;
}

bool Ferry::WriteTextures()
{
    for (size_t i = 0; i < m_materials.size(); ++i) {
        MaterialEntry& entry = m_materials[i];
        // Skips materials without a picture and those whose PNG an earlier entry already wrote.
        if (entry.texturePath.empty() || entry.written)
            continue;
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        if (!DecodePicture(m_pictures[i], pixels, width, height)) {
            // The mesh keeps its colour; a missing picture is no reason to lose the model.
            m_log.Line(L"Texture " + entry.sourceTextureName + L" not found");
            for (MaterialEntry& other : m_materials)
                if (other.texturePath == entry.texturePath) {
                    other.texturePath.clear();
                    other.textureReference.clear();
                }
            continue;
        }
        // The image only points into pixels and copies nothing, so that vector must live until the
        // encoding is done.
        texkit::Image image;
        image.width = uint32_t(width);
        image.height = uint32_t(height);
        image.format = texkit::kR8G8B8A8;
        image.rowPitch = size_t(width) * 4;
        image.slicePitch = image.rowPitch * size_t(height);
        image.pixels = reinterpret_cast<uint8_t*>(pixels.data());
        std::vector<uint8_t> png;
        StagedFile file;
        // The first step that fails stops the rest. Unlike a picture that cannot be found, a PNG
        // that cannot be written ends the conversion.
        if (!texkit::SaveToMemory(image, texkit::Container::Png, png) || !file.Create(NativePath(entry.texturePath)) ||
            !WriteInPieces(file, png.data(), png.size()) || !file.Commit()) {
            m_log.Line(L"Error writing " + entry.texturePath);
            return false;
        }
        m_log.Line(L"Texture " + entry.sourceTextureName + L" written to " + entry.texturePath);
        // Marks this entry along with the others that share the file, so it is encoded once.
        for (MaterialEntry& other : m_materials)
            if (other.texturePath == entry.texturePath)
                other.written = true;
    }
    return true;
}

} // namespace

int RunMeshFerry(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 4) {
        std::fputs("Usage: meshferry <src_path> <dest_path> <rel_dest_dir> <log_path>\n", stdout);
        std::fflush(stdout);
        return kConvertBadArguments;
    }
    const std::wstring source = Utf8ToWide(arguments[0]);
    const std::wstring destination = Utf8ToWide(arguments[1]);
    std::wstring referenceFolder = Utf8ToWide(arguments[2]);
    const std::wstring logPath = Utf8ToWide(arguments[3]);
    // Checked before a folder is made or the log opened, so a refused command line leaves nothing
    // on disk.
    if (!PathsFit({source, destination, referenceFolder, logPath}))
        return kConvertBadArguments;
    // ReadMaterials puts in its own backslash, so "Custom Data\bench\" is cut to "Custom
    // Data\bench" to avoid a doubled one.
    while (!referenceFolder.empty() && IsSeparator(referenceFolder.back()))
        referenceFolder.pop_back();
    const std::wstring destinationFolder = GetPathFolder(destination);
    CreateFolders(destinationFolder);
    // Opening the log does not create its folder, so this has to come first.
    CreateFolders(GetPathFolder(logPath));
    ConverterLog log(NativePath(logPath));
    log.Line(L"Importing " + source + L" to " + destination);

    // The importer owns the scene and frees it when it goes, so it has to stay until the textures
    // are written: embedded pictures are read straight from the scene.
    Assimp::Importer importer;
    // Points and lines have no surface to draw.
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    // Triangulate cuts polygons into the three-cornered faces ReadNode keeps, and SortByPType
    // separates points and lines so they can be removed. Normals are generated where the file has
    // none. FlipUVs turns v into 1 - v.
    const aiScene* scene = importer.ReadFile(NativePath(source), aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                                                     aiProcess_GenSmoothNormals | aiProcess_FlipUVs |
                                                                     aiProcess_SortByPType);
    if (!scene || !scene->mRootNode) {
        log.Line(L"Error opening " + source + L": " + Utf8ToWide(importer.GetErrorString()));
        return kConvertOpenFailed;
    }
    log.Line(L"Read " + std::to_wstring(scene->mNumMeshes) + L" meshes and " + std::to_wstring(scene->mNumMaterials) +
             L" materials");

    Ferry ferry(*scene, log, GetPathFolder(source), destinationFolder, referenceFolder, PathFileStem(destination) + L"_");
    ferry.ReadMaterials();
    std::unique_ptr<ModelNode> root = ferry.ReadNode(*scene->mRootNode, 0);
    float metres = 1;
    bool zUp = false;
    FileFrame(*scene, source, metres, zUp);
    // Inches, y up, and the file's right-handed frame mirrored into ours (z turned round), so
    // the faces keep facing out.
    const float s = metres * kInchesPerMetre;
    Mat4 frame = kIdentityMatrix;
    if (zUp) {
        frame.m[0] = s;
        frame.m[1 * 4 + 2] = s; // file y becomes z
        frame.m[2 * 4 + 1] = s; // file z becomes height
    } else {
        // Here (1, 2, 3) in metres becomes (39.37, 78.74, -118.11). Turning one axis round is what
        // mirrors the frame.
        frame.m[0] = s;
        frame.m[5] = s;
        frame.m[10] = -s;
    }
    // A node above the file's root carries the frame, so one matrix acts on the whole tree and the
    // file's own placements stay untouched.
    auto top = std::make_unique<ModelNode>();
    top->matrix = frame;
    top->children.push_back(std::move(root));
    // Centred after the frame is set, so the centring works on the converted size and axes.
    CentreModelTree(*top);
    const uint64_t triangles = top->CountTriangles();
    log.Line(L"Converted " + std::to_wstring(triangles) + L" triangles");
    // Tested before the textures, so a source with nothing to draw leaves neither PNGs nor a model
    // behind.
    if (triangles == 0) {
        log.Line(L"Import failed - model is empty");
        return kConvertReadFailed;
    }
    // Must come before the model is written: a picture that cannot be found loses its paths here,
    // and the model would otherwise store them.
    if (!ferry.WriteTextures())
        return kConvertWriteFailed;
    StagedFile file;
    const bool written = file.Create(NativePath(destination)) && WriteModelHeader(file) &&
                         WriteModelPart(*top, file, ferry.Materials()) && file.Commit();
    if (!written) {
        log.Line(L"Error writing " + destination);
        return kConvertWriteFailed;
    }
    log.Line(L"Success. " + source + L" imported to " + destination);
    return kConvertOk;
}

} // namespace meshferry
