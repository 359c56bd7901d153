/*
 * Declares a stateless SkpApi backend whose int calls share one failure code, so code written
 * against SkpApi builds and runs without the SketchUp library. It declares the same calls as
 * SkpFakeApi, which answers them from a model in memory, so either one can stand behind the same
 * caller.
 */
#pragma once

// The backend the program ships: Debian has no SketchUp reader, so every call fails and no model
// opens.
#include "platform/skp/SkpApi.h"

// The failure every call answers.
constexpr int kSkpNoReader = 1;

// Has no data members, so instances are interchangeable and need no set-up. A pure virtual call
// added to SkpApi has to be declared here and in SkpFakeApi, or the class turns abstract and can't
// be created.
class SkpUnavailableApi final : public SkpApi
{
public:
    // The override on each line makes the compiler reject a signature that no longer matches
    // SkpApi, where otherwise a new, unrelated function would appear and the base one would be
    // called.
    int SUInitialize() override;
    int SUTerminate() override;
    // The first point where the lack of a reader shows for a given file; the outcome is the same
    // for any path.
    int SUModelCreateFromFile(SkpRef*, const char*) override;
    int SUModelRelease(SkpRef*) override;
    int SUModelGetNumAllMaterials(SkpRef, size_t*) override;
    int SUModelGetAllMaterials(SkpRef, size_t, SkpRef*, size_t*) override;
    int SUModelGetEntities(SkpRef, SkpRef*) override;
    int SUMaterialGetTexture(SkpRef, SkpRef*) override;
    int SUMaterialGetColor(SkpRef, SkpColor*) override;
    int SUMaterialGetUseOpacity(SkpRef, bool*) override;
    int SUMaterialGetOpacity(SkpRef, double*) override;
    int SUMaterialGetType(SkpRef, int*) override;
    int SUMaterialGetName(SkpRef, SkpRef) override;
    int SUTextureGetFileName(SkpRef, SkpRef) override;
    int SUTextureGetDimensions(SkpRef, size_t*, size_t*, double*, double*) override;
    int SUTextureWriteToFile(SkpRef, const char*) override;
    // Since creation fails, code that releases strings on its error paths meets a release that
    // fails as well and has to put up with that.
    int SUStringCreate(SkpRef*) override;
    int SUStringGetUTF16(SkpRef, size_t, char16_t*, size_t*) override;
    int SUStringRelease(SkpRef*) override;
    int SUEntitiesGetNumImages(SkpRef, size_t*) override;
    int SUEntitiesGetImages(SkpRef, size_t, SkpRef*, size_t*) override;
    int SUEntitiesGetNumFaces(SkpRef, size_t*) override;
    int SUEntitiesGetFaces(SkpRef, size_t, SkpRef*, size_t*) override;
    int SUEntitiesGetNumGroups(SkpRef, size_t*) override;
    int SUEntitiesGetGroups(SkpRef, size_t, SkpRef*, size_t*) override;
    int SUEntitiesGetNumInstances(SkpRef, size_t*) override;
    int SUEntitiesGetInstances(SkpRef, size_t, SkpRef*, size_t*) override;
    // Returns a reference in place of a status, so the failure is 0 and not kSkpNoReader.
    // SUImageToEntity further down does the same.
    SkpRef SUImageToDrawingElement(SkpRef) override;
    SkpRef SUFaceToDrawingElement(SkpRef) override;
    SkpRef SUGroupToDrawingElement(SkpRef) override;
    SkpRef SUComponentInstanceToDrawingElement(SkpRef) override;
    int SUDrawingElementGetHidden(SkpRef, bool*) override;
    int SUDrawingElementGetLayer(SkpRef, SkpRef*) override;
    int SUDrawingElementGetMaterial(SkpRef, SkpRef*) override;
    int SULayerGetVisibility(SkpRef, bool*) override;
    int SUFaceGetFrontMaterial(SkpRef, SkpRef*) override;
    int SUFaceGetBackMaterial(SkpRef, SkpRef*) override;
    int SUFaceGetUVHelper(SkpRef, bool, bool, SkpRef, SkpRef*) override;
    int SUFaceGetPlane(SkpRef, SkpPlane*) override;
    // Takes the UV helper by value and would hand the mesh helper back through the first pointer,
    // which stays untouched here.
    int SUMeshHelperCreateWithUVHelper(SkpRef*, SkpRef, SkpRef, SkpRef) override;
    int SUUVHelperRelease(SkpRef*) override;
    int SUMeshHelperRelease(SkpRef*) override;
    int SUMeshHelperGetNumTriangles(SkpRef, size_t*) override;
    int SUMeshHelperGetNumVertices(SkpRef, size_t*) override;
    int SUMeshHelperGetVertices(SkpRef, size_t, SkpPoint3*, size_t*) override;
    int SUMeshHelperGetNormals(SkpRef, size_t, SkpPoint3*, size_t*) override;
    int SUMeshHelperGetFrontSTQCoords(SkpRef, size_t, SkpPoint3*, size_t*) override;
    int SUMeshHelperGetBackSTQCoords(SkpRef, size_t, SkpPoint3*, size_t*) override;
    int SUMeshHelperGetVertexIndices(SkpRef, size_t, size_t*, size_t*) override;
    int SUImageGetFileName(SkpRef, SkpRef) override;
    int SUImageGetTransform(SkpRef, SkpTransform*) override;
    int SUImageRepCreate(SkpRef*) override;
    int SUImageGetImageRep(SkpRef, SkpRef) override;
    int SUImageRepGetPixelDimensions(SkpRef, size_t*, size_t*) override;
    int SUImageRepRelease(SkpRef*) override;
    SkpRef SUImageToEntity(SkpRef) override;
    int SUTextureWriterCreate(SkpRef*) override;
    int SUTextureWriterLoadEntity(SkpRef, SkpRef, long*) override;
    // The bool result style isn't used for writing: success or failure comes as an int, as with
    // SUTextureWriteToFile.
    int SUTextureWriterWriteTexture(SkpRef, long, const char*, bool) override;
    int SUGroupGetName(SkpRef, SkpRef) override;
    int SUGroupGetTransform(SkpRef, SkpTransform*) override;
    int SUGroupGetEntities(SkpRef, SkpRef*) override;
    int SUComponentInstanceGetDefinition(SkpRef, SkpRef*) override;
    int SUComponentDefinitionGetEntities(SkpRef, SkpRef*) override;
    int SUComponentInstanceGetTransform(SkpRef, SkpTransform*) override;
};
