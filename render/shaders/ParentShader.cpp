/*
 * Walks the queue once and hands each item to the child its index names. Items of children 1, 1,
 * 2, 1 cause three Begins, since child 1 must bind its state again.
 */
#include "render/shaders/ParentShader.h"

#include "render/shaders/ChildShader.h"
#include "render/shaders/ShaderItem.h"

void ParentShader::Draw()
{
    if (queued.Empty() || !IsInPass())
        return;
    CheckReload();
    int previous = -1;
    for (ShaderItem* item = queued.head; item; item = item->next) {
        // An item whose index matches no child is skipped without ending the current run.
        if (item->childIndex < 0 || size_t(item->childIndex) >= children.size())
            continue;
        auto* child = static_cast<ChildShader*>(children[size_t(item->childIndex)]);
        if (child->GetIndex() != previous) {
            child->Begin();
            previous = child->GetIndex();
        }
        child->DrawItem(item);
    }
}
