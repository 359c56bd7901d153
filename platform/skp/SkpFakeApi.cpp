/*
 * Answers the SketchUp reading calls from a model declared in memory, so that a test decides what
 * the converter sees. A handle packs a kind and a position; calls that take one turn it back into
 * a list index with Index, and a handle of the wrong kind or range gives a failure or 0. Tests
 * steer the calls by name through failing and shortened, and read the outcome from live,
 * initialised and writtenTextures. Strings, image representations and UV helpers have to be
 * created before the calls that fill or use them.
 */
#include "platform/skp/SkpFakeApi.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Callers only tell zero from nonzero; a bad handle, a missing output pointer and a forced failure
// all give this same value.
constexpr int kFakeFailure = 2;

// The upper half of a handle. Counting starts at 1, so no handle made by Ref equals 0, the value
// that means none.
enum Kind : uint32_t {
    kModel = 1,
    kMaterial,
    kTexture,
    kEntities,
    kFace,
    kImage,
    kGroup,
    kInstance,
    kDefinition,
    kLayer,
    // The four element kinds carry the index of the face, image, group or instance they were
    // converted from, so ElementOf finds the owner without a table.
    kFaceElement,
    kImageElement,
    kGroupElement,
    kInstanceElement,
    // Both helper kinds carry the index of their face; there is no separate helper object behind
    // them.
    kUvHelper,
    kMeshHelper,
    // Image representations and strings index lists that grow with each create call, unlike the
    // kinds that point into the declared model.
    kImageRep,
    kImageEntity,
    kWriter,
    kString,
};

// Packs the kind into the upper 32 bits and the index plus one into the lower 32. The first
// material is (2 << 32) | 1 = 0x200000001, the third 0x200000003.
SkpRef Ref(Kind kind, size_t index)
{
    return (uint64_t(kind) << 32) | uint64_t(uint32_t(index + 1));
}

// The index a handle of that kind names in a list of count items; -1 for anything else.
int Index(SkpRef ref, Kind kind, size_t count)
{
    // A handle of 0 has kind 0, which no enumerator uses, so it is turned away here as well.
    if ((ref >> 32) != kind)
        return -1;
    const uint64_t index = (ref & 0xFFFFFFFFu);
    // The stored number is one-based: with count 2, a lower half of 2 gives index 1, while 0 or 3
    // gives -1. An empty list therefore accepts no handle.
    return index >= 1 && index <= count ? int(index - 1) : -1;
}

// A 1x1 PNG: what the fake writes for every texture.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00, 0x00, 0x00,
    0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xD8, 0x12, 0x60, 0x03, 0x00, 0x02, 0xFC, 0x01, 0x41, 0x13,
    0x53, 0x24, 0xA1, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

} // namespace

// Belongs at the top of a method, before any output is written, so that a forced failure leaves
// the caller's variables as they were. It has to be a macro because __func__ must name the method
// that uses it; a plain function would look up its own name.
#define FAKE_CALL                                                                                                   \
    if (Fails(__func__))                                                                                            \
    return kFakeFailure

// The names in failing are the bare method names, such as "SUModelGetEntities", since that is what
// __func__ yields. A name stays in force for every later call until the test removes it.
bool SkpFakeApi::Fails(const char* call) const
{
    return failing.count(call) != 0;
}

namespace {

// Shared body of the array queries: writes at most capacity items, produced one by one from their
// index, and reports how many were written. A null out is accepted only with capacity 0, which
// succeeds with a count of 0.
template <class T, class Item>
int FillArray(bool shortened, size_t capacity, T* out, size_t* count, size_t total, Item item)
{
    if (!count || (capacity && !out))
        return kFakeFailure;
    size_t n = std::min(capacity, total);
    // A shortened call delivers one item fewer than it could while still answering success. With
    // capacity 3 and 3 items it writes 2 and reports 2, although the matching number query still
    // says 3.
    if (shortened && n > 0)
        --n;
    for (size_t i = 0; i < n; ++i)
        out[i] = item(i);
    *count = n;
    return 0;
}

} // namespace

// Passes on whether the calling method is listed in shortened. The parameter count also replaces
// the word in shortened.count, so the argument has to be a variable spelled count. The item lambda
// may have commas only inside parentheses, as a bare one, for example in its capture list, would
// split the macro argument.
#define FAKE_ARRAY(capacity, out, count, list, item)                                                               \
    FillArray(shortened.count(__func__) != 0, capacity, out, count, (list).size(), item)

// Counts up here and down in SUTerminate, so a test can see whether the two calls were paired.
// Neither call looks at failing.
int SkpFakeApi::SUInitialize()
{
    ++initialised;
    return 0;
}

// Does not check for an earlier SUInitialize; one call too many leaves the counter below zero.
int SkpFakeApi::SUTerminate()
{
    --initialised;
    return 0;
}

// The file is never read: openable alone decides whether a non-null path opens, and the handle
// always stands for the one declared model.
int SkpFakeApi::SUModelCreateFromFile(SkpRef* out, const char* utf8Path)
{
    FAKE_CALL;
    if (!out || !utf8Path || !openable)
        return kFakeFailure;
    *out = Ref(kModel, 0);
    return 0;
}

// Zeroes the caller's handle, so releasing the same variable twice fails the second time. Like the
// other release calls it ignores failing, and the model itself is not counted in live.
int SkpFakeApi::SUModelRelease(SkpRef* out)
{
    if (!out || Index(*out, kModel, 1) < 0)
        return kFakeFailure;
    *out = 0;
    return 0;
}

int SkpFakeApi::SUModelGetNumAllMaterials(SkpRef ref, size_t* count)
{
    FAKE_CALL;
    if (Index(ref, kModel, 1) < 0 || !count)
        return kFakeFailure;
    *count = model.materials.size();
    return 0;
}

// A material's position in this array is its index in model.materials, the same number that faces
// and elements use to name it.
int SkpFakeApi::SUModelGetAllMaterials(SkpRef ref, size_t capacity, SkpRef* materials, size_t* count)
{
    FAKE_CALL;
    if (Index(ref, kModel, 1) < 0)
        return kFakeFailure;
    return FAKE_ARRAY(capacity, materials, count, model.materials, [](size_t i) { return Ref(kMaterial, i); });
}

// Entity list 0 is the root of the model; groups and definitions name further lists by index. The
// handle is given even if no list is declared, and the first query on it then fails.
int SkpFakeApi::SUModelGetEntities(SkpRef ref, SkpRef* entities)
{
    FAKE_CALL;
    if (Index(ref, kModel, 1) < 0 || !entities)
        return kFakeFailure;
    *entities = Ref(kEntities, 0);
    return 0;
}

// A texture has no list of its own: its handle repeats the index of its material. A material
// without a texture answers with failure, not with a handle of 0.
int SkpFakeApi::SUMaterialGetTexture(SkpRef material, SkpRef* texture)
{
    FAKE_CALL;
    const int i = Index(material, kMaterial, model.materials.size());
    if (i < 0 || !texture || !model.materials[size_t(i)].hasTexture)
        return kFakeFailure;
    *texture = Ref(kTexture, size_t(i));
    return 0;
}

int SkpFakeApi::SUMaterialGetColor(SkpRef material, SkpColor* color)
{
    FAKE_CALL;
    const int i = Index(material, kMaterial, model.materials.size());
    if (i < 0 || !color)
        return kFakeFailure;
    *color = model.materials[size_t(i)].color;
    return 0;
}

int SkpFakeApi::SUMaterialGetUseOpacity(SkpRef material, bool* useOpacity)
{
    FAKE_CALL;
    const int i = Index(material, kMaterial, model.materials.size());
    if (i < 0 || !useOpacity)
        return kFakeFailure;
    *useOpacity = model.materials[size_t(i)].useOpacity;
    return 0;
}

int SkpFakeApi::SUMaterialGetOpacity(SkpRef material, double* opacity)
{
    FAKE_CALL;
    const int i = Index(material, kMaterial, model.materials.size());
    if (i < 0 || !opacity)
        return kFakeFailure;
    *opacity = model.materials[size_t(i)].opacity;
    return 0;
}

// The declared type is handed back as it stands and is not compared with hasTexture, so a test can
// declare the two in disagreement.
int SkpFakeApi::SUMaterialGetType(SkpRef material, int* type)
{
    FAKE_CALL;
    const int i = Index(material, kMaterial, model.materials.size());
    if (i < 0 || !type)
        return kFakeFailure;
    *type = model.materials[size_t(i)].type;
    return 0;
}

// The name goes into a string the caller made with SUStringCreate and replaces what that string
// held. The other name queries work the same way.
int SkpFakeApi::SUMaterialGetName(SkpRef material, SkpRef string)
{
    FAKE_CALL;
    const int i = Index(material, kMaterial, model.materials.size());
    const int s = Index(string, kString, m_strings.size());
    if (i < 0 || s < 0)
        return kFakeFailure;
    m_strings[size_t(s)] = model.materials[size_t(i)].name;
    return 0;
}

int SkpFakeApi::SUTextureGetFileName(SkpRef texture, SkpRef string)
{
    FAKE_CALL;
    const int i = Index(texture, kTexture, model.materials.size());
    const int s = Index(string, kString, m_strings.size());
    if (i < 0 || s < 0)
        return kFakeFailure;
    m_strings[size_t(s)] = model.materials[size_t(i)].texture.fileName;
    return 0;
}

int SkpFakeApi::SUTextureGetDimensions(SkpRef texture, size_t* width, size_t* height, double* sScale,
                                       double* tScale)
{
    FAKE_CALL;
    const int i = Index(texture, kTexture, model.materials.size());
    if (i < 0 || !width || !height || !sScale || !tScale)
        return kFakeFailure;
    const SkpFakeTexture& t = model.materials[size_t(i)].texture;
    *width = t.width;
    *height = t.height;
    *sScale = t.sScale;
    *tScale = t.tScale;
    return 0;
}

// The picture is the same for every texture; only the path varies, and WritePng records it for the
// test.
int SkpFakeApi::SUTextureWriteToFile(SkpRef texture, const char* utf8Path)
{
    FAKE_CALL;
    if (Index(texture, kTexture, model.materials.size()) < 0)
        return kFakeFailure;
    return WritePng(utf8Path);
}

// Strings are only ever appended, so a handle's index stays right when the vector grows or another
// string is released.
int SkpFakeApi::SUStringCreate(SkpRef* string)
{
    FAKE_CALL;
    if (!string)
        return kFakeFailure;
    m_strings.emplace_back();
    *string = Ref(kString, m_strings.size() - 1);
    ++live;
    return 0;
}

// Copies without a terminating zero and reports the units copied. A text of 5 units read with
// capacity 3 gives its first 3 and a count of 3, so a count equal to the capacity can mean an
// exact fit or a cut text.
int SkpFakeApi::SUStringGetUTF16(SkpRef string, size_t capacity, char16_t* units, size_t* count)
{
    FAKE_CALL;
    const int s = Index(string, kString, m_strings.size());
    if (s < 0 || !count || (capacity && !units))
        return kFakeFailure;
    const std::u16string& text = m_strings[size_t(s)];
    const size_t n = std::min(capacity, text.size());
    std::copy_n(text.begin(), n, units);
    *count = n;
    return 0;
}

// Only the caller's handle is cleared; the slot remains in m_strings, because removing it would
// shift the indices inside other handles. The drop in live lets a test detect strings that were
// never released.
int SkpFakeApi::SUStringRelease(SkpRef* string)
{
    if (!string || Index(*string, kString, m_strings.size()) < 0)
        return kFakeFailure;
    *string = 0;
    --live;
    return 0;
}

// Forms the whole body of a number query, including its return, and relies on the method's
// parameters being named entities and count. The argument is the member name of the list, and
// shortened has no effect on the number.
#define FAKE_ENTITY_COUNT(list)                                                                                     \
    FAKE_CALL;                                                                                                      \
    const int e = Index(entities, kEntities, model.entities.size());                                                \
    if (e < 0 || !count)                                                                                            \
        return kFakeFailure;                                                                                        \
    *count = model.entities[size_t(e)].list.size();                                                                 \
    return 0

// Forms the whole body of an array query and needs parameters named entities, capacity, out and
// count. A negative entry becomes a handle of 0, so faces declared as {2, -1} give the third face
// and then none. An entry past the end still gets a handle, which later calls reject.
#define FAKE_ENTITY_ARRAY(list, kind)                                                                               \
    FAKE_CALL;                                                                                                      \
    const int e = Index(entities, kEntities, model.entities.size());                                                \
    if (e < 0)                                                                                                      \
        return kFakeFailure;                                                                                        \
    const std::vector<int>& items = model.entities[size_t(e)].list;                                                 \
    return FAKE_ARRAY(capacity, out, count, items,                                                                  \
                      [&items](size_t i) { return items[i] < 0 ? SkpRef(0) : Ref(kind, size_t(items[i])); })

int SkpFakeApi::SUEntitiesGetNumImages(SkpRef entities, size_t* count)
{
    FAKE_ENTITY_COUNT(images);
}

int SkpFakeApi::SUEntitiesGetImages(SkpRef entities, size_t capacity, SkpRef* out, size_t* count)
{
    FAKE_ENTITY_ARRAY(images, kImage);
}

// Faces are counted in this one list only; those inside groups and instances belong to the lists
// that these lead to.
int SkpFakeApi::SUEntitiesGetNumFaces(SkpRef entities, size_t* count)
{
    FAKE_ENTITY_COUNT(faces);
}

int SkpFakeApi::SUEntitiesGetFaces(SkpRef entities, size_t capacity, SkpRef* out, size_t* count)
{
    FAKE_ENTITY_ARRAY(faces, kFace);
}

int SkpFakeApi::SUEntitiesGetNumGroups(SkpRef entities, size_t* count)
{
    FAKE_ENTITY_COUNT(groups);
}

int SkpFakeApi::SUEntitiesGetGroups(SkpRef entities, size_t capacity, SkpRef* out, size_t* count)
{
    FAKE_ENTITY_ARRAY(groups, kGroup);
}

int SkpFakeApi::SUEntitiesGetNumInstances(SkpRef entities, size_t* count)
{
    FAKE_ENTITY_COUNT(instances);
}

int SkpFakeApi::SUEntitiesGetInstances(SkpRef entities, size_t capacity, SkpRef* out, size_t* count)
{
    FAKE_ENTITY_ARRAY(instances, kInstance);
}

// The conversions return the handle itself and not a status, so they do not consult failing and
// can only signal trouble with 0.
SkpRef SkpFakeApi::SUImageToDrawingElement(SkpRef image)
{
    const int i = Index(image, kImage, model.images.size());
    return i < 0 ? 0 : Ref(kImageElement, size_t(i));
}

SkpRef SkpFakeApi::SUFaceToDrawingElement(SkpRef face)
{
    const int i = Index(face, kFace, model.faces.size());
    return i < 0 ? 0 : Ref(kFaceElement, size_t(i));
}

SkpRef SkpFakeApi::SUGroupToDrawingElement(SkpRef group)
{
    const int i = Index(group, kGroup, model.groups.size());
    return i < 0 ? 0 : Ref(kGroupElement, size_t(i));
}

SkpRef SkpFakeApi::SUComponentInstanceToDrawingElement(SkpRef instance)
{
    const int i = Index(instance, kInstance, model.instances.size());
    return i < 0 ? 0 : Ref(kInstanceElement, size_t(i));
}

namespace {

// Finds the hidden, layer and material settings behind any element handle. A handle has exactly
// one kind, so at most one test matches and their order does not matter. The pointer refers into
// the model's lists and must not be kept across a change to them.
const SkpFakeElement* ElementOf(const SkpFakeModel& model, SkpRef element)
{
    int i = Index(element, kFaceElement, model.faces.size());
    if (i >= 0)
        return &model.faces[size_t(i)].element;
    if ((i = Index(element, kImageElement, model.images.size())) >= 0)
        return &model.images[size_t(i)].element;
    if ((i = Index(element, kGroupElement, model.groups.size())) >= 0)
        return &model.groups[size_t(i)].element;
    if ((i = Index(element, kInstanceElement, model.instances.size())) >= 0)
        return &model.instances[size_t(i)].element;
    return nullptr;
}

// A material handle for an index of the model's materials; none for -1 or a stray index.
SkpRef MaterialRef(const SkpFakeModel& model, int index)
{
    // The sign is checked before the cast, since -1 turned into size_t would be a huge number.
    return index >= 0 && size_t(index) < model.materials.size() ? Ref(kMaterial, size_t(index)) : 0;
}

} // namespace

int SkpFakeApi::SUDrawingElementGetHidden(SkpRef element, bool* hidden)
{
    FAKE_CALL;
    const SkpFakeElement* e = ElementOf(model, element);
    if (!e || !hidden)
        return kFakeFailure;
    *hidden = e->hidden;
    return 0;
}

// A layer index outside model.layers is a failure, unlike a missing material, which is a success
// with handle 0. A test can use -1 to declare an element whose layer cannot be read.
int SkpFakeApi::SUDrawingElementGetLayer(SkpRef element, SkpRef* layer)
{
    FAKE_CALL;
    const SkpFakeElement* e = ElementOf(model, element);
    if (!e || !layer || e->layer < 0 || size_t(e->layer) >= model.layers.size())
        return kFakeFailure;
    *layer = Ref(kLayer, size_t(e->layer));
    return 0;
}

// Success with a handle of 0 means that the element has no material of its own; the caller has to
// check the handle as well as the status.
int SkpFakeApi::SUDrawingElementGetMaterial(SkpRef element, SkpRef* material)
{
    FAKE_CALL;
    const SkpFakeElement* e = ElementOf(model, element);
    if (!e || !material)
        return kFakeFailure;
    *material = MaterialRef(model, e->material);
    return 0;
}

int SkpFakeApi::SULayerGetVisibility(SkpRef layer, bool* visible)
{
    FAKE_CALL;
    const int i = Index(layer, kLayer, model.layers.size());
    if (i < 0 || !visible)
        return kFakeFailure;
    *visible = model.layers[size_t(i)].visible;
    return 0;
}

// As with elements, an unpainted side is a success with handle 0. Front and back are looked up
// independently, so either can be missing alone.
int SkpFakeApi::SUFaceGetFrontMaterial(SkpRef face, SkpRef* material)
{
    FAKE_CALL;
    const int i = Index(face, kFace, model.faces.size());
    if (i < 0 || !material)
        return kFakeFailure;
    *material = MaterialRef(model, model.faces[size_t(i)].front);
    return 0;
}

int SkpFakeApi::SUFaceGetBackMaterial(SkpRef face, SkpRef* material)
{
    FAKE_CALL;
    const int i = Index(face, kFace, model.faces.size());
    if (i < 0 || !material)
        return kFakeFailure;
    *material = MaterialRef(model, model.faces[size_t(i)].back);
    return 0;
}

// The front and back flags are ignored, and both coordinate lists can be read later whatever was
// asked for. The texture writer must exist first, and each helper counts in live until it is
// released.
int SkpFakeApi::SUFaceGetUVHelper(SkpRef face, bool, bool, SkpRef textureWriter, SkpRef* uvHelper)
{
    FAKE_CALL;
    const int i = Index(face, kFace, model.faces.size());
    if (i < 0 || Index(textureWriter, kWriter, 1) < 0 || !uvHelper)
        return kFakeFailure;
    *uvHelper = Ref(kUvHelper, size_t(i));
    ++live;
    return 0;
}

// hasPlane set to false makes this query fail for one face, whereas an entry in failing makes it
// fail for all of them.
int SkpFakeApi::SUFaceGetPlane(SkpRef face, SkpPlane* plane)
{
    FAKE_CALL;
    const int i = Index(face, kFace, model.faces.size());
    if (i < 0 || !plane || !model.faces[size_t(i)].hasPlane)
        return kFakeFailure;
    *plane = model.faces[size_t(i)].plane;
    return 0;
}

// The UV helper must come from the same face: for face 1, a helper made from face 0 resolves to 0
// and is refused. A released helper is 0, resolves to -1 and is refused too. Testing i < 0 first
// matters, because two invalid handles would otherwise compare equal.
int SkpFakeApi::SUMeshHelperCreateWithUVHelper(SkpRef* meshHelper, SkpRef face, SkpRef textureWriter,
                                               SkpRef uvHelper)
{
    FAKE_CALL;
    const int i = Index(face, kFace, model.faces.size());
    if (i < 0 || !meshHelper || Index(textureWriter, kWriter, 1) < 0 ||
        Index(uvHelper, kUvHelper, model.faces.size()) != i)
        return kFakeFailure;
    *meshHelper = Ref(kMeshHelper, size_t(i));
    ++live;
    return 0;
}

// A mesh helper made with this UV helper stays usable afterwards, because its handle carries the
// face index itself.
int SkpFakeApi::SUUVHelperRelease(SkpRef* uvHelper)
{
    if (!uvHelper || Index(*uvHelper, kUvHelper, model.faces.size()) < 0)
        return kFakeFailure;
    *uvHelper = 0;
    --live;
    return 0;
}

int SkpFakeApi::SUMeshHelperRelease(SkpRef* meshHelper)
{
    if (!meshHelper || Index(*meshHelper, kMeshHelper, model.faces.size()) < 0)
        return kFakeFailure;
    *meshHelper = 0;
    --live;
    return 0;
}

// Opens a mesh query: applies forced failures, resolves the helper to its face and binds that face
// to the given name. It does not return on success, so the method goes on with its own checks.
#define FAKE_MESH(name)                                                                                             \
    FAKE_CALL;                                                                                                      \
    const int i = Index(meshHelper, kMeshHelper, model.faces.size());                                               \
    if (i < 0)                                                                                                      \
        return kFakeFailure;                                                                                        \
    const SkpFakeFace& name = model.faces[size_t(i)]

// Integer division drops an incomplete triangle: 7 indices count as 2 triangles, though
// SUMeshHelperGetVertexIndices can still deliver all 7.
int SkpFakeApi::SUMeshHelperGetNumTriangles(SkpRef meshHelper, size_t* count)
{
    FAKE_MESH(face);
    if (!count)
        return kFakeFailure;
    *count = face.indices.size() / 3;
    return 0;
}

// Counts the points only. Normals and STQ coordinates are separate lists that a model may declare
// shorter, so the count returned by each array query has to be checked on its own.
int SkpFakeApi::SUMeshHelperGetNumVertices(SkpRef meshHelper, size_t* count)
{
    FAKE_MESH(face);
    if (!count)
        return kFakeFailure;
    *count = face.points.size();
    return 0;
}

int SkpFakeApi::SUMeshHelperGetVertices(SkpRef meshHelper, size_t capacity, SkpPoint3* points, size_t* count)
{
    FAKE_MESH(face);
    return FAKE_ARRAY(capacity, points, count, face.points, [&face](size_t k) { return face.points[k]; });
}

int SkpFakeApi::SUMeshHelperGetNormals(SkpRef meshHelper, size_t capacity, SkpPoint3* normals, size_t* count)
{
    FAKE_MESH(face);
    return FAKE_ARRAY(capacity, normals, count, face.normals, [&face](size_t k) { return face.normals[k]; });
}

int SkpFakeApi::SUMeshHelperGetFrontSTQCoords(SkpRef meshHelper, size_t capacity, SkpPoint3* stq, size_t* count)
{
    FAKE_MESH(face);
    return FAKE_ARRAY(capacity, stq, count, face.frontStq, [&face](size_t k) { return face.frontStq[k]; });
}

int SkpFakeApi::SUMeshHelperGetBackSTQCoords(SkpRef meshHelper, size_t capacity, SkpPoint3* stq, size_t* count)
{
    FAKE_MESH(face);
    return FAKE_ARRAY(capacity, stq, count, face.backStq, [&face](size_t k) { return face.backStq[k]; });
}

// Capacity and count are in indices, not triangles: two triangles need room for 6. The values are
// not checked against the number of points, so a test can declare a stray index.
int SkpFakeApi::SUMeshHelperGetVertexIndices(SkpRef meshHelper, size_t capacity, size_t* indices, size_t* count)
{
    FAKE_MESH(face);
    return FAKE_ARRAY(capacity, indices, count, face.indices, [&face](size_t k) { return face.indices[k]; });
}

int SkpFakeApi::SUImageGetFileName(SkpRef image, SkpRef string)
{
    FAKE_CALL;
    const int i = Index(image, kImage, model.images.size());
    const int s = Index(string, kString, m_strings.size());
    if (i < 0 || s < 0)
        return kFakeFailure;
    m_strings[size_t(s)] = model.images[size_t(i)].fileName;
    return 0;
}

int SkpFakeApi::SUImageGetTransform(SkpRef image, SkpTransform* transform)
{
    FAKE_CALL;
    const int i = Index(image, kImage, model.images.size());
    if (i < 0 || !transform)
        return kFakeFailure;
    *transform = model.images[size_t(i)].transform;
    return 0;
}

// A new representation holds -1, meaning no image yet; its size cannot be read until
// SUImageGetImageRep has filled it.
int SkpFakeApi::SUImageRepCreate(SkpRef* imageRep)
{
    FAKE_CALL;
    if (!imageRep)
        return kFakeFailure;
    m_imageReps.push_back(-1);
    *imageRep = Ref(kImageRep, m_imageReps.size() - 1);
    ++live;
    return 0;
}

// Stores only the image's index, so a later size query sees the model's current values, and a
// second call points the same representation at another image.
int SkpFakeApi::SUImageGetImageRep(SkpRef image, SkpRef imageRep)
{
    FAKE_CALL;
    const int i = Index(image, kImage, model.images.size());
    const int r = Index(imageRep, kImageRep, m_imageReps.size());
    if (i < 0 || r < 0)
        return kFakeFailure;
    m_imageReps[size_t(r)] = i;
    return 0;
}

// The stored index was checked when it was set and is used directly here, so model.images must
// keep its length in between.
int SkpFakeApi::SUImageRepGetPixelDimensions(SkpRef imageRep, size_t* width, size_t* height)
{
    FAKE_CALL;
    const int r = Index(imageRep, kImageRep, m_imageReps.size());
    if (r < 0 || m_imageReps[size_t(r)] < 0 || !width || !height)
        return kFakeFailure;
    const SkpFakeImage& image = model.images[size_t(m_imageReps[size_t(r)])];
    *width = image.pixelWidth;
    *height = image.pixelHeight;
    return 0;
}

int SkpFakeApi::SUImageRepRelease(SkpRef* imageRep)
{
    if (!imageRep || Index(*imageRep, kImageRep, m_imageReps.size()) < 0)
        return kFakeFailure;
    *imageRep = 0;
    --live;
    return 0;
}

SkpRef SkpFakeApi::SUImageToEntity(SkpRef image)
{
    const int i = Index(image, kImage, model.images.size());
    return i < 0 ? 0 : Ref(kImageEntity, size_t(i));
}

// There is a single writer and it holds no state. The interface has no release call for it, which
// is why live is left alone.
int SkpFakeApi::SUTextureWriterCreate(SkpRef* textureWriter)
{
    FAKE_CALL;
    if (!textureWriter)
        return kFakeFailure;
    *textureWriter = Ref(kWriter, 0);
    return 0;
}

// The id is the image index plus one, so the first image gets 1 and 0 is never handed out. Nothing
// is remembered about the load.
int SkpFakeApi::SUTextureWriterLoadEntity(SkpRef textureWriter, SkpRef entity, long* textureId)
{
    FAKE_CALL;
    const int i = Index(entity, kImageEntity, model.images.size());
    if (Index(textureWriter, kWriter, 1) < 0 || i < 0 || !textureId)
        return kFakeFailure;
    *textureId = i + 1;
    return 0;
}

// Takes ids from 1 to the number of images, the range that SUTextureWriterLoadEntity gives out.
// The size reduction flag is ignored.
int SkpFakeApi::SUTextureWriterWriteTexture(SkpRef textureWriter, long textureId, const char* utf8Path, bool)
{
    FAKE_CALL;
    if (Index(textureWriter, kWriter, 1) < 0 || textureId < 1 || size_t(textureId) > model.images.size())
        return kFakeFailure;
    return WritePng(utf8Path);
}

int SkpFakeApi::SUGroupGetName(SkpRef group, SkpRef string)
{
    FAKE_CALL;
    const int i = Index(group, kGroup, model.groups.size());
    const int s = Index(string, kString, m_strings.size());
    if (i < 0 || s < 0)
        return kFakeFailure;
    m_strings[size_t(s)] = model.groups[size_t(i)].name;
    return 0;
}

int SkpFakeApi::SUGroupGetTransform(SkpRef group, SkpTransform* transform)
{
    FAKE_CALL;
    const int i = Index(group, kGroup, model.groups.size());
    if (i < 0 || !transform)
        return kFakeFailure;
    *transform = model.groups[size_t(i)].transform;
    return 0;
}

// Several groups may name the same entity list. An index outside model.entities is a failure here,
// so a group with unreadable contents can be declared with -1.
int SkpFakeApi::SUGroupGetEntities(SkpRef group, SkpRef* entities)
{
    FAKE_CALL;
    const int i = Index(group, kGroup, model.groups.size());
    if (i < 0 || !entities)
        return kFakeFailure;
    const int e = model.groups[size_t(i)].entities;
    if (e < 0 || size_t(e) >= model.entities.size())
        return kFakeFailure;
    *entities = Ref(kEntities, size_t(e));
    return 0;
}

// A stray definition index gives success with handle 0; the failure then appears in
// SUComponentDefinitionGetEntities, which rejects that handle.
int SkpFakeApi::SUComponentInstanceGetDefinition(SkpRef instance, SkpRef* definition)
{
    FAKE_CALL;
    const int i = Index(instance, kInstance, model.instances.size());
    if (i < 0 || !definition)
        return kFakeFailure;
    const int d = model.instances[size_t(i)].definition;
    *definition = d >= 0 && size_t(d) < model.definitions.size() ? Ref(kDefinition, size_t(d)) : 0;
    return 0;
}

int SkpFakeApi::SUComponentDefinitionGetEntities(SkpRef definition, SkpRef* entities)
{
    FAKE_CALL;
    const int d = Index(definition, kDefinition, model.definitions.size());
    if (d < 0 || !entities)
        return kFakeFailure;
    // A definition is nothing more than the index of its entity list, so all instances of one
    // definition share the same contents and differ by their transforms.
    const int e = model.definitions[size_t(d)];
    if (e < 0 || size_t(e) >= model.entities.size())
        return kFakeFailure;
    *entities = Ref(kEntities, size_t(e));
    return 0;
}

int SkpFakeApi::SUComponentInstanceGetTransform(SkpRef instance, SkpTransform* transform)
{
    FAKE_CALL;
    const int i = Index(instance, kInstance, model.instances.size());
    if (i < 0 || !transform)
        return kFakeFailure;
    *transform = model.instances[size_t(i)].transform;
    return 0;
}

// The PNG goes to a new temporary file beside the path and is renamed over it when complete,
// so a failed write never leaves half a picture or follows a link planted at the name.
int SkpFakeApi::WritePng(const char* utf8Path)
{
    if (!utf8Path || !*utf8Path)
        return kFakeFailure;
    // The temporary name extends the full path, which keeps it in the same folder and so on the
    // same file system, as rename requires. mkostemp replaces the six X characters in this buffer,
    // and the later rename and unlink use the result.
    std::string temporary = std::string(utf8Path) + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return kFakeFailure;
    // A short write counts as failure, just like an error return.
    bool ok = write(fd, kPng, sizeof kPng) == ssize_t(sizeof kPng);
    // mkostemp creates the file readable by its owner only; this gives it the usual rights of a
    // picture file. The call stands left of ok so that it runs in any case, and the next line does
    // the same so that the descriptor is always closed.
    ok = fchmod(fd, 0644) == 0 && ok;
    ok = close(fd) == 0 && ok;
    // Here ok comes first: the rename must happen only after the write, the mode change and the
    // close have all succeeded, or a damaged file would replace the one at the path.
    ok = ok && std::rename(temporary.c_str(), utf8Path) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return kFakeFailure;
    }
    // Only finished pictures are listed, in the order written; a path written twice appears twice.
    writtenTextures.emplace_back(utf8Path);
    return 0;
}
