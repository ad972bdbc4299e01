/*
 * Connects the harem's tables, the beauties kept by HaremManager and the harem's windows, with no
 * state of its own. Entering a house runs in a fixed order: the scene, then the player's house
 * data where it is asked for, then the window. The lookups go from a model id to a beauty's data,
 * and from her table row to her item and its quality colour. Code that needs the manager finds it
 * at the time of the call and gives up without it.
 */
#include "game/harem/harem_function.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "game/harem/harem_manager.h"
#include "game/harem/windows/harem_invite_window.h"
#include "game/harem/windows/harem_main_window.h"
#include "net/server_connector.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"
#include "ui/utils/requests.h"

namespace r47 {

using namespace TabtoyLoaderExtension;

namespace {

// The scene's name is lowered before the search, so `part` must be lower case itself or it never
// matches.
bool InScene(std::string_view part) {
    return Contains(ToLower(AC_Scenes::ToStringQuick(SceneDirector::Instance().CurrentScene())),
                    part);
}

}  // namespace

Task<> HaremFunction::OpenHaremHouse(std::int64_t playerId, int houseId) {
    if (InScene("harem")) {
        UIManager::Instance().BackToWindow<HaremMainWindow>();
    } else {
        // The load is awaited, so that the window below opens in the new scene and not in the one
        // being left.
        co_await SceneDirector::Instance().EnterScene(AC_Scenes::Items::Harem_6, true);
    }
    if (playerId < 1) {
        playerId = facts::playerId();
        if (const Handle<HaremManager> harem = FindManager<HaremManager>()) {
            co_await harem->GetHaremHouse(playerId);
        }
    }
    // Looked up only after the waits above, since the manager may have gone while the scene loaded
    // or the reply was on its way.
    const Handle<HaremManager> harem = FindManager<HaremManager>();
    if (!harem) {
        co_return;
    }
    const Handle<HaremMainWindow> window =
        UIManager::Instance().OpenWindow<HaremMainWindow>(Unmasked);
    if (!window) {
        co_return;
    }
    if (houseId < 1) {
        houseId = harem->GetCurrentHouse();
    }
    window->ShowData(houseId, playerId, HaremHouseState::None);
}

// The key is the model id, not the `id` inside the info that requests send beside it.
Ref<wire::HaremBeautyInfo> HaremFunction::GetMyBeautyDataById(int beautyId) {
    const Handle<HaremManager> harem = FindManager<HaremManager>();
    if (!harem) {
        return nullptr;
    }
    const Ref<wire::HaremBeautyInfo>* beauty = harem->beautyHaveDic.Find(beautyId);
    return beauty ? *beauty : nullptr;
}

List<IntPair> HaremFunction::GetPropsOfHaremBeauty(const Ref<wire::HaremBeautyInfo>& beauty) {
    List<IntPair> props;
    if (beauty) {
        for (const Ref<wire::HaremKV>& prop : beauty->props) {
            props.Add({prop->key, prop->vue});
        }
    }
    return props;
}

List<IntPair> HaremFunction::GetBasePropsOfHaremBeauty(const Ref<HaremBeautyDefine>& beauty) {
    return beauty ? ParseExcelStringTool::GetIntVec2(beauty->prop) : List<IntPair>();
}

Ref<ItemDefine> HaremFunction::GetItemDefineByHaremBeauty(const Ref<HaremBeautyDefine>& beauty) {
    if (!beauty) {
        return nullptr;
    }
    // The map is built from the item table by HaremManager. A beauty missing there ends quietly,
    // while an item id without a row is logged below.
    const int* itemId = HaremManager::BeautyIdMapItemId().Find(beauty->id);
    if (!itemId) {
        return nullptr;
    }
    const Ref<ItemDefine> item = ToItemDefine.Find(*itemId);
    if (!item) {
        Log::Error("找不到美人{0}的道具ID{1}", LogText(beauty->nameId), beauty->id);
    }
    return item;
}

std::string HaremFunction::GetColoredNameOfBeuty(const Ref<HaremBeautyDefine>& beauty) {
    if (!beauty) {
        return {};
    }
    const std::string name = LanguageManager::ToLanguage(beauty->nameId);
    // A beauty without an item has no grade to colour her; her name still shows.
    const Ref<ItemDefine> item = GetItemDefineByHaremBeauty(beauty);
    // Two steps lead to the colour: the item's grade picks the quality row, and that row's code
    // goes into the text. If either is missing, the plain name is returned.
    const Ref<ItemQuatityDefine> quality = item ? QualityByLevel.Find(item->grade) : nullptr;
    if (!quality) {
        return name;
    }
    return Format("<color=#{0}>{1}</color>", quality->code, name);
}

// The result answers whether to go on. An unknown model gives false, but a row without a dialogue
// gives true, so a missing dialogue does not block the action.
Task<bool> HaremFunction::InvokeBeauty(int modelId) {
    const Ref<HaremBeautyDefine> row = ToHaremBeautyDefine.Find(modelId);
    if (!row) {
        Log::Error("modelID:{0} can not be found in haremBeauty", modelId);
        co_return false;
    }
    if (row->invokeDialog < 1) {
        Log::Error("InvokeDialog:{0}", row->invokeDialog);
        co_return true;
    }
    // Choice 0 is the one that goes on; a result of 1, for example, gives false.
    co_return co_await UIUtils::ShowDialog(row->invokeDialog, 0, {}) == 0;
}

void HaremFunction::OpenInviteWindow(std::string name, Action<> click, Action<> cancle,
                                     bool isDance) {
    if (InScene("vantorwarmap")) {
        return;
    }
    // Only the window on top is looked at. The new invitation is dropped there, not queued, and
    // neither of its callbacks runs.
    if (UIManager::Instance().ReturnPeekWin().As<HaremInviteWindow>()) {
        Log::Info("You has a invitation!");
        return;
    }
    if (const Handle<HaremInviteWindow> window =
            UIManager::Instance().OpenWindow<HaremInviteWindow>(PopUp)) {
        window->ShowData(std::move(name), std::move(click), std::move(cancle), isDance);
    }
}

Task<> HaremFunction::GiveGift(int beautyId, int itemId, int propId) {
    const Ref<wire::HaremBeautyInfo> beauty = GetMyBeautyDataById(beautyId);
    if (!beauty) {
        Log::Error("A gift for beauty {0}, whom the lord does not have", beautyId);
        co_return;
    }
    // The attribute only picks which of the two messages is sent; it is not part of either.
    if (propId == HaremManager::Friendliness || propId == HaremManager::Mood) {
        co_await UIUtils::NormalRequest(wire::CS_HaremOperGift{
            .modelId = beautyId, .id = beauty->id, .itemId = itemId, .itemNum = 1});
    } else {
        co_await UIUtils::NormalRequest(wire::CS_HaremOperPeiYang{
            .modelId = beautyId, .id = beauty->id, .itemId = itemId, .itemNum = 1});
    }
}

Task<> HaremFunction::ShowPlayersBeauty(std::int64_t playerId) {
    const Handle<HaremManager> harem = FindManager<HaremManager>();
    if (!harem) {
        co_return;
    }
    const Ref<wire::SC_HaremIds> ids = co_await harem->AskHaremIds(playerId);
    if (!ids) {
        co_return;
    }
    // A beauty who has a house goes before one who is merely owned. With houseIds empty and ids 12
    // and 15, beauty 12 is shown; with both empty, 0 is looked up and, without such a row, nothing
    // opens.
    const int beauty = !ids->houseIds.IsEmpty() ? ids->houseIds.First()
                       : !ids->ids.IsEmpty()    ? ids->ids.First()
                                                : 0;
    if (const Ref<HaremBeautyDefine> row = ToHaremBeautyDefine.Find(beauty)) {
        co_await UIUtils::ShowDialog(row->visitDialog, 3, {ToString(row->id)});
    }
}

}  // namespace r47
