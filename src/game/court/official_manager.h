// The player's official post as the server tells it, and the palace court's seats. The ladder's
// state lives in the official window, which keeps the last panel; this only asks and relays.
#pragma once

#include "app/base_manager.h"
#include "net/wire/officials.h"
#include "net/wire/social.h"

namespace r47 {

class OfficialManager : public BaseManager {
public:
    // Null when no answer comes.
    Task<Ref<wire::SC_GuanZhiPanel>> GetOfficalPanel();
    // True only when the server answers with success.
    Task<bool> UpOfficial();
    Task<bool> GetOfficialSalary();

    // The strategies against a city of the map, by its object id; null when no answer comes. The
    // answer is taken only while `resolver` lives.
    Task<Ref<wire::SC_CeLuePanel>> GetCeLuePanel(std::int64_t objId, Handle<Object> resolver);
    Task<bool> UseCelue(std::int64_t objId, int strategyId);
    Task<bool> BuyCelueTime(int strategyId);

    // The palace court. Each is taken only while `resolver` lives; null or false when no answer
    // comes.
    Task<Ref<wire::SC_HuangGong>> GetHuangGong(Handle<Object> resolver = nullptr);
    Task<Ref<wire::SC_HuangGongVisitPanel>> GetVisitors(Handle<Object> resolver);
    Task<Ref<wire::SC_GetPlayerLevelRank>> GetCandidates(Handle<Object> resolver);
    Task<Ref<wire::SC_SearchNamePlayer>> SearchPlayer(std::string name, Handle<Object> resolver);
    Task<Ref<wire::SC_SayGuan>> SayGuan(int guanzhiId, Handle<Object> resolver);
    // `isForce` for an appointment by name, which costs the post's price.
    Task<bool> UpGuan(std::int64_t playerId, int guanzhiId, bool isForce);
    Task<bool> DownGuan(int guanzhiId);
    Task<bool> ByeGuan();
    Task<bool> NoticeHuangGong();
    Task<bool> ChooseGuoCe(int guoceId);
    // The revolt marches at once; no answer is awaited.
    void QiYi(int armyId);

    // A post that the server gives at each change rather than by promotion.
    static bool IsDynamicOfficial(int guanzhiId);

    // The conditions of a pushed SC_RefreshTarget that holds any.
    Event<List<Ref<wire::GuanZhiTargetInfo>>> OnOfficalConChange;
    // Every panel that comes, asked for or pushed.
    Event<Ref<wire::SC_GuanZhiPanel>> OnOfficalPanelChange;
    // After the court's seats have been stored.
    Event<Ref<wire::SC_HuangGong>> OnHuangGongMesAction;

    // The time of the court's last list of visitors, which the palace court keeps here.
    std::int64_t huanggongMesTime = 0;
    // The last court that came; null until one does.
    Ref<wire::SC_HuangGong> huanggongMes;
    // The holder of each court post, by post; and each holder's post, by player.
    Dict<int, Ref<wire::HuangGongPlayerData>> officialRolesDataDic;
    Dict<std::int64_t, Ref<wire::HuangGongPlayerData>> officialRolesDataPlayerDic;

    // The record of a post whose holder is a player; null for a vacant post.
    Ref<wire::HuangGongPlayerData> HolderOf(int guanzhiId) const;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnOfficialCon(const Ref<wire::SC_RefreshTarget>& message);
    void OnOfficialPanel(const Ref<wire::SC_GuanZhiPanel>& message);
    void OnHuangGonaMes(const Ref<wire::SC_HuangGong>& message);
    void OnGivePanel(const Ref<wire::SC_ShowGivePanel>& message);
    void OnNoticeHuangGong(const Ref<wire::SC_NoticeHuangGong>& message);
};

}  // namespace r47
