// A hero's head as the slots, lists, panels and reports show it: the frame of his grade and his
// head. Each view sets its name, level line and soldier type itself, in its own words.
#pragma once

#include "config/table_lists.h"
#include "engine/scene/node.h"

namespace r47 {

class Hero;
class Image;
class Sprite;

namespace HeroHead {

// The frame of a hero row's grade; without a row, the frame of `gradeWithoutRow`.
Ref<Sprite> Frame(const Ref<HeroDefine>& row, int gradeWithoutRow = 1);

// A row's frame and head, as a stranger's head where there is no row or no picture of it. Either
// image may be missing from the view.
void Show(const Handle<Image>& frame, const Handle<Image>& head, const Ref<HeroDefine>& row,
          int gradeWithoutRow = 1);

// The frame and the portrait of a hero by id: a question mark for a head that no picture has, no
// head, and a warning, for an id without a row.
void ShowPortrait(const Handle<Image>& frame, const Handle<Image>& head, int heroId,
                  int gradeWithoutRow = 1);

// An owned hero's frame and portrait.
void Show(const Handle<Image>& frame, const Handle<Image>& head, Hero& hero);

}  // namespace HeroHead
}  // namespace r47
