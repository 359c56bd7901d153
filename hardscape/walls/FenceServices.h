#pragma once

// What fences, their style files and the shared model lists need of the running program: its
// resource managers, its message boxes, the style save dialog, the user's data folder and the
// design's material list. The program installs them at start-up. Without them (tests, tools)
// models are read straight from their files and kept until exit, boxes only log, no dialog
// is shown and no material-list rows are made.
#include <cstdint>
#include <string>

class Model;
class Texture;
struct ObjectMaterial;

struct FenceServices
{
    Model* (*loadModel)(const std::wstring& path) = nullptr;
    Model* (*loadModelCopy)(const std::wstring& path) = nullptr;
    Model* (*createModel)(const std::wstring& prefix) = nullptr;
    Texture* (*loadTexture)(const std::wstring& path, uint32_t flags) = nullptr;
    // A string-table text with "%s" filled with the argument: an error, a warning.
    void (*errorBox)(int stringId, const std::wstring& argument) = nullptr;
    void (*warningBox)(int stringId, const std::wstring& argument) = nullptr;
    // The save dialog for ".sty" files starting in the folder; false when cancelled.
    bool (*saveStyleDialog)(std::wstring& path, const std::wstring& folder) = nullptr;
    // The user's data folder, with its trailing separator.
    std::wstring (*userDataFolder)() = nullptr;
    // A row of the material list being built; nothing when no list is being built.
    void (*addMaterialListItem)(int categoryId, int itemId, const ObjectMaterial* material, float quantity,
                                int quantityKind, int unitId) = nullptr;
    // Tells the main window's property panel that the row's text is now the value (a final,
    // notifying edit); nothing when the panel shows no such row.
    void (*setPanelRowText)(int rowId, const std::wstring& text) = nullptr;
};

FenceServices& GetFenceServices();

// The shared model of a path, a private copy of it, a new empty model "<prefix><n>" and the
// shared texture of a path, through the installed services or their fallbacks.
Model* FenceLoadModel(const std::wstring& path);
Model* FenceLoadModelCopy(const std::wstring& path);
Model* FenceCreateModel(const std::wstring& prefix);
Texture* FenceLoadTexture(const std::wstring& path);
