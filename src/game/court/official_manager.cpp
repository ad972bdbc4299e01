/*
 * Carries the requests of the official posts and the palace court to the server and takes in what
 * the server sends about them. Requests that fetch data give the reply itself, while plain actions
 * give only a bool. Incoming messages take another path: the handlers hooked up in AddListener
 * raise events, open windows or, for the palace, refill the stored message and its two
 * dictionaries. IsDynamicOfficial and HolderOf answer at once, from the config table and from the
 * stored palace data.
 */
#include "game/court/official_manager.h"

#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "config/tables/officials.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/court/windows/sheng_zhi_window.h"
#include "game/court/windows/show_give_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(OfficialManager);

namespace {
// Compared with the type of a post's config row, not with its id.
constexpr int DynamicPost = 4;
}

void OfficialManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_RefreshTarget.Add(this, &OfficialManager::OnOfficialCon);
    dispatcher.onSC_GuanZhiPanel.Add(this, &OfficialManager::OnOfficialPanel);
    dispatcher.onSC_HuangGong.Add(this, &OfficialManager::OnHuangGonaMes);
    dispatcher.onSC_ShowGivePanel.Add(this, &OfficialManager::OnGivePanel);
    dispatcher.onSC_NoticeHuangGong.Add(this, &OfficialManager::OnNoticeHuangGong);
}

// A failed request gives null instead of a reply, here and in the other requests with GiveNull, so
// callers must test the result before reading it.
Task<Ref<wire::SC_GuanZhiPanel>> OfficialManager::GetOfficalPanel() {
    return Request<wire::SC_GuanZhiPanel>(wire::CS_GuanZhiPanel{}, OnFailure::GiveNull);
}

Task<bool> OfficialManager::UpOfficial() { return UIUtils::NormalRequest(wire::CS_UpGuanZhi{}); }

Task<bool> OfficialManager::GetOfficialSalary() {
    return UIUtils::NormalRequest(wire::CS_GuanZhiSalary{});
}

Task<Ref<wire::SC_CeLuePanel>> OfficialManager::GetCeLuePanel(std::int64_t objId,
                                                              Handle<Object> resolver) {
    return Request<wire::SC_CeLuePanel>(wire::CS_CeLuePanel{.spritId = objId}, OnFailure::GiveNull,
                                        std::move(resolver));
}

Task<bool> OfficialManager::UseCelue(std::int64_t objId, int strategyId) {
    return UIUtils::NormalRequest(wire::CS_Celue{.targetPlayer = objId, .id = strategyId});
}

Task<bool> OfficialManager::BuyCelueTime(int strategyId) {
    return UIUtils::NormalRequest(wire::CS_BuyCelueTime{.id = strategyId});
}

// Only hands the reply to its caller and stores nothing itself; the palace data that HolderOf
// reads is written in OnHuangGonaMes.
Task<Ref<wire::SC_HuangGong>> OfficialManager::GetHuangGong(Handle<Object> resolver) {
    return Request<wire::SC_HuangGong>(wire::CS_HuangGong{}, OnFailure::GiveNull,
                                       std::move(resolver));
}

Task<Ref<wire::SC_HuangGongVisitPanel>> OfficialManager::GetVisitors(Handle<Object> resolver) {
    return Request<wire::SC_HuangGongVisitPanel>(wire::CS_HuangGongVisitPanel{},
                                                 OnFailure::GiveNull, std::move(resolver));
}

Task<Ref<wire::SC_GetPlayerLevelRank>> OfficialManager::GetCandidates(Handle<Object> resolver) {
    return Request<wire::SC_GetPlayerLevelRank>(wire::CS_GetPlayerLevelRank{}, OnFailure::GiveNull,
                                                std::move(resolver));
}

// The name is taken by value and moved into the request, so the caller's string need not live
// until the reply comes.
Task<Ref<wire::SC_SearchNamePlayer>> OfficialManager::SearchPlayer(std::string name,
                                                                   Handle<Object> resolver) {
    return Request<wire::SC_SearchNamePlayer>(wire::CS_SearchNamePlayer{.name = std::move(name)},
                                              OnFailure::GiveNull, std::move(resolver));
}

Task<Ref<wire::SC_SayGuan>> OfficialManager::SayGuan(int guanzhiId, Handle<Object> resolver) {
    return Request<wire::SC_SayGuan>(wire::CS_SayGuan{.id = guanzhiId}, OnFailure::GiveNull,
                                     std::move(resolver));
}

// The force flag travels as a number: a forced appointment of player 50 to post 3 goes out as
// playerId 50, guanId 3, type 1.
Task<bool> OfficialManager::UpGuan(std::int64_t playerId, int guanzhiId, bool isForce) {
    return UIUtils::NormalRequest(
        wire::CS_UpGuan{.playerId = playerId, .guanId = guanzhiId, .type = isForce ? 1 : 0});
}

Task<bool> OfficialManager::DownGuan(int guanzhiId) {
    return UIUtils::NormalRequest(wire::CS_DownGuan{.id = guanzhiId});
}

Task<bool> OfficialManager::ByeGuan() { return UIUtils::NormalRequest(wire::CS_ByeGuan{}); }

Task<bool> OfficialManager::NoticeHuangGong() {
    return UIUtils::NormalRequest(wire::CS_NoticeHuangGong{});
}

Task<bool> OfficialManager::ChooseGuoCe(int guoceId) {
    return UIUtils::NormalRequest(wire::CS_GuoCe{.id = guoceId});
}

// Sent without waiting for a reply, so unlike the other actions it gives the caller no outcome.
void OfficialManager::QiYi(int armyId) {
    ServerConnector::SendToGameSvr(wire::CS_GuanZhiQiYi{.armyId = armyId});
}

// A notice that comes during the tutorial or on the war map is dropped, not kept for later.
// Without a guide manager the tutorial counts as over.
void OfficialManager::OnNoticeHuangGong(const Ref<wire::SC_NoticeHuangGong>&) {
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    if (guide && !guide->IsGuideEnd()) {
        return;
    }
    if (SceneDirector::Instance().CurrentScene() == AC_Scenes::Items::VantorWarMap) {
        return;
    }
    // The handle can be empty when no window was opened, so it is tested before use.
    if (const Handle<ShengZhiWindow> window =
            UIManager::Instance().OpenWindow<ShengZhiWindow>(PopUp)) {
        window->ShowShengzhi();
    }
}

void OfficialManager::OnGivePanel(const Ref<wire::SC_ShowGivePanel>& message) {
    if (const Handle<ShowGiveWindow> window =
            UIManager::Instance().OpenWindow<ShowGiveWindow>(PopUp)) {
        window->Show(message, false);
    }
}

bool OfficialManager::IsDynamicOfficial(int guanzhiId) {
    const Ref<GuanZhiDefine> row = TabtoyLoaderExtension::ToGuanZhiDefine.Find(guanzhiId);
    // An id without a row counts as not dynamic.
    return row && row->type == DynamicPost;
}

// Null has two causes: the last palace message had no record for the post, or its record has
// player 0, which marks a vacant post. Before the first message every post gives null.
Ref<wire::HuangGongPlayerData> OfficialManager::HolderOf(int guanzhiId) const {
    const Ref<wire::HuangGongPlayerData> record = officialRolesDataDic.GetOr(guanzhiId);
    return record && record->playerId != 0 ? record : nullptr;
}

void OfficialManager::OnOfficialCon(const Ref<wire::SC_RefreshTarget>& message) {
    // An empty list raises no event, so handlers can count on at least one target.
    if (!message->targetInfo.IsEmpty()) {
        OnOfficalConChange.Invoke(message->targetInfo);
    }
}

void OfficialManager::OnOfficialPanel(const Ref<wire::SC_GuanZhiPanel>& message) {
    OnOfficalPanelChange.Invoke(message);
}

void OfficialManager::OnHuangGonaMes(const Ref<wire::SC_HuangGong>& message) {
    huanggongMes = message;
    // Both dictionaries are emptied first, or a post or player absent from the new message would
    // keep its old record.
    officialRolesDataDic.Clear();
    officialRolesDataPlayerDic.Clear();
    for (const Ref<wire::HuangGongPlayerData>& role : message->role) {
        officialRolesDataDic.Set(role->guan, role);
        // Vacant posts stay out of the dictionary by player, where they would all share the key 0.
        // With post 1 held by player 50 and post 2 by player 0, the first dictionary has both
        // posts and this one only player 50. For a player named twice the later record holds.
        if (role->playerId != 0) {
            officialRolesDataPlayerDic.Set(role->playerId, role);
        }
    }
    // Raised last, so that handlers calling HolderOf already see the new holders.
    OnHuangGongMesAction.Invoke(message);
}

}  // namespace r47
