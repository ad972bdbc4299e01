// The precompiled header of the tests.
#pragma once

#include "src/pch.h"
#include "tests/support/test.h"
