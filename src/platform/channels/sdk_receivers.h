// The two objects that take the native layer's answers and pass them to the channel.
#pragma once

namespace r47 {

// They last for the rest of the run.
void CreateSdkReceivers();

}  // namespace r47
