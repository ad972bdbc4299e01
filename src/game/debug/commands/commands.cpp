// The game's debug commands, in the order in which the console registers them and shows the
// buttons of the preset ones. Each writes what it finds to the log; an error ends the command and
// is logged by the console.
#include "app/app_settings.h"
#include "app/build_config.h"
#include "app/game_document.h"
#include "app/language_manager.h"
#include "app/scene_director.h"
#include "bundles/asset_bundle_manager.h"
#include "bundles/asset_bundle_wrapper.h"
#include "catalog/ac_battle.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/items.h"
#include "config/tables/tutorial.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/components/bloom_bhv.h"
#include "core/date_time_utils.h"
#include "core/debug_utils.h"
#include "core/device_environment.h"
#include "core/property_str.h"
#include "engine/assets/text_asset.h"
#include "engine/host/device.h"
#include "engine/host/settings.h"
#include "engine/render/graphics_device.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/script/script_host.h"
#include "game/common/city/btn_unlock_controller.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/battle.h"
#include "game/common/faces/pvp.h"
#include "game/common/faces/quests.h"
#include "game/common/faces/tutorial.h"
#include "game/common/player/game_setting_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/debug/build_settings.h"
#include "game/debug/commands/debug_console_setup.h"
#include "game/debug/windows/bloom_debug_window.h"
#include "net/codec.h"
#include "net/server_connector.h"
#include "net/wire/tutorial.h"
#include "platform/account/platform_api_setting.h"
#include "platform/account/platform_interface.h"
#include "platform/channels/sdk_manager.h"
#include "platform/login/login_manager.h"
#include "texts/debug.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

// The lord's resources as the GM commands number them, gold to iron.
enum PlayerResType { RsGold = 10, RsSilver, RsCopper, RsFood, RsWood, RsStone, RsIron };

// The GM lines that `vip` sends in one frame.
constexpr int VipBatch = 10;
// The requests of the arena's panel that one `pvprank` chain makes, and one more.
constexpr int PvpRankLimit = 200;

// A command line, as the console runs it.
void Run(std::string_view line) { DebugConsole::ExecuteCommand(line); }

std::string Truth(bool value) { return value ? "True" : "False"; }

// Guide(), FunctionId() and PvpRank() take 0 to mean that no usable number was given, and stop.
int IntOrZero(std::string_view text) { return TryParseInt(text).value_or(0); }

// Every blank parts two numbers: two blanks in a row leave an empty part, which is no number.
List<int> Numbers(std::string_view text) {
    // The text "12 7 30" becomes 12, 7 and 30. The list is logged before it is returned, so
    // DialogList() and DialogArg() leave a trace of what they were given before they show
    // anything.
    List<int> numbers;
    for (const std::string& part : Split(text, ' ')) {
        numbers.Add(ParseInt(part));
    }
    Log::Info(DebugUtils::ToDebuggingStr(numbers));
    return numbers;
}

// Sends a request of the command's own and writes how it ended; a lost reply ends the wait.
Task<> SendAndLog(AnyMessage message, MsgId expected) {
    MessageProcessor& sender = ServerConnector::SendToGameSvr(message, true);
    std::string outcome;
    // A failure is turned into the text that is logged instead of being passed on, so to the
    // caller a failed request and an answered one both end normally. An empty reply gives an empty
    // line.
    try {
        const AnyMessage reply = co_await sender.WithPromise(expected);
        outcome = reply ? std::string(reply.Type().name) : std::string();
    } catch (...) {
        outcome = Describe(std::current_exception());
    }
    Log::Info(outcome);
}

const Ref<AccountInfo>& Account() {
    const Ref<AccountInfo>& account = SDKManager::accountInfo();
    // Throws rather than return null, so UserId() and GetAntiInfo() can read the account without a
    // test of their own.
    if (!account) {
        throw Error("There is no account before the first login");
    }
    return account;
}

// --- Information written to the log.

void UserId() { Log::Info(Account()->UserId); }

void TestBake() {
    // The bake really runs again, so the lookups are rebuilt as well as timed.
    Log::WallTime("{0}", DebugUtils::TimeMeasure([] { TabtoyLoaderExtension::Bake(); }));
}

void Ab(const std::string& bundleName) {
    Log::Info(AssetBundleManager::GetAssetBundleWrapper(bundleName)->ReportInfo());
}

void Bl() {
    List<std::string> names;
    for (const Handle<AssetBundleWrapper>& bundle : AssetBundleManager::GetLoadedBundleList()) {
        names.Add(bundle->BundleName);
    }
    Log::Info(DebugUtils::ToDebuggingStr(names));
}

void Svr() {
    const PlatformAPISetting& platform = PlatformAPISetting::Value();
    // A server that isn't known yet is written as null, so the rest of the line still reaches the
    // log.
    const auto server = [](const Ref<PlatformServerInfo>& info) {
        return info ? info->ToString() : std::string("null");
    };
    Log::Info("GameStart {0}",
              PropertyStr("AccountServer", server(platform.AccountServerInfo))
                  .And("LoginServer", server(platform.LoginServerInfo))
                  .And("ServerDescript", AppSettings::Value().CurrentPlatform.Descript)
                  .ToString());
    // The connect procedure's text shows the login message with its token and secret masked.
    Log::Info("gameSvr {0}", ServerConnector::GameSvrConnector().ToString());
}

void Bconf() {
    const Ref<BuildConfig> config = BuildConfig::LoadCurrentBuildConfig();
    Log::Info(config ? config->ToString() : std::string("no build configuration"));
}

void DeviceSummary() {
    Log::Info(DeviceEnvironment::GetSummary());
    // The further details come from another command, run as if it had been typed.
    Run("sysinfo");
}

// --- Switches and stored settings.

void PendingVersion() {
    // A stored 1 counts as on and whatever else as off, so a value of 0, or none yet, becomes 1
    // and a 1 becomes 0. The log line reads the setting back rather than repeat what was written.
    StoredSettings::SetInt("IsPendingVersion",
                           StoredSettings::GetInt("IsPendingVersion") == 1 ? 0 : 1);
    Log::Info(Truth(StoredSettings::GetInt("IsPendingVersion") == 1));
}

void CombineServer() {
    LoginManager::SetSkipPlateform(!LoginManager::skipPlateform());
    // Read back after the flip, so both log lines show the new state.
    const std::string value = Truth(LoginManager::skipPlateform());
    Log::Error("合服测试登录 开关：{0}", value);
    Log::Info(value);
}

// The index is read without the fallback to 0 that ChangePlatform() has.
void Changep(const std::string& index) { AppSettings::SelectPlatform(ParseInt(index)); }

// --- The hot-update scripts.

void TestHotShowUI() {
    // The window is known here by its name and not by a type, so its two texts go through
    // DynamicCall() instead of a Show() of its own.
    const Handle<WindowBase> window = UIManager::Instance().OpenWindowReturnWin("TestWindow");
    if (!window) {
        throw Error("The window TestWindow did not open");
    }
    window->DynamicCall({"234", "sad"});
}

void TestHotFinishUI() {
    // Looks for the window that TestHotShowUI() opened and doesn't open one, so it has to run
    // after that command.
    const Handle<WindowBase> window = UIManager::Instance().FindWindow("TestWindow");
    if (!window) {
        throw Error("The window TestWindow is not open");
    }
    window->FinishWindow();
}

// --- Scenes, battles and dialogs.

// The engine's own loading, in place of every open scene; the bundle that holds the scene is opened
// first, as for any scene of the build.
Task<> LoadSceneByName(std::string sceneName) {
    co_await AssetBundleManager::CacheAssetBundleAsync(
        AC_Scenes::Container()->GetBundleName(sceneName));
    Scenes::Load(sceneName, AssetBundleManager::SceneContent(sceneName));
}

// A battle scene that holds no battle in this build is not entered: it would leave the developer
// in an empty world, with no window and no way back.
Task<> EnterBattleScene(SceneDirector::SceneId scene) {
    // The bundle is cached first, the scene is then checked by name, and only then entered. A
    // refusal therefore leaves the developer in the scene where he was.
    const std::string name = AC_Scenes::ToStringQuick(scene);
    co_await AssetBundleManager::CacheAssetBundleAsync(AC_Scenes::Container()->GetBundleName(name));
    if (!UIUtils::SceneHoldsABattle(name)) {
        throw Error(Format("The scene {0} holds no battle in this build", name));
    }
    co_await SceneDirector::Instance().EnterScene(scene, false);
    Log::Info("666");
}

Task<> LoadBr() {
    if (!SceneDirector::Instance().IsInGameplayScene()) {
        Log::Error("请先进入战斗场景!");
        co_return;
    }
    // The recording is an asset of the battle catalogue whose bytes are a battle record in the
    // network's own encoding, so it plays without a request for one.
    const Ref<TextAsset> file = AC_Battle::GetAsset<TextAsset>(AC_Battle::Items::TestRecord);
    if (!file) {
        throw Error("The battle catalogue has no TestRecord");
    }
    co_await UIUtils::PlayBattleRecordAsTest(Decode<wire::BattleRecord>(file->bytes));
}

Task<> DialogList(std::string text) {
    // One dialog after another: the next waits until ShowDialog() has ended. An id without a row
    // ends the whole list, so of 5, 999 and 6 with no dialog 999, just 5 is shown.
    for (const int id : Numbers(text)) {
        const Ref<DialogDefine> row = TabtoyLoaderExtension::ToDialogDefine(id);
        if (!row) {
            throw Error(Format("There is no dialog {0}", id));
        }
        Log::Info(Dump(*row));
        co_await UIUtils::ShowDialog(id);
    }
}

void DialogArg(const std::string& text) {
    // The first number is the dialog and the rest are its arguments, passed on as texts: "12 3 4"
    // shows dialog 12 with "3" and "4".
    List<int> numbers = Numbers(text);
    const int id = numbers[0];
    numbers.RemoveAt(0);
    UIUtils::ShowDialog(id, 0, numbers.Select([](int n) { return std::to_string(n); }));
}

// The tutorial's battles are asked for outside a battle.
bool TutorialBattleRefused() {
    // True means refused, with the reason already in the log, so the callers have nothing left to
    // do but stop.
    if (SceneDirector::Instance().IsInGameplayScene()) {
        Log::Error("请在登陆界面执行此命令");
        return true;
    }
    return false;
}

Task<> Bt4() {
    if (TutorialBattleRefused()) {
        co_return;
    }
    // The story scene must be entered before its first part is played, so each step is waited for
    // in turn.
    co_await SceneDirector::Instance().EnterScene(SceneDirector::SceneId::GuideMap, true);
    co_await UIUtils::PlayIntroFirstScene();
    Log::Info("ToGuideScene_1");
}

void ServerTimeCommand(const std::string& text) {
    // Text that is no number counts as 0, and for 0 the line holds the server's clock alone,
    // without a span.
    const std::int64_t given = TryParseLong(text).value_or(0);
    const std::int64_t now = ServerConnector::GameSvrTime().ClientTimeMillisecond();
    std::string line =
        Format("{0}:{1}", now, DateTimeUtils::ToMilliDateTimeStrFormat(now, "yy/MM/dd HH:mm:ss"));
    if (given != 0) {
        // Saturated, so that a time however far off gives a span rather than an overflow.
        std::int64_t d = 0;
        // The builtin returns true when the difference doesn't fit. The sign of `given` then tells
        // which end was passed, because two numbers of the same sign can't overflow when
        // subtracted.
        if (__builtin_sub_overflow(given, now, &d)) {
            d = given < 0 ? std::numeric_limits<std::int64_t>::min()
                          : std::numeric_limits<std::int64_t>::max();
        }
        // The lowest 64-bit value has no positive counterpart, so negating it directly would
        // overflow. Adding 1 first and giving it back after the cast avoids that: for -5 it is
        // -(-4) + 1 = 5.
        const std::uint64_t magnitude =
            d < 0 ? static_cast<std::uint64_t>(-(d + 1)) + 1 : static_cast<std::uint64_t>(d);
        // Whole seconds, capped at what an int holds: a difference of -90500 has the magnitude
        // 90500 and gives 90. The sign is lost here but stays visible in the `d` printed before
        // the span.
        const int seconds = static_cast<int>(std::min<std::uint64_t>(
            magnitude / 1000, static_cast<std::uint64_t>(std::numeric_limits<int>::max())));
        line += Format(" {0}: {1}", d, UIUtils::ToTimespanFormatStrInShort(seconds, false));
    }
    Log::Info(line);
}

void DebugDeviceInfo() {
    // The values carry no labels, so their order tells them apart: model, name, kind of device,
    // graphics memory, render targets, memory and operating system, between two lines of dashes.
    const std::string rule(38, '-');
    Log::Info(rule);
    Log::Info(Device::Model());
    Log::Info(Device::Name());
    // The engine tells handhelds, consoles and desktops apart; this client runs on a desktop.
    Log::Info("Desktop");
    Log::Info("{0}", GraphicsDevice::Current().memoryMegabytes);
    Log::Info("{0}", GraphicsDevice::Current().supportedRenderTargetCount);
    Log::Info("{0}", Device::MemoryMegabytes());
    Log::Info(Device::OperatingSystem());
    Log::Info(rule);
}

// The accessor returns a reference, so the assignment changes the language manager's own switch.
void DebugLanguage() { LanguageManager::debugMod() = !LanguageManager::debugMod(); }

// 60 goes down to 30, and every other rate, not just 30, goes to 60.
void Hfr() { Time::SetTargetFrameRate(Time::TargetFrameRate() == 60 ? 30 : 60); }

void BloomWindow() {
    if (const auto window = UIManager::Instance().OpenWindow<BloomDebugWindow>(Unmasked)) {
        window->Show();
    }
}

// --- GM shortcuts and goods.

void AddRes() {
    // The types run without a gap from 10 to 16, so the loop sends seven lines, from "gm addres 10
    // 10000000" to "gm addres 16 10000000". A new type put between them in the enum would shift
    // the numbers that follow it.
    for (int type = RsGold; type <= RsIron; ++type) {
        Run(Format("gm addres {0} 10000000", type));
    }
}

Task<> Vip(std::string code) {
    // A player's build has no code, and refuses every one.
    if (DebugBuildSettings::VipCode.empty() || code != DebugBuildSettings::VipCode) {
        UIUtils::SimpleTips(Localized(Texts::ConsoleVipRefused), 0.6F, 1.2F);
        co_return;
    }
    Log::Info("vip");
    int sent = 0;
    // The loop walks a list of its own, because it pauses between frames and the configuration's
    // list need not stay the same in the meantime.
    for (const Ref<ItemDefine>& row : List(TabtoyLoader::Config().Item)) {
        // An item whose `addedMax` is 999 is added 999 times over; one with 500 or less is added
        // 10 times.
        Run(Format("gm additem {0} {1}", row->id, row->addedMax > 500 ? row->addedMax : 10));
        // Counts before it tests, so the pause comes after the 10th line, the 20th and so on, and
        // the whole item table isn't sent in a single frame.
        if (++sent % VipBatch == 0) {
            co_await Wait::NextFrame();
        }
    }
    // The resources follow at one line a frame, and with a far smaller amount than AddRes() asks
    // for.
    for (int type = RsGold; type <= RsIron; ++type) {
        Run(Format("gm addres {0} 10000", type));
        co_await Wait::NextFrame();
    }
}

Task<> BuildTreasure() {
    // Both ends are included: 63 items here and 9 in the loop below. With one line a frame the
    // command takes at least 72 frames.
    for (int id = 4006401; id <= 4006463; ++id) {
        Run(Format("gm additem {0} 10", id));
        co_await Wait::NextFrame();
    }
    for (int id = 4006501; id <= 4006509; ++id) {
        Run(Format("gm additem {0} 100000", id));
        co_await Wait::NextFrame();
    }
}

// --- The tutorial, the city and the arena.

Task<> Guide(std::string text) {
    const int id = IntOrZero(text);
    // Ends without a word in the log, both for 0 and for text that is no number.
    if (id == 0) {
        co_return;
    }
    // Sent directly to the server, not through the guide manager as JumpGuide() does it.
    co_await SendAndLog(wire::CS_SaveMustNewPlayer{.schedule = id},
                        wire::SC_SaveMustNewPlayer::Type.msgId);
}

Task<> CloseFunc(std::string text) {
    const int id = ParseInt(text);
    const std::int64_t mask = Manager<GuideManager>().eventId;
    Log::Info("eventId = {0}", mask);
    // Each function is one bit of the mask. The shift is kept within 64 places, so id 66 means the
    // same bit as id 2, and it is done on an unsigned 1.
    const auto bit = static_cast<std::int64_t>(std::uint64_t{1} << (id & 63));
    const std::int64_t temp = mask & bit;
    // With a mask of 13 and id 2 the bit is 4, it is set, and 9 is saved. With id 1 the bit is 2,
    // it is clear, and 13 stays. Subtracting is right just because the bit was found set.
    const std::int64_t saved = temp > 0 ? mask - bit : mask;
    Log::Info("eventId = {0} ; saveID = {1}  temp = {2} ; {3}", mask, saved, bit, temp);
    // The whole mask is sent, even when nothing changed in it. The guide manager's own `eventId`
    // is not touched here.
    co_await SendAndLog(wire::CS_SaveEventNewPlayer{.schedule = saved},
                        wire::SC_SaveEventNewPlayer::Type.msgId);
}

// A function's id, or the error that asks for one.
std::optional<int> FunctionId(std::string_view text) {
    const int id = IntOrZero(text);
    // Text that is no number arrives as 0 and is refused along with negative ids. The callers end
    // on the empty answer, since the error is already logged.
    if (id < 1) {
        Log::Error("输入正确功能Id");
        return std::nullopt;
    }
    return id;
}

Task<> OpenFunc(std::string text) {
    const std::optional<int> id = FunctionId(text);
    // The id is tested before it is read, and nothing is requested without one. When the guide
    // answers false, nothing is written.
    if (id && co_await Manager<GuideManager>().EventGuide(*id)) {
        Log::Info("Success");
    }
}

Task<> OpenGuide(std::string text) {
    const std::optional<int> id = FunctionId(text);
    if (!id) {
        co_return;
    }
    // The row is looked up here and handed over whole, so an unknown id is reported by number.
    // OpenGuideId() gives the bare id to the controller instead.
    const Ref<CityBtnUnlockData> row = TabtoyLoaderExtension::ToCityBtnUnlockData(*id);
    if (!row) {
        throw Error(Format("There is no button unlock {0}", *id));
    }
    co_await BtnUnlockController::Instance()->ExcuteGuideBtnUnlock(row);
    Log::Info("Success");
}

Task<> OpenGuideId(std::string text) {
    if (const std::optional<int> id = FunctionId(text)) {
        co_await BtnUnlockController::Instance()->ExcuteGuideBtnUnlock(*id);
        Log::Info("Success");
    }
}

Task<> StartGuideStep(std::string guideId, std::string stepId) {
    const int type = ParseInt(guideId);
    // Without a step the guide is started by its type alone; with one, the step is read as a
    // number too.
    if (stepId.empty()) {
        co_await UIUtils::StartGuideByType(type);
    } else {
        co_await UIUtils::StartGuideByTypeAndStepId(type, ParseInt(stepId));
    }
}

Task<> PvpRank(std::string text) {
    const int rank = IntOrZero(text);
    if (rank < 1) {
        Log::Error("输入正确名次");
        co_return;
    }
    // The count is shared by all runs and outlives each of them, which is how a chain of separate
    // runs knows its length.
    int& times = DebugConsoleSetup::Times();
    // The count is raised before it is compared: runs 1 to 199 send a request, and the 200th sets
    // the count back to 0 and ends the chain.
    if (++times >= PvpRankLimit) {
        times = 0;
        co_return;
    }
    const Ref<wire::SC_OpenPvpPanel> panel = co_await UIUtils::RequestPvpPanel();
    if (!panel) {
        co_return;
    }
    // The goal is an opponent of the wanted rank among the panel's targets. Once one is there the
    // count starts afresh for the next command; otherwise the panel is asked for again.
    if (panel->targets.Exists([&](const auto& target) { return target->rank == rank; })) {
        DebugConsoleSetup::Times() = 0;
        co_return;
    }
    // Not waited for: each request is a run of its own.
    PvpRank(std::move(text));
}

Task<> GetAntiInfo() {
    const PlatformApi::GetAntiInfo::Output reply =
        co_await PlatformInterface::GetAntiInfo(Account()->UserId);
    const PlatformApi::GetAntiInfo::AntiInfo& info = reply.antiInfo;
    PropertyStr text = PropertyStr("retCode", reply.retCode).And("retDes", reply.retDes);
    // Each of the three parts may be absent from the reply, so each is tested before it is read
    // and the line holds just those that came.
    if (info.antiTouristsInfo) {
        text = text.And("touristsEnable", info.antiTouristsInfo->touristsEnable)
                   .And("isTourists", info.antiTouristsInfo->isTourists);
    }
    if (info.antiUnderageInfo) {
        text = text.And("underageEnable", info.antiUnderageInfo->underageEnable)
                   .And("isBindIdCard", info.antiUnderageInfo->isBindIdCard)
                   .And("userId", info.antiUnderageInfo->userId);
    }
    if (info.antiPayInfo) {
        text = text.And("payAgeFlag", info.antiPayInfo->payAgeFlag);
    }
    LogSelfExtension::LogSelf(text.ToString());
}

Task<> PlaceBuildings(std::string pairs) {
    // Pairs are parted by a bar and their halves by a colon, land first: "120:1017|121:1018" puts
    // type 1017 on land 120 and then 1018 on land 121. Each building is waited for before the next
    // is begun.
    for (const auto& [land, type] : ParseExcelStringTool::GetIntVec2(pairs, '|', ':')) {
        co_await BuildingManager::BuildBuilding(land, type);
    }
}

Task<> JumpGuide() {
    int last = 0;
    for (const Ref<GuideGroupDefine>& row : List(TabtoyLoader::Config().GuideGroup)) {
        // The highest id is looked for, not the last row's, so the table's order doesn't matter:
        // 3, 9, 5 gives 9. An empty table gives 0.
        last = std::max(last, row->id);
    }
    // The answer is kept for the end. The reward, the upgrade and the buildings are asked for
    // whether or not the tutorial was saved as finished.
    const bool saved = co_await Manager<GuideManager>().MustGuide(last);
    co_await Manager<GuideManager>().GetGuideReward();
    co_await Manager<BuildingManager>().Request_UseGoldUpdagerBuilding(101);
    co_await PlaceBuildings("120:1017|121:1018|122:1019|119:1016");
    if (saved) {
        // Comes last, after the requests above have been waited for, because the logout ends the
        // session they need. If the tutorial wasn't saved, the lord stays logged in and sees no
        // tip.
        UIUtils::SimpleTips(Localized(Texts::ConsoleTutorialSkipped), 0.6F, 1.2F);
        co_await LoginManager::Logout();
    }
}

void ResetFirstOpen() {
    // Uses the lookup that may find no manager, so that running the command too early gives a
    // clear error. The lord is tested apart, as the manager can exist before he does.
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    if (!player || !player->mPlayerData()) {
        throw Error("There is no lord before the login");
    }
    // Part of both keys, so for lord 77 the settings that end in _77 are reset and those of other
    // lords on the same device are kept.
    const std::int64_t id = player->mPlayerData()->id;
    StoredSettings::SetInt(Format("LastAutoShowFirstActivityWindowTime_{0}", id), 0);
    StoredSettings::SetInt(Format("1LastAutoShowFirstChargeWindowTime_{0}", id), 0);
}

void ChangePlatform(const std::string& guideId) {
    // Text that is no number selects index 0, and the log line shows the index that was really
    // used.
    const int index = IntOrZero(guideId);
    AppSettings::SelectPlatform(index);
    Log::Info("set platform {0} enable!", index);
}

// --- The table's rows.

// An asynchronous command runs on after its line; what fails it later is written under its name,
// as the failure of one that ends at once is.
template <class T>
Task<> RunOn(std::string name, Task<T> task) {
    // The commands drop the task this returns, so a failure not caught here would have nobody left
    // to report it. The name and the task are taken by value, because both must last beyond the
    // line that started them.
    try {
        co_await task;
    } catch (...) {
        Log::Exception(name, std::current_exception());
    }
}

ConsoleCommand Plain(std::string name, int info, bool preset, void (*run)()) {
    // The two zeros say that the command takes no words, which is why the list it is given goes
    // unread. `run` is a plain function pointer, so a lambda passed here can't capture anything.
    return {
        std::move(name), {info, preset, false}, 0, 0, [run](const List<std::string>&) { run(); }};
}

ConsoleCommand WithText(std::string name, int info, bool listString,
                        void (*run)(const std::string&)) {
    // Exactly one text is taken, so words[0] can be read without a test. `listString` is set where
    // that text may hold blanks, as for gm and dialoglist. These commands aren't preset, since a
    // button has no text to give.
    return {
        std::move(name), {info, false, listString}, 1, 1, [run](const List<std::string>& words) {
            run(words[0]);
        }};
}

ConsoleCommand Async(std::string name, int info, bool preset, Task<> (*run)()) {
    // The name is copied and not moved as in Plain(). A braced list is evaluated from left to
    // right, so a move would leave the lambda an empty name to report failures under.
    return {name, {info, preset, false}, 0, 0, [run, name](const List<std::string>&) {
                RunOn(name, run());
            }};
}

ConsoleCommand AsyncText(std::string name, int info, bool listString, Task<> (*run)(std::string)) {
    return {name, {info, false, listString}, 1, 1, [run, name](const List<std::string>& words) {
                // `run` takes its text by value, so the task owns a copy and doesn't depend on the
                // console's list of words after its first wait.
                RunOn(name, run(words[0]));
            }};
}

ConsoleCommand SceneSwitch(std::string name, int info, SceneDirector::SceneId scene) {
    // A scene that EnterBattleScene() refuses throws inside the task, so RunOn() logs it under
    // this command's name.
    return {name, {info, true, false}, 0, 0, [scene, name](const List<std::string>&) {
                RunOn(name, EnterBattleScene(scene));
            }};
}

// A preset button that runs one fixed line.
ConsoleCommand Line(std::string name, int info, std::string line) {
    return {std::move(name),
            {info, true, false},
            0,
            0,
            [line = std::move(line)](const List<std::string>&) { Run(line); }};
}

ConsoleCommand GraphicLevelSwitch(std::string name, int info, GraphicLevel level) {
    return {std::move(name), {info, true, false}, 0, 0, [level](const List<std::string>&) {
                GameSettingManager::GetInstance().SetGraphic(level);
            }};
}

// The tutorial's battles, each refused in a battle scene.
ConsoleCommand TutorialBattle(std::string name, int info, Task<bool> (*play)()) {
    return {name, {info, true, false}, 0, 0, [play, name](const List<std::string>&) {
                // Tested at each press and before play() is called, since calling it is what
                // starts the battle. Whether the battle was won or lost, its bool result is
                // dropped by RunOn().
                if (!TutorialBattleRefused()) {
                    RunOn(name, play());
                }
            }};
}

void CallScript(std::string_view type, std::string_view method, const List<Any>& arguments = {}) {
    // Type and method are looked up by name when the command runs, so the compiler won't notice if
    // a script renames one of them.
    ScriptHost::Invoke(type, method, arguments);
}

}  // namespace

const List<ConsoleCommand>& DebugConsoleSetup::Commands() {
    using SceneId = SceneDirector::SceneId;
    // Built on the first call, and every caller gets a reference to this same list. Moving an
    // entry moves its button.
    static const List<ConsoleCommand> commands{
        // The first group: what the client is, its switches, scenes, battles, dialogs and goods.
        Plain("UserId", Texts::ConsoleUserId, true, UserId),
        Plain("HighFPS", Texts::ConsoleHighFps, true, [] { Time::SetTargetFrameRate(60); }),
        Plain("TestHotConfig", Texts::ConsoleTestHotConfig, true,
              [] { CallScript("hot.HotApp", "TestJson"); }),
        Plain("TestHotMessage", Texts::ConsoleTestHotMessage, true,
              [] { CallScript("hot.HotApp", "TestMes"); }),
        Plain("TestHotShowUI", Texts::ConsoleTestHotShowUi, true, TestHotShowUI),
        Plain("TestHotFinishUI", Texts::ConsoleTestHotFinishUi, true, TestHotFinishUI),
        Plain("PrintNotInitCompleted", Texts::ConsoleNotInitManager, true,
              GameDocument::PrintNotInitCompleted),
        Plain("TestBake", Texts::ConsoleTestBake, true, TestBake),
        Plain("DeleteSettingData", Texts::ConsoleDeleteSettingData, true,
              [] { StoredSettings::DeleteAll(); }),
        Plain("UninstallConsole", Texts::ConsoleUninstall, true,
              [] { DebugConsole::GetInstance().UninstallConsole(); }),
        Plain("pending_version", Texts::ConsolePendingVersion, true, PendingVersion),
        Plain("CombineServer", Texts::ConsoleCombineServer, true, CombineServer),
        WithText("ab", Texts::ConsoleBundleState, false, Ab),
        WithText("br", Texts::ConsoleBattleRecord, false,
                 [](const std::string& recordName) { UIUtils::PlayBattleRecord(recordName); }),
        Plain("bl", Texts::ConsoleLoadedBundles, false, Bl),
        Plain("ccp", Texts::ConsoleReconnectEstimate, false,
              [] {
                  Log::Info(
                      Truth(ServerConnector::GameSvrConnector().AddAndEstimateShouldReconnect()));
              }),
        WithText("sd", Texts::ConsoleSevenDayGoals, false,
                 [](const std::string& d) { UIUtils::OpenWeeklyGoalWindowByDay(ParseInt(d)); }),
        Plain("netclose", Texts::ConsoleNetClose, true, [] { ServerConnector::Close(); }),
        Plain("netconnect", Texts::ConsoleNetConnect, true,
              [] { ServerConnector::GameSvrConnector().StartConnect(); }),
        Plain("resetcg", Texts::ConsoleResetCg, true, [] { StoredSettings::SetInt("r47_cg", 0); }),
        AsyncText("dialoglist", Texts::ConsoleTestDialog, true, DialogList),
        WithText("dialogarg", Texts::ConsoleTestDialog, true, DialogArg),
        WithText("changep", Texts::ConsoleChangePlatformIndex, false, Changep),
        Plain("bconf", Texts::ConsoleBuildConfig, true, Bconf),
        Plain("svr", Texts::ConsoleServerState, true, Svr),
        Plain("device", Texts::ConsoleDeviceInfo, true, DeviceSummary),
        AsyncText("gm", Texts::ConsoleGmCommand, true, DebugConsoleSetup::gm),
        WithText("hot", Texts::ConsoleHotCommand, true,
                 [](const std::string& cmd) {
                     // All that follows the command's name goes to the script as a single
                     // argument; splitting it is left to the script.
                     CallScript("hot.HotTestInvoke", "HotCmd", {ToAny(cmd)});
                 }),
        AsyncText("scene", Texts::ConsoleSwitchScene, false, LoadSceneByName),
        SceneSwitch("gameplay1", Texts::ConsoleBattleSceneUsual, SceneId::Gameplay3D),
        SceneSwitch("gameplay2", Texts::ConsoleBattleSceneSnow, SceneId::GameplaySnow),
        SceneSwitch("gameplay3", Texts::ConsoleBattleSceneDesert, SceneId::Gameplay_shachang),
        Async("loadbr", Texts::ConsoleLoadBattleRecord, true, LoadBr),
        Plain("resetb", Texts::ConsoleResetBattle, true, UIUtils::ResetBattle),
        AsyncText("guide", Texts::ConsoleGuide, false, Guide),
        AsyncText("vip", Texts::ConsoleVip, false, Vip),
        Plain("addres", Texts::ConsoleAddResources, true, AddRes),
        Plain("blogin", Texts::ConsoleLoginAgain, true, [] { LoginManager::Logout(); }),
        WithText(
            "build", Texts::ConsoleBuildLevel, false,
            [](const std::string& level) { Run(Format("gm buildlv 0 {0}", ParseInt(level))); }),

        // The second group: the battle's view, graphics, scenes, the tutorial, the city and the
        // account.
        Plain("shake", Texts::ConsoleCameraShake, false,
              [] {
                  Log::Info("ShakeC");
                  UIUtils::ShakeBattleCamera();
              }),
        Plain("bloom", Texts::ConsoleBloomSwitch, false,
              [] { BloomBhv::SetIsEnable(!BloomBhv::IsEnable()); }),
        Plain("scd", Texts::ConsoleScreenCopySwitch, false, UIUtils::FlipBattleScreenCopy),
        Plain("bw", Texts::ConsoleBloomWindow, false, BloomWindow),
        Plain("hfr", Texts::ConsoleFrameRateMode, false, Hfr),
        Plain("weather", Texts::ConsoleRandomWeather, true, UIUtils::RedrawBattleGraphics),
        GraphicLevelSwitch("hvb", Texts::ConsoleHighGraphics, GraphicLevel::High),
        GraphicLevelSwitch("mvb", Texts::ConsoleMiddleGraphics, GraphicLevel::Middle),
        GraphicLevelSwitch("lvb", Texts::ConsoleLowGraphics, GraphicLevel::Low),
        TutorialBattle("bt", Texts::ConsoleTutorialBattle,
                       [] { return UIUtils::PlayTutorialBattle("", "", nullptr); }),
        TutorialBattle("bt1", Texts::ConsoleTutorialBattle1,
                       [] { return UIUtils::PlayFirstTutorialBattle(nullptr); }),
        TutorialBattle("bt2", Texts::ConsoleTutorialBattleZhaoYun,
                       [] { return UIUtils::PlayResourceTutorialBattle(nullptr); }),
        Async("bt4", Texts::ConsoleTutorialScene, true, Bt4),
        Plain("scopyd", Texts::ConsoleScreenCopyDebug, false, UIUtils::FlipBattleScreenCopy),
        Line("BuildLv10", Texts::ConsoleBuildLv10, "gm buildlv 0 10"),
        Line("AddSold10000", Texts::ConsoleAddSoldiers, "gm addsold 10000"),
        Line("AddAllHero", Texts::ConsoleAddHeroes, "gm autoteam 1"),
        Line("WarTowerAutoFight", Texts::ConsoleWarTowerFight, "gm prison wtgo"),
        Plain("WarTowerAutoFightAndAddSoldier", Texts::ConsoleWarTowerFightAndSoldiers, true,
              [] {
                  // The same two lines as AddAllHero and WarTowerAutoFight, in the order the fight
                  // needs: first the team, then the tower. The second is sent without waiting for
                  // an answer to the first.
                  Run("gm autoteam 1");
                  Run("gm prison wtgo");
              }),
        Async("JumpGuide", Texts::ConsoleSkipTutorial, true, JumpGuide),
        Line("COmpleteCurrentQuests", Texts::ConsoleCompleteQuests, "gm quests"),
        Async("BuildTreasure", Texts::ConsoleTreasureMaterials, true, BuildTreasure),
        Plain("EnterGuideScene", Texts::ConsoleStoryScene, true,
              [] { SceneDirector::Instance().EnterScene(SceneId::GuideMap, true); }),
        AsyncText("openfunc", Texts::ConsoleOpenFunction, false, OpenFunc),
        AsyncText("openguide", Texts::ConsoleRed, false, OpenGuide),
        AsyncText("openguideid", Texts::ConsoleRed, false, OpenGuideId),
        AsyncText("pvprank", Texts::ConsolePvpRank, false, PvpRank),
        WithText("servertime", Texts::ConsoleServerTime, false, ServerTimeCommand),
        Async("GetAntiInfo", Texts::ConsoleAntiAddiction, true, GetAntiInfo),
        AsyncText("closefunc", Texts::ConsoleCloseFunction, false, CloseFunc),
        {"startguidestep",
         {Texts::ConsoleCloseFunction, false, false},
         2,
         2,
         [](const List<std::string>& words) {
             // Written out because the helpers above pass on one text at most. The words are
             // copied into the task's own parameters.
             StartGuideStep(words[0], words.Count() > 1 ? words[1] : std::string());
         }},
        WithText("startguide", Texts::ConsoleCloseFunction, false,
                 [](const std::string& guideId) { UIUtils::StartGuideByType(ParseInt(guideId)); }),
        Plain("debugLanguage", Texts::ConsoleDebugLanguage, true, DebugLanguage),
        Async("UnlockBuildTest", Texts::ConsoleUnlockTest, true,
              [] { return PlaceBuildings("119:1016|120:1017|121:1018|122:1019"); }),
        {"resetfirstopen",
         {Texts::ConsoleResetFirstOpen, false, true},
         0,
         0,
         [](const List<std::string>&) { ResetFirstOpen(); }},
        WithText("changeplatform", Texts::ConsoleChangePlatform, true, ChangePlatform),
        Plain("EnterHeroesWarMap", Texts::ConsoleHeroesWarMap, true,
              [] { SceneDirector::Instance().EnterScene(std::string("VantorWarMap"), true); }),
        Plain("DebugDeviceInfo", Texts::ConsoleDebugDeviceInfo, true, DebugDeviceInfo),
    };
    return commands;
}

}  // namespace r47
