/*
 * Generates the C++ that ties message ids to their types and events. EmitMessages fills three
 * files from the same list of ids: the enumeration, the struct of events, and a source with the
 * registry table that points into both the record types and that struct. IdEnum and HasEvent are
 * shared by the emitters, which keeps the files in agreement with one another.
 */
#include <cctype>

#include "devtools/schemagen/emit.h"

namespace r47::schemagen {
namespace {

using Kind = MessageId::Kind;

// The protocol-buffers rule for the names of enumeration values: CS_XSPanelFB gives CsXspanelFb.
std::string ValueName(const std::string& messageName) {
    std::string name;
    // Starting as if after an underscore makes the first letter a capital.
    char previous = '_';
    for (const char letter : messageName) {
        if (letter != '_') {
            // A letter after an underscore or a digit begins a word. Any other letter is lowered
            // if the one before it was a capital in the original name, so the S and P of XSP
            // become small, while the F after "Panel" stays.
            const bool starts = !std::isalpha(previous);
            name += static_cast<char>(starts                   ? std::toupper(letter)
                                      : std::isupper(previous) ? std::tolower(letter)
                                                               : letter);
        }
        previous = letter;
    }
    return name;
}

// Decides both whether the event is declared and whether the registry takes its offset; were the
// two to differ, the generated source would not compile.
bool HasEvent(const MessageId& entry) {
    return entry.name.starts_with("SC_") || entry.name.starts_with("KC_");
}

Enum IdEnum(const Schema& schema) {
    Enum ids{"MsgIdEnum", {}};
    for (const MessageId& entry : schema.ids) {
        const bool asWritten = entry.kind == Kind::Scripted;
        ids.values.push_back({asWritten ? entry.name : ValueName(entry.name), entry.id});
    }
    return ids;
}

void EmitIdEnum(const Schema& schema, Code& code) {
    code.Line("#pragma once\n\n#include <cstdint>\n\nnamespace r47 {{\n");
    // The underlying type limits ids to 32767; the generated header does not compile with a larger
    // one.
    DeclareEnum(IdEnum(schema), "std::int16_t", code);
    code.Line("}}");
}

void EmitEvents(const Schema& schema, Code& code) {
    code.Line("#pragma once\n\n#include \"base/event.h\"\n\nnamespace r47::wire {{");
    // Forward declarations are enough here, so including the events does not pull in the wire
    // headers.
    for (const MessageId& entry : schema.ids) {
        if (HasEvent(entry) && entry.kind == Kind::Typed) {
            code.Line("struct {};", entry.name);
        }
    }
    code.Line("}}\n\nnamespace r47 {{\n\nstruct MessageEvents {{");
    // Only declared here; the definitions go into the registry's source, where the wire types are
    // complete.
    code.Line("    MessageEvents();\n    MessageEvents(const MessageEvents&) = delete;");
    code.Line("    MessageEvents& operator=(const MessageEvents&) = delete;");
    code.Line("    ~MessageEvents();\n");
    for (const MessageId& entry : schema.ids) {
        if (HasEvent(entry)) {
            code.Line("    Event<{}> on{};",
                      entry.kind == Kind::Typed ? "Ref<wire::" + entry.name + ">" : "", entry.name);
        }
    }
    code.Line("}};\n\n}}");
}

void EmitRegistry(const Schema& schema, Code& code) {
    code.Line("#include \"net/message_events.h\"\n#include \"net/msg_id_enum.h\"");
    code.Line("#include \"net/registered_ids.h\"");
    IncludeHeaders(schema, Package::Wire, code);
    code.Line("\nnamespace r47 {{\n");
    RegisterEnum(IdEnum(schema), code);
    code.Line("MessageEvents::MessageEvents() = default;");
    code.Line("MessageEvents::~MessageEvents() = default;\n");
    code.Line("constexpr RegisteredId Ids[] = {{");
    for (const MessageId& entry : schema.ids) {
        // A scripted id has its value in the enumeration but no row here. For the others, nullptr
        // stands for no record type and -1 for no event.
        if (entry.kind != Kind::Scripted) {
            code.Line("    {{{}, {}, {}}},", entry.id,
                      entry.kind == Kind::Typed ? "&wire::" + entry.name + "::Type" : "nullptr",
                      HasEvent(entry) ? "offsetof(MessageEvents, on" + entry.name + ")" : "-1");
        }
    }
    code.Line("}};\n\nstd::span<const RegisteredId> RegisteredIds() {{ return Ids; }}\n\n}}");
}

}  // namespace

void EmitMessages(const Schema& schema, Output& output) {
    EmitIdEnum(schema, output["net/msg_id_enum.h"]);
    EmitEvents(schema, output["net/message_events.h"]);
    EmitRegistry(schema, output["net/message_ids.cpp"]);
}

}  // namespace r47::schemagen
