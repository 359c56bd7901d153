/*
 * Walks a SketchUp model through the SkpApi seam and turns it into a ModelNode tree, a material
 * table and PNG textures. Open starts the log, loads the model and runs ReadModel, which fills the
 * material table before any geometry because the walk names materials by their index in it.
 * ReadEntities batches images and faces by material into meshes, while groups and component
 * instances recurse through ReadNode below placed nodes. Textures are written during the walk,
 * when geometry first uses them. A non-zero m_resultCode is sticky: the reading methods test it on
 * entry, so one failure winds the walk down.
 */
#include "modelbridge/SkpReader.h"

#include "core/Mat4.h"
#include "core/TextCompare.h"
#include "core/TextConv.h"
#include "core/WeldVertices.h"
#include "modelbridge/ConverterMath.h"
#include "modelbridge/ConverterPaths.h"
#include "modelbridge/FacePolygon.h"
#include "modelbridge/ModelNode.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace modelbridge {

namespace {

// Counts the model reports are bounded before they size anything.
constexpr size_t kMaxItems = size_t(1) << 22;
// Groups and components nest; a model whose definitions contain themselves (directly or not)
// or explode through repeated placements stops growing here.
constexpr int kMaxDepth = 64;
// Default budget for m_nodes. A placement costs two, so 200000 allows 100000 placements.
constexpr size_t kMaxNodes = 200000;
constexpr float kWeldTolerance = 0.00001f;
// Size of the name buffer in UTF-16 units. One is kept back for the terminator, so at most 259
// units of a name survive.
constexpr size_t kNameUnits = 260;

// Texture coordinates are tested as well as positions, because AddFaceMesh divides by a value read
// from the model and a zero there gives infinity or NaN.
bool VertexIsFinite(const MeshVertex& v)
{
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.position.z) &&
           std::isfinite(v.normal.x) && std::isfinite(v.normal.y) && std::isfinite(v.normal.z) &&
           std::isfinite(v.u) && std::isfinite(v.v);
}

// One bad vertex rejects the whole polygon; an empty list passes.
bool AllFinite(const std::vector<MeshVertex>& vertices)
{
    return std::all_of(vertices.begin(), vertices.end(), VertexIsFinite);
}

// A write may take fewer bytes than offered, so the loop advances by what was really written. With
// full writes, 10000 bytes go out as 4096, 4096 and 1808.
bool WriteAll(int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t written = write(fd, bytes + done, std::min<size_t>(size - done, 4096));
        // A signal that arrives before any byte went out is not an error; the same piece is tried
        // again.
        if (written < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, otherwise a descriptor that accepts nothing would keep the
        // loop running forever.
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

// A log replaces the one of an earlier run: that file is removed and the new one created in
// its place, never through a link planted at the name.
int CreateLog(const std::string& path)
{
    if (path.empty())
        return -1;
    // The result is ignored because a missing file is the normal case. If the name is still taken
    // afterwards, O_EXCL makes the open below fail.
    unlink(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    // UTF-16 little-endian byte order mark, matching the 16-bit units Log writes on a
    // little-endian machine.
    const unsigned char bom[2] = {0xFF, 0xFE};
    if (!WriteAll(fd, bom, 2)) {
        close(fd);
        return -1;
    }
    return fd;
}

// No separator is inserted, so the folder has to end with its own. Folder "out/", prefix "house_"
// and number 3 give "out/house_Texture3.png".
std::wstring TextureName(const std::wstring& folder, const std::wstring& prefix, uint32_t number)
{
    return folder + prefix + L"Texture" + std::to_wstring(number) + L".png";
}

// Narrows to float but keeps the axis order; AddFaceMesh swaps y and z itself.
Vec3 Point(const SkpPoint3& p)
{
    return {float(p.x), float(p.y), float(p.z)};
}

} // namespace

// The API is held by reference and still called in the destructor, so it must outlive the reader.
SkpReader::SkpReader(SkpApi& api)
    : m_api(api), m_maxNodes(kMaxNodes)
{
}

// The model is released while the library is still up; SUTerminate has to come after it.
SkpReader::~SkpReader()
{
    m_api.SUModelRelease(&m_model);
    m_api.SUTerminate();
    if (m_log >= 0)
        close(m_log);
}

// The log comes first so that later failures can be reported, and the texture writer precedes the
// walk because ReadFaces and WriteTexture pass it on. Each null return leaves a non-zero result
// code. A texture failure during the walk also sets the code, yet the tree built so far can still
// be returned, so a non-null root alone does not mean that everything succeeded.
ModelNode* SkpReader::Open(const std::wstring& sourcePath, const std::wstring& destinationPath,
                           const std::wstring& textureFolder, const std::wstring& textureReferenceFolder,
                           const std::wstring& logPath)
{
    if (m_log >= 0)
        close(m_log);
    // A log that cannot be made is no reason to stop: the lines still reach standard output.
    m_log = CreateLog(NativePath(logPath));
    m_textureFolder = GetPathFolder(textureFolder);
    // Used exactly as given, so it has to carry its trailing separator; the folder for writing
    // goes through GetPathFolder first.
    m_textureReferenceFolder = textureReferenceFolder;
    Log(L"Importing %s to %s", {sourcePath, destinationPath});
    // The stem of the output leads the texture file names: "house" gives "house_Texture1.png".
    // Outputs with different stems can therefore share a texture folder.
    m_texturePrefix = PathFileStem(destinationPath) + L"_";

    const std::string source = WideToUtf8(sourcePath);
    m_model = 0;
    // The length is measured in UTF-8 bytes after conversion, and a path that is too long is
    // refused before the library sees it.
    if (source.size() > kMaxPathUnits || m_api.SUModelCreateFromFile(&m_model, source.c_str()) != 0) {
        // A failed call may have touched the handle; the destructor must not release what it left
        // there.
        m_model = 0;
        Log(L"Error opening %s", {sourcePath});
        m_resultCode = kConvertOpenFailed;
        return nullptr;
    }
    if (m_api.SUTextureWriterCreate(&m_textureWriter) != 0) {
        Log(L"Error creating texture writer");
        m_resultCode = kConvertReadFailed;
        return nullptr;
    }
    ReadModel();
    // A model that was read but holds no triangle counts as a read failure, even when no earlier
    // step reported an error.
    if (m_root && m_root->CountTriangles() > 0)
        return m_root.get();
    Log(L"SKP Import failed - error reading file");
    m_resultCode = kConvertReadFailed;
    return nullptr;
}

// Expands the format by hand. A placeholder without an argument left vanishes, surplus arguments
// are ignored, "%%" gives one percent sign, and a percent sign before any other character is
// copied as it stands. Inserted text is not scanned again, so a path containing "%s" comes out
// unchanged.
void SkpReader::Log(std::wstring_view format, std::initializer_list<std::wstring_view> arguments)
{
    std::wstring text;
    auto next = arguments.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size()) {
            const wchar_t kind = format[i + 1];
            if (kind == L's' || kind == L'd') {
                if (next != arguments.end())
                    text += *next++;
                ++i;
                continue;
            }
            if (kind == L'%') {
                text += L'%';
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    // The cut comes before the line end is added, so an overlong line still finishes with CR LF.
    std::wstring line(Utf16Prefix(text, 4095));
    line += L"\r\n";
    if (m_log >= 0) {
        const std::u16string units = WideToUtf16(line);
        if (!WriteAll(m_log, units.data(), units.size() * 2)) {
            // The rest of the run still reaches standard output.
            close(m_log);
            // Marks the log as gone, so that later lines and the destructor do not use the closed
            // descriptor.
            m_log = -1;
        }
    }
    // Standard output gets UTF-8 while the log file gets UTF-16. The flush below makes the line
    // visible at once, even if the run ends abruptly later.
    const std::string plain = WideToUtf8(line);
    std::fwrite(plain.data(), 1, plain.size(), stdout);
    std::fflush(stdout);
}

// The getter fills a library string that is created and released here. Any failure gives empty
// text, which callers cannot tell from a name that is really empty.
template <class Getter>
std::wstring SkpReader::ReadText(Getter getter)
{
    SkpRef string = 0;
    if (m_api.SUStringCreate(&string) != 0)
        return {};
    std::wstring text;
    char16_t units[kNameUnits];
    size_t count = 0;
    if (getter(string) == 0 && m_api.SUStringGetUTF16(string, kNameUnits, units, &count) == 0) {
        // Cut to the buffer with room for its terminator, never inside a surrogate pair.
        count = std::min(count, kNameUnits - 1);
        // A zero inside the counted units ends the text there.
        const size_t zero = std::u16string_view(units, count).find(u'\0');
        if (zero != std::u16string_view::npos)
            count = zero;
        // A high surrogate in last place has lost its partner. If the cut at 259 units falls
        // inside a pair, 258 units remain.
        if (count > 0 && units[count - 1] >= 0xD800 && units[count - 1] < 0xDC00)
            --count;
        text = Utf16ToWide(std::u16string_view(units, count));
    }
    m_api.SUStringRelease(&string);
    return text;
}

// Asks for the count, then fetches that many references. False covers an empty list as well as a
// failure, and callers treat both as nothing to read. With exactCount a short answer is rejected;
// without it the list is trimmed: 4 of 5 announced faces are kept, but 4 of 5 announced groups are
// refused.
template <class CountCall, class ArrayCall>
bool SkpReader::ReadList(std::vector<SkpRef>& items, CountCall count, ArrayCall array, bool exactCount)
{
    size_t total = 0;
    // The bound is tested before the vector is sized, so an absurd count cannot trigger a huge
    // allocation.
    if (count(&total) != 0 || total == 0 || total > kMaxItems)
        return false;
    items.assign(total, 0);
    size_t got = 0;
    // More items than asked for is refused in both modes, because the resize below would otherwise
    // pad the list with null references.
    if (array(total, items.data(), &got) != 0 || got > total || (exactCount && got != total))
        return false;
    items.resize(got);
    return true;
}

// Reads the top level straight into the root at depth 0 with material 0, without going through
// ReadNode. The tree is centred last, once its geometry is in place.
void SkpReader::ReadModel()
{
    if (m_resultCode != 0)
        return;
    ReadMaterials();
    SkpRef entities = 0;
    if (m_api.SUModelGetEntities(m_model, &entities) != 0) {
        m_resultCode = kConvertReadFailed;
        return;
    }
    auto root = std::make_unique<ModelNode>();
    ReadEntities(entities, *root, 0);
    ReadGroups(entities, *root, 0);
    ReadComponentInstances(entities, *root, 0);
    m_root = std::move(root);
    CentreModelTree(*m_root);
}

// Both names take the same number, so the reference matches the file that gets written. Numbers
// start at 1 and are handed out before anything is written, so a texture no geometry uses leaves a
// gap in the files.
void SkpReader::AddTextureNames(MaterialEntry& entry)
{
    const uint32_t number = ++m_textureCounter;
    entry.texturePath = TextureName(m_textureFolder, m_texturePrefix, number);
    entry.textureReference = TextureName(m_textureReferenceFolder, m_texturePrefix, number);
}

void SkpReader::ReadMaterials()
{
    if (m_resultCode != 0)
        return;
    // Entry 0 is the fallback that MaterialIndex returns for a null or unknown material. It is
    // added before the list is read, so it exists even in a model without materials.
    MaterialEntry standard;
    standard.name = L"Default";
    m_materials.push_back(standard);

    std::vector<SkpRef> materials;
    if (!ReadList(
            materials, [&](size_t* n) { return m_api.SUModelGetNumAllMaterials(m_model, n); },
            [&](size_t n, SkpRef* out, size_t* got) { return m_api.SUModelGetAllMaterials(m_model, n, out, got); },
            true))
        return;
    for (SkpRef material : materials) {
        SkpRef texture = 0;
        const bool hasTexture = m_api.SUMaterialGetTexture(material, &texture) == 0;
        SkpColor color{};
        uint32_t rgb = 0xFFFFFFFF;
        // Packs to 0xRRGGBB: red 255, green 128 and blue 0 give 0xFF8000. An unreadable colour
        // stays white.
        if (m_api.SUMaterialGetColor(material, &color) == 0)
            rgb = uint32_t(color.red) * 65536 + uint32_t(color.green) * 256 + color.blue;
        uint32_t alpha = 0xFF000000;
        bool useOpacity = false;
        double opacity = 1;
        if (m_api.SUMaterialGetUseOpacity(material, &useOpacity) == 0 && useOpacity) {
            m_api.SUMaterialGetOpacity(material, &opacity);
            // Out of range or not a number: bounded before it is cut to a byte.
            const double scaled = std::isnan(opacity) ? 255.0 : std::clamp(opacity * 255.0, 0.0, 255.0);
            // The fraction is cut off, not rounded: opacity 0.5 scales to 127.5 and gives alpha
            // 0x7F.
            alpha = uint32_t(scaled) << 24;
        }
        int type = kSkpColored;
        m_api.SUMaterialGetType(material, &type);
        // An index above 0 means the material already has an entry, so one listed twice is stored
        // once.
        if (MaterialIndex(material) > 0)
            continue;

        MaterialEntry entry;
        entry.colour = alpha | rgb;
        entry.material = material;
        // Other materials keep empty texture paths, and WriteTexture takes an empty path as
        // nothing to write.
        if (hasTexture && (type == kSkpTextured || type == kSkpColorizedTexture)) {
            entry.sourceTextureName =
                ReadText([&](SkpRef s) { return m_api.SUTextureGetFileName(texture, s); });
            // Materials of one texture and one colour share one PNG.
            auto shared = std::find_if(m_materials.begin(), m_materials.end(), [&](const MaterialEntry& e) {
                // Alpha is masked out, so 0x7FFF8000 and 0xFFFF8000 can share a file; the opacity
                // stays in each entry's own colour.
                return !e.texturePath.empty() && EqualNoCase(e.sourceTextureName, entry.sourceTextureName) &&
                       (e.colour & 0xFFFFFF) == (entry.colour & 0xFFFFFF);
            });
            if (shared != m_materials.end()) {
                entry.texturePath = shared->texturePath;
                entry.textureReference = shared->textureReference;
            } else {
                AddTextureNames(entry);
            }
        }
        entry.name = ReadText([&](SkpRef s) { return m_api.SUMaterialGetName(material, s); });
        m_materials.push_back(std::move(entry));
    }
}

// Returns 0 both for no material and for one not in the table, so callers that need to know
// whether an entry was found test for an index above 0.
int32_t SkpReader::MaterialIndex(SkpRef material) const
{
    if (material == 0)
        return 0;
    for (size_t i = 0; i < m_materials.size(); ++i)
        if (m_materials[i].material == material)
            return int32_t(i);
    return 0;
}

// False in a single case: the queries all succeed, the element is not hidden and its layer is
// switched off. A null element or a failed query counts as visible, so doubt keeps geometry.
bool SkpReader::IsVisible(SkpRef element)
{
    if (element == 0)
        return true;
    bool hidden = true;
    SkpRef layer = 0;
    bool visible = true;
    // Only an element that is not hidden itself is dropped with its switched-off layer.
    return !(m_api.SUDrawingElementGetHidden(element, &hidden) == 0 && !hidden &&
             m_api.SUDrawingElementGetLayer(element, &layer) == 0 &&
             m_api.SULayerGetVisibility(layer, &visible) == 0 && !visible);
}

// Builds the content node below a placement and recurses: ReadGroups and ReadComponentInstances
// come back here for nested entities.
std::unique_ptr<ModelNode> SkpReader::ReadNode(SkpRef entities, const std::wstring& name, int32_t material)
{
    if (m_resultCode != 0)
        return nullptr;
    auto node = std::make_unique<ModelNode>();
    node->name = name;
    // AddTransformNode tests this depth. Placements in the root are made at depth 0 and refused at
    // 64, so 64 levels can nest. The early return lies before the increment, which keeps it paired
    // with the decrement.
    ++m_depth;
    ReadEntities(entities, *node, material);
    ReadGroups(entities, *node, material);
    ReadComponentInstances(entities, *node, material);
    --m_depth;
    return node;
}

// Turns the images and faces directly inside these entities into one AddMeshes call per material
// used; nested groups and instances are left to their own readers.
void SkpReader::ReadEntities(SkpRef entities, ModelNode& node, int32_t material)
{
    if (m_resultCode != 0)
        return;
    std::vector<FacePolygon> polygons;
    ReadImages(entities, polygons, material);
    ReadFaces(entities, polygons, material);
    // Brings polygons of one material together, so materials 2, 0, 2 become 0, 2, 2 and give two
    // runs. Being stable, the sort keeps the reading order within a material.
    std::stable_sort(polygons.begin(), polygons.end(),
                     [](const FacePolygon& a, const FacePolygon& b) { return a.material < b.material; });
    for (size_t run = 0; run < polygons.size();) {
        size_t end = run;
        WeldableList<MeshVertex> vertices;
        std::vector<uint32_t> indices;
        for (; end < polygons.size() && polygons[end].material == polygons[run].material; ++end) {
            const std::vector<MeshVertex>& p = polygons[end].vertices;
            // Splits the polygon as a fan around its first corner: four corners give triangles 0,
            // 1, 2 and 0, 2, 3. This relies on the polygon being convex, which holds for the
            // triangles and image rectangles made here.
            for (size_t k = 0; k + 2 < p.size(); ++k) {
                for (const MeshVertex* v : {&p[0], &p[k + 1], &p[k + 2]}) {
                    indices.push_back(uint32_t(vertices.Items.size()));
                    vertices.Items.push_back(*v);
                }
            }
        }
        // Up to here each triangle corner has its own vertex and the indices simply count up; the
        // weld gets both lists so that matching corners can be merged.
        WeldVertices(vertices, indices, kWeldTolerance);
        if (!vertices.Items.empty() && !indices.empty())
            node.AddMeshes(indices, vertices.Items, uint32_t(polygons[run].material));
        run = end;
    }
}

// Makes two opposite polygons per visible image, so that it shows from both sides. The inherited
// material is unused because an image takes its material entry from its file name.
void SkpReader::ReadImages(SkpRef entities, std::vector<FacePolygon>& polygons, int32_t)
{
    if (m_resultCode != 0)
        return;
    std::vector<SkpRef> images;
    if (!ReadList(
            images, [&](size_t* n) { return m_api.SUEntitiesGetNumImages(entities, n); },
            [&](size_t n, SkpRef* out, size_t* got) { return m_api.SUEntitiesGetImages(entities, n, out, got); },
            true))
        return;
    for (SkpRef image : images) {
        if (m_resultCode != 0)
            return;
        if (image == 0 || !IsVisible(m_api.SUImageToDrawingElement(image)))
            continue;
        const std::wstring name =
            PathFileName(ReadText([&](SkpRef s) { return m_api.SUImageGetFileName(image, s); }));
        auto entry = std::find_if(m_materials.begin(), m_materials.end(),
                                  [&](const MaterialEntry& e) { return EqualNoCase(e.sourceTextureName, name); });
        // Kept as an index because the push_back below may move the table and invalidate the
        // iterator.
        size_t index = size_t(entry - m_materials.begin());
        if (entry == m_materials.end()) {
            MaterialEntry made;
            AddTextureNames(made);
            made.sourceTextureName = name;
            made.image = image;
            m_materials.push_back(std::move(made));
            index = m_materials.size() - 1;
        }
        // Runs before the placement and size are read, so the texture is written even if the image
        // is then skipped.
        WriteTexture(m_materials[index]);

        SkpTransform transform;
        if (m_api.SUImageGetTransform(image, &transform) != 0)
            break;
        const Mat4 m = ConvertTransform(transform);
        SkpRef rep = 0;
        size_t width = 0, height = 0;
        if (m_api.SUImageRepCreate(&rep) != 0)
            continue;
        const bool sized = m_api.SUImageGetImageRep(image, rep) == 0 &&
                           m_api.SUImageRepGetPixelDimensions(rep, &width, &height) == 0;
        // Released before the checks, so the skip below cannot leak it.
        m_api.SUImageRepRelease(&rep);
        if (!sized || width == 0 || height == 0)
            continue;

        const float w = float(width), h = float(height);
        // The rectangle is laid out in pixels on the plane y = 0, and scaling to model size is
        // left to the transform. An image of 640 by 480 spans x from 0 to 640 and z from 0 to 480,
        // with v running from 1 at z = 0 to 0 at the far edge.
        const Vec3 corners[4] = {{0, 0, 0}, {0, 0, h}, {w, 0, h}, {w, 0, 0}};
        const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        // Row 1 of the matrix is where the y axis ends up, and that axis is perpendicular to the
        // untransformed rectangle. It is normalised because the matrix may scale.
        Vec3 normal{m[4], m[5], m[6]};
        Vec3Normalize(normal);
        FacePolygon front;
        front.material = int32_t(index);
        for (int c = 0; c < 4; ++c) {
            MeshVertex v;
            Mat4TransformPointProjective(m, v.position, corners[c]);
            v.normal = normal;
            v.u = uv[c][0];
            v.v = uv[c][1];
            front.vertices.push_back(v);
        }
        if (!AllFinite(front.vertices))
            continue;
        // Copied before front is moved away. Reversing the corners turns the winding, and the
        // texture coordinates travel with their vertices.
        FacePolygon back = front;
        std::reverse(back.vertices.begin(), back.vertices.end());
        for (MeshVertex& v : back.vertices)
            v.normal = -v.normal;
        polygons.push_back(std::move(front));
        polygons.push_back(std::move(back));
    }
}

// Emits both sides of each visible face as separate triangles. The material parameter is the table
// index passed down from the enclosing placement and serves sides that have none of their own.
void SkpReader::ReadFaces(SkpRef entities, std::vector<FacePolygon>& polygons, int32_t material)
{
    if (m_resultCode != 0)
        return;
    std::vector<SkpRef> faces;
    if (!ReadList(
            faces, [&](size_t* n) { return m_api.SUEntitiesGetNumFaces(entities, n); },
            [&](size_t n, SkpRef* out, size_t* got) { return m_api.SUEntitiesGetFaces(entities, n, out, got); },
            false))
        return;
    // Turns the table index back into a library reference, because the sides below are compared
    // and queried as references.
    const SkpRef inherited = m_materials.empty() ? 0 : m_materials[size_t(material)].material;
    for (SkpRef face : faces) {
        if (m_resultCode != 0)
            return;
        if (face == 0 || !IsVisible(m_api.SUFaceToDrawingElement(face)))
            continue;
        SkpRef front = 0, back = 0;
        bool frontInherited = false, backInherited = false;
        if (m_api.SUFaceGetFrontMaterial(face, &front) != 0 || front == 0) {
            front = inherited;
            frontInherited = true;
        }
        if (m_api.SUFaceGetBackMaterial(face, &back) != 0 || back == 0) {
            // An unpainted back follows the placement's material if there is one, otherwise the
            // front. With material 0 and a red front both sides are red; with placement material 2
            // the back takes 2. It counts as inherited in both cases, so the texture scale below
            // applies to it.
            back = material > 0 ? inherited : front;
            backInherited = true;
        }
        SkpRef uvHelper = 0, meshHelper = 0;
        // Both helpers belong to this iteration: the UV helper is released on the failure path
        // below as well as at the end.
        if (m_api.SUFaceGetUVHelper(face, true, true, m_textureWriter, &uvHelper) != 0)
            continue;
        if (m_api.SUMeshHelperCreateWithUVHelper(&meshHelper, face, m_textureWriter, uvHelper) != 0) {
            m_api.SUUVHelperRelease(&uvHelper);
            continue;
        }
        // Straight up in the output's axes, used when the plane cannot be read. The plane's b and
        // c change places below because the output has y and z swapped.
        Vec3 normal{0, 1, 0};
        SkpPlane plane;
        if (m_api.SUFaceGetPlane(face, &plane) == 0)
            normal = {float(plane.a), float(plane.c), float(plane.b)};
        // An inherited textured material is mapped in texture units: its scale applies.
        float scales[2][2] = {{1, 1}, {1, 1}};
        const SkpRef sides[2] = {front, back};
        const bool inheritedSides[2] = {frontInherited, backInherited};
        // Index 0 is the front and 1 the back. A side with its own material, or whose texture
        // cannot be queried, keeps a scale of 1.
        for (int side = 0; side < 2; ++side) {
            SkpRef texture = 0;
            size_t width = 0, height = 0;
            double s = 1, t = 1;
            if (inheritedSides[side] && sides[side] != 0 && m_api.SUMaterialGetTexture(sides[side], &texture) == 0 &&
                m_api.SUTextureGetDimensions(texture, &width, &height, &s, &t) == 0) {
                scales[side][0] = float(s);
                scales[side][1] = float(t);
            }
        }
        // One mesh helper serves both sides; only the material, the direction of the normal and
        // the scale differ.
        AddFaceMesh(meshHelper, polygons, MaterialIndex(front), true, normal, scales[0]);
        AddFaceMesh(meshHelper, polygons, MaterialIndex(back), false, -normal, scales[1]);
        m_api.SUUVHelperRelease(&uvHelper);
        m_api.SUMeshHelperRelease(&meshHelper);
    }
}

// Fetches the vertex arrays of one side, converts them to the output's axes and appends one
// polygon per usable triangle. A failed or short array drops the whole side, except for texture
// coordinates, which have a fallback.
void SkpReader::AddFaceMesh(SkpRef meshHelper, std::vector<FacePolygon>& polygons, int32_t material, bool front,
                            const Vec3& normal, const float scale[2])
{
    if (m_resultCode != 0)
        return;
    size_t triangles = 0, count = 0;
    // The counts are bounded before they size the vectors, which also keeps triangles * 3 from
    // overflowing.
    if (m_api.SUMeshHelperGetNumTriangles(meshHelper, &triangles) != 0 ||
        m_api.SUMeshHelperGetNumVertices(meshHelper, &count) != 0 || triangles == 0 || count < 3 ||
        triangles > kMaxItems || count > kMaxItems)
        return;
    std::vector<SkpPoint3> points(count), normals(count), stq(count);
    size_t got = 0;
    if (m_api.SUMeshHelperGetVertices(meshHelper, count, points.data(), &got) != 0 || got != count ||
        m_api.SUMeshHelperGetNormals(meshHelper, count, normals.data(), &got) != 0 || got != count)
        return;
    const int stqResult = front ? m_api.SUMeshHelperGetFrontSTQCoords(meshHelper, count, stq.data(), &got)
                                : m_api.SUMeshHelperGetBackSTQCoords(meshHelper, count, stq.data(), &got);
    // Missing texture coordinates do not cost the geometry: with 0, 0, 1 each vertex gets u = 0
    // and v = 1.
    if (stqResult != 0 || got != count)
        std::fill(stq.begin(), stq.end(), SkpPoint3{0, 0, 1});

    std::vector<MeshVertex> vertices(count);
    for (size_t i = 0; i < count; ++i) {
        MeshVertex& v = vertices[i];
        const Vec3 p = Point(points[i]), n = Point(normals[i]);
        // Swapping y and z is a mirroring, so it also reverses the winding; the index order chosen
        // below makes up for that.
        v.position = {p.x, p.z, p.y};
        v.normal = front ? Vec3{n.x, n.z, n.y} : Vec3{-n.x, -n.z, -n.y};
        // The coordinates are projective and have to be divided by their third component. With 1,
        // 0.5, 2 and scale 1, u is 0.5 and v is 1 - 0.25 = 0.75. A zero divisor gives a value that
        // is not finite, and AllFinite drops the triangle further down.
        v.u = float(stq[i].x / stq[i].z) * scale[0];
        v.v = 1 - float(stq[i].y / stq[i].z) * scale[1];
    }
    std::vector<size_t> indices(triangles * 3);
    if (m_api.SUMeshHelperGetVertexIndices(meshHelper, indices.size(), indices.data(), &got) != 0 ||
        got != indices.size())
        return;
    for (size_t k = 0; k < triangles; ++k) {
        const size_t* t = &indices[3 * k];
        // A triangle naming a vertex the helper did not give is not geometry.
        if (t[0] >= count || t[1] >= count || t[2] >= count)
            continue;
        // The front reverses the helper's order to undo the mirroring, while the back keeps it,
        // since the mirrored order already faces the other way.
        size_t a = front ? t[2] : t[0], b = t[1], c = front ? t[0] : t[2];
        const Vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
        Vec3 n = Cross(pb - pa, pc - pa);
        // A triangle with almost no area has no reliable direction, so up stands in for it in the
        // test below.
        if (Length(n) < 0.00001f)
            n = {0, 1, 0};
        // The side's normal has the last word on winding. Corners (0,0,0), (0,0,1), (1,0,0) give
        // (0,1,0): they stay for a side facing up and are swapped for one facing down.
        if (Dot(n, normal) < 0)
            std::swap(a, c);
        FacePolygon polygon;
        polygon.material = material;
        polygon.vertices = {vertices[a], vertices[b], vertices[c]};
        if (!AllFinite(polygon.vertices))
            continue;
        polygons.push_back(std::move(polygon));
        // Called per triangle but cheap after the first, because the entry is then marked as
        // written. Reaching it only here keeps textures of unused materials off the disk.
        WriteTexture(m_materials[size_t(material)]);
    }
}

// Makes at most one attempt per entry. An entry with a material is written from that material's
// texture, one with an image through the texture writer, and one with neither, such as the
// default, writes nothing and is no error.
void SkpReader::WriteTexture(MaterialEntry& entry)
{
    if (m_resultCode != 0 || entry.written)
        return;
    // Set before the attempt, so an entry that fails or has nothing to write is not tried again
    // for the next triangle.
    entry.written = true;
    // A path too long for the texture writer is refused, never cut into another name.
    const std::string path = NativePath(entry.texturePath);
    const bool fits = !path.empty() && path.size() <= kMaxPathUnits;
    bool ok = true;
    if (entry.material != 0) {
        int type = kSkpColored;
        SkpRef texture = 0;
        if (m_api.SUMaterialGetType(entry.material, &type) != 0 ||
            m_api.SUMaterialGetTexture(entry.material, &texture) != 0 || texture == 0 || type == kSkpColored ||
            entry.texturePath.empty())
            return;
        Log(L"Writing: %s", {entry.texturePath});
        // If the path does not fit, the library is not called and the failure is reported below
        // like any other.
        ok = fits && m_api.SUTextureWriteToFile(texture, path.c_str()) == 0;
    } else if (entry.image != 0) {
        // An image is first loaded into the texture writer, whose id for it then selects what to
        // write.
        long id = 0;
        if (m_api.SUTextureWriterLoadEntity(m_textureWriter, m_api.SUImageToEntity(entry.image), &id) != 0)
            return;
        ok = fits && m_api.SUTextureWriterWriteTexture(m_textureWriter, id, path.c_str(), false) == 0;
    }
    if (!ok) {
        Log(L"Error: SKP library could not write %s to %s", {entry.sourceTextureName, entry.texturePath});
        // This ends the walk, since the readers test the code before going on.
        m_resultCode = kConvertTextureFailed;
    }
}

int32_t SkpReader::ElementMaterial(SkpRef element, int32_t inherited)
{
    SkpRef material = 0;
    if (element != 0 && m_api.SUDrawingElementGetMaterial(element, &material) == 0 && material != 0) {
        // Index 0 means the table does not hold the material, so the inherited one is used rather
        // than the default.
        const int32_t index = MaterialIndex(material);
        if (index > 0)
            return index;
    }
    return inherited;
}

// The parent owns the new node. The returned pointer stays valid when more children are added,
// because the list holds pointers and not the nodes themselves.
ModelNode* SkpReader::AddTransformNode(ModelNode& parent, const Mat4& matrix)
{
    // The budget is tested before it is charged and never refunded: a limit of 5 admits placements
    // at 0, 2 and 4, ending at 6.
    if (m_depth >= kMaxDepth || m_nodes >= m_maxNodes)
        return nullptr;
    // Pays for this node and for the content node the caller hangs below it.
    m_nodes += 2;
    auto node = std::make_unique<ModelNode>();
    node->matrix = matrix;
    parent.children.push_back(std::move(node));
    return parent.children.back().get();
}

// Adds a placed node with its content for each visible group. A group whose entities cannot be
// read is passed over.
void SkpReader::ReadGroups(SkpRef entities, ModelNode& parent, int32_t material)
{
    if (m_resultCode != 0)
        return;
    std::vector<SkpRef> groups;
    if (!ReadList(
            groups, [&](size_t* n) { return m_api.SUEntitiesGetNumGroups(entities, n); },
            [&](size_t n, SkpRef* out, size_t* got) { return m_api.SUEntitiesGetGroups(entities, n, out, got); },
            true))
        return;
    for (SkpRef group : groups) {
        if (m_resultCode != 0)
            return;
        const SkpRef element = group ? m_api.SUGroupToDrawingElement(group) : 0;
        if (group == 0 || !IsVisible(element))
            continue;
        const std::wstring name = ReadText([&](SkpRef s) { return m_api.SUGroupGetName(group, s); });
        SkpTransform transform;
        if (m_api.SUGroupGetTransform(group, &transform) != 0)
            break;
        const Mat4 m = ConvertTransform(transform);
        SkpRef content = 0;
        if (m_api.SUGroupGetEntities(group, &content) == 0)
            AddGroupNode(content, element, parent, name, material, m);
    }
}

// Builds two levels: the placed node carries the matrix, and the content node below it carries the
// name and the geometry. Once the budget is spent the group is left out without an error.
void SkpReader::AddGroupNode(SkpRef entities, SkpRef element, ModelNode& parent, const std::wstring& name,
                             int32_t material, const Mat4& matrix)
{
    const int32_t index = ElementMaterial(element, material);
    ModelNode* placed = AddTransformNode(parent, matrix);
    if (!placed)
        return;
    if (auto content = ReadNode(entities, name, index))
        placed->children.push_back(std::move(content));
}

// The content of a definition is read anew for each instance, so ten placements give ten separate
// subtrees. This is how nested definitions multiply, and why AddTransformNode limits them.
void SkpReader::ReadComponentInstances(SkpRef entities, ModelNode& parent, int32_t material)
{
    if (m_resultCode != 0)
        return;
    std::vector<SkpRef> instances;
    if (!ReadList(
            instances, [&](size_t* n) { return m_api.SUEntitiesGetNumInstances(entities, n); },
            [&](size_t n, SkpRef* out, size_t* got) { return m_api.SUEntitiesGetInstances(entities, n, out, got); },
            true))
        return;
    for (SkpRef instance : instances) {
        const SkpRef element = instance ? m_api.SUComponentInstanceToDrawingElement(instance) : 0;
        if (instance == 0 || !IsVisible(element))
            continue;
        SkpRef definition = 0, content = 0;
        if (m_api.SUComponentInstanceGetDefinition(instance, &definition) != 0 || definition == 0 ||
            m_api.SUComponentDefinitionGetEntities(definition, &content) != 0 || content == 0)
            continue;
        SkpTransform transform;
        if (m_api.SUComponentInstanceGetTransform(instance, &transform) != 0)
            break;
        const Mat4 m = ConvertTransform(transform);
        if (m_resultCode != 0)
            continue;
        const int32_t index = ElementMaterial(element, material);
        ModelNode* placed = AddTransformNode(parent, m);
        // Depth or budget is used up: the instance is left out and the conversion goes on without
        // an error.
        if (!placed)
            continue;
        if (auto node = ReadNode(content, L"", index))
            placed->children.push_back(std::move(node));
    }
}

} // namespace modelbridge
