// What lower layers cannot include, they are handed here.
#include "app/game_document.h"
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "catalog/ac_common_res.h"
#include "catalog/asset_container_collector.h"
#include "client/asset_update_controller.h"
#include "client/wiring.h"
#include "config/config_init_runtime.h"
#include "core/components/bloom_bhv.h"
#include "engine/render/shader.h"
#include "game/common/player/game_setting_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/world/world_map_control.h"
#include "net/connect_processor.h"
#include "platform/login/login_manager.h"
#include "ui/framework/scene_loading_view.h"
#include "ui/utils/messages.h"
#include "ui/utils/routines.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

std::string ToLanguage(int id) { return LanguageManager::ToLanguage(id); }

Ref<Shader> LoadBloomShader() {
    return AC_CommonRes::GetAsset<Shader>(AC_CommonRes::Items::BloomShader);
}

// An answer of false covers both a guide manager not made yet and one still initialising, so this
// can be asked at any moment of the entry.
bool IsGuideReady() {
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    return guide && guide->InitCompleted();
}

// The battle is tested first, so it wins when the guide asks for both: the result is then empty
// and names no scene. Otherwise it is GuideMap or MyCity. Unlike IsGuideReady, this takes the
// manager without testing that it exists.
std::optional<SceneDirector::SceneId> FirstScene() {
    const GuideManager& guide = Manager<GuideManager>();
    if (guide.ToBattleScence()) {
        return std::nullopt;
    }
    return guide.ToGuideScence() ? SceneDirector::SceneId::GuideMap
                                 : SceneDirector::SceneId::MyCity;
}

bool HasPlayerData() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData();
}

void StopAllTips() {
    UIUtils::StopTips();
    UIUtils::StopItemTips();
}

// As a damaged bundle of the start does: one notice, and the game ends.
Task<> EndTheGameOn(std::exception_ptr refused) {
    // TellFailureAndQuit always gives false, and this hook has no result to carry it, so the
    // answer is dropped.
    co_await AssetUpdateController::TellFailureAndQuit(std::move(refused));
}

}  // namespace

// Client::Start runs this before it sets the manager factories, so what is stored here must look
// its managers up when called, not now.
void InstallHooks() {
    AssetContainerCollector::Install();
    ConfigInitRuntime::Install();
    BloomBhv::SetShaderLoader(LoadBloomShader);

    GameSettingInit::init();
    LanguageManager::ServeTemplates();
    // The call on the left gives a reference to the stored function, which the assignment fills;
    // the same goes for IsGuideRunning below.
    LoginRetcodeEnumToStr::ToLanguage() = ToLanguage;

    SceneDirector::Instance().StopTips = StopAllTips;
    SceneLoadingView::ServeSceneDirector();
    // Signed in once every manager has what the server sends as the lord enters, as the login
    // waits for before it enters the game.
    SceneDirector::Instance().LordSignedIn = GameDocument::AllManagerInitCompleted;
    UIUtils::IsGuideRunning() = GuideManager::IsRunning;
    UIUtils::WorldMapEntryState().enter = [](int x, int y, bool closeWindow) {
        WorldMapControl::EnterWorldMap(x, y, closeWindow);
    };
    EntryHooks& entry = EntryHooks::Value();
    entry.IsGuideReady = IsGuideReady;
    entry.FirstScene = FirstScene;
    entry.HasPlayerData = HasPlayerData;
    // The lambda puts off the lookup of the player manager until the entry submits the data.
    entry.SubmitSDKData = [] { Manager<PlayerManager>().SubmitSDKData(); };
    entry.FirstSceneRefused = EndTheGameOn;
}

}  // namespace r47
