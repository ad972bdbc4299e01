/*
 * Turns table ids and asset names into sprites and nodes for the UI. The usual path is from an id
 * to a table row, from the row to an asset name, and from there to the AC_UI catalog, with
 * SpriteOr putting a substitute where the named picture cannot be had. Building pictures take
 * another way: they come from AC_CityBuild and are searched from the wanted level downwards. The
 * functions keep no state of their own, so they can be called in any order.
 */
#include "ui/utils/icons.h"

#include "app/language_manager.h"
#include "catalog/ac_city_build.h"
#include "catalog/ac_ui.h"
#include "config/tables/army.h"
#include "config/tables/city.h"
#include "config/tables/guild.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/render/sprite.h"
#include "net/wire/city.h"
#include "net/wire/items.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

constexpr std::string_view StrangerIconName = "RandomHead";

// Each of these buildings has pictures of its own, and the other one a front and a back.
constexpr int OnePictureEachType = 1002;
constexpr int TwoSidedType = 1007;

// An empty name yields null before the catalog is asked, so a blank cell in a table, such as a
// skill's icon, simply shows no picture.
Ref<Sprite> UISprite(std::string_view name) {
    return name.empty() ? nullptr : AC_UI::GetAssetFromUI<Sprite>(name);
}

// A name that the catalog lacks goes straight to the fallback. So does a load that leaves `sprite`
// null inside Guard, which is why the result is tested again at the end.
Ref<Sprite> SpriteOr(std::string_view name, std::string_view fallback) {
    Ref<Sprite> sprite;
    if (AC_UI::IsIn_AC_UI(name)) {
        Guard("icon", [&] { sprite = UISprite(name); });
    }
    return sprite ? sprite : UISprite(fallback);
}

// The member pointer chooses the column, so both kinds of head share one rule: no row gives null,
// while a row whose picture is missing gives the not-found icon.
Ref<Sprite> Portrait(int heroId, std::string HeroDefine::* column) {
    const Ref<HeroDefine> hero = ToHeroDefine(heroId);
    return hero ? SpriteOr((*hero).*column, UIUtils::NotFoundIconName) : nullptr;
}

}  // namespace

Ref<Sprite> UIUtils::GetItemIconByConfigID(int configId) {
    const Ref<ItemDefine> item = ToItemDefine.Find(configId);
    if (!item) {
        Log::Error("物品ID找不到:{0}", configId);
        return UISprite(NotFoundIconName);
    }
    // The picture made for the current language is preferred, and the plain name is used where the
    // catalog has no such variant. If that is missing too, SpriteOr ends at the not-found icon.
    const std::string variant = LanguageManager::ToLanguageAssetName(item->iconName);
    return SpriteOr(AC_UI::IsIn_AC_UI(variant) ? variant : item->iconName, NotFoundIconName);
}

Ref<Sprite> UIUtils::GetIconOrFragById(int configID) {
    const Ref<ItemDefine> item = ToItemDefine.Find(configID);
    // The hero's id is the part of the data before the first ':', so "12:30" leads to hero 12.
    // From here on the rules of GetHeroHeadIcon hold: a hero without a row gives null, not the
    // not-found icon.
    if (item && item->kind == static_cast<int>(wire::ItemType::ItemHerosp)) {
        return GetHeroHeadIcon(ParseInt(Split(item->data, ':').First()));
    }
    return GetItemIconByConfigID(configID);
}

Ref<Sprite> UIUtils::GetItemIconBgByQuatity(int quatity, ItemIconType iconType) {
    const Ref<ItemQuatityDefine> row = ToItemQuatityDefine(quatity);
    if (!row) {
        return UISprite(NotFoundIconName);
    }
    // The order must match ItemIconType, whose value is the index: HeroFrag is 2 and picks
    // heroFragIcon. A new enumerator needs its column at the same position. The views point into
    // the row, which `row` holds until the sprite is loaded.
    const List<std::string_view> frames = {row->itemIcon, row->heroIcon, row->heroFragIcon,
                                           row->itemFragIcon, row->soldIcon};
    return UISprite(frames.GetOr(static_cast<int>(iconType)));
}

Ref<Sprite> UIUtils::GetIconByString(std::string_view iconName) {
    return SpriteOr(iconName, StrangerIconName);
}

Ref<Sprite> UIUtils::GetMyselfHeadIcon() { return GetIconByString(facts::avatar()); }

Ref<Sprite> UIUtils::GetHeadIconWithDefault(int id) {
    const Ref<HeroDefine> hero = ToHeroDefine.Find(id);
    // Without a row the empty name is passed on. UISprite gives null for it, so the stranger's
    // head appears.
    return GetIconByString(hero ? hero->headIcon : "");
}

Ref<Sprite> UIUtils::GetHeroHeadIcon(int id) { return Portrait(id, &HeroDefine::headIcon); }

Ref<Sprite> UIUtils::GetHeroLongHeadIcon(int id) { return Portrait(id, &HeroDefine::icon); }

Ref<Sprite> UIUtils::GetSkillIcon(int skillId) {
    // Ids below 1 stand for no skill and never reach the table.
    const Ref<SkillConifgDefine> skill = skillId < 1 ? nullptr : ToSkillConfig(skillId);
    return skill ? UISprite(skill->icon) : nullptr;
}

Ref<Sprite> UIUtils::GetSpByGangDuty(int duty) {
    const Ref<GangDutyDefine> row = ToGangDutyDefine(duty);
    // A blank name is caught before the language form is built, so it does not matter what
    // ToLanguageAssetName would make of an empty string.
    if (!row || row->nameIcon.empty()) {
        return nullptr;
    }
    return UISprite(LanguageManager::ToLanguageAssetName(row->nameIcon));
}

Ref<Sprite> UIUtils::GetSoldierIconBgByConfig(const Ref<SoldierDefine>& soldierDefine) {
    // The 0 is a fixed part of the name and no padding: level 3 gives "TY057_BingzhongBG03", and
    // level 10 would give "TY057_BingzhongBG010".
    return UISprite(Format("TY057_BingzhongBG0{0}", soldierDefine->level));
}

std::optional<UIUtils::BuildingIcon> UIUtils::GetBuildingIcon(int buildingType, int buildingId,
                                                              int level) {
    const std::string pic = ToBuildingConfigDefine(buildingType)->pic;
    if (buildingType == OnePictureEachType) {
        // The doubled braces survive this first Format as {0}, which the search then fills with
        // the level. Picture "a" and id 3 make "a_3_{0}", and at level 5 that becomes "a_3_5".
        return SearchBuildingIcon(Format("{0}_{1}_{{0}}", pic, buildingId), level);
    }
    // This is plain joining without Format, so single braces are right here. For the two-sided
    // type the front is the side that is shown.
    return SearchBuildingIcon(pic + (buildingType == TwoSidedType ? "_{0}_front" : "_{0}"), level);
}

std::optional<UIUtils::BuildingIcon> UIUtils::GetBuildingIcon(
    const Ref<wire::BuildingData>& building) {
    return GetBuildingIcon(building->buildingType, building->id, building->level);
}

std::optional<UIUtils::BuildingIcon> UIUtils::SearchBuildingIcon(std::string_view format,
                                                                 int level) {
    // The level comes from the server, which must not be able to make the search endless.
    constexpr int HighestLevel = 1000;
    // With pictures for levels 1 and 3, level 5 tries 5 and 4 and settles on 3. A level of 0 or
    // less skips the loop and gives nullopt, and 2000 starts at 1000.
    for (level = std::min(level, HighestLevel); level >= 1; --level) {
        if (const std::string name = Format(format, level); AC_CityBuild::IsIn_AC_CityBuild(name)) {
            return BuildingIcon{AC_CityBuild::GetAssetFromCityBuild<Sprite>(name), name};
        }
    }
    Log::Warning("SearchBuildingIcon {0} not found", format);
    return std::nullopt;
}

Handle<Node> UIUtils::CreateSkeletonRole(const std::string& avator, const Handle<Node>& parent) {
    const Ref<PlayerShowDefine> show = ToPlayerShowDefine.Find(avator);
    return show ? AC_UI::GetAssetFromUI<Node>(show->spineName, parent) : nullptr;
}

Handle<Node> UIUtils::CreateSelfSkeletonRole(const Handle<Node>& parent) {
    return CreateSkeletonRole(facts::avatar(), parent);
}

Handle<Node> UIUtils::GetItemEffByGrade(int grade, const Handle<Node>& parent, Vector3 position) {
    using enum AC_UI::Items;
    // The grade must match exactly. Even grades and those above 13 have no entry and end at the
    // null below.
    static constexpr std::pair<int, AC_UI::Items> Glows[] = {
        {1, zb_baise}, {3, zb_lvse},     {5, zb_lanse},  {7, zb_zise},
        {9, zb_jinse}, {11, zb_chengse}, {13, zb_hongse}};
    for (const auto& [glowGrade, item] : Glows) {
        if (glowGrade == grade) {
            const Handle<Node> glow = AC_UI::GetAsset<Node>(item, parent);
            glow->SetLocalPosition(position);
            return glow;
        }
    }
    return nullptr;
}

}  // namespace r47
