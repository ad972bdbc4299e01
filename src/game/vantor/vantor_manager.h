// The three-camp war as the cross server last told it: the player's camp and soldiers, the cities,
// his armies and their heroes, the marches in sight, the boxes, sciences, bag, ranking, tasks,
// strategies and chat. It signs the player up, takes him onto the war map and back, sends his
// orders, and checks a march's road over the city links before it goes. The map and the season's
// windows read it and follow its events; they keep no copy of the season of their own.
#pragma once

#include "app/base_manager.h"
#include "app/scene_director.h"
#include "config/tables/heroes.h"
#include "config/tables/tripartite.h"
#include "core/timer.h"
#include "game/vantor/path_manager.h"
#include "net/wire/tripartite.h"

namespace r47 {

class VantorManager;

// The season's cities by id, as pushed; a city once told is never forgotten.
class CLientVnCityInfo : public Object {
public:
    explicit CLientVnCityInfo(VantorManager& manager);

    // Every city of the push, then the mini map and an open menu are told.
    void UpdateCityInfo(const wire::KC_HeroesWarCitys& push);
    // The one city, the mini map and an open menu are told, and the city is redrawn on the map.
    void UpdateCityInfo(const wire::KC_HeroesWarCity& push);
    Ref<wire::HeroesWarCityInfo> GetCityById(int cityId) const;
    // How many cities of that kind the player's camp holds.
    int GetCityNumByType(int type) const;
    // The name of the player's camp's home city.
    std::string MainCityName() const;

    Handle<VantorManager> VnManager;
    Dict<int, Ref<wire::HeroesWarCityInfo>> cityinfos;
};

// One cell of the season bag's grid; a filler cell is empty.
struct VantorBagCellData {
    int ItemId = 0;
    int ItemNum = 0;
    bool isEmpty = false;
};

// The provider of the army that the HUD has chosen.
using Action_Null = Callback<int()>;

class VantorManager : public BaseManager, public ISceneLoadingHandler {
public:
    VantorManager();

    // Chat channels.
    static constexpr int ChatCamp = 0;
    static constexpr int ChatAll = 1;
    static constexpr int ChatSystem = 2;
    // The season's stage in which its map may be entered.
    static constexpr int StageOpen = 3;
    // An army that stands in its city and may take orders.
    static constexpr int ArmyStationed = 1;
    // The longest that entering waits for the cross server's state before it gives up.
    static constexpr float JoinWaitSeconds = 30;

    // Queries; an absent mirror answers as an empty one.
    int GetResNum(int id) const;
    Ref<wire::HeroesWarHeroInfo> GetHeroInfo(int heroid) const;
    List<Ref<wire::HeroesWarHeroInfo>> GetHeroesInfo(int armyId) const;
    // The count in the season bag, the inside list first.
    int GetBagItemNum(int id) const;
    // An army of the player stands in the city.
    bool MyQueueInCity(int cityId) const;
    bool IsSelfCity(int cityId) const;
    bool IsCampCity(int cityId) const;
    bool IsTaskGot() const;
    // Whether the player may act: his camp is still in the war; else a tip says why not.
    bool CheckClick() const;
    // The army chosen in the HUD, or 0; refused while a supply waits.
    int GetSelectArmyId();
    List<Ref<wire::KC_HeroesWarChat>> chatList_all() const { return ChatOf(ChatAll); }
    List<Ref<wire::KC_HeroesWarChat>> chatList_my() const { return ChatOf(ChatCamp); }
    List<Ref<wire::KC_HeroesWarChat>> chatList_sys() const { return ChatOf(ChatSystem); }
    // Raises the two rank events from the mirrors.
    void DoAction_Rank();
    // The route over the player's camp's cities, start first and end last; empty when none.
    List<int> GetPath(int startNodeId, int endNodeId) const;
    // Whether an entering is under way, from the battle request to the filled map.
    bool IsEntering() const { return entering_; }
    // Whether the player is on the war map's scene.
    static bool OnTheWarMap();

    // Sign-up and the way in and out. Each answers false when no answer came or it was refused.
    Task<bool> Send_CS_HeroesWarPanel();
    Task<bool> Send_CS_HeroesWarJion(List<int> heroIds, List<int> soldIds);
    Task<bool> Send_CS_HeroesWarBattle();
    Task<bool> Send_CS_HeroesWarQuit();
    // Runs on its own; a second call while one runs is ignored.
    Task<> EnterVantorScene();
    // Fills the map from the mirrors and opens the HUD, on the way in and back from a battle; a
    // step that fails is logged and the next still runs.
    void FillWarMap();
    Task<> QuitVantorScene();

    // Orders and questions of the match.
    Task<bool> Send_CK_HeroesWarArmy(int armyId, List<Ref<wire::HeroesWarHeroInfo>> heros);
    // 0 cures the soldiers listed, 1 cures them at once for gold, 2 ends the running cure for gold.
    Task<bool> Send_CK_HeroesWarSoldHealth(int isFast, List<Ref<wire::KeyValue>> solds);
    Task<bool> Send_CK_HeroesWarRepairArmy(int cityId);
    Task<bool> Send_CK_HeroesWarHelp(int cityId);
    Task<bool> Send_CK_HeroesWarGather(int cityId, int armyId);
    // Sends nothing, with a tip, when no road of the camp leads there.
    Task<bool> Send_CK_HeroesWarGoto(int cityId, int armyId);
    // 1 pauses the march, 2 speeds it up for gold.
    Task<bool> Send_CK_HeroesWarTroopOper(int armyId, int oper);
    Task<Ref<wire::KC_HeroesWarSpeedGold>> Send_CK_HeroesWarSpeedGold(int armyId);
    Task<Ref<wire::KC_HeroesWarCity>> Send_CK_HeroesWarCityManual(int cityId);
    Task<bool> Send_CK_HeroesWarChat(int type, std::string text);
    Task<Ref<wire::KC_HeroesWarRank>> Send_CK_HeroesWarRank();
    Task<Ref<wire::KC_HeroesWarQuests>> HeroesWarQuests();
    Task<bool> HeroesWarQuestGet();
    Task<bool> HeroesWarQuestsAward(int id, bool isQuick);
    Task<Ref<wire::KC_HeroesWarReport>> HeroesWarReport(int cityId);
    Task<bool> Send_CK_HeroesWarStrategy(int cityId, int id, int armyId);
    // Starts a supply that is sent after `seconds`; false, and nothing started, when no army may
    // take it.
    bool MapWarRepairArmy(float seconds, int cityId);
    Task<> OpenWarHistoryWindow(int cityid);
    void OpenWarStrategyWindow(int cityId);

    float HandlePercent() const override { return 0.1F; }
    Task<> StartSceneLoadingHandle(Handle<ILoadingView> loadingView) override;

    bool pushMsgFinish = false;
    Ref<wire::SC_HeroesWarPanel> data_HeroesWarPanel;
    // The HUD answers the army chosen in its list.
    Action_Null Action_GetArmyid;
    int clientArmyState = 0;
    Handle<Timer> timer_RepairArmy;
    Event<> RefreshTime_Owner;
    Event<int> Minmap_HideBox;
    Event<> UpdateUI_Queue;
    Event<> UpdateUI_QueueProgress;
    Event<> MainDataChange;
    Event<> UpdateMinMap_All;
    Event<int> UpdateMinMap_One;
    Event<> UpdateWarMapCity;
    // An army, its city, and whether it came to stand there or left.
    Event<int, int, bool> City_QueueStateChange;
    Ref<wire::KC_HeroesWarMain> Vn_WarMain;
    Ref<wire::KC_HeroesWarOwnerBox> Vn_WarBox;
    Ref<wire::KC_HeroesWarScience> Vn_WarScience;
    Ref<CLientVnCityInfo> Vn_CityInfo;
    Ref<wire::KC_HeroesWarBag> Vn_WarBag;
    Ref<wire::KC_HeroesWarArmyInfo> Vn_ArmyInfo;
    Ref<wire::KC_HeroesWarHeros> Vn_WarHeros;
    Ref<wire::KC_HeroesWarView> Vn_WarView;
    // The hero shown at the head of armies 1 and 2.
    Dict<int, Ref<HeroDefine>> ArmyHeadDic;
    Event<int> chatUpdate;
    List<Ref<wire::KC_HeroesWarChat>> allChatList;
    Event<int, int> RankChange_Person;
    Event<int, int> RankChange_City;
    Ref<wire::KC_HeroesWarRank> Vn_WarRank;
    Event<Ref<wire::KC_HeroesWarQuests>> OnHeroesWarQuestsChange;
    Ref<wire::KC_HeroesWarQuests> heroesWarQuests;
    Ref<wire::KC_HeroesWarStrategy> currentStrategyData;
    Event<> OnHeroesWarStrategyChange;
    // The one-way links between the cities, from the link table.
    CityLinks mapData;
    Event<Ref<wire::KC_HeroesWarItemPanle>> OnItemChange;

private:
    void OnGameDocInit() override;
    void AddListener(MessageDispatcher& dispatcher) override;
    void InitMapData();
    List<Ref<wire::KC_HeroesWarChat>> ChatOf(int type) const;
    Task<bool> Order(AnyMessage order);
    // The supply's request once its wait is over; the army list is told whatever the answer.
    Task<> SendRepair(int cityId);
    void OnSC_HeroesWarBattleSure(const Ref<wire::SC_HeroesWarBattleSure>& push);
    void OnKC_HeroesWarJionFinish(const Ref<wire::KC_HeroesWarJionFinish>& push);
    void OnKC_HeroesWarMain(const Ref<wire::KC_HeroesWarMain>& push);
    void OnKC_HeroesWarHeros(const Ref<wire::KC_HeroesWarHeros>& push);
    void OnKC_HeroesWarArmyInfo(const Ref<wire::KC_HeroesWarArmyInfo>& push);
    void OnKC_HeroesWarView(const Ref<wire::KC_HeroesWarView>& push);
    void OnKC_HeroesWarScience(const Ref<wire::KC_HeroesWarScience>& push);
    void OnKC_HeroesWarCitys(const Ref<wire::KC_HeroesWarCitys>& push);
    void OnKC_HeroesWarRank(const Ref<wire::KC_HeroesWarRank>& push);
    void OnKC_HeroesWarBag(const Ref<wire::KC_HeroesWarBag>& push);
    void OnKC_HeroesWarOwnerBox(const Ref<wire::KC_HeroesWarOwnerBox>& push);
    void OnKC_HeroesWarCity(const Ref<wire::KC_HeroesWarCity>& push);
    void OnKC_HeroesWarViewOne(const Ref<wire::KC_HeroesWarViewOne>& push);
    void OnKC_HeroesWarViewDel(const Ref<wire::KC_HeroesWarViewDel>& push);
    void OnKC_HeroesWarChat(const Ref<wire::KC_HeroesWarChat>& push);
    void OnHeroesWarQuest(const Ref<wire::KC_HeroesWarQuests>& push);
    void OnHeroesWarStrategy(const Ref<wire::KC_HeroesWarStrategy>& push);
    void OnKC_HeroesWarGetBox(const Ref<wire::KC_HeroesWarGetBox>& push);
    void OnKC_HeroesWarEndPanel(const Ref<wire::KC_HeroesWarEndPanel>& push);
    void OnItemGot(const Ref<wire::KC_HeroesWarItemPanle>& push);

    bool entering_ = false;
    bool joinTimedOut_ = false;
};

}  // namespace r47
