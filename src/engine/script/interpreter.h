// The Lua state behind ScriptHost, and the passage of values into and out of it.
#pragma once

#include <lua.hpp>

#include "engine/script/script_host.h"

namespace r47 {

class Interpreter : public Object {
public:
    Interpreter();
    ~Interpreter() override;

    // Whatever touches the state runs in here: it leaves the stack as it was, and turns Lua's
    // errors into ScriptErrors.
    void Protect(FunctionRef<void(lua_State*)> work);

    void Push(const Any& value);
    Any Read(int index, int depth = 0);
    // The value at the index as it is, even when it is a list.
    Ref<ScriptValue> Keep(int index);

    // Calls the function on top of the stack.
    Any CallTop(const List<Any>& arguments);

    ScriptHost::FieldReader fieldReader;

private:
    class KeptValue;

    template <int (Interpreter::*method)()>
    static int Enter(lua_State* state);

    void OpenLibraries();
    void DefineObjects();
    Any& Held(int index);
    List<Any> ReadFrom(int first);
    Any ReadTable(int index, int depth);
    Any Convert(const Any& value, const ValueType& type);

    // What Lua calls; each gives the number of its results.
    int RunProtected();
    int Index();
    int Assign();
    int CallMethod();
    int CallNative();
    int Equal();
    int Collect();

    lua_State* state_;
};

}  // namespace r47
