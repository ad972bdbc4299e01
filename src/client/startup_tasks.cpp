// What runs under the last stretch of the loading bar, one task a frame.
#include "app/app_settings.h"
#include "app/game_controller.h"
#include "app/hot_mgr.h"
#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "client/wiring.h"
#include "config/tabtoy_loader_extension.h"
#include "core/transf_utils.h"
#include "game/battle/data/action_configs.h"
#include "game/battle/data/gameplay_config.h"
#include "game/common/city/city_build_offset_configs.h"
#include "game/tutorial/global_event_dispatcher.h"
#include "net/server_connector.h"
#include "texts/app.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/waiting_view.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/scripting/dynamic_window.h"
#include "ui/unlock/windows_condition_register.h"
#include "ui/utils/hero_texts.h"

namespace r47 {
namespace {

// DynamicWindow and the skill texts are exposed before HotMgr::Start, so that whatever it runs can
// already reach them. A false result becomes an Error with a localized text, and the line that
// logs the start is then not reached.
void StartScripts() {
    DynamicWindow::ExposeToScripts();
    UIUtils::ExposeSkillTexts();
    if (!HotMgr::Start()) {
        throw Error(Localized(Texts::ScriptsFailed));
    }
    Log::Info("热修复程序启动");
}

// Counts on StartScripts having run, which its place in StartUpTasks ensures. A failed test
// throws, just as a failed start does.
void TestScripts() {
    if (!GameController::HotFixTest()) {
        throw Error(Localized(Texts::ScriptsSelfTestFailed));
    }
    Log::Info("热修复测试成功!");
}

// Reads the settings once, when the task runs, and hands over their values. ServerConnector::Init
// comes first because the watcher and the state handler below attach to the connection.
void InitServerConnector() {
    const AppSettings& settings = AppSettings::Value();
    ServerConnector::Init({settings.HideServerInfo, settings.MessageLogBlocked,
                           settings.MessageAwaitExceptionOverride});
    WaitingView::WatchConnection();
    ServerConnector::GameSvrConnector().OnServerStateChanged.Add(
        GameController::Instance(), &GameController::OnServerStateChanged);
}

}  // namespace

// The order of the list matters: HotFixTest needs the scripts that HotMgr starts. The lambdas put
// off their work as well as the call: the audio loader is made, and the UIManager and
// GameController instances are fetched, when the task runs and not while this list is built.
List<StartUpTask> StartUpTasks() {
    return {
        {"HotMgr", StartScripts},
        {"HotFixTest", TestScripts},
        {"ServerConnector", InitServerConnector},
        {"GlobalEventDispatcher", GlobalEventDispatcher::Init},
        {"TransfUtils", TransfUtils::BakeAllQuaterion},
        {"AudioManager", [] { AudioManager::Init(New<AudioManagerExtension::AudioLoader>()); }},
        {"Language", LanguageManager::Init},
        {"TabtoyLoaderExtension", TabtoyLoaderExtension::Bake},
        {"GameplayConfig", battle::GameplayConfig::Load},
        {"ActionConfigs", battle::ActionConfigs::Load},
        {"CityBuildOffsetConfigs", CityBuildOffsetConfigs::Load},
        {"GameDocument", GameDocument::Init},
        {"UIManager", [] { UIManager::Instance().Init(); }},
        {"WindowsConditionRegister", WindowsConditionRegister::Init},
        {"TabPageHub", TabPageHub::Init},
        {"LoadCG", [] { GameController::Instance()->LoadCG(); }},
    };
}

}  // namespace r47
