// What the benchmarks that play the client share: a folder of their own, the process's memory, and
// the sample account signed in to the sandbox, which runs in the same process and on its clock.
//
// Any benchmark may run before or after any other in one process. Those that play the client go
// to the place that they measure as a player does, from wherever the last one left it; those that
// build a scene or tables of their own first end the client's run, and the next that needs the
// client signs in again.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "base/function_ref.h"

namespace r47::bench {

// A new folder under the temporary one. Throws when none can be made.
std::filesystem::path MakeFolder();

// The process's resident memory, in megabytes.
double ResidentMegabytes();

// The calling thread's CPU time, in seconds: what the machine's other work moves least.
double ThreadSeconds();

// The median of the values, 0 for none.
double Median(std::vector<double> values);

// What the process has mapped, with the resident part of each mapping, for finding where the
// memory goes: into the file that `R47_BENCH_SMAPS` names, followed by `suffix`.
void KeepMappings(std::string_view suffix = "");

// Steps a frame for each of the benchmark's iterations, and lists what it draws without the
// graphics driver; then counts the last frame's `drawCalls` and the process's `residentMB`.
// `beforeEach` runs before every frame, inside the time measured.
void StepFrames(benchmark::State& state);
void StepFrames(benchmark::State& state, FunctionRef<void()> beforeEach);
// The same, and counts the median frame's `frameMedianMs` and the slowest one's `frameSlowestMs`,
// each timed on its own with `beforeEach`: a frame that hitches shows beside the others.
void StepFramesTimed(benchmark::State& state, FunctionRef<void()> beforeEach);

// Where the signed-in client can stand.
enum class Place {
    // Its city, with the main window, drawn once.
    City,
    // The world map, entered from the drawn city with the city's button, and drawn once.
    WorldMap,
};

// Takes the client there: signs in first when no run of the client is signed in, with its data in
// a new folder and only errors written out, and leaves a battle for the scene before it. False
// where a step failed, which the log tells; the benchmark is then skipped with `state`.
bool GoTo(Place place, benchmark::State& state);

// Ends the signed-in client's run, or whatever a benchmark before left, so that a benchmark that
// makes a scene or tables of its own has the process to itself.
void Alone();

}  // namespace r47::bench
