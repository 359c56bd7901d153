/*
 * Implements undo steps for the picture and its selection mask, either as pixel differences or as
 * whole copies. The difference commands build one diff for each direction when constructed, and Do
 * and Undo apply the matching one to the current scene. The whole-picture command hands the scene
 * fresh clones each time, so its own copies survive repeated undo and redo. Without a current
 * scene, Do and Undo change nothing.
 */
#include "retoucher/Cmd.h"

#include "retoucher/Image.h"
#include "retoucher/Scene.h"
#include "retoucher/TextUtils.h"

namespace retoucher {

namespace {

int64_t DiffBytes(const PixelDiff& diff)
{
    return diff.Count() * int64_t(sizeof(int32_t));
}

int64_t ImageBytes(const std::unique_ptr<Image>& image)
{
    // Widened before multiplying, so a large picture cannot overflow int. 1000 x 800 counts as
    // 3,200,000 bytes and null as 0.
    return image ? int64_t(image->Width()) * image->Height() * 4 : 0;
}

// A missing and an empty image both become null, which FullSceneCmd tests for.
std::unique_ptr<Image> CopyOf(const Image* image)
{
    return image && !image->IsEmpty() ? image->Clone() : nullptr;
}

// A mask of the picture's size that selects nothing.
std::unique_ptr<Image> EmptyMaskFor(const Image* picture)
{
    // The result is never null; without a picture, or when Create fails, it is an Image that was
    // not filled.
    auto mask = std::make_unique<Image>();
    if (picture && mask->Create(picture->Width(), picture->Height()))
        mask->Fill(0);
    return mask;
}

} // namespace

Cmd::Cmd(uint32_t id) : name(GetCommandText(0, id))
{
    // Cuts a trailing note in brackets: "Paste (Ctrl+V)" becomes "Paste".
    if (const size_t cut = name.find(L" ("); cut != std::wstring::npos)
        name.resize(cut);
}

BitmapCmd::BitmapCmd(const Image* oldPicture, const Image* newPicture, uint32_t id) : Cmd(id)
{
    // The first argument is the state the diff is applied to, the second the state it leads to,
    // hence the swapped order.
    undoDiff.Build(newPicture, oldPicture);
    redoDiff.Build(oldPicture, newPicture);
}

void BitmapCmd::Do()
{
    if (Scene* scene = Scene::Current())
        redoDiff.Apply(scene->picture.get());
}

void BitmapCmd::Undo()
{
    if (Scene* scene = Scene::Current())
        undoDiff.Apply(scene->picture.get());
}

int64_t BitmapCmd::MemoryBytes() const { return DiffBytes(undoDiff) + DiffBytes(redoDiff); }

SelMaskCmd::SelMaskCmd(const Image* oldMask, const Image* newMask, uint32_t id) : Cmd(id)
{
    undoDiff.Build(newMask, oldMask);
    redoDiff.Build(oldMask, newMask);
}

void SelMaskCmd::Do()
{
    if (Scene* scene = Scene::Current()) {
        redoDiff.Apply(scene->mask.get());
        // Comes after the diff, so that the scene updates its selection from the changed mask.
        scene->UpdateSelection();
    }
}

void SelMaskCmd::Undo()
{
    if (Scene* scene = Scene::Current()) {
        undoDiff.Apply(scene->mask.get());
        scene->UpdateSelection();
    }
}

int64_t SelMaskCmd::MemoryBytes() const { return DiffBytes(undoDiff) + DiffBytes(redoDiff); }

BitmapSelMaskCmd::BitmapSelMaskCmd(const Image* oldPicture, const Image* newPicture, const Image* oldMask,
                                   const Image* newMask, uint32_t id)
    : Cmd(id), picturePart(oldPicture, newPicture, id), maskPart(oldMask, newMask, id)
{
}

void BitmapSelMaskCmd::Do()
{
    picturePart.Do();
    maskPart.Do();
}

void BitmapSelMaskCmd::Undo()
{
    // The two parts change different images, so the order of Do need not be reversed.
    picturePart.Undo();
    maskPart.Undo();
}

FullSceneCmd::FullSceneCmd(const Image* oldPicture_, const Image* newPicture_, const Image* oldMask_,
                           const Image* newMask_, uint32_t id)
    : Cmd(id), oldPicture(CopyOf(oldPicture_)), oldMask(CopyOf(oldMask_)), newPicture(CopyOf(newPicture_)),
      newMask(CopyOf(newMask_))
{
}

FullSceneCmd::~FullSceneCmd() = default;

void FullSceneCmd::Do()
{
    Scene* scene = Scene::Current();
    // Without a stored picture the mask is left alone too, so the two cannot get out of step.
    if (!scene || !newPicture)
        return;
    scene->SetPicture(newPicture->Clone());
    // A missing mask means that nothing was selected; the scene still gets a mask of the new
    // picture's size.
    scene->SetMask(newMask ? newMask->Clone() : EmptyMaskFor(newPicture.get()));
}

void FullSceneCmd::Undo()
{
    Scene* scene = Scene::Current();
    if (!scene || !oldPicture)
        return;
    scene->SetPicture(oldPicture->Clone());
    scene->SetMask(oldMask ? oldMask->Clone() : EmptyMaskFor(oldPicture.get()));
}

int64_t FullSceneCmd::MemoryBytes() const
{
    return ImageBytes(oldPicture) + ImageBytes(oldMask) + ImageBytes(newPicture) + ImageBytes(newMask);
}

} // namespace retoucher
