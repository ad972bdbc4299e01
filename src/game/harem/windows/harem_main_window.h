// The screen of the harem scene: one house of one lord, the lord's own or a host's whose card or
// dance party he joined, with the beauty who lives there, her attributes, and while an event runs
// its title, its countdown, what was said and who came, and the bullet comments over the scene.
// Its buttons open, fill and empty the houses and start what can be done with a beauty.
#pragma once

#include "config/tables/harem.h"
#include "game/harem/harem_manager.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Button;
class HaremTalk;
class Image;
class InputField;
class Label;
class ScrollView;
class UITextTime;

// One line of the message list: a chat line with its text, or a guest who came.
class HaremMainChatListItem : public UIGridItemBase {
public:
    Handle<Label> nameTxt;
    Handle<Label> timeTxt;
    Handle<Label> contentTxt;
    Handle<Node> joinTxt;
    std::optional<HaremMainMessage> messageData;

    void ShowData(const Any& data) override;
    void SetData(const HaremMainMessage& data);
};

// The chat lines of a card that fly across the scene, each once, from right to left.
class HaremDanmuController : public Component {
public:
    Handle<Node> startTrans;
    Handle<Node> endTrans;
    // The bullet's template; its label shows the line.
    Handle<Node> item;
    float interval = 2;
    float xOffset = 40;
    float speedTime = 8;

    float currentInterval = 0;
    float randomInterval = 0;
    List<HaremMainMessage> prepareList;
    List<HaremMainMessage> shootList;
    // The bullets in flight, in the order they left.
    List<Handle<Node>> items;
    std::int64_t playerId = 0;
    int houseId = 0;
    bool isStart = false;

    void StartShoot(std::int64_t host, int house);
    void SetDanmu();
    void ClearAll();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Handle<Node> GetItem(const HaremMainMessage& message);
    void MoveItem(const Handle<Node>& bullet);
    void EndItem(const Handle<Node>& bullet);

    List<Handle<Node>> pool_;
};

class HaremMainWindow : public WindowBase {
public:
    struct Widgets {
        Handle<Node> leftPropertyObj;
        Handle<Label> nameTxt;
        Handle<Label> houseNameTxt;
        Handle<Button> cancleBtn;
        Handle<Node> propertyNameObj;
        Handle<Node> propertyBgObj;
        Handle<Node> propertyTitleObj;
        Handle<UIGridCount> propertyGrid;
        Handle<Node> leftBottomChatObj;
        Handle<InputField> chatInput;
        Handle<Node> scorllRect;
        Handle<Node> chatInputObj;
        Handle<Node> rightBottomBtnObj;
        Handle<Node> TopTimeObj;
        Handle<Label> countTimeTitle;
        Handle<Label> timeCountDown;
        Handle<Node> lockObj;
        Handle<Node> unLockObj;
        Handle<Node> addBeautyObj;
        Handle<UIGridCount> chatListView;
        Handle<ScrollView> chatScroll;
        Handle<Node> changeHouseBtnObj;
        Handle<Button> InviteFriendBtn;
        Handle<Button> questionBtn;
        Handle<Button> dancePartyBtn;
        Handle<Button> communityBtn;
        Handle<Button> giftBtn;
        Handle<Button> playFuncBtn;
        Handle<HaremDanmuController> danmuController;
        Handle<HaremTalk> talk;
    };

    int currentHouseId = 0;
    std::int64_t currentPlayerId = 0;
    Ref<wire::HaremKV> houseData;
    HaremHouseState houseState = HaremHouseState::None;
    Ref<wire::HaremBeautyInfo> beautyInfo;
    Ref<HaremBeautyDefine> beautyDefine;
    Ref<wire::SC_HaremCard> cardData;
    Ref<wire::SC_HaremDanceInvite> danceData;
    bool IsDraging = false;
    Ref<HaremHouseDefine> houseDefine;
    List<Ref<HaremHouseDefine>> houseList;
    Ref<wire::SC_HaremBlessing> sC_HaremBlessing;
    float beautyHeight = 1.2F;
    float ScrollSizeHeightInvite = 300;
    float ScrollSizeHeightDance = 380;
    Widgets data;

    bool IsSelfHouse() const;
    int BeautyModelId() const;

    void ShowData(int house, std::int64_t playerId, HaremHouseState state);
    void UpdateData() { ShowData(currentHouseId, currentPlayerId, HaremHouseState::None); }
    void UpdateBeauty();
    void LeftClick();
    void RightClick();
    void OnBgClik();
    void ShowMod(int id);
    void OnModLoad();
    void ActivityCountDown(std::int64_t endTime);
    Task<> ActivityEnd();
    void OnInviteEnd(const Ref<wire::SC_HaremAVBreakOff>& message);
    void OnDanceEnd(const Ref<wire::SC_HaremDanceBreakOff>& message);
    void Close();
    // The house is the harem scene's face: the back key leaves the scene as the close button does.
    void CloseByBackKey() override { Close(); }
    static void QuitScene();
    void ClearCashData();
    static Vector3 SceneWoldPosToUiWorldPos(Vector3 sceneWorldPos);

    // The message list and the chat.
    void SetChatActive();
    void SetChatContent();
    void SendChatMessage();

    // The house actions.
    void OpenHouse();
    void AddBeauty();
    // The lord's beauties, all of the table.
    void OpenBeauties();
    void CancleBeauty();
    void AnswerQuestion();
    void Community();
    void StartDance();
    void GiveGift();
    void InviteFriend();
    void InviteRemoteFriend(List<std::int64_t> ids);
    void OnLightClick(int lightCount);

protected:
    void DoEnable() override;
    void DoDisable() override;
    void DoReactive() override;
    void Update() override;

private:
    void WorkOutHouse();
    void ShowByState();
    void FillByState();
    void ShowProperties();
    Task<> EndTask(bool brokenOff, std::int64_t host);
    // A card's or a dance's break-off, by the message's name: the one shown ends, another host's
    // is only logged.
    void OnBreakOff(std::string_view message, std::int64_t host, int modelId, std::int64_t id);
    Task<> CloseTask();
    Task<> OpenHouseTask();
    Task<> CancleBeautyTask();
    Task<> AskTask(bool question);
    Task<> StartDanceTask();
    Task<> InviteFriendTask();
    Task<> LightTask();
    Task<> SendChatTask();

    // The event whose end is under way, so that its countdown and a break-off end it once.
    std::int64_t endingEvent_ = 0;
    std::int64_t shownEventEnd_ = 0;
};

}  // namespace r47
