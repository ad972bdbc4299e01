/*
 * Turns amounts, levels, item counts and properties into display text. Short forms pass through
 * Shorten, which divides by the largest unit that fits and has NumberDot cut the rest; the
 * player's language decides whether units grow by 10000 or 1000. Full counts start from CountText,
 * which GroupedCount and LevelText build on. Chinese numerals are spelt in groups of four digits,
 * which NumToChinese joins with their group words.
 */
#include "ui/utils/number_texts.h"

#include <algorithm>

#include "app/language_manager.h"
#include "base/strings.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "texts/common.h"
#include "texts/ui_utils.h"
#include "ui/utils/items.h"

namespace r47 {
namespace {

constexpr int UnitCount = 4;

// Each of the units is `step` times the one before; `wordOf` is given 0 for the first.
std::string Shorten(double amount, double step, FunctionRef<std::string(int)> wordOf) {
    // -1 means that no unit applies yet, so amounts below one step are written without a word.
    int unit = -1;
    double divisor = 1;
    // Stops at the last unit however large the amount is: with a step of 1000, 5e15 becomes
    // "5000T". The bound also keeps `unit` a valid index for the callers' tables.
    while (unit + 1 < UnitCount && std::abs(amount) >= divisor * step) {
        divisor *= step;
        ++unit;
    }
    // The sign is left out of the cut and put back below, so -12390 becomes "-12.3K". An amount
    // that is cut to 0, such as -0.04, gets no minus.
    const double shown = UIUtils::NumberDot(std::abs(amount) / divisor);
    return (amount < 0 && shown > 0 ? "-" : "") + ToString(shown) + (unit < 0 ? "" : wordOf(unit));
}

bool CountsInTenThousands(LanguageType language) {
    return language == LanguageType::Ch || language == LanguageType::Zh ||
           language == LanguageType::Ko;
}

}  // namespace

std::string UIUtils::CountText(std::int64_t value) {
    return ToString(std::max<std::int64_t>(0, value));
}

std::string UIUtils::GroupedCount(std::int64_t value) {
    const std::string digits = CountText(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: in "30000" three are left at index 2, which gives
        // "30,000". CountText never gives a minus, so only digits are counted.
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string UIUtils::LevelText(std::int64_t level) {
    // One word on the screen: a line that has no room for all of it breaks before it, never
    // between "Lv." and its number.
    return Replace(Localized(Texts::LevelFormat, CountText(level)), " ", NoBreakSpace);
}

std::string UIUtils::ResourceFormat(double resQuatity) {
    if (!CountsInTenThousands(LanguageManager::CurLanguageType())) {
        return ResourceFormatOtherLannguage(resQuatity);
    }
    // Indexed by Shorten's unit, so the order must follow the powers of ten thousand: 123456 is
    // written as 12.3 with the first word.
    static constexpr int Words[UnitCount] = {Texts::TenToThe4, Texts::TenToThe8, Texts::TenToThe12,
                                             Texts::TenToThe16};
    return Shorten(resQuatity, 10000, [](int unit) { return Localized(Words[unit]); });
}

std::string UIUtils::ResourceFormatOtherLannguage(double resQuatity) {
    return Shorten(resQuatity, 1000, [](int unit) { return ToString("KMBT"[unit]); });
}

// Cuts by way of a whole number: 12.39 becomes 123.9, then 123, then 12.3.
double UIUtils::NumberDot(double num) { return static_cast<double>(ToLong(num * 10)) / 10; }

std::string UIUtils::GetItemNumStringByConfigId(int itemConfigId, int value) {
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine(itemConfigId);
    // An item without a row gets the short form too.
    return item && item->isCoin == 1 ? ToString(value) : ResourceFormatByInt(value);
}

std::string UIUtils::GetItemNumHaveAndNeedString(int needNum, int itemId) {
    const int have = GetItemNumByConfigId(itemId);
    return Format("<color={0}>{1}</color>/{2}", have < needNum ? "red" : "green",
                  ResourceFormatByInt(have), ResourceFormatByInt(needNum));
}

std::string UIUtils::GetItemNumNeedString(int needNum, int itemId, bool needColor) {
    const std::string need = GetItemNumStringByConfigId(itemId, needNum);
    // Too few is red whatever `needColor` says; holding exactly the needed number is enough.
    if (GetItemNumByConfigId(itemId) < needNum) {
        return ColorUtils::withColor(need, "ff0000");
    }
    return needColor ? ColorUtils::withColor(need, "00ff00") : need;
}

std::string UIUtils::ToPropertyDesc(int propertyValue, const Ref<PropertyDefine>& define) {
    if (define->valueFormat.empty()) {
        return ToString(propertyValue);
    }
    // A `format` of 0 or less divides by 1. The cast comes first so that the fraction survives:
    // 1250 with a `format` of 100 gives "12.50".
    const float value = static_cast<float>(propertyValue) / std::max(define->format, 1);
    return Format(define->valueFormat, ToString(value, "F2"));
}

std::pair<std::string, std::string> UIUtils::String2Num(std::string_view inputStr) {
    std::string number;
    std::string other;
    // Goes by whole characters, so that one of several bytes is not torn apart. Digits are
    // gathered wherever they stand: "1a2" gives "12" and "a".
    for (const char32_t character : Utf8::Decode(inputStr)) {
        if ((character >= '0' && character <= '9') || character == '.') {
            number += static_cast<char>(character);
        } else if (!IsWhiteSpace(character)) {
            other += Utf8::Encode(character);
        }
    }
    return {number, other};
}

std::string UIUtils::ToChineseWithinTenThousand(int value) {
    static constexpr const char* Digits[] = {"零", "一", "二", "三", "四",
                                             "五", "六", "七", "八", "九"};
    static constexpr const char* Places[] = {"", "十", "百", "千"};
    if (value <= 0 || value > 9999) {
        return value == 0 ? Digits[0] : "";
    }
    std::string text;
    // Builds from the last digit forward. Zeros at the end write nothing, and a run of zeros
    // inside writes a single 零: 1005 goes from 五 to 零五 to 一千零五.
    for (int place = 0; value > 0; ++place, value /= 10) {
        if (const int digit = value % 10; digit != 0) {
            text = Digits[digit] + (Places[place] + text);
        } else if (!text.empty() && !text.starts_with(Digits[0])) {
            text = Digits[0] + text;
        }
    }
    // Only a leading 一十 is shortened: 12 is 十二, but 110 stays 一百一十.
    return text.starts_with("一十") ? Substring(text, 1) : text;
}

std::string UIUtils::NumToChinese(int value) {
    static constexpr const char* Groups[] = {"", "万", "亿"};
    if (value == 0) {
        return "零";
    }
    std::string text;
    // Widened before taking the absolute value, since that of the lowest int does not fit in an
    // int.
    std::int64_t rest = std::abs(std::int64_t{value});
    // An int has at most ten digits, hence at most three groups, as many as `Groups` has words.
    for (int place = 0; rest > 0; ++place, rest /= 10000) {
        if (const int group = static_cast<int>(rest % 10000); group != 0) {
            // A group below 1000 with a higher group before it needs a 零 for its missing
            // thousands: 10005 is 一万零五. Groups of only zeros are skipped with their word, so
            // 100000005 is 一亿零五.
            const bool hasGap = group <= 999 && rest != group;
            text = (hasGap ? "零" : "") + ToChineseWithinTenThousand(group) + Groups[place] + text;
        }
    }
    return value < 0 ? "负" + text : text;
}

}  // namespace r47
