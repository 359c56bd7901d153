// The input listeners of App.
#include "app/App.h"
#include "objects/Control.h"

namespace {
// Offers a mouse press or key to the controls in the shared listener list, in list order, until
// one handler returns true; later ones do not see it, and null entries are passed over.
template <class Offer>
bool OfferToListeners(Offer offer)
{
    for (Control* listener : App::InputListeners())
        if (listener && offer(*listener))
            return true;
    return false;
}
} // namespace

std::vector<Control*>& App::InputListeners()
{
    static std::vector<Control*> listeners;
    return listeners;
}

bool App::ForwardLButtonDown(int x, int y)
{
    return OfferToListeners([&](Control& c) { return c.OnLButtonDown(x, y); });
}

bool App::ForwardKeyDown(int key)
{
    return OfferToListeners([&](Control& c) { return c.OnKeyDown(key); });
}
