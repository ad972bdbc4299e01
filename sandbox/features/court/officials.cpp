// The sample lord's official post: a Chancellor whose conditions of promotion are all met, with his
// salary still to collect; the Grand Commandant's merits come in half a minute after he rises. The
// dukes of the realm change every week.
#include "config/tables/officials.h"

#include "config/tabtoy_loader_extension.h"
#include "net/wire/officials.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/player/player.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using TabtoyLoaderExtension::ToGuanZhiDefine;
using TabtoyLoaderExtension::ToGuanZhiTargetDefine;

constexpr std::int64_t Week = 7 * 24 * 3'600'000LL;
constexpr double MeritsArrive = 30;

int Needed(int targetId) {
    const Ref<GuanZhiTargetDefine> row = ToGuanZhiTargetDefine.Find(targetId);
    if (!row) {
        return 0;
    }
    const std::string& data = row->data;
    const std::size_t colon = data.rfind(':');
    return std::atoi(data.substr(colon == std::string::npos ? 0 : colon + 1).c_str());
}

struct Post {
    explicit Post(const Account& account) {
        id = account.IsDemo() ? 8 : 1;
        Arrive(account.IsDemo());
        nextChange = NowMilliseconds() + Week / 3;
    }

    // The conditions of the post held: all met for the sample lord's first, the first two after.
    void Arrive(bool allMet) {
        targets.Clear();
        const Ref<GuanZhiDefine> row = ToGuanZhiDefine.Find(id);
        if (!row) {
            return;
        }
        int index = 0;
        for (const std::string& part : Split(row->targets, ',')) {
            const int target = std::atoi(part.c_str());
            const int need = Needed(target);
            const bool met = allMet || index < 2;
            targets.Add(Share(wire::GuanZhiTargetInfo{.id = target,
                                                      .state = met ? 1 : 0,
                                                      .cur = met ? need : need / 3,
                                                      .needValue = need}));
            ++index;
        }
    }

    Ref<wire::SC_GuanZhiPanel> Panel() const {
        return Share(wire::SC_GuanZhiPanel{
            .info = Share(
                wire::GuanZhiInfo{.targetInfo = targets, .reward = collected ? 1 : 0, .id = id}),
            .dongtai = Share(wire::DongTaiGuanInfo{
                .weekKillNum = 12600,
                .gangCity = {Share(wire::DongTaiGuanData{.cityType = 11001, .num = 2})},
                .playerCity = {}}),
            .nextChangeTime = nextChange});
    }

    int id = 1;
    bool collected = false;
    List<Ref<wire::GuanZhiTargetInfo>> targets;
    std::int64_t nextChange = 0;
};

}  // namespace

R47_SANDBOX_ANSWER(CS_GuanZhiPanel) { session.Push(*session.State<Post>().Panel()); }

R47_SANDBOX_ANSWER(CS_GuanZhiSalary) {
    Post& post = session.State<Post>();
    const Ref<GuanZhiDefine> row = ToGuanZhiDefine.Find(post.id);
    if (post.collected || !row) {
        session.ReplyState(Refused);
        return;
    }
    post.collected = true;
    Grant(session, DropItems(row->salary));
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_UpGuanZhi) {
    Post& post = session.State<Post>();
    const Ref<GuanZhiDefine> row = ToGuanZhiDefine.Find(post.id);
    const Ref<GuanZhiDefine> next = ToGuanZhiDefine.Find(post.id + 1);
    const bool met = post.targets.All([](const auto& target) { return target->state == 1; });
    if (!row || !next || next->type != 0 || !met ||
        !Spend(session, ParseExcelStringTool::GetIntVec2(row->cost, '|'))) {
        session.ReplyState(Refused);
        return;
    }
    post.id = next->id;
    post.collected = false;
    post.Arrive(false);
    Lord& lord = session.State<Lord>();
    lord.profile.trueGuanzhi = post.id;
    PushLord(session);
    session.ReplyState();
    // The merits of the new post are won in the field, and the server counts them as they come.
    session.After(MeritsArrive, Unowned([](Session& player) {
                      Post& held = player.State<Post>();
                      for (const Ref<wire::GuanZhiTargetInfo>& target : held.targets) {
                          target->cur = target->needValue;
                          target->state = 1;
                      }
                      player.Push(wire::SC_RefreshTarget{.targetInfo = held.targets});
                  }));
}

}  // namespace r47::sandbox
