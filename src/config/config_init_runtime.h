// Has the table loader take its files from the ConfigBytes container, and ColorUtils the
// colours of qualities from the tables.
#pragma once

namespace r47::ConfigInitRuntime {

// Part of starting the client, before the first scene. It reads nothing yet.
void Install();

}  // namespace r47::ConfigInitRuntime
