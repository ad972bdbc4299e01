#include "tests/support/test.h"

namespace r47 {
namespace {

// What reaches the log is text, whatever was logged: bytes that are not UTF-8 and control
// characters are written out, while Chinese, line breaks and tabs stay as they are.
TEST(Log, WritesBadBytesAndControlCharactersEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain 主公 Lü 🐎\tand\nlines", "plain 主公 Lü 🐎\tand\nlines"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1B[31mred\r\x7F", "\\x1B[31mred\\x0D\\x7F"},
        {"lone \xff and \xc3", "lone \\xFF and \\xC3"},
        {"surrogate \xed\xa0\x80 overlong \xc0\xaf",
         "surrogate \\xED\\xA0\\x80 overlong \\xC0\\xAF"},
        {"cut \xe9\xad", "cut \\xE9\\xAD"},
        {"\xe9\xad\x8f\x80", "魏\\x80"},
    };
    for (const auto& [logged, written] : cases) {
        Log::Info(logged);
        EXPECT_EQ(TestLog::Lines(LogLevel::Info).Last(), written);
    }
}

}  // namespace
}  // namespace r47
