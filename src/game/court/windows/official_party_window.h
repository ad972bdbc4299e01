// The palace court: the hall whose seats the holders of the court posts take, the King's among
// them, with each post's flowers and bonuses, the policy in force, the menu of what the lord may do
// at a seat, the banners of the visitors, the seats' talk, and the cup and egg of a greeting.
#pragma once

#include "config/tables/officials.h"
#include "game/common/items/window_rows.h"
#include "net/wire/officials.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class Animator;
class Button;
class ButtonEffect;
class EquipAttrNameAndNum;
class Image;
class Label;
class OfficialPartyWindow;
class Timer;

// One seat of the hall, for the post that the template gives it; 0 is none.
class OfficialPartyRole : public Component {
public:
    int guanzhiId = 0;
    Handle<Label> officialNameTxt;
    Handle<Image> officialNameImg;
    Handle<Label> playerNameTxt;
    Handle<Node> optionPos;
    // Where the holder's words stand, beside the seat and clear of every seat and its name, with
    // the tail that points from them to the seat; shown while he speaks.
    Handle<Node> talkPos;
    Handle<OfficialPartyWindow> window;

    void Show(const Handle<OfficialPartyWindow>& court);
    void OnSeatClick();
    static void ShowGuanzhiToCard(int postId, const Handle<Label>& text,
                                  const Handle<Image>& image);
};

// One row of the posts beside the hall.
class OfficialPartyLeftListItem : public Component {
public:
    int id = 0;
    Handle<Label> officialNameTxt;
    Handle<Image> officialNameBgImg;
    Handle<Label> flowerNumTxt;
    List<Handle<Label>> buffTxts;
    Ref<GuanZhiDefine> def;

    void Show(const Ref<GuanZhiDefine>& row, const Ref<wire::HuangGongPlayerData>& holder);
    static List<std::string> GetBuffStringOfOfficial(int postId);
};

// A banner of one visitor, which grows in and rises as newer ones come.
class HuangGongFly : public Component {
public:
    Handle<Label> nameTxt;
    Ref<wire::HuangGongVisitor> data;
    int index = 0;
    // Below 0 while it grows in; then its height, in places.
    float animationIndex = 0;

    static constexpr float PlaceHeight = 40;

    void UpdatePosition();
};

// Beside the cup's and the egg's animators: their clips end the throw through it.
class CupAndEggAnimationEvent : public Component {
public:
    Handle<OfficialPartyWindow> win;

    void OnCupEnd();
    void OnEggEnd();
    void OnEggEnd2() { OnEggEnd(); }
};

class OfficialPartyWindow : public WindowBase {
public:
    List<Handle<OfficialPartyRole>> roles;
    Handle<Label> kingBuffNameTxt;
    List<Handle<OfficialPartyLeftListItem>> leftListItems;
    Handle<EquipAttrNameAndNum> buffItemMod;
    Handle<Node> buffEmpty;
    Handle<Label> kingFllowerTxt;
    Handle<Node> roleBtns;
    Handle<Button> bamian;
    Handle<Button> shemian;
    Handle<Button> cefeng;
    Handle<Label> cefengBtnTxt;
    Handle<Image> cefengBtnImg;
    Handle<Button> ciguan;
    Handle<Button> zhuhe;
    Handle<Button> qiyi;
    Handle<Button> tuoqi;
    Handle<Button> mobai;
    Handle<Button> dachaohui;
    Handle<Button> pogetiba;
    Handle<Button> pogebianchi;
    Handle<Node> maskImg;
    Handle<Animator> cupAnimation;
    Handle<Animator> eggAnimation;
    bool isEgging = false;
    bool isCupping = false;
    int clickedRoleGuanzhiId = 0;
    Ref<wire::SC_HuangGong> mes;
    bool mesListened = false;
    // The talk bubble and its text; it shows for `talkDuration` seconds.
    Handle<Node> talk;
    Handle<Label> talkTxt;
    float talkDuration = 3;

    Handle<HuangGongFly> flyMod;
    float askTime = 3;
    int maxQueueCount = 500;
    int inShowMaxIndex = 0;
    List<Handle<HuangGongFly>> inShowSet;
    List<Ref<wire::HuangGongVisitor>> dataQueue;
    float flySpeed = 1;
    float lastDequeueTime = 0;
    float flyOneTime = 0.5F;
    // The most banners on screen, of ages 0 to 20.
    static constexpr int MostBanners = 21;
    // How long a throw may take before the hall gives its input back without its clip's end.
    static constexpr float ThrowBound = 4;

    Task<> Show();
    void AddListenMes();
    void RemoveListenMes();
    void OnHuangGongMes(const Ref<wire::SC_HuangGong>& court) { Resfresh(court); }
    void Resfresh(const Ref<wire::SC_HuangGong>& court);
    void OnRoleClicked(int postId);
    void HideAllBtns();
    void OnAfterRoleActionBtnClick();
    // The buttons of the menu that the rules give the lord at a seat.
    List<Handle<Button>> MenuFor(int postId) const;

    void On_cefengClick();
    void On_bamianClick();
    void On_ciguanClick();
    void On_zhuheClick();
    void On_tuoqiClick();
    void On_mobai();
    void On_dazhaohui();
    void On_qiyiClick();
    void On_pogetiba();
    void On_pogebianchi();
    void OnHelpClick();
    void OnGuoCeClick();
    void OnBgClicked();

    void InitFlys();
    Task<> ShowFlys();
    Task<> AskAndShowFly(bool isShowAtOnece);
    void AddNewFly(bool isQuik, const Ref<wire::HuangGongVisitor>& data);
    bool PeeKQueue();
    void FlyUpdate();
    Task<> StartTalk();
    // Shows the bubble with the words at the seat's place for them; no seat hides it.
    void Say(const Handle<OfficialPartyRole>& seat, const std::string& words);
    Task<> Cup(Vector3 position);
    Task<> Egg(Vector3 position);
    void OnCupEnd() { isCupping = false; }
    void OnEggEnd() { isEgging = false; }

    // The lord's post in the court.
    int MyRole() const;

protected:
    void DoEnable() override;
    void DoDisable() override;
    void DynamicCall(const List<std::string>& param) override;

private:
    Task<> Dismiss();
    Task<> Greet();
    void CallGrandCourt();
    Task<> Throw(bool cup, Vector3 position);
    Handle<OfficialPartyRole> SeatOf(int postId) const;

    WindowRows<EquipAttrNameAndNum> buffRows_;
    GamePool<HuangGongFly> flyPool_;
    bool flyPoolMade_ = false;
    Handle<Timer> flyTimer_;
};

// The palace court, once the server has said that the lord may enter.
Task<> OpenPalaceCourt();

}  // namespace r47
