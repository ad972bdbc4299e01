/*
 * Puts an owned hero's portrait and frame, or a config row's type, on the images and labels a view
 * passes in, skipping empty handles so that a view may lack some of them.
 */
#include "game/common/heroes/hero_head.h"

#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/heroes/hero.h"
#include "net/wire/heroes.h"

namespace r47 {

void HeroHead::Show(const Handle<Image>& frame, const Handle<Image>& head, Hero& hero) {
    if (head) {
        head->SetSprite(hero.HeadSprite());
    }
    if (frame) {
        frame->SetSprite(Frame(hero.staticData()));
    }
}

void HeroHead::ShowAwakened(const Handle<Image>& frame, const Handle<Image>& head, Hero& hero) {
    if (head) {
        head->SetSprite(hero.HeadSprite());
    }
    const Ref<wire::HeroInfoOne>& record = hero.dynamicData();
    if (frame) {
        // A godStar of 1 is enough for the awakened frame; without a record, or at 0, the frame
        // follows his config row.
        frame->SetSprite(record && record->godStar > 0 ? Frame(AwakenedGrade)
                                                       : Frame(hero.staticData()));
    }
}

void HeroHead::ShowType(const Handle<Image>& icon, const Handle<Label>& text,
                        const Ref<HeroDefine>& row) {
    if (!row) {
        return;
    }
    if (icon) {
        icon->SetSprite(Hero::GetHeroTypeSprite(row));
    }
    if (text) {
        text->SetText(Hero::GetHeroTypeString(row));
    }
}

}  // namespace r47
