// Lets code that knows only a container's name reach it: see AssetContainer::Lookups.
#pragma once

namespace r47::AssetContainerCollector {

// Part of starting the client, before the first scene. It makes no container.
void Install();

}  // namespace r47::AssetContainerCollector
