/*
 * Holds the state of the dice, turntable and tiger draws: the price of each kind of draw, read
 * from config at construction, and the last panels from the server. Panel requests store their
 * answer or leave that to a message handler, and report whether one came. Draw requests give null
 * unless the server answers with result 1. Dice rolls also go through Roll, which lets one run at
 * a time and writes the outcome into the kept panel.
 */
#include "game/activity/dice_manager.h"

#include "app/manager_registry.h"
#include "base/scope_exit.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/draws.h"
#include "config/tabtoy_loader.h"
#include "game/common/items/item_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(DiceManager);

// The text holds an item id and a count with a colon between, so "7:3" gives id 7 and need 3. For
// TURNHIGH the count in the text is passed over and need is 10, even when the text cannot be read.
DiceItemInfo::DiceItemInfo(DiceItemType type, std::string_view str) : type(type) {
    if (const Ref<IntPair> pair = ParseExcelStringTool::ToVec2(str, ':')) {
        id = pair->x;
        need = type == DiceItemType::TURNHIGH ? 10 : pair->y;
    } else {
        need = type == DiceItemType::TURNHIGH ? 10 : 0;
    }
}

int DiceItemInfo::currentNum() const {
    // Gives 0 while there is no item manager, so asking early is no error.
    const Handle<ItemManager> items = FindManager<ItemManager>();
    return items ? items->GetItemNumByConfigId(id) : 0;
}

DiceManager::DiceManager() {
    const Ref<DiceTurnTableConfigDefine> row = TabtoyLoader::DiceTurnTableConfig();
    // Without the row DiceItemDic stays empty, and mainredpoint tests for that.
    if (!row) {
        Log::Error("DiceTurnTableConfig has no row");
        return;
    }
    // The order has to follow the values of DiceItemType, since the loop below turns each index
    // into a type. A new type needs its price at the same place here.
    const std::string prices[] = {row->diceNormalConsume,       row->diceHighConsume,
                                  row->turnNormalConsume,       row->turnNormalConsume,
                                  row->rollNormalConsume,       row->rollHighConsume,
                                  row->diceSpringNormalConsume, row->diceSpringHighConsume};
    for (int k = 0; k < static_cast<int>(DiceItemType::MAX); ++k) {
        const auto type = static_cast<DiceItemType>(k);
        DiceItemDic.Add(type, New<DiceItemInfo>(type, prices[k]));
    }
}

void DiceManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_DiceTurnTablePanel.Add(this, &DiceManager::OnSC_DiceTurnTablePanel);
    dispatcher.onSC_DiceTurnRollActInfo.Add(this, &DiceManager::OnSC_DiceTurnRollActInfo);
}

bool DiceManager::mainredpoint() const {
    // The count comes first so that Item is not asked for prices that were never loaded. After
    // that all three normal draws must be affordable, not just one.
    return DiceItemDic.Count() == static_cast<int>(DiceItemType::MAX) &&
           Item(DiceItemType::DICENORMAL).enough() && Item(DiceItemType::TURNNORMAL).enough() &&
           Item(DiceItemType::TIGERNORMAL).enough();
}

void DiceManager::OnSC_DiceTurnTablePanel(const Ref<wire::SC_DiceTurnTablePanel>& request) {
    // Stored before the action is raised, so that its listeners find the new panel.
    Data_DiceTurnTablePanel = request;
    action_turntablepanel.Invoke();
}

void DiceManager::OnSC_DiceTurnRollActInfo(const Ref<wire::SC_DiceTurnRollActInfo>& request) {
    Data_DiceTurnInfo = request;
}

Task<bool> DiceManager::Send_CS_DicePanel() {
    const Ref<wire::SC_DicePanel> reply =
        co_await Request<wire::SC_DicePanel>(wire::CS_DicePanel{}, OnFailure::GiveNull);
    if (reply) {
        Manager<DiceManager>().Data_DicePanel = reply;
    }
    co_return reply != nullptr;
}

// Fills the same Data_DicePanel as Send_CS_DicePanel, so the later answer replaces the earlier,
// and a roll is applied to whichever is kept.
Task<bool> DiceManager::Send_CS_DiceSpringPanel() {
    const Ref<wire::SC_DicePanel> reply =
        co_await Request<wire::SC_DicePanel>(wire::CS_DiceSpringPanel{}, OnFailure::GiveNull);
    if (reply) {
        Manager<DiceManager>().Data_DicePanel = reply;
    }
    co_return reply != nullptr;
}

// Both kinds of dice share one flag, so a roll of either gives null at once while the other is
// under way.
Task<Ref<wire::SC_Dice>> DiceManager::Roll(AnyMessage request) {
    DiceManager& self = Manager<DiceManager>();
    if (self.rolling_) {
        co_return nullptr;
    }
    self.rolling_ = true;
    // The manager may be gone when the wait ends, so from here it is reached through a handle that
    // can be tested.
    const Handle<DiceManager> owner = &self;
    // Clears the flag on every way out, failed rolls included; otherwise no further roll could
    // start.
    const ScopeExit done([owner] {
        if (owner) {
            owner->rolling_ = false;
        }
    });
    const Ref<wire::SC_Dice> reply = co_await Request<wire::SC_Dice>(request, OnFailure::GiveNull);
    if (!reply || reply->result != 1 || !owner) {
        co_return nullptr;
    }
    owner->ApplyRoll(*reply);
    co_return reply;
}

void DiceManager::ApplyRoll(const wire::SC_Dice& roll) {
    // Kept even when there is no panel to update.
    diceTurnChange = roll.newRound;
    if (!Data_DicePanel) {
        return;
    }
    // Round and point change only if the roll brings a second move; reward and dice type are taken
    // from every roll.
    if (roll.secondMove) {
        Data_DicePanel->round = roll.secondMove->round;
        Data_DicePanel->point = roll.secondMove->point;
    }
    Data_DicePanel->reward = roll.reward;
    Data_DicePanel->diceType = roll.diceType;
}

Task<Ref<wire::SC_Dice>> DiceManager::Send_CS_Dice(int type) {
    return Roll(wire::CS_Dice{.type = type});
}

Task<Ref<wire::SC_Dice>> DiceManager::Send_CS_DiceSpring(int type) {
    return Roll(wire::CS_DiceSpring{.type = type});
}

Task<bool> DiceManager::Send_CS_DiceTiggerPanel() {
    // The first answer is kept and serves every later call without a request.
    if (Data_DiceTigerPanel) {
        co_return true;
    }
    const Ref<wire::SC_DiceTiggerPanel> reply =
        co_await Request<wire::SC_DiceTiggerPanel>(wire::CS_DiceTiggerPanel{}, OnFailure::GiveNull);
    if (reply) {
        Manager<DiceManager>().Data_DiceTigerPanel = reply;
    }
    co_return reply != nullptr;
}

Task<Ref<wire::SC_DiceTigger>> DiceManager::Send_CS_DiceTigger(int type) {
    const Ref<wire::SC_DiceTigger> reply = co_await Request<wire::SC_DiceTigger>(
        wire::CS_DiceTigger{.type = type}, OnFailure::GiveNull);
    co_return reply && reply->result == 1 ? reply : nullptr;
}

Task<bool> DiceManager::Send_CS_DiceTurnTablePanel() {
    // A panel already kept saves the request. The reply is not stored here:
    // Data_DiceTurnTablePanel is set in OnSC_DiceTurnTablePanel.
    if (Data_DiceTurnTablePanel) {
        co_return true;
    }
    const Ref<wire::SC_DiceTurnTablePanel> reply = co_await Request<wire::SC_DiceTurnTablePanel>(
        wire::CS_DiceTurnTablePanel{}, OnFailure::GiveNull);
    co_return reply != nullptr;
}

// The caller gets the result or null; no kept panel is changed here.
Task<Ref<wire::SC_DiceTurnTable>> DiceManager::Send_CS_DiceTurnTable(int times, bool _double) {
    const Ref<wire::SC_DiceTurnTable> reply = co_await Request<wire::SC_DiceTurnTable>(
        wire::CS_DiceTurnTable{.time = times, .double_ = _double}, OnFailure::GiveNull);
    co_return reply && reply->result == 1 ? reply : nullptr;
}

Task<bool> DiceManager::Send_CS_DiceTurnTableRef() {
    return UIUtils::NormalRequest(wire::CS_DiceTurnTableRef{});
}

}  // namespace r47
