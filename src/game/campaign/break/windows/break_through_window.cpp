/*
 * Runs the window of a staged challenge, from choosing a difficulty to starting a fight. A stage
 * id carries its difficulty in the thousands and its number in the rest, so 2015 is stage 15 of
 * difficulty 2, and most lookups here rest on that. A change on the ring calls the window's Show,
 * which fetches the difficulty's progress, marks the stages passed, current or locked, and fills
 * the map's pages. A tapped point becomes the selected stage and then asks for its details; their
 * arrival through OnStageData opens the stage page. The manager keeps the army, last difficulty
 * and last stage beyond the window's life.
 */
#include "game/campaign/break/windows/break_through_window.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "catalog/audio_manager_extension.h"
#include "config/army_struct.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/officials.h"
#include "config/tables/scenario.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/widgets/slider.h"
#include "game/campaign/break/break_through_manager.h"
#include "game/campaign/break/windows/army_formation_ui.h"
#include "game/campaign/break/windows/challenge_windows.h"
#include "game/common/army/army_formation.h"
#include "game/common/faces/army.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/player/additive_type_define.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "texts/campaign_break.h"
#include "texts/court.h"
#include "texts/drill_ground.h"
#include "texts/forge.h"
#include "texts/items.h"
#include "texts/main_city.h"
#include "texts/ui_utils.h"
#include "texts/warboard_chapters.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/lists/grid_count.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/realm_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/help_panels.h"

namespace r47 {

R47_COMPONENT(BreackDifficultUISelection, Component, Fields(nameTxt, selected, normal),
              Optional(diffUI, normalColor, selectedColor), Methods(OnSelected));
R47_COMPONENT(BreackDifficultUI, Component, Fields(selections, bg),
              Optional(_win, isForget, normalColor, selectedColor, initR, curve, aniTime));
// The optional parts may be missing from a prefab, so Show and SetSelect test each of them before
// use; the plain fields are used untested.
R47_COMPONENT(BreakThroughPoint, Component,
              Fields(name, selectedObj, UnSelectObj, LockObj, passedObj, inChalengeObj, HeroIcon,
                     starList),
              Optional(nameShadow, stageNameTxt, selectedObj2, MutIconImg), Methods(OnClicked));
R47_COMPONENT(BreakThroughPage, PagedListItem, Fields(points, StarText, sliderPro, boxes),
              Optional(win));
R47_COMPONENT(StageSelectItem, Component, Fields(text, SelectObj),
              Optional(NarmalC, SelectedC, Window), Methods(OnClicked));
R47_COMPONENT(RankOverviewItem, Component, Fields(lableTxt, nameTxt, timeTxt, powerTxt),
              Optional(window), Methods(OnMoreClick));
R47_COMPONENT(RankAmyInfoItem, Component,
              Fields(heroHeadImg, heroBgImg, heoNameTxt, soldierNameTxt, SoldierNumTxt));
R47_COMPONENT(BreakThroughWindow, WindowBase,
              Fields(difficultUI, HlistView, scrollContent, LoadingObj, resIcon, resNum,
                     StageSelectCotent, StageSelectList, sliderHeadTxt, LeftArrow, RightArrow,
                     StagePage, indexTxt, myArmy, enamyArmy, myPowerText, enamyPowerText,
                     myFormationText, enamyFormationText, encourageBtn, encourageTxt, GoldIcon,
                     GoldTxt, scrollRect, rewardLabelTxt, FightBtn1, FightBtn2, canFightNumTxt,
                     AddChallengeBtn, NeedItemicon, NeedItemNum, rankRoot, noOneRank, rankList,
                     rankArmyInfoPanel, rankArmyList, keyBtnObj, keyOpenObj, keyCloseObj),
              Optional(isTest),
              Methods(OnBackButtonClicked, OnArrowClicked, OnSliderHeadClicked, OnChangeHeroClick,
                      OnBtnRightClick, OnBtnLeftClick, OnAddChallengeNumClicked,
                      OnEncourageBtnClick, OnGetConsumClicked, ShowKey, ShowStory,
                      HideRankArmyInfo));

namespace {

using namespace TabtoyLoaderExtension;
using wire::ChallengeState;

constexpr float TipShown = 0.6F;
constexpr float TipFade = 1.2F;
// Where the map waits, 800 units down, until InitStages slides it up to zero.
constexpr Vector3 MapBelow{0, -800, 0};

void Tip(std::string text) { UIUtils::SimpleTips(std::move(text), TipShown, TipFade); }

// An item that the table lacks is named by its id's digits, so a tip still says something.
std::string ItemName(int itemId) {
    const Ref<ItemDefine> item = ToItemDefine.Find(itemId);
    return item ? Localized(item->nameId) : std::to_string(itemId);
}

// Reads the ring rather than a copy in the window, so page filling, stage filters and requests
// agree on one difficulty.
int SelectedDifficulty(const BreakThroughWindow& window) {
    return window.difficultUI->SelectedDiff();
}

// The name of a formation's effect; "None" without one.
std::string FormationName(const Ref<wire::ArmyInfoOne>& army) {
    const Ref<FomationDefine> effect = New<ArmyFormation>(army)->FormationEffect();
    return effect ? Localized(effect->nameId) : Localized(Texts::NoneYet);
}

}  // namespace

// The ring

List<int> BreackDifficultUI::GetDiffString() {
    // The order matters: InitSelections pairs the first name with the first number from
    // GetDiffNums, and so on. A difficulty beyond these four shows its number instead.
    return {Texts::ChallengeNormal, Texts::ChallengeHard, Texts::ChallengeHeroic,
            Texts::ChallengeLegendary};
}

// Takes the distinct thousands of the stage ids, in the table's order of first appearance: rows
// 1001, 1002 and 2001 give 1 and 2.
List<int> BreackDifficultUI::GetDiffNums() {
    List<int> diffs;
    for (const Ref<ChallengeHeroDefine>& row : TabtoyLoader::Config().ChallengeHero) {
        if (!diffs.Contains(row->id / 1000)) {
            diffs.Add(row->id / 1000);
        }
    }
    return diffs;
}

// Difficulty 0 needs no post. For the others the lord's post must allow at least that difficulty,
// and a missing manager, lord or post row counts as closed.
bool BreackDifficultUI::CanDiffOpen(int diff) {
    if (diff == 0) {
        return true;
    }
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> lord = player ? player->mPlayerData() : nullptr;
    const Ref<GuanZhiDefine> post = lord ? ToGuanZhiDefine.Find(lord->trueGuanzhi) : nullptr;
    return post && post->challengeDifficult >= diff;
}

// Returns the first post, in the order FilterOfficial gives, that allows the difficulty, so that
// order decides which post the tip in Show names. With no such post it logs an error and gives -1,
// and Show then refuses without a tip.
int BreackDifficultUI::GetMiniOfficialLevelOpenDifficult(int diff) {
    for (const Ref<GuanZhiDefine>& post : UIUtils::FilterOfficial(TabtoyLoader::Config().GuanZhi)) {
        if (post->challengeDifficult >= diff) {
            return post->id;
        }
    }
    Log::Error("控制过关斩将的的难度{0}开放的官职找不到!", diff);
    return -1;
}

// A ring with isForget set goes by its own choice; otherwise the manager's value wins, so the
// choice carries over to the next ring. The ring's own value also serves when there is no manager.
int BreackDifficultUI::SelectedDiff() const {
    if (isForget) {
        return _selectedDiff;
    }
    const Handle<BreakThroughManager> manager = FindManager<BreakThroughManager>();
    return manager ? manager->lastSecectedDiff : _selectedDiff;
}

// Writes both copies whatever isForget says, so SelectedDiff gives the new value on either path.
void BreackDifficultUI::SetSelectedDiff(int diff) {
    _selectedDiff = diff;
    if (const Handle<BreakThroughManager> manager = FindManager<BreakThroughManager>()) {
        manager->lastSecectedDiff = diff;
    }
}

// Runs once, for the slots are fixed. The difficulties are centred among them: six slots and four
// difficulties give first = 1, so slots 1 to 4 are filled and 0 and 5 stay hidden. With more
// difficulties than slots, filling starts at slot 0 and the rest find no place.
void BreackDifficultUI::InitSelections() {
    if (inited) {
        return;
    }
    inited = true;
    const List<int> diffs = GetDiffNums();
    const List<int> names = GetDiffString();
    const int slots = selections.Count();
    const int first = (slots - diffs.Count()) / 2;
    Handle<BreackDifficultUISelection> chosen;
    int placed = 0;
    for (int i = 0; i < slots; ++i) {
        BreackDifficultUISelection& slot = *selections[i];
        slot.diffUI = this;
        // -1 marks an unused slot, so the comparison in Show does not take it for a real
        // difficulty.
        slot.diffId = -1;
        slot.SetActive(false);
        if (i < first || placed >= diffs.Count()) {
            continue;
        }
        // Names and colours go by the place among the difficulties, not by the slot, so hidden
        // slots in front don't shift them.
        const int p = placed++;
        slot.diffId = diffs[p];
        slot.nameTxt->SetText(p < names.Count() ? Localized(names[p]) : std::to_string(diffs[p]));
        slot.SetActive(true);
        if (p < normalColor.Count()) {
            slot.normalColor = normalColor[p];
        }
        if (p < selectedColor.Count()) {
            slot.selectedColor = selectedColor[p];
        }
        if (slot.diffId == SelectedDiff()) {
            chosen = selections[i];
        }
    }
    // The first placing is immediate: the ring already stands at the chosen difficulty, and Show's
    // turn then has nothing left to cover if the same one is shown.
    if (chosen) {
        TurnRing(initR - chosen->RingAngle());
    }
}

// Selects a difficulty and starts the ring's turn, which Update carries on. Calls during a turn
// are dropped, so a turn's start and aim can't change halfway. A closed difficulty leaves the
// selection as it was and names the post that opens it.
void BreackDifficultUI::Show(int dif) {
    if (_isAning) {
        return;
    }
    InitSelections();
    if (!CanDiffOpen(dif)) {
        if (const int post = GetMiniOfficialLevelOpenDifficult(dif); post > 0) {
            const Ref<GuanZhiDefine> row = ToGuanZhiDefine.Find(post);
            Tip(Format(Localized(Texts::OfficialDifficultyLocked),
                       row ? Localized(row->nameId) : std::to_string(post)));
        }
        return;
    }
    // The old choice must be read before it is overwritten, since the test at the end decides by
    // it whether the window reloads.
    const int old = SelectedDiff();
    SetSelectedDiff(dif);
    Handle<BreackDifficultUISelection> target;
    for (const Handle<BreackDifficultUISelection>& slot : selections) {
        const bool on = slot->diffId == dif;
        slot->selected->SetActive(on);
        slot->normal->SetActive(!on);
        slot->nameTxt->SetColor(on ? slot->selectedColor : slot->normalColor);
        if (on) {
            target = slot;
        }
    }
    if (target) {
        // Turning the ring to initR less the slot's own angle brings that slot to the initR
        // position.
        const float aim = initR - target->RingAngle();
        _startVal = bg->LocalEulerAngles().z;
        // Folds the turn into at most half a circle. From 350 to 10 the difference is -340, which
        // becomes +20, so the ring aims at 370 and moves 20 degrees forward instead of 340 back.
        float delta = std::fmod(aim - _startVal, 360.0F);
        if (std::abs(delta) > 180) {
            delta -= delta > 0 ? 360 : -360;
        }
        _aimVal = _startVal + delta;
        _startTime = Time::Now();
        _isAning = true;
    }
    AudioManagerExtension::PlaySound(AC_Audio::Items::shezhi_huadong);
    // Only a real change reloads the window. The window's Show calls this method with the
    // difficulty already selected, so this test is also what keeps the two from calling each other
    // without end.
    if (old != dif) {
        if (const Handle<BreakThroughManager> manager = FindManager<BreakThroughManager>()) {
            // Forgets the stage last selected, which belongs to the old difficulty, so InitStages
            // goes to the newest one.
            manager->InChallengStageId = -1;
        }
        if (_win) {
            _win->Show(-1);
        }
    }
}

void BreackDifficultUI::Update() {
    if (!_isAning) {
        return;
    }
    // An aniTime of zero or less counts as finished, which avoids the division and puts the ring
    // at its aim in one update.
    float t = aniTime > 0 ? static_cast<float>(Time::Now() - _startTime) / aniTime : 1;
    if (t >= 1) {
        // Holding t at 1 lets a late frame end on the curve's last value rather than beyond it.
        t = 1;
        _isAning = false;
    }
    TurnRing(_startVal + curve.Evaluate(t) * (_aimVal - _startVal));
}

// Turns the background and gives each slot the opposite angle, so the labels stay upright while
// they travel with the ring.
void BreackDifficultUI::TurnRing(float angle) {
    bg->SetLocalEulerAngles({0, 0, angle});
    for (const Handle<BreackDifficultUISelection>& slot : selections) {
        // Called for its side effect: it stores the slot's original angle before the next line
        // overwrites it. Without it a later RingAngle would read the counter-turn and the aim
        // would be wrong.
        slot->RingAngle();
        slot->node()->SetLocalEulerAngles({0, 0, -angle});
    }
}

// Keeps the angle first read, which is the slot's place on the ring as laid out. Later calls must
// not read the node, because TurnRing changes it.
float BreackDifficultUISelection::RingAngle() {
    if (!ringAngle) {
        ringAngle = node()->LocalEulerAngles().z;
    }
    return *ringAngle;
}

void BreackDifficultUISelection::OnSelected() {
    if (diffUI) {
        diffUI->Show(diffId);
    }
}

// Pages and points

Ref<ChallengeHeroGroupDefine> BreakThroughPage::GetChanlengeGroupById(int id) {
    return TabtoyLoader::Config().ChallengeHeroGroup.Find(
        [&](const Ref<ChallengeHeroGroupDefine>& row) { return row->id == id; });
}

// A page's group has the id difficulty * 1000 + page + 1, so the first page of difficulty 2 is
// group 2001. Its box ids are a comma-separated text; pieces that are no number or name no known
// box are skipped, and a missing group gives no boxes.
List<Ref<ChallengeHeroBoxDefine>> BreakThroughPage::GetBoxsByPageIndex(int pageIndex, int diff) {
    List<Ref<ChallengeHeroBoxDefine>> found;
    const Ref<ChallengeHeroGroupDefine> group = GetChanlengeGroupById(diff * 1000 + pageIndex + 1);
    if (!group) {
        return found;
    }
    for (const std::string& piece : Split(group->box, ',')) {
        const std::optional<int> id = TryParseInt(piece);
        if (const Ref<ChallengeHeroBoxDefine> box = id ? ToChallengeHeroBoxDefine(*id) : nullptr) {
            found.Add(box);
        }
    }
    return found;
}

// Fills one page for the selected difficulty: its points, the sum of their stars, and the reward
// boxes along the bar. It reads the window's stage and box maps, so after new data the page has to
// be filled again.
void BreakThroughPage::SetData(int index) {
    Index = index;
    if (!win) {
        win = node()->GetComponentInParent<BreakThroughWindow>();
    }
    const int n = points.Count();
    const List<Ref<ChallengeHeroDefine>> rows = win->GetChanlengeDefByDiff();
    int have = 0;
    for (int i = 0; i < n; ++i) {
        // The row follows from the page and the point's place: with ten points a page, point 3 of
        // page 2 takes row 23. Points past the last row are hidden.
        const int at = i + index * n;
        const Ref<StageData> stage = at < rows.Count() ? win->Stage(rows[at]->id) : nullptr;
        points[i]->SetActive(stage != nullptr);
        if (stage) {
            points[i]->Show(stage, win);
            have += stage->Star;
        }
    }
    const List<Ref<ChallengeHeroBoxDefine>> rowsOfBoxes =
        GetBoxsByPageIndex(index, SelectedDifficulty(*win));
    // The bar's full length is the highest star count that a box of this page asks for.
    int top = 0;
    for (const Ref<ChallengeHeroBoxDefine>& box : rowsOfBoxes) {
        top = std::max(top, box->star);
    }
    sliderPro->SetMinValue(0);
    // The range is at least 1, so a page without boxes, or with boxes that need no stars, still
    // has a bar of some length.
    sliderPro->SetMaxValue(static_cast<float>(std::max(top, 1)));
    // Stars beyond the last box's need fill the bar and no more, while the number beside it shows
    // the full sum.
    sliderPro->SetValue(static_cast<float>(std::min(have, std::max(top, 1))));
    StarText->SetText(std::to_string(have));
    boxes->SetCount(rowsOfBoxes.Count(),
                    {this, [&](const Handle<UIGridItemBase>& item, int i) {
                         const Handle<ChallengeBoxView> view =
                             item->node()->GetComponent<ChallengeBoxView>();
                         const Ref<ChallengeHeroBoxDefine>& box = rowsOfBoxes[i];
                         ChallengeBoxState state = have < box->star ? ChallengeBoxState::CanNotOpen
                                                                    : ChallengeBoxState::CanOpen;
                         // The server's record overrides the star count: state 2 is a box already
                         // opened, which would otherwise count as ready to open again.
                         const Ref<wire::ChallengeBox> known = win->boxes.GetOr(box->id);
                         if (known && known->state == 2) {
                             state = ChallengeBoxState::Opened;
                         }
                         // A page whose boxes need no stars puts them at
                         // the bar's end.
                         const float along =
                             top > 0 ? static_cast<float>(box->star) / static_cast<float>(top) : 1;
                         // Boxes stand in proportion to their stars: with 30 as the highest, a box
                         // for 15 sits at the middle.
                         view->Place(along);
                         view->_win = win;
                         view->Show(box, state);
                     }});
}

// Redraws the point in full from the stage and the window's current selection, for pages are
// filled again with other stages. The data and window are kept for OnClicked.
void BreakThroughPoint::Show(Ref<StageData> data, Handle<BreakThroughWindow> w) {
    _data = std::move(data);
    _w = std::move(w);
    const int id = _data->Id();
    name->SetText(std::to_string(id % 1000));
    if (nameShadow) {
        nameShadow->SetText(std::to_string(id % 1000));
    }
    const ChallengeState state = _data->State();
    inChalengeObj->SetActive(state == ChallengeState::Challenge);
    passedObj->SetActive(state == ChallengeState::Pass);
    // Unlock is the state of a stage not reached yet: it shows the lock here, greys the portrait
    // below, and makes OnClicked refuse.
    LockObj->SetActive(state == ChallengeState::Unlock);
    if (stageNameTxt) {
        const int nameId = _data->Define ? _data->Define->nameId : 0;
        stageNameTxt->SetText(nameId != 0 ? Localized(nameId) : std::string());
    }
    // The portrait is the first hero of the stage's army, by the first row of that hero's type. If
    // a link in that chain is missing the image is hidden rather than left with the former stage's
    // face.
    Ref<Sprite> head;
    if (const Ref<ArmyStruct> army =
            _data->Define ? GetArmyStructById(_data->Define->army) : nullptr;
        army && !army->Heros.IsEmpty()) {
        const List<Ref<ArmyHeroTypeDefine>> types = ToArmyHeroTypeDefine(army->Heros[0].HeroType);
        head = types.IsEmpty() ? nullptr : UIUtils::GetHeroHeadIcon(types[0]->heroId);
    }
    HeroIcon->SetSprite(head);
    HeroIcon->SetActive(head != nullptr);
    if (MutIconImg && MutIconImg->sprite()) {
        UISpecialEffectExtension::SetMultiplyTex(HeroIcon, MutIconImg->sprite()->texture,
                                                 &_w->MatPool());
        // The cut's coordinates come with the next mesh.
        HeroIcon->SetMeshDirty();
    }
    SetSelect(id == _w->SelectedStageId());
    HeroIcon->SetGrey(state == ChallengeState::Unlock);
    for (int i = 0; i < starList.Count(); ++i) {
        starList[i]->SetActive(i < _data->Star);
    }
}

// GetPoint later reads selectedObj to find the selected point, so the object's active state is
// more than decoration.
void BreakThroughPoint::SetSelect(bool on) {
    selectedObj->SetActive(on);
    if (selectedObj2) {
        selectedObj2->SetActive(on);
    }
    UnSelectObj->SetActive(!on);
}

int BreakThroughPoint::Id() const { return _data ? _data->Id() : -1; }

// The stage is selected before its page is asked for, because OnOneStageData opens the page only
// for the selected stage. In the other order, a reply could arrive and be passed over.
void BreakThroughPoint::OnClicked() {
    if (!_data || !_w) {
        return;
    }
    if (_data->State() == ChallengeState::Unlock) {
        Tip(Localized(Texts::ChallengeStageLocked));
        return;
    }
    _w->SetSelectedStageId(Id());
    _w->OpenStagePage(_w->SelectedStageId());
}

// Moves the list and updates the window's index and labels at once, then closes the drop-down.
void StageSelectItem::OnClicked() {
    if (!Window) {
        return;
    }
    Window->HlistView->ToggleToIndex(PageIndex);
    Window->SelectSliderIndex = PageIndex;
    Window->ShowSelection();
    Window->SetSliderOpen(false);
}

// Keeps the record's armies for OnMoreClick, which hands them to the window's army panel.
void RankOverviewItem::Show(std::string lable, std::string playerName, std::string time,
                            std::string power, List<Ref<wire::ChallengeArmy>> armys) {
    nameTxt->SetText(std::move(playerName));
    timeTxt->SetText(std::move(time));
    powerTxt->SetText(std::move(power));
    lableTxt->SetText(std::move(lable));
    armys_ = std::move(armys);
}

void RankOverviewItem::OnMoreClick() {
    if (!window) {
        window = node()->GetComponentInParent<BreakThroughWindow>();
    }
    if (window) {
        window->ShowRankArmyInfo(armys_);
    }
}

// A hero or soldier that the tables lack leaves its name empty, while the level and number are
// still shown.
void RankAmyInfoItem::Show(const wire::ChallengeArmy& army) {
    const Ref<HeroDefine> hero = ToHeroDefine.Find(army.heroId);
    HeroHead::ShowPortrait(heroBgImg, heroHeadImg, army.heroId);
    heoNameTxt->SetText(Format(Localized(Texts::ChallengeRankHero),
                               hero ? Localized(hero->nameId) : std::string(), army.level));
    const Ref<SoldierDefine> soldier = ToSoldierDefine.Find(army.soldId);
    soldierNameTxt->SetText(soldier ? Localized(soldier->nameId) : std::string());
    SoldierNumTxt->SetText(std::to_string(army.soldNum));
}

// The window

BreakThroughManager& BreakThroughWindow::Mgr() const { return Manager<BreakThroughManager>(); }

void BreakThroughWindow::OnStart() { Mgr().Load(); }

// The stage entries are made before the subscription, so details that arrive find their entry with
// its table row.
void BreakThroughWindow::DoEnable() {
    difficultUI->_win = this;
    InitAllStage();
    Mgr().OnStageData.Add(WhileEnabled(), [this](const Ref<wire::SC_RefreshChallengeInfo>& info) {
        OnOneStageData(info);
    });
    HlistView->ListenersFacecade.AddListener(this);
    rankArmyInfoPanel->SetActive(false);
}

// Takes off the list listener that DoEnable added, so that enabling again doesn't register the
// window twice. The handle is tested because the list may already be gone.
void BreakThroughWindow::DoDisable() {
    if (HlistView) {
        HlistView->ListenersFacecade.RomoveListener(this);
    }
}

// Writes back the army, if there is one, and the record of dialogs shown. The manager is looked up
// and tested here, since it may be gone before the window.
void BreakThroughWindow::OnDestroy() {
    if (const Handle<BreakThroughManager> manager = FindManager<BreakThroughManager>()) {
        if (manager->Army) {
            manager->Save();
        }
        manager->SaveDialogPassed();
    }
    WindowBase::OnDestroy();
}

// Makes one entry for each row of the table, all difficulties together, locked until OnAllData
// says otherwise. The entries live as long as the window; later calls return at once, so stars and
// details already received stay.
void BreakThroughWindow::InitAllStage() {
    if (!_allStageData.IsEmpty()) {
        return;
    }
    for (const Ref<ChallengeHeroDefine>& row : TabtoyLoader::Config().ChallengeHero) {
        _allStageData.TryAdd(row->id,
                             Share(StageData{._baseData = Share(wire::ChallengeBase{
                                                 .id = row->id, .state = ChallengeState::Unlock}),
                                             .Define = row}));
    }
}

// The price is an item and a count, written like 12:3 for three of item 12. A missing row or
// unreadable price gives item 0 and count 0.
IntPair BreakThroughWindow::GetConsum(int stageId) {
    const Ref<ChallengeHeroDefine> row = ToChallengeHeroDefine.Find(stageId);
    const Ref<IntPair> pair = row ? ParseExcelStringTool::ToVec2(row->consume, ':') : nullptr;
    return pair ? *pair : IntPair{0, 0};
}

// The rows keep the table's order, and callers rely on it: map pages and the server's star list
// both go by position.
List<Ref<ChallengeHeroDefine>> BreakThroughWindow::GetChanlengeDefByDiff() const {
    const int diff = SelectedDifficulty(*this);
    return TabtoyLoader::Config().ChallengeHero.Where(
        [&](const Ref<ChallengeHeroDefine>& row) { return row->id / 1000 == diff; });
}

// Loads a difficulty's progress and shows the map. A positive id chooses both difficulty and
// stage, while -1 keeps the difficulty and leaves the stage to InitStages. The window may be
// destroyed during a wait, so the handle is tested after each one before a member is touched.
Task<> BreakThroughWindow::Show(int gotoStageId) {
    const Handle<BreakThroughWindow> self = this;
    co_await Wait::EndOfFrame(self->node());
    if (!self) {
        co_return;
    }
    GotoStageId = gotoStageId;
    if (gotoStageId > 0) {
        // Set before the ring's Show below, which then sees no change and doesn't call this method
        // again.
        difficultUI->SetSelectedDiff(gotoStageId / 1000);
    }
    HideView();
    InitAllStage();
    difficultUI->Show(SelectedDifficulty(*this));
    RefreshConsume();
    SetLoading(true);
    // Test mode asks no server: after a second it pretends that stage 88 of the difficulty is the
    // current one.
    if (isTest) {
        co_await Wait::Seconds(1, self->node());
        if (self) {
            Log::Info("test ask all data");
            OnAllData(
                Share(wire::SC_GetAllChallengeInfo{
                    .data = Share(wire::ChallengeBase{.id = SelectedDifficulty(*this) * 1000 + 88,
                                                      .state = ChallengeState::Challenge})}),
                -1);
        }
        co_return;
    }
    const Ref<wire::SC_GetAllChallengeInfo> info =
        co_await Mgr().GetAllChallengeInfo(SelectedDifficulty(*this));
    if (self) {
        OnAllData(info, gotoStageId);
    }
}

void BreakThroughWindow::RefreshConsume() {
    resIcon->SetSprite(UIUtils::GetItemIconByConfigID(cosumId));
    resNum->SetText(std::to_string(UIUtils::GetItemNumByConfigId(cosumId)));
}

// Closes the stage page and parks the map, so the former difficulty's stages aren't in view while
// the new ones load.
void BreakThroughWindow::HideView() {
    StagePage->SetActive(false);
    scrollContent->SetLocalPosition(MapBelow);
}

void BreakThroughWindow::SetLoading(bool isLoading) { LoadingObj->SetActive(isLoading); }

// The way in by text parameters: the feature's unlock is checked first, and if it is closed the
// window tips and ends without loading.
void BreakThroughWindow::DynamicCall(const List<std::string>& param) {
    if (!UIBtnUnlockUtils::IsUnlockId(3)) {
        Tip(Localized(Texts::TreasureSlotSoon));
        FinishWindow();
        return;
    }
    ShowDynamic(param);
}

void BreakThroughWindow::ShowDynamic(const List<std::string>& param) {
    // A stage that is no number is stage 0, which selects none.
    Show(param.IsEmpty() ? -1 : TryParseInt(param[0]).value_or(0));
}

// Takes the server's answer for the selected difficulty. A null answer ends the window with a tip.
// The states and stars must be in place before InitStages, which works out the newest stage and
// the page count from them.
void BreakThroughWindow::OnAllData(const Ref<wire::SC_GetAllChallengeInfo>& info, int gotoStageId) {
    SetLoading(false);
    if (!info) {
        Tip(Localized(Texts::ChallengeStagesUnavailable));
        FinishWindow();
        return;
    }
    // The answer replaces the known boxes, so none from the former difficulty remain.
    boxes.Clear();
    for (const Ref<wire::ChallengeBox>& box : info->box) {
        if (box) {
            boxes.Set(box->boxId, box);
        }
    }
    // Without a current stage the bound is the largest int, so every stage of the difficulty
    // counts as passed.
    const int current = info->data ? info->data->id : std::numeric_limits<int>::max();
    const int diff = SelectedDifficulty(*this);
    // The server names just the current stage and the rest follows from the ids: with 2015
    // current, 2014 is passed and 2016 locked. Other difficulties keep their states.
    for (const auto& [id, stage] : _allStageData) {
        if (id / 1000 == diff) {
            stage->BaseData().state = id < current    ? ChallengeState::Pass
                                      : id == current ? ChallengeState::Challenge
                                                      : ChallengeState::Unlock;
        }
    }
    const List<Ref<ChallengeHeroDefine>> rows = GetChanlengeDefByDiff();
    if (info->star.Count() != rows.Count()) {
        Log::Warning(LogText(Texts::ChallengeStarsMismatch));
    }
    // A star that the list lacks is none, and stars beyond the rows go unread.
    for (int i = 0; i < rows.Count(); ++i) {
        // Stars are matched by position, not by id: the first number belongs to the difficulty's
        // first row.
        _allStageData[rows[i]->id]->Star = i < info->star.Count() ? info->star[i] : 0;
    }
    InitStages(gotoStageId);
}

// Brings in the map and decides which stage is selected and which page shows. A requested stage
// that is beyond the newest gets a tip, and the choice falls back as for -1.
void BreakThroughWindow::InitStages(int gotoStageId) {
    scrollContent->SetLocalPosition(MapBelow);
    scrollContent->SetLocalScale(0.2F);
    Tweens::LocalMove(scrollContent, {0, 0, 0}, 0.5F);
    Tweens::Scale(scrollContent, 1, 0.5F);
    // From here on OnOneStageData may update the list; before, the page count isn't settled.
    _isPagesInited = true;
    const int newest = GetMostNewStageId();
    HlistView->UpdateCount(GetPageNum());
    int chosen = gotoStageId;
    if (gotoStageId >= 0 && newest < gotoStageId) {
        Tip(Format(Localized(Texts::ChallengeStageNotReached), gotoStageId % 1000));
    }
    if (gotoStageId < 0 || newest < gotoStageId) {
        chosen = newest;
        // Read before SetSelectedStageId below overwrites it. The last stage is taken up again
        // only if it is of this difficulty and at least two behind the newest: with 2015 newest,
        // 2013 is kept, but 2014 gives way to 2015.
        const int last = Mgr().InChallengStageId;
        if (last >= 1 && last / 1000 == SelectedDifficulty(*this) && last < newest - 1) {
            chosen = last;
        }
    }
    SetSelectedStageId(chosen);
    SetSliderOpen(false);
    // Counts from the stage's number within its difficulty: with ten points a page, 2010 is on
    // page 0 and 2011 on page 1. The lower bound keeps stage 0 on the first page.
    SelectSliderIndex = std::max(chosen % 1000 - 1, 0) / PointsPerPage;
    HlistView->ToggleToIndexQuik(SelectSliderIndex);
    ShowSelection();
}

// Gives the first stage of the difficulty, in the map's order, that isn't passed, or its last
// stage once all are. The starting value is used only when the difficulty has no stage at all.
int BreakThroughWindow::GetMostNewStageId() const {
    const int diff = SelectedDifficulty(*this);
    int result = _allStageData.IsEmpty() ? 0 : _allStageData.Values().Last()->Id();
    for (const auto& [id, stage] : _allStageData) {
        if (id / 1000 != diff) {
            continue;
        }
        const ChallengeState state = stage->State();
        if (state == ChallengeState::Challenge || state == ChallengeState::Unlock) {
            return id;
        }
        result = id;
    }
    return result;
}

// Counts the stages up to and including the newest and rounds up, so pages wholly beyond it aren't
// offered: if the newest is the eleventh and a page holds ten, (11 + 9) / 10 gives two pages.
int BreakThroughWindow::GetPageNum() const {
    const int newest = GetMostNewStageId();
    const int diff = SelectedDifficulty(*this);
    int count = 0;
    for (const auto& [id, stage] : _allStageData) {
        if (id / 1000 == diff) {
            ++count;
            if (id == newest) {
                break;
            }
        }
    }
    return (count + PointsPerPage - 1) / PointsPerPage;
}

// Keeps the window's selection and the manager's copy in step; the copy is what InitStages reads
// when the window comes back.
void BreakThroughWindow::SetSelectedStageId(int id) {
    _selectedStageId = id;
    Mgr().InChallengStageId = id;
    HlistView->UpdateCount(GetPageNum());
}

// Redraws what depends on the current page: the arrows, which vanish at either end, the head's
// range and the drop-down's entries. Call it after SelectSliderIndex changes.
void BreakThroughWindow::ShowSelection() {
    const int pages = GetPageNum();
    LeftArrow->SetActive(SelectSliderIndex > 0);
    RightArrow->SetActive(SelectSliderIndex < pages - 1);
    // Labels count ten stages to a page, so page 2 reads 21 to 30.
    sliderHeadTxt->SetText(Format(Localized(Texts::ChallengePageRange), 10 * SelectSliderIndex + 1,
                                  10 * SelectSliderIndex + 10));
    // The last page stands first.
    StageSelectList->SetCount(
        pages,
        {this, [&](const Handle<UIGridItemBase>& item, int i) {
             const Handle<StageSelectItem> entry = item->node()->GetComponent<StageSelectItem>();
             // With three pages, entry 0 is page 2 and entry 2 is page 0. The entry stores the
             // real page for its OnClicked, so the reversed order stays within this list.
             entry->PageIndex = pages - 1 - i;
             const bool on = entry->PageIndex == SelectSliderIndex;
             entry->text->SetText(Format(Localized(Texts::ChallengePageRange),
                                         10 * entry->PageIndex + 1, 10 * entry->PageIndex + 10));
             entry->SelectObj->SetActive(on);
             entry->text->SetColor(on ? entry->SelectedC : entry->NarmalC);
             entry->Window = this;
         }});
}

void BreakThroughWindow::SetSliderOpen(bool open) { StageSelectCotent->SetActive(open); }

// Keeps the window's index in step when the list itself moves to another page, and closes the
// drop-down, whose highlight would be out of date.
void BreakThroughWindow::OnIndexChange(int, int newIndex) {
    SelectSliderIndex = newIndex;
    SetSliderOpen(false);
    ShowSelection();
}

// Moves the list alone; SelectSliderIndex and the arrows follow through OnIndexChange.
void BreakThroughWindow::OnArrowClicked(int indexAdd) {
    HlistView->ToggleToIndex(HlistView->InIndex() + indexAdd);
}

void BreakThroughWindow::OnSliderHeadClicked() { SetSliderOpen(!StageSelectCotent->ActiveSelf()); }

// Steps back one level at a time: an open stage page closes first, and the window ends on the next
// press.
void BreakThroughWindow::OnBackButtonClicked() {
    if (StagePage->ActiveSelf()) {
        StagePage->SetActive(false);
        return;
    }
    FinishWindow();
}

// Looks through the active pages for the selected point and returns it at once. If none is
// selected it gives the unlocked point with the highest id, or null if there is none. It goes by
// what the nodes show, so the pages must have been filled.
Handle<BreakThroughPoint> BreakThroughWindow::GetPoint() const {
    Handle<BreakThroughPoint> kept;
    for (const Ref<Node>& page : HlistView->ListViewItem->node()->Parent()->Children()) {
        const Handle<BreakThroughPage> view = page->GetComponent<BreakThroughPage>();
        if (!view || !page->ActiveSelf()) {
            continue;
        }
        for (const Handle<BreakThroughPoint>& point : view->points) {
            if (!point->node()->ActiveSelf()) {
                continue;
            }
            if (point->selectedObj->ActiveSelf()) {
                return point;
            }
            if (!point->LockObj->ActiveSelf() && (!kept || point->Id() > kept->Id())) {
                kept = point;
            }
        }
    }
    return kept;
}

// The stage's page

Task<> BreakThroughWindow::OpenStagePage(int id) {
    // Set for a deliberate opening and cleared by ShowStagePage, so the stage's dialog plays once
    // and not again when fresh details redraw the page.
    showDialog = true;
    const Ref<StageData> stage = Stage(id);
    // A locked stage is shown from what is known already; AskRight would refuse it without asking.
    if (stage && stage->State() == ChallengeState::Unlock) {
        ShowStagePage(stage);
        co_return;
    }
    const Handle<BreakThroughWindow> self = this;
    const bool granted = co_await AskRight(id);
    // Nothing is drawn here on success, because the page opens when the details reach
    // OnOneStageData. On refusal, the null passed below ends the window.
    if (self && !granted) {
        Tip(Localized(Texts::ChallengeStageRefused));
        ShowStagePage(nullptr);
    }
}

// True means the details were granted. Unknown and locked stages are refused here, without a
// request.
Task<bool> BreakThroughWindow::AskRight(int id) {
    Log::Info("asking");
    const Ref<StageData> stage = Stage(id);
    if (!stage || stage->State() == ChallengeState::Unlock) {
        co_return false;
    }
    if (isTest) {
        co_return co_await TestAskRight(id, stage->BaseData());
    }
    co_return co_await Mgr().GetChallengeInfo(id);
}

// Stands in for the server, giving its answer after half a second. The base is taken by value so
// that it outlives the wait.
Task<bool> BreakThroughWindow::TestAskRight(int id, wire::ChallengeBase base) {
    const Handle<BreakThroughWindow> self = this;
    co_await Wait::Seconds(0.5F, node());
    if (self) {
        OnOneStageData(Share(wire::SC_RefreshChallengeInfo{
            .data = Share(wire::ChallengeLevelData{.base = Share(std::move(base)), .up = 8})}));
    }
    co_return static_cast<bool>(self) && id > 0;
}

// Takes details for any stage, asked for or pushed. Messages without a stage id are ignored, since
// there is nothing to file them under.
void BreakThroughWindow::OnOneStageData(const Ref<wire::SC_RefreshChallengeInfo>& info) {
    if (!info->data || !info->data->base) {
        return;
    }
    const int key = info->data->base->id;
    Ref<StageData> stage = _allStageData.GetOr(key);
    if (stage) {
        // Only the details are replaced: the stars and table row of the entry came from elsewhere
        // and stay.
        stage->FullData = info->data;
    } else {
        stage = Share(StageData{._baseData = info->data->base,
                                .FullData = info->data,
                                .Define = ToChallengeHeroDefine.FromServer("a stage", key)});
        _allStageData.Add(key, stage);
    }
    // Details for a stage that is no longer selected are stored but don't open or change the page.
    if (_selectedStageId == key) {
        ShowStagePage(stage);
    }
    // The news may move the newest stage on, and with it the number of pages.
    if (_isPagesInited) {
        HlistView->UpdateCount(GetPageNum());
    }
}

// Draws the whole stage page from one stage's data; it is called again whenever that stage's
// details change. Details may be absent, as for a locked stage, so values drawn from FullData have
// a fallback. A null stage ends the window.
void BreakThroughWindow::ShowStagePage(const Ref<StageData>& data) {
    if (!data) {
        Log::Error("empty");
        FinishWindow();
        return;
    }
    if (showDialog) {
        if (data->Define && data->Define->dialogId != 0) {
            UIUtils::ShowDialog(data->Define->dialogId);
        }
        // Noted once per stage, even if it has no dialog; OnDestroy saves the list.
        if (!Mgr().DialogPassed().Contains(data->Id())) {
            Mgr().DialogPassed().Add(data->Id());
        }
        showDialog = false;
    }
    // A jinnang of 1 means that the stage's key is bought, and ShowKey then opens it without
    // asking a price.
    const bool bought = data->FullData && data->FullData->jinnang == 1;
    keyOpenObj->SetActive(bought);
    keyCloseObj->SetActive(!bought);
    // Remembered because the buy button and ShowKey work on the stage that the page shows.
    _inShowStageData = data;
    StagePage->SetActive(true);
    rankArmyInfoPanel->SetActive(false);
    RefreshTwoArmyInfo(*data);
    const int id = data->Id();
    // Every fifth stage has records and a key. The whole id serves as well as the stage number,
    // since 1000 divides by 5: 2015 counts, 2016 does not.
    const bool ranked = id % 5 == 0;
    rankRoot->SetActive(ranked);
    keyBtnObj->SetActive(ranked);
    if (ranked) {
        ShowRankOverView(*data);
    }
    const ChallengeState state = data->State();
    const int tries =
        state != ChallengeState::Unlock && data->FullData ? data->FullData->fightTime : 0;
    std::string title = Format(Localized(Texts::ChallengeStageTitle), id % 1000);
    if (data->Define && data->Define->nameId != 0) {
        title += " " + Localized(data->Define->nameId);
    }
    indexTxt->SetText(title);
    const bool passed = state == ChallengeState::Pass;
    List<IntPair> rewards;
    if (data->Define) {
        // Before the first pass the page lists the fixed items of the first reward, afterwards
        // what the regular reward can drop.
        const DropManager& drops = Manager<DropManager>();
        rewards = passed ? drops.GetShowItems(data->Define->reward)
                         : drops.GetFixedtems(data->Define->firstReward);
    }
    // The highest grade stands first; an item that the table lacks counts as grade 0 and goes to
    // the end.
    rewards.Sort([](const IntPair& a, const IntPair& b) {
        const Ref<ItemDefine> left = ToItemDefine.Find(a.x);
        const Ref<ItemDefine> right = ToItemDefine.Find(b.x);
        return (left ? left->grade : 0) > (right ? right->grade : 0);
    });
    // What a passed stage may pay is listed without a count: it says what can come, not how much.
    RewardRow::Fill(*scrollRect, rewards.Select([passed](const IntPair& reward) {
        return IntPair{reward.x, passed ? 0 : reward.y};
    }));
    rewardLabelTxt->SetText(
        Localized(passed ? Texts::ChallengeRewardLabel : Texts::ChallengeFirstRewardLabel));
    // The first button needs a passed stage, the second merely one that isn't locked, so a passed
    // stage shows both.
    FightBtn1->SetActive(passed);
    FightBtn2->SetActive(state != ChallengeState::Unlock);
    // The details' up is the id of the encouragement row in force; without details or a matching
    // row the text says none.
    const Ref<ChallengeHeroBuffDefine> buff =
        data->FullData ? TabtoyLoader::Config().ChallengeHeroBuff.Find(
                             [&](const Ref<ChallengeHeroBuffDefine>& row) {
                                 return row->id == data->FullData->up;
                             })
                       : nullptr;
    encourageTxt->SetText(buff ? Localized(buff->desId) : Localized(Texts::NoneYet));
    canFightNumTxt->SetText(passed ? Format(Localized(Texts::ChallengeTriesLeft), tries)
                                   : Localized(Texts::ChallengeTriesUntilPass));
    AddChallengeBtn->SetActive(true);
    // Attempts are bought only once the stage is passed; before, the button stands faint and grey,
    // and a tap says why.
    for (const Handle<Graphic>& graphic : AddChallengeBtn->GetComponentsInChildren<Graphic>()) {
        graphic->SetGrey(!passed);
    }
    if (const Handle<CanvasGroup> group = AddChallengeBtn->GetComponent<CanvasGroup>()) {
        group->SetAlpha(passed ? 1 : 0.45F);
    }
    const auto [item, count] = GetConsum(_selectedStageId);
    NeedItemNum->SetText(std::to_string(count));
    NeedItemicon->SetSprite(UIUtils::GetItemIconByConfigID(item));
    RefreshConsume();
}

// Builds the enemy from the tables in the form used for players' armies, so the same formation
// code can read it. A hero without a type row stays as hero 0 with no soldiers, which keeps its
// position in the list.
Ref<wire::ArmyInfoOne> BreakThroughWindow::EnemyArmy(const ChallengeHeroDefine& row) {
    Ref<wire::ArmyInfoOne> enemy = Share(wire::ArmyInfoOne{});
    const Ref<ArmyStruct> structure = GetArmyStructById(row.army);
    for (const ArmyHeroStruct& hero : structure ? structure->Heros : List<ArmyHeroStruct>{}) {
        const List<Ref<ArmyHeroTypeDefine>> types = ToArmyHeroTypeDefine(hero.HeroType);
        const Ref<ArmyHeroAbleDefine> able = ToArmyHeroAbleDefine(hero.HeroAble);
        const Ref<ArmyHeroTypeDefine> type = types.IsEmpty() ? nullptr : types[0];
        // The mean of the two bounds, in ten-thousandths: 4000 and 6000 give 0.5, so an able row
        // with 300 soldiers puts 150 in the field. The count is cut to a whole number.
        const float rate = type ? static_cast<float>(type->soldMin + type->soldMax) / 20000 : 0;
        enemy->armyInfo.Add(Share(wire::GroupInfo{
            .pos = hero.pos,
            .heroId = type ? type->heroId : 0,
            .soldId = type && !type->soldId.IsEmpty() ? type->soldId[0] : 0,
            .soldNum = able ? static_cast<int>(rate * static_cast<float>(able->sold)) : 0}));
    }
    return enemy;
}

// A stage without a table row has no known enemy, so that side is emptied rather than left with
// the former stage's army.
void BreakThroughWindow::RefreshTwoArmyInfo(const StageData& stage) {
    ShowMyArmyInfo(Mgr().Army);
    if (!stage.Define) {
        enamyArmy->Show(nullptr, nullptr);
        enamyFormationText->SetText(Localized(Texts::NoneYet));
        enamyPowerText->SetText("0");
        return;
    }
    ShowEnamyArnyInfo(EnemyArmy(*stage.Define), GetArmyStructById(stage.Define->army));
}

void BreakThroughWindow::ShowEnamyArnyInfo(const Ref<wire::ArmyInfoOne>& enemy,
                                           const Ref<ArmyStruct>& structure) {
    enamyArmy->Show(enemy, structure);
    enamyFormationText->SetText(FormationName(enemy));
    // The army's own power, plus soldier power times number for each group. Unknown soldiers add
    // nothing, and the fraction is dropped only from the final sum.
    float power = structure ? structure->GetPower() : 0;
    for (const Ref<wire::GroupInfo>& group : enemy->armyInfo) {
        const Ref<SoldierDefine> soldier = ToSoldierDefine.Find(group->soldId);
        power += (soldier ? soldier->power : 0) * static_cast<float>(group->soldNum);
    }
    enamyPowerText->SetText(std::to_string(static_cast<std::int64_t>(power)));
}

// A null army is shown as an empty one. With no groups the encouragement button is hidden.
void BreakThroughWindow::ShowMyArmyInfo(Ref<wire::ArmyInfoOne> army) {
    army = UIUtils::CheckArmy(army ? army : Share(wire::ArmyInfoOne{}));
    myArmy->Show(army, nullptr);
    encourageBtn->SetActive(!army->armyInfo.IsEmpty());
    // The price is an item and a count: 7:50 shows item 7's icon and the text 50. The count is
    // shown as written, and a missing part leaves item 0 or no text.
    const List<std::string> price = Split(TabtoyLoader::GlobalConfig()->challengeInspire, ':');
    GoldIcon->SetSprite(
        UIUtils::GetItemIconByConfigID(price.IsEmpty() ? 0 : TryParseInt(price[0]).value_or(0)));
    GoldTxt->SetText(price.Count() > 1 ? price[1] : std::string());
    myFormationText->SetText(FormationName(army));
    myPowerText->SetText(New<ArmyFormation>(army)->ActualPower());
}

// Hands the editor the saved army, or an empty one the first time; its result comes back through
// OnHeroSelected.
void BreakThroughWindow::OnChangeHeroClick() {
    const Ref<wire::ArmyInfoOne> info =
        UIUtils::CheckArmy(Mgr().Army ? Mgr().Army : Share(wire::ArmyInfoOne{}));
    UIUtils::OpenTempTeamEditor(
        Localized(Texts::ChallengeArmyTitle), Localized(Texts::ChallengeChangeArmy),
        {this, [this](const Ref<ArmyFormation>& team) { OnHeroSelected(team->GetTeamData()); }},
        nullptr, info, true);
}

void BreakThroughWindow::OnHeroSelected(const Ref<wire::ArmyInfoOne>& army) {
    Ref<wire::ArmyInfoOne> copy = Share(wire::ArmyInfoOne{.teamId = army ? army->teamId : 0});
    if (army) {
        // The groups are copied one by one, so later changes to the editor's team don't reach the
        // army that the manager keeps.
        for (const Ref<wire::GroupInfo>& group : army->armyInfo) {
            copy->armyInfo.Add(Share(wire::GroupInfo(*group)));
        }
    }
    // The checked army is stored first, for both the display and the save below work from the
    // manager's copy.
    Mgr().Army = UIUtils::CheckArmy(copy);
    ShowMyArmyInfo(Mgr().Army);
    Mgr().Save();
}

// Starts the fight after checking, in turn, the price, that there is an army, and that no group is
// without soldiers. The first check that fails gives its tip and nothing is sent.
Task<> BreakThroughWindow::OnBtnRightClick() {
    if (challenging_) {
        co_return;
    }
    const auto [item, count] = GetConsum(_selectedStageId);
    if (UIUtils::GetItemNumByConfigId(item) < count) {
        Tip(Format(Localized(Texts::HealNotEnoughGold), ItemName(item)));
        co_return;
    }
    const Ref<wire::ArmyInfoOne>& army = Mgr().Army;
    if (!army || army->armyInfo.IsEmpty()) {
        Tip(Localized(Texts::ChallengeNoArmy));
        co_return;
    }
    if (army->armyInfo.Exists(
            [](const Ref<wire::GroupInfo>& group) { return group->soldNum < 1; })) {
        Tip(Localized(Texts::ChallengeGroupWithoutSoldiers));
        co_return;
    }
    // Set before the wait, so further taps do nothing while a challenge is under way. It is
    // cleared only if the window still exists, for the flag is a member.
    challenging_ = true;
    const Handle<BreakThroughWindow> self = this;
    co_await Mgr().Challenge(_selectedStageId);
    if (self) {
        challenging_ = false;
    }
}

// Needs all three stars, which is more than a pass, and then leaves the rest to the window it
// opens.
void BreakThroughWindow::OnBtnLeftClick() {
    const Ref<StageData> stage = Stage(_selectedStageId);
    if (!stage || stage->Star < 3) {
        Tip(Localized(Texts::ChallengeSweepNeedsStars));
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<ChanlelengeWindow>(PopUp)) {
        window->Show(stage);
    }
}

void BreakThroughWindow::OnAddChallengeNumClicked() {
    const Ref<StageData> stage = _inShowStageData;
    if (!stage || stage->State() != ChallengeState::Pass) {
        Tip(Localized(Texts::ChallengeBuyNeedsPass));
        return;
    }
    const Ref<IntPair> cost =
        ParseExcelStringTool::ToVec2(TabtoyLoader::GlobalConfig()->challengeBuyTimeCost, ':');
    const Handle<BuffManager> buffs = FindManager<BuffManager>();
    // The buff's value is passed on as the total of purchases; without a buff manager it is 0.
    const int total =
        buffs ? buffs->GetBuffPairByType(AdditiveTypeDefine::ChallengeBuyTime).Value : 0;
    // Stands for a stage without details, so the window gets default counts. It has to outlive the
    // reference below.
    const wire::ChallengeLevelData empty;
    const wire::ChallengeLevelData& data = stage->FullData ? *stage->FullData : empty;
    if (const auto window = UIManager::Instance().OpenWindow<BuyTimesWindow>(PopUp)) {
        window->ShowData(
            Localized(Texts::WarChapterBuyTitle), data.canBuyTime, total, data.fightTime,
            stage->Define ? stage->Define->time : 0, cost ? cost->x : 0, cost ? cost->y : 0,
            {this, [this](int) { return Mgr().BuyChallengeTime(_selectedStageId); }}, nullptr);
    }
}

// The window isn't touched after the wait, so no handle is kept here as in OnBtnRightClick.
Task<> BreakThroughWindow::OnEncourageBtnClick() {
    const Ref<StageData> stage = Stage(_selectedStageId);
    if (!stage || stage->State() == ChallengeState::Unlock) {
        Tip(Localized(Texts::ChallengeInspireLocked));
        co_return;
    }
    co_await Mgr().Inspire(_selectedStageId);
}

// The items come from a comma-separated setting; pieces that are no number are left out.
void BreakThroughWindow::OnGetConsumClicked() {
    List<int> items;
    for (const std::string& piece :
         Split(TabtoyLoader::GlobalConfig()->getChallengeConsumeItems, ',')) {
        if (const std::optional<int> id = TryParseInt(piece)) {
            items.Add(*id);
        }
    }
    // The usual title, "Use items".
    UIUtils::OpenItemByAndUseWindow(items, {});
}

// Opens the key's text if it is bought; otherwise asks the price, buys it and then opens it. A
// stage without a row or a price does nothing.
Task<> BreakThroughWindow::ShowKey() {
    const Ref<ChallengeHeroDefine> row = ToChallengeHeroDefine.Find(_selectedStageId);
    if (!row) {
        co_return;
    }
    if (_inShowStageData && _inShowStageData->FullData &&
        _inShowStageData->FullData->jinnang == 1) {
        OpenKeyWindow(row->keyId);
        co_return;
    }
    // The field may list several prices, but the first is the one asked for and named.
    const List<IntPair> prices = ParseExcelStringTool::GetIntVec2(row->jinnangBuy, ',', ':');
    if (prices.IsEmpty()) {
        co_return;
    }
    const Handle<BreakThroughWindow> self = this;
    // Both ids are taken before the question, since the selection may change or the window close
    // while the player decides.
    const int stageId = row->id;
    const int keyId = row->keyId;
    if (!co_await UIUtils::MsgWindowAskAwait(
            Format(Localized(Texts::ChallengeBuyKeyAsk), prices[0].y, ItemName(prices[0].x)))) {
        co_return;
    }
    // The purchase comes before the test of the window, so a confirmed one is made even if the
    // window has closed meanwhile; just the showing is skipped. That is also why the manager is
    // fetched without going through the window.
    if (co_await Manager<BreakThroughManager>().BuyJinNang(stageId) && self) {
        OpenKeyWindow(keyId);
    }
}

// The key is a text's id, shown in the same panel that ShowStory uses.
void BreakThroughWindow::OpenKeyWindow(int keyId) {
    if (const auto window = UIManager::Instance().OpenWindow<TipPanelColorWindow>(PopUp)) {
        window->Show(Localized(keyId), Localized(Texts::ChallengeKeyTitle));
    }
}

void BreakThroughWindow::ShowStory() {
    const Ref<ChallengeHeroDefine> row = ToChallengeHeroDefine.Find(_selectedStageId);
    if (!row) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<TipPanelColorWindow>(PopUp)) {
        window->Show(Localized(row->storyTextId), Localized(Texts::ChallengeStoryTitle));
    }
}

void BreakThroughWindow::ShowRankOverView(const StageData& stage) {
    // Entry 0 is a filler, so a record's type of 1 to 3 can be the index directly.
    static const List<int> labels = {0, Texts::ChallengeRankBest, Texts::ChallengeRankFastest,
                                     Texts::ChallengeRankFirst};
    const List<Ref<wire::ChallengeRankShow>> ranks =
        stage.FullData ? stage.FullData->ranks : List<Ref<wire::ChallengeRankShow>>{};
    noOneRank->SetActive(ranks.IsEmpty());
    rankList->SetCount(
        ranks.Count(),
        {this, [&](const Handle<UIGridItemBase>& item, int i) {
             const wire::ChallengeRankShow& rank = *ranks[i];
             // A kind of record that the list lacks has no label.
             const int label = rank.type >= 1 && rank.type <= 3 ? labels[rank.type] : 0;
             // The time is divided by 1000 and cut to whole seconds: 12345 reads 12s.
             item->node()->GetComponent<RankOverviewItem>()->Show(
                 label != 0 ? Localized(label) : std::string(), rank.playerName,
                 std::to_string(rank.useTime / 1000) + "s", std::to_string(rank.power), rank.armys);
         }});
}

// Shows the armies that a record's row kept. The entries are dereferenced without a test, so the
// list must hold no null.
void BreakThroughWindow::ShowRankArmyInfo(const List<Ref<wire::ChallengeArmy>>& armys) {
    rankArmyInfoPanel->SetActive(true);
    rankArmyList->SetCount(armys.Count(),
                           {this, [&](const Handle<UIGridItemBase>& item, int i) {
                                item->node()->GetComponent<RankAmyInfoItem>()->Show(*armys[i]);
                            }});
}

void BreakThroughWindow::HideRankArmyInfo() { rankArmyInfoPanel->SetActive(false); }

}  // namespace r47
