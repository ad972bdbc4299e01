/*
 * Shows the scenario's cities and their menu from the running fight's data, and turns taps on them
 * into calls on the map manager. A city picks its config row on Awake, and that row's id is then
 * its key into the fight data. The menu keeps no city of its own: UpdateMenu and UpdateCity work
 * on the manager's selectCity, which has to be set before they have an effect. Both panels are
 * placed by PlaceBeside, which scores possible places by what they would hide of the HUD, the city
 * and the event markers. Fire and capture effects are borrowed from one pooled component, whose
 * Init must run before the first is asked for.
 */
#include "game/campaign/map/scenario_map_city.h"

#include <array>
#include <limits>

#include "app/language_manager.h"
#include "base/log.h"
#include "bundles/scene_object_pool.h"
#include "config/table_lookups.h"
#include "config/tables/heroes.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/animation/tween.h"
#include "engine/animation/tween_animation.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/application.h"
#include "engine/scene/node.h"
#include "engine/widgets/layout.h"
#include "game/campaign/map/scenario_battle_main.h"
#include "game/campaign/map/scenario_map_manager.h"
#include "game/campaign/map/scenario_map_windows.h"
#include "game/campaign/plot_fight_client_data.h"
#include "game/campaign/scenario_battle_manager.h"
#include "texts/campaign_map.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_ENUM(ScenarioTargetType, None, Attack, Back, Select);
// The names count at run time: ToString of a value is handed on as the name of the city's icon, so
// renaming one here makes the city ask for a different sprite.
R47_ENUM(CitySpriteEnum, juben_da1, juben_da1sha, juben_da2, juben_da2sha, juben_guanka1,
         juben_guanka1sha, juben_guanka2, juben_guanka2sha, juben_huangcheng, juben_xiao1,
         juben_xiao1sha, juben_xiao2, juben_xiao2sha, juben_zhong1, juben_zhong1sha, juben_zhong2,
         juben_zhong2sha, juben_guanka3, juben_guanka3sha);
R47_COMPONENT(ScenarioMapEffect, Component,
              Fields(effect_fire_1, effect_fire_2, effect_fire_3, effect_occupy));
// The optional handles are tested for null before they are used; the city's methods use the five
// under Fields without a test, so a city has to have them bound.
R47_COMPONENT(ScenarioMapCity, Component, Fields(eventObj, eventIcon, eventTime, eventHint, select),
              Optional(cityId, spriteEnum, cityIcon, cityName, eventHintAnimation, flagAnimation),
              Methods(OnClick_Select, OnClick_Event));
R47_COMPONENT(ScenarioMapMenuItem, EasyGridItem, Fields(name, icon), Methods(OnClick));
R47_COMPONENT(ScenarioMapMenu, Component,
              Fields(cityMenu, cityGrid, otherMenu, otherGrid, campObj, campIcon, campArmyCount),
              Optional(emptyHint, sendAll),
              Methods(OnClick_WarLog, OnClick_Convene, OnClick_CancelOtherMenu));

namespace {

// The lord's side.
constexpr int OwnCamp = 1;
// How long a capture's flourish stays.
constexpr float OccupySeconds = 3;
// The space between an event's head and its hint, which stands on the side towards the middle.
constexpr float HintGap = 12;
constexpr float HintMiddleSlack = 1;

// The flag animation and the icon's suffix of each camp; any other camp is the Han's.
struct Camp {
    // The animation's name before the language's variant is applied; FlagName leaves it as it is
    // for the lord's own camp.
    std::string_view flag;
    std::string_view suffix;
};
// The position is the camp's number less one: camp 1 is flag_wofang, camp 4 flag_cao and camp 13
// flag_ma. An entry put in the middle would shift the camps after it, so new ones go at the end.
constexpr Camp Camps[] = {{"flag_wofang", "wo"}, {"flag_huang", "huang"}, {"flag_huan", "huan"},
                          {"flag_cao", "cao"},   {"flag_yuan", "yuan"},   {"flag_sun", "sun"},
                          {"flag_dong", "dong"}, {"flag_lv", "lv"},       {"flag_wei", "wei"},
                          {"flag_shu", "shu"},   {"flag_wu", "wu"},       {"flag_liu", "liu"},
                          {"flag_ma", "ma"}};
constexpr Camp Han{"flag_han", "han"};

// Camp numbers start at 1, hence the step back by one. A camp of 0, which is a city's campId until
// its flag is first set, or one of 14 falls to Han and stays clear of the array's ends.
const Camp& CampOf(int camp) {
    return camp >= 1 && camp <= static_cast<int>(std::size(Camps)) ? Camps[camp - 1] : Han;
}

// The sprites of the camps' icons share this stem.
constexpr std::string_view CampIconStem = "juben_camp_";

ScenarioMapManager& MapManager() { return ScenarioMapManager::Instance(); }

// Null for a missing event as well as for a speaker without a hero row; the callers then show an
// empty icon name instead of stopping.
Ref<HeroDefine> SpeakerOf(const Ref<PlotFightEventDefine>& event) {
    return event ? TabtoyLoaderExtension::ToHeroDefine.Find(event->talkhero) : nullptr;
}

Ref<HeroDefine> HeroOf(const Ref<wire::PlotFightArmyInfo>& army) {
    return army && army->heroInfo ? TabtoyLoaderExtension::ToHeroDefine.Find(army->heroInfo->heroId)
                                  : nullptr;
}

}  // namespace

// Effects.

void ScenarioMapEffect::Init() {
    // A second call keeps the pool that is there, and with it the effects already lent out.
    if (!pool) {
        pool = SceneObjectPool::CreateSetActivePool("Pool", node(), true);
    }
}

// The one place that ties a type to its template node. Null, from an unbound field or a value
// outside the enumeration, makes both Instantiation and Recycle refuse.
Handle<Node> ScenarioMapEffect::Template(EffectType type) const {
    switch (type) {
    case EffectType::CityFire1:
        return effect_fire_1;
    case EffectType::CityFire2:
        return effect_fire_2;
    case EffectType::CityFire3:
        return effect_fire_3;
    case EffectType::EffectOccupy:
        return effect_occupy;
    }
    return nullptr;
}

Handle<Node> ScenarioMapEffect::Instantiation(EffectType type) {
    const Handle<Node> source = Template(type);
    if (!source || !pool) {
        return nullptr;
    }
    // Counted after the checks, so a refused request leaves Shown unchanged.
    ++shown_;
    const Handle<Node> effect = pool->Get(source, node());
    effect->SetActive(true);
    return effect;
}

// The type serves just to repeat Instantiation's check on the template; the item alone goes back
// to the pool. Hand in the type it was borrowed with, and once per loan, since a second call for
// the same item would lower the count again.
void ScenarioMapEffect::Recycle(const Handle<Node>& item, EffectType type) {
    if (!item || !pool || !Template(type)) {
        return;
    }
    --shown_;
    pool->Release(item);
}

int ScenarioMapEffect::Shown() const { return shown_; }

// Cities.

void ScenarioMapCity::Awake() { InitCity(); }

// Runs every frame, because the map can carry the city across the middle of the screen at any
// time.
void ScenarioMapCity::LateUpdate() { PlaceHint(); }

// Touches the layout just when the side changes. hintOnTheLeft_ starts false, so the scene has to
// start with the hint on the right, as nothing here moves it until the head first reaches the
// middle. On a screen 1920 wide, a head centred at 959 or beyond opens to the left, one at 958 to
// the right.
void ScenarioMapCity::PlaceHint() {
    if (!eventHintAnimation || !eventObj->ActiveInHierarchy()) {
        return;
    }
    // A head at the middle, as a view brought to its city leaves it, opens its hint to the left,
    // where the lord's armies leave more of the map free than the scenario's panels on the right;
    // the pixel of slack keeps a glide's last fraction from choosing the side.
    const bool left = Canvases::ScreenRect(eventObj).Center().x >=
                      static_cast<float>(Screen::Size().x) / 2 - HintMiddleSlack;
    if (left == hintOnTheLeft_) {
        return;
    }
    hintOnTheLeft_ = left;
    const Handle<Node> hint = eventHintAnimation->node();
    // Anchor and pivot take opposite sides: for the left, the hint's right edge is tied to its
    // parent's left edge and then moved 12 units further out. It therefore grows away from the
    // head, whatever the length of its text.
    const Vector2 edge{left ? 0.0F : 1.0F, 0.5F};
    hint->SetAnchors(edge, edge);
    hint->SetPivot({left ? 1.0F : 0.0F, 0.5F});
    hint->SetAnchoredPosition({left ? -HintGap : HintGap, 0});
}

int ScenarioMapCity::Id() const { return define ? define->id : 0; }

// Several rows can share one cityId, which differ by difficulty; the first whose cityDifficulty
// equals the fight's level is taken. Without fight data the level is 0. The old row is dropped
// before the search, so a failed lookup leaves Id at 0 and not at the row of an earlier run.
void ScenarioMapCity::InitCity() {
    const PlotFightClientData* data = ScenarioMapManager::FightData();
    const int level = data ? data->level : 0;
    define = nullptr;
    for (const Ref<PlotFightCityDefine>& row :
         TabtoyLoaderExtension::ToPlotFightCityDefine(cityId)) {
        if (row->cityDifficulty == level) {
            define = row;
            break;
        }
    }
    if (!define) {
        Log::Error("错误的城池ID:{0}", cityId);
        // With type None a tap on the city selects nothing, and the icon and name stay as they
        // were.
        type = ScenarioTargetType::None;
        return;
    }
    if (cityIcon) {
        cityIcon->SetSprite(UIUtils::GetIconByString(ToString(spriteEnum)));
    }
    if (cityName) {
        cityName->SetText(LanguageManager::ToLanguage(define->cityName));
    }
    type = ScenarioTargetType::Select;
}

std::string ScenarioMapCity::FlagName(int camp) {
    const std::string_view flag = CampOf(camp).flag;
    return camp == OwnCamp ? std::string(flag) : LanguageManager::ToLanguageAssetName(flag, false);
}

// The camp is stored before the flag is looked at, because the menu reads campId for its camp icon
// even for a city that has no flag.
void ScenarioMapCity::UpdateGroupFlag(int camp) {
    campId = camp;
    if (!flagAnimation) {
        return;
    }
    const std::string name = FlagName(camp);
    // With no such animation the flag goes on with what it was playing, while campId already holds
    // the new camp.
    if (flagAnimation->HasAnimation(name)) {
        flagAnimation->SetAnimation(1, name, true);
    } else {
        Log::Warning(Format("The city's flag has no animation {0}", name));
    }
}

// Type 2 is the event with a countdown; others show a hint. Null is not a removal: it goes to
// UpdateEvent, which shows the marker with an empty hint. Use RemoveEvent to hide it.
void ScenarioMapCity::AddEvent(const Ref<wire::PlotFightEventInfo>& info) {
    eventInfo = info;
    if (info && info->type == 2) {
        UpdateLimitEvent();
    } else {
        UpdateEvent();
    }
}

void ScenarioMapCity::RemoveEvent() {
    eventInfo = nullptr;
    // The countdown runs on the label, so clearing eventInfo does not end it.
    UIUtils::StopCountDownText(eventTime);
    eventObj->SetActive(false);
}

// endTime is in milliseconds, like the clock it is compared with, and the moment itself counts as
// over: an event ending at 5000 is already hidden at 5000.
void ScenarioMapCity::UpdateLimitEvent() {
    if (!eventInfo || UIUtils::ClientTimeMillisecond() >= eventInfo->endTime) {
        eventObj->SetActive(false);
        return;
    }
    eventObj->SetActive(true);
    const Ref<HeroDefine> speaker =
        SpeakerOf(TabtoyLoaderExtension::ToPlotFightEventDefine.Find(eventInfo->eventId));
    eventIcon->SetSprite(UIUtils::GetIconByString(speaker ? speaker->headIcon : std::string()));
    // When the time runs out the marker is hidden, but eventInfo stays until RemoveEvent or the
    // next AddEvent.
    UIUtils::SetCountDownTimeWithEnd(eventTime, eventInfo->endTime,
                                     Action<>(this, [this] { eventObj->SetActive(false); }));
}

void ScenarioMapCity::UpdateEvent() {
    eventObj->SetActive(true);
    const Ref<PlotFightEventDefine> event =
        eventInfo ? TabtoyLoaderExtension::ToPlotFightEventDefine.Find(eventInfo->eventId)
                  : nullptr;
    const Ref<HeroDefine> speaker = SpeakerOf(event);
    eventIcon->SetSprite(UIUtils::GetIconByString(speaker ? speaker->headIcon : std::string()));
    // Stopped before the text is cleared, since a countdown left by an earlier timed event shares
    // this label and would write into it again.
    UIUtils::StopCountDownText(eventTime);
    eventTime->SetText("");
    eventHint->SetText(event ? LanguageManager::ToLanguage(event->previewtalkid) : std::string());
}

// Sets both what a tap will do, through type, and whether the highlight shows. An advance lights
// the cities that are not the lord's, a retreat those that are. type changes even where the
// highlight stays off.
void ScenarioMapCity::UpdateTarget(ScenarioTargetType target) {
    type = target;
    // A city for which the mirror holds no record counts as held by another side.
    const PlotFightClientData* data = ScenarioMapManager::FightData();
    const Ref<wire::PlotFightCityInfo> info =
        data && define ? data->CityInfos.GetOr(define->id) : nullptr;
    const bool own = info && info->group == OwnCamp;
    switch (target) {
    case ScenarioTargetType::Attack:
        select->SetActive(!own);
        break;
    case ScenarioTargetType::Back:
        select->SetActive(own);
        break;
    case ScenarioTargetType::None:
    case ScenarioTargetType::Select:
        select->SetActive(false);
        break;
    }
}

// State 1 lights the fire and any other state puts it out. The held handle marks a fire already
// burning, so repeated calls with 1 borrow one effect and not several.
void ScenarioMapCity::UpdateFireEffect(int state) {
    const Handle<ScenarioMapEffect> effects = MapManager().Effect;
    if (state == 1) {
        if (!cityFireEffect && effects) {
            cityFireEffect = effects->Instantiation(ScenarioMapEffect::EffectType::CityFire1);
            if (cityFireEffect) {
                cityFireEffect->SetPosition(node()->Position());
            }
        }
        return;
    }
    if (cityFireEffect && effects) {
        effects->Recycle(cityFireEffect, ScenarioMapEffect::EffectType::CityFire1);
    }
    // Cleared even when there is no effects component to give it back to, so that the next battle
    // can borrow anew.
    cityFireEffect = nullptr;
}

// The callback holds its own copy of the effect's handle and not the city's field. A second
// capture within the three seconds overwrites cityOccupyEffect, yet both flourishes still go back
// to the pool. The field keeps its node after the return, so it does not tell whether a flourish
// is showing.
void ScenarioMapCity::UpdateOccupyEffect() {
    const Handle<ScenarioMapEffect> effects = MapManager().Effect;
    if (!effects) {
        return;
    }
    const Handle<Node> effect = effects->Instantiation(ScenarioMapEffect::EffectType::EffectOccupy);
    if (!effect) {
        return;
    }
    effect->SetPosition(node()->Position());
    cityOccupyEffect = effect;
    Tweens::DelayedCall(OccupySeconds,
                        Action<>(effects,
                                 [effects, effect] {
                                     effects->Recycle(effect,
                                                      ScenarioMapEffect::EffectType::EffectOccupy);
                                 }),
                        false);
}

// Uses the same highlight as UpdateTarget but leaves type alone: a tap still does what type says,
// and the next UpdateTarget decides the highlight again.
void ScenarioMapCity::SetGuideSelect(bool flag) { select->SetActive(flag); }

void ScenarioMapCity::SetIcon() {
    if (!cityIcon) {
        return;
    }
    cityIcon->SetSprite(UIUtils::GetIconByString(ToString(spriteEnum)));
    cityIcon->node()->SetLocalScale(2);
    // Follows SetSprite, because the native size is that of the sprite now set.
    cityIcon->SetNativeSize();
}

// The tap acts on type first and then ends the choice of a target, even when type is None.
// Selecting hands over the city itself, while advancing and retreating hand over its row id.
void ScenarioMapCity::OnClick_Select() {
    ScenarioMapManager& map = MapManager();
    switch (type) {
    case ScenarioTargetType::Select:
        map.SelectCity(Handle<ScenarioMapCity>(this));
        break;
    case ScenarioTargetType::Back:
        map.BackToCity(Id());
        break;
    case ScenarioTargetType::Attack:
        map.ContinueToAttack(Id());
        break;
    case ScenarioTargetType::None:
        break;
    }
    map.HideCityTarget();
}

void ScenarioMapCity::OnClick_Event() {
    if (!eventInfo) {
        return;
    }
    // In state 0 the event just plays its hint, rewound first so that a second tap starts it from
    // the beginning. In state 1 it opens, provided that an army of the lord's stands in the city;
    // otherwise the tap does nothing.
    if (eventInfo->state == 0) {
        if (eventHintAnimation) {
            eventHintAnimation->Rewind();
            eventHintAnimation->Play();
        }
        return;
    }
    const PlotFightClientData* data = ScenarioMapManager::FightData();
    if (eventInfo->state == 1 && data && define && data->MyArmyInCity(define->id)) {
        OpenScenarioBattleEvent(eventInfo->eventId);
    }
}

// The menu's army cells.

void ScenarioMapMenuItem::SetData(const Any& data) {
    // Data of another type is treated like a null army: the cell is emptied and hidden, and
    // UpdateUI is skipped.
    armyInfo =
        data.Is<Ref<wire::PlotFightArmyInfo>>() ? data.As<Ref<wire::PlotFightArmyInfo>>() : nullptr;
    node()->SetActive(static_cast<bool>(armyInfo));
    if (armyInfo) {
        UpdateUI();
    }
}

void ScenarioMapMenuItem::UpdateUI() {
    const Ref<HeroDefine> hero = HeroOf(armyInfo);
    name->SetText(hero ? LanguageManager::ToLanguage(hero->nameId) : std::string());
    icon->SetSprite(UIUtils::GetIconByString(hero ? hero->headIcon : std::string()));
}

void ScenarioMapMenuItem::OnClick() {
    // The cell has no link to its menu and looks for it among its parents, so a cell outside a
    // menu ignores the tap.
    if (const Handle<ScenarioMapMenu> menu = node()->GetComponentInParent<ScenarioMapMenu>()) {
        menu->OnClick_SelectHero(Handle<ScenarioMapMenuItem>(this));
    }
}

// The menu.

void ScenarioMapMenu::OnEnable() {
    if (ScenarioBattleManager* manager = ScenarioMapManager::BattleManager()) {
        // UpdateMenu ignores the index that comes with the action and rebuilds the whole list,
        // whichever army changed.
        manager->action_MyArmyInfo.Add(this, &ScenarioMapMenu::UpdateMenu);
    }
}

void ScenarioMapMenu::OnDisable() {
    // Fetched again and tested, as the manager may be gone by the time the menu is disabled.
    if (ScenarioBattleManager* manager = ScenarioMapManager::BattleManager()) {
        manager->action_MyArmyInfo.RemoveAll(Handle<Object>(this));
    }
}

void ScenarioMapMenu::MoveTo(const Handle<ScenarioMapCity>& city) {
    if (!city) {
        return;
    }
    // The menu moves first, since PlaceBeside measures a panel from its zero offset to this node.
    // Closed panels are passed over, so a panel has to be active before this call to be placed.
    node()->SetPosition(city->node()->Position());
    for (const Handle<Node>& panel : {cityMenu, otherMenu}) {
        if (panel && panel->ActiveSelf()) {
            PlaceBeside(panel, city);
        }
    }
}

namespace {

// Between a panel and its city, the parts of the window and the screen's edges, in pixels.
constexpr float Gap = 8;

// Rectangles that do not meet give an empty intersection, which has to count as nothing.
float Area(const Rect& rect) { return rect.IsEmpty() ? 0 : rect.width * rect.height; }

}  // namespace

// Measures the panel, gathers the rectangles that it should not cover, builds places from their
// edges, and takes the one that hides least in the order given by `hidden`. Works in screen pixels
// with y growing upwards, and turns the result into the panel's units at the end.
void ScenarioMapMenu::PlaceBeside(const Handle<Node>& panel, const Handle<ScenarioMapCity>& city,
                                  std::optional<Rect> standing) {
    // The zero offset is the reference from which the final shift is counted. The rebuild makes
    // the size fit contents changed in this same frame.
    panel->SetAnchoredPosition({0, 0});
    Layout::ForceRebuild(*panel);
    const Rect centred = Canvases::ScreenRect(panel);
    // A panel without size cannot be scored, and a width of 0 would divide by zero below; it stays
    // at the zero offset.
    if (centred.IsEmpty() || panel->Size().x <= 0) {
        return;
    }
    // Pixels to the panel's own units.
    const float scale = centred.width / panel->Size().x;
    // For a city without an icon the menu's own node stands in, which MoveTo has put at the city.
    const Rect icon =
        Canvases::ScreenRect(city && city->cityIcon ? city->cityIcon->node() : node());
    const Vector2Int size = Screen::Size();
    // The screen less the gap on every side: 1920 by 1080 becomes 8 to 1912 across and 8 to 1072
    // up.
    const Rect screen = Rect::FromCorners(
        {Gap, Gap}, {static_cast<float>(size.x) - Gap, static_cast<float>(size.y) - Gap});
    // What the panel should leave in sight: the parts of the window over the map, which are drawn
    // over the panel and would take the taps meant for its buttons, and then the city.
    List<Rect> window;
    if (const Handle<ScenarioBattleMain> hud =
            UIManager::Instance().FindWindow<ScenarioBattleMain>()) {
        window = hud->CoveredRects();
    }
    // The city: its icon with the flag that rises above it by a third of its height, its name and
    // its flag.
    List<Rect> own;
    // Height is added at the top, as y is the lower edge: an icon 90 high counts as 120.
    own.Add({icon.x, icon.y, icon.width, icon.height * 4 / 3});
    if (city && city->cityName) {
        own.Add(Canvases::ScreenRect(city->cityName->node()));
    }
    if (city && city->flagAnimation && city->flagAnimation->node()->ActiveInHierarchy()) {
        own.Add(Canvases::ScreenRect(city->flagAnimation->node()));
    }
    // And, of places that keep those as clear, one that leaves the cities' events in sight, their
    // heads and hints, which the player taps: the city's own with the city.
    List<Rect> events;
    for (const Handle<ScenarioMapCity>& each : MapManager().MapCities) {
        if (!each->eventObj || !each->eventObj->ActiveInHierarchy()) {
            continue;
        }
        List<Rect>& parts = each == city ? own : events;
        // On the side where it will stand this frame.
        each->PlaceHint();
        parts.Add(Canvases::ScreenRect(each->eventObj));
        if (each->eventHintAnimation && each->eventHintAnimation->node()->ActiveInHierarchy()) {
            parts.Add(Canvases::ScreenRect(each->eventHintAnimation->node()));
        }
    }
    // A sum of overlaps, not an exact area: where two parts overlap each other, the shared piece
    // counts twice. That is enough to compare places.
    const auto covered = [](const Rect& rect, const List<Rect>& parts) {
        float area = 0;
        for (const Rect& part : parts) {
            area += Area(rect.Intersection(part));
        }
        return area;
    };
    // Pushes a span back between the bounds: 300 wide at 1800, within 8 to 1912, moves to 1612. A
    // span longer than the room is left where it is, because std::clamp requires its low bound not
    // to exceed the high one.
    const auto within = [](float at, float length, float low, float high) {
        return length > high - low ? at : std::clamp(at, low, high - length);
    };
    // Right of the city, left of it, or beside a part of the window or an event; at the city's
    // height, or above or below one; always within the screen where it fits.
    List<float> xs{icon.Max().x + Gap, icon.x - Gap - centred.width};
    List<float> ys{centred.y};
    // Each rectangle adds two columns and two rows, and every column is tried with every row: 10
    // rectangles give 22 by 21, or 462 places, each scored against all of them. Keep the lists
    // short.
    for (const List<Rect>* parts : {&window, &own, &events}) {
        for (const Rect& part : *parts) {
            xs.Add(part.Max().x + Gap);
            xs.Add(part.x - Gap - centred.width);
            ys.Add(part.Max().y + Gap);
            ys.Add(part.y - Gap - centred.height);
        }
    }
    // What a place hides, in turn: of itself, off the screen or under the window; of the city; of
    // the events; and its distance from the city.
    const auto hidden = [&](const Rect& rect) {
        // The order is the priority. The first three figures are areas in square pixels, the last
        // a distance in pixels. As places are pushed inside the screen, the off-screen share is
        // above zero just for a panel larger than the screen less its gaps.
        return std::array<float, 4>{
            Area(rect) - Area(rect.Intersection(screen)) + covered(rect, window),
            covered(rect, own), covered(rect, events), glm::distance(rect.Center(), icon.Center())};
    };
    Vector2 best = centred.Min();
    std::array<float, 4> least;
    // With nothing standing, the first place tried beats these values, so `best` is always one of
    // the scored places.
    least.fill(std::numeric_limits<float>::max());
    // The top is kept by counting down from it: a panel whose top is at 700 and which is now 360
    // high gets its lower edge at 340.
    if (standing) {
        // An open panel that changes size keeps its top where it stands, so that what the player
        // was reaching for stays under the finger, unless another place hides less; nearness to
        // the city alone does not move it.
        const Rect rect{
            within(standing->x, centred.width, screen.x, screen.Max().x),
            within(standing->Max().y - centred.height, centred.height, screen.y, screen.Max().y),
            centred.width, centred.height};
        least = hidden(rect);
        // No real distance lies below this, so another place has to win on one of the three areas.
        least[3] = std::numeric_limits<float>::lowest();
        best = rect.Min();
    }
    for (const float rawX : xs) {
        for (const float rawY : ys) {
            const Rect rect{within(rawX, centred.width, screen.x, screen.Max().x),
                            within(rawY, centred.height, screen.y, screen.Max().y), centred.width,
                            centred.height};
            const std::array<float, 4> hides = hidden(rect);
            // The first that differs by more than a rounding decides.
            for (std::size_t i = 0; i < hides.size(); ++i) {
                // Figures within half a unit are a tie and pass the choice to the next one.
                // Against a best of {0, 500, 0, 120}, a place with {0, 500.2, 0, 90} ties on the
                // areas and wins by distance. On a full tie the earlier place stays.
                if (hides[i] < least[i] - 0.5F) {
                    least = hides;
                    best = rect.Min();
                    break;
                }
                // Worse on a weightier figure ends the comparison, so being nearer cannot make up
                // for hiding more.
                if (hides[i] > least[i] + 0.5F) {
                    break;
                }
            }
        }
    }
    // At 1.5 pixels to a unit, a shift of 90 pixels becomes an offset of 60.
    panel->SetAnchoredPosition((best - centred.Min()) / scale);
}

// The order matters: the panel is opened first because closed ones are not placed, then filled,
// and MoveTo comes last to measure the final size. UpdateMenu lists armies for the manager's
// selectCity and not for `city`, so the caller has to select it beforehand.
void ScenarioMapMenu::ShowCityMenu(const Handle<ScenarioMapCity>& city) {
    cityMenu->SetActive(true);
    UpdateMenu(0);
    if (city) {
        UpdateCampArmyCount(city->campId, city->Id());
        MoveTo(city);
    }
}

void ScenarioMapMenu::HideCityMenu() { cityMenu->SetActive(false); }

// The list comes from the caller and armyList is left alone, so OnClick_Convene still sends the
// city panel's armies.
void ScenarioMapMenu::ShowOtherMenu(const List<Ref<wire::PlotFightArmyInfo>>& armies,
                                    const Handle<ScenarioMapCity>& city) {
    otherMenu->SetActive(true);
    otherGrid->UpdateList(armies);
    MoveTo(city);
}

void ScenarioMapMenu::HideOtherMenu() { otherMenu->SetActive(false); }

void ScenarioMapMenu::UpdateMenu(int /*armyInfo*/) {
    const Handle<ScenarioMapCity> city = MapManager().selectCity;
    const PlotFightClientData* data = ScenarioMapManager::FightData();
    if (!city || !data) {
        return;
    }
    const int here = city->Id();
    // Free armies already standing in the city are left out, as there is nowhere to send them. The
    // result is kept because OnClick_Convene sends exactly this list.
    armyList = data->ArmyListSelf_Free().Where(
        [here](const Ref<wire::PlotFightArmyInfo>& army) { return army->cityId != here; });
    // Taken before the list changes, so that KeepPlaced can tell whether the panel grew and where
    // it stood.
    const Rect before = Canvases::ScreenRect(cityMenu);
    const Vector2 size = cityMenu->Size();
    cityGrid->UpdateList(armyList);
    if (emptyHint) {
        emptyHint->SetActive(armyList.Count() == 0);
    }
    if (sendAll) {
        sendAll->SetInteractable(armyList.Count() > 0);
    }
    KeepPlaced(before, size, city);
}

void ScenarioMapMenu::KeepPlaced(const Rect& before, Vector2 sizeBefore,
                                 const Handle<ScenarioMapCity>& city) {
    if (cityMenu->ActiveInHierarchy()) {
        Layout::ForceRebuild(*cityMenu);
        // An unchanged size leaves the panel untouched. Otherwise the old rectangle has to be
        // passed on, since PlaceBeside resets the offset and could not find it again.
        if (cityMenu->Size() != sizeBefore) {
            PlaceBeside(cityMenu, city, before);
        }
    }
}

// Can be called for any city: one that is not selected, or a closed panel, is ignored. The count
// can show or hide campObj and so resize the panel, hence the measuring around it.
void ScenarioMapMenu::UpdateCity(const Handle<ScenarioMapCity>& city) {
    if (!city || city != MapManager().selectCity || !cityMenu->ActiveSelf()) {
        return;
    }
    const Rect before = Canvases::ScreenRect(cityMenu);
    const Vector2 size = cityMenu->Size();
    UpdateCampArmyCount(city->campId, city->Id());
    KeepPlaced(before, size, city);
}

void ScenarioMapMenu::UpdateCampArmyCount(int camp, int city) {
    const PlotFightClientData* data = ScenarioMapManager::FightData();
    const Ref<wire::PlotFightCityInfo> info = data ? data->CityInfos.GetOr(city) : nullptr;
    // The camp's strip shows just while a battle runs in the city; its icon and number are set
    // either way, with 0 when there is no fight data.
    campObj->SetActive(info && info->fight == 1);
    campIcon->SetSprite(GetCampIcon(camp));
    campArmyCount->SetText(Format("{0}", data ? data->GetCityTeamNum(city) : 0));
}

// Camp 4 gives juben_camp_cao and an unknown camp juben_camp_han, each then turned into the
// language's variant. Unlike the flag, the lord's own icon goes through that step too.
Ref<Sprite> ScenarioMapMenu::GetCampIcon(int camp) {
    return UIUtils::GetIconByString(LanguageManager::ToLanguageAssetName(
        std::string(CampIconStem) + std::string(CampOf(camp).suffix), false));
}

void ScenarioMapMenu::OnClick_WarLog() {
    const Handle<ScenarioMapCity> city = MapManager().selectCity;
    const PlotFightClientData* data = ScenarioMapManager::FightData();
    // A battle in the city is not enough: without an army of the lord's fighting there, the tap
    // gets a tip and no window.
    if (!city || !data || !data->MyArmyFighting(city->Id())) {
        UIUtils::SimpleTips(Localized(Texts::ScenarioNoBattleInCity), 0.6F, 1.2F);
        return;
    }
    OpenScenarioBattleFight(city->Id(), false, 0);
}

void ScenarioMapMenu::OnClick_Convene() {
    // Sends the armies that the last UpdateMenu listed, by index. UpdateMenu disables sendAll
    // while that list is empty; there is no check here.
    MapManager().GotoCity(
        armyList.Select([](const Ref<wire::PlotFightArmyInfo>& army) { return army->armyIndex; }));
}

void ScenarioMapMenu::OnClick_SelectHero(const Handle<ScenarioMapMenuItem>& menuItem) {
    if (menuItem && menuItem->armyInfo) {
        MapManager().GotoCity({menuItem->armyInfo->armyIndex});
    }
}

void ScenarioMapMenu::OnClick_CancelOtherMenu() { MapManager().HideCityTarget(); }

}  // namespace r47
