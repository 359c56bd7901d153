#pragma once

// The program's library of character clips: which clip files exist below data\character\anim\,
// the clip variants of a model's action (man1_Walking0, man1_Walking1, ... or man1_Walking),
// measured once and kept, and the action list of a model for its panel.
#include "animation/CharacterAnim.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Model;

struct CharacterAnimSet
{
    std::wstring key;
    std::vector<std::unique_ptr<CharacterAnim>> variants;
};

class CharacterAnimLib
{
public:
    static constexpr const wchar_t* kClipFolder = L"data\\character\\anim\\";
    static constexpr int kMaxVariants = 10;

    // The program's library (made by the program's start-up), or null before it.
    static CharacterAnimLib* Get();
    static void Install(CharacterAnimLib* library);

    // Lists the clip files of the folder through the virtual file system.
    CharacterAnimLib();
    ~CharacterAnimLib();

    CharacterAnimSet* GetAnimSet(Model* model, const std::wstring& action);
    const std::wstring& GetActionList(Model* model);
    // The model's title: its file name without folder, extension or path options.
    static std::wstring ModelTitle(const Model* model);

    // The clip names as listed at construction; replaced by tests that list their own.
    std::vector<std::wstring> clipNames;
    // Clip files looked for on disk so far.
    int fileTests = 0;

private:
    struct NoCase
    {
        bool operator()(const std::wstring& a, const std::wstring& b) const;
    };
    std::vector<std::unique_ptr<CharacterAnimSet>> m_animSets;
    std::vector<std::pair<std::wstring, std::wstring>> m_actionLists;
    std::map<std::wstring, size_t, NoCase> m_setIndex;
    std::map<std::wstring, size_t, NoCase> m_actionIndex;
};
