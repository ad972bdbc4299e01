// The journey commands that work on the bare stage.
#include "devtools/drive/journey.h"
#include "devtools/drive/stage.h"
#include "devtools/gallery/gallery.h"
#include "engine/scene/application.h"

namespace r47 {

R47_JOURNEY_COMMAND(stage) {
    Screen::SetSize(line.options.size);
    Stage::SetUp(line.options.data);
}

R47_JOURNEY_COMMAND(connect) { Stage::Connect(); }

R47_JOURNEY_COMMAND(show) { Gallery::Show(line.Word(0)); }

}  // namespace r47
