#pragma once

#include "core/MathConst.h"

#include <cmath>
#include <cstdlib>

// Walks the grid cells a plan segment crosses, from the cell of its start to the cell of its
// end (coordinates truncated), nearest first. Parameters run 0 at the start to 1 at the end.
struct CellWalk
{
    int column, row, endColumn, endRow;
    float nextX, nextZ;  // parameters of the next column and row boundary
    float entry = 0.0f;  // parameter at which the current cell was entered
    int steps;           // cells the walk may visit

    CellWalk(float x0, float z0, float x1, float z1)
        : column(static_cast<int>(x0)), row(static_cast<int>(z0)), endColumn(static_cast<int>(x1)),
          endRow(static_cast<int>(z1))
    {
        m_stepX = (endColumn > column) - (endColumn < column);
        m_stepZ = (endRow > row) - (endRow < row);
        const float dx = x1 - x0, dz = z1 - z0;
        nextX = m_stepX != 0 ? ((m_stepX > 0 ? column + 1 : column) - x0) / dx : kNone;
        nextZ = m_stepZ != 0 ? ((m_stepZ > 0 ? row + 1 : row) - z0) / dz : kNone;
        m_deltaX = m_stepX != 0 ? 1.0f / std::fabs(dx) : kNone;
        m_deltaZ = m_stepZ != 0 ? 1.0f / std::fabs(dz) : kNone;
        steps = std::abs(endColumn - column) + std::abs(endRow - row) + 2;
    }
    bool AtEnd() const { return column == endColumn && row == endRow; }
    // Steps in x unless the next row boundary comes strictly earlier.
    void Advance()
    {
        if (nextZ < nextX) {
            entry = nextZ;
            row += m_stepZ;
            nextZ += m_deltaZ;
        } else {
            entry = nextX;
            column += m_stepX;
            nextX += m_deltaX;
        }
    }

private:
    int m_stepX, m_stepZ;
    float m_deltaX, m_deltaZ;
};
