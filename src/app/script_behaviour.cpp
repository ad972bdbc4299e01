/*
 * Gives a node the script object that its components and templates call. Beside finds the
 * behaviour on another component's node, and Invoke makes the script object on the first call and
 * reuses it for later ones. Call, which templates use, goes through Invoke and drops the result.
 */
#include "app/script_behaviour.h"

#include "app/language_manager.h"
#include "engine/script/script_host.h"
#include "texts/app.h"

namespace r47 {

R47_COMPONENT(ScriptBehaviour, Component, Fields(HostTypeName), Methods(Call));
R47_COMPONENT(HotAnimationCurve, Component, Fields(Curve1, Curve2, Curve3, curves));
R47_COMPONENT(HotSceneObjects, Component, Optional(objs));
R47_COMPONENT(HotNum, Component, Fields(intNum, floatNum, intNums, floatNums));

ScriptBehaviour::ScriptBehaviour() = default;

ScriptBehaviour::~ScriptBehaviour() = default;

Handle<ScriptBehaviour> ScriptBehaviour::Beside(const Component& component) {
    const Handle<ScriptBehaviour> found = component.node()->GetComponent<ScriptBehaviour>();
    if (!found) {
        throw NullError(Localized(Texts::ScriptBehaviourMissing));
    }
    return found;
}

Any ScriptBehaviour::Invoke(std::string_view method, List<Any> arguments) {
    if (!script_) {
        // Set before Init runs, so an Init that calls back into Invoke finds this object and makes
        // no second one.
        script_ = ScriptHost::Instantiate("hot." + HostTypeName);
        Guard(HostTypeName + ".Init", [&] { script_->CallMethod("Init", {this}); });
    }
    return script_->CallMethod(method, std::move(arguments));
}

}  // namespace r47
