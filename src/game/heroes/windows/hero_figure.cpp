/*
 * Decides when a window must load another hero's figure and loads it, so that the window can ask
 * on each update without starting a second load.
 */
#include "game/heroes/windows/hero_figure.h"

#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/scene/node.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

std::optional<std::string> HeroFigure::NextModel(std::optional<int>& shown, bool loading,
                                                 int wanted) {
    if (!shown) {
        shown = 0;
    }
    if (loading || *shown == wanted) {
        return std::nullopt;
    }
    // Recorded before the lookup, so a hero without a row is not looked up again on the next call.
    shown = wanted;
    const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(wanted);
    return row ? std::optional<std::string>(row->model) : std::nullopt;
}

Task<> HeroFigure::Load(Handle<RenderTextureTool> view, std::string model) {
    view->SetActive(true);
    try {
        co_await view->SetModelAsync(std::move(model), 1, true, false);
        if (!view) {
            co_return;
        }
        if (const Handle<Node> shown = view->CurrGo()) {
            shown->SetLocalRotation(Quaternion(1, 0, 0, 0));
        }
    } catch (const std::exception& error) {
        // Caught here, so the awaiting window still goes on to clear its loading flag.
        Log::Warning("武将模型加载失败: {0}", error.what());
    }
}

}  // namespace r47
