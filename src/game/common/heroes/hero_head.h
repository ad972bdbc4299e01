// An owned hero's head, and a hero's type, as the slots, lists, panels and reports show them; the
// row's forms are in ui/utils/hero_head.h. Each view sets his name and level line itself, in its
// own words.
#pragma once

#include "ui/utils/hero_head.h"

namespace r47 {

class Hero;
class Label;

namespace HeroHead {

// An owned hero's frame and portrait.
void Show(const Handle<Image>& frame, const Handle<Image>& head, Hero& hero);
// Where a view shows his awakening: the awakened frame once he has a god star, his grade's before.
void ShowAwakened(const Handle<Image>& frame, const Handle<Image>& head, Hero& hero);

// The picture and the words of a row's type (warrior, strategist or commander; near or far); a
// view without a row keeps what it showed.
void ShowType(const Handle<Image>& icon, const Handle<Label>& text, const Ref<HeroDefine>& row);

}  // namespace HeroHead
}  // namespace r47
