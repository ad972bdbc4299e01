/*
 * Picks a frame by grade and a head by picture name, and sets them on a view's images. The showing
 * functions differ in where grade and picture come from and in what an absent row leaves behind.
 */
#include "ui/utils/hero_head.h"

#include "config/table_lookups.h"
#include "config/tables/heroes.h"
#include "engine/canvas/image.h"
#include "ui/utils/icons.h"

namespace r47 {
namespace {

// A null sprite is still set, so a reused view loses its former hero's picture.
void SetPicture(const Handle<Image>& image, const Ref<Sprite>& sprite) {
    if (image) {
        image->SetSprite(sprite);
    }
}

}  // namespace

Ref<Sprite> HeroHead::Frame(int grade) {
    return grade == NoFrame ? nullptr : UIUtils::GetItemIconBgByQuatity(grade, ItemIconType::Hero);
}

// `gradeWithoutRow` may itself be `NoFrame`, which leaves an empty slot unframed.
Ref<Sprite> HeroHead::Frame(const Ref<HeroDefine>& row, int gradeWithoutRow) {
    return Frame(row ? row->grade : gradeWithoutRow);
}

Ref<Sprite> HeroHead::Head(std::string_view headIcon) { return UIUtils::GetIconByString(headIcon); }

void HeroHead::Show(const Handle<Image>& frame, const Handle<Image>& head,
                    const Ref<HeroDefine>& row, int gradeWithoutRow) {
    SetPicture(frame, Frame(row, gradeWithoutRow));
    SetPicture(head, Head(row ? row->headIcon : std::string()));
}

// Only an absent row empties the head; a row whose picture name is empty still goes through
// `Head`.
void HeroHead::ShowOrEmpty(const Handle<Image>& frame, const Handle<Image>& head,
                           const Ref<HeroDefine>& row, int gradeWithoutRow) {
    SetPicture(frame, Frame(row, gradeWithoutRow));
    SetPicture(head, row ? Head(row->headIcon) : nullptr);
}

void HeroHead::ShowNamed(const Handle<Image>& frame, const Handle<Image>& head,
                         std::string_view headIcon, int grade) {
    SetPicture(frame, Frame(grade));
    SetPicture(head, Head(headIcon));
}

void HeroHead::ShowPortrait(const Handle<Image>& frame, const Handle<Image>& head, int heroId,
                            int gradeWithoutRow) {
    // Tested before the lookup, so a view without a head image does not ask for a portrait at all.
    if (head) {
        head->SetSprite(UIUtils::GetHeroHeadIcon(heroId));
    }
    // `Find` is used because the id may have no row, and the frame then follows `gradeWithoutRow`.
    SetPicture(frame, Frame(TabtoyLoaderExtension::ToHeroDefine.Find(heroId), gradeWithoutRow));
}

void HeroHead::ShowAwakened(const Handle<Image>& frame, const Handle<Image>& head,
                            const Ref<HeroDefine>& row, int godStar) {
    // A hero of grade 5 gets frame 5 at no god star and frame 13 from the first one on.
    SetPicture(frame, godStar > 0 ? Frame(AwakenedGrade) : Frame(row));
    SetPicture(head, Head(row ? row->headIcon : std::string()));
}

}  // namespace r47
