// Libraries that the program opens when it first needs them, rather than at its start: each one
// loaded at the start also lengthens every later lookup of a symbol, the graphics driver's among
// them, and brings the libraries that it needs itself.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace r47 {

class SharedLibraries {
public:
    // Opens them for the process, each after those that it needs, and stops at the first that
    // cannot be opened.
    explicit SharedLibraries(std::initializer_list<const char*> sonames);

    // The first of them that has it; nothing where none has, and the first such name is kept as
    // the failure.
    void* Find(const char* name);
    // Empty while they are all open and have every function asked for.
    const std::string& Failure() const { return failure_; }

private:
    std::vector<void*> handles_;
    std::string failure_;
};

// The members of a table of a library's functions, named by a list macro: a pointer to each, of
// the type that the library's header declares, and `FindIn`, which finds them all.
#define R47_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;
#define R47_FUNCTION_FOUND(name) name = reinterpret_cast<decltype(&::name)>(libraries.Find(#name));
#define R47_FUNCTION_TABLE(LIST) \
    LIST(R47_FUNCTION_POINTER)   \
    void FindIn(::r47::SharedLibraries& libraries) { LIST(R47_FUNCTION_FOUND) }

// A table of functions found in libraries opened for the process, or why they could not be.
template <typename Table>
struct OpenedLibrary {
    Table functions;
    // Empty while the libraries are open and have every function of the table.
    std::string failure;

    // The functions; throws an Error, that names `library`, where they could not be found.
    const Table& Functions(std::string_view library) const {
        if (!failure.empty()) {
            throw Error("cannot open the " + std::string(library) + ": " + failure);
        }
        return functions;
    }
};

// Opens the libraries, each after those that it needs, and finds the table's functions in them.
template <typename Table>
OpenedLibrary<Table> OpenLibrary(std::initializer_list<const char*> sonames) {
    SharedLibraries libraries(sonames);
    OpenedLibrary<Table> opened;
    opened.functions.FindIn(libraries);
    opened.failure = libraries.Failure();
    return opened;
}

}  // namespace r47
