/*
 * Finds a model's clips by file name, built from the model's file title, an underscore, the action
 * and an optional variant number. The constructor lists the clip folder once, and action lists are
 * drawn from that listing, while clip sets are found by testing for files directly. Both results
 * are cached by name.
 */
#include "animation/CharacterAnimLib.h"

#include "core/StringTable.h"
#include "document/PathUtils.h"
#include "document/SuperFileMgr.h"
#include "render/Model.h"

#include <algorithm>
#include <cwctype>

namespace {

CharacterAnimLib*& CharacterAnimLibInstalled()
{
    static CharacterAnimLib* library = nullptr;
    return library;
}

std::wstring CharacterAnimLibFileTitle(const std::wstring& path)
{
    std::wstring name = StripPathOptions(path);
    const size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.find_last_of(L'.');
    // A leading dot is kept, so the title is never emptied here; "data\character\Woman12.bfm"
    // gives "Woman12".
    if (dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    return name;
}

} // namespace

bool CharacterAnimLib::NoCase::operator()(const std::wstring& a, const std::wstring& b) const
{
    return CompareNoCase(a, b) < 0;
}

CharacterAnimLib* CharacterAnimLib::Get() { return CharacterAnimLibInstalled(); }
void CharacterAnimLib::Install(CharacterAnimLib* library) { CharacterAnimLibInstalled() = library; }

CharacterAnimLib::CharacterAnimLib()
{
    PathList files;
    constexpr int kClipKind = 7;
    SuperFileMgr::Get().ListFilesOfKind(kClipKind, kClipFolder, files);
    for (const std::wstring& file : files)
        clipNames.push_back(CharacterAnimLibFileTitle(file));
}

CharacterAnimLib::~CharacterAnimLib()
{
    // Only the installed library clears the slot, so destroying another instance leaves the
    // current one in place.
    if (Get() == this)
        Install(nullptr);
}

std::wstring CharacterAnimLib::ModelTitle(const Model* model)
{
    return model ? CharacterAnimLibFileTitle(model->GetPath()) : std::wstring();
}

CharacterAnimSet* CharacterAnimLib::GetAnimSet(Model* model, const std::wstring& action)
{
    const std::wstring key = ModelTitle(model) + L"_" + action;
    // A hit returns the set measured on the first model with this title. Misses are not stored, so
    // a later call tests the files again.
    if (const auto found = m_setIndex.find(key); found != m_setIndex.end())
        return m_animSets[found->second].get();
    auto set = std::make_unique<CharacterAnimSet>();
    set->key = key;
    const std::wstring folder = kClipFolder;
    for (int i = 0; i < kMaxVariants; ++i) {
        const std::wstring path = folder + key + std::to_wstring(i) + L".bfa";
        ++fileTests;
        // Numbering must start at 0 without gaps: with files 0, 1 and 3, only 0 and 1 load.
        if (!SuperFileMgr::Get().Exists(path))
            break;
        set->variants.push_back(CharacterAnim::Create(model, path));
    }
    if (set->variants.empty()) {
        const std::wstring path = folder + key + L".bfa";
        ++fileTests;
        if (SuperFileMgr::Get().Exists(path))
            set->variants.push_back(CharacterAnim::Create(model, path));
    }
    if (set->variants.empty())
        return nullptr;
    // Taken before the push, the size is the slot the new set is about to fill.
    m_setIndex[key] = m_animSets.size();
    m_animSets.push_back(std::move(set));
    return m_animSets.back().get();
}

const std::wstring& CharacterAnimLib::GetActionList(Model* model)
{
    const std::wstring title = ModelTitle(model);
    if (const auto found = m_actionIndex.find(title); found != m_actionIndex.end())
        return m_actionLists[found->second].second;
    // The underscore keeps similar titles apart: "Woman1_" does not match "Woman12_Walk".
    const std::wstring prefix = title + L"_";
    std::vector<std::wstring> actions;
    for (const std::wstring& name : clipNames) {
        if (name.size() < prefix.size() || CompareNoCase(name.substr(0, prefix.size()), prefix) != 0)
            continue;
        std::wstring action = name.substr(prefix.size());
        if (name.size() > 1 && std::iswdigit(name.back())) {
            // Variant 0 stands for its whole group, so an action is listed once: "Walk0" becomes
            // "Walk" and "Walk1" is skipped.
            if (name.back() != L'0')
                continue;
            action.pop_back();
        }
        actions.push_back(action);
    }
    std::stable_sort(actions.begin(), actions.end(),
                     [](const std::wstring& a, const std::wstring& b) { return CompareNoCase(a, b) < 0; });
    // The string table entry comes first, ahead of the sorted actions, so the text is never just
    // the actions found.
    std::wstring text = StringTable::Text(9651);
    for (const std::wstring& action : actions)
        text += L"," + action;
    m_actionIndex[title] = m_actionLists.size();
    m_actionLists.emplace_back(title, text);
    return m_actionLists.back().second;
}
