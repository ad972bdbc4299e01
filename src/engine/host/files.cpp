/*
 * Reads and replaces whole files, and finds the folders for data and content. Write makes the
 * folder, clears drafts left by dead writers, then fills a locked draft and renames it over the
 * file. The lock is what tells a draft in use from an abandoned one, so several processes can
 * write into one folder. Failed reads and writes throw a FileError that names the file, while
 * SetAside logs its own failure.
 */
#include "engine/host/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "base/app_state.h"
#include "base/log.h"
#include "base/scope_exit.h"
#include "base/strings.h"
#include "engine/host/crypto.h"

namespace r47 {
namespace {

namespace fs = std::filesystem;

// An empty path means that no folder was chosen and the default applies.
struct ChosenFolders {
    fs::path data;
    fs::path content;
};

std::error_code LastError() { return {errno, std::generic_category()}; }

[[noreturn]] void Fail(std::string_view action, const fs::path& file, std::error_code error) {
    throw FileError(Format("cannot {0} {1}: {2}", action, file.string(), error.message()));
}

// A single write may take only part of the bytes: if 4 of 10 are written, the loop goes on with
// the other 6. An interrupted call is repeated; other errors stay in errno for the caller.
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written >= 0) {
            bytes.remove_prefix(written);
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// A bare file name has no parent, and an empty path could not be listed as a folder, so the
// current folder is named outright.
fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : ".";
}

// A file is written as a draft beside it, which its writer keeps locked until it has renamed it.
constexpr std::string_view DraftPrefix = ".draft-";

// Drafts whose writer was killed: nobody holds their lock any more.
void RemoveAbandonedDrafts(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator at(folder, error), end; !error && at != end; at.increment(error)) {
        if (!at->path().filename().string().starts_with(DraftPrefix)) {
            continue;
        }
        // A symbolic link with a draft's name is not followed, so no file elsewhere is opened or
        // locked through it.
        const int descriptor = open(at->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor >= 0) {
            // The kernel drops a lock when its holder dies, so getting it at once means that the
            // writer is gone. A draft still being written refuses the lock and is left alone.
            if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
                unlink(at->path().c_str());
            }
            close(descriptor);
        }
    }
}

// True when it was done; false when another writer in the folder took the draft for abandoned
// before it was locked, and it has to be written again.
bool WriteThroughDraft(const fs::path& file, std::string_view bytes, Files::Access access) {
    // The draft stands in the same folder because a rename replaces a file in one step only within
    // one file system. Eight random bytes give 16 digits, which keeps writers from meeting on one
    // name.
    const fs::path draft =
        fs::path(file).replace_filename(std::string(DraftPrefix) + ToHex(SecureRandomBytes(8)));
    // The permissions are set as the draft is created, so a file for the owner is at no moment
    // readable by others. The rename carries them over to the final file, whatever the old one
    // had.
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                access == Files::Access::OwnerOnly ? 0600 : 0666);
    if (descriptor < 0) {
        Fail("write", file, LastError());
    }
    const ScopeExit closer([&] { close(descriptor); });
    // The bytes must reach the disk before the rename, or a power cut could leave the final name
    // on an incomplete file. The lock is held until the descriptor closes, which is after the
    // rename.
    if (flock(descriptor, LOCK_EX) != 0 || !WriteAll(descriptor, bytes) ||
        fdatasync(descriptor) != 0 || rename(draft.c_str(), file.c_str()) != 0) {
        // Taken at once, since the unlink below may change errno.
        const std::error_code error = LastError();
        unlink(draft.c_str());
        std::error_code ignored;
        // Another writer can lock the draft between its creation and our lock, and remove it. The
        // rename then finds no draft although the folder is still there, which calls for a new
        // attempt. If the folder itself is gone, trying again would not help.
        if (error == std::errc::no_such_file_or_directory &&
            fs::is_directory(FolderOf(file), ignored)) {
            return false;
        }
        Fail("write", file, error);
    }
    return true;
}

fs::path FolderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    // A relative path is treated as if the variable were not set, so the result does not hang on
    // the current folder.
    return value && fs::path(value).is_absolute() ? value : "";
}

}  // namespace

bool Files::Exists(const fs::path& file) {
    std::error_code ignored;
    // Folders do not count, and a file that cannot be examined counts as absent.
    return fs::is_regular_file(file, ignored);
}

std::string Files::Read(const fs::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        Fail("read", file, LastError());
    }
    const ScopeExit closer([&] { close(descriptor); });
    std::string bytes;
    char block[65536];
    // Zero ends the file and the loop. A failure is -1, which enters the body and is sorted out
    // there: an interrupted read is repeated, the rest throw.
    while (const ssize_t count = read(descriptor, block, sizeof(block))) {
        if (count > 0) {
            bytes.append(block, count);
        } else if (errno != EINTR) {
            Fail("read", file, LastError());
        }
    }
    return bytes;
}

void Files::Write(const fs::path& file, std::string_view bytes, Access access) {
    std::error_code error;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
    }
    if (error) {
        Fail("write", file, error);
    }
    RemoveAbandonedDrafts(FolderOf(file));
    for (int attempt = 0; !WriteThroughDraft(file, bytes, access); ++attempt) {
        // The count starts at 0, so the fourth lost draft gives up.
        if (attempt == 3) {
            Fail("write", file, std::make_error_code(std::errc::no_such_file_or_directory));
        }
    }
}

void Files::Delete(const fs::path& file) {
    if (unlink(file.c_str()) != 0 && errno != ENOENT) {
        Fail("delete", file, LastError());
    }
}

void Files::SetAside(const fs::path& file, std::string_view reason) {
    const fs::path aside = file.string() + ".damaged";
    std::error_code error;
    // An earlier .damaged file of the same name is replaced. A failed rename is put in the log
    // message and not thrown, so the caller can go on without the file.
    fs::rename(file, aside, error);
    Log::Error("{0} is damaged ({1}); {2}", file.string(), reason,
               error ? "it cannot be set aside: " + error.message()
                     : "it is kept as " + aside.filename().string());
}

List<fs::path> Files::ListAll(const fs::path& folder) {
    List<fs::path> files;
    std::error_code error;
    // An error turns the iterator into the end, which stops the loop; the check after it then
    // decides whether the error matters.
    for (fs::recursive_directory_iterator at(folder, error), end; at != end; at.increment(error)) {
        if (Exists(at->path())) {
            files.Add(at->path());
        }
    }
    if (error && error != std::errc::no_such_file_or_directory) {
        Fail("list", folder, error);
    }
    // The file system lists in no fixed order; sorting makes the result the same on each run.
    files.Sort();
    return files;
}

bool Files::StaysInside(std::string_view relativePath) {
    // Each part between slashes must be a plain name, so "a/b" passes and "a/../b" does not.
    return Split(relativePath, '/').All(&IsPlainName);
}

bool Files::IsPlainName(std::string_view name) {
    // The length is given because the text holds a zero byte, at which the string_view would
    // otherwise end.
    constexpr std::string_view Forbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(Forbidden) == std::string_view::npos;
}

fs::path Folders::Data() {
    if (const fs::path& chosen = AppState<ChosenFolders>().data; !chosen.empty()) {
        return chosen;
    }
    const fs::path home = FolderFromEnvironment("XDG_DATA_HOME");
    return (home.empty() ? FolderFromEnvironment("HOME") / ".local/share" : home) / "r47";
}

void Folders::SetData(fs::path folder) { AppState<ChosenFolders>().data = std::move(folder); }

fs::path Folders::Content() {
    if (const fs::path& chosen = AppState<ChosenFolders>().content; !chosen.empty()) {
        return chosen;
    }
    std::error_code ignored;
    // The link leads to the running program: /opt/app/bin/client gives /opt/app/bin, then
    // /opt/app, then /opt/app/content. If it cannot be read, the result is the relative path
    // "content".
    return fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "content";
}

void Folders::SetContent(fs::path folder) { AppState<ChosenFolders>().content = std::move(folder); }

}  // namespace r47
