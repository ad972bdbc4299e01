// A server that sends rubbish: the signed-in client, with windows open, receives every message type
// that a server may send, empty and filled at random, and frames that are no message at all. Errors
// may be logged, but the client neither crashes nor hangs, and signing out and in again gives a
// working city. The types come from the registry, so a new message comes under this by itself.
//
// The short run is a few rounds from a fixed seed. For a long one:
//
//     R47_HOSTILE_ROUNDS=200 R47_HOSTILE_SEED=7 build/asan/bin/client_tests \
//         --gtest_filter='HostileServer*'
//
// The rounds send every type empty, then at the integers' edges, then with a list of 20,000 (in a
// short run to a sample of the types), then filled at random; a run over the loopback socket sends
// the same, as the sandbox's servers on sockets take it. A run more than four rounds long sends
// the long lists to every type, also in the battle, on the intro map and over the socket.
//
// R47_HOSTILE_ERRORS=1 prints the errors that were logged, and R47_HOSTILE_TRACE=1 each exception
// that was caught while a message was handled, with that message. R47_HOSTILE_WINDOWS=N opens the
// N-th set of windows first: 0 the world map with the invasion and its counter-attack's map, 1 the
// three-camp war's map with the rallies and convoys over it, 2 the war board and the scenario's map
// placed over the city, 3 the harem's house, 4 the arena and the ranking board, 5 a scenario's own
// scene, entered from its start button.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <random>

#include "app/scene_director.h"
#include "client/game_quit.h"
#include "config/config_facade.h"
#include "config/tabtoy_loader.h"
#include "devtools/drive/selector.h"
#include "engine/host/settings.h"
#include "engine/input/event_system.h"
#include "engine/scene/application.h"
#include "game/army/drill_ground/drill_ground_window.h"
#include "game/army/windows/science_window.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/campaign/break/windows/break_through_window.h"
#include "game/campaign/map/scenario_battle_fight.h"
#include "game/campaign/map/scenario_battle_main.h"
#include "game/campaign/map/scenario_map_manager.h"
#include "game/campaign/map/scenario_map_windows.h"
#include "game/campaign/scenario_battle_manager.h"
#include "game/campaign/windows/scenario_battle_window.h"
#include "game/campaign/windows/scenario_difficult_window.h"
#include "game/campaign/windows/scenario_rank_window.h"
#include "game/common/army/army_formation.h"
#include "game/common/faces/army.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/faces/battle.h"
#include "game/common/faces/escort.h"
#include "game/common/faces/main_city.h"
#include "game/common/faces/pvp.h"
#include "game/common/facts.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/common/pvp/mass_manager.h"
#include "game/common/world/map/army_itinerary.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/debug/console/console_log.h"
#include "game/debug/console/debug_console.h"
#include "game/escort/windows/escort_window.h"
#include "game/harem/harem_function.h"
#include "game/harem/windows/harem_beauty_window.h"
#include "game/harem/windows/harem_find_window.h"
#include "game/heroes/windows/hero2_window.h"
#include "game/heroes/windows/hero_party_window.h"
#include "game/invasion/foreign_manager.h"
#include "game/invasion/windows/enemy_map_window.h"
#include "game/mail/windows/mail_window.h"
#include "game/player/windows/game_setting_window.h"
#include "game/player/windows/player_detail_window.h"
#include "game/pvp/arena/pvp_manager.h"
#include "game/pvp/arena/ranking/ranking_board.h"
#include "game/pvp/arena/windows/pvp_window.h"
#include "game/tutorial/dialog_manager.h"
#include "game/tutorial/windows/guide_book_window.h"
#include "game/vantor/season/heroes_war_strategy_window.h"
#include "game/vantor/season/heroes_war_task_window.h"
#include "game/vantor/season/heroes_war_window.h"
#include "game/vantor/season/vantor_army_formation_window.h"
#include "game/vantor/season/vantor_cure_window.h"
#include "game/warboard/board/war_map_window.h"
#include "game/world/relic/relic_manager.h"
#include "game/world/world_map_control.h"
#include "net/codec.h"
#include "net/field_access.h"
#include "net/frame.h"
#include "net/game_network_setting.h"
#include "net/message_hub.h"
#include "net/registered_ids.h"
#include "net/wire/army.h"
#include "net/wire/battle.h"
#include "net/wire/city.h"
#include "net/wire/common.h"
#include "net/wire/login.h"
#include "net/wire/scenario.h"
#include "net/wire/shop.h"
#include "net/wire/tutorial.h"
#include "net/wire/warboard.h"
#include "net/wire/worldmap.h"
#include "platform/login/login_manager.h"
#include "sandbox/features/army/army.h"
#include "tests/support/client/client_test.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/waiting_view.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

// Message types whose handling is known to fail, with the reason; the run leaves them out.
const Dict<std::string, std::string> LeftOut = {};

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// The ids of what a server sends, by ascending id, with or without a body.
List<MsgId> ServerMessageIds() {
    List<MsgId> ids;
    for (const RegisteredId& registered : RegisteredIds()) {
        const std::string name = MessageHub::MsgIdToString(registered.id);
        if ((name.starts_with("SC_") || name.starts_with("KC_")) && !LeftOut.ContainsKey(name)) {
            ids.Add(registered.id);
        }
    }
    return ids;
}

// Random records as a careless or malicious server would fill them.
class Rubbish {
public:
    // Now and then a number is one of `ids`, so that the rubbish reaches what a real id leads to.
    Rubbish(std::uint64_t seed, List<std::int64_t> ids) : random_(seed), ids_(std::move(ids)) {}

    int Below(int count) { return static_cast<int>(random_() % count); }

    // A record of the type with random values; sub-records are sometimes absent.
    AnyMessage Filled(const RecordType& type) {
        const AnyMessage message(type, type.Create());
        Fill(type, message.Data(), 0);
        return message;
    }

    // A record of the type whose numbers all stand at the integers' edges, with every sub-record
    // there down to `depth` and every list of one.
    AnyMessage AtTheEdges(const RecordType& type, int depth) {
        const AnyMessage message(type, type.Create());
        FillEdges(type, message.Data(), depth);
        return message;
    }

    // A record of the type whose list, the `which`-th of those that it has, is 20,000 long: of
    // small numbers, of short texts or of sub-records that hold one. None when it has no list.
    std::optional<AnyMessage> WithALongList(const RecordType& type, int which) {
        List<const RecordField*> lists;
        for (const RecordField& field : type.Fields()) {
            if (field.repeated) {
                lists.Add(&field);
            }
        }
        if (lists.IsEmpty()) {
            return std::nullopt;
        }
        const RecordField& field = *lists[which % lists.Count()];
        const AnyMessage message(type, type.Create());
        VisitKind(field.kind, [&]<class V>() {
            auto& list = field.In<List<V>>(message.Data());
            for (int n = 0; n < LongList; ++n) {
                list.Add(Small<V>(field.recordType));
            }
        });
        return message;
    }

    static constexpr int LongList = 20'000;

    // Bytes that are rarely a valid encoding.
    std::string Bytes() {
        std::string bytes(Below(4) == 0 ? 0 : 1 + Below(64), '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random_());
        }
        return bytes;
    }

    MsgId UnknownId() {
        for (;;) {
            const auto id = static_cast<MsgId>(random_());
            if (!FindRegisteredId(id)) {
                return id;
            }
        }
    }

private:
    void Fill(const RecordType& type, void* record, int depth) {
        for (const RecordField& field : type.Fields()) {
            if (Below(3) == 0) {
                continue;
            }
            VisitKind(field.kind, [&]<class V>() {
                if (!field.repeated) {
                    field.In<V>(record) = Value<V>(field, depth);
                    return;
                }
                const int count = depth >= 3       ? Below(2)
                                  : Below(16) == 0 ? 20 + Below(20)
                                                   : Below(5);
                for (int n = 0; n < count; ++n) {
                    V value = Value<V>(field, depth);
                    if constexpr (std::is_same_v<V, Ref<Object>>) {
                        // An element of a list is always there on the wire.
                        if (!value) {
                            value = field.recordType->Create();
                        }
                    }
                    field.In<List<V>>(record).Add(std::move(value));
                }
            });
        }
    }

    void FillEdges(const RecordType& type, void* record, int depth) {
        for (const RecordField& field : type.Fields()) {
            VisitKind(field.kind, [&]<class V>() {
                V value = Edge<V>(field, depth);
                if constexpr (std::is_same_v<V, Ref<Object>>) {
                    if (!value) {
                        if (!field.repeated) {
                            return;
                        }
                        value = field.recordType->Create();
                    }
                }
                if (field.repeated) {
                    field.In<List<V>>(record).Add(std::move(value));
                } else {
                    field.In<V>(record) = std::move(value);
                }
            });
        }
    }

    template <class V>
    V Edge(const RecordField& field, int depth) {
        if constexpr (std::is_same_v<V, Ref<Object>>) {
            if (depth <= 0) {
                return nullptr;
            }
            Ref<Object> box = field.recordType->Create();
            FillEdges(*field.recordType, RecordType::DataOf(box.Get()), depth - 1);
            return box;
        } else if constexpr (std::is_same_v<V, std::string>) {
            return Text(field.kind == FieldKind::Bytes);
        } else if constexpr (std::is_same_v<V, bool>) {
            return true;
        } else if constexpr (std::is_same_v<V, float>) {
            return Value<float>(field, depth);
        } else if constexpr (std::is_same_v<V, int>) {
            constexpr int Edges[] = {std::numeric_limits<int>::max(),
                                     std::numeric_limits<int>::min(), -1};
            return Edges[Below(std::size(Edges))];
        } else {
            constexpr std::int64_t Edges[] = {
                std::numeric_limits<std::int64_t>::max(),
                std::numeric_limits<std::int64_t>::min(),
                std::int64_t{std::numeric_limits<int>::max()} + 1,
                std::int64_t{std::numeric_limits<int>::min()} - 1,
                -1,
            };
            return Edges[Below(std::size(Edges))];
        }
    }

    // An element of a long list, kept small on the wire so that 20,000 fit in a frame.
    template <class V>
    V Small(const RecordType* recordType) {
        if constexpr (std::is_same_v<V, Ref<Object>>) {
            Ref<Object> box = recordType->Create();
            const RecordField& first = recordType->Fields()[0];
            if (!first.repeated && first.kind == FieldKind::Int32) {
                first.In<int>(RecordType::DataOf(box.Get())) = Below(100);
            }
            return box;
        } else if constexpr (std::is_same_v<V, std::string>) {
            return Below(2) == 0 ? "" : "a";
        } else if constexpr (std::is_same_v<V, bool>) {
            return Below(2) == 0;
        } else {
            return static_cast<V>(Below(100));
        }
    }

    template <class V>
    V Value(const RecordField& field, int depth) {
        if constexpr (std::is_same_v<V, Ref<Object>>) {
            if (depth >= 4 || Below(5) == 0) {
                return nullptr;
            }
            Ref<Object> box = field.recordType->Create();
            Fill(*field.recordType, RecordType::DataOf(box.Get()), depth + 1);
            return box;
        } else if constexpr (std::is_same_v<V, std::string>) {
            return Text(field.kind == FieldKind::Bytes);
        } else if constexpr (std::is_same_v<V, bool>) {
            return Below(2) == 0;
        } else if constexpr (std::is_same_v<V, float>) {
            constexpr float Odd[] = {0,
                                     -1,
                                     1e30F,
                                     -1e30F,
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
            return Below(2) == 0 ? Odd[Below(std::size(Odd))] : static_cast<float>(Number()) / 7;
        } else {
            return static_cast<V>(Number());
        }
    }

    // Small counts and indexes, ids of the tables and ids that no table has, negative and huge
    // numbers.
    std::int64_t Number() {
        constexpr std::int64_t Extremes[] = {
            std::numeric_limits<int>::max(),           std::numeric_limits<int>::min(),
            std::numeric_limits<std::int64_t>::max(),  std::numeric_limits<std::int64_t>::min(),
            std::numeric_limits<std::uint32_t>::max(), 1'000'000'000'000};
        switch (Below(10)) {
        case 0:
            return 0;
        case 1:
            return -1 - Below(3);
        case 2:
        case 3:
            return 1 + Below(12);
        case 4:
            return 1 + Below(200'000);
        case 5:
        case 6:
            return ids_.IsEmpty() ? 0 : ids_[Below(static_cast<int>(ids_.Count()))];
        case 7:
            return Extremes[Below(std::size(Extremes))];
        default:
            return static_cast<std::int64_t>(random_()) >> Below(64);
        }
    }

    std::string Text(bool bytes) {
        if (bytes) {
            return Bytes();
        }
        static const std::string Pieces[] = {"a",
                                             "Lü",
                                             "魏",
                                             "🐎",
                                             " ",
                                             "\n",
                                             "{0}",
                                             "{99}",
                                             "{",
                                             "}",
                                             "%s",
                                             "%n",
                                             "<color=red>",
                                             "[b]",
                                             "\\",
                                             "1,2;3|4",
                                             "-1",
                                             "\xff",
                                             "\xc3",
                                             "\xed\xa0\x80",
                                             "\xc0\xaf",
                                             "\x80",
                                             std::string(1, '\0')};
        std::string text;
        const int length = Below(20) == 0 ? 500 + Below(2000) : Below(6);
        for (int n = 0; n < length; ++n) {
            text += Pieces[Below(std::size(Pieces))];
        }
        return text;
    }

    std::mt19937_64 random_;
    List<std::int64_t> ids_;
};

// The first column of every row of every table, which is its id.
List<std::int64_t> TableIds() {
    List<std::int64_t> ids;
    for (const TableInfo& table : ConfigFacade::Tables()) {
        const RecordField& first = table.rowType->Fields()[0];
        for (const Ref<Object>& row : TabtoyLoader::Config().RowsOf(table)) {
            const void* data = RecordType::DataOf(row.Get());
            if (first.repeated) {
                continue;
            }
            if (first.kind == FieldKind::Int32) {
                ids.Add(first.In<int>(data));
            } else if (first.kind == FieldKind::Int64) {
                ids.Add(first.In<std::int64_t>(data));
            }
        }
    }
    return ids;
}

constexpr float Settling = 0.5F;
// The taps and waits that a new lord's tutorial may take, from its start to its end.
constexpr int TutorialSteps = 400;
// The war chapter whose board is open while the rubbish comes.
constexpr int FirstChapter = 10001;
// The tutorial's group whose last step saves the new lord's first army, and the team that it saves.
constexpr int TheArmysGroup = 20110;
constexpr int TheFirstTeam = 1;

struct HostileServerTest : ClientTest {
    HostileServerTest() { TestLog::AllowErrors(); }
    explicit HostileServerTest(const LiveClient::Options& options) : ClientTest(options) {
        TestLog::AllowErrors();
    }

    sandbox::GameServer& Server() { return *LiveClient::Servers().game; }

    void EnterCity() {
        ClientTest::EnterCity();
        Pilot::Wait(Settling);
    }

    // The server readies a battle of a type whose scene holds no battle: its scene starts loading.
    void ReadyABattleWithoutAScene() {
        Server().Push(wire::SC_ReadyJoinBattle{
            .id = 7,
            .preview = Share(wire::BattlePreview{.heroes = {1003}, .soldiers = {101}}),
            .battleType = 3});
    }

    // The city takes taps: its bag opens.
    static void ExpectTheCityAnswers() {
        Pilot::Tap("MainCityWindow/bagBtn");
        Pilot::Expect("BackPackWindow");
    }

    // A developer's client: the console over every screen and battle, with its overlays, its tags'
    // panel and a GM text that waits for its answer when the rubbish comes.
    static void SetUpTheConsole() {
        DebugConsole::GetInstance().SetupConsole();
        ConsoleLog::Show(" === \n 枪兵:1200  idle:1000  dep:200 all:1200\n ", "_");
        DebugConsole::ExecuteCommand("gm addres 10 1");
    }

    // What a player may have open when the rubbish comes; each entry into the city opens the next.
    void OpenWindows() {
        SetUpTheConsole();
        // A lord still on the raiders' coast finds its map again as he enters the city, and leaves
        // it with the back key, which asks first; a quit that the server refused leaves the map to
        // the key's next press. The windows open from the city.
        Pilot::Wait(Settling);
        if (UIManager::Instance().FindWindow<EnemyMapWindow>()) {
            Pilot::Back();
            Pilot::Tap(R"(MsgWindow/"Confirm")");
            Pilot::Wait(Settling);
            if (UIManager::Instance().FindWindow<EnemyMapWindow>()) {
                Pilot::Back();
            }
            Pilot::ExpectGone("EnemyMapWindow");
        }
        // A scenario that the server still runs is offered at the sign-in: gone on with where its
        // scene is wanted, and let go for this sign-in elsewhere.
        const Handle<ScenarioBattleManager> scenarios = FindManager<ScenarioBattleManager>();
        if (scenarios && scenarios->ReLoad) {
            Pilot::WaitUntil([&] { return Offered(ScenarioUnderWay) || !scenarios->ReLoad; },
                             "the offer of the scenario under way");
        }
        const bool offered = Offered(ScenarioUnderWay);
        const bool resumed = offered && entered % WindowSets == ScenarioSet;
        if (offered) {
            Pilot::Tap(resumed ? "MsgWindow/\"Confirm\"" : "MsgWindow/\"Cancel\"");
            Pilot::Wait(Settling);
        }
        switch (entered++ % WindowSets) {
        case 0:
            // Over the world map, whose own handlers hear the map's messages while it is shown.
            Pilot::Tap("MainCityWindow/worldBtn");
            Pilot::Expect("WorldMapUIWindow/position");
            ExpectTheCityAnswers();
            UIManager::Instance().OpenWindow<PlayerDetailWindow>();
            UIManager::Instance().OpenWindow<GameSettingWindow>(PopUp);
            // And one of the map's own windows, which reads what the server says of the ruins.
            if (const Handle<RelicManager> relics = FindManager<RelicManager>()) {
                relics->EnterRelicAsync();
                Pilot::Expect("RelicWindow");
            }
            // The invasion's window, as the map's quartermasters open it, and its counter-attack's
            // map, which follow the event's panels and the lands that the server pushes.
            UIManager::Instance().OpenWindowByStrAndParam("ForeignWindow");
            Pilot::Expect("ForeignWindow");
            if (!SendATeamOntoTheCoast()) {
                Server().Push(wire::SC_WKRepeat{.insId = 3});
                Pilot::Step(2);
                Manager<ForeignMnager>().needReconnect = false;
                UIUtils::BackToEnemyMapWindow(false);
            }
            Pilot::Expect("EnemyMapWindow");
            break;
        case 1:
            // The three-camp war's map, whose cities, labels and marches follow the cross server,
            // entered from the city's season button; the windows below open over it.
            Pilot::Tap("MainCityWindow/moreFold/opener");
            Pilot::Tap("MainCityWindow/moreFold/heroesWarBtn");
            Pilot::Tap("HeroesWarWindow/enterBtn");
            Pilot::Expect("VantorMain/bottom/quitBtn");
            // The match's windows that follow its word: a city's strategies, the task and the cure;
            // and the formation of the first army, which reads the heroes and soldiers that came.
            VantorArmyFormationWindow::OpenWindow(1);
            Pilot::Expect("VantorArmyFormationWindow");
            HeroesWarStrategyWindow::OpenWindow(1);
            Pilot::Expect("HeroesWarStrategyWindow");
            Pilot::Await(HeroesWarTaskWindow::OpenWindow());
            Pilot::Expect("HeroesWarTaskWindow");
            VantorCureWindow::OpenWindow();
            Pilot::Expect("VantorCureWindow");
            UIManager::Instance().OpenWindow<Hero2Window>()->Show(true);
            Pilot::Expect("Hero2Window");
            UIManager::Instance().OpenWindow<HeroPartyWindow>(PopUp);
            // The guild's war hall and a rally's detail, which follow what the server says of the
            // rallies, and the convoys, which follow the carts.
            Pilot::Await(UIUtils::OpenGangBattleWindow());
            Pilot::Expect("GangBattleWindow");
            OpenRally();
            UIManager::Instance().OpenWindow<EscortWindow>(PopUp);
            Pilot::Expect("EscortWindow");
            Pilot::Await(UIUtils::OpenGangEscortWindow());
            Pilot::Expect("GangEscortWindow");
            break;
        case 2:
            UIManager::Instance().OpenWindow<DrillGroundWindow>()->InitDefaultIdle();
            Pilot::Expect("DrillGroundWindow");
            // And a war chapter's board, whose playback takes the board's messages as they come.
            WarMapWindow::OpenChapter(FirstChapter, false);
            Pilot::Expect("WarMapWindow");
            OpenScenarioMap();
            // The scenarios' cards, a scenario's difficulties and the rankings, over the map.
            Pilot::Await(UIUtils::OpenScenarioBattleWindow());
            Pilot::Expect("ScenarioBattleWindow");
            ScenarioBattleDifficultWindow::OpenWindow(1,
                                                      Manager<ScenarioBattleManager>().panelData());
            UIManager::Instance().OpenWindow<ScenarioBattleRank>(PopUp)->ShowUI();
            Pilot::Expect("ScenarioBattleRank");
            // The harem's beauties and its searches, which follow what the server says of them.
            Pilot::Await(HaremBeautyWindow::AskAndOpenHarenBeauty(false, 0));
            Pilot::Expect("HaremBeautyWindow");
            UIManager::Instance().OpenWindow<HaremFindWindow>(PopUp)->DynamicCall({});
            Pilot::Expect("HaremFindWindow");
            break;

        case 3:
            // The harem's own scene, whose house, beauties and talk follow what the server says.
            Pilot::Await(HaremFunction::OpenHaremHouse(0, 0));
            Pilot::Expect("HaremMainWindow");
            break;
        case ScenarioSet:
            EnterTheScenario(resumed);
            break;
        default:
            UIUtils::GotoSoldierCamp();
            Pilot::Expect("SoldierCampWindow");
            UIManager::Instance().OpenWindow<ScienceWindow>()->ShowData();
            Pilot::Expect("ScienceWindow");
            // The arena, which shows every panel that comes, and a ranking board, which takes
            // every page.
            if (const Ref<wire::SC_OpenPvpPanel> panel =
                    Pilot::Await(Manager<PvpManager>().GetPvpPanel())) {
                UIManager::Instance().OpenWindow<PvpWindow>(PopUp)->ShowData(panel);
                Pilot::Expect("PvpWindow");
            }
            UIManager::Instance().OpenWindow<RankingBoard>(PopUp)->MainGate(nullptr);
            Pilot::Expect("RankingBoard");
            // The break-through's stages, whose open stage page takes every stage's data.
            UIManager::Instance().OpenWindow<BreakThroughWindow>(PopUp)->Show(-1);
            Pilot::Tap("BreakThroughWindow/page/points[0]");
            Pilot::Expect("BreakThroughWindow/StagePage/indexTxt");
            // The three-camp war's season, whose counts run to the ends that the server gives.
            Pilot::Await(HeroesWarWindow::Open());
            Pilot::Expect("HeroesWarWindow");
            OpenTutorialWindows();
            break;
        }
        Pilot::Wait(Settling);
    }

    // The windows that a run opens, by sets; the last is a scenario's own scene.
    static constexpr int WindowSets = 6;
    static constexpr int ScenarioSet = 5;
    static constexpr std::string_view ScenarioUnderWay = "MsgWindow/~\"still under way\"";

    // A question that stands on top, whose words are these.
    static bool Offered(std::string_view words) {
        return !Select(words).IsEmpty() && FindReachable("MsgWindow/ConfirmBtn");
    }

    static bool OnTheScenariosMap() {
        const SceneDirector& director = SceneDirector::Instance();
        return director.CurrentScene() == AC_Scenes::Items::PlotFightScene && !director.IsLoading();
    }

    // A scenario's own scene, as a player enters it: its card in the city's scenarios, its easy
    // level, the strongest five and the start, and on through its first lesson to the map where
    // the lord is ready. Where the city offered the one that the server still runs, he has gone
    // back into it.
    void EnterTheScenario(bool resumed) {
        if (!resumed) {
            Pilot::Tap("MainCityWindow/moreFold/opener");
            Pilot::Tap("MainCityWindow/scenarioBtn");
            StartTheFirstScenario();
        }
        Pilot::WaitUntil(&OnTheScenariosMap, "the scenario's scene");
        if (resumed) {
            // The scenario that the city offered may have run out on the server's clock meanwhile:
            // then its end shows on its map and leads back to its cards, where it starts afresh.
            Pilot::WaitUntil(
                [] {
                    return !Select("ScenarioBattleMain").IsEmpty() ||
                           !Select("PlotGameEndWindow/tap").IsEmpty();
                },
                "the scenario's map or its end");
            if (!Select("PlotGameEndWindow/tap").IsEmpty()) {
                Pilot::Wait(5);
                Pilot::Tap("@0.1,0.5");
                Pilot::ExpectGone("PlotGameEndWindow");
                StartTheFirstScenario();
                Pilot::WaitUntil(&OnTheScenariosMap, "the scenario's scene");
            }
        }
        for (int step = 0; PlayTheTutorial(); ++step) {
            if (step == TutorialSteps) {
                throw PilotError("the scenario's lesson does not end");
            }
            Pilot::Wait(1);
        }
        Pilot::Expect("ScenarioBattleMain");
    }

    // From the scenarios' cards: the first, its easy level, the strongest five and the start.
    static void StartTheFirstScenario() {
        Pilot::Tap("ScenarioBattleWindow/row/card[0]");
        Pilot::Tap("ScenarioBattleDifficultWindow/level[0]");
        Pilot::Tap("ScenarioBattleDifficultWindow/\"Start\"");
        Pilot::Tap("ScenarioBattleSelectArmyWindow/\"Strongest five\"");
        Pilot::Tap("ScenarioBattleSelectArmyWindow/\"Start\"");
    }

    // Where the stand-in's scenes come at once its raid stands at its counter-attack, which the
    // lord enters as a player does, from the invasion's window with a team of his; a lord already
    // on the coast goes back onto it the same way, for another action point. False elsewhere, or
    // when he has none left.
    bool SendATeamOntoTheCoast() {
        if (!Server().scenesAtOnce) {
            return false;
        }
        Pilot::Expect("ForeignWindow/attackTitle");
        if (!FindReachable("ForeignWindow/attack")) {
            return false;
        }
        Pilot::Tap("ForeignWindow/attack");
        for (int frame = 0; Select("MsgWindow").IsEmpty(); ++frame) {
            if (frame == 60) {
                return false;
            }
            Pilot::Step();
        }
        Pilot::Tap("MsgWindow/\"Confirm\"");
        Pilot::Tap("DrillGroundWindow/\"Auto deploy\"");
        Pilot::Wait(1);
        Pilot::Tap("DrillGroundWindow/confirm");
        Pilot::Tap("MsgWindow/\"Confirm\"");
        Pilot::Expect("EnemyMapWindow/energy");
        return true;
    }

    // The first scenario's map, its window and a city's battle over it, which follow every push of
    // the scenario that runs; placed over the city as the scenario's scene places them.
    void OpenScenarioMap() {
        Server().Push(
            wire::SC_PlotFightStart{.id = 1, .level = 1, .playerNpcId = 1, .playerGroup = 1});
        if (const Handle<Node> old = UICanvasRoot::Instance()->StaticUI->Find("scenarioMapRoot")) {
            ScenarioMapManager::Instance().UnloadScenario();
            Destroy(old);
        }
        const Handle<Node> root =
            Node::Create("scenarioMapRoot", UICanvasRoot::Instance()->StaticUI);
        root->Fill();
        ScenarioMapManager::Instance().LoadScenario("Scenario1", root,
                                                    root->AddComponent<BackgroundDrag>());
        ScenarioMapManager::Instance().InitScenarioMap();
        OpenScenarioBattleMain(false);
        Pilot::Expect("ScenarioBattleMain");
        OpenScenarioBattleFight(1102, false, 0);
        Pilot::Expect("ScenarioBattleFight");
    }

    // The tutorial's explanations and a story dialogue, which wait for taps that never come.
    static void OpenTutorialWindows() {
        Jumps::Open("ShowPPTTutorial", {.texts = {"2"}});
        Pilot::Expect("PPTTutorialWindow");
        const Handle<GuideBookWindow> book =
            UIManager::Instance().OpenWindow<GuideBookWindow>({.oldTop = OldTop::Keep});
        book->ShowPPT(2);
        book->PlayPPT();
        DialogManager::ShowDialog(1001, 0, std::nullopt);
        Pilot::Expect("DialogWindow/box");
    }

    // A new lord, as a guest: signed in for the first time, when he makes his lord, or again as
    // the same guest once the rubbish has signed him out. A new account's tutorial takes him on
    // from there by itself.
    static void SignInAsTheGuest(bool first = false) {
        Pilot::Tap("LoginWindow/touristBtn");
        // A guest is asked to bind his account where he has none yet, and whether he plays on as
        // the guest that he was.
        Pilot::WaitUntil(
            [] { return !Select("MsgWindow").IsEmpty() || !Select("NoticeBoardWindow").IsEmpty(); },
            "the question or the notice");
        if (!Select("MsgWindow").IsEmpty()) {
            Pilot::Tap("MsgWindow/ConfirmBtn");
        }
        Pilot::Tap("NoticeBoardWindow/\"Confirm\"");
        Pilot::Tap("ServerWindow/startBtn");
        const auto inTheGame = [] { return !SceneDirector::Instance().IsInLoginScene(); };
        // The name drawn for a new lord may be one that a lord made earlier in the run has taken:
        // as a player does, he draws another.
        for (int draw = 0; first; ++draw) {
            Pilot::Tap("CreateRoleWindow/startBtn");
            const auto taken = [] { return !Select(NameTaken).IsEmpty(); };
            Pilot::WaitUntil([&] { return inTheGame() || taken(); }, "the guest's first scene");
            if (inTheGame() || draw == NameDraws) {
                break;
            }
            Pilot::ExpectGone(NameTaken);
            Pilot::Tap("CreateRoleWindow/randomNameBtn");
        }
        Pilot::WaitUntil(inTheGame, "the guest's first scene");
    }

    static constexpr std::string_view NameTaken = "tipsMsg/\"That name is already taken.\"";
    static constexpr int NameDraws = 5;

    // One step of the tutorial, as a player takes it: on through its dialogues, and a tap where
    // its hand points. False where it shows neither.
    static bool PlayTheTutorial() {
        if (const Handle<Node> next = FindReachable("DialogWindow/tapArea")) {
            TapNode(next);
        } else if (const Handle<Node> point = FindReachable("GuideView/point")) {
            TapNode(point);
        } else {
            return false;
        }
        return true;
    }

    // A new guest played through his tutorial until he is where the rubbish is to come.
    void PlayANewLordUntil(const std::function<bool()>& there, std::string_view where) {
        newLord = true;
        SignInAsTheGuest(true);
        for (int step = 0; !there(); ++step) {
            if (step == TutorialSteps) {
                throw PilotError(Format("the tutorial does not lead {0}", where));
            }
            PlayTheTutorial();
            Pilot::Wait(1);
        }
        Pilot::Wait(Settling);
    }

    static bool OnTheIntroMap() {
        const SceneDirector& director = SceneDirector::Instance();
        return director.CurrentScene() == AC_Scenes::Items::GuideMap && !director.IsLoading();
    }

    // In his city, where the tutorial leads him on a tour of it.
    static bool OnTheTour() {
        const SceneDirector& director = SceneDirector::Instance();
        return director.IsInCityScene() && !director.IsLoading() && facts::guideLeads();
    }

    // Zhang Fei's rally gathers for the first minutes of the account, which a long run outlasts:
    // then its detail rightly closes as it opens, saying that the gathering is over.
    void OpenRally() {
        const Ref<wire::SC_MassInfo> rally =
            Pilot::Await(Manager<MassManager>().GetMassInfo(40002, 1, 8101));
        const bool gathers = rally && rally->jijieEndTime > UIUtils::ClientTimeMillisecond() + 1000;
        Pilot::Await(UIUtils::OpenMassWindow(40002, 1, 8101));
        if (gathers) {
            Pilot::Expect("MassInfoWindow");
        } else {
            Pilot::Expect("tipsMsg/\"The gathering is over.\"");
            Pilot::ExpectGone("MassInfoWindow");
        }
    }

    // In a live battle, whose own handlers hear the battle's messages while it is fought. The end
    // of the battle fought before signing in anew may come while the call's scene loads, and
    // rightly takes the player back to his city: then he is called again.
    void EnterBattle() {
        SetUpTheConsole();
        const SceneDirector& director = SceneDirector::Instance();
        for (int call = 0; call < 3; ++call) {
            Server().Push(wire::SC_ReadyJoinBattle{
                .id = 7,
                .preview =
                    Share(wire::BattlePreview{.heroes = {1003, 1004}, .soldiers = {101, 102}}),
                .battleType = 1});
            Pilot::WaitUntil([&] { return director.IsInGameplayScene(); }, "the battle's scene");
            Pilot::WaitUntil(
                [&] {
                    return !Select("GameplayHud/mine/name").IsEmpty() ||
                           !director.IsInGameplayScene();
                },
                "the battle or the way back");
            if (director.IsInGameplayScene()) {
                break;
            }
            Pilot::WaitUntil([&] { return director.IsInCityScene() && !director.IsLoading(); },
                             "the city");
        }
        Pilot::Expect("GameplayHud/mine/name");
        Pilot::Wait(Settling);
    }

    // Back at the login, from wherever the rubbish has left the client.
    void SignOut() {
        if (!SceneDirector::Instance().IsInLoginScene()) {
            LoginManager::Logout();
        }
        Pilot::Expect("LoginWindow/loginBtn");
    }

    // In the city or a scene of the lord's that a set of windows enters (the world map, the
    // three-camp war's map, a scenario's map, the harem), or in the battle when the rubbish is for
    // one, connected and signed in, so that what is pushed reaches it. A new lord that the rubbish
    // has taken away from where it was to come (into a battle that it called, or his city) signs in
    // again, which takes him back there as long as his tutorial is there at the server; once it is
    // not, another new lord is played there.
    bool Listening() {
        using enum SceneDirector::SceneId;
        const SceneDirector& director = SceneDirector::Instance();
        const SceneDirector::SceneId scene = director.CurrentScene();
        const bool shown =
            newLord    ? !director.IsInLoginScene() && (stillThere() || !signInLeadsThere)
            : inBattle ? director.IsInGameplayScene()
                       : director.IsInCityScene() || director.IsInWorldMapScene() ||
                             scene == VantorWarMap || scene == PlotFightScene || scene == Harem_6;
        return shown && Server().Sessions().Exists(
                            [](const Ref<sandbox::Session>& session) { return session->account; });
    }

    // The client may have been sent away, or lost its link: it is taken back into the city, and a
    // new lord to wherever his tutorial takes him.
    void Rejoin() {
        Pilot::Wait(Settling);
        if (!Listening()) {
            ++rejoined;
            SignOut();
            if (newLord) {
                SignInAsTheGuest();
                // Once his tutorial has gone on at the server, a sign-in no longer takes him back
                // to where the rubbish was to come.
                Pilot::WaitUntil([] { return !SceneDirector::Instance().IsLoading(); },
                                 "the guest's scene");
                Pilot::Wait(Settling);
                signInLeadsThere = stillThere();
                if (!signInLeadsThere && goThere) {
                    // Then the next new lord, on a phone that has forgotten its guest, is played
                    // there, and the rubbish goes on.
                    SignOut();
                    StoredSettings::SetString(LoginManager::TouristNameKey, "");
                    PlayANewLordUntil(goThere, "there again");
                    signInLeadsThere = true;
                    ++newLords;
                }
                return;
            }
            EnterCity();
            inBattle ? EnterBattle() : OpenWindows();
        }
    }

    void Push(MsgId id, const std::string& body) {
        Server().PushBytes(RawFrame(id, body));
        if (++unstepped >= framesPerStep) {
            unstepped = 0;
            Pilot::Step();
        }
    }

    // The button that takes the player off the world map or the three-camp war's map.
    static Handle<Node> MapsWayBack() {
        const Handle<Node> city = FindReachable("WorldMapUIWindow/backCity");
        return city ? city : FindReachable("VantorMain/bottom/quitBtn");
    }

    // The main city window is on top and free: nothing waits, no tutorial leads the lord, and what
    // covers its bag button is its own.
    static bool AtHome() {
        const SceneDirector& director = SceneDirector::Instance();
        if (!director.IsInCityScene() || director.IsLoading() ||
            UICanvasRoot::Instance()->waitingView->IsWaiting() || facts::guideLeads()) {
            return false;
        }
        return CityWindowOnTop();
    }

    // Whether the server keeps the signed-in lord past the group that saves his army, with no army
    // saved: what the rubbish's progress leaves once the client has saved that group as done
    // unplayed, as it saves a group invalid from the start. A real server keeps the progress and
    // the team together, and a lord who played the group has his team.
    bool KeptPastHisArmyWithNone() {
        const Ref<sandbox::Session> session = Server().Sessions().FindLast(
            [](const Ref<sandbox::Session>& session) { return session->account; });
        return session && facts::mandatoryGuideProgress() >= TheArmysGroup &&
               sandbox::TeamGroups(*session, TheFirstTeam).IsEmpty();
    }

    // How a tutorial that leads nowhere on the way home is taken: after the rubbish, as what the
    // rubbish may have left (`AfterTheRubbish`); after a clean sign-in, as a fault of the client.
    enum class Stuck { AfterTheRubbish, IsAFault };

    // From wherever the rubbish has left the client, still signed in, the back key leads home, and
    // a confirmation where a window asks before it lets go: no window stays that the player cannot
    // close. Then the city takes taps.
    void ExpectTheBackKeyLeadsHome(Stuck stuck = Stuck::IsAFault) {
        constexpr int BackKeys = 40;
        const bool mayBeTheRubbish = newLord && stuck == Stuck::AfterTheRubbish;
        int key = 0;
        int tutorialSteps = 0;
        bool signedInAgain = false;
        bool playedAnew = false;
        // What comes by itself as the tutorial ends (a new level's window) comes within a moment,
        // or over the city just as its bag is tapped: then the way home goes on from there.
        for (int bagTaps = 1;; ++bagTaps) {
            while (!AtHome() || (Pilot::Wait(2), !AtHome())) {
                if (SceneDirector::Instance().IsInLoginScene()) {
                    throw PilotError("the way home signed out");
                }
                // Where a tutorial leads, the player goes on through its dialogues and taps where
                // its hand points, and waits where it shows him neither; while its run leads him
                // the back key is held, and he closes the windows by their crosses.
                if (const Handle<Node> confirm = FindReachable("MsgWindow/ConfirmBtn")) {
                    TapNode(confirm);
                } else if (PlayTheTutorial() || facts::guideLeads()) {
                    if (++tutorialSteps <= TutorialSteps) {
                        // On through the tutorial.
                    } else if (mayBeTheRubbish && !signedInAgain) {
                        // The rubbish may have told the client of a city where the tutorial cannot
                        // go on (no resources for the upgrade that it waits for): the lord signs in
                        // again, as a player would start the game anew, to the city that the server
                        // keeps, and the tutorial must then lead him home.
                        signedInAgain = true;
                        tutorialSteps = 0;
                        SignOut();
                        SignInAsTheGuest();
                    } else if (mayBeTheRubbish && goThere && !playedAnew &&
                               KeptPastHisArmyWithNone()) {
                        // The rubbish's progress passed over a group whose work was never done (the
                        // army that it saves), and the client saved the group as done, as a group
                        // invalid from the start is: the server keeps that now, and no sign-in
                        // mends it. The next new guest is played there, and leads home; a tutorial
                        // stuck in any other way is a fault.
                        playedAnew = true;
                        ++playedPastHisArmy;
                        tutorialSteps = 0;
                        SignOut();
                        StoredSettings::SetString(LoginManager::TouristNameKey, "");
                        PlayANewLordUntil(goThere, "there again");
                        ++newLords;
                    } else {
                        throw PilotError(stuck == Stuck::AfterTheRubbish
                                             ? "the tutorial leads nowhere"
                                             : "the tutorial leads nowhere after a clean sign-in");
                    }
                } else if (++key > BackKeys) {
                    throw PilotError("the back key does not lead home");
                } else if (const Handle<Node> exit = FindReachable("GameplayHud/exit")) {
                    // A battle is left by its own button.
                    TapNode(exit);
                } else if (GameQuit::FindBarrier("").empty()) {
                    Pilot::Back();
                } else if (const Handle<Node> close = Select("close").FindLast(&Reachable)) {
                    TapNode(close);
                } else if (const Handle<Node> away = MapsWayBack()) {
                    // A map is left by its own button.
                    TapNode(away);
                } else {
                    // Where nothing offers a cross, he taps the middle of the screen, as a reveal
                    // that covers it asks.
                    Pilot::Tap("@0.5,0.5");
                }
                Pilot::Wait(1);
            }
            Pilot::Tap("MainCityWindow/bagBtn");
            const auto bagOpen = [] { return !Select("BackPackWindow").IsEmpty(); };
            Pilot::WaitUntil([&] { return bagOpen() || !AtHome(); }, "the bag or a window over it");
            if (bagOpen() || bagTaps == 3) {
                break;
            }
        }
        Pilot::Expect("BackPackWindow");
        if (GameQuit::FindBarrier("").empty()) {
            Pilot::Back();
        } else {
            Pilot::Tap("BackPackWindow/close");
        }
        Pilot::ExpectGone("BackPackWindow");
    }

    // The scenario's map and windows that the run placed over the city, of a scenario that only
    // the client was told of: no way leads off them, as the stand-in runs no such scenario to give
    // up. They go before the way home is played; a scenario's own scene keeps its own, and its
    // way off.
    static void TakeAwayThePlacedScenario() {
        if (SceneDirector::Instance().CurrentScene() == AC_Scenes::Items::PlotFightScene) {
            return;
        }
        for (const Handle<WindowBase>& window :
             {Handle<WindowBase>(UIManager::Instance().FindWindow<ScenarioBattleFight>()),
              Handle<WindowBase>(UIManager::Instance().FindWindow<ScenarioBattleMain>())}) {
            if (window) {
                window->FinishWindow();
            }
        }
        if (const Handle<Node> root = UICanvasRoot::Instance()->StaticUI->Find("scenarioMapRoot")) {
            ScenarioMapManager::Instance().UnloadScenario();
            Destroy(root);
        }
        Pilot::Wait(Settling);
    }

    // After the rubbish, from where it left him or where he comes back to after a lost link.
    void ExpectTheWayHome() {
        TakeAwayThePlacedScenario();
        Pilot::Wait(Settling);
        if (!Listening()) {
            Rejoin();
        }
        ExpectTheBackKeyLeadsHome(Stuck::AfterTheRubbish);
    }

    // The rubbish in the city with windows open, which each entry into the city changes; the back
    // key leads home afterwards, and a sign-out and sign-in give a working city.
    void SurviveInTheCity(int rounds, bool withLongLists) {
        const std::uint64_t seed = EnvironmentNumber("R47_HOSTILE_SEED", 47);
        RecordProperty("seed", std::to_string(seed));
        try {
            Rubbish rubbish(seed, TableIds());
            TraceCaughtErrors();
            EnterCity();
            OpenWindows();

            Barrage(rubbish, Rounds(rounds, withLongLists));
            PrintCaught();
            PrintWhereTheyCame();
            // An id that the server sent and no table knows is said once, as the server's error;
            // the warning of a missing key is for the ids of our own tables.
            const List<std::string> missing =
                TestLog::Lines(LogLevel::Warning).Where([](const std::string& line) {
                    return Contains(line, "字典里找不到Key");
                });
            EXPECT_TRUE(missing.IsEmpty()) << Join("\n", missing);
            std::printf(
                "seed %llu, %d rounds: %d frames, %d with a list of %d, %d errors logged, the "
                "city entered %d times more\n",
                static_cast<unsigned long long>(seed), rounds, pushed, longLists, Rubbish::LongList,
                static_cast<int>(TestLog::Lines(LogLevel::Error).Count()), rejoined);
            EXPECT_TRUE(!withLongLists || longLists > 100 / longListsEvery) << longLists;

            if (std::getenv("R47_HOSTILE_ERRORS")) {
                for (const std::string& line : TestLog::Lines(LogLevel::Error)) {
                    std::printf("  %s\n", line.c_str());
                }
            }

            ExpectTheWayHome();
            SignOut();
            EnterCity();
            // A counter-attack entered is the lord's still, and its map opens over the city again.
            ExpectTheBackKeyLeadsHome();
            Pilot::Tap("MainCityWindow/bagBtn");
            Pilot::Expect("BackPackWindow/cell");
        } catch (const PilotError& error) {
            FAIL() << "seed " << seed << ": " << error.what() << "\n" << DescribeScreen();
        }
    }

    std::string RawFrame(MsgId id, const std::string& body) {
        std::string frame(MinFrameSize, '\0');
        const auto length = static_cast<std::uint32_t>(MinFrameSize + body.size());
        for (int n = 0; n < HeaderBytesCount; ++n) {
            frame[n] = static_cast<char>(length >> (8 * (HeaderBytesCount - 1 - n)));
        }
        frame[4] = static_cast<char>(static_cast<std::uint16_t>(id) >> 8);
        frame[5] = static_cast<char>(id);
        return frame + body;
    }

    // What the messages of a round hold.
    enum class Kind { Empty, AtTheEdges, LongLists, AtRandom };

    // The rounds of a run: empty, at the integers' edges, with lists of 20,000 where `long` asks
    // for them, and the rest filled at random.
    static List<Kind> Rounds(int rounds, bool withLongLists) {
        List<Kind> kinds = {Kind::Empty, Kind::AtTheEdges};
        if (withLongLists) {
            kinds.Add(Kind::LongLists);
        }
        while (kinds.Count() < rounds || kinds.Last() != Kind::AtRandom) {
            kinds.Add(Kind::AtRandom);
        }
        return kinds;
    }

    std::string Body(Rubbish& rubbish, const RecordType& type, Kind kind) {
        constexpr std::size_t Largest = MaxBufferSize - MinFrameSize;
        std::string body;
        switch (kind) {
        case Kind::Empty:
            break;
        case Kind::AtTheEdges:
            // As deep as a frame holds.
            for (int depth = 3; depth >= 0; --depth) {
                body = Encode(rubbish.AtTheEdges(type, depth));
                if (body.size() <= Largest) {
                    break;
                }
            }
            break;
        case Kind::LongLists:
            if (rubbish.Below(longListsEvery) != 0) {
                break;
            }
            if (const std::optional<AnyMessage> message =
                    rubbish.WithALongList(type, rubbish.Below(8))) {
                body = Encode(*message);
                ++longLists;
                longListed.Add(&type);
            }
            break;
        case Kind::AtRandom:
            body = Encode(rubbish.Filled(type));
            if (body.size() > MaxBufferSize / 2) {
                body.clear();
            }
        }
        if (body.size() > Largest) {
            if (kind == Kind::LongLists) {
                --longLists;
                longListed.Remove(&type);
            }
            body.clear();
        }
        return body;
    }

    // An empty message, then ones at the integers' edges, with lists of 20,000 and filled at
    // random, of every type, in a new order each round.
    void Barrage(Rubbish& rubbish, const List<Kind>& rounds) {
        const List<MsgId> registered = ServerMessageIds();
        ASSERT_GT(registered.Count(), 100);
        std::vector<MsgId> ids(registered.begin(), registered.end());
        std::mt19937 order(rubbish.Below(1 << 30));
        for (int round = 0; round < rounds.Count(); ++round) {
            std::shuffle(ids.begin(), ids.end(), order);
            for (const MsgId id : ids) {
                const RecordType* type = FindRegisteredId(id)->type;
                const std::string body = type ? Body(rubbish, *type, rounds[round]) : std::string();
                PrintCaught();
                if (recorder) {
                    last = type && !body.empty() ? Decode(*type, body).ToString()
                                                 : MessageHub::MsgIdToString(id);
                }
                Push(id, body);
                ++pushed;
                const SceneDirector::SceneId scene = SceneDirector::Instance().CurrentScene();
                ++pushedIn.GetOrAdd(AC_Scenes::ToStringQuick(scene));
                if (scene == SceneDirector::SceneId::VantorWarMap &&
                    MessageHub::MsgIdToString(id).starts_with("KC_")) {
                    crossOnItsMap.Add(static_cast<int>(id));
                }
                foughtThrough += SceneDirector::Instance().IsInGameplayScene() ? 1 : 0;
                thereThrough += newLord && stillThere() ? 1 : 0;
                if (rubbish.Below(8) == 0) {
                    Push(id, rubbish.Bytes());
                    Push(rubbish.UnknownId(), rubbish.Bytes());
                    pushed += 2;
                }
                if (!Listening()) {
                    Rejoin();
                }
            }
        }
    }

    // With R47_HOSTILE_TRACE, the exceptions that a boundary caught while a message was handled are
    // printed with the message: those of a fault of ours rather than of refusing the rubbish.
    void TraceCaughtErrors() {
        if (!std::getenv("R47_HOSTILE_TRACE")) {
            return;
        }
        recorder = Log::SetHandler(nullptr);
        Log::SetHandler([this](LogLevel level, std::string_view text) {
            recorder(level, text);
            if (level == LogLevel::Error && Contains(text, "Error: ") &&
                !Contains(text, "DecodeError") && !Contains(text, "sandbox:")) {
                caught.Add(std::string(text));
            }
        });
    }

    // The frames that came in each scene, and in a run that sends every type a list of 20,000 the
    // types with a list that got none.
    void PrintWhereTheyCame() {
        std::string scenes;
        for (const auto& [scene, count] : pushedIn) {
            scenes += Format(" {0} {1},", scene, count);
        }
        std::printf("  frames by scene:%s of the cross server's types %d on its map\n",
                    scenes.c_str(), static_cast<int>(crossOnItsMap.Count()));
        if (longListsEvery != 1 || longListed.IsEmpty()) {
            return;
        }
        List<std::string> missed;
        for (const MsgId id : ServerMessageIds()) {
            const RecordType* type = FindRegisteredId(id)->type;
            if (type &&
                std::ranges::any_of(type->Fields(),
                                    [](const RecordField& field) { return field.repeated; }) &&
                !longListed.Contains(type)) {
                missed.Add(MessageHub::MsgIdToString(id));
            }
        }
        EXPECT_TRUE(missed.IsEmpty()) << "no list of 20,000 for " << Join(", ", missed);
    }

    // What was caught since the last message, which may have come in a later frame.
    void PrintCaught() {
        for (const std::string& line : caught) {
            std::printf("  %s\n    after %s\n", line.c_str(), last.c_str());
        }
        caught.Clear();
    }

    ~HostileServerTest() override {
        if (recorder) {
            Log::SetHandler(recorder);
        }
    }

    // The rubbish comes in a battle, which the client may have ended or left meanwhile.
    bool inBattle = false;
    // Or to a new lord, wherever his tutorial has taken him, and of them those that came while he
    // was still where they were to come.
    bool newLord = false;
    std::function<bool()> stillThere;
    bool signInLeadsThere = true;
    // Where a new lord is played to, and how many were made after the first.
    std::function<bool()> goThere;
    int newLords = 0;
    // Of them, those that the way home played where the server kept the lord past his army's group
    // with none.
    int playedPastHisArmy = 0;
    int thereThrough = 0;
    int pushed = 0;
    // Of them, those that came while a battle was shown.
    int foughtThrough = 0;
    int rejoined = 0;
    // Frames with a list of 20,000, the types that had one, and of how many types one in the round
    // of the long lists.
    int longLists = 0;
    HashSet<const RecordType*> longListed;
    Dict<std::string, int> pushedIn;
    HashSet<int> crossOnItsMap;
    int longListsEvery = 1;
    // Over a socket several frames go in one step, as a server writes them.
    int framesPerStep = 1;
    int unstepped = 0;
    // R47_HOSTILE_WINDOWS chooses the windows of the first entry, and so where a run begins.
    int entered = static_cast<int>(EnvironmentNumber("R47_HOSTILE_WINDOWS", 0));
    Log::Handler recorder;
    List<std::string> caught;
    std::string last;
};

// Every id that the client takes, those of the three-camp war's cross server among them.
TEST_F(HostileServerTest, FloodsEveryIdOfTheServerAndOfTheCrossServer) {
    const List<MsgId> ids = ServerMessageIds();
    const auto named = [&](std::string_view prefix) {
        return ids
            .Where([&](MsgId id) { return MessageHub::MsgIdToString(id).starts_with(prefix); })
            .Count();
    };
    EXPECT_GT(named("SC_"), 400);
    EXPECT_GE(named("KC_"), 21);
}

TEST_F(HostileServerTest, SurvivesEveryMessageTypeEmptyAndFilledAtRandom) {
    const int rounds = static_cast<int>(EnvironmentNumber("R47_HOSTILE_ROUNDS", 4));
    // A short run sends lists of 20,000 to a sample of the types; a long one to each.
    longListsEvery = rounds > 4 ? 1 : 8;
    SurviveInTheCity(rounds, true);
}

// The same over the loopback socket, with the sandbox's servers as a real client reaches them:
// frames come in their own time, several in one step, and the raid's counter-attack comes at once.
struct HostileServerOverSocketTest : HostileServerTest {
    HostileServerOverSocketTest() : HostileServerTest(LiveClient::Options{.sockets = true}) {
        framesPerStep = 40;
        Server().scenesAtOnce = true;
    }
};

TEST_F(HostileServerOverSocketTest, SurvivesEveryMessageTypeOverTheSocket) {
    const int rounds = static_cast<int>(EnvironmentNumber("R47_HOSTILE_ROUNDS", 4));
    SurviveInTheCity(rounds / 2, rounds > 4);
}

// The same in a battle: the rubbish comes while it is fought, and the city works afterwards.
TEST_F(HostileServerTest, SurvivesEveryMessageTypeInABattle) {
    const std::uint64_t seed = EnvironmentNumber("R47_HOSTILE_SEED", 47);
    const int rounds = static_cast<int>(EnvironmentNumber("R47_HOSTILE_ROUNDS", 4));
    RecordProperty("seed", std::to_string(seed));
    try {
        Rubbish rubbish(seed, TableIds());
        TraceCaughtErrors();
        EnterCity();
        inBattle = true;
        EnterBattle();

        Barrage(rubbish, Rounds(rounds / 2, rounds > 4));
        PrintCaught();
        PrintWhereTheyCame();
        std::printf(
            "seed %llu, in a battle: %d frames, %d of them in the battle, which was entered "
            "%d times more\n",
            static_cast<unsigned long long>(seed), pushed, foughtThrough, rejoined);
        EXPECT_GT(foughtThrough, pushed / 2);

        ExpectTheWayHome();
        SignOut();
        EnterCity();
        Pilot::Tap("MainCityWindow/bagBtn");
        Pilot::Expect("BackPackWindow/cell");
    } catch (const PilotError& error) {
        FAIL() << "seed " << seed << ": " << error.what() << "\n" << DescribeScreen();
    }
}

// The garrison opens on a hero that no table knows: the window says so once, shows the team without
// him, and leaves the screen that it blocked while it filled free again.
TEST_F(HostileServerTest, AGarrisonOfAHeroThatNoTableKnowsOpensWithoutHim) {
    EnterCity();
    const auto group = Share(wire::GroupInfo{.pos = 0, .heroId = -3});
    Server().Push(wire::SC_WallArmyInfo{
        .armyWall = {Share(wire::ArmyInfoOne{.teamId = 11, .armyInfo = {group}})}});
    Pilot::Expect("DrillGroundWindow");
    Pilot::Wait(Settling);
    EXPECT_EQ(TestLog::Lines(LogLevel::Error),
              List<std::string>{"The server sent a hero that no table knows: -3"});
    EXPECT_EQ(UICanvasRoot::Instance()->waitingView->IsWaiting(), 0);
    // The garrison's orders stand beside it: the back key closes them, and then the window.
    Pilot::Back();
    Pilot::ExpectGone("WallArmyWindow");
    Pilot::Back();
    Pilot::ExpectGone("DrillGroundWindow");
    ExpectTheCityAnswers();
}

// The team shown on the drill ground, pushed again by the server in a formation of blades and
// archers and with a hero -1: the error is said once, as the server's, and the team's bonds,
// which the new formation shows, are read without him.
TEST_F(HostileServerTest, ATeamOfAHeroThatNoTableKnowsShowsItsBondsWithoutAWarning) {
    EnterCity();
    UIManager::Instance().OpenWindow<DrillGroundWindow>()->InitDefaultIdle();
    Pilot::Expect("DrillGroundWindow");
    Pilot::Wait(Settling);
    const Ref<ArmyFormation> shown = Manager<DrillGroundManager>().GetSelectTeam();
    ASSERT_TRUE(shown);
    const int before = static_cast<int>(TestLog::Lines(LogLevel::Error).Count());
    Server().Push(wire::SC_ArmyInfoOne{
        .armyInfoOne = Share(wire::ArmyInfoOne{
            .teamId = shown->GetTeamId(),
            .armyInfo = {
                Share(wire::GroupInfo{.pos = 0, .heroId = -1, .soldId = 101, .soldNum = 100}),
                Share(
                    wire::GroupInfo{.pos = 1, .heroId = 1003, .soldId = 301, .soldNum = 100})}})});
    Pilot::Wait(Settling);
    const List<std::string> errors = TestLog::Lines(LogLevel::Error);
    EXPECT_EQ(errors.GetRange(before, errors.Count() - before),
              List<std::string>{"The server sent a hero that no table knows: -1"});
    EXPECT_FALSE(TestLog::Has(LogLevel::Warning, "字典里找不到Key"));
    Pilot::Back();
    Pilot::ExpectGone("DrillGroundWindow");
    ExpectTheCityAnswers();
}

// A battle's initial data that names a hero no table knows is refused whole, said once as the
// server's error, and the battle that is fought goes on.
TEST_F(HostileServerTest, ABattleOfAHeroThatNoTableKnowsIsRefusedAndSaidOnce) {
    EnterCity();
    EnterBattle();
    const int before = static_cast<int>(TestLog::Lines(LogLevel::Error).Count());
    const auto actor = Share(wire::ActorData{.formationActorId = 1, .heroConfigId = -3});
    Server().Push(
        wire::SC_BattleInitData{.initData = Share(wire::BattleInitData{.actorDatas = {actor}})});
    Pilot::Wait(Settling);
    const List<std::string> errors = TestLog::Lines(LogLevel::Error);
    EXPECT_EQ(errors.GetRange(before, errors.Count() - before),
              List<std::string>{"The server sent a hero that no table knows: -3"});
    EXPECT_FALSE(TestLog::Has(LogLevel::Warning, "HeroDefine字典里找不到Key"));
    Pilot::Expect("GameplayHud/mine/name");
}

// A replay whose formations name a hero that no table knows is refused before its scene is entered,
// and said once as the server's error, whether the server pushes it or a report asks for it by
// name: the player stays in his city, which takes taps.
TEST_F(HostileServerTest, AReplayOfAHeroThatNoTableKnowsIsRefusedAndSaidOnce) {
    EnterCity();
    const auto record = [] {
        const auto actor = Share(wire::ActorData{.formationActorId = 1, .heroConfigId = -3});
        return Share(wire::BattleRecord{
            .initData = Share(wire::BattleInitData{.actorDatas = {actor}}), .battleType = 1});
    };
    Server().intercept = Unowned([&](sandbox::Session& session, const AnyMessage& request) {
        if (request.Is<wire::CS_GetBattleRecord>()) {
            session.Push(wire::SC_GetBattleRecord{.record = record()});
        }
        return request.Is<wire::CS_GetBattleRecord>();
    });
    const std::pair<const char*, std::function<void()>> openings[] = {
        {"pushed", [&] { Server().Push(wire::SC_LookBattleRecord{.record = record()}); }},
        {"from a report", [] { UIUtils::PlayBattleRecord("fight_1"); }},
    };
    for (const auto& [opening, open] : openings) {
        SCOPED_TRACE(opening);
        const int before = static_cast<int>(TestLog::Lines(LogLevel::Error).Count());
        open();
        Pilot::Wait(Settling);
        const List<std::string> errors = TestLog::Lines(LogLevel::Error);
        EXPECT_EQ(errors.GetRange(before, errors.Count() - before),
                  List<std::string>{"The server sent a hero that no table knows: -3"});
        EXPECT_FALSE(SceneDirector::Instance().IsInGameplayScene());
        ExpectTheCityAnswers();
        Pilot::Back();
        Pilot::ExpectGone("BackPackWindow");
    }
    EXPECT_FALSE(TestLog::Has(LogLevel::Warning, "HeroDefine字典里找不到Key"));
    Server().intercept = nullptr;
}

// A call to a live battle names the characters to load: one of a hero that no table knows is
// refused, as his formation would be, and the player stays in his city; a soldier that no table
// knows is left out, as his troops are, and the battle is fought. Each is said once; 0 is none.
TEST_F(HostileServerTest, ACallToABattleLoadsWhatTheTablesKnow) {
    struct Case {
        List<int> heroes;
        List<int> soldiers;
        std::string error;
        bool fought;
    };
    const Case cases[] = {
        {{1003, -3}, {101}, "a hero that no table knows: -3", false},
        {{0, 1003}, {668832991, 0, 101}, "a soldier that no table knows: 668832991", true},
    };
    EnterCity();
    for (const Case& call : cases) {
        SCOPED_TRACE(call.error);
        const int before = static_cast<int>(TestLog::Lines(LogLevel::Error).Count());
        Server().Push(wire::SC_ReadyJoinBattle{
            .id = 7,
            .preview = Share(wire::BattlePreview{.heroes = call.heroes, .soldiers = call.soldiers}),
            .battleType = 1});
        Pilot::Wait(Settling);
        if (call.fought) {
            Pilot::Expect("GameplayHud/mine/name");
        } else {
            ExpectTheCityAnswers();
        }
        const List<std::string> errors = TestLog::Lines(LogLevel::Error);
        EXPECT_EQ(errors.GetRange(before, errors.Count() - before),
                  List<std::string>{"The server sent " + call.error});
        EXPECT_EQ(SceneDirector::Instance().IsInGameplayScene(), call.fought);
    }
}

// A battle that the server called the player to is dropped when he signs out before it is
// entered, while his last battle is still fought or while its own scene loads: he goes straight to
// the sign-in, and stays there.
TEST_F(HostileServerTest, ABattleCalledBeforeSigningOutIsNotEnteredAfterwards) {
    struct Case {
        const char* when;
        bool fighting;
        int battleType;
    };
    const Case cases[] = {{"while the last is fought", true, 1},
                          {"while its scene loads", false, 3}};
    for (const Case& call : cases) {
        SCOPED_TRACE(call.when);
        EnterCity();
        if (call.fighting) {
            EnterBattle();
            ASSERT_TRUE(battle::GameplayController::IsUpdating());
        }
        Server().Push(wire::SC_ReadyJoinBattle{
            .id = 8,
            .preview = Share(wire::BattlePreview{.heroes = {1003}, .soldiers = {101}}),
            .battleType = call.battleType});
        Pilot::Step(2);
        const int before = static_cast<int>(TestLog::Lines(LogLevel::Info).Count());
        // At once, as a failed reconnect signs out.
        LoginManager::Logout();
        Pilot::Expect("LoginWindow/loginBtn");
        Pilot::Wait(3);
        const List<std::string> lines = TestLog::Lines(LogLevel::Info);
        const List<std::string> entered =
            lines.GetRange(before, lines.Count() - before).Where([](const std::string& line) {
                return line.starts_with("SceneDirector Start Enter -> ");
            });
        EXPECT_EQ(entered, List<std::string>{"SceneDirector Start Enter -> Login"});
        EXPECT_TRUE(SceneDirector::Instance().IsInLoginScene());
        Pilot::Expect("LoginWindow/accountInput");
    }
    EnterCity();
    ExpectTheCityAnswers();
}

// A kick or a purchase that comes while a scene loads opens its window once the scene is in; when
// the player has signed out meanwhile, that was of the game he left, and the sign-in shows none (a
// kick's notice confirmed there would sign out again, which quits the application).
TEST_F(HostileServerTest, WhatCameWhileALoadThatASignOutFollowsLeavesTheSignInFree) {
    const std::pair<const char*, std::function<void()>> pushes[] = {
        {"MsgWindow", [this] { Server().Push(wire::SC_Kickout{}); }},
        {"ItemsGainWindow",
         [this] {
             Server().Push(wire::SC_BuyGoodsResult{
                 .goods = {Share(wire::BuyGoodsStruct{.goods = 102, .state = 1})}});
         }},
    };
    for (const auto& [window, push] : pushes) {
        SCOPED_TRACE(window);
        EnterCity();
        ReadyABattleWithoutAScene();
        Pilot::Step(2);
        ASSERT_TRUE(SceneDirector::Instance().IsLoading());
        push();
        Pilot::Step(2);
        // At once, as a failed reconnect signs out.
        LoginManager::Logout();
        Pilot::Expect("LoginWindow/loginBtn");
        Pilot::Wait(3);
        ASSERT_TRUE(SceneDirector::Instance().IsInLoginScene());
        Pilot::ExpectGone(window);
    }
    EnterCity();
    ExpectTheCityAnswers();
}

// A notice that the game that was left asks for once its player has signed out, while the sign-in
// loads (as a request that the closed connection fails may), is dropped with that game: the sign-in
// shows none. Confirming one there, as the notice that an account was bound asks, would sign out
// again, which there quits the application.
TEST_F(HostileServerTest, ANoticeAskedForWhileTheSignInLoadsAfterASignOutIsDropped) {
    EnterCity();
    ReadyABattleWithoutAScene();
    Pilot::Step(2);
    ASSERT_TRUE(SceneDirector::Instance().IsLoading());
    LoginManager::Logout();
    Pilot::Step(1);
    ASSERT_TRUE(SceneDirector::Instance().IsLoading());
    UIUtils::MsgWindowConfirm("A notice of the game that was left", &LoginManager::Logout);
    Pilot::Expect("LoginWindow/loginBtn");
    Pilot::Wait(3);
    ASSERT_TRUE(SceneDirector::Instance().IsInLoginScene());
    Pilot::ExpectGone("MsgWindow");
    // One asked for at the sign-in shows there.
    UIUtils::MsgWindowConfirm("A notice of the sign-in");
    Pilot::Expect("MsgWindow/~\"A notice of the sign-in\"");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::ExpectGone("MsgWindow");
    EnterCity();
    ExpectTheCityAnswers();
}

// A battle of a type whose scene holds no battle is given up with an error, and the player is
// back in his city, which takes taps.
TEST_F(HostileServerTest, ABattleInASceneWithoutABattleLeadsBackToTheCity) {
    EnterCity();
    ReadyABattleWithoutAScene();
    Pilot::Wait(5);
    EXPECT_TRUE(TestLog::Has(LogLevel::Error, "The battle's scene has no battle in it"));
    Pilot::Expect("MyCityUIInterface");
    ExpectTheCityAnswers();
    SignOut();
}

// A march at the edge of the integers, in the frame that came, and one off the map in a full list,
// are refused where they come in, each with an error; the map keeps the march beside them.
TEST_F(HostileServerTest, AMarchOffTheMapIsRefusedWhereItComesIn) {
    EnterCity();
    Pilot::Tap("MainCityWindow/worldBtn");
    Pilot::Expect("WorldMapUIWindow/position");
    Pilot::Wait(Settling);
    const std::string farOff("\x00\x00\x00\x0C\x0F\xB1\x20\xFF\xFF\xFF\xFF\x07", 12);
    Server().PushBytes(farOff);
    Server().Push(wire::SC_PushArmy{
        .armys = {Share(wire::SC_PushArmyOne{.armyId = 3, .endx = -1, .allTime = 9000, .state = 1}),
                  Share(wire::SC_PushArmyOne{
                      .armyId = 4, .endx = 511, .endy = 511, .allTime = 9000, .state = 1})}});
    Pilot::Wait(Settling);
    EXPECT_EQ(TestLog::Lines(LogLevel::Error),
              (List<std::string>{"The server sent a march off the map: (0,2147483647) to (0,0)",
                                 "The server sent a march off the map: (0,0) to (-1,0)"}));
    const Handle<WorldMapManager> map = WorldMapControl::MapManager();
    ASSERT_TRUE(map);
    const List<int> shown = map->Marches().Datas().Select(
        [](const Ref<wire::SC_PushArmyOne>& march) { return march->armyId; });
    EXPECT_EQ(shown, List<int>{4});
}

// A lord's city at the edge of the integers, in the frame that came, is refused where it comes in
// with an error: the map goes on drawing frames around the city where it stood.
TEST_F(HostileServerTest, ALordsCityOffTheMapIsRefusedWhereItComesIn) {
    EnterCity();
    Pilot::Tap("MainCityWindow/worldBtn");
    Pilot::Expect("WorldMapUIWindow/position");
    Pilot::Wait(Settling);
    const Ref<wire::PlayerData> before = Manager<PlayerManager>().mPlayerData();
    ASSERT_TRUE(before);
    const int x = before->x;
    const int y = before->y;
    const std::string farOff(
        "\x00\x00\x00\x14\x03\xF0\x0A\x0C\x58\xFF\xFF\xFF\xFF\x07\x60\xFF\xFF\xFF\xFF\x07", 20);
    Server().PushBytes(farOff);
    Pilot::Wait(Settling);
    EXPECT_EQ(
        TestLog::Lines(LogLevel::Error),
        List<std::string>{"The server put the lord's city off the map: (2147483647,2147483647)"});
    const Ref<wire::PlayerData> after = Manager<PlayerManager>().mPlayerData();
    ASSERT_TRUE(after);
    EXPECT_EQ(std::pair(after->x, after->y), std::pair(x, y));
    Pilot::Expect("WorldMapUIWindow/position");
}

// A lord of level 0, as an empty profile leaves him, finds the buttons that still look open telling
// him why they do not open, and the city answers after each.
TEST_F(HostileServerTest, AButtonThatALordOfLevelZeroTapsSaysWhyItDoesNotOpen) {
    EnterCity();
    const std::string emptyProfile("\x00\x00\x00\x08\x03\xF0\x0A\x00", 8);
    Server().PushBytes(emptyProfile);
    Pilot::Wait(Settling);
    ASSERT_TRUE(Manager<PlayerManager>().mPlayerData());
    ASSERT_EQ(Manager<PlayerManager>().mPlayerData()->playerLevel, 0);
    const std::pair<const char*, const char*> buttons[] = {
        {"MainCityWindow/mailBtn", "tipsMsg/\"Requires lord level 1.\""},
        {"MainCityWindow/activityBtn", "tipsMsg/\"Requires lord level 3.\""},
    };
    for (const auto& [button, why] : buttons) {
        Pilot::Tap(button);
        Pilot::Expect(why);
        Pilot::ExpectGone(why);
    }
    EXPECT_FALSE(UIManager::Instance().FindWindow<MailWindow>());
    ExpectTheCityAnswers();
    Pilot::Back();
    Pilot::ExpectGone("BackPackWindow");

    // At the level that it asks for, the letters open.
    Server().Push(wire::SC_PlayerBaseInfo{.playerData = Share(wire::PlayerData{.playerLevel = 1})});
    Pilot::Wait(Settling);
    Pilot::Tap("MainCityWindow/mailBtn");
    Pilot::Expect("MailWindow");
}

// The same to a new lord: on the intro map while his tutorial tells its story over it, and in his
// city while it leads him on a tour of it. The way home is through the rest of the tutorial, and
// signing in again as the same guest gives his city.
struct HostileServerNewLordTest : HostileServerTest {
    void SurviveANewLord(const std::function<bool()>& there, const std::function<bool()>& still,
                         std::string_view where) {
        stillThere = still;
        goThere = there;
        const std::uint64_t seed = EnvironmentNumber("R47_HOSTILE_SEED", 47);
        const int rounds = static_cast<int>(EnvironmentNumber("R47_HOSTILE_ROUNDS", 4));
        RecordProperty("seed", std::to_string(seed));
        try {
            Rubbish rubbish(seed, TableIds());
            TraceCaughtErrors();
            PlayANewLordUntil(there, where);

            Barrage(rubbish, Rounds(rounds / 2, rounds > 4));
            PrintCaught();
            PrintWhereTheyCame();
            std::printf(
                "seed %llu, %s: %d frames, %d of them there, signed in %d times more, %d "
                "new lords more\n",
                static_cast<unsigned long long>(seed), std::string(where).c_str(), pushed,
                thereThrough, rejoined, newLords);
            EXPECT_GT(thereThrough, pushed / 2);

            ExpectTheWayHome();
            std::printf(
                "the way home played %d new lords more where he was kept past his army's "
                "group with none\n",
                playedPastHisArmy);
            SignOut();
            SignInAsTheGuest();
            ExpectTheBackKeyLeadsHome();
        } catch (const PilotError& error) {
            FAIL() << "seed " << seed << ": " << error.what() << "\n" << DescribeScreen();
        }
    }
};

TEST_F(HostileServerNewLordTest, SurvivesEveryMessageTypeOnTheIntroMap) {
    SurviveANewLord(&OnTheIntroMap, &OnTheIntroMap, "on the intro map");
}

TEST_F(HostileServerNewLordTest, SurvivesEveryMessageTypeOnTheTourOfHisCity) {
    // The tour goes on wherever it takes him.
    SurviveANewLord(&OnTheTour, [] { return facts::guideLeads(); }, "on the tour of his city");
}

// A progress past the group that saves his army, sent on the tour of a new lord's city, has the
// client save that group unplayed: the server keeps him past it with no army, and the tour's march
// has nothing to send. After a clean sign-in that is a fault of the way home's, which it names;
// after the rubbish it is what the rubbish left, and the way home plays the next new guest there,
// once, and counts him.
TEST_F(HostileServerNewLordTest, ATutorialKeptPastHisArmyWithNoneIsAFaultUnlessTheRubbishLeftIt) {
    goThere = &OnTheTour;
    stillThere = [] { return facts::guideLeads(); };
    PlayANewLordUntil(
        [this] {
            return Server().Received<wire::CS_SaveMustNewPlayer>().Exists(
                [](const Ref<wire::CS_SaveMustNewPlayer>& save) {
                    return save->schedule == TheArmysGroup - 1;
                });
        },
        "to the group of his army");
    EXPECT_FALSE(KeptPastHisArmyWithNone());
    Server().Push(wire::SC_SaveMustNewPlayer{.schedule = TheArmysGroup + 1});
    Pilot::Wait(Settling);
    SignOut();
    SignInAsTheGuest();
    try {
        ExpectTheBackKeyLeadsHome();
        ADD_FAILURE() << "the way home was found";
    } catch (const PilotError& error) {
        EXPECT_EQ(std::string(error.what()), "the tutorial leads nowhere after a clean sign-in");
    }
    EXPECT_TRUE(KeptPastHisArmyWithNone());

    ExpectTheWayHome();
    EXPECT_EQ(playedPastHisArmy, 1);
    EXPECT_FALSE(KeptPastHisArmyWithNone());
}

// A tutorial stuck otherwise after the rubbish, here where the server refuses every army that the
// tour saves, is a fault that the way home names, even after it has signed in again: it plays no
// new guest over it.
TEST_F(HostileServerNewLordTest, ATutorialStuckBeforeHisArmyIsKeptIsAFaultAfterTheRubbishToo) {
    goThere = &OnTheTour;
    stillThere = [] { return facts::guideLeads(); };
    Server().intercept = Unowned([](sandbox::Session& session, AnyMessage request) {
        if (!request.Is<wire::CS_ArmyConf>()) {
            return false;
        }
        session.ReplyState(sandbox::Refused);
        return true;
    });
    PlayANewLordUntil(&OnTheTour, "on the tour of his city");
    try {
        ExpectTheWayHome();
        ADD_FAILURE() << "the way home was found";
    } catch (const PilotError& error) {
        EXPECT_EQ(std::string(error.what()), "the tutorial leads nowhere");
    }
    EXPECT_EQ(playedPastHisArmy, 0);
    EXPECT_FALSE(Server().Received<wire::CS_ArmyConf>().IsEmpty());
}

// A new lord kicked out on the tour of his city, and signed out, stays at the sign-in: the tutorial
// of the game that he left does not go on to its next step, the boars' battle, whose scene would be
// entered from the sign-in.
TEST_F(HostileServerNewLordTest, ASignOutOnTheTourLeavesTheSignInFree) {
    PlayANewLordUntil(&OnTheTour, "on the tour of his city");
    Pilot::Expect("DialogWindow/box");
    const int before = static_cast<int>(TestLog::Lines(LogLevel::Info).Count());
    Server().Push(wire::SC_Kickout{});
    Pilot::Wait(Settling);
    SignOut();
    Pilot::Wait(5);
    const List<std::string> lines = TestLog::Lines(LogLevel::Info);
    const List<std::string> entered =
        lines.GetRange(before, lines.Count() - before).Where([](const std::string& line) {
            return line.starts_with("SceneDirector Start Enter -> ");
        });
    EXPECT_EQ(entered, List<std::string>{"SceneDirector Start Enter -> Login"});
    Pilot::Expect("LoginWindow/touristBtn");
    SignInAsTheGuest();
    ExpectTheBackKeyLeadsHome();
}

// A new lord whose link is lost as his palace's upgrade begins, before the tour has saved it,
// signs in again to the palace under way: the tour passes over the upgrade that he cannot ask
// for twice and goes on with the work under way, to its end.
TEST_F(HostileServerNewLordTest, ANewLordSignedOutAsHisPalacesUpgradeBeginsPlaysHisTourToItsEnd) {
    PlayANewLordUntil([this] { return !Server().Received<wire::CS_BuildingUpgrade>().IsEmpty(); },
                      "to the palace's upgrade");
    SignOut();
    SignInAsTheGuest();
    ExpectTheBackKeyLeadsHome();
    EXPECT_EQ(facts::mandatoryGuideProgress(), 20111);
}

// A re-entry into a counter-attack that the server will not let him leave, in the frame of the
// event 3 as it came, opens its map once, at the next entry into the city: the quit that the
// server refuses keeps it open, the back key takes it away without a question, and the city comes
// back and stays. An empty one, of a counter-attack that no table knows, opens nothing: the
// server's error is said once.
TEST_F(HostileServerTest, ACounterAttackToReEnterThatCannotBeLeftLetsTheBackKeyTakeItsMapAway) {
    EnterCity();
    struct Case {
        std::string frame;
        bool opens;
    };
    const Case cases[] = {{std::string("\x00\x00\x00\x06\x35\xAD", 6), false},
                          {std::string("\x00\x00\x00\x08\x35\xAD\x08\x03", 8), true}};
    for (const Case& repeat : cases) {
        SCOPED_TRACE(repeat.opens);
        const int before = static_cast<int>(TestLog::Lines(LogLevel::Error).Count());
        Server().PushBytes(repeat.frame);
        Pilot::Wait(Settling);
        for (int entry = 0; entry < 2; ++entry) {
            Pilot::Tap("MainCityWindow/worldBtn");
            Pilot::Expect("WorldMapUIWindow/position");
            Pilot::Tap("WorldMapUIWindow/backCity");
            Pilot::Expect("MainCityWindow");
            Pilot::Wait(Settling);
            if (entry > 0 || !repeat.opens) {
                EXPECT_FALSE(UIManager::Instance().FindWindow<EnemyMapWindow>());
                continue;
            }
            Pilot::Expect("EnemyMapWindow");
            Pilot::Tap("EnemyMapWindow/close");
            Pilot::Tap("MsgWindow/\"Confirm\"");
            Pilot::Wait(Settling);
            Pilot::Expect("EnemyMapWindow");
            Pilot::Back();
            Pilot::ExpectGone("EnemyMapWindow");
            EXPECT_FALSE(UIManager::Instance().FindWindow<MsgWindow>());
        }
        const List<std::string> errors = TestLog::Lines(LogLevel::Error);
        EXPECT_EQ(errors.GetRange(before, errors.Count() - before),
                  repeat.opens ? List<std::string>{}
                               : List<std::string>{
                                     "The server sent a counter-attack that no table knows: 0"});
        ExpectTheCityAnswers();
        Pilot::Back();
        Pilot::ExpectGone("BackPackWindow");
    }
}

// The same re-entry, in the frame of the event 3, after a progress of the tutorial's first group,
// in the frame as it came: no run of the tutorial follows it, so the back key still takes away
// the map whose quit the server refuses.
TEST_F(HostileServerTest,
       ACounterAttackToReEnterAfterAnUnfinishedTutorialsProgressLetsTheBackKeyGo) {
    EnterCity();
    Server().PushBytes(std::string("\x00\x00\x00\x08\x03\xF6\x08\x01", 8));
    Server().PushBytes(std::string("\x00\x00\x00\x08\x35\xAD\x08\x03", 8));
    Pilot::Wait(Settling);
    Pilot::Tap("MainCityWindow/worldBtn");
    Pilot::Expect("WorldMapUIWindow/position");
    Pilot::Tap("WorldMapUIWindow/backCity");
    Pilot::Expect("EnemyMapWindow");
    Pilot::Tap("EnemyMapWindow/close");
    Pilot::Tap("MsgWindow/\"Confirm\"");
    Pilot::Wait(Settling);
    Pilot::Expect("EnemyMapWindow");
    Pilot::Back();
    Pilot::ExpectGone("EnemyMapWindow");
    ExpectTheCityAnswers();
}

// A return to a war chapter that the server does not run, in the frame as a server sends it,
// opens its board at the next entry into the city: the back key first asks, as the close button
// does, and the quit that the server refuses keeps the board; the back key then takes it away
// without a question, and the city comes back and stays.
TEST_F(HostileServerTest, AWarBoardWhoseQuitIsRefusedLetsTheBackKeyTakeItAway) {
    EnterCity();
    Server().PushBytes(std::string("\x00\x00\x00\x09\x37\xB9\x08\x91\x4E", 9));
    Pilot::Wait(Settling);
    for (int entry = 0; entry < 2; ++entry) {
        Pilot::Tap("MainCityWindow/worldBtn");
        Pilot::Expect("WorldMapUIWindow/position");
        Pilot::Tap("WorldMapUIWindow/backCity");
        Pilot::Expect("MainCityWindow");
        Pilot::Wait(Settling);
        if (entry > 0) {
            EXPECT_FALSE(UIManager::Instance().FindWindow<WarMapWindow>());
            continue;
        }
        Pilot::Expect("WarMapWindow");
        Pilot::Back();
        Pilot::Tap("MsgWindow/\"Confirm\"");
        Pilot::Wait(Settling);
        Pilot::Expect("WarMapWindow");
        EXPECT_EQ(Server().Received<wire::CS_GodsWarQuit>().Count(), 1);
        Pilot::Back();
        Pilot::ExpectGone("WarMapWindow");
        EXPECT_FALSE(UIManager::Instance().FindWindow<MsgWindow>());
        EXPECT_FALSE(facts::inWarBoard());
    }
    ExpectTheCityAnswers();
    Pilot::Back();
    Pilot::ExpectGone("BackPackWindow");
}

// The same board left by taps alone, as a phone without a back key leaves it: refused once, the
// close button asks again, and refused again the board goes.
TEST_F(HostileServerTest, AWarBoardWhoseQuitIsRefusedTwiceByTapsGoesAway) {
    EnterCity();
    Server().PushBytes(std::string("\x00\x00\x00\x09\x37\xB9\x08\x91\x4E", 9));
    Pilot::Wait(Settling);
    Pilot::Tap("MainCityWindow/worldBtn");
    Pilot::Expect("WorldMapUIWindow/position");
    Pilot::Tap("WorldMapUIWindow/backCity");
    Pilot::Expect("WarMapWindow");
    Pilot::Wait(Settling);
    for (int refusal = 1; refusal <= 2; ++refusal) {
        Pilot::Tap("WarMapWindow/close");
        Pilot::Tap("MsgWindow/\"Confirm\"");
        Pilot::Wait(Settling);
        EXPECT_EQ(Server().Received<wire::CS_GodsWarQuit>().Count(), refusal);
    }
    EXPECT_FALSE(UIManager::Instance().FindWindow<WarMapWindow>());
    EXPECT_FALSE(facts::inWarBoard());
    ExpectTheCityAnswers();
    Pilot::Tap("BackPackWindow/close");
    Pilot::ExpectGone("BackPackWindow");
}

// The same board, whose quit the server accepts and whose end never comes: the back key takes
// it away without another question, and left alone it goes by itself once a reply's time is over.
TEST_F(HostileServerTest, AWarBoardWhoseQuitIsAcceptedAndWhoseEndNeverComesGoesAway) {
    EnterCity();
    Server().intercept = Unowned([](sandbox::Session& session, AnyMessage request) {
        if (!request.Is<wire::CS_GodsWarQuit>()) {
            return false;
        }
        session.ReplyState();
        return true;
    });
    for (const bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey ? "the back key" : "left alone");
        Server().PushBytes(std::string("\x00\x00\x00\x09\x37\xB9\x08\x91\x4E", 9));
        Pilot::Wait(Settling);
        Pilot::Tap("MainCityWindow/worldBtn");
        Pilot::Expect("WorldMapUIWindow/position");
        Pilot::Tap("WorldMapUIWindow/backCity");
        Pilot::Expect("WarMapWindow");
        Pilot::Wait(Settling);
        Pilot::Back();
        Pilot::Tap("MsgWindow/\"Confirm\"");
        Pilot::Wait(Settling);
        Pilot::Expect("WarMapWindow");
        if (byBackKey) {
            Pilot::Back();
        } else {
            Pilot::Wait(GameNetworkSetting::Value()->GetMsgTimeout());
        }
        Pilot::Wait(Settling);
        EXPECT_FALSE(UIManager::Instance().FindWindow<WarMapWindow>());
        EXPECT_FALSE(UIManager::Instance().FindWindow<MsgWindow>());
        EXPECT_FALSE(facts::inWarBoard());
        ExpectTheCityAnswers();
        Pilot::Back();
        Pilot::ExpectGone("BackPackWindow");
    }
    EXPECT_EQ(Server().Received<wire::CS_GodsWarQuit>().Count(), 2);
}

// A guide step pushed at any progress, as a new lord meets it, leaves the city's buttons taking
// taps however often a window over it closes; the first is the frame of the step 1 as it came.
// No run of the tutorial follows a progress that the server pushes to a lord in his city, so the
// back key closes the window, and so does its cross.
TEST_F(HostileServerTest, AGuideStepAtAnyProgressLeavesTheCityUsable) {
    EnterCity();
    const std::string firstStep("\x00\x00\x00\x08\x03\xF6\x08\x01", 8);
    Server().PushBytes(firstStep);
    for (const int schedule :
         {0, 1, 10901, 10903, 20107, 20108, 20110, -1, std::numeric_limits<int>::min()}) {
        ExpectTheCityAnswers();
        Pilot::Back();
        Pilot::ExpectGone("BackPackWindow");
        ExpectTheCityAnswers();
        Pilot::Tap("BackPackWindow/close");
        Pilot::ExpectGone("BackPackWindow");
        Server().Push(wire::SC_SaveMustNewPlayer{.schedule = schedule});
        Pilot::Wait(Settling);
    }
    Server().Push(wire::SC_SaveMustNewPlayer{.schedule = 20111});
    Pilot::Wait(Settling);
    ExpectTheCityAnswers();
    Pilot::Back();
    Pilot::ExpectGone("BackPackWindow");
}

}  // namespace
}  // namespace r47
