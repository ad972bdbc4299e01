/*
 * Applies buffs and land bonuses to amounts and times, and writes bonuses as text. The bonuses are
 * asked through facts at each call, so nothing is stored here and an unanswered fact acts as no
 * bonus. The additive texts share one formatter, which turns a row's raw value into the shown one.
 */
#include "ui/utils/bonuses.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "core/color_utils.h"
#include "texts/common.h"
#include "texts/ui_utils.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

constexpr float Whole = 10000;

// The bonus of these lands is an amount, where that of the others is a share.
bool HasFlatBonus(int landId) { return landId == 111 || landId == 112; }

// `format` is both switch and divisor: 0 shows the raw value, while 100 turns 1500 into 15.
std::string ShownValue(const AdditiveDefine& row) {
    return Format(row.valueFormat, row.format == 0 ? row.value : Divide(row.value, row.format));
}

}  // namespace

// With 1000, a `valuePer` of 500 and a `value` of 20, adding gives 1000 + 50 + 20 = 1070 and
// taking off gives 930.
int UIUtils::ToBuffValue(int oldValue, int type, bool add) {
    const facts::Buff buff = facts::buff(type).value_or(facts::Buff{});
    const int sign = add ? 1 : -1;
    // In whole numbers, lest a rounding error be rounded up to a unit.
    const std::int64_t share = DivideUp(std::int64_t{buff.valuePer} * sign * oldValue, 10000);
    return ToInt(static_cast<double>(share + oldValue + std::int64_t{sign} * buff.value));
}

int UIUtils::ToBuffAndBuildBuffValue(int oldValue, int type, int landId, bool add) {
    const float bonus = (add ? 1 : -1) * facts::landBonus(landId);
    // The land's share is taken from `oldValue`, not from the buffed amount, so the two bonuses
    // add up instead of compounding.
    return ToBuffValue(oldValue, type, add) +
           ToInt(HasFlatBonus(landId) ? bonus + 1 : bonus * static_cast<float>(oldValue));
}

int UIUtils::ToTimeWithBuffAndBuild(int oldValue, int type, int landId) {
    const facts::Buff buff = facts::buff(type).value_or(facts::Buff{});
    // The speeds are summed before dividing: a land bonus of 0.25 and a `valuePer` of 2500 make
    // 1.5, so 600 becomes 400. A negative `valuePer` shortens the time too, and the buff's flat
    // `value` plays no part.
    const float speed = facts::landBonus(landId) + std::abs(buff.valuePer / Whole) + 1;
    return ToInt(static_cast<float>(oldValue) / speed);
}

std::string UIUtils::GetAdditiveDes(const Ref<AdditiveDefine>& define) {
    return Localized(define->descId) + ShownValue(*define);
}

std::string UIUtils::GetAdditiveDes(const Ref<AdditiveDefine>& define, Color color) {
    return Localized(define->descId) + ColorUtils::withColor(ShownValue(*define), color);
}

std::string UIUtils::GetAdditiveValueDes(const Ref<AdditiveDefine>& define) {
    if (define->format == 0) {
        throw FormatError(Localized(Texts::AdditiveFormatMissing, define->id));
    }
    return ShownValue(*define);
}

// "1:20" gives the attack's name and a coloured "20%". Kinds are compared as text, and one outside
// the table gives the text for no effect.
std::string UIUtils::GetStringByEffect(std::string_view effect, std::string_view color) {
    static constexpr std::pair<std::string_view, int> Kinds[] = {
        {"1", Texts::EffectAttack},       {"2", Texts::EffectDefence},
        {"3", Texts::EffectHealth},       {"4", Texts::EffectSpeed},
        {"5", Texts::EffectCriticalRate}, {"6", Texts::EffectDodge},
        {"7", Texts::EffectDamage},       {"8", Texts::EffectDamageReduction},
        {"9", Texts::EffectSkillDamage},  {"10", Texts::EffectAccuracy},
        {"11", Texts::EffectAttackSpeed}};
    const List<std::string> parts = Split(effect, ':');
    for (const auto& [kind, nameId] : Kinds) {
        if (kind == parts[0]) {
            return Localized(nameId) + " " + ColorUtils::withColor(parts[1] + "%", color);
        }
    }
    return Localized(Texts::NoEffect);
}

}  // namespace r47
