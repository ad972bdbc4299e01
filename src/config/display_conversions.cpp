// Turns table values into the texts and icons that the player sees.
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/language_lookup.h"
#include "engine/assets/text_asset.h"
#include "engine/render/sprite.h"
#include "texts/config.h"

namespace r47::TabtoyLoaderExtension {
namespace {

// Has to agree with the order of the names in ToHeroLeixingStr, where ranged comes second.
constexpr int RangedLeixing = 2;

// Kinds are numbered from 1.
std::string KindName(int kind, const List<int>& textIds) {
    // Kind 3 reads index 2. A kind beyond the end of the list gets the text for an unknown kind
    // instead of failing.
    return LanguageLookup::ToLanguage(textIds.GetOr(kind - 1, Texts::UnknownKind));
}

// The texts of the CSV asset by id, read in full when the state is first asked for. Faulty lines
// are logged and skipped, so the rest stay usable.
struct CsvTexts {
    CsvTexts() {
        const List<std::string> lines =
            Split(AC_UI::GetAsset<TextAsset>(AC_UI::Items::CsvConfig)->Text(), '\n');
        // The first line is a header.
        for (int number = 2; number <= lines.Count(); ++number) {
            // The number counts from 1, as in a text editor, so that the logged line can be found
            // in the file; the list counts from 0, hence the subtraction.
            const List<std::string> fields = Split(lines[number - 1], ',');
            if (fields.Count() < 2) {
                Log::Error("csv config error in line {0}", number);
            } else if (!byId.TryAdd(fields[0], fields[1])) {
                // The first text of an id stays. Fields after the second are ignored.
                Log::Error("duplicate ID in line {0} : {1}", number, fields[0]);
            }
        }
    }

    Dict<std::string, std::string> byId;
};

}  // namespace

// An Error on the way costs the whole name: the result is empty, not uncoloured. Two entries are
// logged, one with the item's id and one with the exception itself.
std::string ItemNameWithColor(const Ref<ItemDefine>& define) {
    try {
        return ColorUtils::withColor(LanguageLookup::ToLanguage(define->nameId),
                                     ToItemQuatityDefine(define->grade)->code);
    } catch (const Error&) {
        Log::Error("ItemNameWithColor:: 颜色格式字符串错误 itemId:{0}", define->id);
        Log::Exception("colouring an item's name", std::current_exception());
        return "";
    }
}

std::string HeroNameWithColor(const Ref<HeroDefine>& define) {
    const std::string name = LanguageLookup::ToLanguage(define->nameId);
    const Ref<ItemQuatityDefine> quality = ToItemQuatityDefine(define->grade);
    // A grade without a quality row still shows the name, just without a colour.
    return quality ? ColorUtils::withColor(name, quality->code) : name;
}

std::string ToHeroTypeStr(int heroType) {
    return KindName(heroType, {Texts::HeroTypeOfficer, Texts::HeroTypeGeneral,
                               Texts::HeroTypeWarlock, Texts::HeroTypeExtra});
}

std::string ToHeroLeixingStr(int heroLeixing) {
    return KindName(heroLeixing, {Texts::Melee, Texts::Ranged});
}

// Any value other than 2 gets the melee icon, even one for which ToHeroLeixingStr gives the
// unknown text.
Ref<Sprite> ToHeroLeixingIcon(int heroLeixing) {
    return AC_UI::GetAsset<Sprite>(heroLeixing == RangedLeixing ? AC_UI::Items::TY023_YuanchengIcon
                                                                : AC_UI::Items::TY023_JinzhanIcon);
}

std::string ToSoldierTypeStr(int soldierType) {
    return KindName(soldierType,
                    {Texts::Swordsmen, Texts::Spearmen, Texts::Archers, Texts::Cavalry});
}

std::string ToAdditiveValueString(int id, int value, bool withFormat) {
    const Ref<AdditiveDefine> additive = ToAdditiveDefine(id);
    if (!additive) {
        return "";
    }
    // A format of 0 means no scaling, and testing for it also keeps the division from dividing by
    // zero.
    const float divisor = withFormat && additive->format != 0 ? additive->format : 1;
    // Rounds down after dividing: with a format of 100, 1250 gives 12 and -1250 gives -13. The
    // row's own valueFormat then places the number in its text.
    return Format(additive->valueFormat, FloorToInt(static_cast<float>(value) / divisor));
}

// Shows the value that the row itself carries. An unknown id is logged and gives "0", whereas the
// overload above returns an empty text without an error of its own.
std::string ToAdditiveValueString(int id) {
    const Ref<AdditiveDefine> additive = ToAdditiveDefine(id);
    if (!additive) {
        Log::Error("ID:{0} 没有 Additive Define！", id);
        return "0";
    }
    return ToAdditiveValueString(id, additive->value);
}

std::string GetCsvById(std::string_view id) {
    // The fallback is built on every call, even when the id is found. It contains the id, so a
    // missing text can be recognised on screen.
    return AppState<CsvTexts>().byId.GetOr(
        id, Format(LanguageLookup::ToLanguage(Texts::CsvTextMissing), id));
}

}  // namespace r47::TabtoyLoaderExtension
