/*
 * Keeps the latest set of bonuses by type and applies them to numbers that other features hand in.
 * A push arrives at OnBuff, which rebuilds the dictionary and then raises OnBuffChange. The
 * readers look up GetBuffByType and treat a missing type as no bonus.
 */
#include "game/common/player/buff_manager.h"

#include "app/manager_registry.h"
#include "net/message_dispatcher.h"
#include "net/wire/player.h"
#include "ui/utils/game_facts.h"

namespace r47 {

R47_MANAGER(BuffManager);

namespace {

// Shares arrive in ten-thousandths: a `valuePer` of 1500 is 0.15.
constexpr float Whole = 10000.0F;

}  // namespace

BuffManager::BuffManager() = default;

void BuffManager::OnGameDocInit() {
    facts::buff.Answer({this, [this](int type) -> std::optional<facts::Buff> {
                            const Ref<wire::Additive> buff = GetBuffByType(type);
                            if (!buff) {
                                return std::nullopt;
                            }
                            // Passes the share on undivided, in ten-thousandths, unlike
                            // GetBuffPairByType.
                            return facts::Buff{buff->value, buff->valuePer};
                        }});
}

Ref<wire::Additive> BuffManager::GetBuffByType(int type) const { return buffDic_.GetOr(type); }

BuffData BuffManager::GetBuffPairByType(int type) const {
    const Ref<wire::Additive> buff = GetBuffByType(type);
    if (!buff) {
        return {.Type = type};
    }
    return {
        .Type = type, .Value = buff->value, .ValuePer = static_cast<float>(buff->valuePer) / Whole};
}

float BuffManager::GetValueByType(int type) const {
    const Ref<wire::Additive> buff = GetBuffByType(type);
    if (!buff) {
        return 0;
    }
    return buff->valuePer != 0 ? static_cast<float>(buff->valuePer) / Whole
                               : static_cast<float>(buff->value);
}

int BuffManager::GetCurrentValueByType(int oldValue, int type, bool add) const {
    const Ref<wire::Additive> buff = GetBuffByType(type);
    if (!buff) {
        return oldValue;
    }
    const float fraction = static_cast<float>(buff->valuePer) / Whole;
    const float sign = add ? 1.0F : -1.0F;
    // Single precision, in this order, as the server's own figures are made.
    const float share = sign * fraction * static_cast<float>(oldValue);
    // The ceiling is taken after the sign. With 101, a flat 5 and 15 %, raising gives 101 + 5 + 16
    // = 122, while lowering gives 101 - 5 - 15 = 81.
    return oldValue + buff->value * static_cast<int>(sign) + static_cast<int>(std::ceil(share));
}

void BuffManager::TestChangeBuff(int id, int value) {
    const auto buffs = New<wire::SC_Additives>();
    for (const auto& [type, buff] : buffDic_) {
        buffs->all.Add(buff);
    }
    // Added last, so it replaces an entry of the same type in OnBuff. The copy in `buffs` is
    // needed because OnBuff clears the dictionary first.
    buffs->all.Add(Share(wire::Additive{.type = id, .value = value}));
    OnBuff(buffs);
}

void BuffManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_Additives.Add(this, &BuffManager::OnBuff);
}

void BuffManager::OnBuff(const Ref<wire::SC_Additives>& buffs) {
    buffDic_.Clear();
    for (const Ref<wire::Additive>& buff : buffs->all) {
        AddToDic(buff);
    }
    // Raised after the whole set is in, so listeners don't meet a half-filled one.
    OnBuffChange.Invoke();
}

void BuffManager::AddToDic(const Ref<wire::Additive>& buff) {
    if (buff) {
        buffDic_.Set(buff->type, buff);
    }
}

}  // namespace r47
