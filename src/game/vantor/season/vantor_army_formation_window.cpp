/*
 * Lets the player set the heroes of one army on a grid, give them soldiers and send the result.
 * ShowLeft copies the hero records and the free soldier counts into the window, and all later
 * edits work on those copies. The elements in placed_ decide who stands on the field and who is
 * sent; dragging a hero does not change its armyId. Update reads the touch panel frame by frame
 * and moves state through Idle, Pressed, Dragging and Snapping, which ends in a new cell, a return
 * to the list or the soldier panel. OnOKClicked builds its message from placed_ and the copied
 * records.
 */
#include "game/vantor/season/vantor_army_formation_window.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "base/log.h"
#include "base/strings.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/common_utils.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/math/random.h"
#include "engine/scene/wait.h"
#include "game/common/facts.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/soldier.h"
#include "game/vantor/vantor_manager.h"
#include "texts/vantor_season.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/motion.h"
#include "ui/utils/rich_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/gestures.h"

namespace r47 {

R47_COMPONENT(VantorArmyFormationElem, Component,
              Fields(leftTop, rightBotton, HeroIcon, HeroIconBg, SoldierType, soldierNum),
              Methods(OnClick));
R47_COMPONENT(VantorArmyFormationHero, Component,
              Fields(icon, iconBg, nameTxt, mask, inFormationPanel, inOtherArmy, ArmyTxt, leftTop,
                     rightBottom));
R47_COMPONENT(VantorArmySoldierItem, Component,
              Fields(selectObj, soldierIcon, soldierIconBg, soldierNameTxt, soldierNumTxt),
              Methods(OnClick));
R47_COMPONENT(VantorArmyFormationWindow, WindowBase,
              Fields(touchablePanel, armyPanelLeftTop, armyPanelRightBottom, leftPanelLeftTop,
                     leftPanelRightBottom, armyPanelXNum, armyPanelYNum, leftHeroMod, elemMod,
                     sodlierMod, soldierPanel, numInput, soldierMaxTxt, gridDot, isTest),
              Methods(OnEditorConfird, CloseSoldierSelectPanel, OnekeyArmy, OnOKClicked, OnClose));

namespace {

using namespace TabtoyLoaderExtension;

constexpr float SnapSeconds = 0.1F;
// A press becomes a drag once the finger has gone this share of a cell's width.
constexpr float DragShare = 0.8F;
// Bounds the search in FindFreePoint. Cells outside the grid count too, so the search ends even
// when the whole field is taken.
constexpr int MostCandidates = 1000;

Ref<Sprite> HeadOf(const Ref<HeroDefine>& hero) {
    return hero ? UIUtils::GetIconByString(hero->headIcon) : nullptr;
}

}  // namespace

// An element.

void VantorArmyFormationElem::UpdateData(int hero, int soldier, int count) {
    // The ids are kept beside the pictures because the window finds a hero's record, and its
    // element on the field, by heroId.
    heroId = hero;
    soldierId = soldier;
    soldierNum_ = count;
    const Ref<HeroDefine> row = ToHeroDefine.Find(hero);
    HeroHead::ShowOrEmpty(HeroIconBg, HeroIcon, row);
    soldierNum->SetText(std::to_string(count));
    const Ref<SoldierDefine> type = ToSoldierDefine.Find(soldier);
    // A soldier id without a row hides the type picture, while the count text is set either way.
    // The guide's soldier fact relies on this to tell elements with soldiers from those without.
    SoldierType->node()->SetActive(type != nullptr);
    if (type) {
        SoldierType->SetSprite(Soldier::GetSoldierSpriteByType(type->type));
    }
}

void VantorArmyFormationElem::OnClick() {
    // TouchEnd calls this for a tap after SnapTo, when state is already Snapping, so that state
    // must pass here; a click in the middle of a drag is dropped.
    if (!window || window->state == VantorArmyFormationWindow::Dragging) {
        return;
    }
    window->PlaceSoldierPanel(node()->Position());
    window->OpenSoldierSelectPanel(heroId);
}

// A soldier cell.

void VantorArmySoldierItem::OnClick() {
    if (window) {
        // This rebuilds the whole list of cells, the clicked one included, so nothing of this cell
        // should be used after the call.
        window->SetSelectedSoldierId(soldierID);
    }
}

// The window.

void VantorArmyFormationWindow::AnswerGuideFacts() {
    // The answers look the window up each time they are asked and hold no handle to it, so they
    // stay valid while it is closed and when it is opened again.
    const auto open = [] { return UIManager::Instance().FindWindow<VantorArmyFormationWindow>(); };
    facts::vantorFormationOpen.Answer(Unowned([open] { return open() != nullptr; }));
    facts::vantorFormationHeroPlaced.Answer(Unowned([open] {
        const Handle<VantorArmyFormationWindow> window = open();
        return window && window->LeftPool &&
               window->LeftPool->GetInUseList().Exists([](const auto& row) {
                   return row && row->node()->ActiveInHierarchy() &&
                          row->inFormationPanel->ActiveInHierarchy();
               });
    }));
    // Answers with the count on the first visible element that shows a soldier type, and with no
    // value when the window is closed or no element shows one. A count text that does not parse
    // reads as 0.
    facts::vantorFormationSoldiers.Answer(Unowned([open]() -> std::optional<int> {
        const Handle<VantorArmyFormationWindow> window = open();
        if (!window || !window->Pool) {
            return std::nullopt;
        }
        for (const Handle<VantorArmyFormationElem>& elem : window->Pool->GetInUseList()) {
            if (elem && elem->node()->ActiveInHierarchy() &&
                elem->SoldierType->node()->ActiveInHierarchy()) {
                return TryParseInt(elem->soldierNum->Text()).value_or(0);
            }
        }
        return std::nullopt;
    }));
}

void VantorArmyFormationWindow::OpenWindow(int armyId) {
    if (const auto window = UIManager::Instance().OpenWindow<VantorArmyFormationWindow>(PopUp)) {
        window->Open(armyId);
    }
}

// Clears the selection and the drag mark and hides the soldier panel before the lists are filled,
// so nothing from an earlier army shows through.
void VantorArmyFormationWindow::Open(int armyId) {
    selectedSoldierId_ = -1;
    dragFromLeft = false;
    soldierPanel->SetActive(false);
    ShowLeft(armyId);
}

void VantorArmyFormationWindow::ShowLeft(int armyId) {
    List<Ref<wire::HeroesWarHeroInfo>> heroes;
    List<Ref<wire::KeyValue>> idle;
    // In test mode both lists are made up from the config tables with random values, and the
    // manager is not asked at all.
    if (isTest) {
        const auto& rows = TabtoyLoader::Config().Hero;
        for (int i = 0; i < 10 && !rows.IsEmpty(); ++i) {
            const Ref<HeroDefine>& row = rows[Random::Range(0, rows.Count())];
            heroes.Add(Share(
                wire::HeroesWarHeroInfo{.heroId = row->id,
                                        .power = 1999,
                                        .armyId = Random::Range(0, 3),
                                        .pos = Random::Range(0, 9) + Random::Range(0, 5) * 1000,
                                        .troopNum = Random::Range(100, 10000)}));
        }
        for (const Ref<SoldierDefine>& row : TabtoyLoader::Config().Soldier) {
            if (!CommonUtils::IsNullOrAllSpace(row->battleModel)) {
                idle.Add(Share(wire::KeyValue{.key = row->id, .vue = Random::Range(0, 100000)}));
            }
        }
    } else {
        VantorManager& manager = Manager<VantorManager>();
        if (manager.Vn_WarHeros) {
            heroes = manager.Vn_WarHeros->heros.Where(
                [](const Ref<wire::HeroesWarHeroInfo>& hero) { return hero != nullptr; });
        }
    }
    // The records are copied because the soldier panel and the one-key army write into them;
    // closing the window without sending leaves the manager's own records as they were.
    leftHeroList = DeepCopyHeroList(heroes);
    soldierNumDic.Clear();
    for (const Ref<SoldierDefine>& row : TabtoyLoader::Config().Soldier) {
        if (!CommonUtils::IsNullOrAllSpace(row->battleModel)) {
            // Each soldier type with a battle model gets an entry of 0 first. SetSoldiersToDic
            // accepts just the ids already present, so this loop must run before the counts are
            // filled in.
            soldierNumDic.TryAdd(row->id, 0);
        }
    }
    if (isTest) {
        SetSoldiersToDic(idle);
    } else {
        ReSuitSoldierNum();
    }
    thisArmyId = armyId;
    // ShowRight fills placed_ before its first wait, and RefreshLeft reads placed_ to mark the
    // rows, so the two must stay in this order.
    ShowRight(armyId);
    RefreshLeft(armyId, leftHeroList);
}

// Counts replace the stored ones and are not added to them, so an id that comes twice keeps its
// last count. An id without an entry is logged and left out.
void VantorArmyFormationWindow::SetSoldiersToDic(const List<Ref<wire::KeyValue>>& soldiers) {
    for (const Ref<wire::KeyValue>& pair : soldiers) {
        if (!pair) {
            continue;
        }
        if (soldierNumDic.ContainsKey(pair->key)) {
            soldierNumDic.Set(pair->key, pair->vue);
        } else {
            Log::Error(Format("no soldier id =={0}", pair->key));
        }
    }
}

void VantorArmyFormationWindow::ReSuitSoldierNum() {
    // Without the main panel's data the counts stay as they are, which after ShowLeft means zero
    // for each type.
    if (const Ref<wire::KC_HeroesWarMain>& main = Manager<VantorManager>().Vn_WarMain) {
        SetSoldiersToDic(main->soldsShi);
    }
}

// Copies field by field, so a field added to the record has to be added here as well to reach the
// window. The list must hold no null entries; ShowLeft filters them out beforehand.
List<Ref<wire::HeroesWarHeroInfo>> VantorArmyFormationWindow::DeepCopyHeroList(
    const List<Ref<wire::HeroesWarHeroInfo>>& list) {
    return list.Select([](const Ref<wire::HeroesWarHeroInfo>& hero) {
        return Share(wire::HeroesWarHeroInfo{.heroId = hero->heroId,
                                             .power = hero->power,
                                             .armyId = hero->armyId,
                                             .soldId = hero->soldId,
                                             .soldNum = hero->soldNum,
                                             .pos = hero->pos,
                                             .troopNum = hero->troopNum});
    });
}

Ref<wire::HeroesWarHeroInfo> VantorArmyFormationWindow::HeroOf(int heroId) const {
    return leftHeroList.Find(
        [heroId](const Ref<wire::HeroesWarHeroInfo>& hero) { return hero->heroId == heroId; });
}

// Fills one row per hero, in the order of the list, and works out each row's state from the hero's
// armyId and from placed_. It has to be called again whenever an element is taken or returned, or
// the rows keep their old marks.
void VantorArmyFormationWindow::RefreshLeft(int armyId,
                                            const List<Ref<wire::HeroesWarHeroInfo>>& heroes) {
    thisArmyId = armyId;
    if (!LeftPool) {
        LeftPool.emplace(leftHeroMod);
        leftHeroMod->node()->SetActive(false);
    }
    HashSet<int> placed;
    // Membership is read from the field and not from armyId: a hero of this army that was dragged
    // off is free again, and one just dragged on counts as placed.
    for (const Handle<VantorArmyFormationElem>& elem : placed_) {
        placed.Add(elem->heroId);
    }
    leftRows_ = LeftPool->ContentList(heroes.Count());
    for (int i = 0; i < heroes.Count(); ++i) {
        const Handle<VantorArmyFormationHero>& row = leftRows_[i];
        const Ref<wire::HeroesWarHeroInfo>& hero = heroes[i];
        const Ref<HeroDefine> define = ToHeroDefine.Find(hero->heroId);
        row->data = hero;
        row->icon->SetSprite(HeadOf(define));
        row->nameTxt->SetText(define ? UIUtils::GetColoredNameOfHero(define) : "");
        row->iconBg->SetSprite(UIUtils::GetItemIconBgByQuatity(define ? define->grade : 1));
        row->ArmyTxt->SetText(Format(Localized(Texts::InArmyNumber), hero->armyId));
        // An armyId of 0 means in no army. With armyId 2 open, a hero of army 1 is masked as being
        // elsewhere, while heroes of army 0 or 2 depend on whether they stand on the field.
        const bool other = hero->armyId != 0 && hero->armyId != armyId;
        const bool here = !other && placed.Contains(hero->heroId);
        row->state = other  ? VantorArmyFormationHero::InOtherArmy
                     : here ? VantorArmyFormationHero::Placed
                            : VantorArmyFormationHero::Free;
        row->inOtherArmy->SetActive(other);
        row->mask->SetActive(other || here);
        row->inFormationPanel->SetActive(here);
    }
}

// Hands out an element and enters it in placed_ at once, so placed_ matches the elements in use.
// Callers still have to fill in its hero, cell and position.
Handle<VantorArmyFormationElem> VantorArmyFormationWindow::TakeElem() {
    if (!Pool) {
        Pool.emplace(elemMod);
        elemMod->node()->SetActive(false);
    }
    const Handle<VantorArmyFormationElem> elem = Pool->Get(true);
    elem->window = this;
    // A recycled element may come back with another scale, so it is set to 1 here.
    elem->node()->SetLocalScale(1);
    placed_.Add(elem);
    return elem;
}

// Leaves placed_ and the pool together; an element recycled without the removal would still be
// sent with the army and still block its cells.
void VantorArmyFormationWindow::ReturnElem(const Handle<VantorArmyFormationElem>& elem) {
    placed_.Remove(elem);
    Pool->Recycle(elem);
}

void VantorArmyFormationWindow::ReturnAllElems() {
    if (Pool) {
        Pool->RecycleAll();
    }
    placed_.Clear();
}

// Rebuilds the field from the records whose armyId matches, then waits for the layout before it
// positions anything. The elements are in placed_ before the wait, but have their places just
// after it.
Task<> VantorArmyFormationWindow::ShowRight(int armyId) {
    ReturnAllElems();
    state = Idle;
    lastFrameTouched = false;
    // The elements were all recycled above, so a drag in progress must be forgotten, or Update
    // would go on moving an element that is back in the pool.
    inDraggingElem = nullptr;
    List<Handle<VantorArmyFormationElem>> shown;
    for (const Ref<wire::HeroesWarHeroInfo>& hero : leftHeroList) {
        if (hero->armyId != armyId) {
            continue;
        }
        const Handle<VantorArmyFormationElem> elem = TakeElem();
        const IntPair at = PosIdToPosition(hero->pos);
        // A stored place outside the grid is pulled to the nearest usable cell. The edges
        // themselves are not used: with 10 columns x runs from 1 to 9.
        elem->x = std::clamp(at.x, 1, armyPanelXNum - 1);
        elem->y = std::clamp(at.y, 1, armyPanelYNum - 1);
        elem->UpdateData(hero->heroId, hero->soldId, hero->soldNum);
        shown.Add(elem);
    }
    const Handle<VantorArmyFormationWindow> self = this;
    // The corner markers have their places once the layout has run.
    co_await Wait::EndOfFrame(node());
    // The window may be gone after the wait, and its members must not be touched then.
    if (!self) {
        co_return;
    }
    ReadEdges();
    // The dots are created once, but placed on each call, since the panel's edges may have moved
    // in between.
    if (dots_.IsEmpty()) {
        gridDot->SetActive(false);
        for (int y = 1; y < armyPanelYNum; ++y) {
            for (int x = 1; x < armyPanelXNum; ++x) {
                dots_.Add(Instantiate(gridDot, gridDot->Parent()));
            }
        }
    }
    for (int i = 0; i < dots_.Count(); ++i) {
        dots_[i]->SetActive(true);
        // Turns the running index into a cell, row by row from the bottom. With 10 columns there
        // are 9 dots to a row, so index 12 gives x = 12 % 9 + 1 = 4 and y = 12 / 9 + 1 = 2.
        dots_[i]->SetPosition(
            GridPosition(i % (armyPanelXNum - 1) + 1, i / (armyPanelXNum - 1) + 1));
    }
    for (const Handle<VantorArmyFormationElem>& elem : shown) {
        // During the wait the field may have been emptied or rebuilt, so elements no longer placed
        // are skipped.
        if (!elem || !placed_.Contains(elem)) {
            continue;
        }
        const Vector3 from = leftPanelLeftTop->Position();
        // The elements start at the corner of the hero list and glide from there to their cells.
        elem->node()->SetPosition({from.x, from.y, plane_});
        Tweens::Move(elem->node(), GridPosition(elem->x, elem->y), SnapSeconds);
    }
}

// The soldier panel.

void VantorArmyFormationWindow::OpenSoldierSelectPanel(int heroId) {
    selectedSoldierId_ = -1;
    // This is the record in leftHeroList itself and not a copy, so what OnEditorConfird writes is
    // what BuildArmyMessage later reads.
    inEditorHeroData = HeroOf(heroId);
    if (!inEditorHeroData) {
        return;
    }
    soldierMaxTxt->SetText(Format(Localized(Texts::TroopCapacity), inEditorHeroData->troopNum));
    int preselected = -1;
    if (inEditorHeroData->soldId >= 1 && inEditorHeroData->soldNum >= 1) {
        preselected = inEditorHeroData->soldId;
    } else {
        for (const auto& [id, count] : soldierNumDic) {
            if (count > 0) {
                preselected = id;
                break;
            }
        }
    }
    Log::Info(Format("preselected soldier {0}", preselected));
    if (preselected < 1) {
        UIUtils::SimpleTips(Localized(Texts::NoSoldiersFree), 0.6F, 1.2F);
        return;
    }
    soldierPanel->SetActive(true);
    UIUtils::OutBounce(soldierPanel);
    SetSelectedSoldierId(preselected);
}

// Draws the cells anew with the given type marked, and sets the amount to the most the hero can
// take. It needs inEditorHeroData, which OpenSoldierSelectPanel sets first.
void VantorArmyFormationWindow::SetSelectedSoldierId(int id) {
    selectedSoldierId_ = id;
    if (!soldierPool) {
        soldierPool.emplace(sodlierMod);
        sodlierMod->node()->SetActive(false);
    }
    soldierPool->RecycleAll();
    if (!inEditorHeroData) {
        return;
    }
    for (const auto& [soldier, free] : soldierNumDic) {
        // The soldiers the hero already holds were taken out of the free count, so they are added
        // back for its own choice. With 300 free and 200 held, 500 are on offer.
        const int available =
            free + (soldier == inEditorHeroData->soldId ? inEditorHeroData->soldNum : 0);
        if (available < 1) {
            continue;
        }
        const Ref<SoldierDefine> row = ToSoldierDefine.Find(soldier);
        const Handle<VantorArmySoldierItem> cell = soldierPool->Get(true);
        cell->window = this;
        cell->soldierID = soldier;
        cell->selectObj->SetActive(soldier == id);
        cell->soldierNameTxt->SetText(row ? Localized(row->nameId) : "");
        cell->soldierNumTxt->SetText(std::to_string(available));
        cell->soldierIcon->SetSprite(row ? UIUtils::GetIconByString(row->iconName) : nullptr);
        cell->soldierIconBg->SetSprite(row ? UIUtils::GetSoldierIconBgByConfig(row) : nullptr);
        if (soldier == id) {
            // The hero's capacity limits the amount: of 500 available, a hero with a troopNum of
            // 400 gets 400.
            const int capped = std::min(available, inEditorHeroData->troopNum);
            selectedSoldierNum = capped;
            numInput->Set(0, capped, this, capped, 1);
        }
    }
}

void VantorArmyFormationWindow::OnEditorConfird() {
    if (!inEditorHeroData) {
        CloseSoldierSelectPanel();
        return;
    }
    const int oldId = inEditorHeroData->soldId;
    const int oldNum = inEditorHeroData->soldNum;
    inEditorHeroData->soldId = selectedSoldierId_;
    inEditorHeroData->soldNum = selectedSoldierNum;
    // The old soldiers go back before the new ones are taken, so keeping the same type works too:
    // 300 free plus 200 held minus 400 chosen leaves 100. A soldId of 0 means there is nothing to
    // give back.
    if (oldId != 0) {
        soldierNumDic.Set(oldId, soldierNumDic.GetOr(oldId) + oldNum);
    }
    soldierNumDic.Set(selectedSoldierId_,
                      soldierNumDic.GetOr(selectedSoldierId_) - selectedSoldierNum);
    if ((oldId != 0 && soldierNumDic.GetOr(oldId) < 0) ||
        soldierNumDic.GetOr(selectedSoldierId_) < 0) {
        Log::Error("士兵数量小于零!");
    }
    // The elements keep their own copy of type and count for display, so the hero's element has to
    // be told of the change.
    for (const Handle<VantorArmyFormationElem>& elem : placed_) {
        if (elem->heroId == inEditorHeroData->heroId) {
            elem->UpdateData(elem->heroId, inEditorHeroData->soldId, inEditorHeroData->soldNum);
        }
    }
    CloseSoldierSelectPanel();
}

void VantorArmyFormationWindow::CloseSoldierSelectPanel() { soldierPanel->SetActive(false); }

void VantorArmyFormationWindow::PlaceSoldierPanel(Vector3 at) {
    // The panel is put in place first because its corners can be measured just where it stands;
    // the shift is then worked out from them.
    soldierPanel->SetPosition(at);
    // Moved back inside the list and the field where it would stand out of them.
    Vector2 low{std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest()};
    for (const Vector3& corner : soldierPanel->WorldCorners()) {
        low = glm::min(low, Vector2(corner));
        high = glm::max(high, Vector2(corner));
    }
    const Vector2 areaLow{leftPanelLeftTop->Position().x, armyPanelRightBottom->Position().y};
    const Vector2 areaHigh{armyPanelRightBottom->Position().x, leftPanelLeftTop->Position().y};
    // Gives the distance that brings a span back inside its range, or 0 if it fits. A panel from
    // 900 to 1100 in an area from 0 to 1000 moves by -100. If both ends stick out, the low end is
    // the one aligned.
    const auto shift = [](float lo, float hi, float from, float to) {
        return lo < from ? from - lo : hi > to ? to - hi : 0.0F;
    };
    soldierPanel->SetPosition(at + Vector3(shift(low.x, high.x, areaLow.x, areaHigh.x),
                                           shift(low.y, high.y, areaLow.y, areaHigh.y), 0));
}

// One-key army.

void VantorArmyFormationWindow::OnekeyArmy() {
    ReturnAllElems();
    for (const Ref<wire::HeroesWarHeroInfo>& hero : leftHeroList) {
        if (hero->armyId != 0 && hero->armyId != thisArmyId) {
            continue;
        }
        hero->armyId = 0;
        // Heroes with armyId 0 are included because one dragged on by hand may hold soldiers
        // already; without giving them back, those would be missing from the stock shared out
        // below.
        if (hero->soldId != 0) {
            soldierNumDic.Set(hero->soldId, soldierNumDic.GetOr(hero->soldId) + hero->soldNum);
        }
        hero->soldNum = 0;
        hero->soldId = 0;
    }
    List<Ref<wire::HeroesWarHeroInfo>> candidates = leftHeroList.Where(
        [](const Ref<wire::HeroesWarHeroInfo>& hero) { return hero->armyId == 0; });
    candidates.Sort([](const Ref<wire::HeroesWarHeroInfo>& a,
                       const Ref<wire::HeroesWarHeroInfo>& b) { return a->power > b->power; });
    const int taken = std::min(MostPlaced, candidates.Count());
    if (taken == 0) {
        UIUtils::SimpleTips(Localized(Texts::NoSoldiersFree), 0.6F, 1.2F);
    }
    int c = 0;
    for (int i = 0; i < taken; ++i) {
        const Ref<wire::HeroesWarHeroInfo>& hero = candidates[i];
        int best = 0;
        int most = 0;
        // The stock is looked through again for each hero, since the last one changed it. With 500
        // of one type and 800 of another and two heroes of capacity 600, the first takes 600 of
        // the second type and leaves 200, and the next takes the 500 of the first.
        for (const auto& [soldier, free] : soldierNumDic) {
            // On equal counts the later type wins.
            if (free > 0 && free >= most) {
                best = soldier;
                most = free;
            }
        }
        if (best == 0) {
            // With no soldiers left the hero stays out of the army, and c does not move on, so no
            // column is left empty for it.
            continue;
        }
        hero->soldId = best;
        hero->soldNum = std::min(most, hero->troopNum);
        soldierNumDic.Set(best, most - hero->soldNum);
        hero->armyId = thisArmyId;
        // Columns go 1, 3, 5 and so on. Two columns apart is enough for the spacing FindFreePoint
        // asks for, whatever row is drawn.
        hero->pos = PositionToPosId({2 * c + 1, Random::Range(1, 5)});
        ++c;
    }
    if (taken > 0 && c == 0) {
        UIUtils::SimpleTips(Localized(Texts::NoSoldiersFree), 0.6F, 1.2F);
    }
    // ShowRight picks up the heroes whose armyId was just set, so it has to come after the loop
    // and before the rows are marked.
    ShowRight(thisArmyId);
    RefreshLeft(thisArmyId, leftHeroList);
}

wire::CK_HeroesWarArmy VantorArmyFormationWindow::BuildArmyMessage() const {
    wire::CK_HeroesWarArmy message{.armyId = thisArmyId};
    // The cell comes from the element, because a drag changes the element's x and y but not the
    // record's pos. The soldiers come from the record, with the element's own values used if no
    // record is found.
    for (const Handle<VantorArmyFormationElem>& elem : placed_) {
        const Ref<wire::HeroesWarHeroInfo> hero = HeroOf(elem->heroId);
        message.heros.Add(
            Share(wire::HeroesWarHeroInfo{.heroId = elem->heroId,
                                          .soldId = hero ? hero->soldId : elem->soldierId,
                                          .soldNum = hero ? hero->soldNum : elem->soldierNum_,
                                          .pos = PositionToPosId({elem->x, elem->y})}));
    }
    return message;
}

Task<> VantorArmyFormationWindow::OnOKClicked() {
    if (placed_.IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::FormationEmpty), 0.6F, 1.2F);
        co_return;
    }
    // Held across the send, so that a window closed in the meantime is not finished again.
    const Handle<VantorArmyFormationWindow> self = this;
    wire::CK_HeroesWarArmy message = BuildArmyMessage();
    co_await Manager<VantorManager>().Send_CK_HeroesWarArmy(message.armyId,
                                                            std::move(message.heros));
    if (self) {
        FinishWindow();
    }
}

// The grid.

IntPair VantorArmyFormationWindow::PosIdToPosition(int posId) {
    return {posId % 1000 + 1, posId / 1000 + 1};
}

int VantorArmyFormationWindow::PositionToPosId(IntPair position) {
    return (position.y - 1) * 1000 + (position.x - 1);
}

// All four edges count as inside. World y grows upwards, so boxTop must be the larger value.
bool VantorArmyFormationWindow::IsInBox(Vector3 point, float boxLeft, float boxRight, float boxTop,
                                        float boxBottom) {
    return boxLeft <= point.x && point.x <= boxRight && boxBottom <= point.y && point.y <= boxTop;
}

// Returns base if it is free, else the first free cell on square rings of growing distance around
// it. A cell is free if it lies in the grid and no other element is on it or on one of its eight
// neighbours. If the limit is reached first, base is returned even though it is taken.
IntPair VantorArmyFormationWindow::FindFreePoint(const List<IntPair>& others, IntPair base,
                                                 int xNum, int yNum) {
    int generated = 0;
    const auto free = [&](int x, int y) {
        ++generated;
        if (x < 1 || x > xNum - 1 || y < 1 || y > yNum - 1) {
            return false;
        }
        return !others.Exists([&](const IntPair& other) {
            return std::abs(other.x - x) <= 1 && std::abs(other.y - y) <= 1;
        });
    };
    if (free(base.x, base.y)) {
        return base;
    }
    for (int k = 1; generated < MostCandidates; ++k) {
        // Ring k holds 8k cells: the upper row with its corners, the right side, the lower row,
        // then the left side. With base (3, 3) taken, ring 1 touches it throughout, and ring 2
        // begins with (1, 5), which is far enough away if the grid reaches there.
        List<IntPair> ring;
        for (int x = base.x - k; x <= base.x + k; ++x) {
            ring.Add({x, base.y + k});
        }
        for (int y = base.y - k + 1; y <= base.y + k - 1; ++y) {
            ring.Add({base.x + k, y});
        }
        for (int x = base.x - k; x <= base.x + k; ++x) {
            ring.Add({x, base.y - k});
        }
        for (int y = base.y - k + 1; y <= base.y + k - 1; ++y) {
            ring.Add({base.x - k, y});
        }
        for (const IntPair& candidate : ring) {
            if (generated >= MostCandidates) {
                break;
            }
            if (free(candidate.x, candidate.y)) {
                return candidate;
            }
        }
    }
    return base;
}

// Cells lie on the grid lines, counted from the left and bottom edges: with left at 100 and a cell
// width of 50, x = 3 lies at 250. ReadEdges must have run first.
Vector3 VantorArmyFormationWindow::GridPosition(int x, int y) const {
    return {left + CellWidth() * static_cast<float>(x),
            bottom + CellHeight() * static_cast<float>(y), plane_};
}

void VantorArmyFormationWindow::ReadEdges() {
    left = armyPanelLeftTop->Position().x;
    right = armyPanelRightBottom->Position().x;
    top = armyPanelLeftTop->Position().y;
    bottom = armyPanelRightBottom->Position().y;
    plane_ = armyPanelLeftTop->Position().z;
}

// Touches.

void VantorArmyFormationWindow::Update() {
    // Touches are not read while an element glides to its cell. A finger put down meanwhile is
    // taken as a new touch once state is Idle again, as lastFrameTouched is still false.
    if (state == Snapping || !touchablePanel) {
        return;
    }
    ReadEdges();
    const Vector3 at = touchablePanel->InTouchPos;
    touchPos = {at.x, at.y, plane_};
    const bool touched = touchablePanel->OnTouched;
    if (touched) {
        if (!lastFrameTouched) {
            TouchStart();
        } else if (inDraggingElem && (state == Pressed || state == Dragging)) {
            if (state == Pressed) {
                // The element's place plus the grip offset gives the point where the finger went
                // down. With a cell width of 100 the press turns into a drag at a distance of 80.
                const Vector3 down = startDragElemPos + startDragElemLocalPos;
                const float dx = touchPos.x - down.x;
                const float dy = touchPos.y - down.y;
                if (std::sqrt(dx * dx + dy * dy) >= DragShare * CellWidth()) {
                    state = Dragging;
                    inDraggingElem->node()->SetLocalScale(1);
                }
            }
            // The element follows the finger during a press as well, keeping the offset at which
            // it was gripped so that it does not jump. TouchEnd puts it back if no drag came of
            // it.
            inDraggingElem->node()->SetPosition(touchPos - startDragElemLocalPos);
        }
    } else if (lastFrameTouched) {
        TouchEnd();
    }
    lastFrameTouched = touched;
}

// Looks for an element under the finger first, and for a free row of the hero list after that. An
// element on the field starts as Pressed, since it may be a tap; a hero from the list is dragged
// at once.
void VantorArmyFormationWindow::TouchStart() {
    if (state != Idle) {
        return;
    }
    for (const Handle<VantorArmyFormationElem>& elem : placed_) {
        if (IsInBox(touchPos, elem->leftTop->Position().x, elem->rightBotton->Position().x,
                    elem->leftTop->Position().y, elem->rightBotton->Position().y)) {
            state = Pressed;
            inDraggingElem = elem;
            startDragElemPos = elem->node()->Position();
            startDragElemLocalPos = touchPos - startDragElemPos;
            break;
        }
    }
    // A full field takes no more heroes from the list, though the ones on it can still be moved.
    if (!inDraggingElem && placed_.Count() < MostPlaced) {
        for (const Handle<VantorArmyFormationHero>& row : leftRows_) {
            if (row->state != VantorArmyFormationHero::Free ||
                !IsInBox(touchPos, row->leftTop->Position().x, row->rightBottom->Position().x,
                         row->leftTop->Position().y, row->rightBottom->Position().y)) {
                continue;
            }
            const Handle<VantorArmyFormationElem> elem = TakeElem();
            // A hero taken off the field keeps its soldiers in its record, so it shows them again
            // when dragged back on.
            elem->UpdateData(row->heroId(), row->data->soldId, row->data->soldNum);
            const Vector3 from = row->node()->Position();
            elem->node()->SetPosition({from.x, from.y, plane_});
            startDragElemPos = elem->node()->Position();
            startDragElemLocalPos = touchPos - startDragElemPos;
            state = Dragging;
            dragFromLeft = true;
            inDraggingElem = elem;
            // TakeElem has put the hero into placed_, so its row is now marked as placed. This
            // call also replaces leftRows_, the list being looped over, so the loop has to end
            // right after it.
            RefreshLeft(thisArmyId, leftHeroList);
            break;
        }
    }
    if (inDraggingElem) {
        // Drawn last among its siblings, the gripped element stays on top of the others.
        inDraggingElem->node()->SetAsLastSibling();
    }
}

void VantorArmyFormationWindow::TouchEnd() {
    const Handle<VantorArmyFormationElem> elem = inDraggingElem;
    if (state == Dragging && elem) {
        // The drop is judged by where the element stands, not by the finger.
        const Vector3 p = touchPos - startDragElemLocalPos;
        // Rounds to the nearest cell and keeps it inside the grid. With left at 100 and a cell
        // width of 50, p.x = 270 gives 3.4 and so column 3.
        const IntPair base{std::clamp(static_cast<int>(std::lround((p.x - left) / CellWidth())), 1,
                                      armyPanelXNum - 1),
                           std::clamp(static_cast<int>(std::lround((p.y - bottom) / CellHeight())),
                                      1, armyPanelYNum - 1)};
        List<IntPair> others;
        for (const Handle<VantorArmyFormationElem>& other : placed_) {
            // The dragged element is in placed_ too and must be left out, or its old cell would
            // block it from being put down on or beside it.
            if (other != elem) {
                others.Add({other->x, other->y});
            }
        }
        const IntPair point = FindFreePoint(others, base, armyPanelXNum, armyPanelYNum);
        elem->x = point.x;
        elem->y = point.y;
        if (IsInBox(p, leftPanelLeftTop->Position().x, leftPanelRightBottom->Position().x,
                    leftPanelLeftTop->Position().y, leftPanelRightBottom->Position().y)) {
            ReturnElem(elem);
            state = Idle;
            RefreshLeft(thisArmyId, leftHeroList);
        } else {
            SnapTo(elem, GridPosition(point.x, point.y));
            // A hero new to the field is asked for its soldiers right away, while one just moved
            // is not. The panel goes to the target cell, as the element is still on its way there.
            if (dragFromLeft) {
                PlaceSoldierPanel(GridPosition(point.x, point.y));
                OpenSoldierSelectPanel(elem->heroId);
            }
        }
    } else if (state == Pressed && elem) {
        SnapTo(elem, startDragElemPos);
        // A press that never became a drag is a tap on the element.
        elem->OnClick();
    }
    inDraggingElem = nullptr;
    dragFromLeft = false;
}

void VantorArmyFormationWindow::SnapTo(const Handle<VantorArmyFormationElem>& elem, Vector3 to) {
    // Blocks Update until the move ends after 0.1 seconds; its completion sets state back to Idle
    // and lets touches through again.
    state = Snapping;
    elem->node()->SetLocalScale(1);
    Tweens::Move(elem->node(), to, SnapSeconds)->OnComplete(Action<>(this, [this] {
        state = Idle;
    }));
}

}  // namespace r47
