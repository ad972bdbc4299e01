/*
 * Opens the mixer library once and hands later callers the same table or the same failure.
 */
#include "engine/audio/mixer_library.h"

namespace r47 {

const MixerLibrary* OpenMixer(std::string& failure) {
    static const OpenedLibrary<MixerLibrary> opened =
        OpenLibrary<MixerLibrary>({"libSDL2_mixer-2.0.so.0"});
    failure = opened.failure;
    return failure.empty() ? &opened.functions : nullptr;
}

}  // namespace r47
