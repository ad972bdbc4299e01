/*
 * Fills one row for each resource type with its stock, capacity, hourly production, upkeep and
 * time to fill. The tab refills all the rows on enabling and whenever a buff changes, and SetType
 * reads the managers afresh each time, so a row keeps no figures of its own. Production is worked
 * out in steps, from the bonuses to the net rate, and the time to fill rests on that net rate. A
 * missing manager or record counts as nothing instead of stopping the row.
 */
#include "game/main_city/windows/overview_res.h"

#include "app/language_manager.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/player/additive_type_define.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/main_city/windows/res_add_buff_window.h"
#include "texts/main_city.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"

namespace r47 {

R47_COMPONENT(OverviewResItem, Component,
              Fields(Name, Icon, CurrentNum, Protectednum, MaxNum, AddRate, AddRateBtnEffect,
                     LastTime, SoldierUse, Produce, FillTime, ResType, ResHouseBuildingId),
              Methods(OnAddResBuff, OnAddRes));
R47_COMPONENT(OverviewRes, Component, Fields(ResItemMod, ResTypeList));

namespace {

using enum wire::ItemResType;

// The bonus type of a resource's own production; 0 for a resource without one.
int OwnProduceAdditive(wire::ItemResType res) {
    switch (res) {
    case Copper:
        return AdditiveTypeDefine::ProduceCopper;
    case Food:
        return AdditiveTypeDefine::ProduceFood;
    case Wood:
        return AdditiveTypeDefine::ProduceWood;
    case Stone:
        return AdditiveTypeDefine::ProduceStone;
    case Iron:
        return AdditiveTypeDefine::ProduceIron;
    default:
        // Bonus takes this 0 as having no bonus of its own, so such a resource still gets the
        // general production bonus.
        return 0;
    }
}

// Gives an empty pair without the manager or for type 0, so the callers can add the results
// without checks.
BuffData Bonus(int type) {
    const Handle<BuffManager> buffs = FindManager<BuffManager>();
    return buffs && type != 0 ? buffs->GetBuffPairByType(type) : BuffData{};
}

// Null when the manager or the resource's entry is absent, and also when the entry holds no data.
Ref<wire::ResourceData> ResourceRecord(wire::ItemResType res) {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<ResourceInfoItem> entry = player ? player->ResourceDataDic.GetOr(res) : nullptr;
    return entry ? entry->data : nullptr;
}

}  // namespace

float OverviewResItem::GetAddRate(wire::ItemResType res) {
    // The resource's own bonus and the general one are added, not multiplied: 0.2 and 0.1 make
    // 0.3.
    return Bonus(OwnProduceAdditive(res)).ValuePer + Bonus(AdditiveTypeDefine::Produce).ValuePer;
}

int OverviewResItem::GetAddValue(wire::ItemResType res) {
    return Bonus(OwnProduceAdditive(res)).Value + Bonus(AdditiveTypeDefine::Produce).Value;
}

float OverviewResItem::GetResProduce(wire::ItemResType res, int /*baseProduce*/) {
    const Ref<wire::ResourceData> record = ResourceRecord(res);
    const float base = record ? static_cast<float>(record->baseProduce) : 0.0F;
    const float consume = record ? static_cast<float>(record->consume) : 0.0F;
    // The percentage works on the base alone, then the flat bonus is added and the upkeep taken
    // off: a base of 1000 with a rate of 0.3, a flat 50 and an upkeep of 200 gives 1150. A rate
    // below -1 counts as -1, so penalties can cut the base to nothing but not below; the upkeep
    // can still make the result negative. The base is read from the player's record, not from the
    // second argument.
    return (std::max(GetAddRate(res), -1.0F) + 1.0F) * base + static_cast<float>(GetAddValue(res)) -
           consume;
}

std::string OverviewResItem::AddRateText(float rate) {
    // Shows the whole rate, not just the bonus: 0.25 reads 125%. A half goes to the even number,
    // so 0.125 becomes 12 and reads 112%.
    return ToString(RoundHalfEvenToInt(rate * 100.0F) + 100) + "%";
}

std::string OverviewResItem::FillTimeText(int capacity, int produce) {
    // Measures the filling of an empty store, as the present stock is not counted. The small
    // addition keeps a production of 0 from dividing by zero; a capacity of 1000 then takes about
    // a million hours.
    const float hours = static_cast<float>(capacity) / (static_cast<float>(produce) + 0.001F);
    // A negative production or a capacity of 0 gives no time to show.
    if (!(hours > 0)) {
        return "--";
    }
    const int whole = ToInt(hours);
    if (whole >= 2) {
        return UIUtils::ResourceFormatByInt(whole) + Localized(Texts::OverviewHours);
    }
    // Minutes are shown only below two hours and are cut, not rounded. With the small addition
    // above, 1500 at 1000 an hour comes to just under one and a half hours and reads 1h29m.
    const int minutes = static_cast<int>((hours - static_cast<float>(whole)) * 60.0F);
    return ToString(whole) + "h" + ToString(minutes) + "m";
}

List<int> OverviewResItem::BuffItems(wire::ItemResType res) {
    const int resId = static_cast<int>(res);
    const Ref<ResBuffItemDefine> row = TabtoyLoader::Config().ResBuffItem.Find(
        [&](const Ref<ResBuffItemDefine>& r) { return r->resId == resId; });
    List<int> items;
    if (!row) {
        return items;
    }
    for (const std::string& part : Split(row->addBuffItems, ',')) {
        const std::optional<int> id = TryParseInt(part);
        if (!id) {
            Log::Error("ResBuffItem.xls中resId为{0}的数据配置有问题", resId);
            // One part that is not a number discards the whole list, including the ids already
            // read, so the row then counts as having no items.
            return {};
        }
        items.Add(*id);
    }
    return items;
}

Handle<OverviewResItem> OverviewResItem::SetType(wire::ItemResType resType) {
    ResType = resType;
    // The resource's enum value is also its item id, which is why the name, the icon and the stock
    // are all looked up by it.
    const int id = static_cast<int>(resType);
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(id);
    Name->SetText(item ? LanguageManager::ToLanguage(item->nameId) : "");
    Icon->SetSprite(UIUtils::GetItemIconByConfigID(id));
    CurrentNum->SetText(UIUtils::ResourceFormatByInt(UIUtils::GetItemNumByConfigId(id)));
    AddRate->SetText(AddRateText(GetAddRate(resType)));
    LastTime->SetText("");
    const Ref<wire::ResourceData> record = ResourceRecord(resType);
    const int capacity = record ? record->capacity : 0;
    // The warehouse's level row is looked up, but the capacity is what the player may keep.
    if (const Handle<BuildingManager> buildings = FindManager<BuildingManager>()) {
        if (const Ref<CityBuilding> house = buildings->GetBuildingDataById(ResHouseBuildingId)) {
            TabtoyLoaderExtension::ToBuildingWareHouseDefine.Find(house->buildingData->level);
        }
    }
    Protectednum->SetText(UIUtils::ResourceFormatByInt(capacity));
    MaxNum->SetText(UIUtils::ResourceFormatByInt(capacity));
    // The fraction is cut off before the sign is judged, so a net 0.9 an hour becomes 0 and is
    // shown in red like a loss.
    const int produce = static_cast<int>(GetResProduce(resType, record ? record->baseProduce : 0));
    Produce->SetText(UIUtils::ResourceFormatByInt(produce) + Localized(Texts::OverviewPerHour));
    Produce->SetColor(produce <= 0 ? ColorUtils::RED : ColorUtils::WHITE);
    // The upkeep is shown on its own although the production above already has it taken off; the
    // two figures must not be subtracted again.
    const int consume = record ? record->consume : 0;
    if (consume != 0) {
        SoldierUse->SetText("-" + UIUtils::ResourceFormatByInt(consume) +
                            Localized(Texts::OverviewPerHour));
        SoldierUse->SetColor(Color{1, 0, 0, 1});
    } else {
        SoldierUse->SetText("- -");
        SoldierUse->SetColor(Color{1, 1, 1, 1});
    }
    // Uses the net production, so an upkeep larger than the yield leads to the dashes.
    FillTime->SetText(FillTimeText(capacity, produce));
    // A resource without any bonus items sets both flags of the button.
    const bool noBuff = BuffItems(resType).IsEmpty();
    AddRateBtnEffect->SetStatus(noBuff, noBuff);
    return this;
}

void OverviewResItem::OnAddResBuff() {
    if (const auto window = UIManager::Instance().OpenWindow<ResAddBuffWindow>(PopUp)) {
        window->Show(static_cast<int>(ResType));
    }
}

// Either manager may be absent; the tab then misses that manager's changes but is still filled
// once.
void OverviewRes::OnEnable() {
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        player->resourceEvent.Add(WhileEnabled(),
                                  [this](const PlayerManager::Resources&) { OnResChange(); });
    }
    if (const Handle<BuffManager> buffs = FindManager<BuffManager>()) {
        Listen(buffs->OnBuffChange, &OverviewRes::Refresh);
    }
    // The events tell only of later changes, so the present state is drawn here.
    Refresh();
}

void OverviewRes::Refresh() {
    if (!_pool) {
        // The pool is built from the template row at the first refresh and then kept, so later
        // refreshes reuse the rows.
        _pool.emplace(ResItemMod);
    }
    const List<Handle<OverviewResItem>> rows = _pool->ContentList(ResTypeList.Count());
    for (int i = 0; i < rows.Count(); ++i) {
        // Rows follow the order of ResTypeList, and each is set again in full, as a general bonus
        // touches every resource.
        rows[i]->SetType(ResTypeList[i]);
    }
}

}  // namespace r47
