/*
 * Fills the choice window from one event row and turns a tap on a cell into a reported position.
 * ShowUI finds the row, shows its speaker and hands the row to the one panel that fits its type;
 * the panel splits eventdata into cells, which keep their index and a handle to the window. A tap
 * runs from the cell to OnChoosed, which calls ChooseCall, closes the window and then looks for a
 * dialog to follow. OpenScenarioBattleEvent supplies the callback that passes the choice to the
 * battle manager.
 */
#include "game/campaign/map/scenario_battle_event.h"

#include "app/language_manager.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "config/table_lookups.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "game/campaign/map/scenario_map_windows.h"
#include "game/campaign/scenario_battle_manager.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/vantor/war_cities.h"
#include "texts/campaign_map.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"

namespace r47 {

R47_COMPONENT(SB_EventItemNormal, Component, Fields(text_title, text_addtive), Methods(OnBtnClick));
R47_COMPONENT(SB_EventItemHero, Component, Fields(img_headback, img_head, text_name),
              Optional(img_type), Methods(OnBtnClick));
R47_COMPONENT(SB_EventItemCity, Component, Fields(img_city, text_name), Methods(OnBtnClick));
R47_COMPONENT(SB_EventTypeNormal, Component, Fields(items));
R47_COMPONENT(SB_EventTypeHero, Component, Fields(item), Optional(text_title));
R47_COMPONENT(SB_EventTypeCity, Component, Fields(item), Optional(text_title));
R47_COMPONENT(SB_EventLayout, Component, Optional(OtherRect, OtherSizeOffset));
R47_COMPONENT(ScenarioBattleEvent, WindowBase,
              Fields(img_headback, img_head, text_desc, typeNormal, typeHero, typeCity),
              Optional(img_soldiertype));

namespace {

// Ids separated by ";"; what is no number reads as 0.
List<int> Ids(std::string_view text) {
    // A bad entry keeps its place instead of being dropped, so the cells after it still report the
    // right position: "12;x;15" gives 12, 0 and 15, and the third cell reports 3.
    return Split(text, ';').Select(
        [](const std::string& id) { return TryParseInt(Trim(id)).value_or(0); });
}

}  // namespace

// The plain options.

void SB_EventItemNormal::SetData(const List<std::string>& datas, int _index,
                                 const Handle<ScenarioBattleEvent>& parendCS) {
    index = _index;
    sbe = parendCS;
    const int title = datas.Count() > 0 ? TryParseInt(Trim(datas[0])).value_or(0) : 0;
    text_title->SetText(title ? LanguageManager::ToLanguage(title) : std::string());
    // An option without effects shows its title alone.
    List<std::string> effects;
    // An option "101:7,0,8" arrives here as "101" and "7,0,8"; the 0 is skipped, so the texts 7
    // and 8 make two lines.
    if (datas.Count() > 1) {
        for (const std::string& id : Split(datas[1], ',')) {
            if (const std::optional<int> text = TryParseInt(Trim(id)); text && *text) {
                effects.Add(LanguageManager::ToLanguage(*text));
            }
        }
    }
    text_addtive->SetText(Join("\n", effects));
    node()->SetActive(true);
}

// The stored index starts at 0 and OnChoosed counts from 1. A cell whose window handle is empty
// ignores the tap.
void SB_EventItemNormal::OnBtnClick() {
    if (sbe) {
        sbe->OnChoosed(index + 1);
    }
}

void SB_EventTypeNormal::SetData(const Ref<PlotFightEventDefine>& config,
                                 const Handle<ScenarioBattleEvent>& parendCS) {
    // Every cell is hidden first, since SetData shows again just those it fills; otherwise cells
    // of an earlier event with more options would stay visible.
    for (const Handle<SB_EventItemNormal>& cell : items) {
        cell->node()->SetActive(false);
    }
    const List<std::string> options = Split(config->eventdata, ';');
    for (int i = 0; i < options.Count() && i < items.Count(); ++i) {
        items[i]->SetData(Split(options[i], ':'), i, parendCS);
    }
}

// The heroes.

void SB_EventItemHero::SetData(int heroId, int _index,
                               const Handle<ScenarioBattleEvent>& parendCS) {
    index = _index;
    sbe = parendCS;
    const Ref<HeroDefine> hero = TabtoyLoaderExtension::ToHeroDefine.Find(heroId);
    HeroHead::Show(img_headback, img_head, hero);
    text_name->SetText(hero ? TabtoyLoaderExtension::HeroNameWithColor(hero) : std::string());
}

void SB_EventItemHero::OnBtnClick() {
    if (sbe) {
        sbe->OnChoosed(index + 1);
    }
}

void SB_EventTypeHero::SetData(const Ref<PlotFightEventDefine>& config,
                               const Handle<ScenarioBattleEvent>& parendCS) {
    // The item in the layout is the pool's pattern: it is hidden once, as the pool is made at the
    // first fill. Later fills reuse the pool, and RecycleAll takes back the last event's cells
    // before new ones are drawn.
    if (!pool_) {
        item->node()->SetActive(false);
        pool_.emplace(item);
    }
    pool_->RecycleAll();
    const List<int> heroes = Ids(config->eventdata);
    for (int i = 0; i < heroes.Count(); ++i) {
        pool_->Get(true)->SetData(heroes[i], i, parendCS);
    }
}

// The cities.

void SB_EventItemCity::SetData(int cityId, int _index,
                               const Handle<ScenarioBattleEvent>& parendCS) {
    index = _index;
    sbe = parendCS;
    // An id without a city row still yields a cell, with an empty name, so the positions of the
    // cities after it do not shift.
    const Ref<HeroesWarCityDefine> city = WarCities::FirstWithId(cityId);
    img_city->SetSprite(UIUtils::GetIconByString(city ? city->icon : std::string()));
    text_name->SetText(city ? LanguageManager::ToLanguage(city->nameId) : std::string());
}

void SB_EventItemCity::OnBtnClick() {
    if (sbe) {
        sbe->OnChoosed(index + 1);
    }
}

void SB_EventTypeCity::SetData(const Ref<PlotFightEventDefine>& config,
                               const Handle<ScenarioBattleEvent>& parendCS) {
    if (text_title) {
        const Ref<HeroDefine> speaker = TabtoyLoaderExtension::ToHeroDefine.Find(config->talkhero);
        // The speaker's name goes into the title's placeholder; a speaker without a hero row
        // leaves that place empty.
        text_title->SetText(
            Format(Localized(Texts::ScenarioEventCityTitle),
                   speaker ? LanguageManager::ToLanguage(speaker->nameId) : std::string()));
    }
    if (!pool_) {
        item->node()->SetActive(false);
        pool_.emplace(item);
    }
    pool_->RecycleAll();
    const List<int> cities = Ids(config->eventdata);
    for (int i = 0; i < cities.Count(); ++i) {
        pool_->Get(true)->SetData(cities[i], i, parendCS);
    }
}

// With the default offset of 40 and 0, an own size of 200 by 60 makes the other rectangle 240 by
// 60. It runs on a change of the own rectangle, so the other one follows content that grows.
void SB_EventLayout::OnRectChanged() {
    if (OtherRect) {
        OtherRect->SetSize(node()->LocalRect().Size() + OtherSizeOffset);
    }
}

// The window.

void ScenarioBattleEvent::ShowUI(int eventId, Action<int, int> call) {
    EventId = eventId;
    ChooseCall = std::move(call);
    Ref<PlotFightEventDefine> config;
    for (const Ref<PlotFightEventDefine>& row : TabtoyLoader::Config().PlotFightEvent) {
        if (row->id == eventId) {
            config = row;
            break;
        }
    }
    const Ref<HeroDefine> speaker =
        config ? TabtoyLoaderExtension::ToHeroDefine.Find(config->talkhero) : nullptr;
    HeroHead::Show(img_headback, img_head, speaker);
    text_desc->SetText(config ? LanguageManager::ToLanguage(config->talkid) : std::string());
    // A missing row counts as type 0, which matches none of the panels: all three are hidden and
    // no cell is filled.
    const int type = config ? config->eventtype : 0;
    typeNormal->node()->SetActive(type == 1);
    typeHero->node()->SetActive(type == 2);
    typeCity->node()->SetActive(type == 3);
    const Handle<ScenarioBattleEvent> self(this);
    if (type == 1) {
        typeNormal->SetData(config, self);
    } else if (type == 2) {
        typeHero->SetData(config, self);
    } else if (type == 3) {
        typeCity->SetData(config, self);
    }
}

// The event id is copied first, so the dialog lookup does not depend on the window's field once
// the callback and the closing have run. The choice is reported before the window closes, and the
// dialog opens only after it has closed.
void ScenarioBattleEvent::OnChoosed(int pos) {
    const int eventId = EventId;
    if (ChooseCall) {
        ChooseCall(eventId, pos);
    }
    FinishWindow();
    const Ref<PlotFightEventDefine> config =
        TabtoyLoaderExtension::ToPlotFightEventDefine.Find(eventId);
    if (!config || Trim(config->optionsdialog).empty()) {
        return;
    }
    // A choice without its entry, or with 0 or no number there, has no dialog to follow.
    const List<std::string> dialogs = Split(config->optionsdialog, ';');
    // With "501;0;503", position 1 opens dialog 501, position 2 finds 0 and opens nothing, and
    // position 4 is stopped here before it can index past the list.
    if (pos < 1 || pos > dialogs.Count()) {
        return;
    }
    if (const std::optional<int> dialog = TryParseInt(Trim(dialogs[pos - 1])); dialog && *dialog) {
        UIUtils::ShowDialog(*dialog, 0, {});
    }
}

void OpenScenarioBattleEvent(int eventId) {
    if (const Handle<ScenarioBattleEvent> window =
            UIManager::Instance().OpenWindow<ScenarioBattleEvent>(PopUp)) {
        // The manager is looked up when the choice is made, not when the window opens, so no
        // pointer to it is held in between. Without a manager nothing is sent, but the window
        // still closes.
        window->ShowUI(eventId, Unowned([](int id, int pos) {
                           if (const Handle<ScenarioBattleManager> manager =
                                   FindManager<ScenarioBattleManager>()) {
                               manager->ChooseEvent(id, pos);
                           }
                       }));
    }
}

}  // namespace r47
