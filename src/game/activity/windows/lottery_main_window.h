// The lottery's current period: its number, the tickets sold, the prices of one and of ten
// tickets, the lord's own tickets, the time to the draw, the three prizes and the track of the
// cumulative awards that the lord's tickets unlock. The window closes itself at the draw.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/draws.h"
#include "core/timer.h"
#include "net/wire/draws.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;

// One entry of a period's prizes or cumulative awards: "num_id:count,id:count".
struct LotteryAwardInfo {
    int num = 0;
    List<IntPair> awards;

    static LotteryAwardInfo Parse(std::string_view entry);
};

// The table row of a period, and its prizes and cumulative awards in column order.
struct LotteryConfigData {
    Ref<LotteryDefine> define;
    List<LotteryAwardInfo> awards;
    List<LotteryAwardInfo> boxawards;

    static LotteryConfigData Of(int period);
};

// The fill of the award track: up to the marker whose count the lord's tickets reach, half way to
// the next marker between two counts, and full beyond the last.
float LotteryTrackFill(const List<LotteryAwardInfo>& boxawards, int myCount);

// One marker of the award track: locked, claimable or claimed.
class LotteryAward : public Component {
public:
    Handle<Label> text_num;
    Handle<Node> obj_unComplete;
    Handle<Node> obj_received;
    Handle<Node> obj_canget;
    int currentState = 0;
    LotteryAwardInfo awardinfo;

    void SetData(const LotteryAwardInfo& info, Vector2 position);
    void UpdateState();
    void OnBtnClick();

private:
    Task<> Recieve(List<IntPair> pairs);
};

class LotteryMainWindow : public WindowBase {
public:
    struct UI {
        Handle<Image> img_title;
        Handle<Label> text_piaoshu;
        Handle<Label> text_qishu;
        Handle<Button> btn_one;
        Handle<Button> btn_two;
        Handle<Button> btn_three;
        Handle<Label> text_awardtime;
        Handle<Button> btn_onegold;
        Handle<Label> text_onegold;
        Handle<Button> btn_tengold;
        Handle<Label> text_tengold;
        Handle<Label> text_buyaward;
        Handle<Image> img_boxprogress;
        Handle<Node> awardLayoutRect;
        Handle<LotteryAward> award;
    };

    UI ui;
    Ref<wire::SC_LotteryMainPanel> data;
    LotteryConfigData configData;
    Handle<Timer> timer;
    List<Handle<LotteryAward>> awardInsList;
    // The completion of the city's once-a-day step, run when the window is closed.
    Action<> OnCloseAction;

    // The stored key of the once-a-day opening, for the lord.
    static std::string firstOpenKey();
    // The city's once-a-day step: opens the window before the period's draw, and hands it
    // `onComplete`; runs `onComplete` at once when nothing opens.
    static Task<> FirstOpen(Action<> onComplete);

    void ShowUI(const Ref<wire::SC_LotteryMainPanel>& panel);
    void OnUpdatePanel(const Ref<wire::SC_LotteryMainPanel>& panel);
    // The time to the draw; empty, with the draw's text shown, once it has come.
    std::string GetTimeStr(std::int64_t time);
    void OnClick_One() { ShowPrize(0); }
    void OnClick_Two() { ShowPrize(1); }
    void OnClick_Three() { ShowPrize(2); }
    Task<> GetLottery_One();
    Task<> GetLottery_Ten();
    Task<> OnBeforeAwards();
    Task<> OnMyBag();
    void OnClose() { FinishWindow(); }
    // However the window goes, by its close button, the back key or at the draw, the city's queue
    // of pop-ups goes on, once.
    void FinishWindow() override;

protected:
    void OnStart() override;
    void DoEnable() override;
    void DoDisable() override;

private:
    void Tick();
    void ShowAward();
    void ShowBoxAward();
    void ResetBoxAward();
    Handle<LotteryAward> GetAwardIns();
    void ShowPrize(int index);
    Task<> Buy(int type, int price);
};

}  // namespace r47
