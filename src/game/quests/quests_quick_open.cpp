// The go buttons' jumps. Quests, activities, battles' ends and the items' ways to get name a place
// as a list of texts, the jump data: a kind, then a name, then the kind's parameters.
//
//     "1", window, parameters...   the window, in the city
//     "6", window, parameters...   the window, where the lord is
//     "2", search type, level, argument, sub-type    the world map, at what a search finds
//     "3", "1" | "2" | "3" | "openBackPackByType", ...   a building's level-up, an item's window,
//                                  the choice of an army for a battle, the bag at a kind
//     "4"                          closes the chapter's quests
//     "5", tutorial type[, group]  a tutorial
//     "hot", name, parameters...   an operation of the downloaded scripts
#include "game/quests/quests_quick_open.h"

#include "app/hot_mgr.h"
#include "app/scene_director.h"
#include "catalog/ac_scenes.h"
#include "engine/script/script_host.h"
#include "game/common/jumps.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"

namespace r47::QuestsQuickOpen {
namespace {

// The window's parameters; none where the data end with the name.
List<std::string> Parameters(const List<std::string>& data) {
    return data.Count() > 2 ? data.GetRange(2, data.Count() - 2) : List<std::string>();
}

// Entries from `first` on, each "0" past the end.
List<std::string> Padded(const List<std::string>& data, int first, int count) {
    List<std::string> texts;
    for (int i = first; i < first + count; ++i) {
        texts.Add(data.HasIndex(i) ? data[i] : "0");
    }
    return texts;
}

void OpenWindow(const std::string& name, const List<std::string>& parameters) {
    UIManager::Instance().OpenWindowByStrAndParam(name, parameters, PopUp);
}

Task<> OpenInCity(std::string name, List<std::string> parameters) {
    if (SceneDirector::Instance().CurrentScene() != AC_Scenes::Items::MyCity) {
        co_await SceneDirector::Instance().EnterScene(AC_Scenes::Items::MyCity, true);
    }
    OpenWindow(name, parameters);
}

void GoBuildingItemOrBattle(const List<std::string>& data) {
    const std::string sub = data.GetOr(1);
    if (sub == "1") {
        Jumps::Open("GoBuildLevelUpWindow");
    } else if (sub == "2") {
        Jumps::Open("GoItemWindow", {.texts = Padded(data, 2, 4)});
    } else if (sub == "3") {
        Jumps::Open("GoToBattle", {.texts = Padded(data, 2, 3)});
    } else if (sub == "openBackPackByType") {
        Jumps::Open("OpenBackPackByType", {.texts = Padded(data, 2, 1)});
    }
}

void StartTutorial(const List<std::string>& data) {
    const std::optional<int> type = TryParseInt(data.GetOr(1));
    if (!type) {
        Log::Error("The jump names no tutorial: \"{0}\"", data.GetOr(1));
        return;
    }
    if (data.Count() == 2) {
        [[maybe_unused]] const Task<> guide = facts::startGuide(*type);
    } else if (data.Count() == 3) {
        const std::optional<int> group = TryParseInt(data[2]);
        if (!group) {
            Log::Error("The jump names no tutorial group: \"{0}\"", data[2]);
            return;
        }
        [[maybe_unused]] const Task<> guide = facts::startGuideFrom(*type, *group);
    }
}

void AskScripts(const List<std::string>& data) {
    const std::string function = std::string(HotMgr::HotUtils) + ".HotQuestsQuickOpen";
    if (!ScriptHost::Has(function)) {
        return;
    }
    List<Any> parameters;
    for (const std::string& parameter : Parameters(data)) {
        parameters.Add(parameter);
    }
    ScriptHost::Invoke(HotMgr::HotUtils, "HotQuestsQuickOpen",
                       {data.GetOr(1), data.Count() > 2 ? Any(parameters) : Any()});
}

}  // namespace

bool IsQuickOpenEnable(const List<std::string>& data) {
    if (data.IsEmpty()) {
        Log::Error("没有配置跳转数据！");
        return false;
    }
    if (data[0].empty()) {
        Log::Error("跳转数据为空");
        return false;
    }
    return true;
}

void Open(const List<std::string>& data) {
    if (!IsQuickOpenEnable(data)) {
        return;
    }
    const std::string& kind = data[0];
    const std::string name = data.GetOr(1);
    if (kind == "1") {
        [[maybe_unused]] const Task<> open = OpenInCity(name, Parameters(data));
    } else if (kind == "6") {
        OpenWindow(name, Parameters(data));
    } else if (kind == "2") {
        Jumps::Open("ToWorld", {.texts = data.GetRange(1, data.Count() - 1)});
    } else if (kind == "3") {
        GoBuildingItemOrBattle(data);
    } else if (kind == "4") {
        if (const Handle<WindowBase> window =
                UIManager::Instance().FindWindow("GuideQuestWindow")) {
            window->FinishWindow();
        }
    } else if (kind == "5") {
        StartTutorial(data);
    } else if (kind == "hot") {
        AskScripts(data);
    }
}

}  // namespace r47::QuestsQuickOpen

namespace r47 {
R47_JUMP("QuestsQuickOpen", [](const JumpArgs& args) { QuestsQuickOpen::Open(args.texts); });
}  // namespace r47
