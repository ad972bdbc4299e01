/*
 * Produces readable type names and error texts. TypeName demangles run-time type information,
 * while NameIn cuts a name out of a compile-time signature; both pass it through Tidy, so a type
 * reads alike from either source. The Throw functions build their messages only once a check has
 * failed.
 */
#include "base/error.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>
#include <unordered_map>

#include "base/format.h"
#include "base/strings.h"

namespace r47 {
namespace {

std::string Tidy(std::string name) {
    for (const char* noise : {"r47::", "tables::", "(anonymous namespace)::", "__cxx11::"}) {
        // "__cxx11::" has to go before the replacement below, whose pattern does not contain it.
        name = Replace(name, noise, "");
    }
    return Replace(name, "std::basic_string<char, std::char_traits<char>, std::allocator<char> >",
                   "std::string");
}

std::string NameIn(std::string_view signature) {
    constexpr std::string_view opening = "[T = ";
    // Expects Clang's form of __PRETTY_FUNCTION__: a signature ending in "[T = int]" yields "int".
    signature.remove_prefix(signature.find(opening) + opening.size());
    signature.remove_suffix(1);
    return Tidy(std::string(signature));
}

}  // namespace

std::string TypeName(const std::type_info& type) {
    // Each type is demangled once on each thread: a window's name is its type's, and the city
    // asks which window is open several times a frame.
    thread_local std::unordered_map<std::type_index, std::string> known;
    if (const auto at = known.find(type); at != known.end()) {
        return at->second;
    }
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    // A name that cannot be demangled is used raw. The text is copied before free, as
    // __cxa_demangle allocates its result with malloc.
    std::string name = demangled ? demangled : type.name();
    std::free(demangled);
    return known.emplace(type, Tidy(std::move(name))).first->second;
}

std::string Describe(const std::exception_ptr& error) {
    // Rethrowing a null exception_ptr is undefined, so it is answered first.
    if (!error) {
        return "";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        // Caught by reference, typeid sees the thrown type, such as KeyError, rather than
        // std::exception.
        return TypeName(typeid(caught)) + ": " + caught.what();
    } catch (...) {
        return "an unknown error";
    }
}

std::string MessageOf(const std::exception_ptr& error) {
    if (!error) {
        return "";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "an unknown error";
    }
}

namespace detail {

void ThrowNull(const char* signature) {
    throw NullError(Format("a null {0} was used", NameIn(signature)));
}

void ThrowDestroyed(const char* signature) {
    throw DestroyedError(Format("a {0} was used after it was destroyed", NameIn(signature)));
}

void ThrowBadIndex(long long index, int count) {
    throw RangeError(Format("index {0} is outside a list of {1}", index, count));
}

}  // namespace detail
}  // namespace r47
