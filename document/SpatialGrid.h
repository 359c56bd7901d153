#pragma once

#include "core/Box3.h"

#include <cstdint>
#include <vector>

class Object;
class ObjectList;
class Terrain;
struct Mat4;
struct PickQuery;

// Square cells over the design's ground, one per terrain tile, each listing the objects whose
// plan bounds overlap it with the cell's height range. Ray picks and shadow-caster queries
// then cost the cells they cross instead of every object. Cell (0, 0) also holds every object
// that does not fit inside the grid, so it is tested by every query.
class SpatialGrid
{
public:
    struct Node
    {
        Object* object;
        Node* next;
        int kind; // what the object was to a ray pick when its node was made (NodeKind)
    };
    struct Cell
    {
        int i, j;
        Node* head;
        Box3 box;
        int dirty;
    };

    SpatialGrid();
    ~SpatialGrid();
    SpatialGrid(const SpatialGrid&) = delete;
    SpatialGrid& operator=(const SpatialGrid&) = delete;

    void Build(Terrain* terrain, ObjectList* objects);
    void Refresh();
    void Clear();
    void InsertObject(Object* object);
    // The same with the object's bounds as the caller has just worked them out.
    void InsertObject(Object* object, const Box3& bounds);
    void RemoveObject(Object* object);
    const Box3& GetCellBox(Cell& cell);
    void RayCast(PickQuery& query);
    void TestCell(PickQuery& query, Cell& cell);
    // The shadow casters of a light's box (lightBox in the light space of lightMatrix): the
    // objects of every cell that overlaps the box in x and y (and in z with fullTest), each
    // once, that cast shadows and draw in the pass. depthRange (nearest, farthest) widens by
    // their light-space depth.
    void CollectInVolume(std::vector<Object*>& list, const Mat4& lightMatrix, const Box3& lightBox,
                           float depthRange[2], bool fullTest, uint32_t pass = 0xFFFFFFFFu);
    void CollectFromCell(Cell& cell, std::vector<Object*>& list, const Mat4& matrix, const Box3& box,
                            float depthRange[2], bool fullTest, uint32_t pass);

    // Whether a ray of the pick flags may meet an object of the grid other than the terrain:
    // ground-like objects for 0x20000, those and the ones models stand on for 0x40000, any for
    // 0x80000 (whatever the filter). False tells a probe that only the terrain can answer.
    bool MayHitObjects(uint32_t pickFlags) const;

    Cell* GetCell(int i, int j) { return i >= 0 && j >= 0 && i < m_nx && j < m_nz ? &m_cells[j * m_nx + i] : nullptr; }
    int CountX() const { return m_nx; }
    int CountZ() const { return m_nz; }

private:
    void AddNodeBlock();
    Node* TakeNode();
    void Unlink(Cell& cell, Object* object);
    // The nodes of the cells by what their object is to a ray pick.
    enum NodeKind { kTerrainNode, kGroundLikeNode, kStandOnNode, kOtherNode, kNodeKinds };
    static NodeKind KindOf(const Object* object);

    Terrain* m_terrain = nullptr;
    int m_terrainStamp = 0;
    std::vector<Cell> m_cells;
    int m_nx = 0, m_nz = 0;
    float m_sx = 1, m_sz = 1, m_invSx = 1, m_invSz = 1;
    uint32_t m_queryStamp = 0;
    int m_busy = 0;
    Node* m_free = nullptr;
    uint32_t m_nodeCounts[kNodeKinds] = {};
    std::vector<Node*> m_blocks;  // node storage, freed with the grid
};
