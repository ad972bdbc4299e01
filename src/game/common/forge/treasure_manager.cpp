/*
 * Keeps the lord's treasures, worn slots, guard buffs and added totals as the server sends them,
 * and answers the queries of the treasure windows from them. A panel or a single push goes through
 * the handlers into the dictionaries, where each treasure record is joined with its table row.
 * States are not stored: they are worked out at each call from the slots, the grade and the items
 * held, so an answer can change without a new push. The forging queries build on those states and
 * on the next grade found when a record was applied.
 */
#include "game/common/forge/treasure_manager.h"

#include "app/manager_registry.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "ui/utils/items.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(TreasureManager);

using namespace TabtoyLoaderExtension;

namespace {

Handle<TreasureManager> Treasures() { return FindManager<TreasureManager>(); }

Ref<PlayerTreasureDefine> RowOf(int id, int grade) {
    return TabtoyLoader::Config().PlayerTreasure.Find(
        [&](const Ref<PlayerTreasureDefine>& row) { return row->id == id && row->grade == grade; });
}

// A null row counts as not affordable, so callers may pass the result of RowOf unchecked.
bool HoldsAll(const Ref<PlayerTreasureDefine>& row) {
    return row && TreasureManager::CheckItemNumNeed(row->consume1) &&
           TreasureManager::CheckItemNumNeed(row->consume2) &&
           TreasureManager::CheckItemNumNeed(row->consume3);
}

}  // namespace

// --- one treasure -----------------------------------------------------------------------------

void TreasureClientData::UpdateData(const wire::PlayerTreasure& record) {
    treasure = record;
    NextGrade = -1;
    const List<Ref<ItemQuatityDefine>>& levels = TabtoyLoader::Config().ItemQuatity;
    // Grade 0 means not owned. With levels 1, 2, 3 in the table, grade 0 gives NextGrade 2, grade
    // 2 gives 3, and grade 3 leaves -1.
    if (record.grade == 0) {
        if (levels.HasIndex(1)) {
            NextGrade = levels[1]->level;
        }
    } else {
        const int at = levels.FindIndex(
            [&](const Ref<ItemQuatityDefine>& level) { return level->level == record.grade; });
        // The test of `at` matters: a grade missing from the table gives a negative index, and
        // adding 1 to -1 would wrongly name the lowest level as the next.
        if (at >= 0 && levels.HasIndex(at + 1)) {
            NextGrade = levels[at + 1]->level;
        }
    }
    // An unowned treasure takes the row of the grade it would be made at, so its costs are the
    // ones that the state check reads.
    define = RowOf(record.id, record.grade == 0 ? NextGrade : record.grade);
    if (!define) {
        Log::Error("找不到对应的配置{0} {1} {2}", record.id, record.grade, NextGrade);
        return;
    }
    // The same object is updated again by later pushes, so without clearing, the effects of the
    // old grade would stay in front of the new ones.
    addTypeList.Clear();
    addDescIdList.Clear();
    addValueList.Clear();
    AddIdList.Clear();
    for (const int addId : ParseExcelStringTool::ToIntList(define->add)) {
        const Ref<AdditiveDefine> add = ToAdditiveDefine.Find(addId);
        // An unknown effect is skipped before any list grows, which keeps the lists parallel: one
        // index means the same effect in each.
        if (!add) {
            continue;
        }
        addTypeList.Add(add->type);
        addDescIdList.Add(add->descId);
        // A divisor of 0 shows the stored value as it stands.
        const std::string value =
            add->fixOrPre != 0 && add->format != 0
                ? Format("{0:N}", static_cast<double>(add->value) / add->format)
                : std::to_string(add->value);
        // The value is already text here; a value of 250 with a divisor of 100 enters the pattern
        // as 2.5 in number format.
        addValueList.Add(Format(add->valueFormat.empty() ? "{0}" : add->valueFormat, value));
        AddIdList.Add(add->type);
    }
}

// Without a manager there are no slots to look in, and the treasure reads as 4.
int TreasureClientData::state() const {
    const Handle<TreasureManager> manager = Treasures();
    return manager ? manager->GetTreasureState(define, treasure.grade) : 4;
}

bool TreasureClientData::NextCanGet() const {
    return NextGrade != -1 && HoldsAll(RowOf(treasure.id, NextGrade));
}

bool TreasureClientData::Showjinjie() const {
    const int now = state();
    return (now == 1 || now == 3) && NextGrade != -1;
}

// `id` is declared before `define`, so it is read from the row before the row is moved away. The
// body must therefore use `define`, as `row` is empty by then.
TreasureBuffClientData::TreasureBuffClientData(Ref<PlayerTreasureBuffDefine> row,
                                               const Ref<wire::PlayerTreasureBuff>& record)
    : id(row->id), define(std::move(row)) {
    locked = !record;
    use = record && record->use != 0;
    time = record ? record->time : 0;
    fix = ParseExcelStringTool::GetIntVec2(define->needFix);
    per = ParseExcelStringTool::GetIntVec2(define->needPer);
}

// --- the pushes -------------------------------------------------------------------------------

void TreasureManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_PlayerTreasurePanel.Add(this, &TreasureManager::OnSC_PlayerTreasurePanel);
    dispatcher.onSC_PlayerTreasurePos.Add(this, &TreasureManager::OnSC_PlayerTreasurePos);
    dispatcher.onSC_PlayerTreasure.Add(this, &TreasureManager::OnSC_PlayerTreasure);
    dispatcher.onSC_PlayerTreasureBuff.Add(this, &TreasureManager::OnSC_PlayerTreasureBuff);
}

void TreasureManager::OnSC_PlayerTreasurePanel(const Ref<wire::SC_PlayerTreasurePanel>& msg) {
    Log::Info("OnSC_PlayerTreasurePanel");
    panelReceived_ = true;
    for (const Ref<wire::PlayerTreasure>& record : msg->treasure) {
        // Puts a new object in place of the old one, so a reference taken before the panel no
        // longer follows later pushes. Treasures that the panel does not name stay as they were.
        treasureDic.Set(record->id, New<TreasureClientData>(*record));
    }
    for (const Ref<wire::PlayerTreasurePos>& pos : msg->pos) {
        posDic.Set(pos->pos, *pos);
    }
    ApplyBuffs(msg->buff);
    ApplyAdditions(msg->addValue);
}

void TreasureManager::OnSC_PlayerTreasurePos(const Ref<wire::SC_PlayerTreasurePos>& msg) {
    if (msg->pos) {
        posDic.Set(msg->pos->pos, *msg->pos);
    }
}

void TreasureManager::OnSC_PlayerTreasure(const Ref<wire::SC_PlayerTreasure>& msg) {
    if (!msg->treasure) {
        return;
    }
    // A known treasure is changed in place, so those who hold its reference see the new grade at
    // once.
    if (const Ref<TreasureClientData>* known = treasureDic.Find(msg->treasure->id)) {
        (*known)->UpdateData(*msg->treasure);
    } else {
        treasureDic.Add(msg->treasure->id, New<TreasureClientData>(*msg->treasure));
    }
}

void TreasureManager::OnSC_PlayerTreasureBuff(const Ref<wire::SC_PlayerTreasureBuff>& msg) {
    ApplyBuffs(msg->buff);
    ApplyAdditions(msg->addValue);
}

// Leaves one buff for each type in the table. A held row replaces what its type has so far, while
// a locked row only fills an empty place: with rows 1, 2, 3 of one type and only 2 held, 1 goes in
// locked, 2 replaces it and 3 is passed over.
void TreasureManager::ApplyBuffs(const List<Ref<wire::PlayerTreasureBuff>>& buffs) {
    buffDic.Clear();
    for (const Ref<PlayerTreasureBuffDefine>& row : TabtoyLoader::Config().PlayerTreasureBuff) {
        const Ref<wire::PlayerTreasureBuff> record = buffs.Find(
            [&](const Ref<wire::PlayerTreasureBuff>& buff) { return buff->id == row->id; });
        if (record) {
            buffDic.Set(row->type, TreasureBuffClientData(row, record));
        } else if (!buffDic.ContainsKey(row->type)) {
            buffDic.Add(row->type, TreasureBuffClientData(row, nullptr));
        }
    }
}

// The message is taken as the full set: a type it leaves out loses its total.
void TreasureManager::ApplyAdditions(const List<Ref<wire::TreasureAddValue>>& additions) {
    addDic.Clear();
    for (const Ref<wire::TreasureAddValue>& add : additions) {
        addDic.Set(add->addType, *add);
    }
}

// --- the requests -----------------------------------------------------------------------------

Task<bool> TreasureManager::Send_CS_PlayerTreasurePanel() {
    // A treasure pushed before the first panel leaves the slots and buffs unknown: the panel is
    // asked for until one has come.
    if (panelReceived_) {
        co_return true;
    }
    const auto reply = co_await Request<wire::SC_PlayerTreasurePanel>(
        wire::CS_PlayerTreasurePanel{}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    // The manager is looked up again because it may have gone during the wait; no member may be
    // touched after the co_await.
    if (const Handle<TreasureManager> manager = Treasures()) {
        manager->OnSC_PlayerTreasurePanel(reply);
    }
    co_return true;
}

// This and the four requests below only pass on the outcome and write nothing to the dictionaries.
Task<bool> TreasureManager::Send_CS_PlayerTreasureMake(int itemId, int num, int type) {
    return UIUtils::NormalRequest(
        wire::CS_PlayerTreasureMake{.itemId = itemId, .num = num, .type = type});
}

Task<bool> TreasureManager::Send_CS_PlayerTreasureDress(int id) {
    return UIUtils::NormalRequest(wire::CS_PlayerTreasureDress{.id = id});
}

Task<bool> TreasureManager::Send_CS_PlayerTreasureProtect(int id) {
    return UIUtils::NormalRequest(wire::CS_PlayerTreasureProtect{.id = id});
}

Task<bool> TreasureManager::Send_CS_PlayerTreasureUp(int id, int type) {
    return UIUtils::NormalRequest(wire::CS_PlayerTreasureUp{.id = id, .type = type});
}

Task<bool> TreasureManager::Send_CS_TreasureProtectChange(int id) {
    return UIUtils::NormalRequest(wire::CS_TreasureProtectChange{.id = id});
}

// --- the queries ------------------------------------------------------------------------------

bool TreasureManager::CheckItemNumNeed(std::string_view consume) {
    return ParseExcelStringTool::GetIntVec2(consume).All(
        [](const IntPair& cost) { return UIUtils::GetItemNumByConfigId(cost.x) >= cost.y; });
}

int TreasureManager::GetTreasureState(const Ref<PlayerTreasureDefine>& define,
                                      int realGrade) const {
    if (!define) {
        return 4;
    }
    // Must come before the grade test, since a worn treasure that has a grade would otherwise read
    // as 3.
    if (posDic.Values().Exists(
            [&](const wire::PlayerTreasurePos& pos) { return pos.id == define->id; })) {
        return 1;
    }
    if (realGrade > 0) {
        return 3;
    }
    return HoldsAll(define) ? 2 : 4;
}

bool TreasureManager::CanGetNew() const {
    return treasureDic.Values().Exists(
        [](const Ref<TreasureClientData>& treasure) { return treasure->state() == 2; });
}

// Looks for a slot that could be improved. With a grade 2 treasure worn, a spare of grade 2 does
// not count but one of grade 3 does; in an empty slot any owned spare for it will do.
bool TreasureManager::CanDressHight() const {
    for (const auto& [slot, pos] : posDic) {
        const Ref<TreasureClientData> worn = pos.id != 0 ? treasureDic.GetOr(pos.id) : nullptr;
        const List<Ref<TreasureClientData>> candidates =
            treasureDic.Values().Where([&](const Ref<TreasureClientData>& treasure) {
                return treasure->define && treasure->define->pos == slot && treasure->state() == 3;
            });
        if (candidates.IsEmpty()) {
            continue;
        }
        if (!worn || candidates.Exists([&](const Ref<TreasureClientData>& treasure) {
                return treasure->treasure.grade > worn->treasure.grade;
            })) {
            return true;
        }
    }
    return false;
}

List<TreasureBuffClientData> TreasureManager::bufflist() const {
    List<TreasureBuffClientData> buffs = buffDic.Values();
    // False sorts before true and the id is negated: unlocked 1 and 3 with locked 2 come out as 3,
    // 1, 2.
    buffs.SortBy(
        [](const TreasureBuffClientData& buff) { return std::pair(buff.locked, -buff.id); });
    return buffs;
}

List<Ref<TreasureClientData>> TreasureManager::GetTreasuresByPos(int pos) const {
    return treasureDic.Values().Where([&](const Ref<TreasureClientData>& treasure) {
        return treasure->define && treasure->define->pos == pos;
    });
}

// Gives at most 1, as the dictionary holds one record for an id; a higher grade does not count for
// a lower one.
int TreasureManager::GetTreasureNumById(int id, int grade) const {
    const Ref<TreasureClientData> treasure = treasureDic.GetOr(id);
    return treasure && treasure->treasure.grade == grade ? 1 : 0;
}

// Takes the first buff with a time set, in the dictionary's order; locked buffs have 0 and are
// passed over.
std::int64_t TreasureManager::GetBuffTime() const {
    for (const auto& [type, buff] : buffDic) {
        if (buff.time != 0) {
            return buff.time;
        }
    }
    return 0;
}

// The result is 0 can be made now, 1 being forged, 2 the grade held, 3 out of reach or unknown, 4
// already surpassed, 5 next but short of materials. For a treasure at grade 2 whose next is 3,
// asking for 1, 2, 3 and 4 gives 4, 2, 0 or 5, and 3.
int TreasureManager::GetForgingState(int mId, int mGrade) const {
    const Ref<TreasureClientData> treasure = treasureDic.GetOr(mId);
    if (!treasure) {
        return 3;
    }
    const int grade = treasure->treasure.grade;
    if (grade > 0) {
        if (mGrade < grade) {
            return 4;
        }
        if (mGrade == grade) {
            return 2;
        }
        if (mGrade == treasure->NextGrade) {
            return treasure->NextCanGet() ? 0 : 5;
        }
        return 3;
    }
    // While an unowned treasure is being forged, every grade asked for answers 1, so this comes
    // before the grade is compared.
    if (treasure->treasure.time != 0) {
        return 1;
    }
    // The first grade that can be made is the one after the lowest.
    if (mGrade == treasure->NextGrade) {
        return treasure->state() == 2 ? 0 : 5;
    }
    return 3;
}

// Null when no treasure has a forging time; with several, the first in the dictionary's order.
Ref<TreasureClientData> TreasureManager::GetForgingData() const {
    return treasureDic.Values().Find(
        [](const Ref<TreasureClientData>& treasure) { return treasure->treasure.time > 0; });
}

}  // namespace r47
