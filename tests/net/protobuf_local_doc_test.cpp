/*
 * Saves and loads a message as a local document in a data folder made for the test, and looks at
 * the files that result. SetDocID chooses the folder that later calls of Save and Load work in, so
 * it has to come before them.
 */
#include "net/protobuf_local_doc.h"

#include "engine/host/files.h"
#include "net/wire/login.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using Document = wire::CS_CreateRole;

struct LocalDoc : testing::Test {
    LocalDoc() { Folders::SetData(TestFolder() / "data"); }

    const std::filesystem::path store = TestFolder() / "data" / "ProtobufLocalDoc";
};

TEST_F(LocalDoc, EveryIdGetsOneFolderOfItsOwn) {
    // Beside a plain id, these would climb out of the store, nest, name the store itself, or
    // exceed the usual limit of 255 bytes for a file name.
    const List<std::string> ids = {"12345", "../..", "a/b", "", ".", std::string(300, 'x')};
    for (const std::string& id : ids) {
        ProtobufLocalDoc::SetDocID(id);
        // An empty name before the first save shows that the id does not share a folder with an
        // earlier one.
        EXPECT_EQ(ProtobufLocalDoc::Load<Document>()->name, "") << id;
        ProtobufLocalDoc::Save(Document{.name = "of " + id});
        EXPECT_EQ(ProtobufLocalDoc::Load<Document>()->name, "of " + id);
    }
    EXPECT_TRUE(Files::Exists(store / "12345" / "CS_CreateRole.bytes"));
    // Counts files exactly two levels below the store, searching the whole test folder; a file
    // that landed higher, deeper or outside would leave the count short.
    EXPECT_EQ(Files::ListAll(TestFolder()).Count([&](const auto& file) {
        return file.parent_path().parent_path() == store;
    }),
              ids.Count());
}

TEST_F(LocalDoc, ADamagedFileGivesWhatCameBeforeTheDamage) {
    TestLog::ExpectError("ProtobufLocalDoc::Load");
    ProtobufLocalDoc::Save(Document{.name = "Zhao", .avatar = "rider"});
    const std::filesystem::path file = store / "default" / "CS_CreateRole.bytes";
    // The last two bytes belong to the avatar, which is written after the name, so the name can
    // still be read whole.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 2);
    EXPECT_EQ(ProtobufLocalDoc::Load<Document>()->name, "Zhao");
}

}  // namespace
}  // namespace r47
