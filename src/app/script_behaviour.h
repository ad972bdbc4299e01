// Ties a node to a script object, and the components in which a template keeps values for it.
#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/node.h"

namespace r47 {

class ScriptValue;

class ScriptBehaviour : public Component {
public:
    ScriptBehaviour();
    ~ScriptBehaviour() override;

    // The one beside another component; throws when there is none.
    static Handle<ScriptBehaviour> Beside(const Component& component);

    // A class of the table `hot`.
    std::string HostTypeName;

    // The first call makes the script object and gives this component to its "Init".
    Any Invoke(std::string_view method, List<Any> arguments = {});
    // For templates: `click="Call(OnNext)"`.
    void Call(const std::string& method) { Invoke(method); }

private:
    Ref<ScriptValue> script_;
};

class HotAnimationCurve : public Component {
public:
    Curve Curve1;
    Curve Curve2;
    Curve Curve3;
    List<Curve> curves;
};

class HotSceneObjects : public Component {
public:
    List<Handle<Node>> objs;
};

class HotNum : public Component {
public:
    int intNum = 0;
    float floatNum = 0;
    List<int> intNums;
    List<float> floatNums;
};

}  // namespace r47
