// Research: one node per technology, mirrored from the server, with what its next level needs,
// and the requests that learn, cancel, speed up or ask the guild for help.
#pragma once

#include "app/base_manager.h"
#include "config/table_lists.h"
#include "game/common/army/block_data.h"

namespace r47 {

namespace wire {
struct SC_CollegeInfo;
struct SC_LearnScienceResult;
struct SC_ScienceSpeedup;
}  // namespace wire

// The tab of a technology.
enum class ScienceType { Default, Army, Assistant, Develop };

class ScienceBlockData : public BlockDataBase {
public:
    ScienceBlockData() = default;
    ScienceBlockData(Ref<ScienceDefine> row, int level, bool learning, std::int64_t endTime);

    int level() const { return level_; }
    // Reads the next level's conditions anew when the level changes.
    void SetLevel(int value);
    void InitSciencePreConditionLevel();

    // Whole seconds left by the server's clock; 0 without a research, negative once it is over.
    float needTime() const;
    bool runOverNeedTime() const { return needTime() < 0; }
    bool isMaxLevel() const;

    // Two whole numbers, or (0, 0).
    static Vec2<float, float> String2Vec2(const List<std::string>& str);

    Ref<ScienceDefine> scienceDefine;
    // What the next level needs of other technologies.
    BlockPreConditionLevel conditionLevel;
    bool learning = false;
    // In milliseconds of the server's clock.
    std::int64_t levelUpTime = 0;
    bool helped = false;

private:
    int level_ = 0;
};

// One thing that a technology's next level needs.
struct ScienceScrollItemData {
    enum class Type { BuildLevel = 1, PreCondition = 3, OtherLearning = 4, Resource = 10 };

    int id = 0;
    Type type = Type::BuildLevel;
    int needCount = 0;
    bool complete = false;
};

class ScienceManager : public BaseManager {
public:
    // What a learn request asks.
    enum Mode { Research = 1, AtOnce = 2, Cancel = 3 };

    ScienceManager();

    Ref<ScienceBlockData> GetDataById(int id) const { return datas.GetOr(id); }
    List<Ref<BlockDataBase>> GetListByType(int type) const;
    // Whether the next level's technology conditions are met; nothing else is asked.
    bool GetActivity(const Ref<ScienceBlockData>& data) const;
    bool GetActivity(int id) const { return GetActivity(GetDataById(id)); }
    bool IsScienceArrivedLevel(int id, int level) const;
    static Ref<ScienceLevelDefine> GetScienceLevelDefine(int id, int level);
    // The technology being researched, if any.
    Ref<ScienceBlockData> learningData();
    // Unmet first, then by kind; `data` is the row of the next level.
    List<ScienceScrollItemData> GetItemDatas(const Ref<ScienceBlockData>& scienceData,
                                             const Ref<ScienceLevelDefine>& data);

    // False for a refusal or no answer.
    Task<bool> LearnScienceAsync(int id, int mode);
    // Null for a refusal or no answer.
    Task<Ref<wire::SC_ScienceSpeedup>> ScienceSpeedUp(int scienceId, int itemId, int count,
                                                      int lastLevel);
    Task<bool> ScienceGangHelp(int id);

    // In table order.
    Dict<int, Ref<ScienceBlockData>> datas;
    // The widest cell of each tab.
    Dict<int, float> maxWidth;
    Ref<ScienceBlockData> currentData;
    bool needShow = false;
    Ref<wire::SC_LearnScienceResult> currentResearchData;
    Event<> DataChange;
    Event<> LearnComplete;
    Event<> OnScienceSpeedUpChange;

private:
    void AddListener(MessageDispatcher& dispatcher) override;

    void OnCollegeInfo(const Ref<wire::SC_CollegeInfo>& message);
    void OnLearnScienceResult(const Ref<wire::SC_LearnScienceResult>& message);
    void OnScienceSpeedUp(const Ref<wire::SC_ScienceSpeedup>& message);
    void ApplySpeedUp(const Ref<ScienceBlockData>& node, std::int64_t endTime);

    Ref<ScienceBlockData> learningData_;
};

}  // namespace r47
