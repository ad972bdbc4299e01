#include "engine/host/files.h"

#include <fcntl.h>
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

struct ChosenFolders {
    fs::path data;
    fs::path content;
};

std::error_code LastError() { return {errno, std::generic_category()}; }

[[noreturn]] void Fail(std::string_view action, const fs::path& file, std::error_code error) {
    throw FileError(Format("cannot {0} {1}: {2}", action, file.string(), error.message()));
}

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

fs::path FolderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value && fs::path(value).is_absolute() ? value : "";
}

}  // namespace

bool Files::Exists(const fs::path& file) {
    std::error_code ignored;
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
    const fs::path draft = fs::path(file).replace_filename("." + ToHex(SecureRandomBytes(8)));
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                access == Access::OwnerOnly ? 0600 : 0666);
    if (descriptor < 0) {
        Fail("write", file, LastError());
    }
    const ScopeExit closer([&] { close(descriptor); });
    if (!WriteAll(descriptor, bytes) || fdatasync(descriptor) != 0 ||
        rename(draft.c_str(), file.c_str()) != 0) {
        error = LastError();
        unlink(draft.c_str());
        Fail("write", file, error);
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
    fs::rename(file, aside, error);
    Log::Error("{0} is damaged ({1}); {2}", file.string(), reason,
               error ? "it cannot be set aside: " + error.message()
                     : "it is kept as " + aside.filename().string());
}

List<fs::path> Files::ListAll(const fs::path& folder) {
    List<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator at(folder, error), end; at != end; at.increment(error)) {
        if (Exists(at->path())) {
            files.Add(at->path());
        }
    }
    if (error && error != std::errc::no_such_file_or_directory) {
        Fail("list", folder, error);
    }
    files.Sort();
    return files;
}

bool Files::StaysInside(std::string_view relativePath) {
    return Split(relativePath, '/').All(&IsPlainName);
}

bool Files::IsPlainName(std::string_view name) {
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
    return fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "content";
}

void Folders::SetContent(fs::path folder) { AppState<ChosenFolders>().content = std::move(folder); }

}  // namespace r47
