/*
 * Carries values between Any and the Lua stack, and lets scripts use registered objects. Calls
 * into Lua go through Protect, which runs the work inside lua_pcall; calls from Lua come in
 * through Enter, which finds the Interpreter and translates exceptions. Push and Read convert
 * values: plain ones are copied, script functions and tables that are no lists become KeptValues,
 * and everything else travels as a userdata holding an Any. The metatable of those userdata leads
 * back to Index, Assign, CallNative, Equal and Collect.
 */
#include "engine/script/interpreter.h"

#include "engine/math/math.h"

namespace r47 {
namespace {

constexpr const char* ObjectType = "r47.object";
// Also ends the reading of a list that contains itself: depths 0 to 16 are copied, and at 17 the
// table is kept by reference.
constexpr int MaxListDepth = 16;
// Enough for any one step of ours.
constexpr int StackRoom = 8;

// Takes the length from Lua, so zero bytes inside the text survive. Lua raises an error for
// anything but a string or a number.
std::string TextAt(lua_State* state, int index) {
    std::size_t size = 0;
    const char* text = luaL_checklstring(state, index, &size);
    return {text, size};
}

Object& Living(const Any& value) {
    if (!value) {
        throw DestroyedError("the object has been destroyed");
    }
    return *value.GetObject();
}

// Gives one component of a vector by its letter: "y" is found at 1 and selects element 1. Longer
// names such as "xy" give nothing, and the z of a Vector2 is 0.
std::optional<float> Coordinate(const Any& value, std::string_view name) {
    const std::size_t axis = name.size() == 1 ? std::string_view("xyz").find(name) : name.npos;
    if (axis == name.npos || !(value.Is<Vector2>() || value.Is<Vector3>())) {
        return std::nullopt;
    }
    return (value.Is<Vector2>() ? Vector3(value.As<Vector2>(), 0) : value.As<Vector3>())[axis];
}

}  // namespace

// A Lua value held through a key in Lua's registry, which keeps it from being collected until the
// destructor gives the key back. The handle to the interpreter lets a value outlive the state: the
// destructor then leaves the key alone.
class Interpreter::KeptValue : public ScriptValue {
public:
    KeptValue(Handle<Interpreter> interpreter, int key)
        : interpreter_(std::move(interpreter)), key_(key) {}

    ~KeptValue() override {
        if (interpreter_) {
            luaL_unref(interpreter_->state_, LUA_REGISTRYINDEX, key_);
        }
    }

    // Works on the bare stack, so callers provide the room and the protection.
    void Push() const { lua_rawgeti(interpreter_->state_, LUA_REGISTRYINDEX, key_); }

    Any Call(const List<Any>& arguments) override {
        Any result;
        interpreter_->Protect([&](lua_State*) {
            Push();
            result = interpreter_->CallTop(arguments);
        });
        return result;
    }

    // Looks the method up and calls it in two separate protected runs; a missing one ends in an
    // empty result.
    Any CallMethod(std::string_view name, List<Any> arguments) override {
        const auto method = Get(name).As<Ref<ScriptValue>>();
        arguments.Insert(0, Ref(this));
        return method ? method->Call(arguments) : Any();
    }

    Any Get(std::string_view key) override {
        Any result;
        interpreter_->Protect([&](lua_State* state) {
            Push();
            // Follows `__index`, so an object made by ScriptHost::Instantiate also finds the
            // members of its class.
            lua_getfield(state, -1, std::string(key).c_str());
            result = interpreter_->Read(-1);
        });
        return result;
    }

private:
    Handle<Interpreter> interpreter_;
    int key_;
};

// Lua is built as C++, so its errors unwind our frames; ours must become Lua's at the border.
template <int (Interpreter::*method)()>
int Interpreter::Enter(lua_State* state) {
    Interpreter* self = *static_cast<Interpreter**>(lua_getextraspace(state));
    // Declared outside the try block so that luaL_error is raised after the C++ exception has been
    // disposed of. Lua's own errors are no std::exceptions and pass through the handler untouched.
    std::string problem;
    try {
        return (self->*method)();
    } catch (const std::exception& error) {
        problem = error.what();
    }
    return luaL_error(state, "%s", problem.c_str());
}

Interpreter::Interpreter() : state_(luaL_newstate()) {
    *static_cast<Interpreter**>(lua_getextraspace(state_)) = this;
    OpenLibraries();
    DefineObjects();
}

Interpreter::~Interpreter() {
    // Must come before lua_close, whose finalizers run Collect and may release the last reference
    // to a KeptValue. Its destructor checks its handle before it touches the state.
    MarkDestroyed();
    lua_close(state_);
}

// Without coroutines, so that `state_` is always the running thread.
void Interpreter::OpenLibraries() {
    static constexpr luaL_Reg Libraries[] = {
        {LUA_GNAME, luaopen_base},        {LUA_TABLIBNAME, luaopen_table},
        {LUA_STRLIBNAME, luaopen_string}, {LUA_MATHLIBNAME, luaopen_math},
        {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (const auto& [name, open] : Libraries) {
        luaL_requiref(state_, name, open, 1);
    }
    // The base library brings these along; without them a script cannot compile further source or
    // read a file through them.
    for (const char* loader : {"dofile", "loadfile", "load"}) {
        lua_pushnil(state_);
        lua_setglobal(state_, loader);
    }
    for (const char* table : {"r47", "hot"}) {
        lua_newtable(state_);
        lua_setglobal(state_, table);
    }
    // luaL_requiref leaves a copy of each module on the stack.
    lua_settop(state_, 0);
}

void Interpreter::DefineObjects() {
    static constexpr luaL_Reg Methods[] = {
        {"__index", Enter<&Interpreter::Index>},     {"__newindex", Enter<&Interpreter::Assign>},
        {"__call", Enter<&Interpreter::CallNative>}, {"__eq", Enter<&Interpreter::Equal>},
        {"__gc", Enter<&Interpreter::Collect>},      {nullptr, nullptr},
    };
    luaL_newmetatable(state_, ObjectType);
    luaL_setfuncs(state_, Methods, 0);
    // With this field set, a script's getmetatable gets false and not the table with the handlers.
    lua_pushboolean(state_, 0);
    lua_setfield(state_, -2, "__metatable");
    lua_pop(state_, 1);
}

// May be nested, since it restores the height it found and not an empty stack. The caller's stack
// is out of reach for the work, which gets a frame of its own.
void Interpreter::Protect(FunctionRef<void(lua_State*)> work) {
    const int top = lua_gettop(state_);
    const ScopeExit restore([&] { lua_settop(state_, top); });
    if (!lua_checkstack(state_, StackRoom)) {
        throw ScriptError("the script's stack is full");
    }
    lua_pushcfunction(state_, Enter<&Interpreter::RunProtected>);
    // A pointer to the parameter is enough, because lua_pcall returns before `work` goes out of
    // scope.
    lua_pushlightuserdata(state_, &work);
    if (lua_pcall(state_, 1, 0, 0) != LUA_OK) {
        // The message is copied into the exception before `restore` pops it. An error value that
        // is neither text nor a number gets the general wording.
        throw ScriptError(lua_isstring(state_, -1) ? lua_tostring(state_, -1) : "a script failed");
    }
}

int Interpreter::RunProtected() {
    (*static_cast<FunctionRef<void(lua_State*)>*>(lua_touserdata(state_, 1)))(state_);
    return 0;
}

// Leaves exactly one value on the stack. An empty value and a destroyed object both arrive as nil.
// Lists are copied item by item, so a script's changes to the table don't reach the original.
void Interpreter::Push(const Any& value) {
    luaL_checkstack(state_, StackRoom, nullptr);
    if (!value) {
        lua_pushnil(state_);
    } else if (value.Is<bool>()) {
        lua_pushboolean(state_, value.As<bool>());
    } else if (value.Is<int>() || value.Is<std::int64_t>()) {
        lua_pushinteger(state_, FromAny<std::int64_t>(value));
    } else if (value.Is<float>() || value.Is<double>()) {
        lua_pushnumber(state_, FromAny<double>(value));
    } else if (value.Is<std::string>()) {
        const auto text = value.As<std::string>();
        lua_pushlstring(state_, text.data(), text.size());
    } else if (value.Is<List<Any>>()) {
        lua_newtable(state_);
        int position = 0;
        for (const Any& item : value.As<List<Any>>()) {
            Push(item);
            lua_rawseti(state_, -2, ++position);
        }
    } else if (value.Is<KeptValue>()) {
        value.As<Ref<KeptValue>>()->Push();
    } else {
        // The Any is constructed before the metatable is set, so `__gc` cannot meet raw memory.
        new (lua_newuserdatauv(state_, sizeof(Any), 0)) Any(value);
        luaL_setmetatable(state_, ObjectType);
    }
}

// Leaves the stack as it was. Whole numbers that Lua stores as integers come out as std::int64_t,
// other numbers as double; nil and the kinds not listed come out empty.
Any Interpreter::Read(int index, int depth) {
    luaL_checkstack(state_, StackRoom, nullptr);
    switch (lua_type(state_, index)) {
    case LUA_TBOOLEAN:
        return lua_toboolean(state_, index) != 0;
    case LUA_TNUMBER:
        return lua_isinteger(state_, index) ? Any(std::int64_t{lua_tointeger(state_, index)})
                                            : Any(lua_tonumber(state_, index));
    case LUA_TSTRING:
        return TextAt(state_, index);
    case LUA_TUSERDATA:
        return Held(index);
    case LUA_TTABLE:
        // Made absolute because ReadTable pushes values, which would shift a negative index.
        return ReadTable(lua_absindex(state_, index), depth);
    case LUA_TFUNCTION:
        return Keep(index);
    default:
        return {};
    }
}

// Copies a table as a list if its entries are exactly 1 to its length and it has no metatable. {1,
// 2, 3} has 3 entries and length 3 and is copied; {1, 2, x = 3} has 3 entries but length 2 and is
// kept by reference. An empty table becomes an empty list.
Any Interpreter::ReadTable(int index, int depth) {
    const auto length = static_cast<int>(lua_rawlen(state_, index));
    int entries = 0;
    for (lua_pushnil(state_); lua_next(state_, index) != 0; lua_pop(state_, 1)) {
        ++entries;
    }
    const bool inherits = lua_getmetatable(state_, index) != 0;
    lua_pop(state_, inherits ? 1 : 0);
    if (inherits || entries != length || depth > MaxListDepth) {
        return Keep(index);
    }
    List<Any> items;
    for (int position = 1; position <= length; ++position) {
        lua_rawgeti(state_, index, position);
        items.Add(Read(-1, depth + 1));
        lua_pop(state_, 1);
    }
    return items;
}

Ref<ScriptValue> Interpreter::Keep(int index) {
    // luaL_ref pops what it registers, so it is given a copy.
    lua_pushvalue(state_, index);
    return New<KeptValue>(this, luaL_ref(state_, LUA_REGISTRYINDEX));
}

Any Interpreter::CallTop(const List<Any>& arguments) {
    for (const Any& argument : arguments) {
        Push(argument);
    }
    // Unprotected: an error unwinds to the nearest lua_pcall, so this must run inside Protect or a
    // call from Lua. Missing results are filled with nil, and surplus ones dropped.
    lua_call(state_, arguments.Count(), 1);
    return Read(-1);
}

// Raises a Lua error unless the value is a userdata with our metatable. The reference points into
// Lua's memory and holds as long as the userdata is reachable.
Any& Interpreter::Held(int index) {
    return *static_cast<Any*>(luaL_checkudata(state_, index, ObjectType));
}

List<Any> Interpreter::ReadFrom(int first) {
    List<Any> values;
    for (int index = first, last = lua_gettop(state_); index <= last; ++index) {
        values.Add(Read(index));
    }
    return values;
}

// A function becomes a listener, and a text whatever a template could write with it.
Any Interpreter::Convert(const Any& value, const ValueType& type) {
    if (type.kind == ValueType::Kind::Event) {
        const auto function = value.As<Ref<ScriptValue>>();
        return Listener{{this, [function](const List<Any>& given) { function->Call(given); }}};
    }
    return type.parse && value.Is<std::string>() ? type.parse(value.As<std::string>()) : value;
}

// Tries registered fields, then registered methods, then vector coordinates, and the field reader
// last, so a registered member hides the later kinds.
int Interpreter::Index() {
    const Any held = Held(1);
    Object& object = Living(held);
    const std::string name = TextAt(state_, 2);
    const TypeInfo* type = TypeRegistry::Of(object);
    if (const FieldInfo* field = type ? type->FindField(name) : nullptr) {
        Push(field->Get(object));
    } else if (type && type->FindMethod(name)) {
        lua_pushvalue(state_, 2);
        // The closure remembers just the name; the object comes as the first argument, as
        // `object:method()` passes it.
        lua_pushcclosure(state_, Enter<&Interpreter::CallMethod>, 1);
    } else if (const std::optional<float> coordinate = Coordinate(held, name)) {
        Push(*coordinate);
    } else if (const std::optional<Any> value = fieldReader(object, name)) {
        // A member that exists but is empty reads as nil, while an unknown one is an error.
        Push(*value);
    } else {
        throw KeyError(Format("{0} has no member {1}", TypeName(typeid(object)), name));
    }
    return 1;
}

// Considers registered fields alone, so what Index finds through Coordinate or the field reader
// cannot be set this way.
int Interpreter::Assign() {
    Object& object = Living(Held(1));
    const std::string name = TextAt(state_, 2);
    const TypeInfo* type = TypeRegistry::Of(object);
    const FieldInfo* field = type ? type->FindField(name) : nullptr;
    if (!field) {
        throw KeyError(Format("{0} has no field {1} to set", TypeName(typeid(object)), name));
    }
    field->Set(object, Convert(Read(3), *field->type));
    return 0;
}

// The method is looked up in the object it is called on, which need not be the one it was read
// from.
int Interpreter::CallMethod() {
    Object& object = Living(Held(1));
    const std::string name = TextAt(state_, lua_upvalueindex(1));
    const TypeInfo* type = TypeRegistry::Of(object);
    const MethodInfo* method = type ? type->FindMethod(name) : nullptr;
    if (!method) {
        throw KeyError(Format("{0} has no method {1}", TypeName(typeid(object)), name));
    }
    List<Any> arguments = ReadFrom(2);
    // Arguments beyond the declared parameters are passed on unconverted: of three given to a
    // method with two, the third stays as read.
    for (int i = 0; i < std::min(arguments.Count(), method->parameters.Count()); ++i) {
        arguments[i] = Convert(arguments[i], *method->parameters[i]);
    }
    Push(method->Invoke(object, arguments));
    return 1;
}

int Interpreter::CallNative() {
    // Lua puts the called value itself at 1, so the arguments begin at 2.
    Push(Held(1).As<NativeFunction>()(ReadFrom(2)));
    return 1;
}

// Each Push of an object makes a new userdata, so without this two references to the same object
// would differ in a script.
int Interpreter::Equal() {
    Push(Held(1) == Held(2));
    return 1;
}

// Emptied rather than destructed: another finalizer may still look at it.
int Interpreter::Collect() {
    Held(1) = Any();
    return 0;
}

}  // namespace r47
