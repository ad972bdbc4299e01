/*
 * Keeps the editors' writes inside one configured folder and saves a document as two copies that
 * can be brought back into step after a stop. SaveDocument leaves a note with the new text and the
 * digests of both old copies, writes the copies, then deletes the note. FinishStoppedSave looks
 * for that note and ends the save if each copy is still the old or the new one. Both find the note
 * by the client copy's file name, so they need the same one. PictureNames stands apart and filters
 * asset names.
 */
#include "game/tools/editor_output.h"

#include "app/build_config.h"
#include "app/language_manager.h"
#include "catalog/ac_world_map.h"
#include "engine/host/crypto.h"
#include "engine/host/files.h"
#include "texts/tools.h"

namespace r47::EditorOutput {

// An empty path means that the build sets no folder. A relative setting such as "out" is taken
// from the data folder; an absolute one is used as it is.
std::filesystem::path Folder() {
    const std::string setting = BuildConfig::LoadCurrentBuildConfig()->EditorOutputFolder;
    if (setting.empty()) {
        return {};
    }
    const std::filesystem::path folder(setting);
    return folder.is_absolute() ? folder : Folders::Data() / folder;
}

std::filesystem::path Require() {
    std::filesystem::path folder = Folder();
    if (folder.empty()) {
        throw FileError("The editors have no output folder: the build names none");
    }
    return folder;
}

std::filesystem::path Under(std::string_view relative) {
    if (!Files::StaysInside(relative)) {
        throw FileError(
            Format("The editors write only inside their output folder, not {0}", relative));
    }
    return Require() / relative;
}

namespace {

// A note of a save is one line with what each copy held before, then the text saved. A copy is
// told by the digest of its bytes, or by this for none.
constexpr std::string_view NoCopy = "-";

// Never empty: a missing copy gives "-", so the note's first line has two parts even for a
// document saved for the first time.
std::string Fingerprint(const std::filesystem::path& copy) {
    return Files::Exists(copy) ? Md5Hex(Files::Read(copy)) : std::string(NoCopy);
}

// "a.txt" gives "a.txt.saving" in the output folder, whatever folder the copy is in. Documents
// whose client copies share a file name would therefore share a note.
std::filesystem::path NoteOf(const std::filesystem::path& clientCopy) {
    return Require() / (clientCopy.filename().string() + ".saving");
}

struct SaveNote {
    std::string server;
    std::string client;
    std::string text;
};

std::optional<SaveNote> ParseNote(const std::string& bytes) {
    // Only the first line break divides the note; later ones belong to the text.
    const std::size_t end = bytes.find('\n');
    if (end == std::string::npos) {
        return std::nullopt;
    }
    const List<std::string> before = Split(bytes.substr(0, end), ' ');
    const auto fingerprint = [](const std::string& part) {
        // An MD5 digest is 32 hex digits. Anything else but "-" means the file is no note, and its
        // text must not reach the copies.
        return part == NoCopy || (part.size() == 32 && FromHex(part));
    };
    if (before.Count() != 2 || !fingerprint(before[0]) || !fingerprint(before[1])) {
        return std::nullopt;
    }
    return SaveNote{before[0], before[1], bytes.substr(end + 1)};
}

}  // namespace

void SaveDocument(const std::filesystem::path& serverCopy, const std::filesystem::path& clientCopy,
                  std::string_view text) {
    // The order matters. The digests are taken and the note written while both copies are still
    // old; the note goes only when both are new. A stop between the two copies leaves the server's
    // new, the client's old and the text in the note.
    const std::filesystem::path note = NoteOf(clientCopy);
    Files::Write(note, Format("{0} {1}\n", Fingerprint(serverCopy), Fingerprint(clientCopy)) +
                           std::string(text));
    Files::Write(serverCopy, text);
    Files::Write(clientCopy, text);
    Files::Delete(note);
    Log::Info(Format("【Write Famous Data Success】:{0}", text));
}

// Ends a save that left its note. Returns nothing if there is no note, if it was set aside, or if
// both copies were already written; otherwise the text, with unwritten filled in if the writing
// failed again.
std::optional<StoppedSave> FinishStoppedSave(const std::filesystem::path& serverCopy,
                                             const std::filesystem::path& clientCopy) {
    const std::filesystem::path notePath = NoteOf(clientCopy);
    if (!Files::Exists(notePath)) {
        return std::nullopt;
    }
    std::optional<SaveNote> note = ParseNote(Files::Read(notePath));
    const std::string saved = note ? Md5Hex(note->text) : std::string();
    const std::string server = Fingerprint(serverCopy);
    const std::string client = Fingerprint(clientCopy);
    // A copy that matches neither its old digest nor the new text was changed by something else,
    // and writing would lose that change. The note is set aside instead, so it doesn't come up
    // again.
    if (!note || (server != note->server && server != saved) ||
        (client != note->client && client != saved)) {
        Files::SetAside(notePath, note ? "the copies have changed since this save stopped"
                                       : "it is not a note of a save");
        return std::nullopt;
    }
    StoppedSave stopped{.text = std::move(note->text), .note = notePath};
    try {
        // Only the copy that lags behind is written. If the second write fails, the first already
        // matches, and the next call goes on from there.
        if (server != saved) {
            Files::Write(serverCopy, stopped.text);
        }
        if (client != saved) {
            Files::Write(clientCopy, stopped.text);
        }
    } catch (const FileError& error) {
        // The copies stay as the save left them, and the note with the newest text, for the next
        // save or open to end.
        stopped.unwritten = error.what();
        Log::Warning(Format("A save that stopped before both copies held it is not ended: {0}",
                            stopped.unwritten));
        return stopped;
    }
    Files::Delete(notePath);
    // These digests date from before the writes above. If both matched then, the save had only
    // failed to delete its note, and there is nothing to tell.
    if (server == saved && client == saved) {
        return std::nullopt;
    }
    Log::Warning(Format("A save that stopped before both copies held it is written to {0} and {1}",
                        serverCopy.string(), clientCopy.string()));
    return stopped;
}

std::string Told(const StoppedSave& stopped, const std::filesystem::path& clientCopy) {
    const std::string document = clientCopy.filename().string();
    return stopped.unwritten.empty()
               ? Localized(Texts::EditorSaveFinished, document)
               : Localized(Texts::EditorSaveUnfinished, document, stopped.unwritten);
}

List<std::string> PictureNames(const List<std::string>& containerNames,
                               const List<std::string>& keys) {
    List<std::string> names;
    // Leaves out the last three names: of ten, indexes 0 to 6 are looked at, and of three or fewer
    // none.
    for (int i = 0; i < containerNames.Count() - 3; ++i) {
        const std::string& name = containerNames[i];
        const bool keyed =
            keys.Exists([&](const std::string& key) { return name.find(key) != name.npos; });
        // Keys match anywhere in a name, and case counts, for "logic" and "Data" as well. A name
        // that fits several keys is added once.
        if (keyed && name.find("logic") == name.npos && name.find("Data") == name.npos) {
            names.Add(name);
        }
    }
    return names;
}

// Relies on the order of AssetsList, since the names cut off are simply its last.
List<std::string> PictureNames(const List<std::string>& keys) {
    return PictureNames(AC_WorldMap::Container()->AssetsList(), keys);
}

}  // namespace r47::EditorOutput
