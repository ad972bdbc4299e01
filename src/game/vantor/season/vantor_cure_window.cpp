/*
 * Lists wounded soldiers in rows with a slider each, weighs the cost of those chosen against the
 * supplies held, and sends the cure. The class filter and the manager's MainDataChange both lead
 * to Refresh, which rebuilds the rows, reads the price and ends in RefreshRight for the totals. A
 * moved slider goes straight to RefreshRight. The three cure buttons meet in Cure, which sends a
 * request and leaves the display alone until new state arrives.
 */
#include "game/vantor/season/vantor_cure_window.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/army.h"
#include "config/tables/tripartite.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/math/random.h"
#include "game/vantor/season/season_conf.h"
#include "game/vantor/vantor_manager.h"
#include "texts/vantor_season.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/sliders.h"

namespace r47 {

R47_COMPONENT(VantorCureElem, Component, Fields(icon, iconBg, numSlider, nameTxt, numTxt));
R47_COMPONENT(VantorCureWindow, WindowBase,
              Fields(toggleGroup, VantorCureElemMod, numTxt, useMoneyTxt, speedTxt, inCureTimeTxt,
                     goldTxt1, goldTxt2, inCureMask, CureBtn, CureAtOneceBtn, InCureSpeedBtn,
                     isTest),
              Methods(OnCureClick, OnCureAtOneceClick, OnInCureSpeedClick, OnClose));

using namespace TabtoyLoaderExtension;

// A row.

void VantorCureElem::Show(int soldier, int count) {
    soldierId = soldier;
    // A row starts with all its wounded chosen. The count is set here as well as on the slider, so
    // the totals don't depend on the slider reporting its first value.
    selectedNum = count;
    numSlider->Set(0, count, this, count, 1);
    const Ref<SoldierDefine> row = ToSoldierDefine.Find(soldier);
    icon->SetSprite(row ? UIUtils::GetIconByString(row->iconName) : nullptr);
    iconBg->SetSprite(row ? UIUtils::GetSoldierIconBgByConfig(row) : nullptr);
    nameTxt->SetText(row ? Localized(row->nameId) : "");
    numTxt->SetText(std::to_string(count));
}

// Just the totals follow a slider. A full Refresh here would run Show on the rows again and put
// the sliders back to their full counts.
void VantorCureElem::OnDataChanged(int num) {
    selectedNum = num;
    if (window) {
        window->RefreshRight();
    }
}

// The window.

void VantorCureWindow::OpenWindow() {
    if (const auto window = UIManager::Instance().OpenWindow<VantorCureWindow>(PopUp)) {
        window->Open();
    }
}

void VantorCureWindow::Open() {
    if (!opened_) {
        toggleGroup->OnSelect.Add(this, &VantorCureWindow::OnSelect);
        opened_ = true;
    }
    toggleGroup->Select(0);
}

void VantorCureWindow::OnSelect(const std::string& value) {
    // A value that is not a number counts as 0, the filter that lets all classes through.
    selectedSoldierType = TryParseInt(value).value_or(0);
    Refresh();
}

void VantorCureWindow::DoEnable() {
    Listen(Manager<VantorManager>().MainDataChange, &VantorCureWindow::Refresh);
}

void VantorCureWindow::Refresh() {
    inCure = false;
    List<Ref<wire::KeyValue>> list;
    if (isTest) {
        inCure = Random::Range(0, 100) > 50;
        for (const Ref<SoldierDefine>& row : TabtoyLoader::Config().Soldier) {
            if (row->type < 5) {
                list.Add(Share(wire::KeyValue{.key = row->id, .vue = Random::Range(100, 1000)}));
            }
        }
        Sbendtime = UIUtils::ClientTimeMillisecond() + 60000;
        have = 1000;
    } else {
        VantorManager& manager = Manager<VantorManager>();
        const Ref<wire::KC_HeroesWarMain>& main = manager.Vn_WarMain;
        if (main) {
            // A cure counts as under way while its end time lies ahead, and also after it for as
            // long as the match still lists soldiers in cure.
            inCure = UIUtils::ClientTimeMillisecond() < main->sbendtime ||
                     !main->soldsShangInCure.IsEmpty();
            list = inCure ? main->soldsShangInCure : main->soldsShang;
            Sbendtime = main->sbendtime;
        }
        // The sum starts from zero on each refresh and runs over both lists of the bag, as the
        // supplies may lie in either: 300 inside and 200 outside give 500.
        have = 0;
        if (const Ref<wire::KC_HeroesWarBag>& bag = manager.Vn_WarBag) {
            for (const auto* items : {&bag->inside, &bag->outside}) {
                for (const Ref<wire::KeyValue>& pair : *items) {
                    if (pair && pair->key == SuppliesId) {
                        have += pair->vue;
                    }
                }
            }
        }
    }
    // During a cure the filter goes back to all classes, so that no soldier in cure is hidden. The
    // toggle is moved without its callback, which would start another Refresh inside this one.
    if (inCure) {
        selectedSoldierType = 0;
        toggleGroup->SelectWithoutCallback(0);
    }
    list = list.Where([this](const Ref<wire::KeyValue>& pair) {
        if (!pair || pair->vue <= 0) {
            return false;
        }
        if (selectedSoldierType == 0) {
            return true;
        }
        // A soldier missing from the table has no class, so he shows under filter 0 alone.
        const Ref<SoldierDefine> row = ToSoldierDefine.Find(pair->key);
        return row && row->type == selectedSoldierType;
    });
    // Rows are hidden and kept for reuse, not destroyed. Going from 5 rows to 3 leaves two hidden
    // in spare_, and a new row is made when spare_ is empty.
    for (const Handle<VantorCureElem>& row : rows_) {
        row->node()->SetActive(false);
        spare_.Add(row);
    }
    rows_.Clear();
    VantorCureElemMod->node()->SetActive(false);
    for (const Ref<wire::KeyValue>& pair : list) {
        Handle<VantorCureElem> row;
        if (spare_.IsEmpty()) {
            row = Instantiate(VantorCureElemMod->node(), VantorCureElemMod->node()->Parent())
                      ->GetComponent<VantorCureElem>();
        } else {
            row = spare_.RemoveAt(0);
        }
        row->node()->SetActive(true);
        // A reused row still has its old place among its siblings; moving it to the end makes the
        // order on screen follow the list.
        row->node()->SetAsLastSibling();
        row->window = this;
        row->Show(pair->key, pair->vue);
        rows_.Add(row);
    }
    inCureMask->SetActive(inCure);
    InCureSpeedBtn->SetActive(inCure);
    CureBtn->SetActive(!inCure);
    CureAtOneceBtn->SetActive(!inCure);
    const Ref<HeroesWarConfDefine> conf = SeasonConf();
    const List<IntPair> price = ParseExcelStringTool::GetIntVec2(conf->healthSoldRes);
    // The price of one soldier is the second number of the first pair; an empty price counts as 0.
    oneSoldierCost = price.IsEmpty() ? 0 : price[0].y;
    goldTxt1->SetText(UIUtils::ResourceFormatByInt(conf->healthSoldFast));
    goldTxt2->SetText(UIUtils::ResourceFormatByInt(conf->healthSoldFast));
    RefreshRight();
}

void VantorCureWindow::RefreshRight() {
    int total = 0;
    for (const Handle<VantorCureElem>& row : rows_) {
        total += row->selectedNum;
    }
    numTxt->SetText(std::to_string(total));
    // The product is widened before multiplying, so a large total cannot overflow an int. At a
    // price of 200, 120 soldiers cost 24000: holding 20000 shows red, holding exactly 24000 shows
    // green.
    const std::int64_t cost = static_cast<std::int64_t>(oneSoldierCost) * total;
    useMoneyTxt->SetText(Format("<color={0}>{1}</color>/{2}", have < cost ? "#ff0000" : "#00ff00",
                                UIUtils::ResourceFormat(static_cast<double>(cost)),
                                UIUtils::ResourceFormatByInt(have)));
    speedTxt->SetText("");
    if (inCure) {
        UpdateTime();
    } else {
        inCureTimeTxt->SetText(std::to_string(SeasonConf()->healthSoldTime));
    }
}

void VantorCureWindow::Update() {
    if (inCure) {
        UpdateTime();
    }
}

void VantorCureWindow::UpdateTime() {
    // The end time is in milliseconds and is cut to whole seconds before the clock is taken off:
    // an end of 90500 at second 60 leaves 30. Once the end has passed the result is negative, and
    // the handler below shows it as 0.
    const int remaining = static_cast<int>(Sbendtime / 1000) - UIUtils::ClientTime();
    if (!inCureTime) {
        inCureTime.emplace();
        inCureTime->OnValueChanged.Add(this, [this](int, int seconds) {
            inCureTimeTxt->SetText(
                UIUtils::ToTimespanFormatStrInShort(std::max(seconds, 0), false));
        });
        inCureTime->SetValue(remaining);
        // The first value is announced by hand, so the label is written even if that value equals
        // the one the new property started with.
        inCureTime->invokeThisValue();
        return;
    }
    inCureTime->SetValue(remaining);
}

Task<> VantorCureWindow::OnCureAtOneceClick() {
    // The window may be closed while the question is open, so the handle is tested after the
    // answer and before Cure touches any member.
    const Handle<VantorCureWindow> self = this;
    if (co_await UIUtils::MsgWindowAskAwait(
            Format(Localized(Texts::CureForGold), SeasonConf()->healthSoldFast)) &&
        self) {
        co_await Cure(1);
    }
}

Task<> VantorCureWindow::OnInCureSpeedClick() {
    const Handle<VantorCureWindow> self = this;
    if (co_await UIUtils::MsgWindowAskAwait(
            Format(Localized(Texts::CureForGold), SeasonConf()->healthSoldFast)) &&
        self) {
        co_await Cure(2);
    }
}

// A plain cure passes 0, a cure at once 1, and hastening one under way 2. The soldiers sent come
// from the rows on show, so the class filter also narrows what is cured.
Task<> VantorCureWindow::Cure(int isFast) {
    if (rows_.IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::NoWounded), 0.6F, 1.2F);
        co_return;
    }
    wire::CK_HeroesWarSoldHealth message{.isfast = isFast};
    // Hastening names no soldiers and sends an empty list. Otherwise rows with their slider at 0
    // are left out: 30 of one type and 0 of another send one pair.
    if (isFast != 2) {
        for (const Handle<VantorCureElem>& row : rows_) {
            if (row->selectedNum != 0) {
                message.solds.Add(
                    Share(wire::KeyValue{.key = row->soldierId, .vue = row->selectedNum}));
            }
        }
    }
    // The window changes with the next state of the match, which the answer brings.
    co_await Manager<VantorManager>().Send_CK_HeroesWarSoldHealth(isFast, std::move(message.solds));
}

}  // namespace r47
