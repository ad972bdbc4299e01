// The harem's face, and the jump targets by which the older features open it.
#include "game/common/faces/harem.h"
#include "game/common/jumps.h"
#include "game/harem/harem_function.h"
#include "game/harem/windows/harem_beauty_window.h"

namespace r47 {

void UIUtils::ShowBeautyList(List<int> beautyList) {
    HaremBeautyWindow::OpenCityBeauties(std::move(beautyList));
}

void UIUtils::ShowPlayersBeauty(std::int64_t playerId) {
    HaremFunction::ShowPlayersBeauty(playerId);
}

std::string UIUtils::GetColoredNameOfBeuty(const Ref<HaremBeautyDefine>& beauty) {
    return HaremFunction::GetColoredNameOfBeuty(beauty);
}

// The beauties' ids, as a city of the map lists them.
R47_JUMP("ShowBeautyList", [](const JumpArgs& args) {
    List<int> beauties;
    for (int i = 0; i < args.texts.Count(); ++i) {
        if (const std::optional<int> id = args.Int(i); id && *id > 0) {
            beauties.Add(*id);
        }
    }
    UIUtils::ShowBeautyList(std::move(beauties));
});

// The lord's id.
R47_JUMP("ShowPlayersBeauty", [](const JumpArgs& args) {
    if (const std::optional<std::int64_t> player = args.Long(0)) {
        UIUtils::ShowPlayersBeauty(*player);
    }
});

}  // namespace r47
