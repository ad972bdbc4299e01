// Nothing is kept that should go: signing out and in again, opening and closing each window of the
// gallery, and entering and leaving each scene of the director's catalogue, leave as many objects
// and coroutine frames alive as the round before. The first round warms what is cached by design
// (closed windows, pools at their minimum, loaded assets); later rounds are compared with it. The
// windows come from the gallery and the scenes from their catalogue, so a new one comes under this
// by itself.
//
// The short run is a few rounds. For the long one:
//
//     R47_LEAK_ROUNDS=20 build/asan/bin/client_tests --gtest_filter='*Leak*'
#include <cstdlib>

#include "app/app_settings.h"
#include "app/scene_director.h"
#include "bundles/asset_bundle_manager.h"
#include "core/audio_manager.h"
#include "devtools/gallery/gallery.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scenes.h"
#include "engine/script/interpreter.h"
#include "engine/script/script_host.h"
#include "game/common/faces/battle.h"
#include "net/wire/battle.h"
#include "platform/login/login_manager.h"
#include "tests/support/client/client_test.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

constexpr const char* ShownOnce =
    "the notice board shows when the server screen is made, once a run, and the entry waits for it";

// Windows that are known to keep something, or cannot be opened twice, with the reason; the run
// leaves them out.
const Dict<std::string, std::string> LeftOut = {
    {"NoticeBoardWindow", ShownOnce},
    {"ServerWindow", ShownOnce},
    {"ServerWindow_Terms", ShownOnce},
    {"ServerListView", ShownOnce},
    {"MainCityWindow_Harvest", "a harvest empties the quarry, whose sign comes back only in time"},
};

// Entries whose round spends what the stand-in gives the sample lord only so often, with the rounds
// that it lasts and the reason; a longer run plays them no more than that.
const Dict<std::string, std::pair<int, std::string>> Spending = {
    {"ChanlelengeWindow", {3, "each round sweeps the first stage, which has three tries left"}},
    {"OfficialPartyGainItemWindow",
     {3, "each round congratulates an official, as a lord may three times a day"}},
    {"DailyActivityWindow_FastHorseRunning",
     {10, "the race closes five minutes after its start, and a round takes some twenty seconds"}},
};

// Signed out, what the last session began ends within a time: a reply's time-out, and the pings,
// which notice the loss at the next one.
void SettleAfterSigningOut() {
    Pilot::Expect("LoginWindow/loginBtn");
    Pilot::Wait(std::max(AppSettings::Value().MsgTimeOutConfig, AppSettings::Value().PingInternal) +
                1);
}

// Sounds of one round that still play in the next would be counted with it.
void SettleSounds() {
    Pilot::WaitUntil(
        [] {
            return !Scenes::FindComponents<AudioSource>().Exists(
                [](const Handle<AudioSource>& source) {
                    return !source->loop && source->IsPlaying();
                });
        },
        "the sounds to end", 60);
}

int Rounds() {
    const char* value = std::getenv("R47_LEAK_ROUNDS");
    return std::max(2, value && *value ? std::atoi(value) : 3);
}

// The rounds of a gallery's entry: those asked for, or fewer where its sample runs out.
int RoundsOf(const std::string& name) {
    const auto* spent = Spending.Find(name);
    return spent ? std::min(Rounds(), spent->first) : Rounds();
}

// The effects channel keeps as many players as have ever sounded at once, by design, and each its
// last clip. A window opened anew has its buttons click from its second frame on, and a cached one
// at once, so a later round may sound more at once than the first: the players and their clips,
// with what reads each clip's file, are not counted.
int SoundObjects() {
    if (!AudioManager::IsInited()) {
        return 0;
    }
    const List<Handle<AudioSource>> players =
        AudioManager::GetAudioListener()->node()->GetComponents<AudioSource>();
    HashSet<const Object*> held;
    for (const Handle<AudioSource>& player : players) {
        if (const Ref<AudioClip>& clip = player->clip()) {
            held.Add(clip.Get());
            if (clip->File()) {
                held.Add(clip->File().Get());
            }
        }
    }
    return players.Count() + static_cast<int>(held.Count());
}

struct Census {
    int objects = Object::LiveCount() - SoundObjects();
    int frames = Tasks::LiveFrames();

    // Fewer is no leak: the first round may have held what it was only starting, and let go later.
    bool IsWithin(const Census& other) const {
        return objects <= other.objects && frames <= other.frames;
    }
};

std::ostream& operator<<(std::ostream& out, const Census& census) {
    return out << census.objects << " objects and " << census.frames << " coroutine frames";
}

// What a script lets go of is freed when its collector comes round to it, in its own time: a
// window of a script closed in one round would be counted in the next.
void CollectScripts() {
    if (HasAppState<Interpreter>()) {
        ScriptHost::Run("collect", "collectgarbage()");
    }
}

// Runs the round as often as asked, and expects none after the first to end above where it did.
// The sandbox's record of the requests is cleared, since it is the test's and not the client's.
void ExpectNoGrowth(const std::function<void()>& round, int rounds = Rounds()) {
    const auto play = [&] {
        round();
        SettleSounds();
        CollectScripts();
        Stage::Server().received.Clear();
    };
    play();
    const Census warm;
    for (int n = 2; n <= rounds; ++n) {
        play();
        const Census now;
        EXPECT_TRUE(now.IsWithin(warm))
            << "after round " << n << ": " << now << ", against " << warm << " after the first";
    }
}

// The windows open and enabled, from the bottom up.
List<Handle<WindowBase>> ShownWindows() {
    return Scenes::FindComponents<WindowBase>().Where(
        [](const Handle<WindowBase>& window) { return window->IsActiveAndEnabled(); });
}

bool IsWindowClass(const std::string& name) {
    const TypeInfo* type = TypeRegistry::Find(name);
    return type && type->IsA(*TypeRegistry::Find(typeid(WindowBase)));
}

// The entries that show a window: named after its class, with or without a suffix for a state.
std::vector<std::string> WindowEntries() {
    std::vector<std::string> names;
    for (const std::string& name : Gallery::Names()) {
        if (!LeftOut.ContainsKey(name) && IsWindowClass(name.substr(0, name.find('_')))) {
            names.push_back(name);
        }
    }
    return names;
}

struct Leak : testing::TestWithParam<std::string> {};

TEST_P(Leak, AWindowOpenedAndClosedAgainKeepsNothing) {
    const std::string& name = GetParam();
    Gallery::Prepare(name, TestFolder());
    Pilot::Wait(10);
    // The entries of the started client begin each round at the sign-in, the first one too.
    const bool started = Gallery::SettingOf(name) != Gallery::Setting::Stage;
    if (started && !SceneDirector::Instance().IsInLoginScene()) {
        LoginManager::Logout();
        SettleAfterSigningOut();
    }
    const Handle<Node> samples = UICanvasRoot::Instance()->StaticUI;
    const auto round = [&] {
        Gallery::EnterScene(name);
        const List<Handle<WindowBase>> before = ShownWindows();
        const List<Ref<Node>> placed = samples->Children();
        Gallery::Show(name);
        const List<Handle<WindowBase>> opened =
            ShownWindows().Where([&](const auto& window) { return !before.Contains(window); });
        for (int n = opened.Count() - 1; n >= 0; --n) {
            if (opened[n]) {
                opened[n]->FinishWindow();
            }
        }
        // What the entry placed to open its window from is the entry's.
        for (const Ref<Node>& sample : List<Ref<Node>>(samples->Children())) {
            if (!placed.Contains(sample)) {
                Destroy(sample);
            }
        }
        if (started && !SceneDirector::Instance().IsInLoginScene()) {
            LoginManager::Logout();
            SettleAfterSigningOut();
        }
        Pilot::Wait(1);
    };
    ExpectNoGrowth(round, RoundsOf(name));
}

INSTANTIATE_TEST_SUITE_P(Gallery, Leak, testing::ValuesIn(WindowEntries()),
                         [](const auto& info) { return info.param; });

struct LoginLeak : ClientTest {};

TEST_F(LoginLeak, SigningOutAndInAgainKeepsNothing) {
    ExpectNoGrowth([] {
        ClientTest::EnterCity();
        Pilot::Wait(1);
        LoginManager::Logout();
        SettleAfterSigningOut();
    });
}

// What the server's timetable brings in a lord's first minutes stays, and would be counted with the
// round in which it came: rounds in one session begin after it.
void PassTheFirstMinutes() { Pilot::Wait(200); }

// Scenes that the walk below does not enter, with the reason.
const Dict<std::string, std::string> ScenesLeftOut = {
    {"GameStart", "the start-up's scene, loaded once a run: what it holds stays for the whole run"},
    {"Login", "its way in is the sign-out, and out the sign-in: LoginLeak takes that round"},
};

// Every scene that the director knows, from its catalogue, so that a new one comes under the walk
// by itself.
std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const std::string& name : AC_Scenes::EnumNames()) {
        if (!ScenesLeftOut.ContainsKey(name)) {
            names.push_back(name);
        }
    }
    return names;
}

struct SceneLeak : testing::TestWithParam<std::string> {};

// Entered by the director from the sample lord's city, as the features and the console's scene
// switches enter them, and left for the city again; the city itself from the world map.
TEST_P(SceneLeak, ASceneEnteredAndLeftAgainKeepsNothing) {
    using SceneId = SceneDirector::SceneId;
    const SceneId scene = AC_Scenes::ParseToScenesItemQuick(GetParam());
    LiveClient::Start({.data = TestFolder()});
    ClientTest::EnterCity();
    Pilot::Await(AssetBundleManager::CacheAssetBundleAsync(
        AC_Scenes::Container()->GetBundleName(GetParam())));
    if (SceneDirector::IsGameplayScene(scene) && !UIUtils::SceneHoldsABattle(GetParam())) {
        // A field of the catalogue that this build has not filled says so as it is entered.
        TestLog::ExpectError("The battle's scene has no battle in it");
    }
    PassTheFirstMinutes();
    const SceneId home = SceneDirector::IsCityScene(scene) ? SceneId::WorldMap : SceneId::MyCity;
    SceneDirector& director = SceneDirector::Instance();
    Pilot::Await(director.EnterScene(home));
    Pilot::Wait(2);
    ExpectNoGrowth([&] {
        Pilot::Await(director.EnterScene(scene));
        EXPECT_EQ(director.CurrentScene(), scene);
        Pilot::Wait(3);
        Pilot::Await(director.EnterScene(home));
        EXPECT_EQ(director.CurrentScene(), home);
        Pilot::Wait(2);
    });
}

// A live battle, as the server announces one, fought to its end and left by the end window's tap
// for the city: the round that the bare field above does not play. Each round's battle has the
// same id, which the server fights anew, so that what it keeps of the battles is not counted.
TEST(BattleLeak, ALiveBattleFoughtToItsEndKeepsNothing) {
    LiveClient::Start({.data = TestFolder()});
    ClientTest::EnterCity();
    PassTheFirstMinutes();
    ExpectNoGrowth([&] {
        LiveClient::Servers().game->Push(wire::SC_ReadyJoinBattle{
            .id = 7,
            .preview = Share(wire::BattlePreview{.heroes = {1003, 1004}, .soldiers = {101, 102}}),
            .battleType = 1});
        Pilot::Expect("GameplayHud/mine/name");
        Pilot::Wait(65);
        Pilot::Expect("GameEndWindow/tap");
        Pilot::Tap("GameEndWindow");
        Pilot::Expect("MyCityUIInterface");
        Pilot::Wait(2);
    });
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneLeak, testing::ValuesIn(SceneNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace r47
