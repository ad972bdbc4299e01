/*
 * Resolves three ids against the single ForceFlagDefine table and repaints three images, touching
 * none of them until all three rows have been found.
 */
#include "game/common/guild/force_flag.h"

#include "base/strings.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/guild.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"

namespace r47 {

R47_COMPONENT(ForceFlag, Component, Fields(design, flag, flagpole));

void ForceFlag::ShowFlag(const Ref<wire::FlagData>& flagData) {
    if (flagData) {
        ShowFlag(flagData->style, flagData->picture, flagData->colour);
    }
}

void ForceFlag::ShowFlag(int flagId, int Design, int colorId) {
    if (flagId == 0 || Design == 0 || colorId == 0) {
        return;
    }
    using namespace TabtoyLoaderExtension;
    const Ref<ForceFlagDefine> style = ToForceFlagDefine.Find(flagId);
    const Ref<ForceFlagDefine> pattern = ToForceFlagDefine.Find(Design);
    const Ref<ForceFlagDefine> colour = ToForceFlagDefine.Find(colorId);
    if (!style || !pattern || !colour) {
        return;
    }
    // A colour text that HexToColor rejects with an exception falls back to white, so the banner
    // is still drawn.
    try {
        currColor = ColorUtils::HexToColor(colour->name);
    } catch (const std::exception&) {
        currColor = Color(1, 1, 1, 1);
    }
    // The style's name holds two sprite names, pole first: "a,b" gives a to flagpole and b to
    // flag, while "a" alone leaves the sprite of flag as it was.
    const List<std::string> sprites = Split(style->name, ',');
    if (!sprites.IsEmpty()) {
        flagpole->SetSprite(AC_UI::GetAssetFromUI<Sprite>(sprites[0]));
    }
    if (sprites.Count() > 1) {
        flag->SetSprite(AC_UI::GetAssetFromUI<Sprite>(sprites[1]));
    }
    flag->SetColor(currColor);
    design->SetSprite(AC_UI::GetAssetFromUI<Sprite>(pattern->name));
}

}  // namespace r47
