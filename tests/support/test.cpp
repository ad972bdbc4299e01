/*
 * Runs the tests under a listener that records the log of each one and judges it at the end. The
 * handler set at a test's start fills the record, the TestLog functions read it or note what the
 * test expects, and the end swaps in a fresh record, so nothing carries over to the next test.
 */
#include "tests/support/test.h"

#include <cstdlib>
#include <mutex>

namespace r47 {
namespace {

struct Line {
    LogLevel level;
    std::string text;
};

struct Record {
    List<Line> lines;
    List<std::string> expected;
    bool allowErrors = false;
    std::filesystem::path folder;
};

// Guards the record's lines, which the log handler adds to; the other fields are used without it.
std::mutex mutex;
Record record;

// Checks both ways: each error must contain some expected part, and each expected part must be in
// some error. One error may answer several parts. Allowing errors waives only the first check.
void Judge(const Record& ended) {
    const List<Line> errors =
        ended.lines.Where([](const Line& line) { return line.level == LogLevel::Error; });
    for (const Line& error : errors) {
        const auto explains = [&](const std::string& part) { return Contains(error.text, part); };
        if (!ended.allowErrors && !ended.expected.Exists(explains)) {
            ADD_FAILURE() << "An error was logged: " << error.text;
        }
    }
    for (const std::string& part : ended.expected) {
        if (!errors.Exists([&](const Line& error) { return Contains(error.text, part); })) {
            ADD_FAILURE() << "No error was logged that contains: " << part;
        }
    }
}

class Supervisor : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        // No test may see or change the user's own settings.
        setenv("XDG_DATA_HOME", (TestFolder() / "data-home").c_str(), 1);
        Log::SetHandler([](LogLevel level, std::string_view text) {
            const std::scoped_lock lock(mutex);
            record.lines.Add({level, std::string(text)});
        });
    }

    void OnTestEnd(const testing::TestInfo& test) override {
        // Comes before the handler is taken off, so that errors logged during the reset are still
        // judged.
        ResetAppState();
        Log::SetHandler({});
        const Record ended = std::exchange(record, {});
        // GoogleTest tells its listeners of a test's end in reverse order, so failures added here
        // count before the default printer reports the result.
        Judge(ended);
        if (test.result()->Failed()) {
            for (const Line& line : ended.lines) {
                Log::WriteToConsole(line.level, line.text);
            }
        }
        if (!ended.folder.empty()) {
            std::filesystem::remove_all(ended.folder);
        }
    }
};

}  // namespace

void TestLog::ExpectError(std::string_view part) { record.expected.Add(std::string(part)); }

void TestLog::AllowErrors() { record.allowErrors = true; }

List<std::string> TestLog::Lines(LogLevel level) {
    const std::scoped_lock lock(mutex);
    return record.lines.Where([&](const Line& line) { return line.level == level; })
        .Select([](const Line& line) { return line.text; });
}

List<std::string> TestLog::All() {
    // Indexed by the level's number, so the order must stay that of LogLevel.
    constexpr std::string_view Levels[] = {"info", "warning", "error"};
    const std::scoped_lock lock(mutex);
    return record.lines.Select([&](const Line& line) {
        return Format("{0}: {1}", Levels[static_cast<int>(line.level)], line.text);
    });
}

bool TestLog::Has(LogLevel level, std::string_view part) {
    return Lines(level).Exists([&](const std::string& line) { return Contains(line, part); });
}

std::filesystem::path TestFolder() {
    if (record.folder.empty()) {
        // mkdtemp replaces the six X in place, so the string then names the folder that was made.
        std::string pattern = std::filesystem::temp_directory_path() / "r47-test-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            throw Error("cannot make the folder " + pattern);
        }
        record.folder = pattern;
    }
    return record.folder;
}

}  // namespace r47

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new r47::Supervisor);
    return RUN_ALL_TESTS();
}
