/*
 * Joins the program to an installed native layer: calls go out by name through its objects, and
 * texts come back as messages to named receivers or as answers to numbered questions. Whatever
 * comes back is posted to the main thread, so that CallReceiver and Settle run there and not on
 * the caller's thread.
 */
#include "engine/host/native_bridge.h"

#include "engine/scene/main_thread.h"

namespace r47 {
namespace {

struct Bridge {
    Ref<NativeLayer> layer;
    Dict<std::string, Handle<Object>> receivers;
    Dict<int, TaskSource<std::string>> questions;
    int lastQuestion = 0;
};

void CallReceiver(const std::string& name, const std::string& methodName, const std::string& text) {
    // The receivers are held by Handle, so one that no longer exists locks to nothing and ends in
    // the same error as an unknown name.
    const Ref<Object> receiver = AppState<Bridge>().receivers.GetOr(name).Lock();
    const TypeInfo* type = receiver ? TypeRegistry::Of(*receiver) : nullptr;
    const MethodInfo* method = type ? type->FindMethod(methodName) : nullptr;
    if (!method) {
        Log::Error("Nothing receives the native message {0}.{1}", name, methodName);
        return;
    }
    method->Invoke(*receiver, {text});
}

void Settle(int question, const std::string& text) {
    auto& questions = AppState<Bridge>().questions;
    // An unknown number, or a second answer to the same question, is dropped here.
    if (!questions.ContainsKey(question)) {
        return;
    }
    // Taken out before the result is set, so code that the result wakes finds the question already
    // gone.
    const TaskSource<std::string> answer = questions[question];
    questions.Remove(question);
    answer.SetResult(text);
}

}  // namespace

Task<std::string> NativeObject::Ask(std::string_view method, List<Any> arguments) {
    Bridge& bridge = AppState<Bridge>();
    const int question = ++bridge.lastQuestion;
    arguments.Add(question);
    Call(method, arguments);
    // Listed after the call, so a Call that throws leaves no entry behind. On the main thread this
    // is soon enough even for an answer given during the call, as that is posted for the next
    // frame.
    return bridge.questions.GetOrAdd(question).GetTask();
}

void NativeBridge::Install(Ref<NativeLayer> layer) { AppState<Bridge>().layer = std::move(layer); }

bool NativeBridge::IsAvailable() { return AppState<Bridge>().layer != nullptr; }

NativeLayer& NativeBridge::Layer() {
    if (!IsAvailable()) {
        throw NativeUnavailableError("The native bridge is unavailable on this device.");
    }
    return *AppState<Bridge>().layer;
}

void NativeBridge::AddReceiver(std::string name, Handle<Object> receiver) {
    AppState<Bridge>().receivers.Set(name, std::move(receiver));
}

void NativeBridge::Deliver(std::string receiver, std::string method, std::string text) {
    MainThread::Post(Unowned([receiver, method, text] { CallReceiver(receiver, method, text); }));
}

void NativeBridge::Answer(int question, std::string text) {
    MainThread::Post(Unowned([question, text] { Settle(question, text); }));
}

}  // namespace r47
