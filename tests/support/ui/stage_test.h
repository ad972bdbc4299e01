// The fixture for tests of windows and widgets; Pilot plays them.
#pragma once

#include "devtools/drive/pilot.h"
#include "devtools/drive/stage.h"
#include "tests/support/test.h"

namespace r47 {

struct StageTest : testing::Test {
    StageTest() { Stage::SetUp(TestFolder()); }

    // An instance of a template written in the test, on the canvas. It may use the theme.
    static Handle<Node> Build(const std::string& xml);
};

}  // namespace r47
