// The titles that the server has granted the player, and the one worn. The server decides all of
// it; the client only marks a title as run out when its countdown ends.
#pragma once

#include "app/base_manager.h"
#include "config/tables/player.h"
#include "net/wire/player.h"

namespace r47 {

// One title of the table, as the player has it.
struct PlayerTitleClientData {
    void InitData(const Ref<PlayerTitleDefine>& define,
                  const Ref<wire::PlayerTitleData>& serverdata, bool adron);

    int Id = 0;
    // The expiry in server milliseconds; -1 and 0 have no countdown. 0 for a title not owned.
    std::int64_t Time = 0;
    // It was the worn one when the state came.
    bool Adron = false;
    bool UnLocked = false;
    Ref<PlayerTitleDefine> TitleDefine;
};

class TitleSystemManager : public BaseManager {
public:
    TitleSystemManager();

    void OnGameDocInit() override;

    // Null when no answer comes; the answer is kept as any push is.
    Task<Ref<wire::SC_PlayerTitlePanel>> Send_CS_PlayerTitlePanel();
    // 0 takes the worn title off. The next state says what the server did.
    Task<bool> Send_CS_UsePlayerTitle(int id);

    // The countdown of a title has ended.
    void TitleTimeOut(int id);

    // One per row of the table: owned before not owned, then the higher quality first.
    List<Ref<PlayerTitleClientData>> titleDatas;
    int UseId = 0;
    Event<> OnDataReceive;
    // Noticed, and still to be shown.
    List<int> TitleIDs;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnSC_PlayerTitlePanel(const Ref<wire::SC_PlayerTitlePanel>& response);
    void DataSort();
    Task<> AskTitlePanel();
    void OnGetNewtitle(const Ref<wire::SC_NoticePlayerTitle>& request);
    Task<> ShowNoticedTitles();

    bool isShowPending_ = false;
};

}  // namespace r47
