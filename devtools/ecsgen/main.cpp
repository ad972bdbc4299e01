// Usage: r47-ecsgen COMPONENT_LIST OUTPUT_FOLDER
//
// Makes the typed glue of one context of engine/ecs from a list of its components: the index table,
// the component classes, the entity class with its typed accessors, the context with the accessors
// of its unique components, the matchers, and the listener interfaces and event systems of its
// event components. The list's lines:
//
//   context Game                  the stem of the generated names (GameEntity, GameContext, ...)
//   namespace r47::battle         where they stand
//   header game/battle/ecs/game   the output, as a path below the output folder, without .h or .cpp
//   include "net/wire/battle.h"   a header that the fields' types need
//   INDEX NAME [KIND...] [class=CLASS] [| FIELD: TYPE; FIELD: TYPE ...]
//
// Kinds are `flag` (no fields), `unique` (at most one entity carries it; the context has
// accessors), `event` (adding or replacing it tells the listeners on the entity) and `listener`
// (the list of listeners of the event named like it without "Listener"). Indices run from 0 without
// a gap. Lines that start with # are comments.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One `FIELD: TYPE` pair from a component line. The type is copied verbatim into the generated
// code and never checked here, so a mistake in it only shows when the output is compiled.
struct Field {
    std::string name;
    std::string type;
};

// One component line of the list. The four booleans are independent marks, so a kind may be both
// unique and an event; `line` is kept so that checks made after the whole list is read can still
// point at the line concerned.
struct Kind {
    int index = -1;
    std::string name;
    std::string className;
    bool flag = false;
    bool unique = false;
    bool event = false;
    bool listener = false;
    std::vector<Field> fields;
    int line = 0;
};

// What Read hands to Header and Source. Its kinds are complete and checked, and kinds[i].index ==
// i, which the generated tables rely on.
struct List {
    std::string context;
    std::string space;
    std::string header;
    std::vector<std::string> includes;
    std::vector<Kind> kinds;  // By index.
};

// Strips blanks at both ends, including the carriage return that getline leaves behind on lines
// ending in CR LF. Text made up only of blanks gives an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits and trims, and drops parts that are blank, so a trailing or doubled separator adds
// nothing: `amount: int; ;` gives the single part `amount: int`.
std::vector<std::string> SplitOn(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        if (!Trim(part).empty()) {
            parts.push_back(Trim(part));
        }
    }
    return parts;
}

// Changes only the first letter, turning a component name into the stem of its accessors:
// `MoveSpeed` becomes `moveSpeed`.
std::string Lower(std::string name) {
    if (!name.empty()) {
        // The cast through unsigned char is needed because tolower is undefined for a negative
        // char value other than EOF.
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    }
    return name;
}

// The counterpart of Lower, used to build parameter names: the field `amount` becomes the
// parameter `newAmount`.
std::string Upper(std::string name) {
    if (!name.empty()) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

// Cuts the 8 letters of `Listener` from the end: `HealthListener` has 14 letters, so the first 6
// remain, `Health`. It is meant for listener kinds only, whose names Read has checked; for a name
// shorter than 8 the subtraction would wrap round.
std::string EventOf(const Kind& kind) { return kind.name.substr(0, kind.name.size() - 8); }

// Throws with the position in front, as `file:line: what`, and main prints it. Since it never
// returns, the code after a call may rely on the tested condition.
[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

// Works in two passes. The first reads and checks each line by itself; the second runs once all
// kinds are known, and checks what depends on other lines: gaps in the indices and the pairing of
// events with listeners. So the lines of the list may stand in any order.
List Read(const fs::path& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    List list;
    // Keyed by index, so that walking it later gives the kinds in index order whatever their order
    // in the file.
    std::map<int, Kind> kinds;
    // Serves twice: to refuse a repeated name while reading, and to look for each event's listener
    // at the end.
    std::set<std::string> names;
    std::string text;
    int number = 0;
    while (std::getline(file, text)) {
        // Counted before blank lines and comments are skipped, so that the numbers in messages
        // match the file.
        ++number;
        text = Trim(text);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        // Kinds are read only from the part before the bar. Otherwise the words of the field types
        // would be taken for kinds.
        const std::string head = text.substr(0, text.find('|'));
        std::istringstream words(head);
        std::string word;
        words >> word;
        if (word == "context" || word == "namespace" || word == "header" || word == "include") {
            // The line is already trimmed, so the keyword stands at its very start and everything
            // after it is the value. A repeated context, namespace or header line replaces the
            // earlier one, while include lines add up.
            std::string value = Trim(head.substr(word.size()));
            if (word == "context") {
                list.context = value;
            } else if (word == "namespace") {
                list.space = value;
            } else if (word == "header") {
                list.header = value;
            } else {
                list.includes.push_back(value);
            }
            continue;
        }
        Kind kind;
        kind.line = number;
        try {
            // A misspelt keyword also ends up here, as it is not a number. A negative index does
            // parse, but is refused by the check for gaps below.
            kind.index = std::stoi(word);
        } catch (const std::exception&) {
            Fail(path.string(), number, "a component line starts with its index");
        }
        words >> kind.name;
        // The default class name, `HealthComponent` for `Health`; a `class=` word further on in
        // the line overrides it.
        kind.className = kind.name + "Component";
        while (words >> word) {
            if (word == "flag") {
                kind.flag = true;
            } else if (word == "unique") {
                kind.unique = true;
            } else if (word == "event") {
                kind.event = true;
            } else if (word == "listener") {
                // Such a kind needs no fields on its line, because FieldsOf supplies its single
                // one.
                kind.listener = true;
            } else if (word.rfind("class=", 0) == 0) {
                kind.className = word.substr(6);
            } else {
                Fail(path.string(), number, "unknown word " + word);
            }
        }
        if (const auto bar = text.find('|'); bar != std::string::npos) {
            for (const std::string& field : SplitOn(text.substr(bar + 1), ';')) {
                const auto colon = field.find(':');
                // The first colon ends the field's name, and later ones belong to the type:
                // `owner: std::string` splits after `owner`. Two colons in a row at that place
                // mean that the name was left out, as in `std::string` alone, which would
                // otherwise give a field called `std`.
                if (colon == std::string::npos || field.find(':', colon + 1) == colon + 1) {
                    Fail(path.string(), number, "a field is NAME: TYPE");
                }
                kind.fields.push_back(
                    {Trim(field.substr(0, colon)), Trim(field.substr(colon + 1))});
            }
        }
        // Guards EventOf, which cuts 8 letters without looking. The length must be more than 8, so
        // that an event name is left over.
        if (kind.listener && (kind.name.size() <= 8 || !kind.name.ends_with("Listener"))) {
            Fail(path.string(), number, "a listener's name ends with Listener");
        }
        // The two sides must agree: a flag has no fields, and a kind without the mark has some.
        // Flag with fields compares true with false, and no flag without fields compares false
        // with true, so both are refused. Listeners are exempt, as their field is made up later.
        if (kind.flag != kind.fields.empty() && !kind.listener) {
            Fail(path.string(), number, kind.flag ? "a flag has no fields" : "fields are missing");
        }
        // The insertion is itself the test for a repeated name. This must come before emplace,
        // which would silently keep the first kind of an index and drop the second.
        if (!names.insert(kind.name).second || kinds.contains(kind.index)) {
            Fail(path.string(), number, "the name or index is given twice");
        }
        kinds.emplace(kind.index, kind);
    }
    // These three have no default: they make up the class names, the namespace and the output
    // path.
    if (list.context.empty() || list.space.empty() || list.header.empty()) {
        throw std::runtime_error(path.string() + ": context, namespace and header are needed");
    }
    for (auto& [index, kind] : kinds) {
        // The number of kinds moved so far is the next index expected. With 0, 1 and 3 in the
        // list, the size is 2 when 3 comes up, and the message names the line of 3. A list that
        // starts at 1 fails at its first kind.
        if (index != static_cast<int>(list.kinds.size())) {
            Fail(path.string(), kind.line, "indices must run from 0 without a gap");
        }
        if (kind.listener) {
            // Searches the map of all kinds, not the vector being filled, because the event may
            // have a higher index than its listener. A component of that name without the `event`
            // mark does not count.
            const auto event = std::find_if(kinds.begin(), kinds.end(), [&](const auto& entry) {
                return entry.second.name == EventOf(kind) && entry.second.event;
            });
            if (event == kinds.end()) {
                Fail(path.string(), kind.line, "no event component " + EventOf(kind));
            }
        }
        list.kinds.push_back(kind);
    }
    for (const Kind& kind : list.kinds) {
        // The other half of the pairing: the generated event system calls `has...Listener()` for
        // each event, and without the listener component that accessor would not exist.
        if (kind.event && !names.contains(kind.name + "Listener")) {
            Fail(path.string(), kind.line, "the event has no listener component");
        }
    }
    return list;
}

// Collects generated text line by line. Each call adds its own line end, so callers pass lines
// without one, and a call with no argument makes an empty line.
class Code {
public:
    Code& operator()(const std::string& line = "") {
        text_ += line;
        text_ += '\n';
        return *this;
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Builds a parameter list such as `int newAmount, std::string newOwner`. The prefix keeps
// parameters apart from the fields they are assigned to. Parameters are taken by value, so that
// Fill can move from them.
std::string Parameters(const std::vector<Field>& fields) {
    std::string text;
    for (const Field& field : fields) {
        text += (text.empty() ? "" : ", ") + field.type + " new" + Upper(field.name);
    }
    return text;
}

// The type of a listener component's value: `List<Handle<IHealthListener>>` for `HealthListener`.
// The interface in it is the one that Header makes for the event.
std::string ListenerType(const Kind& kind) {
    return "List<Handle<I" + EventOf(kind) + "Listener>>";
}

// The fields as the generated component has them. A listener always gets one field called `value`,
// which the generated add, remove and event code reads by that name; code that needs the real
// members must use this and not `kind.fields`.
std::vector<Field> FieldsOf(const Kind& kind) {
    if (kind.listener) {
        return {{"value", ListenerType(kind)}};
    }
    return kind.fields;
}

// Writes one assignment for each field, such as `component->amount = std::move(newAmount);`. The
// names match those made by Parameters, so the two must change together.
void Fill(Code& code, const std::string& indent, const std::string& variable,
          const std::vector<Field>& fields) {
    for (const Field& field : fields) {
        code(indent + variable + "->" + field.name + " = std::move(new" + Upper(field.name) + ");");
    }
}

// Builds the declarations in the order they depend on each other: the listener interfaces mention
// the entity, so it is declared ahead; listener components hold handles to the interfaces; the
// entity's accessors use the component classes; and the context uses the entity. Source defines
// what is only declared here, so signatures must be changed in both.
std::string Header(const List& list, const std::string& listName) {
    const std::string& c = list.context;
    const std::string lookup = c + "ComponentsLookup";
    Code code;
    code("// Generated by r47-ecsgen from " + listName + ": the typed glue of the " + c +
         " context.");
    code("#pragma once");
    code();
    code("#include <array>");
    code("#include <cstdint>");
    code("#include <initializer_list>");
    code("#include <string>");
    code("#include <vector>");
    code();
    code("#include \"base/base.h\"");
    code("#include \"engine/ecs/ecs.h\"");
    code("#include \"engine/ecs/systems.h\"");
    for (const std::string& include : list.includes) {
        // The value is written as it stood in the list, so the quotes or angle brackets must be
        // part of it there.
        code("#include " + include);
    }
    code();
    code("namespace " + list.space + " {");
    code();
    code("class " + c + "Entity;");
    code("class " + c + "Context;");
    code();
    code("// The index of each component kind.");
    code("struct " + lookup + " {");
    for (const Kind& kind : list.kinds) {
        code("    static constexpr int " + kind.name + " = " + std::to_string(kind.index) + ";");
    }
    // The count equals the last index plus one only because Read refuses gaps. The entity is
    // constructed with it, and it sizes the context's array of groups.
    code("    static constexpr int TotalComponents = " + std::to_string(list.kinds.size()) + ";");
    code();
    code("    static const std::vector<std::string>& componentNames();");
    code("    static const std::vector<const std::type_info*>& componentTypes();");
    code("};");
    code();
    code("// The listeners of the event components, told once a frame of a change.");
    for (const Kind& kind : list.kinds) {
        if (!kind.event) {
            continue;
        }
        // The callback gets the entity first and then the fields in list order. Source builds the
        // arguments of the call in the same order, so for `amount: int` this gives
        // `OnHealth(GameEntity& entity, const int& amount)`.
        std::string parameters = c + "Entity& entity";
        for (const Field& field : kind.fields) {
            parameters += ", const " + field.type + "& " + field.name;
        }
        code("class I" + kind.name + "Listener {");
        code("public:");
        code("    virtual void On" + kind.name + "(" + parameters + ") = 0;");
        code();
        code("protected:");
        // Protected and not virtual: a listener cannot be deleted through the interface, which
        // therefore never owns it.
        code("    ~I" + kind.name + "Listener() = default;");
        code("};");
        code();
    }
    code("// The component classes.");
    for (const Kind& kind : list.kinds) {
        code("struct " + kind.className + " final : ecs::EntityComponent {");
        for (const Field& field : FieldsOf(kind)) {
            // The braces give each field an initial value, so that a number starts at zero instead
            // of being indeterminate.
            code("    " + field.type + " " + field.name + "{};");
        }
        code("};");
    }
    code();
    code("class " + c + "Entity final : public ecs::Entity {");
    code("public:");
    code("    " + c + "Entity() : Entity(" + lookup + "::TotalComponents) {}");
    for (const Kind& kind : list.kinds) {
        const std::string stem = Lower(kind.name);
        const std::string index = lookup + "::" + kind.name;
        const std::vector<Field> fields = FieldsOf(kind);
        code();
        if (kind.flag) {
            code("    bool is" + kind.name + "() const { return HasComponent(" + index + "); }");
            code("    void is" + kind.name + "(bool value) {");
            // Only a change of value acts, so setting a flag twice neither adds the component
            // again nor removes a missing one.
            code("        if (value != is" + kind.name + "()) {");
            code("            if (value) {");
            code("                AddComponent(" + index + ", CreateComponent<" + kind.className +
                 ">(" + index + "));");
            code("            } else {");
            code("                RemoveComponent(" + index + ");");
            code("            }");
            code("        }");
            code("    }");
            continue;
        }
        code("    " + kind.className + "& " + stem + "() const {");
        code("        return static_cast<" + kind.className + "&>(GetComponent(" + index + "));");
        code("    }");
        code("    bool has" + kind.name + "() const { return HasComponent(" + index + "); }");
        // Both operations share the tail that creates, fills and stores a component, by
        // AddComponent or ReplaceComponent. Only Replace gets the extra branch in front.
        for (const std::string operation : {"Add", "Replace"}) {
            code("    void " + operation + kind.name + "(" + Parameters(fields) + ") {");
            if (operation == "Replace") {
                // When PlaceToReplace returns a component, its fields are overwritten in place,
                // Replaced is called for the index and the method ends. Without that return the
                // code would go on to create a second component from parameters that have already
                // been moved from.
                code("        if (auto* place = PlaceToReplace<" + kind.className + ">(" + index +
                     ")) {");
                Fill(code, "            ", "place", fields);
                code("            Replaced(" + index + ");");
                code("            return;");
                code("        }");
            }
            code("        auto* component = CreateComponent<" + kind.className + ">(" + index +
                 ");");
            Fill(code, "        ", "component", fields);
            code("        " + operation + "Component(" + index + ", component);");
            code("    }");
        }
        code("    void Remove" + kind.name + "() { RemoveComponent(" + index + "); }");
        // These are overloads beside the general accessors. `HealthListener` already has
        // `AddHealthListener` taking a whole list and `RemoveHealthListener` without arguments;
        // the ones made here take a single listener and differ only in their parameters.
        if (kind.listener) {
            const std::string event = EventOf(kind);
            const std::string handle = "Handle<I" + event + "Listener>";
            code("    // Appends it; the same listener may stand in the list more than once.");
            code("    void Add" + event + "Listener(" + handle + " listener) {");
            code("        " + ListenerType(kind) + " listeners;");
            // The first listener finds no component yet, so it starts from an empty list, and the
            // Replace below then puts the component on the entity.
            code("        if (has" + kind.name + "()) {");
            code("            listeners = " + stem + "().value;");
            code("        }");
            code("        listeners.Add(std::move(listener));");
            code("        Replace" + kind.name + "(std::move(listeners));");
            code("    }");
            code("    // Its first occurrence.");
            code("    void Remove" + event + "Listener(const " + handle +
                 "& listener, bool removeComponentWhenEmpty) {");
            code("        " + ListenerType(kind) + " listeners = " + stem + "().value;");
            code("        const int at = listeners.IndexOf(listener);");
            code("        if (at >= 0) {");
            code("            listeners.RemoveAt(at);");
            code("        }");
            // If the flag is false, an empty list stays on the entity as a component. The list is
            // also written back when the listener was not found in it.
            code("        if (removeComponentWhenEmpty && listeners.Count() == 0) {");
            code("            Remove" + kind.name + "();");
            code("        } else {");
            code("            Replace" + kind.name + "(std::move(listeners));");
            code("        }");
            code("    }");
        }
    }
    code("};");
    code();
    code("// The matcher of each component, made on first use, and their combinations.");
    code("class " + c + "Matcher {");
    code("public:");
    for (const Kind& kind : list.kinds) {
        code("    static const ecs::Matcher& " + kind.name + "();");
    }
    code();
    code("    static ecs::Matcher AllOf(std::initializer_list<int> indices);");
    code("    static ecs::Matcher AllOf(std::initializer_list<ecs::Matcher> matchers);");
    code("    static ecs::Matcher AnyOf(std::initializer_list<int> indices);");
    code("    static ecs::Matcher AnyOf(std::initializer_list<ecs::Matcher> matchers);");
    code("};");
    code();
    code("class " + c + "Context final : public ecs::Context {");
    code("public:");
    code("    " + c + "Context();");
    code();
    code("    Ref<" + c + "Entity> CreateEntity();");
    code("    std::vector<Ref<" + c + "Entity>> GetEntities() const;");
    for (const Kind& kind : list.kinds) {
        if (!kind.unique) {
            continue;
        }
        const std::string stem = Lower(kind.name);
        const std::string entity = c + "Entity";
        code();
        // The lookup behind all accessors of a unique component; it gives null while no entity
        // carries the component, and `is` and `has` rest on that.
        code("    " + entity + "* " + stem + "Entity() { return Single(" + lookup +
             "::" + kind.name + "); }");
        // A flag has no values to set or read, so in place of the set, replace and remove methods
        // it gets one setter, defined in Source.
        if (kind.flag) {
            code("    bool is" + kind.name + "() { return " + stem + "Entity() != nullptr; }");
            code("    void is" + kind.name + "(bool value);");
            continue;
        }
        code("    " + kind.className + "& " + stem + "();");
        code("    bool has" + kind.name + "() { return " + stem + "Entity() != nullptr; }");
        code("    Ref<" + entity + "> Set" + kind.name + "(" + Parameters(kind.fields) + ");");
        code("    void Replace" + kind.name + "(" + Parameters(kind.fields) + ");");
        code("    void Remove" + kind.name + "();");
    }
    code();
    code("private:");
    code("    " + c + "Entity* Single(int index);");
    code();
    // One slot for each component index, all null at first. Single fills a slot when it is first
    // asked for that index.
    code("    std::array<ecs::Group*, " + lookup + "::TotalComponents> uniqueGroups_{};");
    code("};");
    code();
    code("// A named collection of systems; the name is not kept.");
    code("class Feature : public ecs::Systems {");
    code("public:");
    code("    Feature() = default;");
    code("    explicit Feature(std::string_view) {}");
    code("};");
    code();
    code("// Tells the listeners of each event component, in this order, of the entities whose");
    code("// component was added or replaced since the last pass.");
    for (const Kind& kind : list.kinds) {
        if (!kind.event) {
            continue;
        }
        const std::string name = kind.name + "EventSystem";
        // Source passes the event's group to the base class, and Filter and Execute complete the
        // reactive system.
        code("class " + name + " final : public ecs::ReactiveSystem<" + c + "Entity> {");
        code("public:");
        code("    explicit " + name + "(" + c + "Context& context);");
        code();
        code("protected:");
        code("    bool Filter(" + c + "Entity& entity) override;");
        code("    void Execute(const std::vector<Ref<" + c + "Entity>>& entities) override;");
        code("};");
        code();
    }
    code("class " + c + "EventSystems final : public Feature {");
    code("public:");
    code("    explicit " + c + "EventSystems(" + c + "Context& context);");
    code("};");
    code();
    code("}  // namespace " + list.space);
    return code.Text();
}

// Defines what Header declared, from the same list. Anything generated in both, such as parameter
// lists, goes through the same helpers so that the two texts agree.
std::string Source(const List& list, const std::string& listName) {
    const std::string& c = list.context;
    const std::string lookup = c + "ComponentsLookup";
    const std::string entity = c + "Entity";
    Code code;
    code("// Generated by r47-ecsgen from " + listName + ".");
    code("#include \"" + list.header + ".h\"");
    code();
    code("namespace " + list.space + " {");
    code();
    code("const std::vector<std::string>& " + lookup + "::componentNames() {");
    code("    static const std::vector<std::string> names{");
    // Written in index order, so a component's index is also its position in this table and in the
    // table of types below.
    for (const Kind& kind : list.kinds) {
        code("        \"" + kind.name + "\",");
    }
    code("    };");
    code("    return names;");
    code("}");
    code();
    code("const std::vector<const std::type_info*>& " + lookup + "::componentTypes() {");
    code("    static const std::vector<const std::type_info*> types{");
    for (const Kind& kind : list.kinds) {
        // The full name from the global namespace matters when `class=` repeats the component's
        // own name: inside the lookup struct the bare name would find the integer constant and not
        // the class.
        code("        &typeid(::" + list.space + "::" + kind.className + "),");
    }
    code("    };");
    code("    return types;");
    code("}");
    code();
    code("namespace {");
    code();
    // Gives a matcher the table of component names. The pointer stays valid, because the table is
    // a static that lives as long as the program.
    code("ecs::Matcher Named(ecs::Matcher matcher) {");
    code("    matcher.SetComponentNames(&" + lookup + "::componentNames());");
    code("    return matcher;");
    code("}");
    code();
    // Returns the base type so that its address can be given to the base context's constructor
    // below. The casts back to the typed entity in CreateEntity, GetEntities and Single rely on
    // the context's entities being made here.
    code("Ref<ecs::Entity> Make" + entity + "() { return New<" + entity + ">(); }");
    code();
    code("}  // namespace");
    code();
    for (const Kind& kind : list.kinds) {
        code("const ecs::Matcher& " + c + "Matcher::" + kind.name + "() {");
        code(
            "    static const ecs::Matcher matcher = "
            "Named(ecs::Matcher::AllOf(std::initializer_list<int>{" +
            lookup + "::" + kind.name + "}));");
        code("    return matcher;");
        code("}");
    }
    code();
    // The interface takes braced lists for easy calls, while the engine's functions are called
    // with spans. The span only views the list, which lives until the call is over.
    for (const std::string combinator : {"AllOf", "AnyOf"}) {
        code("ecs::Matcher " + c + "Matcher::" + combinator +
             "(std::initializer_list<int> indices) {");
        code("    return Named(ecs::Matcher::" + combinator +
             "(std::span<const int>(indices.begin(), indices.size())));");
        code("}");
        code("ecs::Matcher " + c + "Matcher::" + combinator +
             "(std::initializer_list<ecs::Matcher> matchers) {");
        code("    return Named(ecs::Matcher::" + combinator +
             "(std::span<const ecs::Matcher>(matchers.begin(), matchers.size())));");
        code("}");
    }
    code();
    code(c + "Context::" + c + "Context()");
    code("    : Context({\"" + c + "\", " + lookup + "::componentNames(), " + lookup +
         "::componentTypes()}, 0, &Make" + entity + ") {}");
    code();
    code("Ref<" + entity + "> " + c + "Context::CreateEntity() {");
    code("    return Context::CreateEntity().As<" + entity + ">();");
    code("}");
    code();
    code("std::vector<Ref<" + entity + ">> " + c + "Context::GetEntities() const {");
    code("    std::vector<Ref<" + entity + ">> entities;");
    code("    for (const Ref<ecs::Entity>& entity : Context::GetEntities()) {");
    code("        entities.push_back(entity.As<" + entity + ">());");
    code("    }");
    code("    return entities;");
    code("}");
    code();
    code(entity + "* " + c + "Context::Single(int index) {");
    // A reference to the slot and not a copy of the pointer, so that the assignment below is kept
    // for the next call.
    code("    ecs::Group*& group = uniqueGroups_[index];");
    code("    if (!group) {");
    code(
        "        group = "
        "&GetGroup(Named(ecs::Matcher::AllOf(std::initializer_list<int>{index})));");
    code("    }");
    code("    return static_cast<" + entity + "*>(group->GetSingleEntity());");
    code("}");
    for (const Kind& kind : list.kinds) {
        if (!kind.unique) {
            continue;
        }
        const std::string stem = Lower(kind.name);
        const std::string context = c + "Context::";
        code();
        if (kind.flag) {
            code("void " + context + "is" + kind.name + "(bool value) {");
            code("    " + entity + "* existing = " + stem + "Entity();");
            code("    if (value && !existing) {");
            // Turning the flag on makes a new entity for it, and turning it off destroys that
            // entire entity along with anything else it carries. Asking for the state it already
            // has does nothing.
            code("        CreateEntity()->is" + kind.name + "(true);");
            code("    } else if (!value && existing) {");
            code("        existing->Destroy();");
            code("    }");
            code("}");
            continue;
        }
        // The arguments that pass the parameters on, `std::move(newAmount), std::move(newOwner)`
        // for two fields. A generated method may run them only once, as the parameters are empty
        // afterwards; in Replace the two uses stand in separate branches.
        std::string arguments;
        for (const Field& field : kind.fields) {
            // The inner parentheses build a std::string first; without them two plain character
            // pointers would be added, which does not compile.
            arguments +=
                (arguments.empty() ? "" : ", ") + ("std::move(new" + Upper(field.name) + ")");
        }
        code(kind.className + "& " + context + stem + "() {");
        code("    " + entity + "* entity = " + stem + "Entity();");
        code("    if (!entity) {");
        // The doubled backslash puts an escape into the generated literal, so the line break
        // appears in the message at run time and not in the middle of the generated source line.
        code("        throw ecs::EcsError(\"Could not get " + kind.name + "!\\n" + c +
             " has no entity with " + kind.className + "!\",");
        code("                            \"You should check context.has" + kind.name +
             "() before reading it.\");");
        code("    }");
        code("    return entity->" + stem + "();");
        code("}");
        code("Ref<" + entity + "> " + context + "Set" + kind.name + "(" + Parameters(kind.fields) +
             ") {");
        // Keeps to at most one entity for each unique component: setting it a second time throws,
        // while Replace updates the existing entity and falls back to Set when there is none.
        code("    if (has" + kind.name + "()) {");
        code("        throw ecs::EcsError(\"Could not set " + kind.name + "!\\n" + c +
             " already has an entity with Gameplay.Data." + kind.className + "!\",");
        code("                            \"You should check if the context already has a " + stem +
             "Entity before setting it or use context.Replace" + kind.name + "().\");");
        code("    }");
        code("    Ref<" + entity + "> entity = CreateEntity();");
        code("    entity->Add" + kind.name + "(" + arguments + ");");
        code("    return entity;");
        code("}");
        code("void " + context + "Replace" + kind.name + "(" + Parameters(kind.fields) + ") {");
        code("    if (" + entity + "* entity = " + stem + "Entity()) {");
        code("        entity->Replace" + kind.name + "(" + arguments + ");");
        code("    } else {");
        code("        Set" + kind.name + "(" + arguments + ");");
        code("    }");
        code("}");
        code("void " + context + "Remove" + kind.name + "() {");
        code("    " + entity + "* entity = " + stem + "Entity();");
        code("    if (!entity) {");
        code("        throw ecs::EcsError(\"Could not remove " + kind.name + "!\\n" + c +
             " has no entity with " + kind.className + "!\",");
        code("                            \"You should check context.has" + kind.name +
             "() before removing it.\");");
        code("    }");
        // Removing a unique component destroys the entity that carries it and not just the
        // component.
        code("    entity->Destroy();");
        code("}");
    }
    code();
    for (const Kind& kind : list.kinds) {
        if (!kind.event) {
            continue;
        }
        const std::string name = kind.name + "EventSystem";
        const std::string stem = Lower(kind.name);
        code(name + "::" + name + "(" + c + "Context& context)");
        code("    : ReactiveSystem(context.GetGroup(" + c + "Matcher::" + kind.name + "())) {}");
        code();
        code("bool " + name + "::Filter(" + entity + "& entity) {");
        // Both components are needed: the values to report and somebody to report them to.
        // Entities without listeners are left out here.
        code("    return entity.has" + kind.name + "() && entity.has" + kind.name + "Listener();");
        code("}");
        code();
        code("void " + name + "::Execute(const std::vector<Ref<" + entity + ">>& entities) {");
        code("    for (const Ref<" + entity + ">& entity : entities) {");
        // Asked again although Filter has asked already, because a listener called for an earlier
        // entity in this loop may have removed either component from this one.
        code("        if (!entity->has" + kind.name + "() || !entity->has" + kind.name +
             "Listener()) {");
        code("            continue;");
        code("        }");
        code("        // Read once: a listener may replace it meanwhile.");
        code("        const " + kind.className + " values = entity->" + stem + "();");
        std::string arguments = "*entity";
        // Starts from the entity and adds the copied values, `*entity, values.amount`, in the
        // order of the interface's parameters. They come from the copy so that each listener is
        // told the same values.
        for (const Field& field : kind.fields) {
            arguments += ", values." + field.name;
        }
        code("        // The loop keeps the listeners that the list had when it began, whatever a");
        code("        // listener changes, replaces or removes meanwhile.");
        code("        for (const auto& listener : entity->" + stem + "Listener().value) {");
        code("            // One listener's failure is its own: the others are still told.");
        code("            if (auto* target = listener.Get()) {");
        code("                try {");
        code("                    target->On" + kind.name + "(" + arguments + ");");
        code("                } catch (...) {");
        code("                    Log::Exception(\"" + name + "\", std::current_exception());");
        code("                }");
        code("            }");
        code("        }");
        code("    }");
        code("}");
        code();
    }
    code(c + "EventSystems::" + c + "EventSystems(" + c + "Context& context) {");
    // The systems are added in index order, so that is the order in which the event components
    // stand in the collection.
    for (const Kind& kind : list.kinds) {
        if (kind.event) {
            code("    Add(New<" + kind.name + "EventSystem>(context));");
        }
    }
    code("}");
    code();
    code("}  // namespace " + list.space);
    return code.Text();
}

// Reads in binary, as WriteIfChanged writes, so that the comparison sees the exact bytes and no
// translated line ends.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// A file that keeps its time stamp causes no compilation.
void WriteIfChanged(const fs::path& path, const std::string& content) {
    // The test for existence comes first, so a missing file is written even when the new content
    // is empty.
    if (fs::exists(path) && ReadText(path) == content) {
        return;
    }
    fs::create_directories(path.parent_path());
    // The flush forces the text out before the stream is tested; otherwise a write that fails late
    // would go unnoticed when the temporary is destroyed. A file that could not be opened fails
    // the same test.
    if (!(std::ofstream(path, std::ios::binary) << content << std::flush)) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for a wrong call, 1 for a list that cannot be used or a file that cannot be
    // written, 0 for success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: r47-ecsgen COMPONENT_LIST OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        // The list is checked completely before anything is written, so a faulty one leaves the
        // earlier output untouched.
        const List list = Read(argv[1]);
        // Only the file name goes into the generated comments. With the folder in it, running from
        // another place would change the content and cause the files to be written again.
        const std::string name = fs::path(argv[1]).filename().string();
        WriteIfChanged(fs::path(argv[2]) / (list.header + ".h"), Header(list, name));
        WriteIfChanged(fs::path(argv[2]) / (list.header + ".cpp"), Source(list, name));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "r47-ecsgen: %s\n", error.what());
        return 1;
    }
}
