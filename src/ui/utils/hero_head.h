// A hero's head by his table row, as slots, lists, panels, reports and item cells show it: the
// frame of his grade and his head. The owned hero's forms and his type stand with the heroes, in
// game/common/heroes/hero_head.h.
#pragma once

#include "config/table_lists.h"
#include "engine/scene/node.h"

namespace r47 {

class Image;
class Sprite;

namespace HeroHead {

// The grade whose frame marks an awakened hero, whatever his own grade.
constexpr int AwakenedGrade = 13;
// For a view that leaves the frame of an empty slot empty.
constexpr int NoFrame = -1;

// The hero frame of a grade; none for `NoFrame`.
Ref<Sprite> Frame(int grade);
// The frame of a hero row's grade; without a row, the frame of `gradeWithoutRow`.
Ref<Sprite> Frame(const Ref<HeroDefine>& row, int gradeWithoutRow = 1);
// The head of a picture's name, or a stranger's head where the name is empty or has no picture.
Ref<Sprite> Head(std::string_view headIcon);

// A row's frame and head, as a stranger's head where there is no row or no picture of it. Either
// image may be missing from the view.
void Show(const Handle<Image>& frame, const Handle<Image>& head, const Ref<HeroDefine>& row,
          int gradeWithoutRow = 1);
// As `Show`, for the views whose head stays empty where there is no row.
void ShowOrEmpty(const Handle<Image>& frame, const Handle<Image>& head, const Ref<HeroDefine>& row,
                 int gradeWithoutRow = 1);

// The frame of a grade and the head that a picture's name gives, for views that are handed the
// two rather than a row.
void ShowNamed(const Handle<Image>& frame, const Handle<Image>& head, std::string_view headIcon,
               int grade);

// The frame and the portrait of a hero by id: a question mark for a head that no picture has, no
// head, and a warning, for an id without a row.
void ShowPortrait(const Handle<Image>& frame, const Handle<Image>& head, int heroId,
                  int gradeWithoutRow = 1);

// Where a view shows a hero's awakening: the awakened frame once he has a god star, his grade's
// before.
void ShowAwakened(const Handle<Image>& frame, const Handle<Image>& head, const Ref<HeroDefine>& row,
                  int godStar);

}  // namespace HeroHead
}  // namespace r47
