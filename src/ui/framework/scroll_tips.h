// The marquee: a bar across the screen over which announcements scroll, one after another. It is
// shown only while it has texts, and hurries while many wait.
#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/node.h"

namespace r47 {

class Label;

class ScrollTips : public Component {
public:
    enum class State { Normal, Fast };

    // Moves by its anchored position, from the bar's right edge to beyond its left.
    Handle<Label> Txt;
    // In units of the reference width a second.
    float ScrollSpeed = 160;
    // The factor of the speed, by the part of the way done.
    Curve SpeedCurve = Curve::Constant(1);
    float FastSpeed = 3;
    State CurState = State::Normal;

    // A text shown first follows the one that scrolls now.
    void Show(std::string tipsContent, bool isFirst);
    void AddTask(std::string tipsContent, bool isFirst);
    void TaskDone();
    float GetSpeed() const;

    int Pending() const { return Tasks_.Count(); }

private:
    Task<> Do();
    float ReferenceWidth() const;

    // Front first.
    List<std::string> Tasks_;
};

// A marquee strip of its own, which shows the texts queued in it one after another and then closes.
class WorldMsgBlock : public Component {
public:
    // Its width is the strip's.
    Handle<Node> image;
    Handle<Label> msgText;
    // Seconds for each unit of the way.
    float speed = 0.2F;

    // Queues only: a closed strip shows it when Show runs again.
    void AddMsg(std::string msg) { queueMsg_.Add(std::move(msg)); }
    void Show();
    void Close() { SetActive(false); }

protected:
    void Start() override;

private:
    List<std::string> queueMsg_;
    Vector3 targetPos_{0};
};

// A label that shows one tip of the TipMsg table.
class TipsWithID : public Component {
public:
    int TipsID = 0;
    Handle<Label> tipsTxt;

protected:
    void Start() override;
};

}  // namespace r47
