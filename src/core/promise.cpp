/*
 * Settles promises and runs what hangs on them. Resolve and Reject store the outcome and call
 * Settle, which passes each waiting handler to Run; Add does the same at once on a promise that is
 * already settled. Run in turn settles the handler's own result, so an outcome travels down a
 * chain within the call that started it. All and Race build on this through Feed, and the ids, the
 * tracking list and the event for unhandled errors are shared through the application state.
 */
#include "core/promise.h"

namespace r47 {
namespace {

struct Bookkeeping {
    int lastId = 0;
    bool tracking = false;
    List<Handle<PromiseCore>> pending;
    Event<Handle<PromiseCore>, std::exception_ptr> unhandled;
};

struct Gathering {
    List<Any> values;
    int remaining = 0;
};

Ref<PromiseCore> Named(std::string name) {
    const Ref<PromiseCore> promise = New<PromiseCore>();
    promise->Name = std::move(name);
    return promise;
}

// Lets one of several inputs have its say in `result`, for as long as that is pending.
void Feed(const Ref<PromiseCore>& input, const Ref<PromiseCore>& result, Action<Any> onValue) {
    const auto resolved = [=](const Any& value, const Ref<PromiseCore>& next) {
        // Resolve throws on a settled promise, so an input that comes late, such as the second in
        // a Race, must not touch `result`.
        if (result->CurState() == PromiseState::Pending) {
            onValue(value);
        }
        // Without this the promise made by Chain would stay pending, since a step has to settle
        // it.
        next->Resolve(value);
    };
    const auto rejected = [result](std::exception_ptr error) {
        if (result->CurState() == PromiseState::Pending) {
            result->Reject(error);
        }
    };
    // Done reports an input's rejection as unhandled in the input's own name, whether or not it
    // was also the one that rejected `result`.
    input->Chain(Unowned(resolved), Unowned(rejected))->Done(input);
}

}  // namespace

R47_ENUM(PromiseState, Pending, Rejected, Resolved);

PromiseCore::PromiseCore() {
    Bookkeeping& books = AppState<Bookkeeping>();
    id_ = ++books.lastId;
    if (books.tracking) {
        books.pending.Add(this);
    }
}

void PromiseCore::Resolve(Any value) {
    // Checked before the value is stored, so a second attempt throws and leaves the first outcome
    // intact.
    RequirePending("resolve", "resolved");
    value_ = std::move(value);
    Settle(PromiseState::Resolved);
}

void PromiseCore::Reject(std::exception_ptr error) {
    RequirePending("reject", "rejected");
    error_ = std::move(error);
    Settle(PromiseState::Rejected);
}

Ref<PromiseCore> PromiseCore::Chain(Step step, OnRejected onRejected) {
    const Ref<PromiseCore> result = Named(Name);
    Add({std::move(step), std::move(onRejected), result});
    return result;
}

void PromiseCore::Forward(const Ref<PromiseCore>& follower) { Add({.result = follower}); }

void PromiseCore::Done(const Handle<PromiseCore>& sender) {
    // The error is reported under `sender`, which may be an earlier promise than this one: Feed
    // calls Done on the follower but names the input.
    Chain(nullptr, Unowned([sender](std::exception_ptr error) {
              Promises::UnhandledException().Invoke(sender, error);
          }));
}

Ref<PromiseCore> PromiseCore::All(const List<Ref<PromiseCore>>& promises) {
    const Ref<PromiseCore> result = Named("All");
    const int count = promises.Count();
    // One slot for each input, filled by index, so the order of settling does not matter.
    // `remaining` starts at the full count because inputs that are already resolved count down
    // while the loop below is still adding others.
    const Ref<Gathering> gathering = Share(Gathering{List<Any>::Repeat({}, count), count});
    if (count == 0) {
        result->Resolve(gathering->values);
    }
    for (int i = 0; i < count; ++i) {
        Feed(promises[i], result, Unowned([=](const Any& value) {
                 gathering->values[i] = value;
                 if (--gathering->remaining == 0) {
                     result->Resolve(gathering->values);
                 }
             }));
    }
    return result;
}

Ref<PromiseCore> PromiseCore::Race(const List<Ref<PromiseCore>>& promises) {
    if (promises.IsEmpty()) {
        throw Error("At least 1 input promise must be provided for Race");
    }
    const Ref<PromiseCore> result = Named("Race");
    for (const Ref<PromiseCore>& promise : promises) {
        Feed(promise, result, {result, &PromiseCore::Resolve});
    }
    return result;
}

void PromiseCore::RequirePending(std::string_view verb, std::string_view participle) const {
    if (state_ != PromiseState::Pending) {
        throw Error(
            Format("Attempt to {0} a promise that is already in state: {1}, a promise can only be "
                   "{2} when it is still in state: {3}",
                   verb, state_, participle, PromiseState::Pending));
    }
}

void PromiseCore::Settle(PromiseState state) {
    // A continuation may drop the last copy of the promise.
    const Ref<PromiseCore> self = this;
    // Set before the handlers run, so that one added by a continuation runs at once instead of
    // joining a list that is no longer read.
    state_ = state;
    for (const Handler& handler : std::exchange(handlers_, {})) {
        Run(handler);
    }
}

void PromiseCore::Add(Handler handler) {
    if (state_ == PromiseState::Pending) {
        handlers_.Add(std::move(handler));
        return;
    }
    const Ref<PromiseCore> self = this;
    Run(handler);
}

void PromiseCore::Run(const Handler& handler) {
    try {
        if (state_ == PromiseState::Rejected) {
            handler.onRejected(error_);
            // Reached only if `onRejected` returns; when it throws, the catch below passes on the
            // new error in place of this one.
            handler.result->Reject(error_);
        } else if (handler.step) {
            // The step has to settle the result itself, and may do so later, as one that uses
            // Forward on a pending promise does.
            handler.step(value_, handler.result);
        } else {
            handler.result->Resolve(value_);
        }
    } catch (...) {
        handler.result->Reject(std::current_exception());
    }
}

Event<Handle<PromiseCore>, std::exception_ptr>& Promises::UnhandledException() {
    return AppState<Bookkeeping>().unhandled;
}

void Promises::EnablePromiseTracking(bool enable) { AppState<Bookkeeping>().tracking = enable; }

List<Handle<PromiseCore>> Promises::GetPendingPromises() {
    List<Handle<PromiseCore>>& pending = AppState<Bookkeeping>().pending;
    // Prunes the shared list itself, so settled and destroyed promises stay in it until the next
    // call.
    pending.RemoveAll([](const Handle<PromiseCore>& promise) {
        return !promise || promise->CurState() != PromiseState::Pending;
    });
    return pending;
}

}  // namespace r47
