/*
 * Ties a wait to a component, so that a coroutine does not continue on an object that is gone.
 * Both public functions share WaitOn and differ only in whether a time is given.
 */
#include "core/await_patch_extension.h"

#include "engine/scene/wait.h"

namespace r47 {
namespace {

// One frame, or `seconds` of game time.
Task<> WaitOn(Handle<Component> runner, std::optional<float> seconds) {
    if (!runner) {
        co_await Tasks::Never();
    }
    // Remembered from before the wait, because only a wait that began with an active runner
    // depends on it afterwards.
    const bool running = runner->IsActiveAndEnabled();
    if (!running) {
        const Component& component = *runner;
        Log::Warning("{0} {1} 没有激活，会导致协程启动失败。使用全局runner替换之，请速处理!",
                     TypeName(typeid(component)), component.node()->name);
    }
    const Handle<Node> node = running ? runner->node() : nullptr;
    co_await (seconds ? Wait::Seconds(*seconds, node) : Wait::NextFrame(node));
    // The wait is bound to the node, but the component alone may have been destroyed meanwhile, so
    // its handle is checked again.
    if (running && !runner) {
        co_await Tasks::Never();
    }
}

}  // namespace

Task<> AwaitPatchExtension::WaitForUpdate(Handle<Component> runner) {
    return WaitOn(std::move(runner), std::nullopt);
}

Task<> AwaitPatchExtension::WaitForSeconds(Handle<Component> runner, float time) {
    return WaitOn(std::move(runner), time);
}

}  // namespace r47
