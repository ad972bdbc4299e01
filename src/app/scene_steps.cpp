/*
 * Keeps the list of steps that features register for scenes, and picks out those of one scene at
 * one moment, sorted by order number. Add refuses a clash between two single-scene steps as they
 * register. Clashes that involve a matcher come out in InOrder, which RefuseTies runs over the
 * whole catalogue so that they show before a scene is switched.
 */
#include "app/scene_steps.h"

namespace r47::SceneSteps {
namespace {

// Filled while the program starts, before any scene is switched, and only read afterwards.
List<SceneStep>& Registered() {
    // Made on the first call, so registrations from static initialisers in other files find it
    // ready whichever file starts first.
    static List<SceneStep> steps;
    return steps;
}

std::string_view MomentName(SceneMoment moment) {
    switch (moment) {
    case SceneMoment::Enter:
        return "entering";
    case SceneMoment::Exit:
        return "leaving";
    case SceneMoment::BackFromBattle:
        return "coming back from a battle to";
    case SceneMoment::Check:
        return "checking before entering";
    }
    return "";
}

[[noreturn]] void RefuseTie(const SceneStep& one, const SceneStep& other, std::string_view scene) {
    throw Error(Format("Two steps of {0} {1} have the order {2}: {3}:{4} and {5}:{6}",
                       MomentName(one.moment), scene, one.order, one.file, one.line, other.file,
                       other.line));
}

}  // namespace

bool Add(SceneStep step) {
    // A tie of two single scenes is plain at once; one with a class of scenes shows once the
    // catalogue can be read (RefuseTies).
    if (!step.scenes.matches) {
        for (const SceneStep& other : Registered()) {
            if (!other.scenes.matches && other.scenes.scene == step.scenes.scene &&
                other.moment == step.moment && other.order == step.order) {
                // The scene goes in as its number, since its name may not be readable this early.
                RefuseTie(step, other,
                          Format("the scene {0}", static_cast<int>(step.scenes.scene)));
            }
        }
    }
    Registered().Add(step);
    // The value only lets a registration stand as the initialiser of a static constant.
    return true;
}

List<SceneStep> InOrder(std::span<const SceneStep> steps, AC_Scenes::Items scene,
                        SceneMoment moment) {
    List<SceneStep> taken;
    for (const SceneStep& step : steps) {
        if (step.moment == moment && step.scenes.Takes(scene)) {
            taken.Add(step);
        }
    }
    taken.SortBy([](const SceneStep& step) { return step.order; });
    // After sorting, equal orders are neighbours: 20, 10, 20 becomes 10, 20, 20, and the last pair
    // is refused. Lists of none or one skip the loop.
    for (int index = 1; index < taken.Count(); ++index) {
        if (taken[index].order == taken[index - 1].order) {
            RefuseTie(taken[index - 1], taken[index], AC_Scenes::ToStringQuick(scene));
        }
    }
    return taken;
}

List<SceneStep> Of(AC_Scenes::Items scene, SceneMoment moment) {
    return InOrder(Registered().Span(), scene, moment);
}

void RefuseTies(std::span<const SceneStep> steps) {
    for (const std::string& name : AC_Scenes::EnumNames()) {
        const AC_Scenes::Items scene = AC_Scenes::ParseToScenesItemQuick(name);
        // Listed by hand, so a new moment must be added here for its ties to be found.
        for (const SceneMoment moment : {SceneMoment::Enter, SceneMoment::Exit,
                                         SceneMoment::BackFromBattle, SceneMoment::Check}) {
            // The list is dropped; only the throw on a tie matters.
            InOrder(steps, scene, moment);
        }
    }
}

void RefuseTies() { RefuseTies(Registered().Span()); }

}  // namespace r47::SceneSteps
