#pragma once

// The "3D Design" of a photo design: a whole 3D design embedded as its photo scene block, drawn
// into the photograph like an accessory. Its state is the block's bytes: saving stores them,
// every edit (a round trip through Sodwick Designer) replaces them as one undoable command.
#include "document/Cmd.h"
#include "document/MemStream.h"
#include "objects/ControlClass.h"
#include "zezav/ZezavAccessory.h"

#include <memory>
#include <vector>

class Part;
class ZezavScene;

class ZezavDesign : public ZezavAccessory
{
    SODWICK_CONTROL_CLASS(ZezavDesign, ZezavAccessory)
public:
    static constexpr int kFileVersion = 101;
    static constexpr int kEditButton = 30, kReflectRow = 29;
    static constexpr int32_t kClipShader = 91, kWaterShader = 90;

    explicit ZezavDesign(const ObjectHandle& handle);
    ~ZezavDesign() override;

    static PropList& DefaultProps();
    static void InitDefaultProps();

    void Load(PersistStream& stream) override;
    void Save(PersistStream& stream) override;
    void SetProperty(int id, const std::wstring& value, const PropUndoData* undo) override;
    void SetProperty(int id, const std::wstring& value) override { SetProperty(id, value, nullptr); }
    void GetProperty(int id, std::wstring& value, PropUndoData* undo) const override;
    void GetProperty(int id, std::wstring& value) const override { GetProperty(id, value, nullptr); }
    void ListProperties(PropList& rows) const override;
    std::unique_ptr<PropDlg> NewPropDlg(const std::vector<Object*>& selection) const override;
    void Rebuild() override;
    void Draw() override;
    Rect2 GetViewRectIn(const RenderContext& context) const override;
    std::wstring GetDescription(int& nameId) const override;
    void AddToMaterialList() override;
    void UpdatePlacement() override;
    void LoadModel(const std::wstring& path) override;

    // The round trip: the design document goes to Sodwick Designer, the block that comes back
    // replaces this one through the command stack. False when nothing changed.
    bool Edit();
    // Replaces the block by the bytes (the size too when given); false, with object and block
    // as they were, when the bytes are no block the import takes.
    bool ApplySceneBytes(const std::vector<uint8_t>& bytes, const Vec3* size);
    std::vector<uint8_t> SceneBytes() const;
    static bool ReadableBlock(const std::vector<uint8_t>& bytes);
    // The first size: the largest side three quarters of the photograph's width.
    static Vec3 DefaultSize(const Vec3& extents, float photoWidth);
    ZezavScene* GetScene() const { return m_scene.get(); }
    const std::vector<Part*>& ClipParts() const { return m_clipParts; }

    float ReflectStrength = 80.0f;

protected:
    void ApplyDefaultSize() override;

private:
    void ShowClipParts(bool show) const;
    void ParseScene();

    std::unique_ptr<ZezavScene> m_scene;
    MemStream m_bytes;
    std::vector<Part*> m_clipParts;
};

// One edit of a 3D Design: the block before and after, and the size the object had.
class ZezavDesignEditCmd : public Cmd
{
public:
    // newBlock: the path of the block Sodwick Designer wrote.
    ZezavDesignEditCmd(ZezavDesign& object, const std::vector<uint8_t>& oldBytes, const std::wstring& newBlock);
    void Do() override;
    void Undo() override;
    bool HasNewBytes() const { return !m_new.empty(); }
    const std::vector<uint8_t>& NewBytes() const { return m_new; }

private:
    ObjectHandle m_handle;
    std::vector<uint8_t> m_old;
    std::vector<uint8_t> m_new;
    Vec3 m_size;
};
