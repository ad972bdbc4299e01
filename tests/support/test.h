// What every test includes. Around each test the log is recorded, an error in it that the test did
// not expect fails the test, and the application's state is reset.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "base/base.h"

namespace r47 {

namespace TestLog {

// Lets errors that contain `part` through, and fails the test if none has come by its end.
void ExpectError(std::string_view part);

// Lets any error through, for tests that feed in rubbish.
void AllowErrors();

// The lines of one level that have been logged in this test.
List<std::string> Lines(LogLevel level);

bool Has(LogLevel level, std::string_view part);

// Every line so far, in the order logged, each after its level: "warning: ...".
List<std::string> All();

}  // namespace TestLog

// An empty folder that lasts as long as the test.
std::filesystem::path TestFolder();

// `EXPECT_THAT([&] { ... }, Fails<KeyError>("no key 7"))`
template <class E = Error>
auto Fails(const std::string& part = "") {
    return testing::ThrowsMessage<E>(testing::HasSubstr(part));
}

template <class T>
void PrintTo(const List<T>& list, std::ostream* out) {
    *out << testing::PrintToString(std::vector<T>(list.begin(), list.end()));
}

}  // namespace r47
