// Converts fake SketchUp models built from the input bytes: any counts, indices, coordinates,
// nesting (groups that contain themselves) and failing calls. Whatever the walk makes must be
// a tree the model file can hold: meshes of at most 99999 vertices, indices inside them, finite
// vertices, and it must write in full.
#include "modelbridge/ModelNode.h"
#include "modelbridge/ModelWriter.h"
#include "modelbridge/OutFile.h"
#include "modelbridge/SkpReader.h"
#include "platform/skp/SkpFakeApi.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>

namespace {

// Deals out the input one byte at a time, in order, so the same input builds the same model. Past
// the end it yields zeros, which lets an input of any length, even an empty one, build a whole
// model.
class Bytes
{
public:
    Bytes(const uint8_t* data, size_t size)
        : m_data(data), m_size(size)
    {
    }
    uint8_t Next() { return m_at < m_size ? m_data[m_at++] : 0; }
    // The result lies in 0..count-1. A count of zero or less gives 0 without using up a byte.
    int Pick(int count) { return count <= 0 ? 0 : Next() % count; }
    // Small whole numbers mostly, now and then a value no model should hold.
    double Coordinate()
    {
        const uint8_t b = Next();
        switch (b) {
        case 250: return std::numeric_limits<double>::quiet_NaN();
        case 251: return std::numeric_limits<double>::infinity();
        case 252: return 1e300;
        case 253: return -1e30;
        case 254: return 1e-30;
        // Steps of a quarter: byte 120 gives 0, byte 0 gives -30 and byte 249 gives 32.25. An
        // input that has run out therefore yields -30, not 0.
        default: return double(int(b) - 120) / 4;
        }
    }
    SkpPoint3 Point() { return {Coordinate(), Coordinate(), Coordinate()}; }
    // Bits of the mode byte add up: 1 sets the translation, 2 the diagonal and 4 one element
    // anywhere in the matrix. Mode 5 moves the object and then overwrites one element; a mode with
    // none of the three bits leaves the identity.
    SkpTransform Transform()
    {
        SkpTransform t = SkpIdentityTransform();
        const uint8_t mode = Next();
        if (mode & 1)
            for (int i : {12, 13, 14})
                t.values[i] = Coordinate();
        if (mode & 2)
            for (int i : {0, 5, 10})
                t.values[i] = Coordinate();
        if (mode & 4)
            t.values[Next() % 16] = Coordinate();
        return t;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

const char* const kCalls[] = {
    "SUModelGetEntities", "SUModelGetAllMaterials", "SUMaterialGetTexture", "SUMaterialGetColor",
    "SUMaterialGetName", "SUTextureGetFileName", "SUTextureGetDimensions", "SUTextureWriteToFile",
    "SUStringCreate", "SUStringGetUTF16", "SUEntitiesGetFaces", "SUEntitiesGetImages", "SUEntitiesGetGroups",
    "SUEntitiesGetInstances", "SUDrawingElementGetHidden", "SUDrawingElementGetLayer", "SUFaceGetUVHelper",
    "SUFaceGetPlane", "SUMeshHelperCreateWithUVHelper", "SUMeshHelperGetVertices", "SUMeshHelperGetNormals",
    "SUMeshHelperGetFrontSTQCoords", "SUMeshHelperGetBackSTQCoords", "SUMeshHelperGetVertexIndices",
    "SUImageGetTransform", "SUImageRepGetPixelDimensions", "SUTextureWriterLoadEntity",
    "SUTextureWriterWriteTexture", "SUGroupGetTransform", "SUGroupGetEntities", "SUComponentInstanceGetTransform",
    "SUComponentDefinitionGetEntities", "SUTextureWriterCreate"};

// Build picks from these with a count of 5 written out, so the two must change together. The
// entries cover an empty name, two that differ only in case, and folders split by either kind of
// slash.
const char16_t* const kNames[] = {u"", u"brick.png", u"BRICK.PNG", u"C:\\maps\\wood.jpg", u"stone/slate.png"};

SkpFakeElement Element(Bytes& in, int materials, int layers)
{
    SkpFakeElement e;
    const uint8_t b = in.Next();
    e.hidden = b & 1;
    // Bit 0 went to the hidden flag; the other seven choose a layer or -1 for none. With two
    // layers, byte 5 gives (2 % 3) - 1 = 1, the second layer.
    e.layer = (b >> 1) % (layers + 1) - 1;
    e.material = in.Pick(materials + 1) - 1;
    return e;
}

// Materials, layers, entity lists and definitions come first because the faces, images, groups and
// instances after them draw indices from their counts. Each loop draws its count once, in its
// initialiser. Many references are drawn as Pick(count + 1) - 1, which adds -1 to the valid
// indices.
void Build(Bytes& in, SkpFakeApi& api)
{
    SkpFakeModel& m = api.model;
    const int materials = in.Pick(5);
    for (int i = 0; i < materials; ++i) {
        SkpFakeMaterial mat;
        mat.name = kNames[in.Pick(5)];
        mat.color = {in.Next(), in.Next(), in.Next(), in.Next()};
        const uint8_t flags = in.Next();
        mat.useOpacity = flags & 1;
        mat.opacity = in.Coordinate();
        mat.hasTexture = flags & 2;
        mat.type = (flags >> 2) % 3;
        mat.texture.fileName = kNames[in.Pick(5)];
        mat.texture.sScale = in.Coordinate();
        mat.texture.tScale = in.Coordinate();
        m.materials.push_back(mat);
    }
    for (int i = in.Pick(3); i > 0; --i)
        m.layers.push_back({bool(in.Next() & 1)});
    const int layers = int(m.layers.size());
    // One to four lists, never none, so entities[Pick(lists)] below is always a valid element.
    m.entities.resize(size_t(1 + in.Pick(4)));
    const int lists = int(m.entities.size());
    for (int i = in.Pick(3); i > 0; --i)
        m.definitions.push_back(in.Pick(lists + 1) - 1);

    for (int i = in.Pick(8); i > 0; --i) {
        SkpFakeFace face;
        face.element = Element(in, materials, layers);
        face.front = in.Pick(materials + 1) - 1;
        face.back = in.Pick(materials + 1) - 1;
        face.hasPlane = in.Next() & 1;
        face.plane = {in.Coordinate(), in.Coordinate(), in.Coordinate(), 0};
        const int points = in.Pick(7);
        for (int p = 0; p < points; ++p) {
            face.points.push_back(in.Point());
            face.normals.push_back(in.Point());
            face.frontStq.push_back(in.Point());
            face.backStq.push_back(in.Point());
        }
        for (int k = in.Pick(13); k > 0; --k)
            face.indices.push_back(size_t(in.Pick(points + 2)));
        m.faces.push_back(face);
        // The list gets any face made so far, or -1, not necessarily the one just added. A face
        // can thus be listed twice or not at all, whereas images, groups and instances are each
        // listed once.
        m.entities[size_t(in.Pick(lists))].faces.push_back(in.Pick(int(m.faces.size()) + 1) - 1);
    }
    for (int i = in.Pick(3); i > 0; --i) {
        SkpFakeImage image;
        image.element = Element(in, materials, layers);
        image.fileName = kNames[in.Pick(5)];
        image.transform = in.Transform();
        image.pixelWidth = in.Next() % 4;
        image.pixelHeight = in.Next() % 4;
        m.images.push_back(image);
        m.entities[size_t(in.Pick(lists))].images.push_back(int(m.images.size()) - 1);
    }
    for (int i = in.Pick(4); i > 0; --i) {
        SkpFakeGroup group;
        group.element = Element(in, materials, layers);
        group.name = kNames[in.Pick(5)];
        group.transform = in.Transform();
        // This may be the very list that the group is put into two lines below, which makes a
        // group that contains itself.
        group.entities = in.Pick(lists + 1) - 1;
        m.groups.push_back(group);
        m.entities[size_t(in.Pick(lists))].groups.push_back(int(m.groups.size()) - 1);
    }
    for (int i = in.Pick(4); i > 0; --i) {
        SkpFakeInstance instance;
        instance.element = Element(in, materials, layers);
        instance.definition = in.Pick(int(m.definitions.size()) + 1) - 1;
        instance.transform = in.Transform();
        m.instances.push_back(instance);
        m.entities[size_t(in.Pick(lists))].instances.push_back(int(m.instances.size()) - 1);
    }
    for (int i = in.Pick(3); i > 0; --i) {
        // At most two calls per input are disturbed; one bit decides between the two sets, and the
        // same call may land in both.
        const char* call = kCalls[in.Pick(int(std::size(kCalls)))];
        (in.Next() & 1 ? api.shortened : api.failing).insert(call);
    }
}

// Walks the whole tree and aborts on the first broken rule, which the fuzzer reports as a crash. A
// mesh without vertices counts as broken too, while a node without meshes does not. Of the vertex
// data only the positions have to be finite.
void Check(const modelbridge::ModelNode& node)
{
    for (const modelbridge::NodeMesh& mesh : node.meshes) {
        if (mesh.vertices.empty() || mesh.vertices.size() > modelbridge::kMeshMaxVertices ||
            mesh.indices.size() % 3 != 0)
            std::abort();
        for (uint32_t index : mesh.indices)
            if (index >= mesh.vertices.size())
                std::abort();
        for (const MeshVertex& v : mesh.vertices)
            if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
                std::abort();
    }
    for (const auto& child : node.children)
        Check(*child);
}

// Takes every byte, so a false from WriteModelPart cannot come from the sink.
class Discard : public modelbridge::OutFile
{
public:
    size_t Write(const void*, size_t size) override { return size; }
};

const std::filesystem::path& Folder()
{
    // Never destroyed: the clean-up is registered while the path is being made, so at exit a
    // path of static duration would be gone before the clean-up that needs it runs.
    static const std::filesystem::path& folder = *[] {
        std::string pattern = (std::filesystem::temp_directory_path() / "sodwick-fuzz-skp-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        auto* path = new std::filesystem::path(pattern);
        std::filesystem::create_directories(*path / "m");
        // The handler calls Folder() again at exit; the static is set by then, so it gets the same
        // path and makes no second folder.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in(data, size);
    SkpFakeApi api;
    Build(in, api);
    const std::filesystem::path& folder = Folder();
    // The converter log copies every line to standard output; the fuzzer's own output stays
    // readable.
    std::fflush(stdout);
    const int saved = dup(1);
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved < 0 || quiet < 0 || dup2(quiet, 1) < 0)
        std::abort();
    {
        // The inner block ends the reader's life before the counts of the fake API are checked,
        // and while standard output still points at /dev/null.
        modelbridge::SkpReader reader(api);
        // A few hundred bytes of self-containing groups reach any budget; a small one takes the
        // same paths without a whole model's worth of meshes per input.
        reader.SetNodeLimit(2000);
        // No matching terminate call stands here, yet initialised has to be 0 after the block, so
        // the reader must balance this one.
        api.SUInitialize();
        modelbridge::ModelNode* root =
            reader.Open(L"in.skp", (folder / "m/chair.bfm").wstring(), (folder / "m/").wstring(), L"tex\\",
                        (folder / "convert.log").wstring());
        // A null root is an accepted outcome, since the input can make calls fail or leave the
        // model without geometry.
        if (root) {
            Check(*root);
            Discard sink;
            if (!modelbridge::WriteModelPart(*root, sink, reader.Materials()))
                std::abort();
        }
    }
    std::fflush(stdout);
    // The flush has to come first: log lines still in the buffer would otherwise appear on the
    // restored output.
    dup2(saved, 1);
    close(saved);
    close(quiet);
    // Handles still held, or an initialise without its terminate, count as failures even when no
    // model was opened.
    if (api.live != 0 || api.initialised != 0)
        std::abort();
    return 0;
}
