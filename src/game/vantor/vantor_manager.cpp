/*
 * Keeps the client's picture of the war from the server's pushes and runs the player's way onto
 * the map and off it. State pushes replace or patch mirrors, events and calls to WarMapManager
 * pass changes on, and the queries and GetPath read the mirrors, which may still be null. Entering
 * joins three parts: EnterVantorScene clears pushMsgFinish and asks for battle,
 * StartSceneLoadingHandle holds the scene load until the join-finish push sets that flag or the
 * wait runs out, and FillWarMap then draws what the mirrors gathered meanwhile.
 */
#include "game/vantor/vantor_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/timer.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/facts.h"
#include "game/vantor/season/heroes_war_history_window.h"
#include "game/vantor/season/heroes_war_strategy_window.h"
#include "game/vantor/season/vantor_army_formation_window.h"
#include "game/vantor/season/vantor_game_end_window.h"
#include "game/vantor/war_map_manager.h"
#include "game/vantor/windows/vantor_main.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/vantor.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/requests.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(VantorManager);

using namespace TabtoyLoaderExtension;

// The holder.

CLientVnCityInfo::CLientVnCityInfo(VantorManager& manager) : VnManager(&manager) {}

// Merges by id: a city that the push does not name keeps its earlier entry. Null entries are
// skipped here and in the single-city overload, which is why GetCityNumByType and GetPath can read
// city->campId without a check.
void CLientVnCityInfo::UpdateCityInfo(const wire::KC_HeroesWarCitys& push) {
    for (const Ref<wire::HeroesWarCityInfo>& city : push.citys) {
        if (city) {
            cityinfos.Set(city->cityId, city);
        }
    }
    if (VnManager) {
        VnManager->UpdateMinMap_All.Invoke();
        VnManager->UpdateWarMapCity.Invoke();
    }
}

void CLientVnCityInfo::UpdateCityInfo(const wire::KC_HeroesWarCity& push) {
    if (!push.city) {
        return;
    }
    // The entry is stored before the events go out, so a listener that looks the city up by the id
    // it is given finds the new state.
    cityinfos.Set(push.city->cityId, push.city);
    if (VnManager) {
        VnManager->UpdateMinMap_One.Invoke(push.city->cityId);
        VnManager->UpdateWarMapCity.Invoke();
    }
    WarMapManager::Instance().UpdateCitiesUI({push.city});
}

Ref<wire::HeroesWarCityInfo> CLientVnCityInfo::GetCityById(int cityId) const {
    return cityinfos.GetOr(cityId);
}

int CLientVnCityInfo::GetCityNumByType(int type) const {
    if (!VnManager || !VnManager->Vn_WarMain) {
        return 0;
    }
    int count = 0;
    // The kind comes from the config table and the owner from the pushed city. A city without a
    // table row counts for no kind.
    for (const auto& [id, city] : cityinfos) {
        const Ref<HeroesWarCityDefine> row = ToHeroesWarCityDefine.Find(id);
        // The conditional binds more loosely than &&, so the whole chain is its condition and one
        // city adds 1 or 0.
        count += row && row->type == type && city->campId == VnManager->Vn_WarMain->campId ? 1 : 0;
    }
    return count;
}

std::string CLientVnCityInfo::MainCityName() const {
    if (!VnManager || !VnManager->Vn_WarMain) {
        return "";
    }
    const Ref<HeroesWarCityDefine> row =
        ToHeroesWarCityDefine.Find(VnManager->Vn_WarMain->campCityId);
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

// The manager.

VantorManager::VantorManager() { InitMapData(); }

void VantorManager::OnGameDocInit() {
    // Registers a function, not a list: the ids are read from Vn_ArmyInfo when it runs, so they
    // follow later pushes. Null armies are filtered out before armyId is read.
    facts::vantorArmyIds.Answer(
        {this, [this] {
             return Vn_ArmyInfo
                        ? Vn_ArmyInfo->army.Where([](const auto& army) { return army != nullptr; })
                              .Select([](const auto& army) { return army->armyId; })
                        : List<int>();
         }});
    VantorArmyFormationWindow::AnswerGuideFacts();
}

// Builds city, then neighbour, then distance. A row from 3 to 5 with distance 40 puts 40 under
// mapData[3][5] and nothing under 5, so a road usable both ways needs two rows. The constructor
// calls this, so the config tables must be readable by the time the manager is made.
void VantorManager::InitMapData() {
    mapData.Clear();
    for (const Ref<HeroesWarCityRelDefine>& link : TabtoyLoader::Config().HeroesWarCityRel) {
        if (link) {
            mapData.GetOrAdd(link->cityIdOne).Set(link->cityIdTwo, link->dis);
        }
    }
}

// The private handlers below are reached through these subscriptions alone, so a new push type
// needs a line here as well as its handler.
void VantorManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_HeroesWarBattleSure.Add(this, &VantorManager::OnSC_HeroesWarBattleSure);
    dispatcher.onKC_HeroesWarJionFinish.Add(this, &VantorManager::OnKC_HeroesWarJionFinish);
    dispatcher.onKC_HeroesWarMain.Add(this, &VantorManager::OnKC_HeroesWarMain);
    dispatcher.onKC_HeroesWarHeros.Add(this, &VantorManager::OnKC_HeroesWarHeros);
    dispatcher.onKC_HeroesWarArmyInfo.Add(this, &VantorManager::OnKC_HeroesWarArmyInfo);
    dispatcher.onKC_HeroesWarView.Add(this, &VantorManager::OnKC_HeroesWarView);
    dispatcher.onKC_HeroesWarScience.Add(this, &VantorManager::OnKC_HeroesWarScience);
    dispatcher.onKC_HeroesWarCitys.Add(this, &VantorManager::OnKC_HeroesWarCitys);
    dispatcher.onKC_HeroesWarRank.Add(this, &VantorManager::OnKC_HeroesWarRank);
    dispatcher.onKC_HeroesWarBag.Add(this, &VantorManager::OnKC_HeroesWarBag);
    dispatcher.onKC_HeroesWarOwnerBox.Add(this, &VantorManager::OnKC_HeroesWarOwnerBox);
    dispatcher.onKC_HeroesWarCity.Add(this, &VantorManager::OnKC_HeroesWarCity);
    dispatcher.onKC_HeroesWarViewOne.Add(this, &VantorManager::OnKC_HeroesWarViewOne);
    dispatcher.onKC_HeroesWarViewDel.Add(this, &VantorManager::OnKC_HeroesWarViewDel);
    dispatcher.onKC_HeroesWarChat.Add(this, &VantorManager::OnKC_HeroesWarChat);
    dispatcher.onKC_HeroesWarQuests.Add(this, &VantorManager::OnHeroesWarQuest);
    dispatcher.onKC_HeroesWarStrategy.Add(this, &VantorManager::OnHeroesWarStrategy);
    dispatcher.onKC_HeroesWarGetBox.Add(this, &VantorManager::OnKC_HeroesWarGetBox);
    dispatcher.onKC_HeroesWarEndPanel.Add(this, &VantorManager::OnKC_HeroesWarEndPanel);
    dispatcher.onKC_HeroesWarItemPanle.Add(this, &VantorManager::OnItemGot);
}

// Pushes.

void VantorManager::OnKC_HeroesWarMain(const Ref<wire::KC_HeroesWarMain>& push) {
    // The mirror is replaced before the event, because listeners read the camp and its state back
    // from Vn_WarMain.
    Vn_WarMain = push;
    MainDataChange.Invoke();
}

void VantorManager::OnKC_HeroesWarScience(const Ref<wire::KC_HeroesWarScience>& push) {
    Vn_WarScience = push;
}

void VantorManager::OnKC_HeroesWarCitys(const Ref<wire::KC_HeroesWarCitys>& push) {
    // The holder is made by whichever city push comes first, the full list or a single city, so
    // neither depends on the other's order. Until then Vn_CityInfo is null and readers must test
    // it.
    if (!Vn_CityInfo) {
        Vn_CityInfo = New<CLientVnCityInfo>(*this);
    }
    Vn_CityInfo->UpdateCityInfo(*push);
}

void VantorManager::OnKC_HeroesWarCity(const Ref<wire::KC_HeroesWarCity>& push) {
    if (!Vn_CityInfo) {
        Vn_CityInfo = New<CLientVnCityInfo>(*this);
    }
    Vn_CityInfo->UpdateCityInfo(*push);
}

void VantorManager::OnKC_HeroesWarHeros(const Ref<wire::KC_HeroesWarHeros>& push) {
    Vn_WarHeros = push;
    for (const int armyId : {1, 2}) {
        Ref<wire::HeroesWarHeroInfo> head;
        for (const Ref<wire::HeroesWarHeroInfo>& hero : push->heros) {
            // Picks the army's strongest hero by power. The comparison is strict, so a tie keeps
            // the earlier one: powers 300, 500, 500 choose the second hero.
            if (hero && hero->armyId == armyId && (!head || hero->power > head->power)) {
                head = hero;
            }
        }
        if (!head) {
            continue;
        }
        if (const Ref<HeroDefine> row =
                ToHeroDefine.FromServer("a hero of the war", head->heroId)) {
            ArmyHeadDic.Set(armyId, row);
        }
    }
    UpdateUI_QueueProgress.Invoke();
}

// Finds which armies came to stand in a city or left one by comparing the push with the list still
// held, so Vn_ArmyInfo may be replaced only after the loop. Listeners to City_QueueStateChange
// therefore still see the old list in the mirror, while listeners to UpdateUI_Queue see the new
// one.
void VantorManager::OnKC_HeroesWarArmyInfo(const Ref<wire::KC_HeroesWarArmyInfo>& push) {
    for (const Ref<wire::HeroesWarArmyInfo>& army : push->army) {
        if (!army) {
            continue;
        }
        Ref<wire::HeroesWarArmyInfo> old;
        if (Vn_ArmyInfo) {
            old = Vn_ArmyInfo->army.Find([&](const Ref<wire::HeroesWarArmyInfo>& held) {
                return held && held->armyId == army->armyId;
            });
        }
        // A departure is reported with the old city, since that is the one being left; an arrival
        // uses the new city. Army 1 going from state 1 in city 5 to another state raises (1, 5,
        // false). An army not held before that is already stationed counts as an arrival.
        if (old && old->state == ArmyStationed && army->state != ArmyStationed) {
            City_QueueStateChange.Invoke(old->armyId, old->cityId, false);
        } else if ((!old || old->state != ArmyStationed) && army->state == ArmyStationed) {
            City_QueueStateChange.Invoke(army->armyId, army->cityId, true);
        }
    }
    Vn_ArmyInfo = push;
    UpdateUI_Queue.Invoke();
}

void VantorManager::OnKC_HeroesWarBag(const Ref<wire::KC_HeroesWarBag>& push) { Vn_WarBag = push; }

void VantorManager::OnKC_HeroesWarView(const Ref<wire::KC_HeroesWarView>& push) {
    Vn_WarView = push;
    // Before the join-finish push the marches are only stored, and FillWarMap draws them from the
    // mirror once the scene is there. The single-march, removal and box handlers keep the same
    // gate.
    if (pushMsgFinish) {
        WarMapManager::Instance().UpdatePath(*push);
    }
}

// Patches the held list in place, by march id: a known id is replaced where it stands and a new
// one is appended. Without a full list there is nothing to patch, so the push is dropped.
void VantorManager::OnKC_HeroesWarViewOne(const Ref<wire::KC_HeroesWarViewOne>& push) {
    if (!Vn_WarView || !push->view) {
        return;
    }
    List<Ref<wire::HeroesWarViewInfo>>& views = Vn_WarView->views;
    const int at = views.FindIndex([&](const Ref<wire::HeroesWarViewInfo>& view) {
        return view && view->id == push->view->id;
    });
    if (at >= 0) {
        views[at] = push->view;
    } else {
        views.Add(push->view);
    }
    if (pushMsgFinish) {
        WarMapManager::Instance().UpdateOnePath(*push);
    }
}

void VantorManager::OnKC_HeroesWarViewDel(const Ref<wire::KC_HeroesWarViewDel>& push) {
    if (!Vn_WarView) {
        return;
    }
    // Null entries are swept out along with the ids named in the push.
    Vn_WarView->views.RemoveAll([&](const Ref<wire::HeroesWarViewInfo>& view) {
        return !view || push->dels.Contains(view->id);
    });
    if (pushMsgFinish) {
        WarMapManager::Instance().RemovePath(*push);
    }
}

void VantorManager::OnKC_HeroesWarOwnerBox(const Ref<wire::KC_HeroesWarOwnerBox>& push) {
    Vn_WarBox = push;
    RefreshTime_Owner.Invoke();
    if (pushMsgFinish) {
        WarMapManager::Instance().UpdateOwnerBox(push->box);
    }
}

void VantorManager::OnKC_HeroesWarRank(const Ref<wire::KC_HeroesWarRank>& push) {
    Vn_WarRank = push;
    DoAction_Rank();
}

void VantorManager::OnKC_HeroesWarChat(const Ref<wire::KC_HeroesWarChat>& push) {
    // Null messages are kept out of allChatList here, and ChatOf relies on that when it reads
    // chat->type unchecked.
    if (!push) {
        return;
    }
    allChatList.Add(push);
    chatUpdate.Invoke(push->type);
}

void VantorManager::OnHeroesWarQuest(const Ref<wire::KC_HeroesWarQuests>& push) {
    heroesWarQuests = push;
    OnHeroesWarQuestsChange.Invoke(push);
}

void VantorManager::OnHeroesWarStrategy(const Ref<wire::KC_HeroesWarStrategy>& push) {
    currentStrategyData = push;
    OnHeroesWarStrategyChange.Invoke();
}

// Only the views are told here; Vn_WarBox stays as the last owner-box push left it.
void VantorManager::OnKC_HeroesWarGetBox(const Ref<wire::KC_HeroesWarGetBox>& push) {
    Minmap_HideBox.Invoke(push->cityId);
    WarMapManager::Instance().PlayBoxGetAnimation(push->cityId);
}

void VantorManager::OnItemGot(const Ref<wire::KC_HeroesWarItemPanle>& push) {
    OnItemChange.Invoke(push);
}

// Queries.

int VantorManager::GetResNum(int id) const {
    if (!Vn_WarScience) {
        return 0;
    }
    const Ref<wire::KeyValue> pair = Vn_WarScience->res.Find(
        [id](const Ref<wire::KeyValue>& held) { return held && held->key == id; });
    return pair ? pair->vue : 0;
}

Ref<wire::HeroesWarHeroInfo> VantorManager::GetHeroInfo(int heroid) const {
    if (!Vn_WarHeros) {
        return nullptr;
    }
    return Vn_WarHeros->heros.Find([heroid](const Ref<wire::HeroesWarHeroInfo>& hero) {
        return hero && hero->heroId == heroid;
    });
}

List<Ref<wire::HeroesWarHeroInfo>> VantorManager::GetHeroesInfo(int armyId) const {
    if (!Vn_WarHeros) {
        return {};
    }
    return Vn_WarHeros->heros.Where([armyId](const Ref<wire::HeroesWarHeroInfo>& hero) {
        return hero && hero->armyId == armyId;
    });
}

int VantorManager::GetBagItemNum(int id) const {
    if (!Vn_WarBag) {
        return 0;
    }
    // The first match wins and the two lists are not added up: 3 inside and 5 outside give 3. The
    // outside list counts only for an id that is absent from the inside one.
    for (const List<Ref<wire::KeyValue>>* list : {&Vn_WarBag->inside, &Vn_WarBag->outside}) {
        for (const Ref<wire::KeyValue>& pair : *list) {
            if (pair && pair->key == id) {
                return pair->vue;
            }
        }
    }
    return 0;
}

bool VantorManager::MyQueueInCity(int cityId) const {
    // Both tests are needed: an army in another state does not count, even when its cityId is this
    // city.
    return Vn_ArmyInfo &&
           Vn_ArmyInfo->army.Exists([cityId](const Ref<wire::HeroesWarArmyInfo>& army) {
               return army && army->state == ArmyStationed && army->cityId == cityId;
           });
}

// True for whichever city the player's camp holds at present, as the city pushes tell it.
// IsCampCity is narrower and accepts only the camp's home city.
bool VantorManager::IsSelfCity(int cityId) const {
    const Ref<wire::HeroesWarCityInfo> city =
        Vn_CityInfo ? Vn_CityInfo->GetCityById(cityId) : nullptr;
    return city && Vn_WarMain && city->campId == Vn_WarMain->campId;
}

bool VantorManager::IsCampCity(int cityId) const {
    // The home city must also have been told by a push; matching campCityId alone is not enough.
    return Vn_CityInfo && Vn_CityInfo->GetCityById(cityId) && Vn_WarMain &&
           cityId == Vn_WarMain->campCityId;
}

bool VantorManager::IsTaskGot() const {
    return heroesWarQuests && !heroesWarQuests->infos.IsEmpty();
}

bool VantorManager::CheckClick() const {
    // Only a main push with isFail at 0 lets the player act. While no main push has come the
    // answer is false too, with the same tip.
    if (Vn_WarMain && Vn_WarMain->isFail == 0) {
        return true;
    }
    UIUtils::SimpleTips(Localized(Texts::CampDefeated));
    return false;
}

int VantorManager::GetSelectArmyId() {
    if (!Action_GetArmyid) {
        return 0;
    }
    const int armyId = Action_GetArmyid();
    // clientArmyState is 1 while a supply started by MapWarRepairArmy waits for its timer. The tip
    // appears only when an army is really chosen; with no choice the answer is a silent 0.
    if (armyId != 0 && clientArmyState == 1) {
        UIUtils::SimpleTips(Localized(Texts::SupplyPending));
        return 0;
    }
    return armyId;
}

List<Ref<wire::KC_HeroesWarChat>> VantorManager::ChatOf(int type) const {
    return allChatList.Where(
        [type](const Ref<wire::KC_HeroesWarChat>& chat) { return chat->type == type; });
}

// Needs both mirrors, since the player's own camp row is found through Vn_WarMain. If the ranking
// comes first nothing is raised, and a caller may run this again later. A camp missing from the
// ranking is reported as 0 and 0.
void VantorManager::DoAction_Rank() {
    if (!Vn_WarRank || !Vn_WarMain) {
        return;
    }
    RankChange_Person.Invoke(Vn_WarRank->mc, Vn_WarRank->jifen);
    const Ref<wire::HeroesWarRankCamp> camp =
        Vn_WarRank->camp.Find([this](const Ref<wire::HeroesWarRankCamp>& row) {
            return row && row->campId == Vn_WarMain->campId;
        });
    RankChange_City.Invoke(camp ? camp->mc : 0, camp ? camp->jifen : 0);
}

List<int> VantorManager::GetPath(int startNodeId, int endNodeId) const {
    if (!Vn_WarMain || !Vn_CityInfo) {
        return {};
    }
    // The search may pass only through cities of the player's own camp, so other camps' cities
    // block the road between the two ends.
    List<int> allowed;
    for (const auto& [id, city] : Vn_CityInfo->cityinfos) {
        if (city->campId == Vn_WarMain->campId) {
            allowed.Add(id);
        }
    }
    // Both ends are let in whoever holds them; otherwise no march could be aimed at another camp's
    // city, nor start from a city the camp does not hold.
    for (const int end : {startNodeId, endNodeId}) {
        if (!allowed.Contains(end)) {
            allowed.Add(end);
        }
    }
    const std::optional<List<Edge>> edges =
        PathManager::getPath(allowed, startNodeId, endNodeId, mapData);
    List<int> route;
    if (!edges) {
        return route;
    }
    // Neighbouring edges share a city, so each id is added once: the edges 3 to 5 and 5 to 8 give
    // 3, 5, 8. The order of the edges sets the order of the route.
    for (const Edge& edge : *edges) {
        for (const int city : {edge.StartNodeID, edge.EndNodeID}) {
            if (!route.Contains(city)) {
                route.Add(city);
            }
        }
    }
    return route;
}

// Sign-up, entering and leaving.

Task<bool> VantorManager::Send_CS_HeroesWarPanel() {
    const Ref<wire::SC_HeroesWarPanel> panel =
        co_await Request<wire::SC_HeroesWarPanel>(wire::CS_HeroesWarPanel{}, OnFailure::GiveNull);
    if (!panel) {
        co_return false;
    }
    // The manager is looked up again after the wait, so nothing past the co_await goes through
    // this. The sign-up request below stores its answer in the same way.
    Manager<VantorManager>().data_HeroesWarPanel = panel;
    co_return true;
}

Task<bool> VantorManager::Send_CS_HeroesWarJion(List<int> heroIds, List<int> soldIds) {
    // Signing up is answered with the same panel message as asking for it, so a success also
    // refreshes data_HeroesWarPanel and needs no second request.
    const Ref<wire::SC_HeroesWarPanel> panel = co_await Request<wire::SC_HeroesWarPanel>(
        wire::CS_HeroesWarJion{.heroIds = std::move(heroIds), .soldIds = std::move(soldIds)},
        OnFailure::GiveNull);
    if (!panel) {
        co_return false;
    }
    Manager<VantorManager>().data_HeroesWarPanel = panel;
    co_return true;
}

Task<bool> VantorManager::Send_CS_HeroesWarBattle() {
    return UIUtils::NormalRequest(wire::CS_HeroesWarBattle{});
}

Task<bool> VantorManager::Send_CS_HeroesWarQuit() {
    return UIUtils::NormalRequest(wire::CS_HeroesWarQuit{});
}

Task<> VantorManager::EnterVantorScene() {
    // The call to battle and the sign-up window may each start one; the second waits for nothing.
    if (entering_) {
        co_return;
    }
    entering_ = true;
    joinTimedOut_ = false;
    // The manager may be gone after a wait, so it is held by a handle that is tested before its
    // members are used again.
    const Handle<VantorManager> self(this);
    // Resets the flag on each way out, whether a refused battle, a failed load, a timeout or
    // success. Without it one failed attempt would block later ones.
    const ScopeExit done([self] {
        if (self) {
            self->entering_ = false;
        }
    });
    // Cleared before the request goes, so that a join burst that the server finishes before its
    // reply is not lost.
    pushMsgFinish = false;
    if (!co_await Send_CS_HeroesWarBattle()) {
        Log::Warning("进入场景失败");
        co_return;
    }
    if (!self) {
        co_return;
    }
    // The manager goes along as the loading handler: its StartSceneLoadingHandle keeps the load
    // waiting for the server's state, so the join has finished or timed out when this returns.
    co_await SceneDirector::Instance().EnterScene(SceneDirector::SceneId::VantorWarMap, true,
                                                  self.Get());
    if (!self || SceneDirector::Instance().CurrentScene() != SceneDirector::SceneId::VantorWarMap) {
        co_return;
    }
    // Without the end of the join burst the mirrors may be incomplete, so the map is not filled
    // and the player is taken back to the city. entering_ stays set until that load is over too.
    if (joinTimedOut_) {
        UIUtils::SimpleTips(Localized(Texts::JoinTimedOut));
        co_await SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, true);
        co_return;
    }
    FillWarMap();
}

// Sets up the map's controllers and cities first, then replays the mirrors onto them, so pushes
// stored while the scene loaded become visible. Each step runs under its own guard, and a new step
// should not count on an earlier one having succeeded.
void VantorManager::FillWarMap() {
    WarMapManager& map = WarMapManager::Instance();
    const auto step = [](std::string_view what, FunctionRef<void()> work) {
        Guard(Format("Filling the war map: {0}", what), work);
    };
    step("controllers", [&] { map.InitCtrl(); });
    step("cities", [&] { map.InitCities(); });
    step("city states", [&] {
        // A missing mirror is passed as an empty list, as for the boxes below. The marches and the
        // camera are skipped instead, since they need the mirror itself.
        map.UpdateCitiesUI(Vn_CityInfo ? Vn_CityInfo->cityinfos.Values()
                                       : List<Ref<wire::HeroesWarCityInfo>>());
    });
    step("marches", [&] {
        if (Vn_WarView) {
            map.UpdatePath(*Vn_WarView);
        }
    });
    step("boxes", [&] {
        map.UpdateOwnerBox(Vn_WarBox ? Vn_WarBox->box : List<Ref<wire::HeroesWarOwnerBox>>());
    });
    step("strategies", [&] { map.UpdateStrategyState(); });
    step("the HUD", [&] {
        if (const Handle<VantorMain> hud = UIManager::Instance().OpenWindow<VantorMain>(
                {.loadMaskLayer = false, .oldTop = OldTop::Hide})) {
            hud->ShowUI();
        }
    });
    step("the camera", [&] {
        if (Vn_WarMain) {
            map.CameraGotoCity(Vn_WarMain->campCityId);
        }
    });
}

Task<> VantorManager::StartSceneLoadingHandle(Handle<ILoadingView> /*loadingView*/) {
    const Handle<VantorManager> self(this);
    // The deadline is fixed once, before the loop: a start at 100 seconds gives up at 130. A flag
    // that is already set ends the loop before a single frame is waited.
    const double giveUpAt = Time::RealtimeSinceStartup() + JoinWaitSeconds;
    while (self && !self->pushMsgFinish) {
        if (Time::RealtimeSinceStartup() >= giveUpAt) {
            Log::Warning("The cross server sent no end of its state while the war map loaded");
            // The timeout is recorded instead of thrown. The handler ends normally, the load goes
            // on, and EnterVantorScene reads the flag afterwards to turn back.
            self->joinTimedOut_ = true;
            co_return;
        }
        co_await Wait::NextFrame();
    }
}

bool VantorManager::OnTheWarMap() {
    return SceneDirector::Instance().CurrentScene() == SceneDirector::SceneId::VantorWarMap;
}

Task<> VantorManager::QuitVantorScene() {
    // The server has to agree before the scene changes; on a refusal or no answer the player stays
    // on the map. The end window comes here after it has closed itself.
    if (!co_await Send_CS_HeroesWarQuit()) {
        Log::Warning("退出场景失败");
        co_return;
    }
    // An answer that comes once the player has left by another way (a second tap, the end's
    // count) takes him nowhere: from wherever he went on to, the city would be a scene he never
    // asked for, and the scene he is in would go from under him.
    if (!OnTheWarMap()) {
        Log::Info("The war map was left already");
        co_return;
    }
    co_await SceneDirector::Instance().EnterScene(SceneDirector::SceneId::MyCity, true);
}

void VantorManager::OnSC_HeroesWarBattleSure(const Ref<wire::SC_HeroesWarBattleSure>& /*push*/) {
    // Nothing is sent until the player agrees. The entering is started without being awaited, and
    // its entering_ test covers the case that one is already under way.
    UIUtils::MsgWindowAsk(Localized(Texts::CallToBattle), Action<>(this, [this] {
                              Log::Info("进入跨服战斗场景");
                              EnterVantorScene();
                          }));
}

void VantorManager::OnKC_HeroesWarJionFinish(const Ref<wire::KC_HeroesWarJionFinish>& /*push*/) {
    // Releases the wait in StartSceneLoadingHandle, and from here on march and box pushes are
    // drawn at once as well as stored.
    pushMsgFinish = true;
}

void VantorManager::OnKC_HeroesWarEndPanel(const Ref<wire::KC_HeroesWarEndPanel>& push) {
    // The camp id chooses the banner, so without the main push there is nothing to show. The
    // entering_ test below lets through an end that comes while the map is still loading.
    if (!Vn_WarMain) {
        return;
    }
    // The end takes the player out of the war map: one who has left it, or has not come onto it,
    // stays where he is, over the city or the world map or in a battle.
    if (!OnTheWarMap() && !entering_) {
        Log::Info("The end of a war whose map the player is not on");
        return;
    }
    VantorGameEndWindow::OpenWindow(Vn_WarMain->campId, push);
}

// Orders and questions.

Task<bool> VantorManager::Order(AnyMessage order) {
    return UIUtils::NormalRequest(std::move(order));
}

Task<bool> VantorManager::Send_CK_HeroesWarArmy(int armyId,
                                                List<Ref<wire::HeroesWarHeroInfo>> heros) {
    // The formation window sends it, and the server says yes or no; the new armies follow.
    return Order(wire::CK_HeroesWarArmy{.armyId = armyId, .heros = std::move(heros)});
}

Task<bool> VantorManager::Send_CK_HeroesWarSoldHealth(int isFast, List<Ref<wire::KeyValue>> solds) {
    return Order(wire::CK_HeroesWarSoldHealth{.isfast = isFast, .solds = std::move(solds)});
}

Task<bool> VantorManager::Send_CK_HeroesWarRepairArmy(int cityId) {
    return Order(wire::CK_HeroesWarRepairArmy{.cityId = cityId});
}

Task<bool> VantorManager::Send_CK_HeroesWarHelp(int cityId) {
    return Order(wire::CK_HeroesWarHelp{.cityId = cityId});
}

Task<bool> VantorManager::Send_CK_HeroesWarGather(int cityId, int armyId) {
    return Order(wire::CK_HeroesWarGather{.cityId = cityId, .armyId = armyId});
}

Task<bool> VantorManager::Send_CK_HeroesWarGoto(int cityId, int armyId) {
    const Ref<wire::HeroesWarArmyInfo> army =
        Vn_ArmyInfo ? Vn_ArmyInfo->army.Find([armyId](const Ref<wire::HeroesWarArmyInfo>& held) {
            return held && held->armyId == armyId;
        })
                    : nullptr;
    // An army that the mirror does not hold has no starting city, so the order is refused without
    // a tip.
    if (!army) {
        return Tasks::FromResult(false);
    }
    // The route is worked out only to see whether one exists; the order carries just the target
    // city and the army.
    if (GetPath(army->cityId, cityId).IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::NoRoute));
        return Tasks::FromResult(false);
    }
    return Order(wire::CK_HeroesWarGoto{.cityId = cityId, .armyId = armyId});
}

Task<bool> VantorManager::Send_CK_HeroesWarTroopOper(int armyId, int oper) {
    return Order(wire::CK_HeroesWarTroopOper{.armyId = armyId, .oper = oper});
}

Task<Ref<wire::KC_HeroesWarSpeedGold>> VantorManager::Send_CK_HeroesWarSpeedGold(int armyId) {
    return Request<wire::KC_HeroesWarSpeedGold>(wire::CK_HeroesWarSpeedGold{.armyId = armyId},
                                                OnFailure::GiveNull);
}

Task<Ref<wire::KC_HeroesWarCity>> VantorManager::Send_CK_HeroesWarCityManual(int cityId) {
    return Request<wire::KC_HeroesWarCity>(wire::CK_HeroesWarCityManual{.cityId = cityId},
                                           OnFailure::GiveNull);
}

Task<bool> VantorManager::Send_CK_HeroesWarChat(int type, std::string text) {
    // The reply counts only as a sign of success: a null one gives false. The quest requests below
    // do the same.
    co_return co_await Request<wire::KC_HeroesWarChat>(
        wire::CK_HeroesWarChat{.type = type, .text = std::move(text)}, OnFailure::GiveNull) !=
        nullptr;
}

Task<Ref<wire::KC_HeroesWarRank>> VantorManager::Send_CK_HeroesWarRank() {
    return Request<wire::KC_HeroesWarRank>(wire::CK_HeroesWarRank{}, OnFailure::GiveNull);
}

Task<Ref<wire::KC_HeroesWarQuests>> VantorManager::HeroesWarQuests() {
    return Request<wire::KC_HeroesWarQuests>(wire::CK_HeroesWarQuests{}, OnFailure::GiveNull);
}

Task<bool> VantorManager::HeroesWarQuestGet() {
    co_return co_await Request<wire::KC_HeroesWarQuests>(wire::CK_HeroesWarQuestGet{},
                                                         OnFailure::GiveNull) != nullptr;
}

Task<bool> VantorManager::HeroesWarQuestsAward(int id, bool isQuick) {
    // The flag travels as a number, and true is sent as 2, not 1.
    co_return co_await Request<wire::KC_HeroesWarQuests>(
        wire::CK_HeroesWarQuestsAward{.isQuick = isQuick ? 2 : 0, .id = id}, OnFailure::GiveNull) !=
        nullptr;
}

Task<Ref<wire::KC_HeroesWarReport>> VantorManager::HeroesWarReport(int cityId) {
    return Request<wire::KC_HeroesWarReport>(wire::CK_HeroesWarReport{.cityId = cityId},
                                             OnFailure::GiveNull);
}

Task<bool> VantorManager::Send_CK_HeroesWarStrategy(int cityId, int id, int armyId) {
    return Order(wire::CK_HeroesWarStrategy{.cityId = cityId, .id = id, .armyId = armyId});
}

bool VantorManager::MapWarRepairArmy(float seconds, int cityId) {
    if (GetSelectArmyId() == 0) {
        return false;
    }
    // Set before the timer starts, so GetSelectArmyId answers 0 during the wait and a second
    // supply cannot begin. With a wait of 3 seconds, a call after 1 second returns false and
    // leaves the first timer running.
    clientArmyState = 1;
    timer_RepairArmy = Timer::DelayAction(seconds, Action<>(this, [this, cityId] {
                                              // The block is lifted before the request goes out,
                                              // so a slow or refused answer does not keep the
                                              // player from choosing an army.
                                              clientArmyState = 0;
                                              TimerExtension::TryKill(timer_RepairArmy);
                                              SendRepair(cityId);
                                          }));
    return true;
}

Task<> VantorManager::SendRepair(int cityId) {
    co_await Send_CK_HeroesWarRepairArmy(cityId);
    UpdateUI_Queue.Invoke();
}

Task<> VantorManager::OpenWarHistoryWindow(int cityid) {
    const Ref<wire::KC_HeroesWarReport> report = co_await HeroesWarReport(cityid);
    // No report means no window; the history window is opened only with data in hand.
    if (!report) {
        co_return;
    }
    HeroesWarHistoryWindow::OpenWindow(report);
}

void VantorManager::OpenWarStrategyWindow(int cityId) {
    HeroesWarStrategyWindow::OpenWindow(cityId);
}

}  // namespace r47
