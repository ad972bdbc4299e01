// What happens as a scene comes and goes: steps that each feature registers from its own folder,
// for the scene that it owns or for one in which it has work to do.
//
//     R47_SCENE_ENTER(MyCity, 10) {
//         PlayBgm(Music::city01);
//         co_return;
//     }
//     R47_SCENES_EXIT(SceneDirector::IsGameplayScene, 10) { co_await ...; }
//     R47_BACK_FROM_BATTLE(20) { co_await Manager<PvpManager>().OnSceneIn(false); }
//
// The steps of one scene at one moment run one after another in the order of their numbers, each
// awaited; the owner of a scene takes the low numbers, and others fit theirs around it. The
// director runs the steps of leaving before the next scene loads, and those of entering after it
// has loaded: while they run, its current scene is still the one being left. The steps of the way
// back from a battle run once the scene before the battle has been entered again. The checks of a
// scene run before the scene that the player stands in is left, on the bundles that it will draw
// from beside its own; one that fails refuses the switch, and the player stays where he is.
#pragma once

#include "catalog/ac_scenes.h"

namespace r47 {

enum class SceneMoment { Enter, Exit, BackFromBattle, Check };

// One scene of the catalogue, or all those that `matches` takes.
struct SceneMatch {
    AC_Scenes::Items scene{};
    bool (*matches)(AC_Scenes::Items) = nullptr;

    bool Takes(AC_Scenes::Items other) const { return matches ? matches(other) : other == scene; }
};

struct SceneStep {
    SceneMatch scenes;
    SceneMoment moment = SceneMoment::Enter;
    int order = 0;
    Task<> (*run)() = nullptr;
    // Where it was registered, for the error that refuses two steps of one order.
    const char* file = "";
    int line = 0;
};

namespace SceneSteps {

// Two steps of one scene, moment and order are refused: nothing would say which comes first.
bool Add(SceneStep step);

// Those of `steps` for `scene` at `moment`, in their order; throws on two of one order.
List<SceneStep> InOrder(std::span<const SceneStep> steps, AC_Scenes::Items scene,
                        SceneMoment moment);
// The same of the registered ones.
List<SceneStep> Of(AC_Scenes::Items scene, SceneMoment moment);

// Throws on two of `steps` of one order in any scene of the catalogue at any moment.
void RefuseTies(std::span<const SceneStep> steps);
// The same of the registered ones.
void RefuseTies();

inline bool AnyScene(AC_Scenes::Items) { return true; }

}  // namespace SceneSteps
}  // namespace r47

#define R47_SCENE_STEP_(match_, moment_, order_)                               \
    static ::r47::Task<> R47_JOIN(sceneStep_, __LINE__)();                     \
    [[maybe_unused]] static const bool R47_JOIN(sceneStepIsAdded_, __LINE__) = \
        ::r47::SceneSteps::Add({.scenes = match_,                              \
                                .moment = ::r47::SceneMoment::moment_,         \
                                .order = order_,                               \
                                .run = &R47_JOIN(sceneStep_, __LINE__),        \
                                .file = __FILE__,                              \
                                .line = __LINE__});                            \
    static ::r47::Task<> R47_JOIN(sceneStep_, __LINE__)()

// A step of one scene, named as in the catalogue.
#define R47_SCENE_ENTER(Scene, order) \
    R47_SCENE_STEP_(::r47::SceneMatch{.scene = ::r47::AC_Scenes::Items::Scene}, Enter, order)
#define R47_SCENE_EXIT(Scene, order) \
    R47_SCENE_STEP_(::r47::SceneMatch{.scene = ::r47::AC_Scenes::Items::Scene}, Exit, order)
#define R47_SCENE_CHECK(Scene, order) \
    R47_SCENE_STEP_(::r47::SceneMatch{.scene = ::r47::AC_Scenes::Items::Scene}, Check, order)
// A step of every scene that `matches` takes, such as all the battlefields.
#define R47_SCENES_ENTER(matches_, order_) \
    R47_SCENE_STEP_(::r47::SceneMatch{.matches = matches_}, Enter, order_)
#define R47_SCENES_EXIT(matches_, order_) \
    R47_SCENE_STEP_(::r47::SceneMatch{.matches = matches_}, Exit, order_)
// A step of the way back from a battle, whichever scene that leads to: a feature reopens there
// the window from which its battle began.
#define R47_BACK_FROM_BATTLE(order)                                                            \
    R47_SCENE_STEP_(::r47::SceneMatch{.matches = ::r47::SceneSteps::AnyScene}, BackFromBattle, \
                    order)
