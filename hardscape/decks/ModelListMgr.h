#pragma once

// The models of one data folder as a list of choices: the default model first (shown as
// "None"), then the folder's models centred on the origin in plan with their lowest point at 0,
// sorted by name; their file titles and the comma-separated choice text.
#include "core/ResourceRef.h"

#include <string>
#include <vector>

class Model;

class ModelListMgr
{
public:
    explicit ModelListMgr(std::wstring folder);
    virtual ~ModelListMgr();
    ModelListMgr(const ModelListMgr&) = delete;
    ModelListMgr& operator=(const ModelListMgr&) = delete;

    // Fills the lists once; nothing when they are filled.
    virtual void Load();
    // The lists filled (once), whichever list this is: what the property rows and the styles
    // that name their entries call before reading them.
    void LoadList() { Load(); }
    // The first index whose name equals the name without regard to case; 0 when none does.
    int IndexOf(const std::wstring& name);
    int FindName(const std::wstring& name) { return IndexOf(name); }
    // The model at the index; the default model for an index out of range.
    Model* GetModel(int index);
    int Count() const { return int(names.size()); }

    std::wstring folder;
    std::vector<ResourceRef> models;
    std::vector<std::wstring> names;
    std::wstring choices;
};

// The order of a list's models: their resource names, ascending, without regard to case.
bool CompareModelNames(const Model* a, const Model* b);
