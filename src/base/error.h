// The errors of the client. They are thrown freely and caught at each boundary (see Guard).
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace r47 {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An empty Ref or Handle was followed.
class NullError : public Error {
public:
    using Error::Error;
};

// A Handle was followed after its object was destroyed.
class DestroyedError : public Error {
public:
    using Error::Error;
};

// An index or a number lies outside what is allowed.
class RangeError : public Error {
public:
    using Error::Error;
};

// A key is missing, or is added a second time.
class KeyError : public Error {
public:
    using Error::Error;
};

// A text does not have the form it should.
class FormatError : public Error {
public:
    using Error::Error;
};

// A value is not of the type it was asked for as.
class CastError : public Error {
public:
    using Error::Error;
};

// The type's name as it is written in code, without our own namespaces.
std::string TypeName(const std::type_info& type);

// The error's kind and message: "KeyError: no key 7".
std::string Describe(const std::exception_ptr& error);

// The error's message alone.
std::string MessageOf(const std::exception_ptr& error);

namespace detail {

// The name of T at compile time; unlike typeid it also serves types that are only declared.
template <class T>
constexpr const char* Signature() {
    return __PRETTY_FUNCTION__;
}

[[noreturn]] void ThrowNull(const char* signature);
[[noreturn]] void ThrowDestroyed(const char* signature);
[[noreturn]] void ThrowBadIndex(long long index, int count);

}  // namespace detail
}  // namespace r47
