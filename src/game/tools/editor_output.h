// Where the editors that ship in the client write their files: under one folder that the build
// names in its setting "EditorOutputFolder", never by paths relative to the working directory. A
// relative setting lies in the client's data folder. A player's build names none, and then the
// editors refuse to write. It also holds the scheme by which the map editors save a document to
// a copy for the game server and a copy for the client, and list the pictures a map may use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/base.h"
#include "engine/host/files.h"

namespace r47::EditorOutput {

// Empty when the build names no folder.
std::filesystem::path Folder();
// The folder, or a FileError that says the build names none.
std::filesystem::path Require();
// `relative` under the folder; a FileError for a path that would leave it.
std::filesystem::path Under(std::string_view relative);

// Writes the text to the server copy and then to the client copy, each whole or not at all, and
// logs it. The copies are written only when both can be: a missing output folder writes neither.
// The text is first kept whole in a note of the save, beside the copies in the output folder, with
// what the two copies held before; the note goes once both copies hold the text. A save stopped on
// the way, even by a kill, thus leaves each copy with its old text or the new one, and the note.
void SaveDocument(const std::filesystem::path& serverCopy, const std::filesystem::path& clientCopy,
                  std::string_view text);

// What the end of a stopped save leaves to the editor that opens: the text that it saved, which
// is the newest, and why a copy could not be given it, if one could not.
struct StoppedSave {
    std::string text;
    // Empty when both copies now hold the text. Otherwise the note stays, so that the next save
    // or open ends it, and `note` holds the text.
    std::string unwritten;
    std::filesystem::path note;
};

// Ends a save that stopped on the way: where its note finds each copy still with its old text or
// the note's, it writes the note's text to the copies that lack it, server copy first, and
// answers what it saved, which the editor then opens and tells. A copy that cannot be written
// stops it there and is named in the answer; the note then stays. A note over a copy that has
// changed since is set aside, and the copies stay as they are; nothing is answered then, nor where
// both copies held the text already. Opening a document comes after it.
std::optional<StoppedSave> FinishStoppedSave(const std::filesystem::path& serverCopy,
                                             const std::filesystem::path& clientCopy);

// The one message by which an editor tells that its open ended a stopped save, or could not.
std::string Told(const StoppedSave& stopped, const std::filesystem::path& clientCopy);

// What `parse` makes of the text of `copy`. A copy that it cannot read is a FileError that names
// the file and says that nothing is written over it, as the store then refuses to.
template <typename Parse>
auto ReadCopy(std::string_view text, const std::filesystem::path& copy, Parse parse)
    -> decltype(parse(text)) {
    try {
        return parse(text);
    } catch (const std::exception& error) {
        throw FileError(Format("{0} cannot be read ({1}), and nothing is written over it",
                               copy.string(), error.what()));
    }
}

// The names of the world map's container, but its last three, that hold one of the keys and
// neither "logic" nor "Data", in the container's order.
List<std::string> PictureNames(const List<std::string>& containerNames,
                               const List<std::string>& keys);
List<std::string> PictureNames(const List<std::string>& keys);

}  // namespace r47::EditorOutput
