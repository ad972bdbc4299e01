/*
 * Holds the makings that the server reports and an index of the equipment table, and sends the
 * forge's requests. The constructor builds the index once, and the GetEquip methods read from it.
 * Each report replaces the makings and stamps them with the time of arrival; GetNeedTimeSecond
 * counts down from that stamp, and SpeedUp turns the seconds left into a price in gold, asks the
 * player and sends the request.
 */
#include "game/forge/blacksmith_manager.h"

#include <cmath>
#include <limits>

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/date_time_utils.h"
#include "game/common/items/item_base.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/forge.h"
#include "texts/heroes.h"
#include "texts/items.h"
#include "texts/player.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/requests.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(BlackSmithManager);

using namespace TabtoyLoaderExtension;

const Dict<int, float>& EquipBaseEntity::EquiAtrrs() {
    // Parsed at the first call and kept, so later calls cost nothing. If the text repeats an
    // attribute, its later value wins.
    if (!_equiAtrrs) {
        _equiAtrrs.emplace();
        for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(DefineData->prop)) {
            _equiAtrrs->Set(pair.x, static_cast<float>(pair.y));
        }
    }
    return *_equiAtrrs;
}

BlackSmithManager::BlackSmithManager() {
    for (const Ref<EquipUpDefine>& row : TabtoyLoader::Config().EquipUp) {
        // Nested as position, type, quality, level. The lookups below must go down in that order,
        // although some of them take the quality before the type. TryAdd lets the first row stand
        // when the table repeats a combination.
        auto& levels =
            _equipBaseEntityDic.GetOrAdd(row->pos).GetOrAdd(row->type).GetOrAdd(row->quality);
        levels.TryAdd(row->lv, New<EquipBaseEntity>(row));
    }
}

void BlackSmithManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_ItemMakeInfo.Add(this, &BlackSmithManager::OnItemMakeDataGet);
}

void BlackSmithManager::OnItemMakeDataGet(const Ref<wire::SC_ItemMakeInfo>& message) {
    // The message carries the whole list, so a making that it leaves out is gone.
    ItemMakeEntities.Clear();
    const double now = DateTimeUtils::NowDateTimestampInSec();
    for (const Ref<wire::ItemMakeData>& data : message->data) {
        // A repeated id keeps its first place and the later record.
        ItemMakeEntities.Set(data->generateId, {.ItemMakeData = data, .LastRefreshTine = now});
    }
    // Told only after the list is complete, so a listener can read the new makings at once.
    ListenersFacecade.ForEach(
        [](IBlaskSmithListener& listener) { listener.OnItemMakeDataChange(); });
}

std::optional<ItemMakeEntity> BlackSmithManager::GetInMakeItemMakeData() const {
    // Returns in its first round: the first making stands for the current one, and an empty list
    // falls through to nullopt.
    for (const auto& [id, entity] : ItemMakeEntities) {
        return entity;
    }
    return std::nullopt;
}

int BlackSmithManager::GetNeedTimeSecond(const ItemMakeEntity& entity) {
    // The endTime counts as seconds from the arrival of the report: stamped at 1000 with an
    // endTime of 60, the making has 35 left at 1025. The result is cut towards zero and goes
    // negative once the time is well past.
    const double left = entity.LastRefreshTine + entity.ItemMakeData->endTime -
                        DateTimeUtils::NowDateTimestampInSec();
    return static_cast<int>(left);
}

Task<bool> BlackSmithManager::MakeEquip(int itemMakeId, bool makeByGold) {
    const auto reply = co_await Request<wire::SC_OperState>(
        wire::CS_ItemMake{.index = itemMakeId, .mode = makeByGold ? 1 : 0}, OnFailure::GiveNull);
    // A failed request gives null, so a missing reply and a refusal both end in the same tip.
    if (reply && reply->state == UIUtils::OperSuccess) {
        co_return true;
    }
    UIUtils::SimpleTips(Texts::OperationFailed);
    co_return false;
}

Task<bool> BlackSmithManager::CollectMade(std::int64_t generateId) {
    return UIUtils::NormalRequest(wire::CS_GetMakeItem{.generateId = generateId});
}

Task<bool> BlackSmithManager::Compose(int fragmentId, bool all) {
    // The same message as in MakeEquip, with the fragment's id as index. Here mode 0 composes all
    // and 1 does not, so the flag is turned round compared with makeByGold.
    return UIUtils::NormalRequest(wire::CS_ItemMake{.index = fragmentId, .mode = all ? 0 : 1});
}

Task<bool> BlackSmithManager::TakeApart(std::int64_t itemId) {
    return UIUtils::NormalRequest(wire::CS_ItemCut{.itemId = itemId, .type = 1});
}

Task<bool> BlackSmithManager::TakeApartGrades(List<int> grades, bool heroFragments) {
    // Type 0 takes apart hero fragments, type 1 the rest. The grades choose what goes, and no
    // single item is named.
    return UIUtils::NormalRequest(
        wire::CS_ItemCut{.type = heroFragments ? 0 : 1, .grade = std::move(grades)});
}

Task<bool> BlackSmithManager::Recycle(std::int64_t itemId) {
    return UIUtils::NormalRequest(wire::CS_EquipRecovery{.itemId = itemId});
}

Task<bool> BlackSmithManager::RecycleGrades(List<int> grades) {
    return UIUtils::NormalRequest(wire::CS_EquipRecovery{.grade = std::move(grades)});
}

Task<Ref<wire::SC_GetCutResult>> BlackSmithManager::RecyclePreview(std::int64_t itemId,
                                                                   Handle<Object> asker) {
    return Request<wire::SC_GetCutResult>(wire::CS_GetCutResult{.itemId = itemId, .type = 2},
                                          OnFailure::GiveNull, asker);
}

Task<bool> BlackSmithManager::MakeGems(std::int64_t lowId, int count, Handle<Object> asker) {
    const auto reply = co_await Request<wire::SC_OperState>(
        wire::CS_GemMake{.lowId = lowId, .num = count}, OnFailure::GiveNull, asker);
    // Unlike MakeEquip, a failure shows no tip here; the caller learns of it from the result
    // alone.
    co_return reply && reply->state == UIUtils::OperSuccess;
}

Task<bool> BlackSmithManager::DressAll(int heroId, List<std::int64_t> ids) {
    return UIUtils::NormalRequest(wire::CS_ItemDressAll{.ids = std::move(ids), .heroId = heroId});
}

Task<bool> BlackSmithManager::EquipOnlyUp(std::int64_t itemId, bool quick) {
    return UIUtils::NormalRequest(wire::CS_EquipOnlyUp{.itemId = itemId, .isQuick = quick ? 1 : 0});
}

Task<bool> BlackSmithManager::EquipOnlyStarUp(std::int64_t itemId) {
    return UIUtils::NormalRequest(wire::CS_EquipOnlyStarUp{.itemId = itemId});
}

std::optional<int> BlackSmithManager::GoldForSeconds(double seconds) {
    const float worth = UIUtils::GetValueByID(static_cast<int>(wire::ItemResType::Gold));
    // Keeps zero out of the division below; written as a negation, it also stops a value that is
    // not a number.
    if (!(worth > 0)) {
        Log::Error("The gold has no worth, so waiting has no price");
        return std::nullopt;
    }
    const float timeToWorth = TabtoyLoader::GlobalConfig()->timeToWorth;
    // Rounded up, so a part of a coin costs a whole one: 60 seconds at a timeToWorth of 0.5 and a
    // worth of 4 make 7.5 and cost 8.
    return static_cast<int>(std::ceil(timeToWorth * static_cast<float>(seconds) / worth));
}

void BlackSmithManager::SpeedUp(const ItemMakeEntity& entity, Action<bool> onSpeedUpEnd) {
    const std::optional<int> needGold = GoldForSeconds(GetNeedTimeSecond(entity));
    // Without a price nothing is asked or sent, and onSpeedUpEnd is not called.
    if (!needGold) {
        return;
    }
    const int goldHave = UIUtils::GetItemNumByConfigId(static_cast<int>(wire::ItemResType::Gold));
    // The id goes by value, because the confirmation waits for the player and the entity's
    // reference need not last that long.
    ConfirmSpeedUp(entity.ItemMakeData->generateId, *needGold, goldHave, std::move(onSpeedUpEnd));
}

Task<> BlackSmithManager::ConfirmSpeedUp(std::int64_t generateId, int needGold, int goldHave,
                                         Action<bool> onSpeedUpEnd) {
    // A refusal here or too little gold below ends without calling onSpeedUpEnd; the callback runs
    // only after the server has been asked.
    if (!co_await UIUtils::MsgWindowAskAwait(Localized(Texts::SpeedUpForGold, needGold))) {
        co_return;
    }
    if (needGold > goldHave) {
        UIUtils::SimpleTips(Texts::VipNotEnoughGold);
        co_return;
    }
    const auto reply = co_await Request<wire::SC_OperState>(
        wire::CS_ItemMakeSpeed{.generateId = generateId}, OnFailure::GiveNull);
    const bool done = reply && reply->state == UIUtils::OperSuccess;
    if (onSpeedUpEnd) {
        onSpeedUpEnd(done);
    }
    if (done) {
        // Looked up again after the waits, and skipped if the manager is gone by then.
        if (const Handle<BlackSmithManager> manager = FindManager<BlackSmithManager>()) {
            manager->OnItemMakeFinish();
        }
    }
}

std::optional<std::string> BlackSmithManager::GetAttrNameOfEquip(int attrId) {
    const Ref<PropertyDefine> row = ToPropertyDefine(attrId);
    if (!row) {
        // An attribute without a row has no name; GetAttrNameAndNumberOfGem then shows the id
        // itself.
        return std::nullopt;
    }
    return LanguageManager::ToLanguage(row->nameId);
}

Ref<EquipBaseEntity> BlackSmithManager::GetEquipAtr(int pos, int quatity, int type, int lv,
                                                    bool showLoger) const {
    // Each step runs only if the one before found something, so a gap at any depth ends as a null
    // entity. The showLoger flag decides only whether that is logged.
    const auto* types = _equipBaseEntityDic.Find(pos);
    const auto* qualities = types ? types->Find(type) : nullptr;
    const auto* levels = qualities ? qualities->Find(quatity) : nullptr;
    const Ref<EquipBaseEntity>* entity = levels ? levels->Find(lv) : nullptr;
    if (!entity) {
        if (showLoger) {
            Log::Error(" equipUp 中找不到 pos={0},quatity={1},type={2},lv={3}的数据", pos, quatity,
                       type, lv);
        }
        return nullptr;
    }
    return *entity;
}

Ref<EquipBaseEntity> BlackSmithManager::GetEquipByLv(int pos, int type, int lv,
                                                     bool showLoger) const {
    const auto* types = _equipBaseEntityDic.Find(pos);
    const auto* qualities = types ? types->Find(type) : nullptr;
    if (!qualities) {
        if (showLoger) {
            Log::Error(" equipUp 中找不到 pos={0},type={1},lv={2}的数据", pos, type, lv);
        }
        return nullptr;
    }
    // The quality is left open: the first one that has this level is taken. If none has it, the
    // result is null without a log, whatever showLoger says.
    for (const auto& [quality, levels] : *qualities) {
        if (const Ref<EquipBaseEntity>* entity = levels.Find(lv)) {
            return *entity;
        }
    }
    return nullptr;
}

Ref<EquipBaseEntity> BlackSmithManager::GetEquipBaseLvEntity(int pos, int quatity, int type) const {
    const auto* types = _equipBaseEntityDic.Find(pos);
    const auto* qualities = types ? types->Find(type) : nullptr;
    const auto* levels = qualities ? qualities->Find(quatity) : nullptr;
    if (levels) {
        // Takes the first level stored for this combination, without comparing the level numbers.
        for (const auto& [lv, entity] : *levels) {
            return entity;
        }
    }
    Log::Error(" equipUp 中找不到 pos={0},quatity={1},type={2}的数据", pos, quatity, type);
    return nullptr;
}

std::optional<GemDefineEntity> BlackSmithManager::GetGemEntity(const Ref<ItemDefine>& gem) {
    GemDefineEntity entity{.GemDefine = gem};
    // The data has two parts around '#': the positions, separated by commas, then the attribute
    // pairs. Fewer than two parts reject the gem.
    const List<std::string> parts = Split(gem->data, '#');
    const auto fail = [&] {
        Log::Error("配置错误 宝石特殊数据配置错误，itemId:{gem.Id},item:{gem}");
        return std::nullopt;
    };
    if (parts.Count() < 2) {
        return fail();
    }
    const List<std::string> positions = Split(parts[0], ',');
    // In a list, one piece that is not a number rejects the whole gem. A single position that
    // cannot be read, or an empty part, leaves PosList empty and keeps the gem.
    if (positions.Count() >= 2) {
        for (const std::string& piece : positions) {
            const std::optional<int> pos = TryParseInt(piece);
            if (!pos) {
                return fail();
            }
            entity.PosList.Add(*pos);
        }
    } else if (!parts[0].empty()) {
        if (const std::optional<int> pos = TryParseInt(parts[0])) {
            entity.PosList.Add(*pos);
        }
    }
    entity.AttrList = ParseExcelStringTool::GetIntVec2(parts[1]);
    return entity;
}

std::optional<std::pair<std::string, int>> BlackSmithManager::GetAttrNameAndNumberOfGem(
    const std::optional<GemDefineEntity>& gem) {
    if (!gem || gem->AttrList.IsEmpty()) {
        return std::nullopt;
    }
    // Only the first attribute is shown, even when the gem has more.
    const IntPair first = gem->AttrList.First();
    return std::pair(GetAttrNameOfEquip(first.x).value_or(std::to_string(first.x)), first.y);
}

Ref<wire::EquipCellBean> BlackSmithManager::GetGemBean(const Ref<ItemBase>& item, int pos) {
    // An item without equipment data has no holes, and so no gem at any position.
    if (!item || !item->itemData->equip) {
        return nullptr;
    }
    return item->itemData->equip->gems.Find(
        [&](const Ref<wire::EquipCellBean>& bean) { return bean->pos == pos; });
}

bool BlackSmithManager::IsCanHole(const Ref<ItemBase>&, int pos) {
    // Every cost of this hole must be covered by what the player holds; the item itself plays no
    // part in the answer.
    return ParseExcelStringTool::GetIntVec2(EquipTables::GetHoleCosumByHoleIndex(pos))
        .All([](const IntPair& cost) { return UIUtils::GetItemNumByConfigId(cost.x) >= cost.y; });
}

// --- the tables -------------------------------------------------------------------------------

}  // namespace r47
