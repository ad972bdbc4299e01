/*
 * Keeps one end time per state and shows a single state at a time. SetState stores an end and
 * hands over to RefreshState, which picks the first running state in a fixed order and passes it
 * to RefreshComponent and, where needed, to a bar loop, a count-down or a short wait. When one of
 * these three runs out, it comes back to RefreshState, so that a state kept behind it gets its
 * turn. The icon, text and length of a taking come from SetOccupyInfo, which has to go with the
 * taking's end.
 */
#include "game/vantor/war_map_city_state.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/tripartite.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "game/vantor/war_map_manager.h"
#include "net/server_connector.h"
#include "texts/vantor.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(WarMapCityState, Component,
              Fields(slider, hero, box, army, state, time, sliderIcon, heroIcon, BoxIcon));

namespace {

using namespace TabtoyLoaderExtension;
using CityState = WarMapCityState::CityState;

// The bar's colour by kind: the taking, the gathering, the supply.
constexpr Color StateColor[] = {{1, 0.49F, 0.165F, 1}, {0.3F, 0.69F, 1, 1}, {0, 1, 0, 1}};

std::int64_t Now() { return ServerConnector::GameSvrTime().ClientTimeMillisecond(); }

// A part missing from the node is passed over, so callers needn't test their handles.
void Show(const Handle<Node>& part, bool on) {
    if (part) {
        part->SetActive(on);
    }
}

template <class T>
void Show(const Handle<T>& part, bool on) {
    if (part) {
        part->node()->SetActive(on);
    }
}

}  // namespace

// An end of 0 is always past, so every state starts off. SetState and RefreshState call this on
// first use, whichever comes first.
void WarMapCityState::InitState() {
    for (const CityState kept : {CityState::OwnerBox, CityState::Box, CityState::Occupy,
                                 CityState::Gather, CityState::Supply, CityState::Defend}) {
        stateDic_.Set(static_cast<int>(kept), 0);
    }
    inited_ = true;
}

std::int64_t WarMapCityState::EndOf(CityState cityState) const {
    return stateDic_.GetOr(static_cast<int>(cityState), 0);
}

// The new state isn't necessarily the one shown: a gathering set during a taking is only kept, and
// appears once the taking is over, if its own end is still ahead.
void WarMapCityState::SetState(CityState cityState, std::int64_t endTime) {
    if (!inited_) {
        InitState();
    }
    stateDic_.Set(static_cast<int>(cityState), endTime);
    RefreshState();
}

// The order of the tests is the priority. With a taking that ends at 5000 and a gathering at 9000,
// the taking shows at 4000; at 5000 itself it no longer counts and the gathering takes over.
void WarMapCityState::RefreshState() {
    if (!inited_) {
        InitState();
    }
    const std::int64_t now = Now();
    if (now < EndOf(CityState::Occupy)) {
        RefreshArmyState(BarOccupy, EndOf(CityState::Occupy));
    } else if (now < EndOf(CityState::Box)) {
        RefreshComponent(CityState::Box);
    } else if (now < EndOf(CityState::OwnerBox)) {
        RefreshOwnerBoxState(EndOf(CityState::OwnerBox));
    } else if (now < EndOf(CityState::Gather)) {
        RefreshArmyState(BarGather, EndOf(CityState::Gather));
    } else if (now < EndOf(CityState::Supply)) {
        RefreshArmyState(BarSupply, EndOf(CityState::Supply));
    } else if (EndOf(CityState::Defend) == DefendMark) {
        // The mark is -1, which no clock comparison would find running, so it is tested by
        // equality, and only after all timed states.
        RefreshDefend();
    } else {
        RefreshComponent(CityState::None);
    }
}

void WarMapCityState::RefreshComponent(CityState cityState) {
    curState = cityState;
    const bool bar = cityState == CityState::Occupy || cityState == CityState::Gather ||
                     cityState == CityState::Supply;
    const bool boxes = cityState == CityState::OwnerBox || cityState == CityState::Box;
    Show(slider, bar);
    Show(hero, bar);
    Show(box, boxes);
    Show(army, cityState == CityState::Defend);
    Show(state, bar || cityState == CityState::Box);
    Show(time, cityState == CityState::OwnerBox);
    // The count-down belongs to OwnerBox alone; it is stopped under any other state so that it
    // doesn't run on behind a hidden label.
    if (cityState != CityState::OwnerBox && time) {
        UIUtils::StopCountDownText(time);
    }
    // A state without a bar moves the number on, which ends a bar loop still waiting for its next
    // frame. For a bar, RefreshArmyState has already taken a new number.
    if (!bar) {
        ++barRun_;
    }
}

void WarMapCityState::RefreshOwnerBoxState(std::int64_t endTime) {
    RefreshComponent(CityState::OwnerBox);
    if (time) {
        UIUtils::SetCountDownTimeWithEnd(time, endTime, Action<>(this, [this] { RefreshState(); }));
    }
}

Task<> WarMapCityState::RefreshArmyState(int kind, std::int64_t endTime) {
    const int run = ++barRun_;
    if (kind == BarOccupy) {
        // Icon, text and maxTime of a taking are left as SetOccupyInfo set them; the other two
        // kinds write their own over them.
        RefreshComponent(CityState::Occupy);
    } else {
        RefreshComponent(kind == BarGather ? CityState::Gather : CityState::Supply);
        if (heroIcon) {
            heroIcon->SetSprite(AC_UI::GetAssetFromUI<Sprite>("Head100"));
        }
        if (state) {
            state->SetText(Localized(kind == BarGather ? Texts::Gathering : Texts::Supplying));
        }
    }
    // RefreshComponent has counted a run of its own for the bar it shows.
    barRun_ = run;
    if (sliderIcon) {
        // Kinds run from 1 to 3, the colours from 0 to 2.
        sliderIcon->SetColor(StateColor[kind - 1]);
        sliderIcon->SetFillAmount(0);
    }
    if (kind == BarGather) {
        maxTime = GatherBarMilliseconds;
    } else if (kind == BarSupply) {
        const Ref<HeroesWarConfDefine> settings = TabtoyLoader::HeroesWarConfig();
        // The table's seconds become milliseconds; without settings the length is 0 and the bar
        // stands full until the end.
        maxTime = static_cast<float>((settings ? settings->supplyTime : 0) * 1000);
    }
    const Handle<WarMapCityState> self(this);
    float fill = 0;
    while (fill < 1) {
        // A taking shortened to nothing by its armies is full at once, and waits for its end.
        fill = maxTime > 0
                   ? std::clamp(1 - static_cast<float>(endTime - Now()) / maxTime, 0.0F, 1.0F)
                   : (Now() >= endTime ? 1.0F : 0.999F);
        if (sliderIcon) {
            sliderIcon->SetFillAmount(maxTime > 0 ? fill : 1.0F);
        }
        if (fill >= 1) {
            break;
        }
        co_await Wait::NextFrame(node());
        // The component may be gone or a newer state shown after the wait, so both are tested
        // before any member is used.
        if (!self || barRun_ != run) {
            co_return;
        }
    }
    // The full bar stays for one frame before the next state is chosen; a state set meanwhile has
    // its own run, and this one then leaves it alone.
    co_await Wait::NextFrame(node());
    if (self && barRun_ == run) {
        RefreshState();
    }
}

Task<> WarMapCityState::RefreshDefend() {
    // A refresh while the mark is up must not start a second wait, so the first one's end stands.
    if (curState == CityState::Defend) {
        co_return;
    }
    RefreshComponent(CityState::Defend);
    const Handle<WarMapCityState> self(this);
    co_await Wait::Seconds(DefendSeconds, node());
    if (self) {
        SetState(CityState::Defend, 0);
    }
}

std::string WarMapCityState::GetBoxSprite(int boxType) {
    if (boxType == 0) {
        return "TB0274_IconZhuangbei03";
    }
    const Ref<HeroesWarConfDefine> settings = TabtoyLoader::HeroesWarConfig();
    std::string sprite;
    // The list reads as type:sprite pairs parted by commas. With "3:a,5:b,3:c" type 3 gives c,
    // since a later match replaces an earlier one; a type not listed gives an empty name, for
    // which SetBoxInfo clears the icon.
    for (const std::string& pair : Split(settings ? settings->ownerBoxIcon : "", ',')) {
        const List<std::string> parts = Split(pair, ':');
        if (parts.Count() >= 2 && ParseInt(parts[0]) == boxType) {
            sprite = parts[1];
        }
    }
    return sprite;
}

void WarMapCityState::SetBoxInfo(int boxType, int count) {
    if (BoxIcon) {
        const std::string sprite = GetBoxSprite(boxType);
        BoxIcon->SetSprite(sprite.empty() ? nullptr
                                          : Ref<Sprite>(AC_UI::GetAssetFromUI<Sprite>(sprite)));
    }
    if (state) {
        state->SetText(Format("{0}{1}", Localized(Texts::BoxCount), count));
    }
}

void WarMapCityState::SetOccupyInfo(const wire::HeroesWarCityInfo& info) {
    if (heroIcon) {
        heroIcon->SetSprite(WarMapManager::GetCampIcon(info.zlcampId));
    }
    if (state) {
        state->SetText(Localized(Texts::Occupying));
    }
    const Ref<HeroesWarCityDefine> row = ToHeroesWarCityDefine.Find(info.cityId);
    // Each army takes half a second off: a captureTime of 60 with 20 armies gives 60000 - 10000 =
    // 50000 ms. From 120 armies on the length is 0 or less, which the bar loop handles apart.
    const std::int32_t length = (row ? row->captureTime : 0) * 1000 - info.zlarmyNum * 500;
    maxTime = static_cast<float>(length);
}

}  // namespace r47
