// The log panel of tags: for each tag the last text written under it, in green at the left of the
// screen. It makes itself on first use and draws from then on, whether the console is set up or
// not; the soldiers' dump writes to it under "_".
#pragma once

#include "engine/widgets/immediate_gui.h"

namespace r47 {

class ConsoleLog : public Component {
public:
    // Made on first use; it outlives the scenes.
    static ConsoleLog& Ins();
    static void Show(std::string_view s, std::string_view tag);

    // A tag keeps the place of its first text.
    void Log(std::string_view s, std::string_view tag);
    void SetPositionRect(const GuiRect& rect) { positionRect_ = rect; }
    // "log:" and a line a tag, each line ended by a carriage return and a line feed.
    std::string Text() const;

protected:
    void Update() override;

private:
    void Draw(ImmediateGui& gui);

    List<std::pair<std::string, std::string>> logDic_;
    GuiRect positionRect_{1, 301, 300, 650};
    Handle<ImmediateGui> gui_;
};

}  // namespace r47
