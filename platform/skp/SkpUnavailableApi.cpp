/*
 * Answers each call with a constant: the int functions give kSkpNoReader and the five that return
 * a SkpRef give 0. The parameters are unnamed because no body reads them, so nothing is ever
 * written through an out pointer. No state is kept either, so the answers don't depend on the
 * order or number of calls. A caller has to test the result before it looks at an output.
 */
#include "platform/skp/SkpUnavailableApi.h"

// Nothing is started here, so a caller that stops at this failure has nothing to undo with
// SUTerminate.
int SkpUnavailableApi::SUInitialize() { return kSkpNoReader; }
int SkpUnavailableApi::SUTerminate() { return kSkpNoReader; }
// The path isn't looked at: a missing file, a damaged one and a good one all get the same code,
// and the caller's model reference keeps the value it had.
int SkpUnavailableApi::SUModelCreateFromFile(SkpRef*, const char*) { return kSkpNoReader; }
// The reference isn't cleared. The failure code doesn't mean that something leaked, as no model
// was ever opened.
int SkpUnavailableApi::SUModelRelease(SkpRef*) { return kSkpNoReader; }
int SkpUnavailableApi::SUModelGetNumAllMaterials(SkpRef, size_t*) { return kSkpNoReader; }
// Neither the array nor the count is touched. A caller that set its count to 0 still reads 0
// afterwards, while one that left it uninitialised has no usable value.
int SkpUnavailableApi::SUModelGetAllMaterials(SkpRef, size_t, SkpRef*, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUModelGetEntities(SkpRef, SkpRef*) { return kSkpNoReader; }
int SkpUnavailableApi::SUMaterialGetTexture(SkpRef, SkpRef*) { return kSkpNoReader; }
// The colour stays as the caller had it, so a default put there before the call survives the
// failure.
int SkpUnavailableApi::SUMaterialGetColor(SkpRef, SkpColor*) { return kSkpNoReader; }
int SkpUnavailableApi::SUMaterialGetUseOpacity(SkpRef, bool*) { return kSkpNoReader; }
int SkpUnavailableApi::SUMaterialGetOpacity(SkpRef, double*) { return kSkpNoReader; }
int SkpUnavailableApi::SUMaterialGetType(SkpRef, int*) { return kSkpNoReader; }
int SkpUnavailableApi::SUMaterialGetName(SkpRef, SkpRef) { return kSkpNoReader; }
int SkpUnavailableApi::SUTextureGetFileName(SkpRef, SkpRef) { return kSkpNoReader; }
int SkpUnavailableApi::SUTextureGetDimensions(SkpRef, size_t*, size_t*, double*, double*) { return kSkpNoReader; }
int SkpUnavailableApi::SUTextureWriteToFile(SkpRef, const char*) { return kSkpNoReader; }
// No string is made, so the release below has nothing to free and leaves the reference unchanged.
int SkpUnavailableApi::SUStringCreate(SkpRef*) { return kSkpNoReader; }
int SkpUnavailableApi::SUStringGetUTF16(SkpRef, size_t, char16_t*, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUStringRelease(SkpRef*) { return kSkpNoReader; }
int SkpUnavailableApi::SUEntitiesGetNumImages(SkpRef, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUEntitiesGetImages(SkpRef, size_t, SkpRef*, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUEntitiesGetNumFaces(SkpRef, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUEntitiesGetFaces(SkpRef, size_t, SkpRef*, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUEntitiesGetNumGroups(SkpRef, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUEntitiesGetGroups(SkpRef, size_t, SkpRef*, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUEntitiesGetNumInstances(SkpRef, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUEntitiesGetInstances(SkpRef, size_t, SkpRef*, size_t*) { return kSkpNoReader; }
// With no status to give, 0 is the one sign of failure here and in the three conversions that
// follow.
SkpRef SkpUnavailableApi::SUImageToDrawingElement(SkpRef) { return 0; }
SkpRef SkpUnavailableApi::SUFaceToDrawingElement(SkpRef) { return 0; }
SkpRef SkpUnavailableApi::SUGroupToDrawingElement(SkpRef) { return 0; }
SkpRef SkpUnavailableApi::SUComponentInstanceToDrawingElement(SkpRef) { return 0; }
int SkpUnavailableApi::SUDrawingElementGetHidden(SkpRef, bool*) { return kSkpNoReader; }
int SkpUnavailableApi::SUDrawingElementGetLayer(SkpRef, SkpRef*) { return kSkpNoReader; }
int SkpUnavailableApi::SUDrawingElementGetMaterial(SkpRef, SkpRef*) { return kSkpNoReader; }
int SkpUnavailableApi::SULayerGetVisibility(SkpRef, bool*) { return kSkpNoReader; }
int SkpUnavailableApi::SUFaceGetFrontMaterial(SkpRef, SkpRef*) { return kSkpNoReader; }
int SkpUnavailableApi::SUFaceGetBackMaterial(SkpRef, SkpRef*) { return kSkpNoReader; }
// Fails for each combination of front and back, and leaves the helper reference as it was.
int SkpUnavailableApi::SUFaceGetUVHelper(SkpRef, bool, bool, SkpRef, SkpRef*) { return kSkpNoReader; }
int SkpUnavailableApi::SUFaceGetPlane(SkpRef, SkpPlane*) { return kSkpNoReader; }
int SkpUnavailableApi::SUMeshHelperCreateWithUVHelper(SkpRef*, SkpRef, SkpRef, SkpRef) { return kSkpNoReader; }
int SkpUnavailableApi::SUUVHelperRelease(SkpRef*) { return kSkpNoReader; }
int SkpUnavailableApi::SUMeshHelperRelease(SkpRef*) { return kSkpNoReader; }
// Fails without setting the count to 0, so an empty mesh and a failed query differ by the returned
// code alone.
int SkpUnavailableApi::SUMeshHelperGetNumTriangles(SkpRef, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUMeshHelperGetNumVertices(SkpRef, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUMeshHelperGetVertices(SkpRef, size_t, SkpPoint3*, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUMeshHelperGetNormals(SkpRef, size_t, SkpPoint3*, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUMeshHelperGetFrontSTQCoords(SkpRef, size_t, SkpPoint3*, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUMeshHelperGetBackSTQCoords(SkpRef, size_t, SkpPoint3*, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUMeshHelperGetVertexIndices(SkpRef, size_t, size_t*, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUImageGetFileName(SkpRef, SkpRef) { return kSkpNoReader; }
int SkpUnavailableApi::SUImageGetTransform(SkpRef, SkpTransform*) { return kSkpNoReader; }
// No rep comes into being, so the calls that fill, measure and release one have nothing to work
// on.
int SkpUnavailableApi::SUImageRepCreate(SkpRef*) { return kSkpNoReader; }
int SkpUnavailableApi::SUImageGetImageRep(SkpRef, SkpRef) { return kSkpNoReader; }
int SkpUnavailableApi::SUImageRepGetPixelDimensions(SkpRef, size_t*, size_t*) { return kSkpNoReader; }
int SkpUnavailableApi::SUImageRepRelease(SkpRef*) { return kSkpNoReader; }
// The fifth function without a status; like the drawing element conversions it gives 0 whatever it
// is passed.
SkpRef SkpUnavailableApi::SUImageToEntity(SkpRef) { return 0; }
int SkpUnavailableApi::SUTextureWriterCreate(SkpRef*) { return kSkpNoReader; }
int SkpUnavailableApi::SUTextureWriterLoadEntity(SkpRef, SkpRef, long*) { return kSkpNoReader; }
// No file is created or changed at the path, so a picture already there stays as it is.
int SkpUnavailableApi::SUTextureWriterWriteTexture(SkpRef, long, const char*, bool) { return kSkpNoReader; }
int SkpUnavailableApi::SUGroupGetName(SkpRef, SkpRef) { return kSkpNoReader; }
int SkpUnavailableApi::SUGroupGetTransform(SkpRef, SkpTransform*) { return kSkpNoReader; }
int SkpUnavailableApi::SUGroupGetEntities(SkpRef, SkpRef*) { return kSkpNoReader; }
int SkpUnavailableApi::SUComponentInstanceGetDefinition(SkpRef, SkpRef*) { return kSkpNoReader; }
int SkpUnavailableApi::SUComponentDefinitionGetEntities(SkpRef, SkpRef*) { return kSkpNoReader; }
// The matrix isn't set to identity on failure; the caller's values stay.
int SkpUnavailableApi::SUComponentInstanceGetTransform(SkpRef, SkpTransform*) { return kSkpNoReader; }
