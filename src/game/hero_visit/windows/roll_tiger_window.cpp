/*
 * Runs a draw of hero cards: pooled cards lie face down beside the heads of the heroes on offer,
 * or face up with the heroes drawn. Show asks for the panel, whose state picks between ShowState0
 * and ShowState1. ChangeHero turns the cards back, requests a new draw and hands it to ShowState1,
 * which starts Reveal to turn them one after another, with a performance for the main hero.
 * TakeHeroes asks the lord, takes the heroes and closes the window. BtnMask holds off input while
 * a draw runs, so a path that raises it must also lower it.
 */
#include "game/hero_visit/windows/roll_tiger_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/heroes.h"
#include "config/tables/seasonal.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/random_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/faces/hero_visit.h"
#include "game/common/faces/heroes.h"
#include "game/common/hero_visit/tigger_hero_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_controler.h"
#include "game/common/items/item_show_view.h"
#include "game/common/jumps.h"
#include "net/wire/common.h"
#include "texts/hero_visit.h"
#include "texts/items.h"
#include "ui/effects/card_turn.h"
#include "ui/effects/ui_effects.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/framework/sorting_order.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/rich_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(RollTigerItem, Component,
              Fields(front, back, allTime, rotateCurve, heroHeadImg, colorBgImg, nameTxt, wuli,
                     zhili, zhengzheng, meili, tongshuai, dao, qiang, gong, qi, colorBgImgs,
                     particularOrder1, particularOrder2, thisOrder),
              Methods(RotateCardItem));
R47_COMPONENT(RollTigerWindow, WindowBase,
              Fields(cardMidPosition, posiPositions, BtnMask, itemMod, heroHeadMod, StartGrayButton,
                     state0FollowObj, state1FollowObj, TaskTxt),
              Optional(quikRotateTime, mianHeroPoolId, slowRotateTime, cardShakAnimationTime,
                       cardShakDistance, cardShakAnimationCurveX, cardShakAnimationCurveY,
                       cardShakAnimationShakCurveX, cardShakAnimationShakCurveY,
                       cardShakAnimationCurveScale, isTest, testTime, testIsToFront),
              Methods(OnReRollBtnClick, OnStartBtnClick));

void UIUtils::OpenRollTigerWindow() {
    if (const auto draw = UIManager::Instance().OpenWindow<RollTigerWindow>(PopUp)) {
        draw->Show(false);
    }
}

R47_JUMP("OpenRollTigerWindow", [](const JumpArgs&) { UIUtils::OpenRollTigerWindow(); });
R47_COMPONENT(RollHeroAskWindow, WindowBase, Fields(checkObj), Methods(OnCheckClick, Close));

namespace {

using TabtoyLoaderExtension::ToHeroDefine;

// The card of grade 11 glows with its first effect, that of grade 9 with its second.
constexpr int FirstGlowGrade = 11;
constexpr int SecondGlowGrade = 9;
// The heroes that the test draw picks from.
constexpr int TestHeroRows = 88;

void Tip(const std::string& text) { UIUtils::SimpleTips(text, 0.6F, 1.2F); }

// Seconds of game time since `start`, as a fraction of `duration`, held at 1.

int GradeOf(int heroId) {
    // An id without a row in the hero table counts as grade 0, so it still takes part in
    // HighestGradeHero.
    const Ref<HeroDefine> hero = ToHeroDefine.Find(heroId);
    return hero ? hero->grade : 0;
}

// Hero id to the NameId of the first stage that lists him; built from the stage table on first use.
struct TigerStages {
    TigerStages() {
        for (const Ref<TiggerHeroDefine>& row : TabtoyLoader::Config().TiggerHero) {
            for (const std::string& part : SplitNonEmpty(row->hero, ',')) {
                // Spaces around an id are allowed. A part that is no number is logged and skipped,
                // and the rest of the row still counts: "105, x, 107" gives 105 and 107.
                const std::optional<int> heroId = TryParseInt(Trim(part));
                if (!heroId) {
                    Log::Error("TiggerHero表的id={0}的hero配置有问题", row->id);
                    continue;
                }
                // TryAdd leaves an existing entry alone, so the order of the rows matters: a hero
                // listed in the first and third rows keeps the first row's nameId, and the third
                // only causes the warning.
                if (!heroIdMapTaskId.TryAdd(*heroId, row->nameId)) {
                    Log::Warning("TiggerHero表的id={0}的hero 的{1}已经再之前的列中被配置", row->id,
                                 *heroId);
                }
            }
        }
    }

    Dict<int, int> heroIdMapTaskId;
};

}  // namespace

// --- a card ------------------------------------------------------------------------------------

void RollTigerItem::Show(int heroId) {
    // Recorded before the lookup, because TakeHeroes later reads the heroes' ids from the cards.
    // With an unknown id the face keeps what it showed before.
    currentHeroId = heroId;
    const Ref<HeroDefine> hero = ToHeroDefine.FromServer("a drawn hero", heroId);
    if (!hero) {
        return;
    }
    nameTxt->SetText(UIUtils::GetColoredNameOfHero(hero));
    const auto attribute = [&](const Handle<Label>& label, wire::propKey key) {
        label->SetText(ToString(HeroTrainManager::GetBaseAttrVal(hero, key)));
    };
    attribute(wuli, wire::propKey::Strength);
    attribute(zhili, wire::propKey::Intellect);
    attribute(zhengzheng, wire::propKey::Physical);
    attribute(meili, wire::propKey::Endurance);
    attribute(tongshuai, wire::propKey::Leader);
    heroHeadImg->SetSprite(UIUtils::GetHeroHeadIcon(heroId));
    if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
        UISpecialEffectExtension::SetMultiplyTex(
            heroHeadImg, AC_UI::GetAsset<Texture>(AC_UI::Items::Bar_CircleMask),
            &items->itemMatPool);
    }
    // The grade is used directly as the index, so a hero of grade 11 needs at least twelve entries
    // in colorBgImgs. Outside the list the card keeps its former background.
    if (hero->grade >= 0 && hero->grade < colorBgImgs.Count()) {
        colorBgImg->SetSprite(AC_UI::GetAssetFromUI<Sprite>(colorBgImgs[hero->grade]));
    }
    dao->SetText(hero->dao);
    qiang->SetText(hero->qiang);
    gong->SetText(hero->gong);
    qi->SetText(hero->qibing);
    // Both glows are set for every hero, on or off, because the same card shows another hero after
    // the next draw.
    particularOrder1->node()->SetActive(hero->grade == FirstGlowGrade);
    particularOrder2->node()->SetActive(hero->grade == SecondGlowGrade);
}

// Puts the card on one side at once, without a turn. Angles and scales are reset so that nothing
// of an earlier turn remains, and isFront is set along with them because TogleRotate relies on it.
void RollTigerItem::RotateQuik(bool isToFront) {
    front->SetActive(isToFront);
    back->SetActive(!isToFront);
    node()->SetLocalEulerAngles({});
    front->SetLocalEulerAngles({});
    back->SetLocalEulerAngles({});
    front->SetLocalScale(1);
    back->SetLocalScale(1);
    isFront = isToFront;
}

Task<> RollTigerItem::TogleRotate(bool isToFront, float time) {
    // A card already on the wanted side returns at once, so callers may ask for a side without
    // knowing the present one.
    if (isToFront != isFront) {
        co_await RotateCard(time);
    }
}

Task<> RollTigerItem::RotateCard(float inTime) {
    // TurnCard is given the present side and returns the new one. isFront changes only when the
    // turn has ended; until then TogleRotate still compares with the old side.
    isFront = co_await UIUtils::TurnCard(node(), front, back, rotateCurve, inTime, isFront);
    front->SetActive(isFront);
    back->SetActive(!isFront);
}

void RollTigerItem::SetParticularOrder(int order) {
    for (const Handle<UISortingOrder>& glow : {particularOrder1, particularOrder2}) {
        // One above the given number, so the glow lies over a card of that same order: the card at
        // index 0 has order 0 and its glow 1.
        glow->order = order + 1;
        glow->SetOrder();
    }
}

void RollTigerItem::SetThisOder(int order) {
    thisOrder->order = order;
    thisOrder->SetOrder();
}

// --- the window --------------------------------------------------------------------------------

Task<> RollTigerWindow::Show(bool test) {
    isTest = test;
    StartGrayButton->SetStatus(true, true);
    // The pools are made once and kept. A later Show first takes back all cards and empties
    // _cardList, so the list holds only cards handed out in this run.
    if (!_itemPool) {
        _itemPool.emplace(itemMod);
    }
    _itemPool->RecycleAll();
    _cardList = {};
    if (!_heroHeadPool) {
        _heroHeadPool.emplace(heroHeadMod);
    }
    Ref<wire::SC_GetTiggerHeroVisitPanle> panel;
    // The test flag replaces only the source of the panel; everything after it runs as for a real
    // one.
    if (isTest) {
        panel = co_await TestGetPanel();
    } else {
        panel = co_await TiggerHeroManager::GetVisitPanel(this);
    }
    if (!panel) {
        FinishWindow();
        co_return;
    }
    if (panel->state == Taken) {
        Tip("finished");
        FinishWindow();
        co_return;
    }
    co_await Wait::EndOfFrame(node());
    for (int k = 0; k < CardCount; ++k) {
        const Handle<RollTigerItem> card = _itemPool->Get(true);
        card->pos = k;
        // With fewer positions than cards, the remaining cards stay where the pool put them.
        if (k < posiPositions.Count()) {
            card->node()->SetPosition(posiPositions[k]->Position());
        }
        card->node()->SetLocalScale(1);
        _cardList.Add(card);
    }
    if (panel->state == Drawn) {
        // A draw that cannot be shown leaves the way open to another.
        if (!ShowState1(panel->hero, true)) {
            ShowState0();
        }
    } else if (panel->state == NothingDrawn) {
        ShowState0();
    }
}

void RollTigerWindow::ShowState0() {
    state0FollowObj->SetActive(true);
    state1FollowObj->SetActive(false);
    for (const Handle<RollTigerItem>& card : _cardList) {
        // Cards are put face down without a turn, as there is no draw to hide.
        card->RotateQuik(false);
    }
    _heroHeadPool->RecycleAll();
    const Ref<TiggerHeroVisitDefine> pool = TabtoyLoader::Config().TiggerHeroVisit.Find(
        [&](const Ref<TiggerHeroVisitDefine>& row) { return row->id == mianHeroPoolId; });
    if (!pool) {
        // The message names the setting rather than giving its value: a text alone is written as
        // it stands, braces and all.
        Log::Error("武将值ID为{mianHeroPoolId}的数据找不到");
        return;
    }
    // The pool is a list of id:flag pairs, and only flag 1 puts a head in the list:
    // "101:1,102:0,103:1" shows 101 and 103.
    for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(pool->heroPool, ',', ':')) {
        if (pair.y != 1) {
            continue;
        }
        if (const Ref<HeroDefine> hero = ToHeroDefine.Find(pair.x)) {
            UIUtils::ShowHeroToItemShow(hero, *_heroHeadPool->Get(true), -1);
        }
    }
}

bool RollTigerWindow::ShowState1(List<Ref<wire::TiggerHeroShow>> heroShows, bool quik) {
    // Both counts must match, because the loops here and in Reveal index the shows and the cards
    // together without further checks.
    if (heroShows.Count() != CardCount || _cardList.Count() != CardCount) {
        Log::Error("抽取的武将数量不是5个");
        // The draw that brought them showed the blocker: the window must take input again.
        BtnMask->SetActive(false);
        Tip(Localized(Texts::OperationFailed));
        return false;
    }
    TaskTxt->node()->SetActive(false);
    BtnMask->SetActive(true);
    state0FollowObj->SetActive(false);
    // A draw made earlier is shown at once, face up, and the blocker is raised and lowered within
    // this call.
    if (quik) {
        for (int i = 0; i < CardCount; ++i) {
            _cardList[i]->Show(heroShows[i]->heroId);
            _cardList[i]->SetThisOder(0);
            _cardList[i]->SetParticularOrder(i);
            _cardList[i]->RotateQuik(true);
        }
        state1FollowObj->SetActive(true);
        BtnMask->SetActive(false);
        ShowTaskText(HighestGradeHero(heroShows));
        return true;
    }
    // Reveal is started but not awaited, so true means only that the draw was accepted, not that
    // the cards are turned. It takes its own list because it runs on after this function has
    // returned.
    Reveal(std::move(heroShows));
    return true;
}

Task<> RollTigerWindow::Reveal(List<Ref<wire::TiggerHeroShow>> heroShows) {
    const int mainHero = MainHero(heroShows);
    // The main card of the last draw still has order 7; without this reset it would lie above the
    // others in this one.
    for (const Handle<RollTigerItem>& card : _cardList) {
        card->SetThisOder(0);
    }
    bool mainShown = false;
    for (int i = 0; i < CardCount; ++i) {
        const Handle<RollTigerItem> card = _cardList[i];
        const int heroId = heroShows[i]->heroId;
        // The face is filled while the card still lies on its back, so the hero is not seen before
        // the turn.
        card->Show(heroId);
        card->SetParticularOrder(i);
        // The flag keeps the performance to one card: if the main hero was drawn at positions 1
        // and 3, only the card at 1 performs and the one at 3 simply turns.
        if (heroId == mainHero && !mainShown) {
            // Five cards have glows of order 1 to 5, so 7 lifts this card above them all, and its
            // own glow, at 9, lies above it.
            card->SetThisOder(7);
            card->SetParticularOrder(8);
            co_await ShowCardShakAni(card, heroId);
            co_await ShowHeroModel(heroId);
            mainShown = true;
        }
        // The performance left the main card in the middle with a changed scale; it goes back to
        // its place before it turns.
        if (i < posiPositions.Count()) {
            card->node()->SetPosition(posiPositions[i]->Position());
        }
        card->node()->SetLocalScale(1);
        // Awaited inside the loop, so a card starts to turn only when the one before it has
        // finished.
        co_await card->TogleRotate(true, slowRotateTime);
    }
    state1FollowObj->SetActive(true);
    BtnMask->SetActive(false);
    ShowTaskText(HighestGradeHero(heroShows));
}

void RollTigerWindow::ShowTaskText(int highestGradeHero) {
    const int nameId = GetTaskIdOfHero(highestGradeHero);
    // A hero of no stage has no stage to name.
    TaskTxt->node()->SetActive(nameId != NoStage);
    if (nameId != NoStage) {
        TaskTxt->SetText(Localized(Texts::TigerStageOfBest, LanguageManager::ToLanguage(nameId)));
    }
}

// The value is the language id of the stage's name, not the id of the stage's row, which is why
// ShowTaskText can pass it straight to ToLanguage.
int RollTigerWindow::GetTaskIdOfHero(int heroId) {
    return AppState<TigerStages>().heroIdMapTaskId.GetOr(heroId, NoStage);
}

int RollTigerWindow::HighestGradeHero(const List<Ref<wire::TiggerHeroShow>>& heroShows) {
    int best = 0;
    int bestGrade = std::numeric_limits<int>::min();
    for (const Ref<wire::TiggerHeroShow>& show : heroShows) {
        const int grade = GradeOf(show->heroId);
        // Only a strictly higher grade replaces the best, so the first of equals wins: grades 9,
        // 11, 11 give the second hero. An empty list gives 0.
        if (grade > bestGrade) {
            best = show->heroId;
            bestGrade = grade;
        }
    }
    return best;
}

int RollTigerWindow::MainHero(const List<Ref<wire::TiggerHeroShow>>& heroShows) {
    int main = 0;
    bool found = false;
    for (const Ref<wire::TiggerHeroShow>& show : heroShows) {
        // The loop does not stop at a match, so the last drawn hero with a stage becomes the main
        // one. He need not be the hero of the highest grade, whose stage ShowTaskText names.
        if (GetTaskIdOfHero(show->heroId) != NoStage) {
            main = show->heroId;
            found = true;
        }
    }
    if (!found) {
        Log::Error("抽到的将领ID在TigerHero表中木有");
        return HighestGradeHero(heroShows);
    }
    return main;
}

Task<> RollTigerWindow::ShowCardShakAni(Handle<RollTigerItem> card, int heroId) {
    (void)heroId;
    // As last sibling the card is drawn over its neighbours on its way to the middle.
    card->node()->SetAsLastSibling();
    const Vector3 from = card->node()->Position();
    const Vector3 aim = cardMidPosition->Position();
    const double start = Time::Now();
    while (true) {
        const float t = UIUtils::ProgressSince(start, cardShakAnimationTime);
        // The move takes the first half of the time, the shake and the scale all of it. With a
        // time of 2 seconds, after 0.5 seconds t is 0.25 and u 0.5; after 1 second u is 1 and only
        // shake and scale go on.
        const float u = std::min(2 * t, 1.0F);
        // The move is a share of the way, the shake an offset on top. From x 100 to 300 with a
        // move curve at 0.5 gives 200; a distance of 20 with a shake curve at -0.5 makes it 190.
        card->node()->SetPosition({from.x + (aim.x - from.x) * cardShakAnimationCurveX.Evaluate(u) +
                                       cardShakDistance * cardShakAnimationShakCurveX.Evaluate(t),
                                   from.y + (aim.y - from.y) * cardShakAnimationCurveY.Evaluate(u) +
                                       cardShakDistance * cardShakAnimationShakCurveY.Evaluate(t),
                                   0});
        card->node()->SetLocalScale(cardShakAnimationCurveScale.Evaluate(t));
        co_await Wait::NextFrame(node());
        // Tested after the card is placed and a frame has passed, so the end pose at t = 1 is
        // shown for a frame as well.
        if (t >= 1) {
            break;
        }
    }
}

Task<> RollTigerWindow::ShowHeroModel(int heroId) {
    // The flag is shared between the callback and this task, so it lives as long as either holds
    // it. Reveal goes no further until the gain window's callback has set it.
    const auto closed = std::make_shared<bool>(false);
    UIUtils::OpenHeroGainWindow(heroId, {this, [closed] { *closed = true; }}, true);
    while (!*closed) {
        co_await Wait::NextFrame(node());
    }
}

Task<> RollTigerWindow::ChangeHero() {
    BtnMask->SetActive(true);
    TaskTxt->node()->SetActive(false);
    for (const Handle<RollTigerItem>& card : _cardList) {
        // Not awaited, so all cards turn back at the same time, unlike in Reveal.
        card->TogleRotate(false, quikRotateTime);
    }
    // Half as long again as a turn is given, 0.6 seconds for a turn of 0.4, so the cards are down
    // and their isFront is set before Reveal fills and turns them.
    co_await Wait::Seconds(1.5F * quikRotateTime, node());
    const Ref<wire::SC_TiggerHeroRoll> reply = co_await TiggerHeroManager::RollVisit(this);
    if (reply && reply->result == 1) {
        ShowState1(reply->show, false);
        co_return;
    }
    // No reply and a refusal end alike: the cards stay face down and input is open for another
    // try.
    Tip(Localized(Texts::OperationFailed));
    BtnMask->SetActive(false);
}

Task<> RollTigerWindow::TakeHeroes() {
    List<std::string> names;
    for (int i = 0; i < CardCount; ++i) {
        const Ref<HeroDefine> hero =
            i < _cardList.Count() ? ToHeroDefine.Find(_cardList[i]->currentHeroId) : nullptr;
        // A missing card or hero still adds an entry, because both texts below read names 0 to 4.
        names.Add(hero ? UIUtils::GetColoredNameOfHero(hero) : "");
    }
    const Handle<RollTigerWindow> self = this;
    if (!co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::TigerTakeAsk, names[0], names[1], names[2], names[3], names[4]))) {
        co_return;
    }
    // The window may have gone while the question was open; the handle shows that, and nothing of
    // the window may be touched before this test.
    if (!self) {
        co_return;
    }
    if (co_await TiggerHeroManager::TakeVisitHeroes(this)) {
        // The heroes join out of sight of the window, which closes: the lord is told who came.
        Tip(Localized(Texts::TigerHeroesJoined, names[0], names[1], names[2], names[3], names[4]));
        FinishWindow();
        co_return;
    }
    Tip(Localized(Texts::OperationFailed));
}

// --- the test operations -----------------------------------------------------------------------

Task<Ref<wire::SC_GetTiggerHeroVisitPanle>> RollTigerWindow::TestGetPanel() {
    co_await Wait::Seconds(0.5F, node());
    co_return Share(wire::SC_GetTiggerHeroVisitPanle{.state = NothingDrawn});
}

List<Ref<wire::TiggerHeroShow>> RollTigerWindow::TestGetHeroId() {
    const List<Ref<HeroDefine>>& heroes = TabtoyLoader::Config().Hero;
    const int rows = std::min(TestHeroRows, heroes.Count());
    List<Ref<wire::TiggerHeroShow>> shows;
    // An empty hero table gives an empty list, which ShowState1 refuses by its count. The picks do
    // not depend on each other, so one hero can come twice.
    for (int i = 0; i < CardCount && rows > 0; ++i) {
        shows.Add(Share(
            wire::TiggerHeroShow{.pos = i, .heroId = heroes[RandomUtils::RandomInt(0, rows)]->id}));
    }
    return shows;
}

Task<> RollTigerWindow::TestRollHeroMes() {
    BtnMask->SetActive(true);
    // Stands in for the time a server's answer would take, with the blocker already up as in
    // ChangeHero.
    co_await Wait::Seconds(0.5F, node());
    ShowState1(TestGetHeroId(), false);
}

Task<> RollTigerWindow::TestRotate() {
    for (const Handle<RollTigerItem>& card : _cardList) {
        // Turns the cards one by one; those already on the wanted side take no time.
        co_await card->TogleRotate(testIsToFront, testTime);
    }
}

}  // namespace r47
