/*
 * Builds texts and lists for cities, official posts and city buttons from the configuration
 * tables. Ids and packed strings are resolved to rows, whose name ids are then localized;
 * GetFixPro also scans the guild market's goods for those that a city unlocks. The name of a city
 * button may depend on the visiting hero, which is read from the game facts at each call.
 */
#include "ui/utils/realm_texts.h"

#include "app/language_manager.h"
#include "config/tables/items.h"
#include "config/tables/officials.h"
#include "config/tables/seasonal.h"
#include "config/tables/shop.h"
#include "config/tables/ui.h"
#include "config/tables/worldmap.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "net/wire/worldmap.h"
#include "texts/ui_utils.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;

constexpr int GradeGreen = 3;
constexpr int GuildMarket = 2;
// The kind of a good's condition that asks for a city.
constexpr std::string_view HoldsCity = "2";

enum PostType { Ladder = 0, King = 1, Reassigned = 4 };

std::string Green(const std::string& text) { return ColorUtils::withColor(text, GradeGreen); }

std::string ItemName(int id) { return ItemNameWithColor(ToItemDefine(id)); }

}  // namespace

std::string UIUtils::GetCityTypeByInt(int cityType) {
    // A number that is none of the three named types counts as a small town.
    switch (static_cast<wire::CityType>(cityType)) {
    case wire::CityType::HuangCheng:
        return Localized(Texts::ImperialCity);
    case wire::CityType::ZhouFu:
        return Localized(Texts::PrefectureSeat);
    case wire::CityType::XianCheng:
        return Localized(Texts::CountyTown);
    default:
        return Localized(Texts::SmallTown);
    }
}

std::string UIUtils::GetCityTypeById(int id) { return GetCityTypeByInt(ToMapCityDefine(id)->type); }

List<Ref<MapCityDefine>> UIUtils::GetCurrentActivityCity(std::string_view s) {
    List<Ref<MapCityDefine>> cities;
    // Takes the part after the first '|': "3|101:102" gives the rows of 101 and 102, in that
    // order.
    for (const std::string& piece : Split(Split(s, '|').GetOr(1), ':')) {
        // Pieces that are no number, and 0, are dropped without a row being looked up.
        if (const int id = TryParseInt(piece).value_or(0); id != 0) {
            cities.Add(ToMapCityDefine(id));
        }
    }
    return cities;
}

// The order of the lines is fixed: first the goods that the city unlocks, then its score and
// reward interval, then one line for each guild reward.
List<std::string> UIUtils::GetFixPro(int cityId) {
    const Ref<MapCityDefine> city = ToMapCityDefine(cityId);
    List<std::string> lines;
    for (const Ref<MarketGoodsDefine>& good : ToMarketGoodsTypeDefine(GuildMarket)) {
        const List<std::string> condition = Split(good->unlock, ':');
        // The condition reads "kind:city", so "2:101" is met by city 101. Both parts are compared
        // as text, so the id in the table must be written without leading zeros.
        if (condition[0] == HoldsCity && condition.GetOr(1) == ToString(cityId)) {
            lines.Add(Localized(Texts::CityUnlocksGood, ItemName(good->id)));
        }
    }
    lines.Add(Localized(Texts::CityScore, Green(ToString(city->score))));
    lines.Add(Localized(Texts::CityRewardInterval, Green(ToString(city->awardTime))));
    // The full-width colon is made a plain one first, so that either may stand between item and
    // amount: "1001:5,1002：3" gives two rewards.
    for (const std::string& award : Split(Replace(city->gangAward, "：", ":"), ',')) {
        const List<std::string> parts = Split(award, ':');
        // An entry without a numeric item id or without an amount gives no line. The amount is not
        // parsed but shown as the table writes it.
        if (const std::optional<int> itemId = TryParseInt(parts[0]); itemId && parts.Count() > 1) {
            lines.Add(Localized(Texts::CityGuildReward, ItemName(*itemId),
                                Green(Localized(Texts::CityRewardAmount, parts[1]))));
        }
    }
    return lines;
}

List<Ref<GuanZhiDefine>> UIUtils::FilterOfficial(const List<Ref<GuanZhiDefine>>& guanzhis) {
    return guanzhis.Where([](const Ref<GuanZhiDefine>& post) {
        // Names the types to keep, so a post of a new type stays out until it is added here.
        return post->type == Ladder || post->type == King || post->type == Reassigned;
    });
}

std::string UIUtils::ToCityBtnUnlockName(const Ref<CityBtnUnlockDefine>& define) {
    if (!define) {
        Log::Error("CityBtnUnlockDefine 解锁配置丢失！");
        return "";
    }
    // The row is looked up before the hero's name is asked for, so a missing hero is no error
    // here: the button falls back to its own name below.
    if (define->id == TIGGER_HERO_ID && ToTiggerHeroDefine.Find(facts::visitingHeroType())) {
        return GetTiggerHeroName();
    }
    return Localized(define->nameId);
}

std::string UIUtils::GetTiggerHeroName() {
    const int type = facts::visitingHeroType();
    const Ref<TiggerHeroDefine> hero = ToTiggerHeroDefine.Find(type);
    // Reached only by direct callers, since ToCityBtnUnlockName checks for the row itself.
    if (!hero) {
        Log::Error("TiggerHeroDefine 解锁配置丢失！:{0}", type);
        return "";
    }
    return Localized(hero->nameId);
}

}  // namespace r47
