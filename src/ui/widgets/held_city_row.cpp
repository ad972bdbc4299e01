/*
 * Fills a list row with a held city and hands its button presses to the list. SetData unwraps the
 * list's value for Show, which keeps the city and writes the labels. ShowInfo, GoCord and GetAward
 * later pass that same city to the matching action of the owning list, and do nothing when the
 * list, the city or the action is absent.
 */
#include "ui/widgets/held_city_row.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/worldmap.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/bonuses.h"
#include "ui/utils/realm_texts.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_RECORD(HeldCityRow::TransformData, Fields(cityName, funcs, icon, cord, time, btnNames));
R47_COMPONENT(HeldCityRow, BaseListViewItem, Fields(data), Methods(ShowInfo, GoCord, GetAward));
R47_COMPONENT(HeldCityList, UGUIListView);

void HeldCityRow::SetData(const Any& value, Handle<ListView> listView) {
    BaseListViewItem::SetData(value, listView);
    Show(value.AsOr<Ref<HeldCity>>());
}

void HeldCityRow::Show(const Ref<HeldCity>& shown) {
    // Stored before the null check, so that a row given no city also stops its buttons from acting
    // on the one it held before.
    city = shown;
    if (!city) {
        return;
    }
    const Ref<MapCityDefine> record = TabtoyLoaderExtension::ToMapCityDefine.Find(city->cityId);
    data.icon->SetSprite(record ? AC_UI::GetAssetFromUI<Sprite>(record->icon) : nullptr);
    data.cityName->SetText(record ? Localized(record->nameId) + "(" +
                                        UIUtils::GetCityTypeByInt(record->type) + ")"
                                  : "");
    data.cord->SetText(Format("({0},{1})", city->x, city->y));
    // The loop runs over the labels and not the effects: with three labels and two effects the
    // third label is emptied, which clears text left by an earlier city. Effects beyond the last
    // label are not shown.
    for (int k = 0; k < data.funcs.Count(); ++k) {
        const Ref<AdditiveDefine> effect =
            k < city->effects.Count()
                ? TabtoyLoaderExtension::ToAdditiveDefine.Find(city->effects[k])
                : nullptr;
        data.funcs[k]->SetText(effect ? UIUtils::GetAdditiveDes(effect) : "");
    }
    UIUtils::SetCountDownTimeWithEnd(data.time, city->refTime);
    data.btnNames->Show(city->canGet ? 1 : 2);
}

void HeldCityRow::ShowInfo() {
    if (const Handle<HeldCityList> owner = Owner(); owner && city && owner->showInfo) {
        owner->showInfo(city);
    }
}

void HeldCityRow::GoCord() {
    if (const Handle<HeldCityList> owner = Owner(); owner && city && owner->goTo) {
        owner->goTo(city);
    }
}

void HeldCityRow::GetAward() {
    if (const Handle<HeldCityList> owner = Owner(); owner && city && owner->collect) {
        owner->collect(city);
    }
}

}  // namespace r47
