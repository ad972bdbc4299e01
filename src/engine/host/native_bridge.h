// The way to a phone's own layer: its objects and classes are called by name, and it answers with
// texts. The desktop has no such layer; a port, or a test, installs one.
#pragma once

#include "base/base.h"

namespace r47 {

// A native call was made where there is no native layer.
class NativeUnavailableError : public Error {
public:
    using Error::Error;
};

// An object or a class of the native layer, which is released with its last Ref.
class NativeObject : public Object {
public:
    // Arguments and result are texts, truth values, 32- and 64-bit integers or Refs to native
    // objects. Throws when the method is missing or fails.
    virtual Any Call(std::string_view method, const List<Any>& arguments = {}) = 0;

    // For a method that reports later. It gets a number as its last argument, and gives that to
    // NativeBridge::Answer.
    Task<std::string> Ask(std::string_view method, List<Any> arguments = {});
};

class NativeLayer : public Object {
public:
    virtual Ref<NativeObject> CurrentActivity() = 0;
    // For calling its static methods.
    virtual Ref<NativeObject> FindClass(std::string_view className) = 0;
    virtual Ref<NativeObject> NewObject(std::string_view className) = 0;
};

namespace NativeBridge {

// For the rest of the run.
void Install(Ref<NativeLayer> layer);
bool IsAvailable();
// Throws a NativeUnavailableError when none is installed.
NativeLayer& Layer();

// Messages to `name` then reach the receiver's registered methods.
void AddReceiver(std::string name, Handle<Object> receiver);

// For the native layer, from any thread; both arrive in the next frame.
void Deliver(std::string receiver, std::string method, std::string text);
void Answer(int question, std::string text);

}  // namespace NativeBridge
}  // namespace r47
