/*
 * Compares a hero before and after an awakening. ShowUI draws both heads, has Changed work out the
 * attributes that differ, and keeps the result in currentList. The recycling list then pulls its
 * rows through OnGetItemByIndex, which reads that same list by index, so currentList must be
 * replaced before the list view is told its count. One effect node stays hidden until a short wait
 * has passed.
 */
#include "game/heroes/windows/hero_awaken_success.h"

#include <cmath>

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "texts/heroes.h"
#include "ui/utils/icons.h"
#include "ui/utils/widget_chores.h"

namespace r47 {

R47_COMPONENT(AwakenSuccessItem, Component, Fields(text_name, text_oldvalue, text_newvalue));
R47_RECORD(HeroAwakenSuccess::AwakenHeadInfo,
           Fields(img_headbg, img_head, text_name, imglist_star));
R47_RECORD(HeroAwakenSuccess::UI, Fields(text_tip, listview, headInfo_old, headInfo_new, spine));
R47_COMPONENT(HeroAwakenSuccess, WindowBase, Fields(ui), Methods(OnClose));

namespace {

constexpr float AwakenEffectScale = 0.65F;
constexpr float StarEffectScale = 0.7F;
constexpr float SpineDelay = 0.4F;

Ref<Sprite> UISprite(std::string_view name) { return AC_UI::Container()->GetAsset<Sprite>(name); }

}  // namespace

void AwakenSuccessItem::SetData(const AwakenAddData& data) {
    // An id without a property row shows as its bare number, so the line still appears with its
    // two values.
    const Ref<PropertyDefine> row = TabtoyLoaderExtension::ToPropertyDefine(data.type);
    text_name->SetText(row ? LanguageManager::ToLanguage(row->nameId) : std::to_string(data.type));
    text_oldvalue->SetText(std::to_string(data.oldvalue));
    text_newvalue->SetText(std::to_string(data.newvalue));
}

void HeroAwakenSuccess::AwakenHeadInfo::SetData(Hero& hero) const {
    const int god = hero.dynamicData()->godStar;
    const int star = hero.dynamicData()->star;
    HeroHead::ShowAwakened(img_headbg, img_head, hero);
    text_name->SetText(hero.NameWithColor());
    for (int i = 0; i < imglist_star.Count(); ++i) {
        const Handle<Image>& image = imglist_star[i];
        // One god star or more switches the whole row to the god look, and at zero the ordinary
        // stars are drawn. With god at 2, images 0 and 1 are lit and those from 2 on are grey.
        // Each branch also turns the other's effect off, because the same images may have been
        // drawn in the other look before.
        if (god > 0) {
            image->SetSprite(UISprite("TY020_Star02"));
            // The god stars not reached stand dim beside the lit ones.
            image->SetGrey(i >= god);
            UIUtils::ShowHeroStarEff(image, false);
            if (const Handle<Node> glow = UIUtils::ShowAwakenEff(image, i < god)) {
                glow->SetLocalScale(AwakenEffectScale);
            }
        } else {
            image->SetSprite(UISprite(i < star ? "TY020_Star01" : "TY021_Star02"));
            image->SetGrey(false);
            UIUtils::ShowAwakenEff(image, false);
            if (const Handle<Node> glow = UIUtils::ShowHeroStarEff(image, true)) {
                glow->SetLocalScale(StarEffectScale);
            }
        }
    }
}

List<AwakenAddData> HeroAwakenSuccess::Changed(Hero& old, Hero& now) {
    List<AwakenAddData> changes;
    for (const auto& [key, value] : now.currAttrProps) {
        const int id = static_cast<int>(key);
        if (id == 0) {
            continue;
        }
        const int before = old.GetCurrAttrVal(key);
        // The old value comes as an int while this one may carry a fraction, so it is floored
        // before the two are compared: 120.7 against 120 is no change and gives no row.
        const int after = static_cast<int>(std::floor(value));
        if (before != after) {
            changes.Add({.type = id, .oldvalue = before, .newvalue = after});
        }
    }
    return changes;
}

Task<> HeroAwakenSuccess::ShowUI(Ref<Hero> hero_old, Ref<Hero> hero_now) {
    ui.spine->SetActive(false);
    ui.text_tip->SetText(Localized(Texts::AwakenedToGrade, hero_now->dynamicData()->godStar));
    ui.headInfo_old.SetData(*hero_old);
    ui.headInfo_new.SetData(*hero_now);
    currentList = Changed(*hero_old, *hero_now);
    // The first call gives the list its callback, and later calls change just the count. Passing
    // through 0 makes the second call a real change even when both results have equally many rows.
    if (!isInit) {
        ui.listview->Show(currentList.Count(), {this, &HeroAwakenSuccess::OnGetItemByIndex});
        isInit = true;
    } else {
        ui.listview->SetCount(0, true);
        ui.listview->SetCount(currentList.Count(), true);
    }
    // The window may be gone when the wait ends, so the handle is tested before ui is touched
    // again.
    const Handle<HeroAwakenSuccess> self = this;
    co_await Wait::Seconds(SpineDelay, this);
    if (self) {
        ui.spine->SetActive(true);
    }
}

Handle<ListRow> HeroAwakenSuccess::OnGetItemByIndex(Handle<RecyclingList> list, int index) {
    if (index < 0 || !currentList.HasIndex(index)) {
        return nullptr;
    }
    const Handle<ListRow> row = list->TakeRow("AttrItem");
    row->node()->GetComponentInChildren<AwakenSuccessItem>()->SetData(currentList[index]);
    return row;
}

}  // namespace r47
