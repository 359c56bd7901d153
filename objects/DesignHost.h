#pragma once

// What the design's objects, and every layer that works on the design, ask of the program: the
// open design and its undo stack, the shared resources, the material list being built, the
// heights of the ground, the design's modes, message boxes and the frame count (a fatal error is
// the core host's). One entry a
// capability: a layer that needs one of these asks here, never a copy of its own.
#include "core/Host.h"
#include "platform/window/WindowHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Anim;
class Cmd;
class CubeTexture;
class Model;
class Object;
class ResMgr;
class Scene;
class Sound;
class Texture;
struct Box3;
struct Mat4;
struct Vec3;

class DesignHost
{
public:
    static constexpr const char* kLayer = "design";
    virtual ~DesignHost() = default;

    // ---- The open design ----
    // Null between designs and in a program that opens none.
    virtual Scene* OpenDesign() = 0;
    // Runs the command and keeps it on the design's undo stack.
    virtual void DoCommand(std::unique_ptr<Cmd> command) = 0;
    // Whether the design is in edit-points mode (outlines show and pick their points).
    virtual bool EditPointsMode() = 0;

    // ---- Shared resources ----
    // One new reference to the shared texture of a data path; 0x20 keeps the CPU picture, 0x200
    // reloads an existing one. Null when it cannot be had.
    virtual Texture* LoadTexture(const std::wstring& path, uint32_t flags) = 0;
    // 0x2 stores the cube as R11G11B10_FLOAT.
    virtual CubeTexture* LoadCubeTexture(const std::wstring& path, uint32_t flags) = 0;
    // Textures made at run time under generated names: colour pixels (pitch in pixels) and
    // single-channel masks (pitch in bytes).
    virtual Texture* CreatePixelTexture(const uint32_t* pixels, uint32_t width, uint32_t height) = 0;
    virtual Texture* CreateMaskTexture(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t pitch) = 0;
    // The shared model of a path; a private copy of it ("path|n"); an empty run-time model
    // "<prefix><n>". The model manager keeps them; a purge deletes what nobody references.
    virtual Model* LoadModel(const std::wstring& path) = 0;
    virtual Model* LoadModelCopy(const std::wstring& path) = 0;
    virtual Model* CreateModel(const std::wstring& prefix) = 0;
    // The shared animation clip of a path, read on first use (the default clip's data when the
    // file cannot be read). The caller takes its own reference.
    virtual Anim* LoadAnim(const std::wstring& path) = 0;
    // The shared sound of a path; positional sounds are mono files placed in the world.
    virtual Sound* LoadSound(const std::wstring& path, bool positional) = 0;

    // ---- The material list ----
    // One row of the material list being built; nothing when none is being built.
    virtual void AddMaterialListRow(int categoryId, int itemId, std::wstring_view description, float quantity,
                                    int quantityKind, int unitId) = 0;

    // ---- Heights ----
    // The height of the ground, paved and raised surfaces under (x, z); 0 where there is none.
    virtual float GroundHeight(float x, float z) = 0;
    // The surface the objects of the pick mask give under (x, z), cast from y = 7200 down to
    // y = -7200: false when nothing is hit.
    virtual bool SurfaceHeight(float x, float z, int pickMask, float& hitY) = 0;

    // ---- The program around the design ----
    // A string-table text with its "%s" filled with the argument, captioned and logged as the
    // program does (MB_ type flags), over the owner (the main window when null); the button
    // pressed.
    virtual int MessageBoxRes(int stringId, std::wstring_view argument, uint32_t type,
                              WindowHandle owner = nullptr) = 0;
    // A text of its own (a string-table text filled beyond one "%s"), shown the same way.
    virtual int MessageBoxText(std::wstring_view text, uint32_t type, WindowHandle owner = nullptr) = 0;
    // The same with the error icon and an OK button.
    virtual void ErrorBoxRes(int stringId, std::wstring_view argument, WindowHandle owner = nullptr) = 0;
    // The frame being made, counted from the start of the program.
    virtual uint32_t FrameNumber() = 0;

    // Whether SurfaceHeight gives 0 or no hit everywhere for the pick mask: no design, or the
    // design's ground level at 0 and nothing else that the mask probes. Sampling an outline then
    // knows every height without asking for it.
    virtual bool SurfaceIsLevel(int pickMask) = 0;
    // ---- Placing models on what is there ----
    // The design's surface under the screen point that a placed model may sit on (the object
    // being placed left out): the hit point and its normal; false when the ray hits nothing.
    virtual bool PickModelSurface(const int screen[2], const Object* ignore, Vec3& hit, Vec3& normal) = 0;
    // Calls visit for every other model object of the design whose model bounds meet the box,
    // with its snap parts (matrices relative to its model) and its transform.
    using SnapModelVisit = void (*)(void* context, const std::vector<Mat4>& parts, const Mat4& transform);
    virtual void ForEachSnapModel(const Box3& bounds, const Object* self, SnapModelVisit visit, void* context) = 0;

    // ---- Dialogs and the property panel ----
    // The save dialog for ".sty" style files, starting in the folder; false when cancelled.
    virtual bool ShowSaveStyleDialog(std::wstring& path, const std::wstring& initialFolder) = 0;
    // The shown property panel's row takes the text as a final, notifying edit; nothing when
    // the panel shows no such row.
    virtual void SetPanelRowText(int rowId, const std::wstring& text) = 0;
    // The material editor of the dialog template over the selected objects; true when the user
    // confirmed and the change ran as one command.
    virtual bool EditObjectMaterials(int dialogId, const std::vector<Object*>& selection) = 0;
    // An information box with a literal text, captioned as the program's boxes are.
    virtual void ShowMessage(std::wstring_view text) = 0;

    // ---- The model manager and the options file ----
    // The program's model manager, for code that renames or registers models by name; null
    // before the program made it.
    virtual ResMgr* ModelManager() = 0;
    // An integer of "options.ini" beside the program (section "Options"); the default when the
    // file or the key is missing.
    virtual int OptionInt(std::string_view key, int defaultValue) = 0;
    // A text of "options.ini" beside the program, as it stands; the default when it is missing.
    virtual std::wstring OptionString(std::string_view key, std::wstring_view defaultValue) = 0;
};

inline DesignHost& TheDesignHost() { return HostOf<DesignHost>(); }
