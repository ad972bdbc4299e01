// The three-camp war's map scene: its music, and no window of the match left behind it.
#include "app/scene_director.h"
#include "catalog/audio_manager_extension.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

R47_SCENE_ENTER(VantorWarMap, 10) {
    AudioManagerExtension::PlayBgm(AC_Audio::Items::battle01);
    co_return;
}

R47_SCENE_EXIT(VantorWarMap, 10) {
    UIManager::Instance().FinishAllWindow();
    // TODO(vantor): recycle the war map's cities.
    co_return;
}

}  // namespace
}  // namespace r47
