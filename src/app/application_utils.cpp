/*
 * Thin wrappers over the engine; Quit is a task, so its caller carries on during the wait unless
 * it awaits it.
 */
#include "app/application_utils.h"

#include "engine/host/files.h"
#include "engine/scene/application.h"
#include "engine/scene/wait.h"

namespace r47 {

std::filesystem::path ApplicationUtils::StreamingAssetsPath() { return Folders::Content(); }

Task<> ApplicationUtils::Quit() {
    co_await Wait::RealSeconds(0.5F);
    Application::Quit();
}

}  // namespace r47
