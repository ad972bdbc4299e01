/*
 * Keeps one node for each technology in the config table and mirrors onto it the level, research
 * end and flags that the server sends. The constructor makes the nodes at level 0; pushes and
 * replies then overwrite them in place, so a reference to a node stays good. Learning goes through
 * a request whose reply updates the node, while speed-ups and finished research come in through
 * push handlers too. Each change is written to the node before an event tells listeners to read
 * it. Conditions for the next level are derived from the tables and follow the node's level.
 */
#include "game/common/army/science_manager.h"

#include "app/manager_registry.h"
#include "config/tables/army.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/player/player_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/server_time.h"
#include "net/wire/army.h"
#include "net/wire/items.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/requests.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_MANAGER(ScienceManager);

namespace {

using Row = ScienceScrollItemData;

// The academy.
constexpr int ResearchBuilding = 1003;
// The code both the learn and the speed-up reply must carry; with another value no node is
// touched.
constexpr int Accepted = 2;

int Held(int resourceId) { return PlayerResourceNum(static_cast<wire::ItemResType>(resourceId)); }

}  // namespace

// The level is already set by the initialiser list, so the conditions are read directly: SetLevel
// with the same value would skip them. A preType of 1 asks for all the listed technologies,
// another value for one of them.
ScienceBlockData::ScienceBlockData(Ref<ScienceDefine> row, int level, bool learning,
                                   std::int64_t endTime)
    : scienceDefine(std::move(row)), learning(learning), levelUpTime(endTime), level_(level) {
    pos = String2Vec2(scienceDefine->pos);
    condition = BlockPreCondition(scienceDefine->preScience);
    condition.IsAnd = scienceDefine->preType == 1;
    Id = scienceDefine->id;
    InitSciencePreConditionLevel();
}

void ScienceBlockData::SetLevel(int value) {
    if (value != level_) {
        level_ = value;
        InitSciencePreConditionLevel();
    }
}

// Past the last level there is no row, and the conditions are emptied so that those of the level
// just reached don't linger.
void ScienceBlockData::InitSciencePreConditionLevel() {
    const Ref<ScienceLevelDefine> next = ScienceManager::GetScienceLevelDefine(Id, level_ + 1);
    if (!next) {
        conditionLevel = {};
        return;
    }
    conditionLevel = BlockPreConditionLevel(next->preScience);
    conditionLevel.IsAnd = next->preType == 1;
}

float ScienceBlockData::needTime() const {
    if (levelUpTime < 1) {
        return 0;
    }
    // The division drops the part second towards zero: 1999 ms left gives 1, and 500 ms past the
    // end still gives 0. It turns negative from a full second past the end, which is when
    // runOverNeedTime becomes true.
    return static_cast<float>((levelUpTime - UIUtils::ClientTimeMillisecond()) / 1000);
}

bool ScienceBlockData::isMaxLevel() const { return level_ == scienceDefine->maxLevel; }

// A coordinate that doesn't parse becomes 0 on its own, so "3" and "x" give (3, 0).
Vec2<float, float> ScienceBlockData::String2Vec2(const List<std::string>& str) {
    if (str.Count() != 2) {
        return {0, 0};
    }
    return {static_cast<float>(TryParseInt(str[0]).value_or(0)),
            static_cast<float>(TryParseInt(str[1]).value_or(0))};
}

ScienceManager::ScienceManager() {
    for (const Ref<ScienceDefine>& row : TabtoyLoader::Config().Science) {
        // The first row of a repeated id wins; later ones affect neither the node nor the tab's
        // width.
        if (datas.ContainsKey(row->id)) {
            continue;
        }
        const Ref<ScienceBlockData> node =
            datas.Add(row->id, New<ScienceBlockData>(row, 0, false, 0));
        if (float* width = maxWidth.Find(row->bigType)) {
            *width = std::max(*width, node->pos.x);
        } else {
            // The first node of a tab seeds the width with its own x; nodes at 2, 5 and 3 leave 5.
            maxWidth.Add(row->bigType, node->pos.x);
        }
    }
}

void ScienceManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_CollegeInfo.Add(this, &ScienceManager::OnCollegeInfo);
    dispatcher.onSC_LearnScienceResult.Add(this, &ScienceManager::OnLearnScienceResult);
    dispatcher.onSC_ScienceSpeedup.Add(this, &ScienceManager::OnScienceSpeedUp);
}

List<Ref<BlockDataBase>> ScienceManager::GetListByType(int type) const {
    List<Ref<BlockDataBase>> nodes;
    for (const auto& [id, node] : datas) {
        if (node->scienceDefine->bigType == type) {
            nodes.Add(node);
        }
    }
    return nodes;
}

// With IsAnd the first unmet condition decides, otherwise the first met one. Falling out of the
// loop therefore means that all were met with IsAnd and that none was without it; no conditions at
// all count as met.
bool ScienceManager::GetActivity(const Ref<ScienceBlockData>& data) const {
    if (!data || data->isMaxLevel()) {
        return false;
    }
    const BlockPreConditionLevel& needs = data->conditionLevel;
    for (const auto& [id, level] : needs.dics) {
        const Ref<ScienceBlockData> other = GetDataById(id);
        if (!other) {
            return false;
        }
        const bool met = other->level() >= level;
        if (needs.IsAnd && !met) {
            return false;
        }
        if (!needs.IsAnd && met) {
            return true;
        }
    }
    return needs.dics.IsEmpty() || needs.IsAnd;
}

// An unknown id counts as not reached, even for level 0.
bool ScienceManager::IsScienceArrivedLevel(int id, int level) const {
    const Ref<ScienceBlockData> node = GetDataById(id);
    return node && node->level() >= level;
}

Ref<ScienceLevelDefine> ScienceManager::GetScienceLevelDefine(int id, int level) {
    return TabtoyLoader::Config().ScienceLevel.Find([&](const Ref<ScienceLevelDefine>& row) {
        return row->scienceId == id && row->level == level;
    });
}

Ref<ScienceBlockData> ScienceManager::learningData() {
    // The remembered node is trusted only while its own flag is set. Handlers that end a research
    // just clear the flag, and the next call here notices and searches again.
    if (learningData_ && learningData_->learning) {
        return learningData_;
    }
    learningData_ = nullptr;
    for (const auto& [id, node] : datas) {
        if (node->learning) {
            learningData_ = node;
            break;
        }
    }
    return learningData_;
}

// Gathers the rows in the order other research, academy, technologies, resources, then sorts them.
// Without a next-level row the list is empty; with one, `scienceData` must not be null, since its
// conditions are read.
List<ScienceScrollItemData> ScienceManager::GetItemDatas(const Ref<ScienceBlockData>& scienceData,
                                                         const Ref<ScienceLevelDefine>& data) {
    List<Row> rows;
    if (!data) {
        return rows;
    }
    const List<ParseExcelStringTool::Paras> consume =
        ParseExcelStringTool::ParseItemStrToListParas(data->consume);
    const Ref<ScienceBlockData> learning = learningData();
    // A research on this very technology is no obstacle; one on another is listed as never
    // complete.
    if (learning && learning != scienceData) {
        rows.Add({learning->Id, Row::Type::OtherLearning, 0, false});
    }
    if (data->bdlevel > 0) {
        // Without an academy the optional is empty and the row shows as unmet.
        const std::optional<int> academy = facts::buildingLevel(ResearchBuilding);
        rows.Add({data->bdId, Row::Type::BuildLevel, data->bdlevel,
                  academy && *academy >= data->bdlevel});
    }
    const auto preCondition = [&](int id, int level) {
        return Row{id, Row::Type::PreCondition, level, IsScienceArrivedLevel(id, level)};
    };
    const BlockPreConditionLevel& needs = scienceData->conditionLevel;
    if (needs.IsAnd) {
        for (const auto& [id, level] : needs.dics) {
            rows.Add(preCondition(id, level));
        }
    } else if (!needs.dics.IsEmpty()) {
        // One met condition is enough here, so only the first met one is listed. If none is met,
        // all are shown, as each is a way to go on.
        std::optional<Row> firstMet;
        for (const auto& [id, level] : needs.dics) {
            if (!firstMet && IsScienceArrivedLevel(id, level)) {
                firstMet = preCondition(id, level);
            }
        }
        if (firstMet) {
            rows.Add(*firstMet);
        } else {
            for (const auto& [id, level] : needs.dics) {
                rows.Add(preCondition(id, level));
            }
        }
    }
    for (const ParseExcelStringTool::Paras& pair : consume) {
        if (pair.val > 0) {
            const int amount = ToInt(pair.val);
            rows.Add({pair.key, Row::Type::Resource, amount, Held(pair.key) >= amount});
        }
    }
    // Within the same completeness the larger enum value comes first: resources (10), other
    // research (4), technologies (3), building (1).
    rows.Sort([](const Row& x, const Row& y) {
        if (x.complete != y.complete) {
            return !x.complete;
        }
        return static_cast<int>(x.type) > static_cast<int>(y.type);
    });
    return rows;
}

// Starting, finishing at once and cancelling share this path: the reply's level, end and flag are
// copied as they are, so a cancelled research needs no branch of its own.
Task<bool> ScienceManager::LearnScienceAsync(int id, int mode) {
    const Ref<wire::SC_LearnScience> reply = co_await Request<wire::SC_LearnScience>(
        wire::CS_LearnScience{.scienceId = id, .mode = mode}, OnFailure::GiveNull);
    if (!reply || reply->retCode != Accepted || !reply->scienceData) {
        co_return false;
    }
    if (const Ref<ScienceBlockData> node = GetDataById(id)) {
        node->SetLevel(reply->scienceData->level);
        node->levelUpTime = reply->scienceData->needTime;
        node->learning = reply->scienceData->learning == 1;
    }
    DataChange.Invoke();
    co_return true;
}

Task<Ref<wire::SC_ScienceSpeedup>> ScienceManager::ScienceSpeedUp(int scienceId, int itemId,
                                                                  int count, int /*lastLevel*/) {
    const Ref<wire::SC_ScienceSpeedup> reply = co_await Request<wire::SC_ScienceSpeedup>(
        wire::CS_ScienceSpeedup{.scienceId = scienceId, .itemId = itemId, .num = count},
        OnFailure::GiveNull);
    if (!reply || reply->result != Accepted) {
        co_return nullptr;
    }
    // The reply has passed the push handler on its way, which applied it already when it names
    // its technology; applying it again would raise the level twice.
    if (reply->scienceId <= 0) {
        // The reply names no technology, so the push handler left it alone and the id of the
        // request is used instead.
        if (const Ref<ScienceBlockData> node = GetDataById(scienceId)) {
            ApplySpeedUp(node, reply->needTime);
        }
    }
    co_return reply;
}

Task<bool> ScienceManager::ScienceGangHelp(int id) {
    // Changes no node; the `helped` flag is set from the college info push.
    co_return co_await UIUtils::NormalRequest(wire::CS_ScienceGangHelp{.scienceId = id});
}

void ScienceManager::OnCollegeInfo(const Ref<wire::SC_CollegeInfo>& message) {
    if (!message || message->scienceData.IsEmpty()) {
        return;
    }
    // An empty or unknown entry is skipped without losing the rest, and listeners are told once,
    // after the whole batch.
    for (const Ref<wire::ScienceData>& entry : message->scienceData) {
        const Ref<ScienceBlockData> node =
            entry && TabtoyLoaderExtension::ScienceById.FromServer("a technology", entry->scienceId)
                ? GetDataById(entry->scienceId)
                : nullptr;
        if (!node) {
            continue;
        }
        node->SetLevel(entry->level);
        node->levelUpTime = entry->needTime;
        node->learning = entry->learning == 1;
        node->helped = entry->help == 1;
    }
    DataChange.Invoke();
}

void ScienceManager::OnLearnScienceResult(const Ref<wire::SC_LearnScienceResult>& message) {
    const Ref<wire::ScienceData> data = message ? message->scienceData : nullptr;
    const Ref<ScienceBlockData> node =
        data && TabtoyLoaderExtension::ScienceById.FromServer("a technology", data->scienceId)
            ? GetDataById(data->scienceId)
            : nullptr;
    if (!node) {
        return;
    }
    // The level is absolute. If a speed-up already raised 4 to 5, a result of 5 changes nothing.
    node->SetLevel(data->level);
    node->learning = false;
    node->levelUpTime = 0;
    node->helped = false;
    const Ref<wire::ScienceData> last =
        currentResearchData ? currentResearchData->scienceData : nullptr;
    // Compared before currentResearchData is replaced, so a repeat of the same technology and
    // level is not marked for showing.
    needShow = !(last && last->scienceId == data->scienceId && last->level == data->level);
    currentResearchData = message;
    LearnComplete.Invoke();
    DataChange.Invoke();
}

void ScienceManager::OnScienceSpeedUp(const Ref<wire::SC_ScienceSpeedup>& message) {
    if (!message || message->result != Accepted || message->scienceId <= 0) {
        return;
    }
    // A technology that no table has is refused before anything changes.
    if (TabtoyLoaderExtension::ScienceById.FromServer("a technology", message->scienceId)) {
        ApplySpeedUp(GetDataById(message->scienceId), message->needTime);
    }
}

// Expects a node that exists. When the new end is already reached, the level rises here ahead of
// the server's result; with 1 ms left it does not. The learning flag stays set until another
// message clears it.
void ScienceManager::ApplySpeedUp(const Ref<ScienceBlockData>& node, std::int64_t endTime) {
    node->levelUpTime = endTime;
    // A research whose result has come already has its new level.
    if (node->learning && endTime - UIUtils::ClientTimeMillisecond() < 1) {
        node->SetLevel(node->level() + 1);
    }
    OnScienceSpeedUpChange.Invoke();
}

}  // namespace r47
