#include "engine/assets/bundle_file.h"

#include <zip.h>

#include <memory>
#include <mutex>

#include "engine/host/files.h"

namespace r47 {
namespace {

// No asset comes near this, so a larger entry is damage, or an attempt to exhaust the memory.
constexpr std::size_t MaxEntrySize = 512 << 20;
// Room made at once for what an entry says it holds; a larger one grows as it is read.
constexpr std::size_t MaxRoomAtOnce = 64 << 20;

// The first day that the format can express, in its own bit fields.
constexpr zip_uint16_t FixedDate = (1 << 5) | 1;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

[[noreturn]] void Fail(const std::filesystem::path& path, std::string_view reason) {
    throw FileError(Format("cannot read the bundle {0}: {1}", path.string(), reason));
}

// On its first opening of an archive the library works out, unguarded, what a source must be able
// to do: a thread that opens its first archive meanwhile may find a buffer that takes writing
// read-only, and cannot make a bundle in it. That first opening is made alone, before any other.
void PrepareLibrary() {
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, nullptr);
        if (zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, nullptr)) {
            zip_discard(archive);
        } else {
            zip_source_free(source);
        }
    });
}

Archive OpenArchive(const std::filesystem::path& path) {
    PrepareLibrary();
    std::error_code unknown;
    if (std::filesystem::is_directory(path, unknown)) {
        // Which the library would call an operation that is not supported.
        Fail(path, "a folder stands in its place");
    }
    int code = 0;
    Archive archive(zip_open(path.c_str(), ZIP_RDONLY, &code), &zip_discard);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        Fail(path, reason);
    }
    return archive;
}

void AddEntry(zip_t* archive, const std::string& name, const std::string& bytes) {
    if (!Files::StaysInside(name)) {
        throw FileError(Format("\"{0}\" cannot be the name of a bundle's entry", name));
    }
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        throw FileError(Format("cannot pack {0}: {1}", name, zip_strerror(archive)));
    }
    zip_file_set_dostime(archive, index, 0, FixedDate, 0);
    // Pictures and compressed sounds would gain little, and an uncompressed sound is read from
    // where its player seeks, where a compressed entry is read again from its start.
    if (name.ends_with(".png") || name.ends_with(".ogg") || name.ends_with(".wav")) {
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
}

std::string ReadAll(zip_source_t* source) {
    std::string bytes;
    char block[65536];
    zip_source_open(source);
    for (zip_int64_t count; (count = zip_source_read(source, block, sizeof(block))) > 0;) {
        bytes.append(block, count);
    }
    zip_source_close(source);
    return bytes;
}

}  // namespace

BundleFile::BundleFile(std::filesystem::path path) : path_(std::move(path)) {
    Archive archive = OpenArchive(path_);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (int index = 0; index < count; ++index) {
        const char* stored = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
        const std::string_view name = stored ? stored : "";
        if (name.ends_with('/')) {
            continue;
        }
        if (!Files::StaysInside(name)) {
            Fail(path_, Format("the entry \"{0}\" leaves its folder", name));
        }
        if (!indices_.TryAdd(name, index)) {
            Fail(path_, Format("the entry \"{0}\" is there twice", name));
        }
    }
    archive_ = archive.release();
}

BundleFile::~BundleFile() { zip_discard(archive_); }

std::string BundleFile::Pack(const Dict<std::string, std::string>& entries) {
    if (entries.IsEmpty()) {
        // The library writes nothing for an empty archive, which is just its closing record.
        return std::string("PK\5\6").append(18, '\0');
    }
    PrepareLibrary();
    const Source output(zip_source_buffer_create(nullptr, 0, 0, nullptr), &zip_source_free);
    zip_error_t error;
    zip_error_init(&error);
    Archive archive(zip_open_from_source(output.get(), ZIP_TRUNCATE, &error), &zip_discard);
    if (!archive) {
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw FileError(Format("cannot start a bundle: {0}", reason));
    }
    zip_error_fini(&error);
    zip_source_keep(output.get());
    for (const auto& [name, bytes] : entries) {
        AddEntry(archive.get(), name, bytes);
    }
    if (zip_close(archive.get()) != 0) {
        throw FileError(Format("cannot pack a bundle: {0}", zip_strerror(archive.get())));
    }
    archive.release();
    return ReadAll(output.get());
}

void BundleFile::FailOn(std::string_view entry, std::string_view reason) const {
    Fail(path_, Format("{0}: {1}", entry, reason));
}

// Holds the lock only while it calls the library, so that a long read on one thread keeps another
// waiting for a block at most.
class BundleFile::EntryStream final : public FileStream {
public:
    EntryStream(const BundleFile& bundle, std::string_view entry) : bundle_(bundle), entry_(entry) {
        if (!bundle_.Has(entry_)) {
            bundle_.FailOn(entry_, "no such entry");
        }
        const std::lock_guard lock(bundle_.lock_);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(bundle_.archive_, bundle_.indices_[entry_], 0, &stat) == 0) {
            size_ = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
            stored_ = (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_STORE;
        }
        OpenLocked();
    }

    EntryStream(std::shared_ptr<const BundleFile> owner, std::string_view entry)
        : EntryStream(*owner, entry) {
        owner_ = std::move(owner);
    }

    ~EntryStream() override {
        const std::lock_guard lock(bundle_.lock_);
        zip_fclose(file_);
    }

    std::size_t Read(std::span<char> room) override {
        std::size_t filled = 0;
        while (filled < room.size()) {
            const std::lock_guard lock(bundle_.lock_);
            const zip_int64_t count = zip_fread(file_, room.data() + filled, room.size() - filled);
            if (count < 0) {
                bundle_.FailOn(entry_, zip_file_strerror(file_));
            }
            if (count == 0) {
                break;
            }
            filled += count;
        }
        position_ += filled;
        return filled;
    }

    void Seek(std::uint64_t position) override {
        if (stored_ && size_ > 0) {
            position = std::min(position, size_);
            const std::lock_guard lock(bundle_.lock_);
            if (zip_fseek(file_, static_cast<zip_int64_t>(position), SEEK_SET) == 0) {
                position_ = position;
                return;
            }
        }
        // Compressed data can only be read on from where it is.
        if (position < position_) {
            const std::lock_guard lock(bundle_.lock_);
            zip_fclose(std::exchange(file_, nullptr));
            OpenLocked();
            position_ = 0;
        }
        char block[16384];
        while (position_ < position) {
            const std::size_t wanted = std::min<std::uint64_t>(sizeof(block), position - position_);
            if (Read(std::span(block, wanted)) < wanted) {
                break;
            }
        }
    }

    std::uint64_t Position() const override { return position_; }
    std::uint64_t Size() const override { return size_; }

private:
    void OpenLocked() {
        file_ = zip_fopen_index(bundle_.archive_, bundle_.indices_[entry_], 0);
        if (!file_) {
            bundle_.FailOn(entry_, zip_strerror(bundle_.archive_));
        }
    }

    const BundleFile& bundle_;
    std::shared_ptr<const BundleFile> owner_;
    std::string entry_;
    zip_file_t* file_ = nullptr;
    std::uint64_t position_ = 0;
    std::uint64_t size_ = 0;
    bool stored_ = false;
};

std::string BundleFile::Read(std::string_view entry) const {
    EntryStream stream(*this, entry);
    // The stated size is not trusted, and the checksum is only tested by reading past the end: the
    // bytes go straight into room of the stated size, and reading goes on past it to the end.
    std::string bytes(std::min<std::uint64_t>(stream.Size(), MaxRoomAtOnce), '\0');
    std::size_t filled = stream.Read(bytes);
    char block[65536];
    while (const std::size_t count = stream.Read(block)) {
        if (bytes.replace(filled, bytes.size() - filled, block, count).size() > MaxEntrySize) {
            FailOn(entry, "too large");
        }
        filled += count;
    }
    bytes.resize(filled);
    return bytes;
}

BundleFile::Stamp BundleFile::StampOf(std::string_view entry) const {
    if (!Has(entry)) {
        FailOn(entry, "no such entry");
    }
    const std::lock_guard lock(lock_);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, indices_[entry], 0, &stat) != 0 ||
        (stat.valid & (ZIP_STAT_CRC | ZIP_STAT_SIZE)) != (ZIP_STAT_CRC | ZIP_STAT_SIZE)) {
        FailOn(entry, zip_strerror(archive_));
    }
    return {stat.crc, stat.size};
}

void BundleFile::CheckEntries() const {
    if (checked_) {
        return;
    }
    char block[65536];
    for (const std::string& entry : indices_.Keys()) {
        EntryStream stream(*this, entry);
        while (stream.Read(block) > 0) {
        }
    }
    checked_ = true;
}

std::unique_ptr<FileStream> BundleFile::OpenEntry(std::shared_ptr<const BundleFile> bundle,
                                                  std::string_view entry) {
    return std::make_unique<EntryStream>(std::move(bundle), entry);
}

}  // namespace r47
