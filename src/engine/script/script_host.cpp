/*
 * Offers the Interpreter to the rest of the engine as free functions on one shared instance. Those
 * that touch the Lua state do so inside Protect, so they can leave the stack untidy and let errors
 * unwind. Classes and functions are found by walking dotted paths from the global table.
 */
#include "engine/script/script_host.h"

#include "engine/script/interpreter.h"

namespace r47 {
namespace {

Interpreter& TheInterpreter() { return AppState<Interpreter>(); }

// Pushes what the path leads to; false, with the stack in disorder, when it leads nowhere.
bool TryPushPath(lua_State* state, std::string_view path) {
    // Each step replaces a table by its member, so one value remains: for "hot.HotUtils" first the
    // globals, then `hot`, then `HotUtils`.
    lua_pushglobaltable(state);
    for (const std::string& name : Split(path, '.')) {
        // The check for a table comes first because lua_getfield would raise an error on a value
        // that cannot be indexed.
        if (!lua_istable(state, -1) || lua_getfield(state, -1, name.c_str()) == LUA_TNIL) {
            return false;
        }
        lua_remove(state, -2);
    }
    return true;
}

void PushPath(lua_State* state, std::string_view path) {
    if (!TryPushPath(state, path)) {
        throw KeyError(Format("the scripts have no {0}", path));
    }
}

}  // namespace

void ScriptHost::Run(std::string_view chunkName, std::string_view source) {
    TheInterpreter().Protect([&](lua_State* state) {
        // The "@" makes Lua treat the name as a file's in its messages.
        const std::string name = Format("@{0}", chunkName);
        if (luaL_loadbufferx(state, source.data(), source.size(), name.c_str(), "t") != LUA_OK) {
            // Raises the message that the failed load left on top.
            lua_error(state);
        }
        lua_call(state, 0, 0);
    });
}

void ScriptHost::Expose(std::string_view name, NativeFunction function) {
    TheInterpreter().Protect([&](lua_State* state) {
        PushPath(state, "r47");
        TheInterpreter().Push(function);
        lua_setfield(state, -2, std::string(name).c_str());
    });
}

void ScriptHost::SetFieldReader(FieldReader reader) {
    TheInterpreter().fieldReader = std::move(reader);
}

Any ScriptHost::Invoke(std::string_view className, std::string_view functionName,
                       const List<Any>& arguments) {
    Any result;
    TheInterpreter().Protect([&](lua_State* state) {
        PushPath(state, Format("{0}.{1}", className, functionName));
        result = TheInterpreter().CallTop(arguments);
    });
    return result;
}

bool ScriptHost::Has(std::string_view path) {
    bool found = false;
    // Protect also clears away what a failed walk leaves behind.
    TheInterpreter().Protect([&](lua_State* state) { found = TryPushPath(state, path); });
    return found;
}

Ref<ScriptValue> ScriptHost::Instantiate(std::string_view className) {
    Ref<ScriptValue> object;
    TheInterpreter().Protect([&](lua_State* state) {
        lua_newtable(state);
        // The second table becomes the metatable of the first, with the class as its `__index`. No
        // constructor is called.
        lua_newtable(state);
        PushPath(state, className);
        lua_setfield(state, -2, "__index");
        lua_setmetatable(state, -2);
        object = TheInterpreter().Keep(-1);
    });
    return object;
}

}  // namespace r47
