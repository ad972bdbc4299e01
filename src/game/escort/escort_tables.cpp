/*
 * Turns table rows and counts into the texts of the convoy windows. Missing rows and malformed
 * entries end as 0, "--" or an empty text, so callers need no checks of their own.
 */
#include "game/escort/escort_tables.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/table_lookups.h"
#include "config/tables/escort.h"
#include "config/tables/items.h"
#include "game/common/player/buff_manager.h"

namespace r47::EscortTables {

using namespace TabtoyLoaderExtension;

int DepositAmount(int type, int grade) {
    const Ref<PersonCarTypeDefine> row = ToPersonCarTypeDefine.Find(type);
    if (!row || grade < 1) {
        return 0;
    }
    // Entries are split by commas and each by a colon, with grades counted from 1. From
    // "7:100,7:250", grade 2 takes index 1 and gives 250.
    const List<std::string> entries = Split(row->deposit, ',');
    if (!entries.HasIndex(grade - 1)) {
        return 0;
    }
    const List<std::string> parts = Split(entries[grade - 1], ':');
    return parts.Count() >= 2 ? TryParseInt(parts[1]).value_or(0) : 0;
}

std::string LoadName(int type) {
    const Ref<PersonCarTypeDefine> row = ToPersonCarTypeDefine.Find(type);
    const Ref<ItemDefine> item = row ? ToItemDefine.Find(row->resType) : nullptr;
    return item ? Localized(item->nameId) : std::string();
}

std::string DepositText(int type, int grade) {
    const int amount = DepositAmount(type, grade);
    return amount == 0 ? std::string("--") : Format("{0} {1}", amount, LoadName(type));
}

std::string CountText(int used, int base, int buffType) {
    const Handle<BuffManager> buffs = FindManager<BuffManager>();
    // Without a buff manager the limit is the bare base.
    const int bonus = buffs ? buffs->GetBuffPairByType(buffType).Value : 0;
    return Format("{0}/{1}", used, base + bonus);
}

std::string CoolDownText(int seconds) {
    // Packs minutes and seconds into one number: 125 seconds give 2 * 100 + 5 = 205, padded to
    // "000205".
    const std::int64_t shown = static_cast<std::int64_t>(seconds / 60) * 100 + seconds % 60;
    std::string digits = std::to_string(shown < 0 ? -shown : shown);
    if (digits.size() < 6) {
        digits.insert(0, 6 - digits.size(), '0');
    }
    // The right colon goes in first, making "0002:05"; the text is then one longer, so size - 5
    // lands on index 2 and gives "00:02:05".
    digits.insert(digits.size() - 2, 1, ':');
    digits.insert(digits.size() - 5, 1, ':');
    // The sign was set aside before padding: -65 gives -105 and reads "-00:01:05".
    return shown < 0 ? "-" + digits : digits;
}

}  // namespace r47::EscortTables
