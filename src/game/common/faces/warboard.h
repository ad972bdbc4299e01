// What other features may ask of the war chapters: the way back onto a running board. Defined in
// game/warboard/; whether a board runs is a fact of game/common/facts.h.
#pragma once

#include "engine/scene/node.h"

namespace r47::UIUtils {

// Opens again the board of the chapter that the server says is still running.
void ReconnectToGodsWarMapWindow(int mapId);
// The stage of the opened chapter that the chapters' window calls current, which the tutorial
// points at; null while the window is closed or no chapter is opened.
Handle<Node> GetWarChapterItem();

}  // namespace r47::UIUtils
