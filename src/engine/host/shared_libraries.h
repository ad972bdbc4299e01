// Libraries that the program opens when it first needs them, rather than at its start: each one
// loaded at the start also lengthens every later lookup of a symbol, the graphics driver's among
// them, and brings the libraries that it needs itself.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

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

// Fills a table of functions named by a list macro from the libraries.
#define R47_FIND_FUNCTION(libraries, table, name) \
    (table).name = reinterpret_cast<decltype(&::name)>((libraries).Find(#name));

}  // namespace r47
