#pragma once

// The SketchUp reading seam: the calls modelbridge makes on a SketchUp model, each answering 0
// on success and anything else on failure, as the vendor's SDK does. Debian has no SketchUp
// reader, so the program ships SkpUnavailableApi (no model opens) and the tests drive the
// converter through SkpFakeApi, a model declared in memory.
#include <cstddef>
#include <cstdint>

// A handle of the model: 0 is none. What it refers to is the backend's business.
using SkpRef = uint64_t;

struct SkpPoint3
{
    double x, y, z;
};

struct SkpPlane
{
    double a, b, c, d;
};

struct SkpColor
{
    uint8_t red, green, blue, alpha;
};

// 16 values, four rows of four; the translation is in the last row.
struct SkpTransform
{
    double values[16];
};

enum SkpMaterialType : int {
    kSkpColored = 0,
    kSkpTextured = 1,
    kSkpColorizedTexture = 2,
};

class SkpApi
{
public:
    virtual ~SkpApi() = default;

    virtual int SUInitialize() = 0;
    virtual int SUTerminate() = 0;

    // Model.
    virtual int SUModelCreateFromFile(SkpRef* model, const char* utf8Path) = 0;
    virtual int SUModelRelease(SkpRef* model) = 0;
    virtual int SUModelGetNumAllMaterials(SkpRef model, size_t* count) = 0;
    virtual int SUModelGetAllMaterials(SkpRef model, size_t capacity, SkpRef* materials, size_t* count) = 0;
    virtual int SUModelGetEntities(SkpRef model, SkpRef* entities) = 0;

    // Material.
    virtual int SUMaterialGetTexture(SkpRef material, SkpRef* texture) = 0;
    virtual int SUMaterialGetColor(SkpRef material, SkpColor* color) = 0;
    virtual int SUMaterialGetUseOpacity(SkpRef material, bool* useOpacity) = 0;
    virtual int SUMaterialGetOpacity(SkpRef material, double* opacity) = 0;
    virtual int SUMaterialGetType(SkpRef material, int* type) = 0;
    virtual int SUMaterialGetName(SkpRef material, SkpRef string) = 0;

    // Texture.
    virtual int SUTextureGetFileName(SkpRef texture, SkpRef string) = 0;
    virtual int SUTextureGetDimensions(SkpRef texture, size_t* width, size_t* height, double* sScale,
                                       double* tScale) = 0;
    virtual int SUTextureWriteToFile(SkpRef texture, const char* utf8Path) = 0;

    // Text: a string object that name queries fill; read back as UTF-16 units, cut to the
    // capacity.
    virtual int SUStringCreate(SkpRef* string) = 0;
    virtual int SUStringGetUTF16(SkpRef string, size_t capacity, char16_t* units, size_t* count) = 0;
    virtual int SUStringRelease(SkpRef* string) = 0;

    // Entity list.
    virtual int SUEntitiesGetNumImages(SkpRef entities, size_t* count) = 0;
    virtual int SUEntitiesGetImages(SkpRef entities, size_t capacity, SkpRef* images, size_t* count) = 0;
    virtual int SUEntitiesGetNumFaces(SkpRef entities, size_t* count) = 0;
    virtual int SUEntitiesGetFaces(SkpRef entities, size_t capacity, SkpRef* faces, size_t* count) = 0;
    virtual int SUEntitiesGetNumGroups(SkpRef entities, size_t* count) = 0;
    virtual int SUEntitiesGetGroups(SkpRef entities, size_t capacity, SkpRef* groups, size_t* count) = 0;
    virtual int SUEntitiesGetNumInstances(SkpRef entities, size_t* count) = 0;
    virtual int SUEntitiesGetInstances(SkpRef entities, size_t capacity, SkpRef* instances, size_t* count) = 0;

    // Drawing element: the conversions answer 0 when the element has none.
    virtual SkpRef SUImageToDrawingElement(SkpRef image) = 0;
    virtual SkpRef SUFaceToDrawingElement(SkpRef face) = 0;
    virtual SkpRef SUGroupToDrawingElement(SkpRef group) = 0;
    virtual SkpRef SUComponentInstanceToDrawingElement(SkpRef instance) = 0;
    virtual int SUDrawingElementGetHidden(SkpRef element, bool* hidden) = 0;
    virtual int SUDrawingElementGetLayer(SkpRef element, SkpRef* layer) = 0;
    virtual int SUDrawingElementGetMaterial(SkpRef element, SkpRef* material) = 0;

    // Layer.
    virtual int SULayerGetVisibility(SkpRef layer, bool* visible) = 0;

    // Face.
    virtual int SUFaceGetFrontMaterial(SkpRef face, SkpRef* material) = 0;
    virtual int SUFaceGetBackMaterial(SkpRef face, SkpRef* material) = 0;
    virtual int SUFaceGetUVHelper(SkpRef face, bool front, bool back, SkpRef textureWriter, SkpRef* uvHelper) = 0;
    virtual int SUFaceGetPlane(SkpRef face, SkpPlane* plane) = 0;
    virtual int SUMeshHelperCreateWithUVHelper(SkpRef* meshHelper, SkpRef face, SkpRef textureWriter,
                                               SkpRef uvHelper) = 0;
    virtual int SUUVHelperRelease(SkpRef* uvHelper) = 0;

    // Mesh helper: the triangulation of one face.
    virtual int SUMeshHelperRelease(SkpRef* meshHelper) = 0;
    virtual int SUMeshHelperGetNumTriangles(SkpRef meshHelper, size_t* count) = 0;
    virtual int SUMeshHelperGetNumVertices(SkpRef meshHelper, size_t* count) = 0;
    virtual int SUMeshHelperGetVertices(SkpRef meshHelper, size_t capacity, SkpPoint3* points, size_t* count) = 0;
    virtual int SUMeshHelperGetNormals(SkpRef meshHelper, size_t capacity, SkpPoint3* normals, size_t* count) = 0;
    virtual int SUMeshHelperGetFrontSTQCoords(SkpRef meshHelper, size_t capacity, SkpPoint3* stq, size_t* count) = 0;
    virtual int SUMeshHelperGetBackSTQCoords(SkpRef meshHelper, size_t capacity, SkpPoint3* stq, size_t* count) = 0;
    virtual int SUMeshHelperGetVertexIndices(SkpRef meshHelper, size_t capacity, size_t* indices, size_t* count) = 0;

    // Image.
    virtual int SUImageGetFileName(SkpRef image, SkpRef string) = 0;
    virtual int SUImageGetTransform(SkpRef image, SkpTransform* transform) = 0;
    virtual int SUImageRepCreate(SkpRef* imageRep) = 0;
    virtual int SUImageGetImageRep(SkpRef image, SkpRef imageRep) = 0;
    virtual int SUImageRepGetPixelDimensions(SkpRef imageRep, size_t* width, size_t* height) = 0;
    virtual int SUImageRepRelease(SkpRef* imageRep) = 0;
    virtual SkpRef SUImageToEntity(SkpRef image) = 0;

    // Texture writer.
    virtual int SUTextureWriterCreate(SkpRef* textureWriter) = 0;
    virtual int SUTextureWriterLoadEntity(SkpRef textureWriter, SkpRef entity, long* textureId) = 0;
    virtual int SUTextureWriterWriteTexture(SkpRef textureWriter, long textureId, const char* utf8Path,
                                            bool reduceSize) = 0;

    // Group and component.
    virtual int SUGroupGetName(SkpRef group, SkpRef string) = 0;
    virtual int SUGroupGetTransform(SkpRef group, SkpTransform* transform) = 0;
    virtual int SUGroupGetEntities(SkpRef group, SkpRef* entities) = 0;
    virtual int SUComponentInstanceGetDefinition(SkpRef instance, SkpRef* definition) = 0;
    virtual int SUComponentDefinitionGetEntities(SkpRef definition, SkpRef* entities) = 0;
    virtual int SUComponentInstanceGetTransform(SkpRef instance, SkpTransform* transform) = 0;
};
