#include "game/common/heroes/hero_head.h"

#include "config/table_lookups.h"
#include "config/tables/heroes.h"
#include "engine/canvas/image.h"
#include "game/common/heroes/hero.h"
#include "ui/utils/icons.h"

namespace r47 {

Ref<Sprite> HeroHead::Frame(const Ref<HeroDefine>& row, int gradeWithoutRow) {
    return UIUtils::GetItemIconBgByQuatity(row ? row->grade : gradeWithoutRow, ItemIconType::Hero);
}

void HeroHead::Show(const Handle<Image>& frame, const Handle<Image>& head,
                    const Ref<HeroDefine>& row, int gradeWithoutRow) {
    if (frame) {
        frame->SetSprite(Frame(row, gradeWithoutRow));
    }
    if (head) {
        head->SetSprite(UIUtils::GetIconByString(row ? row->headIcon : std::string()));
    }
}

void HeroHead::ShowPortrait(const Handle<Image>& frame, const Handle<Image>& head, int heroId,
                            int gradeWithoutRow) {
    if (head) {
        head->SetSprite(UIUtils::GetHeroHeadIcon(heroId));
    }
    if (frame) {
        frame->SetSprite(Frame(TabtoyLoaderExtension::ToHeroDefine.Find(heroId), gradeWithoutRow));
    }
}

void HeroHead::Show(const Handle<Image>& frame, const Handle<Image>& head, Hero& hero) {
    if (head) {
        head->SetSprite(hero.HeadSprite());
    }
    if (frame) {
        frame->SetSprite(Frame(hero.staticData()));
    }
}

}  // namespace r47
