/*
 * Receives the native layer's answers on two named nodes and passes them to the current channel,
 * where they complete the waiting request. Which node is called depends on the name that the
 * native side uses; FirebaseChannel passes Manager with its set-up call, and OrvChannel passes
 * Common with its WeChat call. Both lead to the same three channel callbacks. Exit answers do not
 * go to the channel but quit the application here.
 */
#include "platform/channels/sdk_receivers.h"

#include "app/language_manager.h"
#include "core/string_utils.h"
#include "engine/input/input.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "platform/channels/sdk_manager.h"
#include "texts/platform.h"

namespace r47 {
namespace {

// An init answer is a short status code, or else holds a token.
std::string StatusOnly(const std::string& text) {
    // "0" and "-1" come back unchanged, while a long token or a word such as "abc" gives an empty
    // text. This keeps tokens out of the log.
    return text.size() <= 4 && TryParseInt(text) ? text : "";
}

void LogColored(const std::string& line) { Log::Info(StringUtils::Colored(line, "#ff9999")); }

// The native layer calls the methods of these classes by name.
class SdkReceiverBase : public Component {
public:
    void onExitCanceled(const std::string& text) {
        Log::Info("SDKCallback:onExitCanceled " + text);
    }
    void ShowlogText(const std::string& text) { LogColored("SDKCallback: ShowlogText " + text); }
};

class SDKManagerCallback : public SdkReceiverBase {
public:
    void onInitCallBack(const std::string& text) {
        Log::Info("SDKCallback:onInitCallBack " + StatusOnly(text));
        SDKManager::SDKChannel()->OnInitCallback(text);
    }

    void LoginCallback(const std::string& text) {
        // The text may be a token, so it is left out of the log, here and in the other receiver.
        Log::Info("SDKCallback:LoginCallback ");
        SDKManager::SDKChannel()->OnLoginCallback(text);
    }

    void onLogoutCallBack(const std::string& text) {
        Log::Info("SDKCallback:onLogoutCallBack " + text);
        SDKManager::SDKChannel()->OnLogoutCallback(text);
    }

    void onExitSucc(const std::string& text) {
        Log::Info("SDKCallback:onExitSucc " + text);
        Application::Quit();
    }

private:
    void Update() override {
        if (Input::GetKey(Key::Escape)) {
            // Escape only lets the channel put its question, and does nothing in a channel that
            // keeps the empty DoQuite. The application quits when an exit answer arrives. Only
            // this receiver watches the key, so one press is not handled by both.
            SDKManager::SDKChannel()->DoQuite();
        }
    }
};

class CommonSDKCallback : public SdkReceiverBase {
public:
    // Named differently from the other receiver's onInitCallBack, but it completes the same init
    // request.
    void onInitSucc(const std::string& text) {
        LogColored("SDKCallback:onInitCallBack " + StatusOnly(text));
        SDKManager::SDKChannel()->OnInitCallback(text);
    }

    void LoginCallback(const std::string& text) {
        LogColored("SDKCallback:LoginCallback ");
        SDKManager::SDKChannel()->OnLoginCallback(text);
    }

    void onLogoutCallBack(const std::string& text) {
        LogColored("SDKCallback:onLogoutCallBack " + text);
        SDKManager::SDKChannel()->OnLogoutCallback(text);
    }

    // The two exit answers differ on an empty text: onExitSucc quits on it, onExitBack only logs
    // it. Both quit on "0", and neither does on "1".
    void onExitBack(const std::string& text) { OnExit(text, text == "0"); }
    void onExitSucc(const std::string& text) { OnExit(text, text == "0" || text.empty()); }

    // Only logged; no request waits for it, and the account stays as it is.
    void onSwitchUserAccountFinished(const std::string&) {
        LogColored(LogText(Texts::SwitchAccountFinished));
    }

    void setText(const std::string& text) { LogColored("SDKCallback: ShowText " + text); }

private:
    static void OnExit(const std::string& text, bool confirmed) {
        LogColored("SDKCallback:onExitSucc " + text);
        if (confirmed) {
            Application::Quit();
        }
    }
};

void AddReceiver(const std::string& name, Ref<Component> receiver) {
    const Handle<Node> node = Node::Create(name);
    // Native answers can arrive after a scene change, so the node has to outlive the scene that it
    // was made in.
    Scenes::KeepAcrossLoads(node);
    // Registered under the node's own name, which is the one that channels hand to the native
    // layer.
    NativeBridge::AddReceiver(name, node->AddComponent(std::move(receiver)));
}

}  // namespace

// The native layer calls these methods by name, so a method renamed on this side alone would no
// longer get its answer.
R47_COMPONENT(SdkReceiverBase, Component, Methods(onExitCanceled, ShowlogText));
R47_COMPONENT(SDKManagerCallback, SdkReceiverBase,
              Methods(onInitCallBack, LoginCallback, onLogoutCallBack, onExitSucc));
R47_COMPONENT(CommonSDKCallback, SdkReceiverBase,
              Methods(onInitSucc, LoginCallback, onLogoutCallBack, onExitBack, onExitSucc,
                      onSwitchUserAccountFinished, setText));

// Each call makes a new pair of nodes. SDKManager::Init calls it behind its run-once flag, so
// there is one pair.
void CreateSdkReceivers() {
    AddReceiver(SdkReceiver::Manager, New<SDKManagerCallback>());
    AddReceiver(SdkReceiver::Common, New<CommonSDKCallback>());
}

}  // namespace r47
