/*
 * Draws the lord's idle heroes as a grid of toggles in one group and sends the chosen one to a
 * guild quest. DynamicCall reads the quest's id and fills the grid from the hero manager's list; a
 * cell that goes on reports its hero through its callback, and the window keeps it until SubmitBtn
 * passes its id to Submit. An event about a changed hero builds the grid anew, which moves the
 * choice back to the first idle hero.
 */
#include "game/guild/windows/gang_hero_window.h"

#include "app/language_manager.h"
#include "base/numbers.h"
#include "config/tables/heroes.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "game/common/facts.h"
#include "game/common/heroes/hero_show.h"
#include "game/common/heroes/hero_train_manager.h"
#include "net/wire/heroes.h"
#include "texts/guild.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(EnemyHeroItem, UIGridItemBase, Fields(show, toggle));
using GangHeroWindowData = GangHeroWindow::TransformData;
R47_RECORD(GangHeroWindowData, Fields(submitBtn, noObj, count, group), Optional(title, content));
R47_COMPONENT(GangHeroWindow, WindowBase, Fields(data), Methods(CloseBtn));

void EnemyHeroItem::OnEnable() {
    UIGridItemBase::OnEnable();
    toggle->onValueChanged.Add(WhileEnabled(), [this](bool on) { Select(on); });
}

void EnemyHeroItem::ShowData(const Ref<Hero>& shown, Action<Ref<Hero>> onSelect) {
    hero = shown;
    OnSelect = std::move(onSelect);
    const Ref<HeroDefine>& row = shown ? shown->staticData() : nullptr;
    show->SetHero(row ? row->id : 0,
                  shown && shown->dynamicData() ? shown->dynamicData()->level : 0);
}

// A cell going off reports nothing, so a change within the group gives one call, for the hero now
// chosen.
void EnemyHeroItem::Select(bool b) {
    if (b && OnSelect) {
        OnSelect(hero);
    }
}

void GangHeroWindow::DoEnable() {
    WindowBase::DoEnable();
    data.submitBtn->onClick.Add(WhileEnabled(), [this] { SubmitBtn(); });
    if (const Handle<HeroTrainManager> heroes = FindManager<HeroTrainManager>()) {
        Listen(heroes->oneHeroEvent, &GangHeroWindow::OnHeroInfoChange);
    }
}

void GangHeroWindow::DynamicCall(const List<std::string>& param) {
    WindowBase::DynamicCall(param);
    questId = TryParseInt(param.GetOr(0)).value_or(0);
    SetItems(Manager<HeroTrainManager>().heroList);
}

void GangHeroWindow::SetItems(const List<Ref<Hero>>& datas) {
    const List<Ref<Hero>> idle = datas.Where([](const Ref<Hero>& each) {
        return each && each->dynamicData() && each->dynamicData()->state == wire::HeroState::Idle;
    });
    hero = idle.GetOr(0);
    data.noObj->SetActive(idle.IsEmpty());
    // The callback keeps its own copy of idle, so its indices still fit when a cell is drawn after
    // this call has returned.
    data.count->SetCount(
        idle.Count(), {this, [this, idle](Handle<UIGridItemBase> cell, int i) {
                           const Handle<EnemyHeroItem> item = cell.As<EnemyHeroItem>();
                           if (!item) {
                               return;
                           }
                           item->toggle->SetGroup(data.group);
                           item->ShowData(
                               idle[i], {this, [this](Ref<Hero> chosen) { OnHeroChange(chosen); }});
                           // Silent, because hero already holds the first idle one.
                           item->toggle->SetOnWithoutNotify(i == 0);
                       }});
}

void GangHeroWindow::OnHeroChange(const Ref<Hero>& chosen) { hero = chosen; }

void GangHeroWindow::OnHeroInfoChange(const Ref<Hero>&) {
    SetItems(Manager<HeroTrainManager>().heroList);
}

void GangHeroWindow::SubmitBtn() {
    // The hero alone proves nothing, as it stays set when its toggle goes off; a cell must still
    // be on as well.
    const bool anyOn = data.count->ItemUsed.Exists([](const Handle<Node>& cell) {
        const Handle<EnemyHeroItem> item = cell ? cell->GetComponent<EnemyHeroItem>() : nullptr;
        return item && item->toggle->IsOn();
    });
    if (!anyOn || !hero) {
        UIUtils::SimpleTips(Localized(Texts::GangHeroNone), 0.6F, 1.2F);
        return;
    }
    Submit(hero->Id());
}

Task<> GangHeroWindow::Submit(int heroId) {
    // The window may be gone when the reply comes, so the handle is tested before FinishWindow; a
    // refusal leaves the window open for another try.
    const Handle<GangHeroWindow> self = this;
    if (co_await facts::gangHeroHelp(questId, heroId) && self) {
        FinishWindow();
    }
}

}  // namespace r47
