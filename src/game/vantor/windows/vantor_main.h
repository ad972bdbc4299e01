// The war map's heads-up window, laid over the map while the player is in a match: the top bar with
// the time left, his rank and his camp's, the two tip panels that slide out of it; his gold, the
// owner boxes' renewal and the wounded's cure; his armies down the left, of which one takes the
// map's orders; the chat of the three channels; the mini map with the switches of the marching
// paths and the way to the camp's home; the task held; and the ranking, description, tasks, bag and
// the way out along the bottom. Nothing in it closes it: leaving the map releases it.
#pragma once

#include "game/vantor/windows/vn_min_map.h"
#include "game/vantor/windows/vn_queue.h"
#include "game/vantor/windows/vn_tips.h"
#include "net/connect_processor.h"
#include "net/wire/tripartite.h"
#include "ui/framework/window_base.h"

namespace r47 {

class EmojiText;
class InputField;
class Toggle;
class Timer;
class VantorMinMapClick;

namespace DiffItemAdapt {
class ContentContainer;
}

// The chat's one compact line: the channel, the sender's seal and the last message.
struct VnChatShowData {
    Handle<Node> mObj;
    Handle<Label> text_name;
    Handle<Image> img_type;
    Handle<Label> text_content;

    // No message: no seal and no text.
    void ShowContent(const Ref<wire::KC_HeroesWarChat>& message) const;
};

class VantorMain : public WindowBase {
public:
    struct UI {
        Handle<Label> top_text_timeout;
        Handle<Label> top_text_prank;
        Handle<Label> top_text_pscore;
        Handle<Label> top_text_crank;
        Handle<Label> top_text_cscore;
        Handle<Image> top_img_city;
        Handle<Label> top_text_city;
        Handle<VnTipPerson> tip_person;
        Handle<VnTipCity> tip_city;
        Handle<Node> obj_guanzhan;
        Handle<Label> tl_text_gold;
        Handle<Label> tl_text_boxtime;
        Handle<Node> tl_obj_shangbing;
        Handle<Label> tl_text_soldtime;
        List<Handle<VnQueue>> queues;
        Handle<Node> obj_chatpanel;
        Handle<Toggle> toggle_all;
        Handle<Toggle> toggle_my;
        Handle<Toggle> toggle_sys;
        Handle<DiffItemAdapt::ContentContainer> chatContent;
        Handle<InputField> input_chat;
        VnChatShowData chatshow;
        Handle<VnMinMap> minmap;
        Handle<Label> text_team;
        Handle<Label> text_enemy;
        Handle<Node> taskObj;
        Handle<Label> taskContent;
        Handle<Label> taskNum;
        Handle<Label> taskTime;
        Handle<Node> taskCompleteObj;
        Handle<Node> taskFailObj;
    };

    UI ui;
    Handle<VantorMinMapClick> minMapClick;
    // The compact chat line shows, not the open panel.
    bool isShowPanel = false;
    // The messages of the channel shown, oldest first.
    List<Ref<wire::KC_HeroesWarChat>> chatlist;

    // Fills the whole window; the season's manager calls it once it has opened it.
    Task<> ShowUI();
    // The army to which a map order goes: the one chosen while it stands in a city or resupplies
    // in formation; else 0, with a tip that says why.
    int OnAction_GetArmyid();
    void OnQueueSelect(int armyid);

    bool ShowTeam() const { return showTeam_; }
    void SetShowTeam(bool show);
    bool ShowEnemy() const { return showEnemy_; }
    void SetShowEnemy(bool show);

    void OnClick_TopPerson();
    void OnClick_TopCity();
    void OnClick_AddCureSpeed();
    void OnClick_MainCity();
    void OnClick_HideTeammate();
    void OnClick_HideEnemy();
    Task<> OnClick_BottomRank();
    void OnClick_BottomDesc();
    Task<> OnClick_BottomTask();
    void OnClick_BottomBag();
    void OnClick_BottomQuit();
    void OnChatOpen();
    void OnChatClose();
    Task<> OnChatSend();
    void OnChatToggle(bool ison);

    // The back key first takes away what lies open over the map, the chat's panel, a tip panel
    // or a city's menu, one at a time; then it leaves the war as the quit button does: closing
    // the window alone would leave the map without a way out.
    void CloseByBackKey() override;

    // The manager's events.
    void OnMainDataChange();
    void SetTimeout_Box();
    void UpdateInfo_Left() { ShowInfo_Left(false); }
    void OnTopRankchange_P(int mc, int jifen);
    void OnTopRankchange_C(int mc, int jifen);
    void OnChatUpdate(int type);
    void UpdateTask(const Ref<wire::KC_HeroesWarQuests>& warTask);
    void ServerState(ServerState state);

protected:
    void OnAwake() override;
    void DoEnable() override;
    void DoDisable() override;
    void OnDestroy() override;

private:
    void ShowInfo_Top();
    void ShowInfo_TopLeft();
    void SetTimeout_Sold();
    // A count-down that reaches its end stops its timer; the boxes' tells of their renewal and
    // the wounded's hides their row.
    void OnTimeOut_Active();
    void OnTimeOut_Box();
    void OnTimeOut_Sold();
    void ShowInfo_Left(bool defaultSelect);
    void ShowInfo_Bottomleft();
    void CheckChatShow();
    void ShowInfo_TopRight();
    void KillTimers();
    Task<> QuestRemoteTask();

    Handle<Timer> timer_active;
    Handle<Timer> timer_box;
    Handle<Timer> timer_sold;
    bool showTeam_ = true;
    bool showEnemy_ = true;
    // The end of the held task that the server was last asked about once it had passed.
    std::int64_t refetchedFor_ = -1;
};

}  // namespace r47
