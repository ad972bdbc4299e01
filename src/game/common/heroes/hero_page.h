// A page of the heroes' windows that another feature draws from a template of its own, such as the
// forge's pages of a hero's equipment and treasure, and of a hero's treasure in the handbook. The
// window makes it under its pages the first time it is asked for, and shows it for the hero.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Hero;
struct HeroHandbookClientData;

class HeroPage : public Component {
public:
    // The window's badge of the page, which the page keeps up to date; none where it has none.
    Handle<Node> windowBadge;

    // A hero of the lord's.
    virtual void ShowHero(const Ref<Hero>& hero) { static_cast<void>(hero); }
    // A hero of the handbook, held or not.
    virtual void ShowHandbookHero(const Ref<HeroHandbookClientData>& entry) {
        static_cast<void>(entry);
    }
    // The window has closed: the page lets go of its hero.
    virtual void Release() {}
};

}  // namespace r47
