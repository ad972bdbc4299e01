/*
 * Checks path helpers, which turn backslashes into forward slashes, and a parser that turns text
 * into an address and port. The search test builds a small folder tree first and compares paths
 * relative to its root.
 */
#include "core/file_path_utils.h"
#include "core/ip_string_parser.h"
#include "engine/host/files.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

using namespace FilePathUtils;
using Texts = List<std::string>;

TEST(FilePathUtils, TakesPathsApart) {
    // The cut comes at the first dot, here the one in the folder name a.b, so c.png is lost too.
    EXPECT_EQ(ToEngineResPath("Assets\\Resources\\ui\\a.b\\c.png"), "ui/a");
    EXPECT_EQ(ToEngineAssetsPath("D:\\proj\\Assets\\x.png"), "Assets/x.png");
    EXPECT_EQ(ToEngineAssetsPath("x.png"), "");
    EXPECT_EQ(GetRelativePath("/p/q/a.txt", "/p/"), "q/a.txt");
    EXPECT_EQ(ToEngineProjRelativePath(ToAbsolutePath("q/a.txt")), "q/a.txt");
    // A folder must match up to a separator: /p is a prefix of the text /pq/a but does not contain
    // it.
    EXPECT_THAT([] { GetRelativePath("/pq/a", "/p"); }, Fails("/pq/a not contain /p"));
    EXPECT_EQ(GetParentFolderName("a\\b/c.txt"), "b");
    EXPECT_EQ(GetParentFolderName("c.txt"), "");
    EXPECT_EQ(GetAllParentFolderPath("a/b/c/d.txt"), (Texts{"a/b/c", "a/b", "a"}));
    EXPECT_EQ(GetAllParentFolderPath("/a/b"), Texts{"/a"});
}

TEST(FilePathUtils, SearchesWithSeveralPatterns) {
    const std::string root = TestFolder();
    for (const char* name : {"z.txt", "deep/a.md", "b[1].md", "c.png"}) {
        Files::Write(TestFolder() / name, "");
    }
    const auto search = [&](std::string_view patterns, SearchOption option) {
        return SearchFiles(root, patterns, option).Select([&](const std::string& file) {
            return GetRelativePath(file, root);
        });
    };
    // Hits come back in path order, not pattern order, and ? stands for one character, so b[1].md
    // is not found.
    EXPECT_EQ(search("*.txt|?.md", SearchOption::AllDirectories), (Texts{"deep/a.md", "z.txt"}));
    // Brackets match themselves, and a file that fits two patterns is listed twice.
    EXPECT_EQ(search("*.md|b[1].*", SearchOption::TopDirectoryOnly), (Texts{"b[1].md", "b[1].md"}));
    EXPECT_THAT([&] { SearchFiles(root + "/none", "*"); }, Fails<FileError>("none"));
}

TEST(IPStringParser, ReadsBothVersions) {
    // A port in the text wins over the default.
    EXPECT_EQ(IPStringParser::Parse("10.0.0.1:8000", 1), (IPEndPoint{"10.0.0.1", 8000}));
    EXPECT_EQ(IPStringParser::Parse("[::1]:9000"), (IPEndPoint{"::1", 9000}));
    EXPECT_EQ(IPStringParser::Parse("::1", 7000), (IPEndPoint{"::1", 7000}));
    EXPECT_THAT(IPStringParser::Parse("localhost:1").Address, testing::AnyOf("127.0.0.1", "::1"));
}

TEST(IPStringParser, SaysWhatIsWrong) {
    // The port is checked before the host is looked up, so host.invalid:x complains about x. In
    // a:b:c:80 the extra colons mean that the host has to be a literal IP address.
    const Dict<std::string, std::string> cases = {
        {"   ", "Endpoint descriptor may not be empty."},
        {"10.0.0.1", "No port specified: '10.0.0.1'"},
        {"10.0.0.1:70000", "Invalid end point port '70000'"},
        {"host.invalid:x", "Invalid end point port 'x'"},
        {":80", "Host not found: "},
        {"a:b:c:80", "is no IP address"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { IPStringParser::Parse(text); }, Fails(message)) << text;
    }
    EXPECT_THAT([] { IPStringParser::Parse("::1", 70000); }, Fails("Invalid default port '70000'"));
}

}  // namespace
}  // namespace r47
