/*
 * Turns the server's title panel into one sorted list covering every row of the title table, owned
 * or not, and shows a window for each title newly granted. The panel handler rebuilds the list and
 * raises OnDataReceive, whether the panel was requested or pushed. New titles take another path:
 * they queue in TitleIDs, and a single waiting task shows them once the player is in the city or
 * on the world map and not being guided.
 */
#include "game/player/title_system_manager.h"

#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/scene/wait.h"
#include "game/player/windows/title_get_new_window.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "ui/badges/badge_facts.h"
#include "ui/framework/ui_manager.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(TitleSystemManager);

namespace {

constexpr int TitleUnlockRule = 40;

// The result is exactly -1, 0 or 1, which the weights in DataSort rely on.
int Compare(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

bool IsInCityOrWorld() {
    const SceneDirector::SceneId scene = SceneDirector::Instance().CurrentScene();
    return SceneDirector::IsCityScene(scene) || SceneDirector::IsWorldMapScene(scene);
}

}  // namespace

// A null `serverdata` means that the player does not own the title.
void PlayerTitleClientData::InitData(const Ref<PlayerTitleDefine>& define,
                                     const Ref<wire::PlayerTitleData>& serverdata, bool adron) {
    Id = define->id;
    Adron = adron;
    TitleDefine = define;
    Time = serverdata ? serverdata->time : 0;
    UnLocked = serverdata != nullptr;
}

TitleSystemManager::TitleSystemManager() = default;

void TitleSystemManager::OnGameDocInit() {
    badges::askTitlePanel.Answer({this, &TitleSystemManager::AskTitlePanel});
}

// The reply is dropped because OnSC_PlayerTitlePanel stores it; awaiting it only tells the asker
// when the exchange is over.
Task<> TitleSystemManager::AskTitlePanel() { co_await Send_CS_PlayerTitlePanel(); }

void TitleSystemManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_PlayerTitlePanel.Add(this, &TitleSystemManager::OnSC_PlayerTitlePanel);
    dispatcher.onSC_NoticePlayerTitle.Add(this, &TitleSystemManager::OnGetNewtitle);
}

Task<Ref<wire::SC_PlayerTitlePanel>> TitleSystemManager::Send_CS_PlayerTitlePanel() {
    return Request<wire::SC_PlayerTitlePanel>(wire::CS_PlayerTitlePanel{}, OnFailure::GiveNull);
}

Task<bool> TitleSystemManager::Send_CS_UsePlayerTitle(int id) {
    return UIUtils::NormalRequest(wire::CS_UsePlayerTitle{.id = id});
}

void TitleSystemManager::OnSC_PlayerTitlePanel(const Ref<wire::SC_PlayerTitlePanel>& response) {
    UseId = response->useId;
    // The entries are made anew for each panel, so one kept from before no longer follows the
    // state.
    titleDatas.Clear();
    for (const Ref<PlayerTitleDefine>& row : TabtoyLoader::Config().PlayerTitle) {
        const Ref<wire::PlayerTitleData> owned =
            response->title.Find([&](const auto& title) { return title->id == row->id; });
        auto data = New<PlayerTitleClientData>();
        data->InitData(row, owned, response->useId == row->id);
        titleDatas.Add(data);
    }
    DataSort();
    OnDataReceive.Invoke();
}

// Ownership outweighs quality because its weight is larger. An owned title of quality 1 against an
// unowned one of quality 5 gives -10000 + 1000 = -9000, so the owned one comes first.
void TitleSystemManager::DataSort() {
    titleDatas.Sort([](const Ref<PlayerTitleClientData>& a, const Ref<PlayerTitleClientData>& b) {
        return 10000 * Compare(b->UnLocked, a->UnLocked) +
               1000 * Compare(b->TitleDefine->quality, a->TitleDefine->quality);
    });
}

// Changes the local state only. The list is not sorted again, so the title keeps its place until
// the next panel.
void TitleSystemManager::TitleTimeOut(int id) {
    if (UseId == id) {
        UseId = 0;
    }
    if (const Ref<PlayerTitleClientData> data =
            titleDatas.Find([&](const auto& title) { return title->Id == id; })) {
        data->UnLocked = false;
    }
    OnDataReceive.Invoke();
}

// A notice is dropped if titles are not unlocked yet or the table has no such title. The same id
// waiting twice is shown once.
void TitleSystemManager::OnGetNewtitle(const Ref<wire::SC_NoticePlayerTitle>& request) {
    if (!UIBtnUnlockUtils::IsUnlockId(TitleUnlockRule) ||
        !TabtoyLoaderExtension::ToPlayerTitleDefine.FromServer("a title", request->id)) {
        return;
    }
    if (!TitleIDs.Contains(request->id)) {
        TitleIDs.Add(request->id);
    }
    // While one task waits, later titles just join its list; a second task would be of no use.
    if (!isShowPending_) {
        ShowNoticedTitles();
    }
}

Task<> TitleSystemManager::ShowNoticedTitles() {
    isShowPending_ = true;
    // A forced step of the tutorial only puts the titles off: they are shown once it is over.
    co_await Wait::Until({this, [] { return IsInCityOrWorld() && !facts::isGuiding(); }});
    isShowPending_ = false;
    // The queue is emptied before the first window opens, so a title noticed during the loop goes
    // into a fresh list and does not disturb the one being walked.
    for (const int id : std::exchange(TitleIDs, {})) {
        const Handle<TitleGetNewWindow> window =
            UIManager::Instance()
                .OpenWindowReturnWin("TitleGetNewWindow", PopUp)
                .As<TitleGetNewWindow>();
        if (window) {
            window->ShowNewTitle(id);
        }
    }
}

}  // namespace r47
