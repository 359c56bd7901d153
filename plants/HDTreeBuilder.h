#pragma once

// Grows a high-detail tree from one blended style: the skeleton of trunks, boughs, branches and
// twigs, the leaves on the twigs, the bark and leaf meshes in three detail levels, and the cache
// file that spares the next build all of it.
#include "core/Box3.h"
#include "core/Mat4.h"
#include "core/MeshVertex.h"
#include "plants/HDTreeSeed.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Model;
struct ModelMesh;
class HDTreeBuilder;
class Texture;

// The version of the generator a cache file was made by; a change of the growth changes it, so
// that files of the old trees are grown again.
constexpr int kHDTreeGeneratorVersion = 2;
struct HDTreeLeaf
{
    const HDTreeFoliage* Layer = nullptr;
    Mat4 Matrix = kIdentityMatrix;
    int Group = 0;
    bool AtEnd = false;
    float CurlAngle = 0;
};

class HDTreeBatch
{
public:
    struct Level
    {
        std::vector<MeshVertex> Vertices;
        std::vector<float> Sway; // four floats per vertex: pivot and group + weight
        std::vector<uint32_t> Indices;
    };

    explicit HDTreeBatch(const HDTreeFoliage* key, int layer) : Key(key), LayerIndex(layer) {}

    int AddTube(const std::vector<Mat4>& frames, int sides, float maxDiam, int group, const Vec3& pivot, int level,
                int lastLod);
    void AddLeaf(const Mat4& matrix, float curlAngle, int group, const Vec3& pivot);
    void ReorderVertices();
    ModelMesh* CreateMesh(const HDTreeStyle& style, int level) const;

    // The sway attribute of a position in a group about its pivot.
    static void SwayOf(const Vec3& position, int group, const Vec3& pivot, float out[4]);

    const HDTreeFoliage* Key = nullptr;
    // The picture of a leaf layer without one, when the builder found it before growing.
    const Texture* White = nullptr;
    int LayerIndex = -1; // -1 for the bark
    int TubeCounter = 0;
    int LeafCounter = 0;
    Level Levels[3];
};

class HDTreeNode
{
public:
    HDTreeNode(HDTreeBuilder& builder, int level, bool isEnd, int sides, int lastLod);

    void Grow(const Mat4& frame, int group, float t, float parentPos, uint32_t seed, bool boughLine, float scale);
    void BuildCentreline(const Mat4& frame, int group, const HDTreeLevel& level, float t, float parentPos, float scale);
    void SpawnChildren(const Mat4& frame, int group, const HDTreeLevel& parentLevel, HDTreePlacement& place, float len,
                       float upLen, HDTreeFoliage* layer, uint32_t seed, bool boughLine, float t, float scale);
    void PlaceLeaf(HDTreeFoliage& layer, const Mat4& frame, int group, float t, bool atEnd);
    void ThinLeaves();
    void TurnLeafToSun(HDTreeLeaf& leaf, float treeTop);

    int Level;
    bool IsEnd;
    std::vector<Vec3> Centreline;
    std::vector<Vec3> UpLine;
    std::vector<Vec3> Directions;
    std::vector<float> Diameters;
    Box3 Bounds = kEmptyBox3;
    int Sides;
    std::vector<HDTreeLeaf> Leaves;
    int LastLod;

private:
    HDTreeBuilder& m_builder;
};

class HDTreeBuilder
{
public:
    // A tree stops growing at these counts; style files are text anyone may edit.
    static constexpr size_t kMaxNodes = 100000;
    static constexpr size_t kMaxLeaves = 1000000;

    HDTreeBuilder(std::shared_ptr<HDTreeSeed> seed, HDTreeStyle style);
    ~HDTreeBuilder();

    // The tree at an age (months), read from its cache file when one of this seed, age and
    // seasons was written by this generator from the same file; grown and written otherwise.
    std::shared_ptr<Model> BuildModel(int age);
    void GrowSkeleton();
    // The growth of BuildModel (the skeleton, its batches and their vertex order), which
    // BuildModel then takes as grown. After PrepareToGrow it touches nothing but the builder's
    // own state, so that it may run off the interface thread.
    void Grow();
    // What the growth would otherwise look up in the program's shared state: the white picture
    // of a leaf layer without one and the class of every leaf picture. Interface thread.
    void PrepareToGrow();
    HDTreeBatch& GetBatch(const HDTreeFoliage* layer);
    int AddGroup(const Mat4& matrix);
    // "<cache folder><title>_<age>_<seasons>_7.tmp".
    std::wstring CachePath(int age) const;
    // Whether the cache holds a file of this tree at the age whose key matches (BuildModel would
    // read it rather than grow).
    bool HasCache(int age) const;

    HDTreeStyle& Style() { return m_style; }
    const std::shared_ptr<HDTreeSeed>& Seed() const { return m_seed; }
    const std::vector<Mat4>& Groups() const { return m_groups; }
    const std::vector<std::unique_ptr<HDTreeBatch>>& Batches() const { return m_batches; }
    const std::vector<std::unique_ptr<HDTreeNode>>& Nodes() const { return m_nodes; }
    // Keeps the nodes after growing (tests look at the skeleton).
    bool KeepNodes = false;
    // Lower limits than the counts above, for a caller that checks how any file grows rather
    // than what it looks like: every branch and leaf costs the same whatever the tree.
    size_t NodeLimit = kMaxNodes;
    size_t LeafLimit = kMaxLeaves;
    // Whether the last BuildModel grew the tree (false when it read the cache).
    bool Grew = false;
    size_t LeafCount = 0;
    size_t LeavesBeforeThinning = 0;

    // The node list grows here; none when the tree is at its node limit.
    HDTreeNode* NewNode(int level, bool isEnd, int sides, int lastLod);
    bool CountLeaf();

private:
    std::wstring KeyText() const;
    bool CacheKeyMatches(const std::wstring& path) const;
    bool ReadCache(const std::wstring& path, Model& model) const;
    void WriteCache(const std::wstring& path, const Model& model) const;

    std::shared_ptr<HDTreeSeed> m_seed;
    HDTreeStyle m_style;
    std::vector<std::unique_ptr<HDTreeBatch>> m_batches;
    std::vector<Mat4> m_groups;
    std::vector<std::unique_ptr<HDTreeNode>> m_nodes;
    bool m_nodeLimitLogged = false;
    bool m_leafLimitLogged = false;
    bool m_grown = false;
    const Texture* m_white = nullptr;
};

// A model of the plant file for the age (months, rounded to the nearest 24) and season bits:
// grown from the seed's styles through the cache; none when the file and the default tree have
// no style to grow.
std::shared_ptr<Model> GetHDTreeVariant(const std::wstring& path, int age, uint32_t seasons,
                                        std::vector<std::shared_ptr<Model>>* fallingLeaves = nullptr);
// The builder GetHDTreeVariant grows the variant with (its seed and style picked for the age and
// seasons); none when there is no style to grow.
std::unique_ptr<HDTreeBuilder> MakeHDTreeVariantBuilder(const std::wstring& path, int age, uint32_t seasons);
// A builder of MakeHDTreeVariantBuilder that grew elsewhere: the next GetHDTreeVariant of the
// same file, age and seasons builds its model from it instead of growing its own. Null takes
// back one that was not used. Interface thread.
void OfferGrownHDTree(const std::wstring& path, int age, uint32_t seasons, std::unique_ptr<HDTreeBuilder> grown);
// The age the variants are made for: the nearest multiple of 24, or 3 when that is 0.
int HDTreeVariantAge(int age);
