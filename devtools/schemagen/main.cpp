// Usage: r47-schemagen DESCRIPTOR_SET TABLE_LIST OUTPUT_FOLDER
#include <filesystem>
#include <fstream>
#include <sstream>

#include "devtools/schemagen/emit.h"

namespace r47::schemagen {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    // Binary mode hands the bytes over unchanged; a descriptor set is not text, and WriteIfChanged
    // compares exact contents.
    const std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// A file that keeps its time stamp causes no compilation.
void WriteIfChanged(const fs::path& path, const std::string& content) {
    // The check for existence comes first because ReadFile throws for a missing file, which is the
    // normal case on a first run.
    if (fs::exists(path) && ReadFile(path) == content) {
        return;
    }
    fs::create_directories(path.parent_path());
    // The flush belongs to the condition: without it, a failure to write the buffered bytes would
    // show only in the destructor, which reports nothing.
    if (!(std::ofstream(path, std::ios::binary) << content << std::flush)) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void Generate(const fs::path& descriptorSet, const fs::path& tableList, const fs::path& folder) {
    // ReadSchema throws before anything is written, so a faulty schema leaves the folder as it
    // was.
    const Schema schema = ReadSchema(ReadFile(descriptorSet), ReadFile(tableList));
    Output output;
    EmitRecords(schema, output);
    EmitMessages(schema, output);
    EmitTables(schema, output);
    for (const auto& [path, code] : output) {
        WriteIfChanged(folder / path, code.Text());
    }
    // This is the extended set that ReadSchema serialised, not a copy of the input file.
    WriteIfChanged(folder / "schema.desc", schema.descriptorSet);
}

}  // namespace
}  // namespace r47::schemagen

int main(int argc, char** argv) {
    if (argc != 4) {
        fmt::print(stderr, "usage: r47-schemagen DESCRIPTOR_SET TABLE_LIST OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        r47::schemagen::Generate(argv[1], argv[2], argv[3]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "r47-schemagen: {}\n", error.what());
        return 1;
    }
}
