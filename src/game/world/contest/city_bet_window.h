// The window of a guilds' contest for a map city: one contest city at a time, chosen by its tab or
// in the panel of all contest cities; its properties, the guilds that bid or fight for it, the
// score ranks' rewards, and the time left for bidding or the lord's score. Its buttons bid, show
// the bids and the scores, take a side, send a team into the fight and call the side to arms.
#pragma once

#include "config/table_lists.h"
#include "game/common/items/rank_rewards.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

namespace wire {
struct CityVieAllInfo;
struct FlagData;
struct SC_CityVieInfo;
}  // namespace wire

class Button;
class CityBetWindow;
class ForceFlag;
class Label;
class Toggle;
class ToggleGroup;
class UISelectGroup;
class UIToggleGroup;

// A guild of the contest, with its bid or its side.
class CityBetGangItem : public UIGridItemBase {
public:
    using UIGridItemBase::ShowData;

    struct TransformData {
        Handle<ForceFlag> flag;
        Handle<Label> gangName;
        Handle<Label> title;
        Handle<Label> num;
        Handle<Toggle> toggle;
        Handle<Node> surportImg;
    };

    void ShowData(const Ref<wire::FlagData>& flag, const std::string& gang,
                  const std::string& title, const std::string& num, std::int64_t id,
                  Action<std::int64_t> callback);
    // Off, and neither marked nor clickable unless `toggle`.
    void EnableToggle(bool toggle);
    void Toggle(bool b);
    void Surport(bool b);
    void Select(bool b);

    TransformData data;
    std::int64_t gangId = 0;
    Action<std::int64_t> OnSelect;

protected:
    void OnEnable() override;
};

// One of the city's properties.
class CityBetInfoItem : public UIGridItemBase {
public:
    using UIGridItemBase::ShowData;

    struct TransformData {
        Handle<Label> title;
        Handle<Label> num;
    };

    void ShowData(const std::string& content, const std::string& num);

    TransformData data;
};

// The rewards of a band of score ranks.
class CityBetListItem : public UIGridItemBase {
public:
    struct TransformData {
        Handle<Label> rank;
        Handle<UIGridCount> grid;
    };

    // `afterRank` is the first rank of the next band.
    void Show(int afterRank, const RankReward& band, bool isLast);
    static std::string BandLabel(int afterRank, int firstRank, bool isLast);

    TransformData data;
};

// A contest city of the selection panel, with its standing.
class CityBetSelectItem : public UIGridItemBase {
public:
    using UIGridItemBase::ShowData;

    struct TransformData {
        Handle<Label> title;
        Handle<Button> btn;
        Handle<CityBetWindow> window;
        Handle<UISelectGroup> select;
    };

    void ShowData(const Any& value) override;
    void ShowData(const Ref<wire::CityVieAllInfo>& cityData);
    // States 1 to 8: ranks 1 to 5, out of the ranks, not bidding, and the mark of isVie 2.
    void SetRank(int state);
    static int StateOf(const wire::CityVieAllInfo& cityData);
    void OnClick();

    TransformData data;
    int id = 0;
    std::string title;

protected:
    void OnEnable() override;
};

class CityBetWindow : public WindowBase {
public:
    struct TransformData {
        Handle<UIToggleGroup> menuGroup;
        Handle<Label> cityTitle;
        Handle<Label> cityMiddleTitle;
        Handle<Label> title;
        Handle<UIGridCount> gangGrid;
        Handle<ToggleGroup> toggleGroup;
        Handle<UIGridCount> buffGrid;
        Handle<UIGridCount> rankGrid;
        Handle<Node> citySelect;
        Handle<UIGridCount> gridCount;
        Handle<UISelectGroup> btnGroup;
        Handle<Node> massBtn;
        Handle<Node> joinBtn;
        Handle<Node> supportBtn;
        Handle<Node> timeObj;
        Handle<Label> timeTxt;
        Handle<UISelectGroup> bottomInfoSelect;
        Handle<Label> countDownTime;
        Handle<Label> myScore;
        Handle<Label> myRank;
    };

    void SetDataById(int cityId);
    void DynamicCall(const List<std::string>& params) override;
    void OnSelectCity(int cityId, std::string cityName);
    void ShowData(const Ref<wire::SC_CityVieInfo>& info);
    void OnMenuSelet(std::string value);
    void OnSelectGang(std::int64_t gangId) { suportGangId = gangId; }
    void ShowBetWindow();
    void ShowRecordWindow();
    void ShowScoreWindow();
    void SupportGang();
    void MassBattle();
    void SetArmy();
    // Closes the formation window that SetArmy opened, if it is open.
    void ArmyCancel();
    void ShowCitySelect();
    void HideCitySelect();
    void ShowPPTWindow();
    void UpdateData();
    void OnClick_Close() { FinishWindow(); }

    // A bid as the guild list shows it.
    static std::string GoldText(int gold);
    // A property's value: the Additive value over its format, in percent.
    static std::string EffectValue(int value, int format);

    TransformData data;
    Ref<wire::SC_CityVieInfo> cityData;
    Ref<MapCityDefine> define;
    int id = 0;
    List<Ref<MapCityDefine>> citys;
    std::int64_t suportGangId = 0;
    std::optional<RankRewards> rankRewards;

protected:
    void DoEnable() override;

private:
    Task<> SelectCity(int cityId, std::string cityName);
    Task<> OpenBet(int cityId);
    Task<> OpenRecord(int cityId);
    Task<> OpenScore(int cityId);
    Task<> Support(int cityId, std::int64_t gangId);
    Task<> ArmySubmit(int sceneType, int cityId, int army);
    Task<> RefreshLater();
    void SetRewardDefine(int cityType);
    void SetTabs();
    void SetGangInfo();
    void SetInfos();
    void SetRank();
    void SetBottonInfo();
    void ShowCitys();
    void InitScoreBtns();
};

}  // namespace r47
