// What the generator knows of schema/, as plain data.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace r47::schemagen {

// Wire: the game server's messages; Tables: table rows; Im: the chat-report server's messages.
enum class Package { Wire, Tables, Im };

// A record or an enumeration, as another one refers to it.
struct Name {
    auto operator<=>(const Name&) const = default;

    Package package = Package::Wire;
    std::string name;
};

struct Field {
    std::string name;
    int number = 0;
    // The name of a FieldKind.
    std::string kind;
    // For the kinds Record and Enum.
    Name type;
    bool repeated = false;
    bool secret = false;
};

struct Record {
    std::string name;
    std::optional<int> msgId;
    std::vector<Field> fields;
};

struct NamedValue {
    std::string name;
    int value = 0;
};

struct Enum {
    std::string name;
    std::vector<NamedValue> values;
};

struct File {
    Package package = Package::Wire;
    // Without folder and extension.
    std::string feature;
    std::vector<Enum> enums;
    std::vector<Record> records;
};

struct MessageId {
    enum class Kind { Typed, Bodiless, Scripted };

    int id = 0;
    std::string name;
    Kind kind = Kind::Typed;
};

struct Schema {
    std::vector<File> files;
    // Ascending.
    std::vector<MessageId> ids;
    // In the order of loading.
    std::vector<std::string> tables;
    // The descriptors that were read, and a message X_ConfDefine for each table.
    std::string descriptorSet;
};

// Throws for whatever the codec or the registry could not serve.
Schema ReadSchema(const std::string& descriptorSet, const std::string& tableList);

}  // namespace r47::schemagen
