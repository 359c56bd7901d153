#pragma once

// Undoable changes of the picture and of the selection. Pixel commands keep only the runs that
// changed (PixelDiff); whole-picture edits, whose size may change, keep copies.
#include "retoucher/PixelDiff.h"

#include <cstdint>
#include <memory>
#include <string>

namespace retoucher {

class Image;

class Cmd
{
public:
    // The name is the first line of the command's string, cut before " (".
    explicit Cmd(uint32_t id);
    virtual ~Cmd() = default;
    Cmd(const Cmd&) = delete;
    Cmd& operator=(const Cmd&) = delete;

    virtual void Do() = 0;
    virtual void Undo() = 0;
    virtual bool ModifiesPicture() const { return true; }
    // Records no change: the caller drops it instead of running it.
    virtual bool IsEmpty() const { return false; }
    // Memory the command holds, for the undo stack's budget.
    virtual int64_t MemoryBytes() const = 0;

    std::wstring name;
};

class BitmapCmd : public Cmd
{
public:
    BitmapCmd(const Image* oldPicture, const Image* newPicture, uint32_t id);
    void Do() override;
    void Undo() override;
    bool IsEmpty() const override { return undoDiff.IsEmpty() && redoDiff.IsEmpty(); }
    int64_t MemoryBytes() const override;

    PixelDiff undoDiff;
    PixelDiff redoDiff;
};

class SelMaskCmd : public Cmd
{
public:
    SelMaskCmd(const Image* oldMask, const Image* newMask, uint32_t id);
    void Do() override;
    void Undo() override;
    bool ModifiesPicture() const override { return false; }
    bool IsEmpty() const override { return undoDiff.IsEmpty() && redoDiff.IsEmpty(); }
    int64_t MemoryBytes() const override;

    PixelDiff undoDiff;
    PixelDiff redoDiff;
};

class BitmapSelMaskCmd : public Cmd
{
public:
    BitmapSelMaskCmd(const Image* oldPicture, const Image* newPicture, const Image* oldMask,
                     const Image* newMask, uint32_t id);
    void Do() override;
    void Undo() override;
    bool IsEmpty() const override { return picturePart.IsEmpty() && maskPart.IsEmpty(); }
    int64_t MemoryBytes() const override { return picturePart.MemoryBytes() + maskPart.MemoryBytes(); }

    BitmapCmd picturePart;
    SelMaskCmd maskPart;
};

class FullSceneCmd : public Cmd
{
public:
    // Copies of the pictures given; either mask may be null.
    FullSceneCmd(const Image* oldPicture, const Image* newPicture, const Image* oldMask,
                 const Image* newMask, uint32_t id);
    ~FullSceneCmd() override;
    void Do() override;
    void Undo() override;
    int64_t MemoryBytes() const override;

    std::unique_ptr<Image> oldPicture;
    std::unique_ptr<Image> oldMask;
    std::unique_ptr<Image> newPicture;
    std::unique_ptr<Image> newMask;
};

} // namespace retoucher
