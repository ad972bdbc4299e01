/*
 * Shows one army slot and turns taps on it into orders. SetData takes each army record, picks the
 * blocks and texts for its state, and starts a countdown while the army marches; in between, the
 * manager's progress event refreshes just the head picture and the troop bar. Taps pass through
 * TakeTap, which offers an unchosen cell to the callback given to Init and lets a tap act when the
 * cell is already chosen. One timer handle serves the cell, so SetData and SetState_AddTeam stop
 * it before they show something new.
 */
#include "game/vantor/windows/vn_queue.h"

#include <cmath>

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/heroes/hero_head.h"
#include "game/vantor/season/vantor_army_formation_window.h"
#include "game/vantor/vantor_manager.h"
#include "game/vantor/war_map_manager.h"
#include "texts/vantor.h"
#include "ui/framework/msg_window.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(VnQueue, Component,
              Fields(obj_eff, obj_hero, obj_progress, obj_paush, obj_addspeed, img_add, text_add,
                     obj_buzhen, obj_addteam, img_haedbg, img_haed, img_progress, img_state,
                     obj_info, text_info),
              Optional(armyId),
              Methods(OnClickSelf, OnClickHead, OnPaush, OnAddSpeed, OnBuzhen, OnAddTeam));

namespace {

using namespace TabtoyLoaderExtension;

Handle<VantorManager> Season() { return FindManager<VantorManager>(); }

// The pictures of the states carry no words, and so no variant for a language.
Ref<Sprite> StateSprite(std::string_view name) { return AC_UI::GetAssetFromUI<Sprite>(name); }

std::string CityName(int cityId) {
    const Ref<HeroesWarCityDefine> row = ToHeroesWarCityDefine.Find(cityId);
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

// The item and amount of one load gathered in the city.
Ref<IntPair> CityLoad(int cityId) {
    const Ref<HeroesWarCityDefine> row = ToHeroesWarCityDefine.Find(cityId);
    return row ? ParseExcelStringTool::ToVec2(row->resGet) : nullptr;
}

std::string ItemName(int itemId) {
    const Ref<ItemDefine> row = ToItemDefine.Find(itemId);
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

std::int64_t Now() { return UIUtils::ClientTimeMillisecond(); }

}  // namespace

void VnQueue::OnEnable() {
    if (const Handle<VantorManager> season = Season()) {
        Listen(season->UpdateUI_QueueProgress, &VnQueue::OnUpdateProgress);
    }
}

// Enabling the cell does not start the countdown again; the next SetData does.
void VnQueue::OnDisable() { TimerExtension::TryKill(timer_); }

void VnQueue::Init(Action<int> selectCall) {
    selectCall_ = std::move(selectCall);
    if (msgWin) {
        msgWin->FinishWindow();
        msgWin = nullptr;
    }
}

void VnQueue::SetSelected(bool selected) {
    selected_ = selected;
    if (obj_eff) {
        obj_eff->SetActive(selected);
    }
}

void VnQueue::SetData(const Ref<wire::HeroesWarArmyInfo>& info, std::int64_t speedStartTime) {
    // A countdown of the former state would go on writing to text_add.
    TimerExtension::TryKill(timer_);
    armyInfo = info;
    OnUpdateProgress();
    if (!info) {
        SetState_AddTeam();
        return;
    }
    // The common layout comes first; the formation layout below overrides it for an army at home
    // or resupplying.
    SetState_Full(info->state);
    const Handle<VantorManager> season = Season();
    switch (info->state) {
    case Stationed:
        if (season && season->Vn_WarMain && info->cityId == season->Vn_WarMain->campCityId) {
            SetState_Buzhen(false);
        } else {
            img_state->SetSprite(StateSprite("vantor_zhushou"));
            text_info->SetText(CityName(info->cityId));
        }
        break;
    case Gathering: {
        img_state->SetSprite(StateSprite("vantor_caiji"));
        const Ref<IntPair> load = CityLoad(info->cityId);
        text_info->SetText(CityName(info->cityId) + " " + (load ? ItemName(load->x) : ""));
        break;
    }
    case Marching:
        img_state->SetSprite(StateSprite("vantor_xingjun"));
        ShowSpeedUp(speedStartTime);
        break;
    case Transporting: {
        img_state->SetSprite(StateSprite("vantor_yunshu"));
        const Ref<IntPair> load = CityLoad(info->cityId);
        text_info->SetText(load ? ItemName(load->x) + "x" +
                                      std::to_string(CarriedAmount(info->cityId, load->y))
                                : "");
        break;
    }
    case Resupplying:
        SetState_Buzhen(true);
        break;
    default:
        break;
    }
    // PrveCaiji remembers the last state, so the map is told once on entering and once on leaving
    // the gathering, however many records come in between.
    if (info->state == Gathering && !PrveCaiji) {
        WarMapManager::Instance().UpdateCityGater(info->cityId, 1);
        PrveCaiji = true;
    } else if (info->state != Gathering && PrveCaiji) {
        WarMapManager::Instance().UpdateCityGater(info->cityId, 0);
        PrveCaiji = false;
    }
}

// Times are in milliseconds. Once speedStartTime has passed, the speed-up picture shows; before
// that the seconds left do, cut down, so 3500 left reads 3. OnAddSpeed refuses taps by the same
// kind of comparison.
void VnQueue::ShowSpeedUp(std::int64_t speedStartTime) {
    if (speedStartTime < Now()) {
        img_add->SetActive(true);
        text_add->SetActive(false);
        return;
    }
    img_add->SetActive(false);
    text_add->SetActive(true);
    text_add->SetText(std::to_string((speedStartTime - Now()) / 1000));
    timer_ = Timer::EndlessRepeat(1, {this, [this, speedStartTime] {
                                          // Cut toward zero, so the label stays at 0 until a full
                                          // second past the start time, when -1 ends the timer.
                                          const auto left =
                                              static_cast<int>((speedStartTime - Now()) / 1000);
                                          if (left < 0) {
                                              TimerExtension::TryKill(timer_);
                                              return;
                                          }
                                          text_add->SetText(std::to_string(left));
                                      }});
}

// The shares are added, not multiplied. A science value of 2000 counts as 2000 / 10000 = 0.2 and a
// blessing effect of 50 as 50 / 100 = 0.5, so a load of 100 becomes 1.7 * 100 = 170. A share whose
// data is missing adds nothing.
int VnQueue::CarriedAmount(int cityId, int amount) {
    float factor = 1;
    const Handle<VantorManager> season = Season();
    if (season && season->Vn_WarScience && !season->Vn_WarScience->science.IsEmpty()) {
        if (const Ref<wire::HeroesWarScienceOne> last = season->Vn_WarScience->science.Last()) {
            const Ref<HeroesWarScienceDefine> science =
                TabtoyLoader::Config().HeroesWarScience.Find(
                    [&](const Ref<HeroesWarScienceDefine>& row) {
                        return row->id == last->id && row->lv == last->lv;
                    });
            if (const Ref<AdditiveDefine> bonus =
                    science ? ToAdditiveDefine.Find(science->additive) : nullptr) {
                factor = 1 + static_cast<float>(bonus->value) / 10000;
            }
        }
    }
    if (season && season->currentStrategyData) {
        const std::int64_t now = Now();
        const Ref<wire::HWStrategyCity> live =
            season->currentStrategyData->liveTime.Find([&](const Ref<wire::HWStrategyCity>& entry) {
                return entry && entry->cityId == cityId && entry->endTime > now;
            });
        if (live && live->id == 5) {
            const Ref<HeroesWarStrategyDefine> blessing =
                TabtoyLoader::Config().HeroesWarStrategy.Find(
                    [](const Ref<HeroesWarStrategyDefine>& row) { return row->id == 5; });
            if (blessing) {
                factor += static_cast<float>(blessing->effect) / 100;
            }
        }
    }
    // nearbyint follows the rounding mode in force, by default to the nearest whole number with
    // halves to the even one: 2.5 gives 2.
    return static_cast<int>(std::nearbyint(factor * static_cast<float>(amount)));
}

// Sets each block either way, so that none is left over from the former state. On the march the
// halt and speed-up buttons take the place of the text.
void VnQueue::SetState_Full(int state) {
    obj_hero->SetActive(true);
    obj_progress->SetActive(true);
    obj_paush->SetActive(state == Marching);
    obj_addspeed->SetActive(state == Marching);
    obj_info->SetActive(state != Marching);
    img_state->SetActive(true);
    obj_buzhen->SetActive(false);
    obj_addteam->SetActive(false);
}

// Used with the picture for a resupplying army and without it at home. The button's place is set
// in both cases, because the cell may have shown the other one before.
void VnQueue::SetState_Buzhen(bool showstate) {
    obj_hero->SetActive(true);
    obj_progress->SetActive(true);
    obj_paush->SetActive(false);
    obj_addspeed->SetActive(false);
    img_state->SetActive(showstate);
    obj_buzhen->SetActive(true);
    obj_info->SetActive(false);
    obj_addteam->SetActive(false);
    if (showstate) {
        obj_buzhen->SetAnchoredPosition({30, 22});
        img_state->SetSprite(StateSprite("vantor_buji"));
    } else {
        obj_buzhen->SetAnchoredPosition({30, 0});
    }
}

// Can be called without SetData, so it stops the timer itself. With armyInfo null, ArmyState gives
// 0 and a tap on the cell moves no camera.
void VnQueue::SetState_AddTeam() {
    TimerExtension::TryKill(timer_);
    armyInfo = nullptr;
    for (const Handle<Node>& block :
         {obj_hero, obj_progress, obj_paush, obj_addspeed, obj_buzhen, obj_info}) {
        block->SetActive(false);
    }
    img_state->SetActive(false);
    obj_addteam->SetActive(true);
}

// Adds up the soldiers before dividing, so large heroes weigh more: 50 of 100 and 300 of 300 give
// 350 / 400 = 0.875, not the mean 0.75. The sums are 64 bits wide, null heroes are left out, and
// the clamp holds the bar within 0 to 1.
float VnQueue::TroopShare(const List<Ref<wire::HeroesWarHeroInfo>>& heroes) {
    std::int64_t sold = 0;
    std::int64_t troop = 0;
    for (const Ref<wire::HeroesWarHeroInfo>& hero : heroes) {
        if (hero) {
            sold += hero->soldNum;
            troop += hero->troopNum;
        }
    }
    // An army whose heroes lead no one has nothing to show.
    if (troop <= 0) {
        return 0;
    }
    return std::clamp(static_cast<float>(sold) / static_cast<float>(troop), 0.0F, 1.0F);
}

void VnQueue::OnUpdateProgress() {
    const Handle<VantorManager> season = Season();
    if (!armyInfo || !season) {
        return;
    }
    if (const Ref<HeroDefine> head = season->ArmyHeadDic.GetOr(armyId)) {
        HeroHead::Show(img_haedbg, img_haed, head);
    }
    img_progress->SetFillAmount(TroopShare(season->GetHeroesInfo(armyId)));
}

// True means that the tap may act: the manager exists and accepts the click, and the cell was
// already chosen. On an unchosen cell the tap goes to the callback as a choice and ends there, so
// an order takes a further tap. selected_ itself changes through SetSelected.
bool VnQueue::TakeTap() {
    const Handle<VantorManager> season = Season();
    if (!season || !season->CheckClick()) {
        return false;
    }
    if (!selected_) {
        if (selectCall_) {
            selectCall_(armyId);
        }
        return false;
    }
    return true;
}

void VnQueue::OnClickSelf() {
    if (TakeTap() && armyInfo) {
        WarMapManager::Instance().ArmyPositionShow(armyInfo->cityId);
        WarMapManager::Instance().CameraGotoCity(armyInfo->cityId);
    }
}

void VnQueue::OnClickHead() { OnClickSelf(); }

void VnQueue::OnPaush() {
    if (TakeTap()) {
        // The manager is used unchecked, since TakeTap returns true only after finding it.
        Season()->Send_CK_HeroesWarTroopOper(armyId, 1);
    }
}

// Asks the manager for the price, then the player for consent, and sends operation 2 from the
// window's first action. The cell can be destroyed during either wait, so self is taken before the
// first and tested after each.
Task<> VnQueue::OnAddSpeed() {
    if (!TakeTap()) {
        co_return;
    }
    const Handle<VnQueue> self(this);
    const Handle<VantorManager> season = Season();
    if (!season->Vn_ArmyInfo || season->Vn_ArmyInfo->speedStartTime >= Now()) {
        co_return;
    }
    const Ref<wire::KC_HeroesWarSpeedGold> price =
        co_await season->Send_CK_HeroesWarSpeedGold(armyId);
    if (!self || !price || price->armyId == 0) {
        co_return;
    }
    const Handle<MsgWindow> window =
        co_await UIUtils::MsgWindowAsk(Localized(Texts::MarchSpeedUpAsk, price->gold),
                                       {self,
                                        [self] {
                                            if (const Handle<VantorManager> season = Season()) {
                                                season->Send_CK_HeroesWarTroopOper(self->armyId, 2);
                                            }
                                            self->msgWin = nullptr;
                                        }},
                                       {self, [self] { self->msgWin = nullptr; }});
    if (self) {
        // Kept so that Init can close the question; both of the window's actions clear it.
        self->msgWin = window;
    }
}

// Does not ask for armyInfo, so it also serves an empty slot, whose button comes here through
// OnAddTeam.
void VnQueue::OnBuzhen() {
    if (TakeTap()) {
        VantorArmyFormationWindow::OpenWindow(armyId);
    }
}

void VnQueue::OnAddTeam() { OnBuzhen(); }

}  // namespace r47
