/*
 * Deletes outline points and, where an outline cannot lose them, whole objects through the base
 * class. The constructor settles everything: it sorts the pairs, moves objects that must go
 * entirely to the base's list, adds what stands on the doomed points, and records placements while
 * the design is untouched. Do and Undo then replay that plan through PointWork, which keeps
 * m_records and m_pairs parallel by index.
 */
#include "document/DeleteSubObjectsCmd.h"
#include "document/Scene.h"
#include "objects/Object.h"

#include <algorithm>

namespace {
constexpr int kDeletePointsName = 6047;  // "Delete"

// Runs of pairs of one object in a sorted pair list: [first, last).
template <class Visit>
void ForEachObjectRun(const SubObjectHandlePairs& pairs, Visit visit)
{
    for (size_t first = 0; first < pairs.size();) {
        size_t last = first + 1;
        while (last < pairs.size() && pairs[last].first == pairs[first].first)
            ++last;
        visit(first, last);
        first = last;
    }
}
} // namespace

DeleteSubObjectsCmd::DeleteSubObjectsCmd(Scene* scene, const SubObjectPairs& pairs)
    : DeleteObjectsCmd(scene, kDeletePointsName, {}), m_pairs(ToHandlePairs(pairs))
{
    // Sorting brings the pairs of one object together with ascending ids; ForEachObjectRun and the
    // deletion order in PointWork both rely on it.
    std::sort(m_pairs.begin(), m_pairs.end());
    SubObjectHandlePairs kept;
    ForEachObjectRun(m_pairs, [&](size_t first, size_t last) {
        Object* object = Object::FromHandle(m_pairs[first].first);
        if (!object)
            return;
        m_placements.Record(object);
        std::vector<int> ids;
        for (size_t k = first; k < last; ++k)
            ids.push_back(m_pairs[k].second);
        // An object deleted whole contributes no pairs to kept, so PointWork leaves its outline
        // intact for undo.
        if (!object->CanDeletePoints(ids)) {
            objects.push_back(object->Handle());
            AppendDependents(objects, {object});
            return;
        }
        kept.insert(kept.end(), m_pairs.begin() + first, m_pairs.begin() + last);
    });
    m_pairs = std::move(kept);
    std::vector<Object*> onPoints;
    for (const auto& [handle, id] : m_pairs)
        if (Object* object = Object::FromHandle(handle))
            object->AddDependents(onPoints, id);
    // An object may stand on several deleted points or be listed already; the search keeps each
    // handle from being added twice.
    for (Object* o : onPoints)
        if (std::find(objects.begin(), objects.end(), o->Handle()) == objects.end())
            objects.push_back(o->Handle());
    m_records.resize(m_pairs.size());
}

void DeleteSubObjectsCmd::PointWork(bool undo)
{
    ForEachObjectRun(m_pairs, [&](size_t first, size_t last) {
        Object* object = Object::FromHandle(m_pairs[first].first);
        if (!object)
            return;
        if (undo) {
            // Lowest id first: each point returns to the place it had.
            object->ReinsertShapePoints({m_records.begin() + first, m_records.begin() + last});
        } else {
            // Highest id first, so that a deletion moves none of the points still to go.
            std::vector<int> ids;
            for (size_t k = last; k-- > first;)
                ids.push_back(m_pairs[k].second);
            std::vector<PointDeleteRecord> saved;
            object->DeleteShapePoints(ids, saved);
            // The records arrive highest id first and are stored reversed. For a run at 4 to 6
            // with ids 2, 5, 7, saved[0] belongs to id 7 and goes to m_records[6], beside its
            // pair.
            for (size_t k = 0; k < saved.size(); ++k)
                m_records[last - 1 - k] = std::move(saved[k]);
        }
        object->MarkChanged(1);
    });
    Scene* scene = CmdScene();
    if (!scene)
        return;
    if (undo)
        scene->SubSelect(ResolvePairs(m_pairs));
    else
        scene->ClearSubSelection(ResolvePairs(m_pairs));
    scene->OnSelectionChanged();
}

void DeleteSubObjectsCmd::Do()
{
    PointWork(false);
    DeleteObjectsCmd::Do();
}

void DeleteSubObjectsCmd::Undo()
{
    PointWork(true);
    DeleteObjectsCmd::Undo();
    m_placements.Restore();
}
