/*
 * Answers the SkpApi calls from a SkpFakeModel filled in beforehand, so a model can be walked with
 * no SketchUp library. The public fields are set first; the walk then goes from the model to its
 * entity lists, on to faces, images, groups and instances, and from these to drawing elements,
 * materials and mesh helpers. Lists are read in two steps, a count query and then an array query
 * with a capacity. Strings, helpers and image reps are created by one call and given back by
 * another, and live tells whether the two balance.
 */
#pragma once

// A backend over a model declared in memory, for the converter's tests and fuzz target. Any
// call can be made to fail by name, and any array query to report one item fewer than its
// count query, so that every failure path of the walk can be reached. Texture writes put a
// small PNG at the path asked for.
#include "platform/skp/SkpApi.h"
#include "platform/skp/SkpFakeModel.h"

#include <set>
#include <string>
#include <vector>

// State is in plain members, none of them static, so two fakes don't see each other's strings,
// counters or chosen failures.
class SkpFakeApi final : public SkpApi
{
public:
    // Parts refer to each other by index into these vectors, so inserting or erasing an element
    // shifts what the later indices mean.
    SkpFakeModel model;
    // Calls, by name, that answer failure.
    std::set<std::string> failing;
    // Array queries, by name, that fill one item fewer than asked.
    std::set<std::string> shortened;
    // Whether SUModelCreateFromFile opens the model (any path).
    bool openable = true;
    // Objects created and not yet released: strings, UV and mesh helpers, image reps.
    int live = 0;
    int initialised = 0;
    std::vector<std::string> writtenTextures;

    int SUInitialize() override;
    int SUTerminate() override;
    // The parameter hides the member called model, so a body that keeps this name has to write
    // this->model to reach the declared model.
    int SUModelCreateFromFile(SkpRef* model, const char* utf8Path) override;
    int SUModelRelease(SkpRef* model) override;
    int SUModelGetNumAllMaterials(SkpRef model, size_t* count) override;
    // With three materials declared and this name in shortened, the count query says 3 and this
    // one fills 2, so a caller has to go by count and not by the capacity it passed.
    int SUModelGetAllMaterials(SkpRef model, size_t capacity, SkpRef* materials, size_t* count) override;
    int SUModelGetEntities(SkpRef model, SkpRef* entities) override;
    int SUMaterialGetTexture(SkpRef material, SkpRef* texture) override;
    int SUMaterialGetColor(SkpRef material, SkpColor* color) override;
    int SUMaterialGetUseOpacity(SkpRef material, bool* useOpacity) override;
    int SUMaterialGetOpacity(SkpRef material, double* opacity) override;
    int SUMaterialGetType(SkpRef material, int* type) override;
    // The text goes into a string made beforehand with SUStringCreate, since string is passed by
    // value; SUStringGetUTF16 then reads it out.
    int SUMaterialGetName(SkpRef material, SkpRef string) override;
    int SUTextureGetFileName(SkpRef texture, SkpRef string) override;
    int SUTextureGetDimensions(SkpRef texture, size_t* width, size_t* height, double* sScale,
                               double* tScale) override;
    int SUTextureWriteToFile(SkpRef texture, const char* utf8Path) override;
    int SUStringCreate(SkpRef* string) override;
    // Capacity and count are in UTF-16 units, so a character outside the basic plane takes two.
    int SUStringGetUTF16(SkpRef string, size_t capacity, char16_t* units, size_t* count) override;
    int SUStringRelease(SkpRef* string) override;
    int SUEntitiesGetNumImages(SkpRef entities, size_t* count) override;
    int SUEntitiesGetImages(SkpRef entities, size_t capacity, SkpRef* images, size_t* count) override;
    int SUEntitiesGetNumFaces(SkpRef entities, size_t* count) override;
    int SUEntitiesGetFaces(SkpRef entities, size_t capacity, SkpRef* faces, size_t* count) override;
    int SUEntitiesGetNumGroups(SkpRef entities, size_t* count) override;
    int SUEntitiesGetGroups(SkpRef entities, size_t capacity, SkpRef* groups, size_t* count) override;
    int SUEntitiesGetNumInstances(SkpRef entities, size_t* count) override;
    int SUEntitiesGetInstances(SkpRef entities, size_t capacity, SkpRef* instances, size_t* count) override;
    // There is no status to return, unlike the int calls, so a failure can show only in the
    // reference given back.
    SkpRef SUImageToDrawingElement(SkpRef image) override;
    SkpRef SUFaceToDrawingElement(SkpRef face) override;
    SkpRef SUGroupToDrawingElement(SkpRef group) override;
    SkpRef SUComponentInstanceToDrawingElement(SkpRef instance) override;
    int SUDrawingElementGetHidden(SkpRef element, bool* hidden) override;
    int SUDrawingElementGetLayer(SkpRef element, SkpRef* layer) override;
    int SUDrawingElementGetMaterial(SkpRef element, SkpRef* material) override;
    int SULayerGetVisibility(SkpRef layer, bool* visible) override;
    // Separate from the material of the face's drawing element: SkpFakeFace keeps front and back
    // beside element.material, and each can be -1 by itself.
    int SUFaceGetFrontMaterial(SkpRef face, SkpRef* material) override;
    int SUFaceGetBackMaterial(SkpRef face, SkpRef* material) override;
    int SUFaceGetUVHelper(SkpRef face, bool front, bool back, SkpRef textureWriter, SkpRef* uvHelper) override;
    int SUFaceGetPlane(SkpRef face, SkpPlane* plane) override;
    // Takes the UV helper that SUFaceGetUVHelper gave. Both helpers count in live, so each needs
    // its own release.
    int SUMeshHelperCreateWithUVHelper(SkpRef* meshHelper, SkpRef face, SkpRef textureWriter,
                                       SkpRef uvHelper) override;
    int SUUVHelperRelease(SkpRef* uvHelper) override;
    int SUMeshHelperRelease(SkpRef* meshHelper) override;
    int SUMeshHelperGetNumTriangles(SkpRef meshHelper, size_t* count) override;
    int SUMeshHelperGetNumVertices(SkpRef meshHelper, size_t* count) override;
    int SUMeshHelperGetVertices(SkpRef meshHelper, size_t capacity, SkpPoint3* points, size_t* count) override;
    int SUMeshHelperGetNormals(SkpRef meshHelper, size_t capacity, SkpPoint3* normals, size_t* count) override;
    int SUMeshHelperGetFrontSTQCoords(SkpRef meshHelper, size_t capacity, SkpPoint3* stq, size_t* count) override;
    int SUMeshHelperGetBackSTQCoords(SkpRef meshHelper, size_t capacity, SkpPoint3* stq, size_t* count) override;
    // Three indices make a triangle, so two triangles need a capacity of 6, while points, normals
    // and STQ coordinates go by the vertex count.
    int SUMeshHelperGetVertexIndices(SkpRef meshHelper, size_t capacity, size_t* indices, size_t* count) override;
    int SUImageGetFileName(SkpRef image, SkpRef string) override;
    int SUImageGetTransform(SkpRef image, SkpTransform* transform) override;
    int SUImageRepCreate(SkpRef* imageRep) override;
    // Fills a rep that SUImageRepCreate made. The size query gets the rep alone, which is why
    // m_imageReps remembers the image.
    int SUImageGetImageRep(SkpRef image, SkpRef imageRep) override;
    int SUImageRepGetPixelDimensions(SkpRef imageRep, size_t* width, size_t* height) override;
    int SUImageRepRelease(SkpRef* imageRep) override;
    SkpRef SUImageToEntity(SkpRef image) override;
    int SUTextureWriterCreate(SkpRef* textureWriter) override;
    int SUTextureWriterLoadEntity(SkpRef textureWriter, SkpRef entity, long* textureId) override;
    int SUTextureWriterWriteTexture(SkpRef textureWriter, long textureId, const char* utf8Path,
                                    bool reduceSize) override;
    int SUGroupGetName(SkpRef group, SkpRef string) override;
    int SUGroupGetTransform(SkpRef group, SkpTransform* transform) override;
    int SUGroupGetEntities(SkpRef group, SkpRef* entities) override;
    // An instance reaches its entities in two hops, a group in one: definition 2 with
    // definitions[2] equal to 5 means entity list 5.
    int SUComponentInstanceGetDefinition(SkpRef instance, SkpRef* definition) override;
    int SUComponentDefinitionGetEntities(SkpRef definition, SkpRef* entities) override;
    int SUComponentInstanceGetTransform(SkpRef instance, SkpTransform* transform) override;

private:
    // The names are compared as text, so an entry in failing has to match the method's spelling
    // exactly, capitals included.
    bool Fails(const char* call) const;
    int WritePng(const char* utf8Path);
    std::vector<std::u16string> m_strings;
    // The image each rep was filled from; -1 while empty.
    std::vector<int> m_imageReps;
};
