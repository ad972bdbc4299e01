// The three scripted tutorial battles: each takes over the opening of a stored battle, creating
// its formations itself and summoning its featured heroes between story dialogues, and schedules
// steps at tick orders that pause the battle for a skill's demonstration or a dialogue.
#pragma once

#include "game/battle/logic/battle_systems.h"
#include "game/battle/view/skill_splats.h"

namespace r47::battle {

class GameplayController;

class IInitBattleTutorial {
public:
    // The opening; it completes when the battle may be fed its ticks.
    virtual Task<> Init(List<Ref<wire::ActorData>> actorDatas, Ref<ecs::Systems> rootSystems) = 0;

protected:
    ~IInitBattleTutorial() = default;
};

// A demonstration's fixed aim.
class TutorialIconOperationProvider final : public IIconOperationProvider {
public:
    explicit TutorialIconOperationProvider(Vector3 dir) : dir_(dir) {}
    Vector3 GetDir() override { return dir_; }
    bool IsOutRange() override { return false; }

private:
    Vector3 dir_;
};

// A demonstration's aim is never sent.
class TutorialSplatHandler final : public ISplatHandler {
public:
    void Done(bool, Splat*) override {}
};

// What the three scripts share: the schedule, the summoning and the nicknames.
class BattleTutorialBase : public Object, public IInitBattleTutorial {
public:
    explicit BattleTutorialBase(Handle<GameplayController> host) : host(std::move(host)) {}

    // Takes the first record of the hero out of the list.
    static Ref<wire::ActorData> FindAndRemove(List<Ref<wire::ActorData>>& list, int heroId);
    // A formation with the summoning effect over it, shown at once.
    static Ref<GameEntity> CreateFormationAndUpdate(const Ref<wire::ActorData>& actorData,
                                                    ecs::Systems& rootSystems);
    // "actor:text,...": the read entries; an error ends the reading, with a log.
    static Dict<int, std::string> ParseNicks(std::string_view list);
    // Creates the formations of the records, with the nicknames of the list.
    static void CreateWithNicks(const List<Ref<wire::ActorData>>& actorDatas,
                                std::string_view nicks);
    // Installs the steps; a repeated tick order, or a schedule already there, is refused.
    static void Schedule(const List<std::pair<int, Action<>>>& steps);
    // The dialogues of a list of "dialog:seconds" pairs, one after another.
    static Task<> PlayDialogs(std::string pairs);

    Handle<GameplayController> host;
    Ref<GameEntity> firstHeroEntity;
    Ref<GameEntity> secondHeroEntity;
    Ref<GameEntity> thirdHeroEntity;

protected:
    Task<> Wait(float seconds);
    // The skill demonstrations: an aim shown while the battle pauses for its dialogue.
    Task<> FirstSkill();
    Task<> SecondSkill();
    Task<> ThirdSkill();

private:
    Task<> ShowSkill(int dialogId, float hold, Action<GameSplatController&> show);
};

class BattleTutorials final : public BattleTutorialBase {
public:
    using BattleTutorialBase::BattleTutorialBase;
    Task<> Init(List<Ref<wire::ActorData>> actorDatas, Ref<ecs::Systems> rootSystems) override;
};

class BattleTutorialsFirst final : public BattleTutorialBase {
public:
    using BattleTutorialBase::BattleTutorialBase;
    Task<> Init(List<Ref<wire::ActorData>> actorDatas, Ref<ecs::Systems> rootSystems) override;

private:
    Task<> DialogStep(std::string pairs);
    Task<> FirstDialog();
    Task<> SecondDialog();
    Task<> ThirdDialog();
    Task<> FourthDialog();
    Task<> FifthDialog();
    Task<> PlayVoice(std::string voice);
};

class BattleTutorialResource final : public BattleTutorialBase {
public:
    using BattleTutorialBase::BattleTutorialBase;
    Task<> Init(List<Ref<wire::ActorData>> actorDatas, Ref<ecs::Systems> rootSystems) override;
};

}  // namespace r47::battle
