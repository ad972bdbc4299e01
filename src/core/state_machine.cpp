/*
 * Runs one state at a time out of a set that Init registers under the text each state gives for
 * itself. Every switch ends in ChangeState, which calls OnExit on the old state, OnEnter on the
 * new one and then OnStateChanged. PendingChangeState only stores a request, the latest replacing
 * any before it, and Tick carries it out before it ticks the current state.
 */
#include "core/state_machine.h"

namespace r47 {

std::string StateNameOf(const std::type_info& type) { return Split(TypeName(type), "::").Last(); }

void StateMachine::Init(List<Ref<IState>> states) {
    stateList_ = std::move(states);
    states_.Clear();
    for (const Ref<IState>& state : stateList_) {
        state->FSM = this;
        states_.Add(state->ToString(), state);
    }
}

void StateMachine::Init(List<Ref<IState>> states, std::string_view defaultState, const Any& param) {
    Init(std::move(states));
    ChangeState(defaultState, param);
}

void StateMachine::ForceChangeState(std::string_view stateName, const Any& param) {
    ChangeState(stateName, param);
    // Cleared after the change, so this also drops a request made by OnExit or OnEnter on the way.
    pending_.reset();
}

void StateMachine::ForceChangeStateByIndex(int index, const Any& param) {
    ForceChangeState(stateList_[index]->ToString(), param);
}

void StateMachine::PendingChangeState(std::string stateName, Any param) {
    pending_ = Switch{std::move(stateName), std::move(param)};
}

void StateMachine::Tick() {
    // Taken out before the change, so a request made in OnEnter survives for the next Tick.
    if (const std::optional<Switch> pending = std::exchange(pending_, std::nullopt)) {
        ChangeState(pending->stateName, pending->param);
    }
    if (const Ref<IState> state = current_) {
        state->Tick();
    }
}

void StateMachine::Destroy() {
    if (const Ref<IState> state = current_) {
        state->OnExit();
    }
}

void StateMachine::ChangeState(std::string_view stateName, const Any& param) {
    // Switching to the current state does nothing, even when forced: no OnExit or OnEnter, and
    // `param` is ignored.
    if (current_ && current_->ToString() == stateName) {
        return;
    }
    // Looked up before OnExit, so an unknown name throws with the current state still running.
    const Ref<IState> next = GetStateByName(stateName);
    if (!next) {
        throw Error(Format("fsm: Invalid state name {0}", stateName));
    }
    if (const Ref<IState> leaving = current_) {
        leaving->OnExit();
    }
    previous_ = std::exchange(current_, next);
    if (EnableDebug) {
        Log::Info("{0} Change state from {1} to {2}", Name, previous_ ? previous_->ToString() : "",
                  *next);
    }
    next->OnEnter(param);
    // Copies, since a handler may switch again.
    OnStateChanged.Invoke(Ref(previous_), Ref(current_));
}

}  // namespace r47
