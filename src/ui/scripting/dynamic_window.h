// A window whose behaviour is a script's. Its template is named after the script's class.
#pragma once

#include "app/script_behaviour.h"
#include "ui/framework/window_base.h"

namespace r47 {

class DynamicWindow : public WindowBase {
public:
    // Lets scripts open windows and show tips; it comes before they start.
    static void ExposeToScripts();

    std::string WinName() const override { return Script()->HostTypeName; }
    void DynamicCall(const List<std::string>& param) override {
        Script()->Invoke("DynamicCall", {ToAny(param)});
    }

protected:
    void OnAwake() override { Script()->Invoke("OnAwake"); }
    void OnStart() override { Script()->Invoke("OnStart"); }
    void DoEnable() override { Script()->Invoke("DoEnable"); }
    void DoDisable() override { Script()->Invoke("DoDisable"); }
    void DoReactive() override { Script()->Invoke("DoReactive"); }
    void DoDisactive() override { Script()->Invoke("DoDisactive"); }

private:
    Handle<ScriptBehaviour> Script() const { return ScriptBehaviour::Beside(*this); }
};

}  // namespace r47
