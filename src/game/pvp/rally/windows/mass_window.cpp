/*
 * Collects what a rally order needs and sends it. ShowData stores the target in massData and fills
 * the head row from the monster table, from the caller's own values or from a city lookup that
 * answers later. The toggles set massTime, SetArmy copies it into the order after checking for a
 * guild, and ArmySubmit adds the army and sends. When a rally comes back it is shared in chat and
 * the window closes; when none does, the window stays open.
 */
#include "game/pvp/rally/windows/mass_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/worldmap.h"
#include "engine/widgets/button.h"
#include "game/common/chat/chat_shares.h"
#include "game/common/faces/army.h"
#include "game/common/faces/world.h"
#include "game/common/player/player_manager.h"
#include "game/common/pvp/mass_manager.h"
#include "game/common/world/city_bet_manager.h"
#include "net/wire/map_operations.h"
#include "texts/drill_ground.h"
#include "texts/pvp_rally.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

R47_COMPONENT(MassWindow, WindowBase, Fields(toggleGroup, headItem), Optional(closeBtn),
              Methods(SetArmy, CloseBtn));

using namespace TabtoyLoaderExtension;

void MassWindow::DoEnable() {
    WindowBase::DoEnable();
    if (closeBtn) {
        closeBtn->onClick.Add(WhileEnabled(), [this] { CloseBtn(); });
    }
    toggleGroup->OnSelect.Add(WhileEnabled(),
                              [this](const std::string& value) { ToggleGroup(value); });
}

void MassWindow::ShowData(int newDefineId, std::int64_t id, int monsterType, int type, int x, int y,
                          std::string gangName, std::string lordName, std::int64_t lordPower) {
    // The server names no guild by a value of its own, the same in every language.
    if (gangName == LanguageManager::ToLanguage(Texts::MassNoGuildName)) {
        gangName = Localized(Texts::NoneYet);
    }
    defineId = newDefineId;
    massData = wire::CS_MassSend{.posx = x, .posy = y, .sceneType = type, .id = id};
    // Cleared before Select, so that a time which the selection reports through ToggleGroup is not
    // wiped afterwards.
    massTime = 0;
    toggleGroup->Select(0);
    headItem->SetCord(x, y, true);
    if (monsterType == MonsterScene) {
        ShowMonster(gangName);
    } else if (monsterType == LordScene) {
        ShowLord(lordName, gangName, lordPower);
    } else {
        // Not awaited: ShowData returns and the head row is filled once the city's details are
        // there.
        ShowCity(gangName);
    }
}

void MassWindow::ShowMonster(const std::string& gangName) {
    const Ref<MonsterModelDefine> monster = ToMonsterDefine.Find(defineId);
    headItem->SetData(monster ? monster->icon : "", monster ? Localized(monster->nameId) : "",
                      gangName, monster ? std::to_string(monster->needCP) : "", true);
}

// A lord's city is in no table: the map names its lord and his power, and the template's portrait
// stands for him.
void MassWindow::ShowLord(const std::string& name, const std::string& gangName,
                          std::int64_t power) {
    headItem->SetData("", name, gangName, std::to_string(power), true);
}

Task<> MassWindow::ShowCity(std::string gangName) {
    const int cityId = defineId;
    const Ref<MapCityDefine> city = ToMapCityDefine.Find(cityId);
    const Handle<MassWindow> self = this;
    const Handle<CityBetManager> cities = FindManager<CityBetManager>();
    const Ref<wire::SC_SeeCity> details = cities ? co_await cities->CityInfo(cityId) : nullptr;
    // The window may have closed or moved to another target during the wait; a late answer for
    // city 7 must not overwrite the row of city 9.
    if (!self || defineId != cityId) {
        co_return;
    }
    // Without a manager or an answer the power is shown as a count of 0, while icon and name still
    // come from the table.
    headItem->SetData(city ? city->icon : "", city ? Localized(city->nameId) : "", gangName,
                      UIUtils::CountText(details ? details->power : 0), true);
}

void MassWindow::ToggleGroup(const std::string& value) {
    // Text that is no number counts as 0 and is raised to the minimum: "3" gives 5, "10" stays 10.
    massTime = std::max(ShortestGathering, TryParseInt(value).value_or(0));
}

void MassWindow::SetArmy() {
    const Ref<wire::PlayerData> profile = Manager<PlayerManager>().mPlayerData();
    if (!profile || profile->gangId < 1) {
        UIUtils::SimpleTips(Localized(Texts::RallyNeedsGuild), 0.6F, 1.2F);
        return;
    }
    massData.time = massTime;
    UIUtils::OpenArmyChooser({this, [this](int army) { ArmySubmit(army); }},
                             Localized(Texts::RallyMarch), true, true);
}

Task<> MassWindow::ArmySubmit(int army) {
    massData.armyId = army;
    // The window can close during the request. The tip and the chat share need nothing from it and
    // still run; FinishWindow needs the handle check.
    const Handle<MassWindow> self = this;
    const Ref<wire::SC_MassInfo> started = co_await Manager<MassManager>().CreateMass(massData);
    if (!started) {
        co_return;
    }
    UIUtils::SimpleTips(Localized(Texts::RallyStarted), 0.6F, 1.2F);
    ChatShares::MassHref(started);
    if (self) {
        self->FinishWindow();
    }
}

}  // namespace r47
