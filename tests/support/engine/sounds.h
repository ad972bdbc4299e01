// Sound files for tests.
#pragma once

#include <string>

namespace r47 {

// A WAV file of one channel at 22,050 Hz, all of whose samples have the value `level`.
std::string SteadyWav(float seconds, short level = 8000);

}  // namespace r47
