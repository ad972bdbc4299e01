// The heap's free memory, given back to the system. The C library gives back on its own only what
// lies free at the top of its heap. Once a scene or a run before has left objects high in it, what
// is freed beneath them stays resident: a scene's loading, which makes and frees tens of megabytes
// of files, pictures and meshes among what stays, would leave that much behind each time.
#pragma once

#include <cstddef>

namespace r47::Heap {

// How much the resident memory grows, since the heap last gave its free pages back, before it
// gives them back again; and how often, in the frames' own time, AfterFrame looks.
inline constexpr std::size_t Growth = std::size_t{8} << 20;
inline constexpr float Interval = 0.5F;

// The process's resident memory, in bytes; 0 where the system does not tell.
std::size_t ResidentBytes();

// Gives every page that lies wholly free in the heap back to the system, now.
void GiveBack();

// Told the length of each frame. About twice a second, gives the heap's free pages back where the
// resident memory has grown by Growth since they were last given back; true when it did.
bool AfterFrame(float seconds);

}  // namespace r47::Heap
