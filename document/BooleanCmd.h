#pragma once

#include "document/Cmd.h"
#include "document/CmdObjects.h"
#include "objects/Object.h"

#include <vector>

// Combines the outlines of two objects (union, first minus second, intersection) and replaces
// them by copies of the first object carrying the resulting outlines. Objects standing on a
// replaced operand move onto the nearest result, or leave the design with it.
class BooleanCmd : public Cmd
{
public:
    // keep holds the second operand in the design, and for an intersection the first too.
    // The result is computed at once: a command that is not valid is discarded by its caller.
    BooleanCmd(Scene* scene, Object* first, Object* second, int operation, int commandId, bool keep);
    ~BooleanCmd() override;
    void Do() override;
    void Undo() override;

    bool IsValid() const { return m_valid; }
    const HandleList& Results() const { return m_results; }

private:
    struct Attached
    {
        ObjectHandle object;
        ObjectAttachment where;
        bool inDesign = true;
    };

    bool Perform(int operation, bool clearSecondData);
    void CollectAttached(Object* operand, std::vector<Attached>& out);
    void Rehost(std::vector<Attached>& attached, const std::vector<Object*>& hosts);

    std::vector<Attached> m_firstAttached;
    std::vector<Attached> m_secondAttached;
    HandleList m_results;
    bool m_done = false;
    bool m_valid = false;
    bool m_keepFirst = false;
    bool m_keepSecond = false;
    ObjectHandle m_first;
    ObjectHandle m_second;
};
