#include "app/base_manager_adapter.h"

#include "net/message_dispatcher.h"

namespace r47 {

void BaseManagerAdapter::AddListener(MessageDispatcher& dispatcher) {
    // The function stops working when this call ends, and the dispatcher with it may go.
    const Ref<Object> thisCall = New<Object>();
    const NativeFunction listen = {
        thisCall, [this, &dispatcher](const List<Any>& given) {
            const auto handler = given[1].As<Ref<ScriptValue>>();
            dispatcher.EventNamed(given[0].As<std::string>())
                .Add(this, [handler](const Ref<Object>& message) { handler->Call({message}); });
            return Any();
        }};
    script_->CallMethod("AddListener", {listen});
}

}  // namespace r47
