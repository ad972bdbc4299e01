// The first tiger-hero draw, before the tavern recruits for a lord: five heroes on five cards that
// turn face up one after another, drawn again as often as the server allows, and taken all at once.
// The draw's main hero flies to the middle, shaking and growing, and is presented before his card
// turns; a line names the stage of the event that the draw's best hero belongs to. The server
// keeps the draw: every opening starts from its state.
#pragma once

#include "bundles/go_pool.h"
#include "engine/animation/curve.h"
#include "net/wire/seasonal.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ButtonEffect;
class Image;
class ItemShowView;
class Label;
class UISortingOrder;

// One card of the draw.
class RollTigerItem : public Component {
public:
    // The slot, 0 to 4.
    int pos = 0;
    Handle<Node> front;
    Handle<Node> back;
    bool isFront = false;
    // The turn of RotateCardItem.
    float allTime = 0.5F;
    Curve rotateCurve = Curve(Ease::InOutSine);
    Handle<Image> heroHeadImg;
    Handle<Image> colorBgImg;
    Handle<Label> nameTxt;
    Handle<Label> wuli;
    Handle<Label> zhili;
    Handle<Label> zhengzheng;
    Handle<Label> meili;
    Handle<Label> tongshuai;
    Handle<Label> dao;
    Handle<Label> qiang;
    Handle<Label> gong;
    Handle<Label> qi;
    // Background sprites by hero grade.
    List<std::string> colorBgImgs;
    int currentHeroId = 0;
    // The glows of grades 11 and 9, and the card itself.
    Handle<UISortingOrder> particularOrder1;
    Handle<UISortingOrder> particularOrder2;
    Handle<UISortingOrder> thisOrder;

    void Show(int heroId);
    void RotateQuik(bool isToFront);
    // Turns over `time` only when the card does not show that face already.
    Task<> TogleRotate(bool isToFront, float time);
    Task<> RotateCard(float inTime);
    void RotateCardItem() { RotateCard(allTime); }
    // Both glows get `order` + 1.
    void SetParticularOrder(int order);
    void SetThisOder(int order);
};

class RollTigerWindow : public WindowBase {
public:
    // The draw states of the server's panel.
    static constexpr int NothingDrawn = 0;
    static constexpr int Drawn = 1;
    static constexpr int Taken = 2;
    static constexpr int CardCount = 5;
    // The stage of a hero that no stage lists.
    static constexpr int NoStage = -1000;

    Handle<Node> cardMidPosition;
    List<Handle<Node>> posiPositions;
    // Over the window while a draw is asked for and revealed.
    Handle<Node> BtnMask;
    Handle<RollTigerItem> itemMod;
    Handle<ItemShowView> heroHeadMod;
    Handle<ButtonEffect> StartGrayButton;
    Handle<Node> state0FollowObj;
    Handle<Node> state1FollowObj;
    Handle<Label> TaskTxt;
    float quikRotateTime = 0.1F;
    // The TiggerHeroVisit row of the preview.
    int mianHeroPoolId = 1;
    float slowRotateTime = 0.5F;
    float cardShakAnimationTime = 2;
    float cardShakDistance = 10;
    Curve cardShakAnimationCurveX = Curve(Ease::OutCubic);
    Curve cardShakAnimationCurveY = Curve(Ease::OutCubic);
    Curve cardShakAnimationShakCurveX = Curve::Constant(0);
    Curve cardShakAnimationShakCurveY = Curve::Constant(0);
    Curve cardShakAnimationCurveScale = Curve::Constant(1);
    // Opens on a panel of its own, without the server.
    bool isTest = false;
    float testTime = 0.5F;
    bool testIsToFront = true;

    Task<> Show(bool test);
    void OnReRollBtnClick() { ChangeHero(); }
    void OnStartBtnClick() { TakeHeroes(); }
    void ShowState0();
    // False, and nothing shown, for a draw of other than five.
    bool ShowState1(List<Ref<wire::TiggerHeroShow>> heroShows, bool quik);
    // The stage's name id, NoStage when no stage lists the hero.
    static int GetTaskIdOfHero(int heroId);
    // Of a draw of five: the first hero of the highest grade, and the last that a stage lists,
    // or that first one when no stage lists any.
    static int HighestGradeHero(const List<Ref<wire::TiggerHeroShow>>& heroShows);
    static int MainHero(const List<Ref<wire::TiggerHeroShow>>& heroShows);
    Task<> ShowCardShakAni(Handle<RollTigerItem> card, int heroId);
    Task<> ShowHeroModel(int heroId);
    Task<> ChangeHero();
    Task<> TakeHeroes();

    // The test operations: a panel of nothing drawn, a draw of random heroes, every card turned.
    Task<Ref<wire::SC_GetTiggerHeroVisitPanle>> TestGetPanel();
    static List<Ref<wire::TiggerHeroShow>> TestGetHeroId();
    Task<> TestRollHeroMes();
    Task<> TestRotate();

    const List<Handle<RollTigerItem>>& cards() const { return _cardList; }
    bool IsRevealing() const { return BtnMask->ActiveSelf(); }

private:
    Task<> Reveal(List<Ref<wire::TiggerHeroShow>> heroShows);
    void ShowTaskText(int highestGradeHero);

    std::optional<GoPool<RollTigerItem>> _itemPool;
    List<Handle<RollTigerItem>> _cardList;
    std::optional<GoPool<ItemShowView>> _heroHeadPool;
};

// A question of the draw with a box to tick. The tick is neither kept nor read, and the window
// closes only by its cross.
class RollHeroAskWindow : public WindowBase {
public:
    Handle<Node> checkObj;

    Task<> Show() { co_return; }
    void OnCheckClick() { checkObj->SetActive(!checkObj->ActiveSelf()); }
    void Close() {}
};

}  // namespace r47
