#include "devtools/gallery/gallery.h"
#include "game/invasion/foreign_manager.h"
#include "net/wire/debug.h"

namespace r47 {

R47_GALLERY_IN(City, EnemyConsoleWindow) {
    Gallery::Feed(wire::SC_GMmsg{
        .info = "Server maintenance begins at 04:00 and lasts about two hours. Lords in a "
                "counter-attack should finish it before then: an instance that is still open "
                "when the gates close ends without its rewards."});
}

}  // namespace r47
