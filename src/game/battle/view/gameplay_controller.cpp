/*
 * Takes a battle from its entry to its leaving, whether live, recorded or a tutorial. An entry
 * point refuses what cannot be shown, sets the battle type and enters the scene with a handler
 * that preloads its bundles; the scene's controller registers itself, and the battle can then be
 * built on it. BattleStart lets Update and LateUpdate run the systems, fed by cached ticks. Stage
 * changes and the server's end message both lead to ExecuteFightEnd, and from there to Back and
 * Leave. ResetGameplay takes a built battle down and may be called with none.
 */
#include "game/battle/view/gameplay_controller.h"

#include <cmath>

#include "app/base_manager.h"
#include "app/language_manager.h"
#include "bundles/asset_container.h"
#include "catalog/ac_battle.h"
#include "catalog/ac_battle_stand_files.h"
#include "catalog/ac_characters.h"
#include "catalog/audio_manager_extension.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/render/rendering.h"
#include "engine/render/shader_values.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/view/battle_pushes.h"
#include "game/battle/view/battle_tutorials.h"
#include "game/battle/view/camera_effects.h"
#include "game/battle/view/hud_system.h"
#include "game/battle/view/skill_splats.h"
#include "game/battle/view/unit_views.h"
#include "game/battle/view/view_systems.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "game/common/army/army_formation.h"
#include "game/common/faces/battle/game_end_window.h"
#include "game/common/facts.h"
#include "game/common/player/player_manager.h"
#include "game/common/signals.h"
#include "net/codec.h"
#include "net/server_connector.h"
#include "platform/login/login_manager.h"
#include "texts/battle_scene.h"
#include "texts/world.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"
#include "ui/widgets/gameplay_name_extension.h"

namespace r47::battle {

R47_COMPONENT(GameplayController, Component, Fields(LeftWithdrawPosParent, RightWithdrawPosParent),
              Optional(GraphicInits, CameraTrans, CameraEffect, GameSplatController, BattleRegion,
                       DebugScreenCopy));

namespace {

constexpr float SlowMotionScale = 0.3F;

// In hierarchy order, inactive ones too.
void AddDescendantPositions(const Node& parent, List<Vector3>& into) {
    for (const Ref<Node>& child : parent.Children()) {
        // A child is added before its own descendants; the starting parent is not added, so the
        // caller adds it if it counts.
        into.Add(child->Position());
        AddDescendantPositions(*child, into);
    }
}

// This state lives with the application, not with a controller, because the entry points must
// consult it before any controller exists and after one is gone.
struct BattleViewState {
    Handle<GameplayController> instance;
    // A replay's scene entry under way, so that a second one does not pass the check too.
    bool entering = false;
};

Handle<GameplayController>& InstanceSlot() { return AppState<BattleViewState>().instance; }
bool& Entering() { return AppState<BattleViewState>().entering; }

// The result is 0 when no player manager or no player data is there.
std::int64_t MyPlayerId() {
    if (const auto player = FindManager<PlayerManager>()) {
        if (const Ref<wire::PlayerData> data = player->mPlayerData()) {
            return data->id;
        }
    }
    return 0;
}

// The scene of a battle type that the server named; none, with one error, for a type that no row
// knows or whose scene is not catalogued.
std::optional<AC_Scenes::Items> SceneOf(int battleType) {
    if (!TabtoyLoaderExtension::ToBattleSceneConfig.FromServer("a battle type", battleType)) {
        return std::nullopt;
    }
    try {
        return TabtoyLoaderExtension::ToBattleSceneItem(battleType);
    } catch (const std::exception& error) {
        Log::Error("The battle type {0} has no scene: {1}", battleType, error.what());
        return std::nullopt;
    }
}

// The wait hangs on the controller while there is one, else on the canvas root, and with neither
// it returns at once. Both loops in JoinBattle demand a controller, so they have something to wait
// on.
Task<> WaitAFrame() {
    if (const Handle<GameplayController> controller = GameplayController::Instance()) {
        co_await Wait::NextFrame(controller);
    } else if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        co_await Wait::NextFrame(root);
    }
}

// A battle whose formations name a hero that no table knows cannot be set up: the first such hero
// is said as the server's error, and the battle is refused before anything of it is built.
bool KnowsEveryHero(const wire::BattleInitData& initData) {
    for (const Ref<wire::ActorData>& actor : initData.actorDatas) {
        // Empty entries and formations without a hero are passed over before the table is asked,
        // so they neither log an error nor refuse the battle.
        if (actor && GameplayContext::HasHeroInFormation(*actor) &&
            !TabtoyLoaderExtension::ToHeroDefine.FromServer("a hero", actor->heroConfigId)) {
            return false;
        }
    }
    return true;
}

// The preview of a live battle, for the loading of its characters; 0 is none, as in a formation.
// A hero that no table knows is said as the server's error and the battle is refused (null), as
// its formations would be; a soldier that no table knows is said and left out, as the formations
// leave his troops out.
Ref<wire::BattlePreview> KnownPreview(const Ref<wire::BattlePreview>& preview) {
    const auto known = New<wire::BattlePreview>();
    if (!preview) {
        // No preview gives an empty one, not null, since null tells the caller to refuse the
        // battle. Hero ids of 12, 0 and 15, with both heroes known, come out as 12 and 15.
        return known;
    }
    for (const int id : preview->heroes) {
        if (id == 0) {
            continue;
        }
        if (!TabtoyLoaderExtension::ToHeroDefine.FromServer("a hero", id)) {
            return nullptr;
        }
        known->heroes.Add(id);
    }
    for (const int id : preview->soldiers) {
        if (id != 0 && TabtoyLoaderExtension::ToSoldierDefine.FromServer("a soldier", id)) {
            known->soldiers.Add(id);
        }
    }
    return known;
}

}  // namespace

// --- the loading handler ---

GameplaySceneLoadingHandler::GameplaySceneLoadingHandler(Ref<wire::BattlePreview> preview)
    : preview_(preview ? std::move(preview) : New<wire::BattlePreview>()) {}

// Replays and tutorials carry no preview, so one is gathered from their formations. An id used by
// two formations is listed twice.
GameplaySceneLoadingHandler::GameplaySceneLoadingHandler(const wire::BattleInitData& initData)
    : preview_(New<wire::BattlePreview>()) {
    for (const Ref<wire::ActorData>& actor : initData.actorDatas) {
        if (!actor) {
            continue;
        }
        if (GameplayContext::HasHeroInFormation(*actor)) {
            preview_->heroes.Add(actor->heroConfigId);
        }
        if (GameplayContext::HasSoldierInFormation(*actor)) {
            preview_->soldiers.Add(actor->soldierConfigId);
        }
    }
}

// This is strict: an id or a model that cannot be resolved throws, and StartSceneLoadingHandle
// turns that into a failed loading. A soldier's bundle is named after his model, while a hero's is
// looked up in the characters' container.
List<std::string> GameplaySceneLoadingHandler::CharacterBundles() const {
    using namespace TabtoyLoaderExtension;
    List<std::string> bundles;
    for (const int id : preview_->soldiers) {
        const Ref<tables::SoldierDefine> soldier = ToSoldierDefine.Find(id);
        if (!soldier) {
            throw Error(Format("No soldier has the id {0}", id));
        }
        bundles.Add(ToLower(soldier->model));
    }
    const Handle<AssetContainer> characters = AC_Characters::Container();
    for (const int id : preview_->heroes) {
        const Ref<tables::HeroDefine> hero = ToHeroDefine.Find(id);
        if (!hero) {
            throw Error(Format("No hero has the id {0}", id));
        }
        if (!characters->AssetsDic().ContainsKey(hero->model)) {
            throw Error(Format("The hero's model {0} has no bundle", hero->model));
        }
        bundles.Add(ToLower(characters->AssetsDic().GetOr(hero->model).AssetBundleName));
    }
    return bundles;
}

// The bundles of the figures that the battle shows, as the characters' container tells them: the
// soldiers' figures and the heroes'; and those of the battle's own containers, its effects and the
// places where its units stand, whose lists are read here.
List<std::string> GameplaySceneLoadingHandler::BundlesToCheck() const {
    using namespace TabtoyLoaderExtension;
    const Handle<AssetContainer> characters = AC_Characters::Container();
    // A set, because units share bundles: two formations with the same soldier ask for his bundle
    // once.
    HashSet<std::string> bundles;
    for (const Handle<BundleAssetContainer>& own :
         {AC_Battle::Container(), AC_BattleStandFiles::Container()}) {
        for (const std::string& bundle : own->BundleAssets().Keys()) {
            bundles.Add(bundle);
        }
    }
    // A model that the container does not list is left out in silence, unlike in CharacterBundles,
    // where a hero's missing model throws.
    const auto addBundleOf = [&](const std::string& model) {
        if (const AssetItem* item = characters->AssetsDic().Find(model)) {
            bundles.Add(ToLower(item->AssetBundleName));
        }
    };
    for (const int id : preview_->soldiers) {
        if (const Ref<tables::SoldierDefine> soldier = ToSoldierDefine.Find(id)) {
            // Soldiers are looked up by the low version of their battle model, not by the model
            // that CharacterBundles uses.
            addBundleOf(GameplayNameExtension::GetLowModelName(soldier->battleModel));
        }
    }
    for (const int id : preview_->heroes) {
        if (const Ref<tables::HeroDefine> hero = ToHeroDefine.Find(id)) {
            addBundleOf(hero->model);
        }
    }
    return bundles.ToList();
}

Task<> GameplaySceneLoadingHandler::StartSceneLoadingHandle(Handle<ILoadingView> loadingView) {
    List<std::string> bundles;
    // The names are resolved before any request is made, so a bad id fails before loading starts.
    // The player is told, and the error goes on to whoever awaits the loading.
    try {
        bundles = CharacterBundles();
    } catch (const std::exception& error) {
        Log::Error("战场预加载失败, 一般是英雄配置找不到，留意一下前面的警告: {0}", error.what());
        UIUtils::SimpleTips(Localized(Texts::BattlePreloadFailed));
        throw;
    }
    List<PreloadRequest> requests;
    const Handle<AssetContainer> battle = AC_Battle::Container();
    requests.Add(PreloadRequest(battle, battle->BundleAssets().GetOr("battle_effect")));
    const List<PreloadRequest> characters =
        AssetContainer::CreateRequestsByBundleList(bundles, {AC_Characters::Container()});
    // One container was asked for, so only the first request is taken; the list may be empty when
    // no character needs loading.
    if (!characters.IsEmpty()) {
        requests.Add(characters[0]);
    }
    co_await AssetContainer::PreLoadContainers(
        {this,
         [loadingView](float progress, const std::string&) {
             // The loading view may be gone before the last report. This loading fills the final
             // 30 percent of the bar: half done shows as 0.85.
             if (loadingView) {
                 loadingView->SetProgress(progress * 0.3F + 0.7F);
             }
         }},
        requests);
    Log::Info("PrepareAssets complete!");
}

// --- entry points ---

Handle<GameplayController> GameplayController::Instance() { return InstanceSlot(); }

bool GameplayController::IsUpdating() {
    const Handle<GameplayController> controller = Instance();
    return controller && controller->isUpdating_;
}

Task<> GameplayController::JoinBattle(Ref<wire::SC_ReadyJoinBattle> data) {
    Log::Info("GameplayController::JoinBattle");
    // The managers of the game that called the player. Signing out throws them away, and what is
    // left of the call is dropped: the player stays at the sign-in.
    const Handle<BattlePushManager> caller = FindManager<BattlePushManager>();
    // Signed out means that a manager existed at the call and has since gone. A call made without
    // any manager is therefore never taken for a sign-out.
    const auto signedOut = [called = static_cast<bool>(caller), &caller] {
        return called && !caller;
    };
    // A battle still playing towards its end, or one whose end window is up, is let finish first.
    while (IsUpdating() && (GameplayContext::IsRunningTillEndTime() || Instance()->endStarted_)) {
        co_await WaitAFrame();
    }
    // ExecuteFightEnd stops the updating before it shows the end window, which ends the loop above
    // while the player may still be reading the result. This one waits until that controller is
    // gone or its end mark is cleared.
    while (Instance() && Instance()->endStarted_) {
        co_await WaitAFrame();
    }
    if (signedOut()) {
        Log::Info("The player signed out before the battle {0} could be joined", data->id);
        co_return;
    }
    // Scene and preview are both checked before the battle type is set, so a refused call leaves
    // the context as it was.
    const std::optional<AC_Scenes::Items> scene = SceneOf(data->battleType);
    if (!scene) {
        co_return;
    }
    const Ref<wire::BattlePreview> preview = KnownPreview(data->preview);
    if (!preview) {
        co_return;
    }
    const auto handler = New<GameplaySceneLoadingHandler>(preview);
    // The type must be known before the scene is entered: InitGraphics and the camera look up the
    // scene's row by it.
    GameplayContext::SetBattleType(data->battleType);
    co_await SceneDirector::Instance().EnterScene(*scene, true, handler);
    // Loading takes time in which the player can sign out too, so the test is made a second time
    // before anything is built.
    if (signedOut()) {
        Log::Info("The player signed out while the battle {0} was entered", data->id);
        co_return;
    }
    // The controller may still be lacking, as OnEnterScene gives up waiting for it after a while.
    if (const Handle<GameplayController> controller = Instance()) {
        co_await controller->ReadyToBattle(data);
    } else if (SceneDirector::Instance().IsInGameplayScene()) {
        // No battle can be shown there: the player is taken back to where he was.
        co_await SceneDirector::Instance().BackSceneBeforeBattleWithWait();
    }
}

// The id is kept for asking about the battle after a reconnection. The field is emptied before
// readiness is announced, and the battle is built later, when OnScBattleInitData receives its
// data.
Task<> GameplayController::ReadyToBattle(Ref<wire::SC_ReadyJoinBattle> data) {
    currentLiveBattleId_ = data->id;
    ResetGameplay();
    BattlePushManager::ReadyToJoin(data->id);
    co_return;
}

Task<> GameplayController::PlayRecord(std::string recordName) {
    Log::Info("GameplayController::PlayRecord");
    const Ref<wire::SC_GetBattleRecord> reply =
        co_await BattlePushManager::GetBattleRecord(recordName);
    if (!reply || !reply->record) {
        UIUtils::SimpleTips(Localized(Texts::BattleRecordMissing));
        co_return;
    }
    co_await PlayRecord(reply->record);
}

Task<> GameplayController::PlayRecord(Ref<wire::BattleRecord> record) {
    if (!record) {
        co_return;
    }
    const std::optional<AC_Scenes::Items> scene = SceneOf(record->battleType);
    if (!scene) {
        co_return;
    }
    co_await PlayRecord(record, *scene, false);
}

Task<> GameplayController::PlayRecord(Ref<wire::BattleRecord> record, AC_Scenes::Items scene,
                                      bool test) {
    co_await PlayRecordWithOrder(std::move(record), scene, 0, test);
}

int GameplayController::StartOrderOf(std::int64_t milliseconds, float tickTime) {
    // Written as a negation so that a tick time that is not a number also gives 0, along with zero
    // and negative ones.
    if (!(tickTime > 0) || milliseconds <= 0) {
        return 0;
    }
    // The caller counts milliseconds, a tick lasts seconds.
    const double order = static_cast<double>(milliseconds) / 1000.0 / tickTime;
    // The fraction is cut off: 5200 milliseconds at 0.5 seconds a tick are 10.4 ticks, so the
    // order is 10. The cap keeps the cast within the range of int.
    return static_cast<int>(std::min(order, 1e9));
}

Task<> GameplayController::PlayRecordWithOrder(std::string recordName, std::int64_t milliseconds) {
    Log::Info("GameplayController::PlayRecordWithOrder");
    const Ref<wire::SC_GetBattleRecord> reply =
        co_await BattlePushManager::GetBattleRecord(recordName);
    if (!reply || !reply->record) {
        UIUtils::SimpleTips(Localized(Texts::BattleRecordMissing));
        co_return;
    }
    const Ref<tables::BattleConfigDefine> config = GameplayConfig::BattleConfigDefine();
    // Without the battle configuration the tick time counts as 0, and the replay then starts from
    // its beginning.
    const int order = StartOrderOf(milliseconds, config ? config->tickTime : 0);
    co_await PlayRecordWithOrder(reply->record, AC_Scenes::Items::Gameplay3D, order, false);
}

Task<> GameplayController::PlayRecordWithOrder(Ref<wire::BattleRecord> record,
                                               AC_Scenes::Items scene, int order, bool test) {
    // Entering covers the time between asking for the scene and the controller registering itself,
    // when Instance is still empty. A test run skips this check.
    if ((Instance() || Entering()) && !test) {
        Log::Error("is in battle, PlayRecord canceled!");
        co_return;
    }
    if (!record || !record->initData) {
        Log::Error("A battle record without its initial data cannot be played");
        co_return;
    }
    // A replay of a hero that no table knows is refused, as the live battle is, before its scene
    // is entered.
    if (!KnowsEveryHero(*record->initData)) {
        co_return;
    }
    const std::int64_t playerId = MyPlayerId();
    GameplayContext::SetBattleType(record->battleType);
    const auto handler = New<GameplaySceneLoadingHandler>(*record->initData);
    // The local object below clears the mark however this coroutine ends, by a normal return or by
    // an error, so a failed entry does not block later replays.
    Entering() = true;
    struct Done {
        ~Done() { Entering() = false; }
    } done;
    co_await SceneDirector::Instance().EnterScene(scene, true, handler);
    if (const Handle<GameplayController> controller = Instance()) {
        // The builder refers to this coroutine's locals, so BuildOrLeave has to be awaited here
        // while they are still alive.
        co_await controller->BuildOrLeave(
            [&] {
                if (order > 0) {
                    controller->RunBattleRecordWithStartOrder(record, playerId, order);
                } else {
                    controller->RunBattleRecord(record, playerId);
                }
            },
            Texts::BattleReplayUnplayable);
    }
}

namespace {

// The values serve as indices into the list of names in PlayTutorialOf, so both must keep the same
// order.
enum class TutorialKind { Scripted, First, Resource };

// The result is false when the tutorial was turned down or its scene brought no controller; the
// callback is then dropped. True comes once RunTutorial returns, normally with the battle just
// started, not finished. The callback itself runs when the battle is left.
Task<bool> PlayTutorialOf(TutorialKind kind, std::string headImg, std::string playerName,
                          Action<> onBattleBack) {
    static constexpr const char* Names[] = {"PlayTutorial", "PlayTutorialFirst",
                                            "PlayTutorialResouce"};
    const char* name = Names[static_cast<int>(kind)];
    Log::Info("GameplayController::{0}", name);
    if (GameplayController::Instance() || Entering()) {
        Log::Info(kind == TutorialKind::Scripted
                      ? "GameplayController::PlayTutorial already in tutorial, return!"
                      : "GameplayController::PlayTutorial already in {0}, return!",
                  name);
        co_return false;
    }
    using Items = AC_Battle::Items;
    const Items item = kind == TutorialKind::Scripted ? Items::TutorialRecord
                       : kind == TutorialKind::First  ? Items::TutorialFirstRecord
                                                      : Items::ResourceUnlockBattle;
    const Ref<TextAsset> file = AC_Battle::GetAsset<TextAsset>(item);
    const Ref<wire::BattleRecord> record = Decode<wire::BattleRecord>(file->bytes);
    // Both sides are written to below, so a record with fewer than two groups is refused before
    // they are indexed.
    if (!record->initData || record->initData->groupDatas.Count() < 2) {
        Log::Error("The tutorial's record {0} has not both sides", AC_Battle::ToStringQuick(item));
        co_return false;
    }
    // The group is replaced by a copy of itself before it is changed, or by a new one where none
    // is set. The copy takes the old one's place in the record, so a second call for the same side
    // keeps the earlier changes.
    const auto side = [&](int index) -> wire::GroupData& {
        Ref<wire::GroupData>& group = record->initData->groupDatas[index];
        group = group ? Share(wire::GroupData(*group)) : New<wire::GroupData>();
        return *group;
    };
    const auto named = [](wire::GroupData& group, int nameId, std::string head) {
        group.nameId = nameId;
        group.name = Localized(nameId);
        group.headImg = std::move(head);
    };
    const GameplayConfig& config = GameplayConfig::Value();
    BattleMode mode = BattleMode::PlotRecord;
    int battleType = config.TutorialBattleType;
    switch (kind) {
    case TutorialKind::Scripted:
        // RunTutorial sets the battle up for the player id 0, the id that each tutorial gives to
        // its first side.
        side(0).playerId = 0;
        side(0).headImg = std::move(headImg);
        side(0).name = std::move(playerName);
        side(1).headImg = "Head200";
        break;
    case TutorialKind::First:
        side(0).playerId = 0;
        named(side(0), Texts::BattleTutorialLord, "Head02");
        named(side(1), Texts::BattleTutorialFirstFoe, "Head79");
        for (Ref<wire::ActorData>& actor : record->initData->actorDatas) {
            // The exchange comes before the loading handler reads the formations, so the bundles
            // loaded are those of soldier 405. Each formation is copied before it is changed.
            if (actor && actor->soldierConfigId == 507) {
                actor = Share(wire::ActorData(*actor));
                actor->soldierConfigId = 405;
            }
        }
        mode = BattleMode::FirstTutorial;
        battleType = config.TutorialFirstBattleType;
        // WaitForEnd goes on only when there is a result, so an empty one is supplied for a record
        // without its own; otherwise the finished tutorial would not be left.
        if (!record->end) {
            record->end = New<wire::FightEnd>();
        }
        break;
    case TutorialKind::Resource:
        side(0).playerId = 0;
        named(side(0), Texts::BattleTutorialResourceLord, "Head06");
        named(side(1), Texts::WorldKindBoar, "world_half_boar");
        mode = BattleMode::ResourceTutorial;
        battleType = config.TutorialResourceBattleType;
        if (!record->end) {
            record->end = New<wire::FightEnd>();
        }
        break;
    }
    // The configured type replaces the record's own, so that scene, camera and weather follow the
    // configuration.
    record->battleType = battleType;
    GameplayContext::SetBattleType(battleType);
    const std::optional<AC_Scenes::Items> scene = SceneOf(battleType);
    if (!scene) {
        co_return false;
    }
    const auto handler = New<GameplaySceneLoadingHandler>(*record->initData);
    Entering() = true;
    struct Done {
        ~Done() { Entering() = false; }
    } done;
    co_await SceneDirector::Instance().EnterScene(*scene, true, handler);
    const Handle<GameplayController> controller = GameplayController::Instance();
    if (!controller) {
        co_return false;
    }
    // The callback is stored before the opening runs, so that a battle left in the middle of it
    // still calls back.
    controller->SetOnBattleBack(std::move(onBattleBack));
    co_await controller->RunTutorial(record, mode);
    co_return true;
}

}  // namespace

Task<bool> GameplayController::PlayTutorial(std::string headImg, std::string playerName,
                                            Action<> onBattleBack) {
    return PlayTutorialOf(TutorialKind::Scripted, std::move(headImg), std::move(playerName),
                          std::move(onBattleBack));
}

Task<bool> GameplayController::PlayTutorialFirst(Action<> onBattleBack) {
    return PlayTutorialOf(TutorialKind::First, "", "", std::move(onBattleBack));
}

Task<bool> GameplayController::PlayTutorialResouce(Action<> onBattleBack) {
    return PlayTutorialOf(TutorialKind::Resource, "", "", std::move(onBattleBack));
}

// Every mode other than the two named ones gets the scripted tutorial, including the PlotRecord
// that PlayTutorialOf uses for it.
const Ref<BattleTutorialBase>& GameplayController::TutorialOf(BattleMode mode) const {
    return mode == BattleMode::FirstTutorial      ? battleTutorialsFirst_
           : mode == BattleMode::ResourceTutorial ? battleTutorialResource_
                                                  : battleTutorials_;
}

Task<> GameplayController::RunTutorial(Ref<wire::BattleRecord> record, BattleMode mode) {
    ResetGameplay();
    endStarted_ = false;
    // The result comes from the record and is held from the start, so the end need not wait for a
    // message of the server.
    fightEnd_ = record->end;
    rootSystem_ =
        GameplayContext::InitBattle(0, record->initData, mode, CreateViewSystems(), this, 0);
    // This copy identifies the battle being opened: after the wait, a different rootSystem_ shows
    // that the field was reset or rebuilt meanwhile.
    const Ref<ecs::Systems> root = rootSystem_;
    // Holding the script by a reference of its own keeps it alive through the opening, even if the
    // controller lets go of it.
    const Ref<BattleTutorialBase> script = TutorialOf(mode);
    try {
        co_await script->Init(record->initData->actorDatas, root);
    } catch (const std::exception& error) {
        // The opener neither feeds the ticks nor starts the battle. A battlefield reset under it
        // took away what it was setting up, and the opening went with it.
        if (rootSystem_ == root) {
            Log::Error("The tutorial's opening failed: {0}", error.what());
        } else {
            Log::Info("The tutorial's opening ended with its battle: {0}", error.what());
        }
        co_return;
    }
    // An opening can also return normally after its battle was reset; its ticks must not then be
    // fed to whatever took its place.
    if (rootSystem_ != root) {
        co_return;
    }
    // The ticks go in after the opening, so the script has its formations and its schedule in
    // place before the first one is played.
    GameplayContext::AddTickCache(record->ticks, false);
    BattleStart(0);
}

void GameplayController::ResetBattle() {
    if (const Handle<GameplayController> controller = Instance()) {
        controller->ResetGameplay();
    }
}

// --- the scene ---

void GameplayController::Start() {
    InitGraphics();
    InitScene();
}

void GameplayController::InitGraphics() {
    if (GraphicInits.IsEmpty()) {
        return;
    }
    // The first variant is the choice when the battle type has no row. A negative weather index
    // asks for a random one, and an index within the list is taken as it stands.
    int index = 0;
    const Ref<tables::BattleScenesDefine> row =
        TabtoyLoaderExtension::ToBattleSceneConfig.Find(GameplayContext::BattleType());
    if (row && row->weatherIndex < 0) {
        index = Random::Range(0, GraphicInits.Count());
    } else if (row && row->weatherIndex < GraphicInits.Count()) {
        index = row->weatherIndex;
    } else if (row) {
        // A variant that the scene lacks must not keep the loading view up: the first stands in.
        Log::Error("The battle scene has no weather {0}; the first stands in", row->weatherIndex);
    }
    // All variants are gone through, not just the chosen one, so that any left active in the scene
    // are switched off.
    for (int i = 0; i < GraphicInits.Count(); ++i) {
        if (GraphicInits[i]) {
            GraphicInits[i]->SetActive(i == index);
        }
    }
}

void GameplayController::InitWithdrawPositions() {
    if (!LeftWithdrawPosParent || !RightWithdrawPosParent) {
        throw Error("LeftWithdrawPosParent == null || RightWithdrawPosParent == null");
    }
    const auto collect = [](const Handle<Node>& parent, List<Vector3>& into) {
        // The parent's own position comes first and its descendants follow, so a parent with three
        // children gives four points. The nodes serve only as markers and are hidden once read.
        into.Clear();
        into.Add(parent->Position());
        AddDescendantPositions(*parent, into);
        parent->SetActive(false);
    };
    collect(LeftWithdrawPosParent, LeftWithdrawPosList);
    collect(RightWithdrawPosParent, RightWithdrawPosList);
    GameplayContext::SetWithdrawPoints(LeftWithdrawPosList, RightWithdrawPosList);
}

void GameplayController::InitScene() {
    // This comes first because it throws when a parent is unset, before any handler has been
    // added.
    InitWithdrawPositions();
    // Shapes placed in the scene are kept; otherwise they are loaded under this node. A failure is
    // logged and the battle goes on without them, which is why ResetGameplay tests for them.
    if (!GameSplatController) {
        try {
            if (const Handle<Node> splats =
                    AC_Battle::GetAsset<Node>(AC_Battle::Items::GameSplatController, node())) {
                GameSplatController = splats->GetComponent<battle::GameSplatController>();
            }
        } catch (const std::exception& error) {
            Log::Error("The battle has no skill shapes: {0}", error.what());
        }
    }
    battleTutorials_ = New<BattleTutorials>(this);
    battleTutorialsFirst_ = New<BattleTutorialsFirst>(this);
    battleTutorialResource_ = New<BattleTutorialResource>(this);
    // The controller's handlers sit in a dispatcher of its own, so that all four can be joined to
    // the server's dispatcher, and taken off again, in one step.
    msgDispatcher_ = New<MessageDispatcher>();
    msgDispatcher_->onSC_BattleInitData.Add(this, &GameplayController::OnScBattleInitData);
    msgDispatcher_->onSC_BattleTick.Add(this, &GameplayController::OnScBattleTick);
    msgDispatcher_->onSC_PlayerFightState.Add(this, &GameplayController::OnScPlayerFightState);
    msgDispatcher_->onSC_FightEnd.Add(this, &GameplayController::OnScFightEnd);
    ServerConnector::GameSvrConnector().OnServerStateChanged.Add(
        this, &GameplayController::OnServerStateChanged);
    ServerConnector::MsgDispatcher() += *msgDispatcher_;
    GameplayContext::Hooks().OnShake.Add(this, [this] {
        if (CameraEffect) {
            CameraEffect->Shake();
        }
    });
    GameplayContext::Hooks().OnSplash.Add(this, [this] {
        if (CameraEffect) {
            CameraEffect->Splash();
        }
    });
    // A defeated formation's notice, over its hero, in the stack of its side.
    GameplayContext::Hooks().OnKillAnnounced.Add(this, [](GameEntity& hero, std::string text) {
        if (const Handle<GameplayHud> hud = UIManager::Instance().FindWindow<GameplayHud>()) {
            hud->RaiseLoseText(hero, text);
        }
    });
    // The old windows are closed before the battle's display is opened, as the other order would
    // close the new one too.
    UIManager::Instance().FinishAllWindow();
    UIManager::Instance().OpenWindow<GameplayHud>({.loadMaskLayer = false});
    AudioManagerExtension::PlayBgm(AC_Audio::Items::battle01);
    // Registered last: OnEnterScene waits for this, so whoever continues after it finds handlers,
    // tutorials and the battle's display already in place.
    InstanceSlot() = this;
}

void GameplayController::OnDestroy() {
    // The slot is cleared only if it still names this controller, so the late end of an old one
    // does not unregister its successor.
    if (InstanceSlot().Get() == this) {
        InstanceSlot() = nullptr;
    }
    // OnExitScene may already have removed the dispatcher, in which case nothing is left to take
    // off.
    if (msgDispatcher_) {
        ServerConnector::MsgDispatcher() -= *msgDispatcher_;
        msgDispatcher_ = nullptr;
    }
}

Task<> GameplayController::OnEnterScene() {
    // A scene whose content holds no controller never gets one: it is given up, so that the
    // scenes after it can still be entered.
    constexpr int FramesForAController = 60;
    // The wait covers the frames until the controller's InitScene has run. After 60 of them it
    // returns without a controller, so callers must test Instance themselves.
    for (int frame = 0; !Instance(); ++frame) {
        if (frame == FramesForAController) {
            Log::Error("The battle's scene has no battle in it");
            co_return;
        }
        co_await Wait::NextFrame(UICanvasRoot::Instance());
    }
}

Task<> GameplayController::OnExitScene() {
    if (const Handle<GameplayController> controller = Instance()) {
        // The reset needs the battle's display still open in order to reset it, so it comes before
        // the windows are closed.
        controller->ResetGameplay();
        // The slot is emptied here rather than at destruction, so that a new battle asked for in
        // between is not refused on account of this one.
        InstanceSlot() = nullptr;
        UIManager::Instance().FinishAllWindow();
        ServerConnector::GameSvrConnector().OnServerStateChanged.RemoveAll(controller.Get());
        GameplayContext::Hooks().OnShake.RemoveAll(controller.Get());
        GameplayContext::Hooks().OnSplash.RemoveAll(controller.Get());
        GameplayContext::Hooks().OnKillAnnounced.RemoveAll(controller.Get());
        if (controller->msgDispatcher_) {
            ServerConnector::MsgDispatcher() -= *controller->msgDispatcher_;
            controller->msgDispatcher_ = nullptr;
        }
    }
    // The wipe-out's slow motion ends with the battle, however it was left.
    Time::SetTimeScale(1);
    // The battle's pictures too, should any outlive it.
    Rendering::ReleaseUndrawnAfterNextFrame();
    co_return;
}

// --- building and running ---

Ref<Feature> GameplayController::CreateViewSystems() {
    GameContext& game = GameplayContext::Game();
    // New systems are made for every battle, because ResetGameplay deactivates and tears down the
    // old ones along with their root.
    const auto views = New<Feature>("ViewSystems");
    views->Add(New<SceneObjectSystem>(game));
    views->Add(New<AnimMapPlaySystem>());
    views->Add(New<DelatGameTimeViewSystem>(game));
    views->Add(New<FormationRectCameraSystem>(game));
    views->Add(New<UpdateHudSystem>());
    return views;
}

void GameplayController::RunBattleLive(Ref<wire::BattleInitData> initData, bool isTest,
                                       std::int64_t playerId) {
    // A live battle has no result yet. OnScFightEnd supplies it, and until then WaitForEnd keeps
    // waiting even if the ticks have run out.
    fightEnd_ = nullptr;
    endStarted_ = false;
    rootSystem_ = GameplayContext::InitBattle(playerId, initData,
                                              isTest ? BattleMode::Test : BattleMode::Live,
                                              CreateViewSystems(), this, 0);
    GameplayContext::CreateFormation(*rootSystem_, *initData);
    ChallengeEvent(*initData);
    // A test starts at once; a live battle is only set up here and starts when OnScBattleTick
    // receives its first ticks.
    if (isTest) {
        BattleStart(0);
    }
}

void GameplayController::ChallengeEvent(const wire::BattleInitData& initData) {
    if (initData.jinNang.IsEmpty()) {
        return;
    }
    // The list is copied because the action runs at a later tick, when the caller's data may be
    // gone. The display is likewise looked up at that time.
    const List<int> bags = initData.jinNang;
    Dict<int, Action<>> events;
    events.Set(
        GameplayConfig::Value().FirstTickToPlayChallengeEvent,
        {this, [bags] {
             if (const Handle<GameplayHud> hud = UIManager::Instance().FindWindow<GameplayHud>()) {
                 hud->ShowChallengeBuff(bags);
             }
         }});
    GameplayContext::Game().ReplaceTickOrderEvent(std::move(events));
}

void GameplayController::RunBattleRecord(Ref<wire::BattleRecord> record, std::int64_t playerId) {
    RunBattleRecordWithStartOrder(std::move(record), playerId, 0);
}

void GameplayController::RunBattleRecordWithStartOrder(Ref<wire::BattleRecord> record,
                                                       std::int64_t playerId, int startOrder) {
    // The check is repeated here because this method can be called directly. It comes before the
    // reset, so a refused record leaves the current battle standing.
    if (!record || !record->initData || !KnowsEveryHero(*record->initData)) {
        return;
    }
    ResetGameplay();
    endStarted_ = false;
    // Only a replay that starts later needs folding; from the beginning the record is used as it
    // is.
    const Ref<wire::BattleRecord> folded =
        startOrder > 0 ? FoldRecord(*record, startOrder) : record;
    fightEnd_ = folded->end;
    // The sides are made from the folded data, so that their totals start where the replay does.
    rootSystem_ = GameplayContext::InitBattle(playerId, folded->initData, BattleMode::Record,
                                              CreateViewSystems(), this, startOrder);
    // InitBattle has to come first, since it returns the systems that the formations are created
    // with; the ticks follow once the formations exist.
    GameplayContext::CreateFormation(*rootSystem_, *folded->initData);
    GameplayContext::AddTickCache(folded->ticks, false);
    BattleStart(startOrder);
}

// Starts a replay in the middle by working the earlier ticks into the formations' starting data
// instead of playing them. For an order of 10, tick 10 is still worked in and tick 11 is the first
// one kept. Health, energy and position are carried over; events of other kinds in those ticks are
// skipped.
Ref<wire::BattleRecord> GameplayController::FoldRecord(const wire::BattleRecord& record,
                                                       int order) {
    // A copy, so that a record kept by its caller can be played again.
    const auto folded = Share(wire::BattleRecord(record));
    folded->initData = Share(wire::BattleInitData(*record.initData));
    List<Ref<wire::ActorData>> actors;
    for (const Ref<wire::ActorData>& actor : folded->initData->actorDatas) {
        // Copying the initial data copies just the references to the formations, so each formation
        // is copied too before its values are changed.
        actors.Add(actor ? Share(wire::ActorData(*actor)) : actor);
    }
    folded->initData->actorDatas = actors;
    const auto find = [&](int actorId) -> wire::ActorData* {
        if (actorId == 0) {
            return nullptr;
        }
        for (const Ref<wire::ActorData>& actor : actors) {
            if (actor && actor->formationActorId == actorId) {
                return actor.Get();
            }
        }
        return nullptr;
    };
    // The last speed of each formation is remembered across ticks, because a formation goes on
    // moving until another event changes its speed.
    Dict<int, Vector3> moveSpeed;
    List<Ref<wire::TickData>> kept;
    for (const Ref<wire::TickData>& tick : record.ticks) {
        if (!tick) {
            continue;
        }
        // The tick of the start order is one that the replay regards as played.
        if (tick->order > order) {
            kept.Add(tick);
            continue;
        }
        for (const Ref<wire::TickEvent>& event : tick->tickEvents) {
            if (!event) {
                continue;
            }
            if (const Ref<wire::RaiseDamageEvent>& damage = event->damage) {
                if (wire::ActorData* actor = find(damage->actorId)) {
                    // Damage takes no more than what is left: 130 against 100 takes 100 and leaves
                    // 0. A negative amount counts as nothing.
                    const std::int64_t taken =
                        std::clamp<std::int64_t>(damage->num, 0, actor->squareHp);
                    actor->squareHp = static_cast<int>(actor->squareHp - taken);
                }
            } else if (const Ref<wire::HealEvent>& heal = event->heal) {
                if (wire::ActorData* actor = find(heal->actorId)) {
                    // Healing stops at the maximum: 50 given to 80 of 100 adds 20. A formation
                    // already above its maximum has no room and keeps what it has. The wider type
                    // keeps the subtraction from overflowing.
                    const std::int64_t room = std::max<std::int64_t>(
                        0, std::int64_t{actor->squareMaxHp} - actor->squareHp);
                    actor->squareHp = static_cast<int>(
                        actor->squareHp + std::clamp<std::int64_t>(heal->num, 0, room));
                }
            } else if (const Ref<wire::MovingSpeedEvent>& move = event->move) {
                if (move->actorId != 0 && move->speed) {
                    // A newer speed replaces the older one, and a speed of zero halts the
                    // formation. The message's y is the depth on the ground, hence the z here.
                    moveSpeed.Set(move->actorId,
                                  Vector3(GameplayContext::Finite(move->speed->x, "a speed"), 0,
                                          GameplayContext::Finite(move->speed->y, "a speed")));
                }
            } else if (const Ref<wire::EnergyEvent>& energy = event->energy) {
                if (wire::ActorData* actor = find(energy->actorId)) {
                    // The event carries the new energy, not a change to it. It is clamped before
                    // the cast so that the value fits an int, and its fraction is dropped.
                    actor->energy = static_cast<int>(std::trunc(std::clamp(
                        GameplayContext::Finite(energy->num, "an energy"), -1e9F, 1e9F)));
                }
            }
        }
        // Positions move after all events of the tick, so a speed set in a tick already counts in
        // it. The speed is a distance per tick: 0.5 set in tick 3 and folded through tick 10, with
        // every tick present, moves a formation 8 times, 4 units in all.
        for (const auto& [actorId, speed] : moveSpeed) {
            if (wire::ActorData* actor = find(actorId)) {
                actor->posX += speed.x;
                actor->posY += speed.z;
            }
        }
    }
    folded->ticks = kept;
    return folded;
}

// From here on Update and LateUpdate run the systems, so formations and ticks should be in place,
// or on their way as in a live battle.
void GameplayController::BattleStart(int order) {
    GameplayContext::StartPlay(order);
    isUpdating_ = true;
    // The pictures of the scene left for the battle, the city's or the map's, are read again on
    // the way back.
    Rendering::ReleaseUndrawnAfterNextFrame();
}

void GameplayController::Update() {
    if (isUpdating_ && rootSystem_) {
        rootSystem_->Execute();
    }
}

void GameplayController::LateUpdate() {
    // The same condition as in Update, so execution and cleanup stop together when the battle is
    // reset.
    if (isUpdating_ && rootSystem_) {
        rootSystem_->Cleanup();
    }
}

void GameplayController::ResetGameplay() {
    Log::Info("ResetGameplay");
    // The time scale is restored before the test below, so it is put right even when no battle is
    // set up any more.
    if (slowMotion_) {
        slowMotion_ = false;
        Time::SetTimeScale(1);
    }
    if (!GameplayContext::IsInit()) {
        rootSystem_ = nullptr;
        return;
    }
    StopPlayFightingSound();
    // Updating stops first, so that no frame runs the systems while they are taken apart. The
    // marks of the end, endStarted_ and fightEnd_, are not touched here; the methods that run a
    // battle set them.
    isUpdating_ = false;
    if (const Handle<GameplayHud> hud = UIManager::Instance().FindWindow<GameplayHud>()) {
        hud->Reset();
    }
    const Ref<ecs::Systems> root = rootSystem_;
    if (root) {
        // The reactive systems are switched off before the context is emptied, so that they do not
        // collect its removals as changes; only then are the systems torn down.
        root->DeactivateReactiveSystems();
    }
    GameplayContext::ResetContext();
    if (root) {
        root->TearDown();
    }
    rootSystem_ = nullptr;
    materialPool_.Clear();
    if (GameSplatController) {
        GameSplatController->Reset();
    }
    Log::Info("ResetGameplay Done");
}

// --- messages ---

void GameplayController::OnScBattleInitData(const Ref<wire::SC_BattleInitData>& message) {
    if (!message->initData) {
        Log::Error("The server sent a battle's initial data without its data");
        return;
    }
    if (!KnowsEveryHero(*message->initData)) {
        // A battle already under way goes on; with none, the field would stay empty.
        if (!GameplayContext::IsInit()) {
            LeaveUnbuilt(Texts::BattlePreloadFailed);
        }
        return;
    }
    // A second set of data, as after a reconnection, replaces the battle in progress instead of
    // being built on top of it.
    if (GameplayContext::IsInit()) {
        ResetGameplay();
    }
    // The builder holds its own reference to the data, so it does not depend on the message
    // outliving this call.
    BuildOrLeave(
        [this, initData = message->initData] { RunBattleLive(initData, false, MyPlayerId()); },
        Texts::BattlePreloadFailed);
}

Task<> GameplayController::BuildOrLeave(std::function<void()> build, int textId) {
    try {
        build();
        co_return;
    } catch (const std::exception& error) {
        Log::Error("The battle cannot be built: {0}", error.what());
    }
    // Leaving is awaited after the catch block because C++ does not allow co_await inside a
    // handler.
    co_await LeaveUnbuilt(textId);
}

namespace {

// Said once the scene is left, since a change of scene takes the tips shown before it away; of no
// controller, as leaving destroys it.
Task<> SayOnceLeft(Task<> leaving, int textId) {
    co_await std::move(leaving);
    UIUtils::SimpleTips(Localized(textId));
}

}  // namespace

Task<> GameplayController::LeaveUnbuilt(int textId) {
    // What was built of it goes, so that no tick of the server plays a half-made battle; the
    // player leaves as he would by the end of a live battle, and nothing is said to the server.
    ResetGameplay();
    return SayOnceLeft(Back(), textId);
}

void GameplayController::OnScBattleTick(const Ref<wire::SC_BattleTick>& message) {
    // A tick of no battle that is set up, a late one of the last or a stray push, is dropped.
    if (!GameplayContext::IsInit()) {
        Log::Warning("A battle tick came while no battle is set up; it is dropped");
        return;
    }
    // The first ticks start a live battle. Once the end has begun, updating is off on purpose, and
    // a late tick must not switch it on again behind the end window.
    if (!isUpdating_ && !endStarted_) {
        BattleStart(0);
    }
    GameplayContext::AddTickCache(message->ticks, message->hasPreTick == 1);
}

void GameplayController::OnScPlayerFightState(const Ref<wire::SC_PlayerFightState>& message) {
    // States 1 and 3 each bring up a question of their own, and confirming it leaves the battle;
    // any other state is ignored.
    if (message->state == 1) {
        AskFightState(Texts::BattleFightStateOne);
    } else if (message->state == 3) {
        AskFightState(Texts::BattleFightStateOver);
    }
}

Task<> GameplayController::AskFightState(int textId) {
    co_await UIUtils::MsgWindowConfirm(Localized(textId), {this, [this] { Back(); }});
}

void GameplayController::OnScFightEnd(const Ref<wire::SC_FightEnd>& message) {
    // An end without its result leaves the one that the battle holds: a tutorial's or a replay's
    // own, which the stage shows as the fight is over, and which nothing else would give it back.
    if (message->end) {
        fightEnd_ = message->end;
    }
    // With no battle set up there is no stage to play out and no mode to ask, so the player is
    // taken back directly.
    if (!GameplayContext::IsInit()) {
        Back();
        return;
    }
    // Only a live battle is ended by this message. Replays and tutorials end through WaitForEnd,
    // once their own ticks have run out.
    if (GameplayContext::Mode() == BattleMode::Live) {
        FightEndAfterWait();
    }
}

Task<> GameplayController::FightEndAfterWait() {
    // The delay lets the last moments be seen before the result. The wait belongs to this
    // controller, and the result is read after it, so a later one counts.
    co_await Wait::Seconds(GameplayConfig::Value().GameEndWindowWaitTime, this);
    co_await ExecuteFightEnd(fightEnd_);
}

void GameplayController::OnServerStateChanged(ServerState state) {
    // After a reconnection in the middle of a live battle the server is asked about the battle
    // whose id ReadyToBattle kept. Replays and tutorials do not depend on the connection here.
    if (state == ServerState::Verified && isUpdating_ && GameplayContext::IsInit() &&
        GameplayContext::Mode() == BattleMode::Live) {
        BattlePushManager::AskFightState(currentLiveBattleId_);
    }
}

// --- the end ---

void GameplayController::OnBattleStage(GameEntity&, const BattleStage& stage) {
    if (stage != BattleStage::End) {
        return;
    }
    GameContext& game = GameplayContext::Game();
    if (game.hasGameEnd() && game.gameEnd().GameEnd && game.gameEnd().GameEnd->run == 1) {
        // The losers withdrew: the lord's side unless it won.
        ShowGameEndWithdrawEffect(game.gameEnd().GameEnd->winer != GameplayContext::MyGroupIndex());
    } else {
        ShowGameEndWipeoutEffct();
    }
    WaitForEnd();
}

Task<> GameplayController::WaitForEnd() {
    // Two things must come together: the ticks have run out and a result is held. They can come in
    // either order, so both are tested every frame. The loop also stops when updating does, as
    // after a reset.
    while (isUpdating_) {
        if (!GameplayContext::IsRunningTillEndTime() && fightEnd_) {
            co_await ExecuteFightEnd(fightEnd_);
            co_return;
        }
        co_await Wait::NextFrame(this);
    }
}

Task<> GameplayController::ShowGameEndWipeoutEffct() {
    slowMotion_ = true;
    Time::SetTimeScale(SlowMotionScale);
    if (CameraEffect && CameraTrans) {
        CameraEffect->RadialBlur(CameraTrans->CurrentBounds().Center());
    }
    // The wait is scaled down with the slowed time: a bullet time of 2 at a scale of 0.3 asks for
    // 0.6 seconds, which last about 2 real ones if the wait slows along with the battle.
    co_await Wait::Seconds(GameplayConfig::Value().GameEndBulletTime * Time::TimeScale(), this);
    // A reset during the wait has already restored the time scale and cleared the mark, so it is
    // not written a second time.
    if (slowMotion_) {
        slowMotion_ = false;
        Time::SetTimeScale(1);
    }
}

void GameplayController::ShowGameEndWithdrawEffect(bool ours) {
    if (CameraEffect) {
        CameraEffect->Shake();
    }
    if (CameraTrans) {
        // The whole map comes into view, since the camera system no longer follows the formations
        // once play is over.
        CameraTrans->SetFullBounds();
    }
    if (const Handle<GameplayHud> hud = UIManager::Instance().FindWindow<GameplayHud>()) {
        hud->ShowWithdrawUI(ours);
    }
}

Task<> GameplayController::ExecuteFightEnd(Ref<wire::FightEnd> fightEnd) {
    // Both the stage and a live battle's SC_FightEnd lead here; the first ends the battle.
    if (endStarted_) {
        co_return;
    }
    endStarted_ = true;
    // A result can arrive with no battle set up; the mode and type must not be read then, and the
    // end counts as that of a live battle.
    const bool init = GameplayContext::IsInit();
    const BattleMode mode = init ? GameplayContext::Mode() : BattleMode::Live;
    // PlotRecord, the mode in which PlayTutorialOf runs the scripted tutorial, is not in this
    // list: it is reported as a replay and can show the end window.
    const bool tutorial = mode == BattleMode::Tutorial || mode == BattleMode::FirstTutorial ||
                          mode == BattleMode::ResourceTutorial;
    signals::battleEnded.Raise({
        .battleType = init ? GameplayContext::BattleType() : 0,
        .replay = mode == BattleMode::Record || mode == BattleMode::PlotRecord,
        .tutorial = tutorial,
        .won = fightEnd && init && fightEnd->win == GameplayContext::MyGroupIndex(),
        .stars = fightEnd ? fightEnd->challengeStar : 0,
    });
    // With no result, with one marked as not to be shown, or in a tutorial, the end window is
    // skipped. The player goes straight back, or is signed out if there is no connection.
    if (!fightEnd || fightEnd->notShow || tutorial) {
        if (co_await ServerConnector::EnsureNetworkState()) {
            Back();
        } else {
            co_await LoginManager::Logout();
        }
        co_return;
    }
    const Handle<GameEndWindow> window = OpenEndWindow(fightEnd->challengeStar);
    GameEndData data{.IsWinner = fightEnd->win == GameplayContext::MyGroupIndex(),
                     .AddExp = fightEnd->addExp,
                     .NowExp = fightEnd->nowExp,
                     .NowLevel = fightEnd->nowLevel,
                     .Items = fightEnd->items,
                     .Star = fightEnd->challengeStar};
    // Stopping here freezes the field behind the window and ends the loop in WaitForEnd. Ticks
    // that still arrive do not start it again, because endStarted_ is set.
    isUpdating_ = false;
    StopPlayFightingSound();
    if (window) {
        co_await window->ShowGameEnd(data);
    }
    // Not awaited: leaving destroys this controller, and its waits with it.
    Back();
}

Handle<GameEndWindow> GameplayController::OpenEndWindow(int stars) {
    UIManager& windows = UIManager::Instance();
    // A result with at least one star may have a window of its own, if one is named; in every
    // other case the ordinary end window opens.
    if (stars >= 1) {
        if (const std::string name = facts::challengeEndWindow(); !name.empty()) {
            return windows.OpenWindowReturnWin(name).As<GameEndWindow>();
        }
    }
    return windows.OpenWindow<GameEndWindow>();
}

// Mode and callback are taken out of the controller before the scene changes. This is no coroutine
// itself, so that happens at the call, even when nobody awaits the task it returns.
Task<> GameplayController::Back() {
    const BattleMode mode = GameplayContext::IsInit() ? GameplayContext::Mode() : BattleMode::Live;
    Action<> onBack = std::move(onBattleBack_);
    // Cleared explicitly, since a moved-from action need not be empty; a second call then has no
    // callback to run again.
    onBattleBack_ = nullptr;
    return Leave(mode, std::move(onBack));
}

// Of no controller: the scene change that it makes destroys the controller.
Task<> GameplayController::Leave(BattleMode mode, Action<> onBack) {
    SceneDirector& director = SceneDirector::Instance();
    // Outside a battle scene there is nothing to leave, and only the callback runs.
    if (director.IsInGameplayScene()) {
        const bool tutorial =
            mode == BattleMode::FirstTutorial || mode == BattleMode::ResourceTutorial;
        const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
        // The clouds get a second to close before the scene changes, and they open again after it.
        // The wait hangs on the canvas root, not on the controller that is about to go.
        if (tutorial && root) {
            root->ShowCloud();
            co_await Wait::Seconds(1, root);
        }
        // The first tutorial leads on to the guide map; all other battles return to the scene they
        // were entered from.
        if (mode == BattleMode::FirstTutorial) {
            co_await director.EnterScene(AC_Scenes::Items::GuideMap, true);
        } else {
            co_await director.BackSceneBeforeBattleWithWait();
        }
        if (tutorial && root) {
            root->CloseCloud();
        }
    }
    // The callback comes last, so it runs with the new scene already entered.
    if (onBack) {
        onBack();
    }
}

void GameplayController::StartPlayFightingSound() {
    // A sound already held is left playing, so repeated calls do not lay several over each other.
    if (!fightingSound_) {
        fightingSound_ = AudioManagerExtension::PlaySound(AC_Audio::Items::zhandou_daji, true);
    }
}

void GameplayController::StopPlayFightingSound() {
    if (fightingSound_) {
        fightingSound_->Stop();
        // Forgetting the source lets StartPlayFightingSound begin a new one in the next battle.
        fightingSound_ = nullptr;
    }
}

}  // namespace r47::battle
