/*
 * Runs three scripted battles, each with an Init that creates formations, runs the root systems so
 * that they take effect, and then plays waits and dialogs in sequence. The scripted and the first
 * battle also hand the game context a map from tick order to step before anything runs, and those
 * steps start later, beside or after Init. Such steps pause game time around their dialogs.
 * BattleTutorials::Init stores the hero entities once all three heroes have entered, and the skill
 * steps read them when their tick comes.
 */
#include "game/battle/view/battle_tutorials.h"

#include "app/language_manager.h"
#include "catalog/ac_audio.h"
#include "catalog/ac_battle.h"
#include "config/parse_excel_string_tool.h"
#include "core/audio_manager.h"
#include "core/transf_utils.h"
#include "engine/scene/wait.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/gameplay_controller.h"
#include "ui/utils/messages.h"

namespace r47::battle {
namespace {

constexpr const char* SummonEffect = "zhaohuan";

// Gives null for a missing or disabled entity and for one without a scene object, so callers
// needn't check these themselves.
Handle<Node> SceneObjectOf(const Ref<GameEntity>& entity) {
    return entity && entity->isEnabled() && entity->hasSceneObject()
               ? entity->sceneObject().SceneObject
               : nullptr;
}

}  // namespace

// --- what the scripts share ---

Ref<wire::ActorData> BattleTutorialBase::FindAndRemove(List<Ref<wire::ActorData>>& list,
                                                       int heroId) {
    for (int i = 0; i < list.Count(); ++i) {
        if (list[i] && list[i]->heroConfigId == heroId) {
            // The reference is taken before the removal, which drops the list's own. Only the
            // first match goes; a second entry with the same hero id stays in the list.
            const Ref<wire::ActorData> found = list[i];
            list.RemoveAt(i);
            return found;
        }
    }
    // Throwing ends the calling Init here, so a script doesn't go on without a hero it depends on.
    throw Error(Format("hero {0} not found in BattleTutorial", heroId));
}

Ref<GameEntity> BattleTutorialBase::CreateFormationAndUpdate(const Ref<wire::ActorData>& actorData,
                                                             ecs::Systems& rootSystems) {
    const Ref<GameEntity> formation = GameplayFactory::CreateFormation(actorData);
    // Initialize has to precede Execute, and both follow the creation of the formation. If none
    // was created, the effect is skipped, but the systems still run and the caller gets null.
    rootSystems.Initialize();
    if (formation) {
        GameplayFactory::CreateEffect(SceneObjectContainerType::Battle, SummonEffect, *formation);
    }
    rootSystems.Execute();
    return formation;
}

Dict<int, std::string> BattleTutorialBase::ParseNicks(std::string_view list) {
    Dict<int, std::string> nicks;
    // An error ends the parsing but keeps what was read before it. If the entries are "12:501",
    // "x:3" and "14:502", actor 12 gets his nickname, the second entry is logged and the third is
    // never reached.
    try {
        for (const std::string& entry : ParseExcelStringTool::ToStringList(list)) {
            const List<std::string> parts = Split(entry, ':');
            // The count is checked before either part is indexed, so an entry without a colon, or
            // with two, becomes an error and not an access out of range.
            const std::optional<int> actor =
                parts.Count() == 2 ? TryParseInt(parts[0]) : std::nullopt;
            const std::optional<int> text =
                parts.Count() == 2 ? TryParseInt(parts[1]) : std::nullopt;
            if (!actor || !text) {
                throw Error(Format("the nickname \"{0}\" is not an actor and a text", entry));
            }
            // The first nickname has already been stored at this point, so a repeated actor keeps
            // it.
            if (nicks.ContainsKey(*actor)) {
                throw Error(Format("the actor {0} has two nicknames", *actor));
            }
            nicks.Set(*actor, Localized(*text));
        }
    } catch (const std::exception& error) {
        Log::Error("The tutorial's nicknames \"{0}\" stop at an error: {1}", list, error.what());
    }
    return nicks;
}

void BattleTutorialBase::CreateWithNicks(const List<Ref<wire::ActorData>>& actorDatas,
                                         std::string_view nicks) {
    const Dict<int, std::string> names = ParseNicks(nicks);
    for (const Ref<wire::ActorData>& actor : actorDatas) {
        const Ref<GameEntity> formation = GameplayFactory::CreateFormation(actor);
        // The nickname is looked up only after ContainsKey. Actors without one, and null entries,
        // pass through without a name.
        if (formation && actor && names.ContainsKey(actor->formationActorId)) {
            formation->AddHeroNick(names[actor->formationActorId]);
        }
    }
}

void BattleTutorialBase::Schedule(const List<std::pair<int, Action<>>>& steps) {
    GameContext& game = GameplayContext::Game();
    // The context holds a single map of steps, and setting it again would replace the earlier
    // script. The map is handed over only when complete, so a throw in this method leaves the
    // context as it was.
    if (game.hasTickOrderEvent()) {
        throw Error("The battle has its tick-order steps already");
    }
    Dict<int, Action<>> map;
    for (const auto& [order, step] : steps) {
        // Two config values with the same tick order would otherwise make one step silently
        // overwrite the other.
        if (map.ContainsKey(order)) {
            throw Error(Format("Two tutorial steps at the tick order {0}", order));
        }
        map.Set(order, step);
    }
    game.SetTickOrderEvent(std::move(map));
}

Task<> BattleTutorialBase::PlayDialogs(std::string pairs) {
    // In each pair x is the dialog's id and y the number passed with it to ShowDialog. A dialog
    // opens only after the one before it has finished.
    for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(pairs)) {
        co_await UIUtils::ShowDialog(pair.x, static_cast<float>(pair.y));
    }
}

Task<> BattleTutorialBase::Wait(float seconds) {
    // Once the host is gone this returns at once, so a script runs on without the delay and has to
    // check for itself what it touches next.
    if (host) {
        co_await Wait::Seconds(seconds, host);
    }
}

Task<> BattleTutorialBase::ShowSkill(int dialogId, float hold, Action<GameSplatController&> show) {
    // A local handle is kept because the controller may disappear during the awaits below; it is
    // tested again before the splats are cleared.
    const Handle<GameplayController> controller = host;
    if (!controller || !controller->GameSplatController) {
        co_return;
    }
    // The splat is put up before the pause, so it is already there when the dialog opens. Game
    // time stands still for the dialog alone and runs again during the hold, with the splat still
    // showing.
    show(*controller->GameSplatController);
    GameplayContext::GameTimePaused(true);
    co_await UIUtils::ShowDialog(dialogId, 3);
    GameplayContext::GameTimePaused(false);
    co_await Wait(hold);
    if (controller && controller->GameSplatController) {
        // Clearing both the handler and the splat ends the demonstration.
        controller->GameSplatController->SetCurHandler(nullptr);
        controller->GameSplatController->SetCurSplat(nullptr);
    }
}

Task<> BattleTutorialBase::FirstSkill() {
    const GameplayConfig& config = GameplayConfig::Value();
    // The origin is looked up when the step starts, not when it was scheduled, so it follows
    // whatever firstHeroEntity holds by then. The lambda copies the handle, and ShowSkill calls it
    // before its first await.
    const Handle<Node> origin = SceneObjectOf(firstHeroEntity);
    co_await ShowSkill(
        config.FirstSkillDialogId, 1,
        {this, [origin, &config](GameSplatController& splats) {
             splats.ShowRay(
                 origin,
                 New<TutorialIconOperationProvider>(TransfUtils::AngleToDir(config.FirstSkillDir)),
                 config.FirstSkillLen, config.FirstSkillWidth, New<TutorialSplatHandler>());
         }});
}

Task<> BattleTutorialBase::SecondSkill() {
    const GameplayConfig& config = GameplayConfig::Value();
    co_await ShowSkill(
        config.SecondSkillDialogId, 3,
        {this, [&config](GameSplatController& splats) {
             // The circle lies at a configured position, so this step needs no hero as its origin,
             // unlike the first and third.
             splats.ShowCircle(config.SecondSkillRadius, New<TutorialSplatHandler>(), false)
                 ->SetPos(config.SecondSkillPos);
         }});
}

Task<> BattleTutorialBase::ThirdSkill() {
    const GameplayConfig& config = GameplayConfig::Value();
    const Handle<Node> origin = SceneObjectOf(thirdHeroEntity);
    co_await ShowSkill(
        config.ThirdSkillDialogId, 2,
        {this, [origin, &config](GameSplatController& splats) {
             // Works like the first skill, but from the third hero and with an angle in place of a
             // width.
             splats.ShowSector(
                 origin,
                 New<TutorialIconOperationProvider>(TransfUtils::AngleToDir(config.ThirdSkillDir)),
                 config.ThirdSkillLen, config.ThirdSkillAngle, New<TutorialSplatHandler>());
         }});
}

// --- the scripted tutorial battle ---

Task<> BattleTutorials::Init(List<Ref<wire::ActorData>> actorDatas, Ref<ecs::Systems> rootSystems) {
    const GameplayConfig& config = GameplayConfig::Value();
    // The steps are registered before the systems first execute. Each lambda starts its coroutine
    // without awaiting it, so the tick isn't held up. They capture this, so the tutorial object
    // must live as long as the steps can fire, and the three configured tick orders must differ.
    Schedule({{config.FirstSkillTickOrder, {this, [this] { FirstSkill(); }}},
              {config.SecondSkillTickOrder, {this, [this] { SecondSkill(); }}},
              {config.ThirdSkillTickOrder, {this, [this] { ThirdSkill(); }}}});
    // The three heroes are taken out of the working list, so that CreateWithNicks puts everyone
    // else on the field and leaves them for their own entrances. A missing hero throws here,
    // before any formation exists.
    List<Ref<wire::ActorData>> others = actorDatas;
    const Ref<wire::ActorData> first = FindAndRemove(others, config.FirstHeroId);
    const Ref<wire::ActorData> second = FindAndRemove(others, config.SecondHeroId);
    const Ref<wire::ActorData> third = FindAndRemove(others, config.ThirdHeroId);
    CreateWithNicks(others, config.TutorialHeroNicks);
    // One pass over the formations made so far lets them take effect before the opening wait and
    // dialog.
    rootSystems->Initialize();
    rootSystems->Execute();
    co_await Wait(3);
    co_await UIUtils::ShowDialog(config.FirstDialogId, 4);
    co_await Wait(0.5F);
    // Each hero enters after the dialog before him has closed; the same rhythm of dialog, half a
    // second, entrance and one second repeats for the next two.
    const Ref<GameEntity> firstFormation = CreateFormationAndUpdate(first, *rootSystems);
    co_await Wait(1);
    co_await UIUtils::ShowDialog(config.SecondDialogId, 3);
    co_await Wait(0.5F);
    const Ref<GameEntity> secondFormation = CreateFormationAndUpdate(second, *rootSystems);
    co_await Wait(1);
    co_await UIUtils::ShowDialog(config.ThirdDialogId, 4);
    co_await Wait(0.5F);
    const Ref<GameEntity> thirdFormation = CreateFormationAndUpdate(third, *rootSystems);
    // Set only after the third entrance. FirstSkill and ThirdSkill read their entity at their own
    // tick, so those ticks have to come later than this point.
    firstHeroEntity = Ref<GameEntity>(&GameplayContext::GetHeroFromFormation(*firstFormation));
    secondHeroEntity = Ref<GameEntity>(&GameplayContext::GetHeroFromFormation(*secondFormation));
    thirdHeroEntity = Ref<GameEntity>(&GameplayContext::GetHeroFromFormation(*thirdFormation));
    co_await Wait(1);
}

// --- the first battle ---

Task<> BattleTutorialsFirst::Init(List<Ref<wire::ActorData>> actorDatas,
                                  Ref<ecs::Systems> rootSystems) {
    const GameplayConfig& config = GameplayConfig::Value();
    // As in the scripted battle, the five tick orders must all differ, or Schedule throws before
    // any formation is created.
    Schedule({{config.FirstBattle_FirstDialogTick, {this, [this] { FirstDialog(); }}},
              {config.FirstBattle_SecondDialogTick, {this, [this] { SecondDialog(); }}},
              {config.FirstBattle_ThirdDialogTick, {this, [this] { ThirdDialog(); }}},
              {config.FirstBattle_ForthDialogTick, {this, [this] { FourthDialog(); }}},
              {config.FirstBattle_FifthDialogTick, {this, [this] { FifthDialog(); }}}});
    for (const Ref<wire::ActorData>& actor : actorDatas) {
        GameplayFactory::CreateFormation(actor);
    }
    rootSystems->Initialize();
    rootSystems->Execute();
    co_await Wait(1);
    // The loop is written out instead of calling PlayDialogs because it adds half a second after
    // each dialog. Game time isn't paused here, unlike in the scheduled steps.
    for (const IntPair& pair :
         ParseExcelStringTool::GetIntVec2(config.FirstBattle_PrepareDialogId)) {
        co_await UIUtils::ShowDialog(pair.x, static_cast<float>(pair.y));
        co_await Wait(0.5F);
    }
}

Task<> BattleTutorialsFirst::DialogStep(std::string pairs) {
    // The pause spans the whole list, so game time doesn't move between two dialogs of one step.
    GameplayContext::GameTimePaused(true);
    co_await PlayDialogs(std::move(pairs));
    GameplayContext::GameTimePaused(false);
}

Task<> BattleTutorialsFirst::FirstDialog() {
    co_await DialogStep(GameplayConfig::Value().FirstBattle_FirstDialogId_1);
}

Task<> BattleTutorialsFirst::SecondDialog() {
    co_await DialogStep(GameplayConfig::Value().FirstBattle_SecondDialogId_1);
}

Task<> BattleTutorialsFirst::FourthDialog() {
    co_await DialogStep(GameplayConfig::Value().FirstBattle_ForthDialogId_1);
}

Task<> BattleTutorialsFirst::FifthDialog() {
    co_await DialogStep(GameplayConfig::Value().FirstBattle_FifthDialogId_1);
}

Task<> BattleTutorialsFirst::ThirdDialog() {
    const GameplayConfig& config = GameplayConfig::Value();
    GameplayContext::GameTimePaused(true);
    co_await UIUtils::ShowDialog(config.FirstBattle_ThirdDialogID_1, 7);
    // Time resumes before the voices, so they are heard over the running battle.
    GameplayContext::GameTimePaused(false);
    co_await PlayVoice(config.FirstBattle_ThirdVoice_1);
    // PlayVoice doesn't wait for its sound to end, so the 4.4 seconds count from the start of the
    // first voice.
    co_await Wait(4.4F);
    co_await PlayVoice(config.FirstBattle_ThirdVoice_2);
}

Task<> BattleTutorialsFirst::PlayVoice(std::string voice) {
    const std::string name = LanguageManager::ToLanguageAssetName(voice, true);
    // An empty setting or a name that the audio catalogue doesn't list for the current language is
    // passed over in silence, and the step goes on.
    if (!voice.empty() && AC_Audio::IsIn_AC_Audio(name)) {
        AudioManager::PlaySound(name, false);
    }
    // With no await in the body, this statement is what makes the method a coroutine that can
    // return a Task.
    co_return;
}

// --- the resource battle ---

Task<> BattleTutorialResource::Init(List<Ref<wire::ActorData>> actorDatas,
                                    Ref<ecs::Systems> rootSystems) {
    const GameplayConfig& config = GameplayConfig::Value();
    List<Ref<wire::ActorData>> others = actorDatas;
    // The hero is held back for a later entrance; if he is missing, this throws before any
    // formation is created.
    const Ref<wire::ActorData> hero = FindAndRemove(others, config.TutorialResourceBattleHeroId);
    CreateWithNicks(others, config.TutorialResourceHeroNickNames);
    rootSystems->Initialize();
    rootSystems->Execute();
    co_await Wait(1.5F);
    // The returned formation isn't needed, since no later step here refers to this hero.
    CreateFormationAndUpdate(hero, *rootSystems);
    co_await Wait(1);
    // This setting lists plain dialog ids, not pairs, so each dialog gets the same fixed 8.
    for (const int dialog :
         ParseExcelStringTool::ToIntList(config.TutorialResourceBattleDialogId)) {
        co_await UIUtils::ShowDialog(dialog, 8);
        co_await Wait(0.5F);
    }
}

}  // namespace r47::battle
