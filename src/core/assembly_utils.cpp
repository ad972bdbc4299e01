/*
 * Answers questions about classes by filtering the list in TypeRegistry, so a class that is not
 * registered is not found. GetNewInstanceOfInterface builds on GetChildTypes and creates the first
 * match that is left.
 */
#include "core/assembly_utils.h"

namespace r47::AssemblyUtils {

bool CheckClassExist(std::string_view className, std::string_view nameSpace) {
    // Without a namespace the pattern skips argument 0, so no leading colons appear: wire and
    // propKey give wire::propKey, an empty one and Node give Node.
    const std::string wanted = Format(nameSpace.empty() ? "{1}" : "{0}::{1}", nameSpace, className);
    return TypeRegistry::All().Exists(
        [&](const TypeInfo* type) { return TypeName(*type->type) == wanted; });
}

List<const TypeInfo*> FindTypesInAssemblies(FunctionRef<bool(std::string_view)> assembliesCondition,
                                            FunctionRef<bool(const TypeInfo&)> typeCondition) {
    if (!assembliesCondition(LibraryName)) {
        return {};
    }
    return TypeRegistry::All().Where([&](const TypeInfo* type) { return typeCondition(*type); });
}

List<const TypeInfo*> GetChildTypes(const std::type_info& base) {
    return TypeRegistry::All().Where([&](const TypeInfo* type) {
        // Climbs until a class has the base as its direct parent, or the chain ends in null. With
        // C below B below A, a search for A moves from C to B and stops there, so C counts. A
        // itself does not.
        while (type && !(type->baseType && *type->baseType == base)) {
            type = type->Base();
        }
        return type != nullptr;
    });
}

Ref<Object> GetNewInstanceOfInterface(const std::type_info& interfaceType,
                                      const List<const TypeInfo*>& typesToExclude) {
    const TypeInfo* found = GetChildTypes(interfaceType).Find([&](const TypeInfo* type) {
        return !typesToExclude.Contains(type);
    });
    return found ? found->Create() : nullptr;
}

}  // namespace r47::AssemblyUtils
