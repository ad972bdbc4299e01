// The banner of the main city window that announces, one at a time, a battle report just come, a
// finished research and a finished training, and hides itself after a while.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Label;
class Timer;
class UISelectGroup;

namespace wire {
struct FightMailInfo;
struct MailInfo;
struct SpecialMail;
struct SC_LearnScienceResult;
struct SC_TrainingResult;
}  // namespace wire

class MainCityMailPopWindow : public Component {
public:
    // The marks of the banner, by bit: a battle report, a research, a training.
    static constexpr int ReportMark = 1;
    static constexpr int ScienceMark = 2;
    static constexpr int SoldierMark = 4;

    Handle<Label> title;
    Handle<Label> content;
    Handle<UISelectGroup> select;
    // How long it stays; 0 or less keeps it until it is closed.
    float autoCloseTime = 0;
    Handle<Timer> time;

    // The report record of the mail last shown.
    Ref<wire::FightMailInfo> specialMailData;

    void ShowMail(const Ref<wire::MailInfo>& mail);
    // Who fought whom and who won; a mail without a report keeps the title and hides the line.
    void SetContent(const Ref<wire::MailInfo>& mail, const Ref<wire::SpecialMail>& special);
    // Each fills the banner and starts its timer, or closes it for a result that the tables do not
    // know and answers false.
    bool ShowScience(const Ref<wire::SC_LearnScienceResult>& result);
    bool ShowSoldier(const Ref<wire::SC_TrainingResult>& result);
    Task<> SetTimer();
    void Close() { ClosePopWindow(); }
    void ClosePopWindow();
    void ShowDetailMailWindow() { ClosePopWindow(); }
};

}  // namespace r47
