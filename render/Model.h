#pragma once

#include <string>
#include <utility>

// A loaded model. So far the name that lists show for it; the part tree, meshes and bounds
// arrive with the renderer's models.
class Model
{
public:
    explicit Model(std::wstring displayName = {}) : m_displayName(std::move(displayName)) {}
    const std::wstring& GetDisplayName() const { return m_displayName; }

private:
    std::wstring m_displayName;
};
