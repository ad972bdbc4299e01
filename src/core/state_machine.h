// A machine of named states. It has no clock: its owner calls Tick.
#pragma once

#include "base/base.h"

namespace r47 {

class StateMachine;

// The name of a state's class, without namespaces.
std::string StateNameOf(const std::type_info& type);

class IState : public Object {
public:
    // The name that the machine knows it by.
    virtual std::string ToString() const { return StateNameOf(typeid(*this)); }

    virtual void OnEnter(const Any& /*param*/) {}
    virtual void OnExit() {}
    virtual void Tick() {}
    // For an owner with a fixed step to call; the machine never does.
    virtual void FixedTick() {}

    Handle<StateMachine> FSM;
};

template <class T>
class State : public IState {
public:
    explicit State(Handle<T> owner) : Owner(std::move(owner)) {}

    const Handle<T> Owner;
};

class StateMachine : public Object {
public:
    explicit StateMachine(bool enableDebug = false, std::string name = "default")
        : EnableDebug(enableDebug), Name(std::move(name)) {}

    // Throws a KeyError when two states share a name. The current state stays.
    void Init(List<Ref<IState>> states);
    void Init(List<Ref<IState>> states, std::string_view defaultState, const Any& param = {});
    template <class T>
    void Init(List<Ref<IState>> states, const Any& param = {}) {
        Init(std::move(states), StateNameOf(typeid(T)), param);
    }

    // Switches now, and cancels a pending switch. Switching to the current state does nothing.
    void ForceChangeState(std::string_view stateName, const Any& param = {});
    void ForceChangeStateByIndex(int index, const Any& param = {});
    template <class T>
    void ForceChangeState(const Any& param = {}) {
        ForceChangeState(StateNameOf(typeid(T)), param);
    }

    // Switches at the start of the next Tick.
    void PendingChangeState(std::string stateName, Any param = {});
    template <class T>
    void PendingChangeState(Any param = {}) {
        PendingChangeState(StateNameOf(typeid(T)), std::move(param));
    }

    void Tick();
    // Exits the current state.
    void Destroy();

    const Ref<IState>& CurrentState() const { return current_; }
    const Ref<IState>& PreviousState() const { return previous_; }
    // "null" when there is none.
    std::string CurrentStateName() const { return current_ ? current_->ToString() : "null"; }
    std::string PreviousStateName() const { return previous_ ? previous_->ToString() : "null"; }
    int GetCurrentStateIndex() const { return stateList_.IndexOf(current_); }

    Ref<IState> GetStateByName(std::string_view name) const { return states_.GetOr(name); }
    template <class T>
    Ref<T> GetState() const {
        return Any(GetStateByName(StateNameOf(typeid(T)))).As<Ref<T>>();
    }

    // T must be the state's very class, not a base of it.
    template <class T>
    int GetStateIndex() const {
        return stateList_.FindIndex(IsExactly<T>);
    }
    template <class T>
    bool CheckCurrentState() const {
        return IsExactly<T>(current_);
    }
    bool CheckCurrentState(int index) const { return stateList_[index] == current_; }

    // Logs each switch.
    bool EnableDebug;
    const std::string Name;
    // With the previous and the current state.
    Event<Ref<IState>, Ref<IState>> OnStateChanged;

private:
    struct Switch {
        std::string stateName;
        Any param;
    };

    template <class T>
    static bool IsExactly(const Ref<IState>& state) {
        const IState* object = state.Get();
        return object && typeid(*object) == typeid(T);
    }

    void ChangeState(std::string_view stateName, const Any& param);

    Dict<std::string, Ref<IState>> states_;
    List<Ref<IState>> stateList_;
    std::optional<Switch> pending_;
    Ref<IState> current_;
    Ref<IState> previous_;
};

}  // namespace r47
