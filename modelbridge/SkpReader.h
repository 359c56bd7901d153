#pragma once

// The state of one conversion: the converter log, the model being read through the SketchUp
// seam, the materials handed out so far and the node tree the walk builds.
#include "core/MeshVertex.h"
#include "modelbridge/MaterialEntry.h"
#include "platform/skp/SkpApi.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mat4;
struct Vec3;

namespace modelbridge {

struct FacePolygon;
struct ModelNode;

// Exit codes of a conversion.
enum ConvertResult : int32_t {
    kConvertOk = 0,
    kConvertBadArguments = 1,
    kConvertOpenFailed = 10,
    kConvertWriteFailed = 11,
    kConvertTextureFailed = 12,
    kConvertReadFailed = 13,
};

class SkpReader
{
public:
    explicit SkpReader(SkpApi& api);
    ~SkpReader();
    SkpReader(const SkpReader&) = delete;
    SkpReader& operator=(const SkpReader&) = delete;

    // Opens the log and the model and runs the walk: the root of the converted tree, or null
    // (the result code says why).
    ModelNode* Open(const std::wstring& sourcePath, const std::wstring& destinationPath,
                    const std::wstring& textureFolder, const std::wstring& textureReferenceFolder,
                    const std::wstring& logPath);
    // One line to the log and to standard output. "%s" and "%d" take the next argument, given
    // as text; nothing else in the format is special.
    void Log(std::wstring_view format, std::initializer_list<std::wstring_view> arguments = {});

    void ReadModel();
    void ReadMaterials();
    std::unique_ptr<ModelNode> ReadNode(SkpRef entities, const std::wstring& name, int32_t material);
    void ReadEntities(SkpRef entities, ModelNode& node, int32_t material);
    void ReadImages(SkpRef entities, std::vector<FacePolygon>& polygons, int32_t material);
    void ReadFaces(SkpRef entities, std::vector<FacePolygon>& polygons, int32_t material);
    void AddFaceMesh(SkpRef meshHelper, std::vector<FacePolygon>& polygons, int32_t material, bool front,
                     const Vec3& normal, const float scale[2]);
    void WriteTexture(MaterialEntry& entry);
    void ReadGroups(SkpRef entities, ModelNode& parent, int32_t material);
    void AddGroupNode(SkpRef entities, SkpRef element, ModelNode& parent, const std::wstring& name,
                      int32_t material, const Mat4& matrix);
    void ReadComponentInstances(SkpRef entities, ModelNode& parent, int32_t material);

    int32_t ResultCode() const { return m_resultCode; }
    // The budget of placed nodes (200,000 unless set): a fuzzing run converts within a smaller
    // one, so that models exploding through repeated placements reach it in milliseconds.
    void SetNodeLimit(size_t limit) { m_maxNodes = limit; }
    const std::vector<MaterialEntry>& Materials() const { return m_materials; }
    ModelNode* Root() const { return m_root.get(); }

private:
    bool IsVisible(SkpRef element);
    int32_t MaterialIndex(SkpRef material) const;
    template <class Getter>
    std::wstring ReadText(Getter getter);
    template <class CountCall, class ArrayCall>
    bool ReadList(std::vector<SkpRef>& items, CountCall count, ArrayCall array, bool exactCount);
    void AddTextureNames(MaterialEntry& entry);
    // The material index of a drawing element: its own when an entry holds it, else inherited.
    int32_t ElementMaterial(SkpRef element, int32_t inherited);
    // A placed node below the parent, within the budget that keeps a model whose groups
    // contain themselves from running away; null once it is spent.
    ModelNode* AddTransformNode(ModelNode& parent, const Mat4& matrix);

    SkpApi& m_api;
    int m_log = -1;
    std::unique_ptr<ModelNode> m_root;
    std::vector<MaterialEntry> m_materials;
    std::wstring m_textureFolder;
    std::wstring m_textureReferenceFolder;
    std::wstring m_texturePrefix;
    uint32_t m_textureCounter = 0;
    SkpRef m_textureWriter = 0;
    SkpRef m_model = 0;
    int32_t m_resultCode = 0;
    int m_depth = 0;
    size_t m_nodes = 0;
    size_t m_maxNodes;
};

} // namespace modelbridge
