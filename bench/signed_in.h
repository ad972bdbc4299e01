// What the benchmarks that play the client share: a folder of their own, the process's memory, and
// the sample account signed in to the sandbox, which runs in the same process and on its clock.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string_view>

#include "base/function_ref.h"

namespace r47::bench {

// A new folder under the temporary one. Throws when none can be made.
std::filesystem::path MakeFolder();

// The process's resident memory, in megabytes.
double ResidentMegabytes();

// What the process has mapped, with the resident part of each mapping, for finding where the
// memory goes: into the file that `R47_BENCH_SMAPS` names, followed by `suffix`.
void KeepMappings(std::string_view suffix = "");

// Steps a frame for each of the benchmark's iterations, and lists what it draws without the
// graphics driver; then counts the last frame's `drawCalls` and the process's `residentMB`.
// `beforeEach` runs before every frame, inside the time measured.
void StepFrames(benchmark::State& state);
void StepFrames(benchmark::State& state, FunctionRef<void()> beforeEach);

// Starts the client with its data in a new folder, has only errors written out, signs in as the
// sample account and waits for the city's main window, then does `then` (`what` says all of it).
// False where a step failed, which the log tells. Once for the process.
bool EnterCity(std::string_view what, FunctionRef<void()> then);

}  // namespace r47::bench
