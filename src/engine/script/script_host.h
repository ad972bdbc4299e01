// Runs hot-update scripts, in Lua; docs/scripts.md says what they can do. They have no way to
// files, processes or native libraries. Values cross in the type registry's form, and a script's
// error arrives as a ScriptError.
#pragma once

#include "base/base.h"

namespace r47 {

class ScriptError : public Error {
public:
    using Error::Error;
};

// One of our functions, as a value that a script can call.
using NativeFunction = Callback<Any(List<Any>)>;

// A script's function, or a table of it that is no plain list.
class ScriptValue : public Object {
public:
    virtual Any Call(const List<Any>& arguments) = 0;
    // Passes the table itself first. Gives nothing when it has no such method.
    virtual Any CallMethod(std::string_view name, List<Any> arguments = {}) = 0;
    virtual Any Get(std::string_view key) = 0;
};

namespace ScriptHost {

// Runs one chunk of source text; compiled chunks are refused.
void Run(std::string_view chunkName, std::string_view source);

// Makes it callable as `r47.<name>`.
void Expose(std::string_view name, NativeFunction function);

// Reads a field of an object that the type registry does not know; nothing when there is none.
using FieldReader = Callback<std::optional<Any>(Object&, std::string_view)>;
void SetFieldReader(FieldReader reader);

// `className` is a path of tables, such as "hot.HotUtils". Both throw when there is no such thing.
Any Invoke(std::string_view className, std::string_view functionName,
           const List<Any>& arguments = {});
// Whether a path of tables, such as "hot.HotUtils.OpenWiki", leads to something.
bool Has(std::string_view path);
// A new table that inherits from the class.
Ref<ScriptValue> Instantiate(std::string_view className);

}  // namespace ScriptHost
}  // namespace r47
