// A manager whose behaviour is a script object's.
#pragma once

#include "app/base_manager.h"
#include "engine/script/script_host.h"

namespace r47 {

class BaseManagerAdapter : public BaseManager {
public:
    explicit BaseManagerAdapter(Ref<ScriptValue> script) : script_(std::move(script)) {}

    void OnGameDocInit() override { script_->CallMethod("OnGameDocInit"); }
    void OnGameDocRemove() override { script_->CallMethod("OnGameDocRemove"); }
    bool InitCompleted() override { return script_->CallMethod("InitCompleted").AsOr(true); }

protected:
    // The script is given a function: `listen("SC_TipMsg", function(message) ... end)`.
    void AddListener(MessageDispatcher& dispatcher) override;

private:
    Ref<ScriptValue> script_;
};

}  // namespace r47
