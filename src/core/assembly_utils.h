// Finds and creates registered classes without naming them. All come in the order of registration.
#pragma once

#include "base/base.h"

namespace r47::AssemblyUtils {

// The client is linked as one library, which has this name.
constexpr std::string_view LibraryName = "r47";

// Namespaces count from within our own, so most classes have none.
bool CheckClassExist(std::string_view className, std::string_view nameSpace = "");

List<const TypeInfo*> FindTypesInAssemblies(FunctionRef<bool(std::string_view)> assembliesCondition,
                                            FunctionRef<bool(const TypeInfo&)> typeCondition);

// The classes below `base` at any depth. It need not be registered itself.
List<const TypeInfo*> GetChildTypes(const std::type_info& base);

// Of the first such class that is not excluded; null when there is none. This and the next throw
// for a class that cannot be made without arguments.
Ref<Object> GetNewInstanceOfInterface(const std::type_info& interfaceType,
                                      const List<const TypeInfo*>& typesToExclude = {});

template <class T>
List<Ref<T>> GetChildTypeObjectList() {
    return GetChildTypes(typeid(T)).Select(
        [](const TypeInfo* type) { return type->Create().As<T>(); });
}

}  // namespace r47::AssemblyUtils
