/*
 * Turns a container's JSON table into a list of items in one pass over the text. Load derives the
 * asset path and the bundle name from the configuration's name, fetches the text through
 * AssetBundleManager and hands it to Parse. There a TableReader moves one position, at_, through
 * the text, storing the fields it knows and skipping the rest while still checking their syntax. A
 * syntax error surfaces as a FormatError with its byte position, which Load reports and throws on
 * as a DamagedBundleError.
 */
#include "bundles/asset_item.h"

#include "bundles/asset_bundle_manager.h"
#include "core/file_path_utils.h"
#include "engine/assets/text_asset.h"
#include "engine/host/json_records.h"

namespace r47 {
namespace {

// A table lists thousands of items, and is read at start-up: read as a tree, most of its time went
// to the tree and to copying the items out of it.
class TableReader {
public:
    explicit TableReader(std::string_view text) : text_(text) {}

    AssetItemConfig Read() {
        AssetItemConfig config;
        ReadObject(0, [&](std::string_view name) {
            if (name == "Items") {
                Member(name, [&] { ReadItems(config.Items); });
            } else {
                SkipValue(0);
            }
        });
        SkipSpace();
        // Space after the closing brace is fine, but anything else means that the text is not one
        // whole table.
        if (at_ != text_.size()) {
            Fail("text after the table");
        }
        return config;
    }

private:
    // Values are skipped by recursion, so a damaged file must not choose their depth.
    static constexpr int MaxDepth = 128;

    [[noreturn]] void Fail(std::string_view what) const {
        throw FormatError(Format("JSON: {0} at byte {1}", what, at_));
    }

    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }

    // The next character after any space, which is not taken.
    char Peek() {
        SkipSpace();
        // Throws at the end of the text, so callers can use the result without checking for it.
        if (at_ == text_.size()) {
            Fail("unexpected end");
        }
        return text_[at_];
    }

    void Expect(char wanted) {
        if (Peek() != wanted) {
            Fail(Format("'{0}' expected", wanted));
        }
        ++at_;
    }

    // Reads a member's value, or leaves the default for a null; an error names the member.
    void Member(std::string_view name, FunctionRef<void()> read) {
        if (TakeWord("null")) {
            return;
        }
        try {
            // Each level puts its name in front, so a bad item name reads "Items: ItemName: JSON:
            // ... at byte ...".
            read();
        } catch (const FormatError& error) {
            throw FormatError(Format("{0}: {1}", name, error.what()));
        }
    }

    bool TakeWord(std::string_view word) {
        SkipSpace();
        // substr stops at the end of the text, so a word cut short there does not match. Of
        // "nullable" the first four letters are taken, and the rest fails where a comma or a
        // closing bracket is due.
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    // Calls `member` for each member's name, with the reader at its value.
    void ReadObject(int depth, FunctionRef<void(std::string_view)> member) {
        // Depths 0 to 127 pass and 128 fails, before anything at that depth is read.
        if (depth >= MaxDepth) {
            Fail("too deep");
        }
        Expect('{');
        if (Peek() == '}') {
            ++at_;
            return;
        }
        // `member` gets a view into this string, valid until the next name is read. Each nested
        // object has a string of its own, so reading it leaves this one alone.
        std::string name;
        while (true) {
            ReadString(name);
            Expect(':');
            member(name);
            if (Peek() == ',') {
                // Another member must follow: in {"a":1,} the next ReadString finds the brace
                // instead of a quote and fails.
                ++at_;
                continue;
            }
            Expect('}');
            return;
        }
    }

    void ReadItems(List<AssetItem>& items) {
        if (Peek() != '[') {
            Fail("not a list");
        }
        ++at_;
        // A second "Items" member replaces the list of the first instead of adding to it.
        items = {};
        if (Peek() == ']') {
            ++at_;
            return;
        }
        while (true) {
            if (Peek() != '{') {
                Fail("an item is not an object");
            }
            // The reference is used until this item ends and not after the next Add, which may
            // move the items.
            AssetItem& item = items.Add({});
            ReadObject(1, [&](std::string_view name) { ReadField(item, name); });
            if (Peek() == ',') {
                ++at_;
                continue;
            }
            Expect(']');
            return;
        }
    }

    void ReadField(AssetItem& item, std::string_view name) {
        std::string* field = name == "ItemName"          ? &item.ItemName
                             : name == "AssetPath"       ? &item.AssetPath
                             : name == "AssetBundleName" ? &item.AssetBundleName
                             : name == "SpriteAtlasName" ? &item.SpriteAtlasName
                             : name == "AssetTypeName"   ? &item.AssetTypeName
                                                         : nullptr;
        if (!field) {
            // The table is at depth 0 and its items at 1, so the values inside an item start at 2.
            return SkipValue(2);
        }
        Member(name, [&] {
            if (Peek() == '"') {
                return ReadString(*field);
            }
            // A number or a truth value stands for its text, as in the tree; a list or an object
            // fails there.
            const std::size_t start = at_;
            // Skipping finds the end of the value, so that Json::Parse gets just this piece of the
            // text.
            SkipValue(2);
            *field = Json::Parse(text_.substr(start, at_ - start)).AsString();
        });
    }

    void ReadString(std::string& out) {
        Expect('"');
        out.clear();
        while (true) {
            const std::size_t start = at_;
            // Plain characters are passed over as a run and appended in one go. The cast is needed
            // where char is signed: bytes of 0x80 and above would be negative there and be taken
            // for control characters.
            while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\\' &&
                   static_cast<unsigned char>(text_[at_]) >= 0x20) {
                ++at_;
            }
            out.append(text_.substr(start, at_ - start));
            if (at_ == text_.size()) {
                Fail("unterminated text");
            }
            const char stop = text_[at_++];
            if (stop == '"') {
                break;
            }
            if (stop != '\\') {
                // Steps back so that the error gives the position of the character itself.
                --at_;
                Fail("control character in a text");
            }
            ReadEscape(out);
        }
        // Checked once the text is complete, so the position in this error is the one after the
        // closing quote.
        if (!IsValidUtf8(out)) {
            Fail("invalid UTF-8 in a text");
        }
    }

    void ReadEscape(std::string& out) {
        if (at_ == text_.size()) {
            Fail("unterminated text");
        }
        switch (const char code = text_[at_++]) {
        case '"':
        case '\\':
        case '/':
            out += code;
            return;
        case 'b':
            out += '\b';
            return;
        case 'f':
            out += '\f';
            return;
        case 'n':
            out += '\n';
            return;
        case 'r':
            out += '\r';
            return;
        case 't':
            out += '\t';
            return;
        case 'u':
            break;
        default:
            Fail("invalid escape");
        }
        char32_t point = ReadHex();
        if (point >= 0xD800 && point < 0xDC00) {
            if (text_.substr(at_, 2) != "\\u") {
                Fail("lone surrogate");
            }
            at_ += 2;
            const char32_t low = ReadHex();
            if (low < 0xDC00 || low >= 0xE000) {
                Fail("lone surrogate");
            }
            // Each half carries ten bits: D83D and DE00 give 0x3D << 10 = 0xF400 and 0x200, which
            // with 0x10000 make 0x1F600.
            point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
        } else if (point >= 0xDC00 && point < 0xE000) {
            Fail("lone surrogate");
        }
        AppendUtf8(out, point);
    }

    char32_t ReadHex() {
        // at_ never passes the end, so the subtraction cannot wrap around.
        if (text_.size() - at_ < 4) {
            Fail("short escape");
        }
        char32_t point = 0;
        for (int i = 0; i < 4; ++i) {
            const char digit = text_[at_++];
            const int value = digit >= '0' && digit <= '9'   ? digit - '0'
                              : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                              : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                             : -1;
            if (value < 0) {
                Fail("invalid escape");
            }
            // For "00E9" the value goes 0, 0, 14 and then 14 * 16 + 9 = 233.
            point = point * 16 + static_cast<char32_t>(value);
        }
        return point;
    }

    static void AppendUtf8(std::string& out, char32_t point) {
        const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
        // The first byte tells the length and each further one carries six bits: U+00E9 becomes
        // 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
        if (point < 0x80) {
            put(point);
        } else if (point < 0x800) {
            put(0xC0 | (point >> 6));
            put(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            put(0xE0 | (point >> 12));
            put(0x80 | ((point >> 6) & 0x3F));
            put(0x80 | (point & 0x3F));
        } else {
            put(0xF0 | (point >> 18));
            put(0x80 | ((point >> 12) & 0x3F));
            put(0x80 | ((point >> 6) & 0x3F));
            put(0x80 | (point & 0x3F));
        }
    }

    static bool IsValidUtf8(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x80) {
                ++i;
                continue;
            }
            // A length of 0 marks a byte that cannot start a character: a continuation byte, 0xC0
            // and 0xC1, which would begin overlong forms, and 0xF5 and above.
            const int length = byte >= 0xC2 && byte < 0xE0   ? 2
                               : byte >= 0xE0 && byte < 0xF0 ? 3
                               : byte >= 0xF0 && byte < 0xF5 ? 4
                                                             : 0;
            // The remaining length is tested before the bytes after the first are read, or a
            // character cut off at the end would be read past the text.
            if (length == 0 || text.size() - i < static_cast<std::size_t>(length)) {
                return false;
            }
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // The second byte's range rules out overlong forms, surrogates and points past
            // U+10FFFF.
            const bool second = byte == 0xE0   ? next >= 0xA0 && next < 0xC0
                                : byte == 0xED ? next >= 0x80 && next < 0xA0
                                : byte == 0xF0 ? next >= 0x90 && next < 0xC0
                                : byte == 0xF4 ? next >= 0x80 && next < 0x90
                                               : (next & 0xC0) == 0x80;
            if (!second) {
                return false;
            }
            // From the third byte on, the pattern 10xxxxxx is enough, as in E2 82 AC, where AC
            // passes.
            for (int k = 2; k < length; ++k) {
                if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                    return false;
                }
            }
            i += length;
        }
        return true;
    }

    void SkipValue(int depth) {
        switch (Peek()) {
        case '{':
            return ReadObject(depth, [&](std::string_view) { SkipValue(depth + 1); });
        case '[':
            // A list needs its own depth check; for an object ReadObject makes it.
            if (depth >= MaxDepth) {
                Fail("too deep");
            }
            ++at_;
            if (Peek() == ']') {
                ++at_;
                return;
            }
            while (true) {
                SkipValue(depth + 1);
                if (Peek() == ',') {
                    ++at_;
                    continue;
                }
                Expect(']');
                return;
            }
        case '"': {
            std::string ignored;
            return ReadString(ignored);
        }
        default:
            // Whatever is none of these words has to be a number, so stray characters end up in
            // SkipNumber as an invalid value.
            if (TakeWord("true") || TakeWord("false") || TakeWord("null")) {
                return;
            }
            SkipNumber();
        }
    }

    void SkipNumber() {
        const auto digits = [&] {
            const std::size_t start = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
                ++at_;
            }
            return at_ - start;
        };
        const auto take = [&](char wanted) {
            return at_ < text_.size() && text_[at_] == wanted ? (++at_, true) : false;
        };
        take('-');
        // A leading zero stands alone: "0.5" passes, while in "01" the number ends after the 0 and
        // the caller fails on the 1. A lone "-" fails here.
        if (!take('0') && digits() == 0) {
            Fail("invalid value");
        }
        if (take('.') && digits() == 0) {
            Fail("invalid number");
        }
        if (take('e') || take('E')) {
            // One sign at most is taken, so "1e+-5" finds no digits and fails.
            if (!take('+')) {
                take('-');
            }
            if (digits() == 0) {
                Fail("invalid number");
            }
        }
    }

    // A view, not a copy: the text has to outlive the reader, as it does in Parse, where the
    // reader is gone when the call returns.
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

R47_RECORD(AssetItem, Fields(ItemName, AssetPath, AssetBundleName, SpriteAtlasName, AssetTypeName));
R47_RECORD(AssetItemConfig, Fields(Items));

std::string AssetItem::ItemFilePath() const { return FilePathUtils::ToAbsolutePath(AssetPath); }

std::string AssetItemConfig::GetConfigAssetPath(std::string_view configName) {
    return Format("{0}/{1}.asset", ConfigFolderPath, configName);
}

std::string AssetItemConfig::GetConfigBundleName(std::string_view configName) {
    // The path keeps the case of the name but the bundle does not: "Hero" gives a path ending in
    // "/Hero.asset" and a bundle ending in "_hero".
    return ToLower(Format("{0}_{1}", ConfigBundleNamePrefix, configName));
}

AssetItemConfig AssetItemConfig::Load(std::string_view configName) {
    const std::string path = GetConfigAssetPath(configName);
    const std::string bundle = GetConfigBundleName(configName);
    const auto text = AssetBundleManager::LoadAssetInAssetBundle<TextAsset>(path, bundle, true);
    // A container's bundle that opens but lacks its list, or holds one that cannot be read, is
    // damaged as much as one that does not open, and the player is told so alike.
    const auto damaged = [&](std::string message) {
        // Reports first and returns the error, so that the throw stays visible at both places that
        // use it.
        AssetBundleManager::TellUnreadableBundle(bundle);
        return DamagedBundleError(message, bundle);
    };
    if (!text) {
        throw damaged(Format("{0} not found, bundle:{1}!", path, bundle));
    }
    // A FormatError from the parser is turned into a damaged bundle; what the loading above throws
    // passes through unchanged.
    try {
        return Parse(text->bytes);
    } catch (const FormatError& error) {
        throw damaged(Format("{0}: {1}", path, error.what()));
    }
}

AssetItemConfig AssetItemConfig::Parse(std::string_view text) { return TableReader(text).Read(); }

}  // namespace r47
