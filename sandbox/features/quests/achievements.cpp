// The honours. The sample lord has steps of two honours waiting to be claimed, one among his army's
// and one among his city's; a new lord has none yet. A claim marks the step claimed and pays it.
// The guild's honours come when its quests are asked for.
#include "config/parse_excel_string_tool.h"
#include "net/wire/quests.h"
#include "sandbox/features/common/goods.h"

namespace r47::sandbox {
namespace {

// Each honour as "id progress final target:state:drop ...", the honours between commas.
constexpr std::string_view DemoHonors =
    "101 35 100 10:2:220901 30:1:220902 100:0:220903, 102 3 20 5:0:220901 20:0:220903, "
    "103 12000 50000 5000:2:220901 20000:0:220902 50000:0:220904, "
    "104 186420 300000 50000:2:220901 150000:1:220903 300000:0:220905, "
    "105 4 10 5:0:220902 10:0:220904, 106 80000 80000 20000:2:220901 80000:2:220903, "
    "107 12 50 10:2:220901 50:0:220903, 108 0 30 10:0:220902 30:0:220904";
constexpr std::string_view NewHonors =
    "101 0 100 10:0:220901 30:0:220902 100:0:220903, 104 2400 300000 50000:0:220901 "
    "150000:0:220903 300000:0:220905";
constexpr std::string_view GuildHonors =
    "109 42 60 20:2:220902 40:1:220903 60:0:220905, 110 7 30 10:0:220902 30:0:220904";

List<Ref<wire::SC_HonorOne>> Read(std::string_view honors) {
    List<Ref<wire::SC_HonorOne>> read;
    for (const std::string& entry : Split(honors, ',')) {
        const List<std::string> parts = Split(Trim(entry), ' ');
        const List<int> head =
            ParseExcelStringTool::ToIntList(parts[0] + ":" + parts[1] + ":" + parts[2], ':');
        wire::SC_HonorOne honor{.honrId = head[0], .currVal = head[1], .maxVal = head[2]};
        for (int i = 3; i < parts.Count(); ++i) {
            const List<int> step = ParseExcelStringTool::ToIntList(parts[i], ':');
            honor.awards.Add(
                Share(wire::HonorAward{.tarVal = step[0], .award = step[2], .state = step[1]}));
        }
        read.Add(Share(honor));
    }
    return read;
}

struct Honors {
    explicit Honors(const Account& account)
        : mine(Read(account.IsDemo() ? DemoHonors : NewHonors)), guild(Read(GuildHonors)) {}

    List<Ref<wire::SC_HonorOne>> mine;
    List<Ref<wire::SC_HonorOne>> guild;
};

}  // namespace

R47_SANDBOX_ON_ENTER(81) { session.Push(wire::SC_HonorList{.all = session.State<Honors>().mine}); }

R47_SANDBOX_ANSWER(CS_HonorAward) {
    Honors& honors = session.State<Honors>();
    List<Ref<wire::SC_HonorOne>> all = honors.mine;
    all.AddRange(honors.guild);
    for (const Ref<wire::SC_HonorOne>& honor : all) {
        if (honor->honrId != request.honrId) {
            continue;
        }
        for (const Ref<wire::HonorAward>& step : honor->awards) {
            if (step->tarVal == request.tarVal && step->state == 1) {
                step->state = 2;
                Grant(session, DropItems(step->award));
                session.Push(*honor);
                session.ReplyState();
                return;
            }
        }
    }
    session.ReplyState(Refused);
}

R47_SANDBOX_ANSWER(CS_GangHonorList) {
    session.Push(wire::SC_GangHonorList{.all = session.State<Honors>().guild});
}

}  // namespace r47::sandbox
