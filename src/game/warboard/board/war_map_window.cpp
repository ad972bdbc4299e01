/*
 * Runs one war chapter on its board from opening to closing. OpenChapter opens the window and lets
 * InitData prepare the chapter's data; a frame later OpenMap builds map, fog, terrain, camps and
 * armies in stages behind the loading cover, and the opening banner then starts the playback. The
 * managers that do the work are reached through the GodsWarInstance registry, which BindBoard has
 * to fill first. The board goes either by OnEnd, with a result and the score window, or by
 * LeaveWithoutQuit, without them. isClose marks both ways, and the three quit flags decide what
 * the close button and the back key do.
 */
#include "game/warboard/board/war_map_window.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "catalog/audio_manager_extension.h"
#include "config/table_lookups.h"
#include "config/tables/warboard.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/rendering.h"
#include "engine/render/texture.h"
#include "engine/scene/wait.h"
#include "game/common/faces/world.h"
#include "game/common/jumps.h"
#include "game/common/warboard/war_camera_manager.h"
#include "game/warboard/board/war_board_items.h"
#include "game/warboard/board/war_camp.h"
#include "game/warboard/board/war_charactor.h"
#include "game/warboard/board/war_effects.h"
#include "game/warboard/board/war_fog_manager.h"
#include "game/warboard/board/war_loading_manager.h"
#include "game/warboard/board/war_obj_creater.h"
#include "game/warboard/board/war_pop_window.h"
#include "game/warboard/board/war_select_manager.h"
#include "game/warboard/board/war_terrain_item.h"
#include "game/warboard/board/war_time_manager.h"
#include "game/warboard/chapters/war_btn_manager.h"
#include "game/warboard/chapters/war_chapter_score_window.h"
#include "game/warboard/chapters/war_end_manager.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_manager.h"
#include "game/warboard/gods_war_util.h"
#include "game/warboard/war_action_manager.h"
#include "game/warboard/war_map_buff_manager.h"
#include "game/warboard/war_map_data.h"
#include "net/game_network_setting.h"
#include "net/wire/warboard.h"
#include "texts/warboard_board.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(WarMapWindow, WindowBase, Fields(MapRawImage, group, loadImage, loadingTxt),
              Optional(boardArea, helpButton), Methods(CloseBtn, HelpBtn, ToggleReports));

namespace {

constexpr float OpeningBanner = 2;
// The jump that shows the tutorial's slides.
constexpr std::string_view HelpSlides = "ShowPPTTutorial";
constexpr float EndBanner = 1.5F;
// The background's texture, drawn once for the board.
constexpr int MapTextureSide = 2048;

Handle<GodsWarInstance> Board() { return GodsWarInstance::Instance(); }

}  // namespace

// The window is tested again after the wait because it may have gone during that frame. When
// InitData has already closed it for want of a chapter or a map, OpenMap still gets called but
// returns at once.
Task<> WarMapWindow::OpenChapter(int chapterId, bool reconnect) {
    const Handle<WarMapWindow> window = UIManager::Instance().OpenWindow<WarMapWindow>();
    if (!window) {
        co_return;
    }
    window->InitData(chapterId);
    co_await Wait::NextFrame(window);
    if (window) {
        co_await window->OpenMap(chapterId, reconnect);
    }
}

void WarMapWindow::OnAwake() {
    WindowBase::OnAwake();
    // Has to come before InitData, which uses the registry's managers without looking for them.
    BindBoard();
    // The help is the tutorial's slides: without them the button would do nothing.
    if (helpButton) {
        helpButton->SetActive(Jumps::IsRegistered(HelpSlides));
    }
}

namespace {

template <class T>
void Find(const Handle<Node>& root, Handle<T>& slot) {
    // Only an empty slot is filled, so a manager that is already assigned is not replaced by
    // another one found in the tree.
    if (!slot) {
        slot = root->GetComponentInChildren<T>(Search::All);
    }
}

}  // namespace

void WarMapWindow::BindBoard() {
    // The registry is a component of the window's own node, while the managers are sought in the
    // tree beneath it. The select manager is not among them: InitData makes it when it is first
    // needed.
    const Handle<GodsWarInstance> board = node()->GetComponent<GodsWarInstance>();
    if (!board) {
        throw Error("The war board's window has no registry");
    }
    const Handle<Node> root = node();
    Find(root, board->ObjManager);
    Find(root, board->TimeManager);
    Find(root, board->BtnManager);
    Find(root, board->CharactorManager);
    Find(root, board->CampManager);
    Find(root, board->ActionManager);
    Find(root, board->LoadingManager);
    Find(root, board->DamageManager);
    Find(root, board->EffectManager);
    Find(root, board->CameraManager);
    Find(root, board->TerrainManager);
    Find(root, board->FogManager);
    Find(root, board->ReportManager);
    Find(root, board->EndManager);
    Find(root, board->BuffIconManager);
    Find(root, board->MapBuffManager);
}

void WarMapWindow::ToggleReports() {
    if (const Handle<GodsWarInstance> board = Board(); board && board->ReportManager) {
        const Handle<Node> panel = board->ReportManager->node();
        panel->SetActive(!panel->ActiveSelf());
    }
}

void WarMapWindow::CloseByBackKey() {
    if (const Handle<GodsWarInstance> board = Board();
        board && board->ReportManager && board->ReportManager->node()->ActiveSelf()) {
        board->ReportManager->node()->SetActive(false);
        return;
    }
    // After a refusal the key leaves at once, but not while a second quit is on its way: then
    // quitRefused_ and quitting_ are both set, the test fails, and CloseBtn returns without asking
    // again.
    if (!isClose && (quitAccepted_ || (quitRefused_ && !quitting_))) {
        LeaveWithoutQuit();
        return;
    }
    CloseBtn();
}

void WarMapWindow::LeaveWithoutQuit() {
    // Set before anything else, so that an end arriving later, or a QuitMap still waiting for its
    // reply, finds the board closed and does nothing more.
    isClose = true;
    const Handle<GodsWarInstance> board = Board();
    if (board && board->ActionManager) {
        board->ActionManager->StopAction();
    }
    if (board && board->SelectManager) {
        board->SelectManager->CancleAll();
    }
    // Playback and selection are stopped above before the manager lets go of its data, so that
    // neither runs on over what has been dropped.
    if (const Handle<GodsWarManager> manager = FindManager<GodsWarManager>()) {
        manager->Release();
    }
    if (const Handle<WarPopWindow> pop = UIManager::Instance().FindWindow<WarPopWindow>()) {
        pop->FinishWindow();
    }
    DropQuitQuestion();
    FinishWindow();
    // InitData switched to the battle music; the scene beneath the window decides which track
    // comes back.
    AudioManagerExtension::PlayBgm(SceneDirector::Instance().IsInCityScene()
                                       ? AC_Audio::Items::city01
                                       : AC_Audio::Items::world01);
}

void WarMapWindow::DropQuitQuestion() {
    const Handle<MsgWindow> asked = UIManager::Instance().FindWindow<MsgWindow>();
    // Other questions use the same message window, so its text is compared and only the one asking
    // about this quit is closed.
    if (asked && asked->IsOnStack() && asked->MsgTxt &&
        asked->MsgTxt->Text() == Localized(Texts::WarQuitAsk)) {
        asked->FinishWindow();
    }
}

void WarMapWindow::DoEnable() {
    WindowBase::DoEnable();
    if (const Handle<GodsWarManager> manager = FindManager<GodsWarManager>()) {
        // By this the end of the war reaches OnEnd; without it the board would wait for its end in
        // vain.
        Listen(manager->OnWarEnd, &WarMapWindow::OnEnd);
    }
}

void WarMapWindow::DoDisable() {
    WindowBase::DoDisable();
    // The unloading is started here and not waited for, unlike in LoadMapBG, where the next map
    // has to wait for it.
    UIUtils::Unload2DMap();
    // The board's pictures go with its map once the frame after it is drawn, as a left scene's
    // do: kept within the budget, they stayed for the rest of the session.
    Rendering::ReleaseUndrawnAfterNextFrame();
}

// Fitted anew each frame, since the view's size can change while the board stands.
void WarMapWindow::LateUpdate() { FitBoardToView(); }

void WarMapWindow::FitBoardToView() {
    const Handle<GodsWarInstance> board = Board();
    const Handle<WarCameraManager> camera = board ? board->CameraManager : nullptr;
    if (!boardArea || !camera || !camera->contentTransform || !camera->viewPointTransform) {
        return;
    }
    const Handle<Node> content = camera->contentTransform;
    // The larger size is taken for each axis by itself: an area of 3000 by 900 in a view of 1920
    // by 1080 gives a content of 3000 by 1080.
    const Vector2 fits = glm::max(boardArea->Size(), camera->viewPointTransform->Size());
    // Written only when it differs, so that a settled layout is not touched every frame.
    if (content->Size() != fits) {
        content->SetSize(fits);
    }
}

// Preparing.

void WarMapWindow::InitData(int mapId) {
    // The same window can play another chapter, so the marks of the last one's closing and
    // quitting must not carry over: a leftover isClose would stop OpenMap, and a leftover
    // quitAccepted_ would let the close button leave without a question.
    isClose = false;
    quitting_ = false;
    quitAccepted_ = false;
    quitRefused_ = false;
    AudioManagerExtension::PlayBgm(AC_Audio::Items::battle01);
    UIUtils::PauseItemTips(false);
    // Despite its name, mapId is the chapter's id, the key of this table. The id of the map itself
    // is the row's own mapId, which InitCurrentMap uses.
    const Ref<GodsWarDefine> define = TabtoyLoaderExtension::ToGodsWarDefine.Find(mapId);
    loadImage->SetActive(true);
    loadingTxt->SetText(Localized(Texts::WarLoadingPrepare));
    const Handle<GodsWarInstance> board = Board();
    if (!board->SelectManager) {
        board->SelectManager = New<WarSelectManager>();
    }
    // The playback stops before the pieces it may still be moving are given back.
    board->ActionManager->StopAction();
    ClearEarlierChapter();
    // A chapter that no row or no map describes has no board to show: the window goes.
    if (!define) {
        Log::Error("No chapter {0} to open on the war board", mapId);
    }
    // The order of the test matters: InitCurrentMap takes the row by reference and may only be
    // reached when there is one.
    if (!define || !InitCurrentMap(*define)) {
        isClose = true;
        FinishWindow();
        return;
    }
    InitTemplates();
    // The areas go onto the map that InitCurrentMap has just made current, so this cannot come
    // earlier.
    AddSeverDataToMap();
    SetWarInfo();
}

void WarMapWindow::ClearEarlierChapter() {
    const Handle<GodsWarInstance> board = Board();
    board->EffectManager->ReleaseAll();
    board->CharactorManager->ReleaseAll();
    board->CampManager->ReleaseAll();
    // On the first chapter this prepares the makers. Later calls, the one in InitData included,
    // change nothing, because a maker that has its pool is left as it is.
    board->ObjManager->InitTemplates();
    board->ObjManager->ReleaseChapterPieces();
    board->FogManager->ClearLight();
    if (board->SelectManager) {
        board->SelectManager->CancleAll();
    }
}

bool WarMapWindow::InitCurrentMap(const GodsWarDefine& define) {
    return Board()->DataManager->SetCurrentMap(define.mapId);
}

void WarMapWindow::InitTemplates() { Board()->ObjManager->InitTemplates(); }

void WarMapWindow::AddSeverDataToMap() { Board()->DataManager->UpdateAreaDataToMap(); }

void WarMapWindow::SetWarInfo() {
    const Handle<GodsWarInstance> board = Board();
    board->TimeManager->SetWarInfo(Manager<GodsWarManager>().warInfo);
    board->TimeManager->SetWinConditionText();
}

// Opening.

Task<> WarMapWindow::OpenMap(int mapId, bool reconnet) {
    const Ref<GodsWarDefine> define = TabtoyLoaderExtension::ToGodsWarDefine.Find(mapId);
    // InitData may have closed the window or found no map; the steps below count on a current map.
    if (!define || isClose || !Board()->DataManager->currentMap) {
        co_return;
    }
    loadingTxt->SetText(Localized(Texts::WarLoadingMap));
    // Each stage sets its text and then gives up a frame, so that the text can be drawn before the
    // stage's own work holds the frame up.
    co_await Wait::NextFrame(this);
    co_await CreateMap();
    loadingTxt->SetText(Localized(Texts::WarLoadingFog));
    co_await Wait::NextFrame(this);
    co_await CreateFog();
    // Needs the fog that the awaited step above has finished building.
    UpdateFog();
    loadingTxt->SetText(Localized(Texts::WarLoadingCamps));
    co_await Wait::NextFrame(this);
    CreateTerrain();
    CreateObstructAndTree();
    CreateCamp();
    loadingTxt->SetText(Localized(Texts::WarLoadingUnits));
    co_await Wait::NextFrame(this);
    CreateCharator();
    // Comes after CreateCharator, which makes the armies that the view is centred on.
    CentreOnOwnArmy();
    CreateBuff();
    SetBtnState();
    loadingTxt->SetText({});
    loadImage->SetActive(false);
    // A reconnect returns to a war already under way, so the help does not cover it.
    if (!reconnet && define && IsFirstEnter(*define)) {
        HelpBtn();
    }
    // The playback waits for the banner's completion, two seconds later. The board is looked up
    // afresh then, since it may have gone in the meantime.
    SetLoading({this, [] {
                    if (const Handle<GodsWarInstance> board = Board();
                        board && board->ActionManager) {
                        board->ActionManager->StartAction();
                    }
                }});
    if (reconnet) {
        Manager<GodsWarManager>().DoAfterMapReconnected();
    }
    // The map that drew the land goes out of sight once the board runs; its texture keeps the
    // land, and the map no longer draws it anew every frame.
    co_await Wait::NextFrame(this);
    UIUtils::Set2DMapShown(false);
}

// True only for the first row of the chapter table, and only while its best score is not above 0.
// Until such a score is known, the help therefore opens at every fresh entry into that chapter. An
// empty table gives false.
bool WarMapWindow::IsFirstEnter(const GodsWarDefine& define) {
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    if (const Ref<wire::GodsWarJindu> progress =
            manager ? manager->chapterDic.GetOr(define.id) : nullptr;
        progress && progress->bestScore > 0) {
        return false;
    }
    const List<Ref<GodsWarDefine>>& chapters = TabtoyLoader::Config().GodsWar;
    return !chapters.IsEmpty() && chapters.First()->id == define.id;
}

Task<> WarMapWindow::CreateMap() {
    const Ref<WarMap> map = Board()->DataManager->currentMap;
    // Without a current map the name is empty, which LoadMapBG answers with a message and a
    // cleared picture.
    co_await LoadMapBG(map ? map->MapName : std::string());
}

Task<> WarMapWindow::LoadMapBG(std::string name) {
    // A texture still set means that an earlier map was loaded here; its unloading is waited for,
    // so that it cannot run into the loading of the next one.
    if (MapRawImage->texture()) {
        co_await UIUtils::Unload2DMap();
    }
    if (name.empty()) {
        MapRawImage->SetTexture(nullptr);
        UIUtils::ShowMessageBox({}, Localized(Texts::WarNoMap));
        co_return;
    }
    co_await UIUtils::Load2DMap(name, true);
    // The texture can be asked for only now, as it takes its picture from the map that has just
    // been loaded.
    MapRawImage->SetTexture(UIUtils::Get2DMapTexture(MapTextureSide, MapTextureSide));
}

Task<> WarMapWindow::CreateFog() { co_await Board()->FogManager->CreateFog(); }

void WarMapWindow::UpdateFog() { Board()->FogManager->SetCharactorLightFog(); }

void WarMapWindow::CreateTerrain() {
    const Ref<WarMap> map = Board()->DataManager->currentMap;
    Board()->TerrainManager->CreateTerrains(map ? map->Terrains.Values() : List<Ref<WarTerrain>>{},
                                            group);
}

void WarMapWindow::CreateObstructAndTree() {
    if (const Ref<WarMap> map = Board()->DataManager->currentMap) {
        Board()->ObjManager->CreateObstructs(map->Obstructs);
    }
}

void WarMapWindow::CreateCamp() {
    // Camps and armies lie in the same dictionary, and the army type tells them apart: this pass
    // takes the camps and CreateCharator the armies. Entries that are null or of another type are
    // passed over by both.
    for (const auto& [id, area] : Manager<GodsWarManager>().normalAreaDic) {
        if (area && GodsWarUtil::IsCamp(area->armyType)) {
            Board()->CampManager->CreateCamp(area);
        }
    }
}

void WarMapWindow::CreateCharator() {
    for (const auto& [id, area] : Manager<GodsWarManager>().normalAreaDic) {
        if (area && GodsWarUtil::IsCharator(area->armyType)) {
            Board()->CharactorManager->CreateCharator(area);
        }
    }
}

// The board opens on the lord's first army, where the playback's own centring then takes over.
void WarMapWindow::CentreOnOwnArmy() {
    const Handle<GodsWarInstance> board = Board();
    // The test for emptiness guards First() below: a lord without an army on the board leaves the
    // view where it is.
    if (!board->CameraManager || board->CharactorManager->selfs.IsEmpty()) {
        return;
    }
    const Handle<WarCharactorItem> first = board->CharactorManager->selfs.Values().First();
    if (first) {
        board->CameraManager->CenterToSelected(first->node(), true, true);
    }
}

void WarMapWindow::CreateBuff() {
    Board()->MapBuffManager->UpdateBuff(Manager<GodsWarManager>().godsWarBuffs);
}

void WarMapWindow::SetBtnState() {
    Board()->BtnManager->SetBtnsState(0, 0, true, false);
    Board()->BtnManager->SetAuto();
}

void WarMapWindow::SetLoading(Action<> OnComplete) {
    // The last argument lets the banner hide itself once its time is up; OnComplete runs at that
    // same moment.
    Board()->LoadingManager->ShowData(Manager<GodsWarManager>().warInfo, OpeningBanner,
                                      std::move(OnComplete), true);
}

// Quitting.

void WarMapWindow::CloseBtn() {
    // The tests run from the most final state to the least: a closed board ignores the button, an
    // accepted quit leaves at once, and one still on its way keeps a second question from opening.
    if (isClose) {
        return;
    }
    // The server has let the lord go: what is left is to leave, and there is nothing to ask.
    if (quitAccepted_) {
        LeaveWithoutQuit();
        return;
    }
    if (quitting_) {
        return;
    }
    UIUtils::MsgWindowAsk(Localized(Texts::WarQuitAsk), {this, [this] { QuitMap(); }});
}

void WarMapWindow::HelpBtn() {
    // The board's picture-slide help.
    Jumps::Open(HelpSlides, {.texts = {"2"}});
}

Task<> WarMapWindow::QuitMap() {
    // Tested again although CloseBtn did so before asking: the end may have come while the
    // question stood open.
    if (isClose || quitting_) {
        co_return;
    }
    quitting_ = true;
    // The window can be destroyed while the reply is awaited, so this handle is tested before any
    // member is touched again.
    const Handle<WarMapWindow> self = this;
    const bool accepted = co_await Manager<GodsWarManager>().QuitMap();
    // The server's end may arrive before the reply to the quit; OnEnd has then taken over the
    // closing.
    if (!self || isClose) {
        co_return;
    }
    // A refused quit lets the close button be used again, and the back key take the board away.
    // Refused a second time, the quit takes the board away itself: a player without a back key
    // could otherwise never leave a board that the server does not let go of.
    if (!accepted) {
        quitting_ = false;
        // The first refusal finds the flag false, sets it and returns with the board still open;
        // the second finds it true and leaves. InitData clears the flag for the next chapter.
        if (quitRefused_) {
            LeaveWithoutQuit();
            co_return;
        }
        quitRefused_ = true;
        co_return;
    }
    // An accepted one keeps the board until its end has been shown. A server that never sends
    // the end would keep it for good: the close button and the back key now take it away, and
    // once a reply's time has passed without the end, it goes by itself, without a result.
    quitAccepted_ = true;
    // quitting_ stays true through this wait, so that no other quit is sent. If OnEnd runs in the
    // meantime, isClose is set and the test below leaves the closing to it.
    co_await Wait::Seconds(GameNetworkSetting::Value()->GetMsgTimeout(), node());
    if (self && !isClose) {
        LeaveWithoutQuit();
    }
}

// Ending.

void WarMapWindow::OnEnd(const Ref<wire::SC_GodsWarEnd>& data) {
    // Whichever comes first, the end or the leaving, closes the board; the later one stops here.
    if (isClose) {
        return;
    }
    isClose = true;
    const Handle<GodsWarInstance> board = Board();
    board->EffectManager->ReleaseAll();
    // If the end comes during the opening banner, its pending completion would start the playback
    // again after StopAction, so it is called off.
    board->LoadingManager->StopLoadingAnimation();
    board->ActionManager->StopAction();
    if (board->SelectManager) {
        board->SelectManager->CancleAll();
    }
    // Missing data is passed on as no success, as is any isSucc other than 1. The callback holds
    // its own reference to the data, which EndTask needs after this method has returned.
    board->EndManager->ShowData(data && data->isSucc == 1, EndBanner,
                                {this, [this, data] { EndTask(data); }});
}

// The data is taken by value, so that the coroutine holds its own reference. The pop-up, the quit
// question and the board are closed before the score window opens, so that none of them is left
// with it.
Task<> WarMapWindow::EndTask(Ref<wire::SC_GodsWarEnd> data) {
    if (const Handle<WarPopWindow> pop = UIManager::Instance().FindWindow<WarPopWindow>()) {
        pop->FinishWindow();
    }
    DropQuitQuestion();
    FinishWindow();
    if (const Handle<WarChapterScoreWindow> score =
            UIManager::Instance().OpenWindow<WarChapterScoreWindow>()) {
        score->ShowData(data);
    }
    AudioManagerExtension::PlayBgm(SceneDirector::Instance().IsInCityScene()
                                       ? AC_Audio::Items::city01
                                       : AC_Audio::Items::world01);
    co_return;
}

}  // namespace r47
