// The arena: the lord's rank on the ladder, his defence army, the players he may challenge and
// the log of his fights, all of it the server's. The manager keeps no mirror of the panel; it
// sends the requests, hands each answer to whoever asked, tells the open arena window of every
// panel that comes, and remembers that an arena battle is under way so that the way back from it
// opens the arena again. It also carries the worship of the ladder's first places.
#pragma once

#include "app/base_manager.h"
#include "net/wire/rally.h"

namespace r47 {

// A worshippable player as a row of the worship window shows him.
struct WorshipRow {
    Ref<wire::MobaiInfo> info;
    // From 1, his place in the list.
    int rank = 0;
    // The lord had worships left when the list was shown.
    bool canUse = false;
};

class PvpManager : public BaseManager {
public:
    // Leaving a battle's end by one of its links forgets the arena battle.
    void OnGameDocInit() override;

    // Null when no panel came.
    Task<Ref<wire::SC_OpenPvpPanel>> GetPvpPanel();
    Task<Ref<wire::SC_SetDefArmy>> SetDefArmy(Ref<wire::ArmyInfoOne> armyInfo);
    // True only when the server accepted the challenge; the battle follows from it.
    Task<bool> PvpStart(Ref<wire::ArmyInfoOne> armyInfo, int rank, std::int64_t id);
    Task<Ref<wire::SC_buyPvpNum>> BuyNum();
    Task<Ref<wire::SC_ResetPvpTime>> ResetTime();
    Task<Ref<wire::SC_PvpFightLog>> GetRecord();

    // On the way back from a battle: reopens the arena with a fresh panel when an arena battle was
    // under way. With `clearOpenState` it only forgets that one was.
    Task<> OnSceneIn(bool clearOpenState);

    // The worship window, once a fresh list has come.
    Task<> OpenMoBaiWindow();
    Task<> Send_GetMoBaiData();
    // The open worship window's mail to the row's player.
    void OpenMoBaiMail(WorshipRow row);
    // True when the server counted the worship.
    Task<bool> Send_MoBai(std::string title, std::string content);
    // The reply to a worship, applied to the list: the row's new count, one worship less, and the
    // reward shown. False for a failed worship or one whose place the list lacks.
    bool ApplyMoBai(const wire::SC_Mobai& reply);

    // Every arena panel that comes.
    Event<Ref<wire::SC_OpenPvpPanel>> OnPanel;
    // The worship list changed after a worship.
    Event<> OnMoBaiChange;

    // An arena battle started from the arena window is under way.
    bool shouldOpen = false;
    Ref<wire::SC_GetMobaiPanel> mobaiData;
    WorshipRow rankData;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnPanelChange(const Ref<wire::SC_OpenPvpPanel>& data);
};

}  // namespace r47
