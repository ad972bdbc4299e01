/*
 * Turns the tab-separated text rows of the features into headers of id constants and into the
 * bytes of the language file. ReadTexts does the checking: it loads the id ranges, parses each row
 * with ParseRow and refuses an id or a name taken twice, whichever feature holds it. Its result,
 * the rows by feature, is what EncodeLanguageFile and WriteTextHeaders take, and neither of them
 * checks the rows again. Bad input ends in a ContentError that carries its place.
 */
#include "devtools/pack/texts/texts.h"

#include <protozero/pbf_writer.hpp>

#include <algorithm>
#include <cctype>

namespace r47::pack {
namespace {

// The slot of English in TextRow::wordings, not its column in the file.
constexpr int English = 1;
constexpr int FirstWordingColumn = 2;
// English comes first in a row, because it stands in for the others.
constexpr int LanguageOfColumn[] = {English, 0, 2, 3, 4, 5, 6, 7};
// Both the most wordings a row may have and the number of slots in each parsed row.
constexpr int LanguageCount = std::size(LanguageOfColumn);

// Field numbers count within their own message, so TableInfos and InfoId can both be 1.
enum LanguageField { TableInfos = 1, InfoId = 1, InfoContent = 2 };

// Splitting at doubled backslashes first keeps an escaped backslash from joining the letter after
// it: two backslashes and an n become one backslash and an n, not a backslash and a line break.
std::string Unescape(std::string_view text) {
    return Join("\\", Split(text, "\\\\").Select([](const std::string& piece) {
        return Replace(Replace(piece, "\\n", "\n"), "\\t", "\t");
    }));
}

bool IsConstantName(std::string_view name) {
    // The parameter is an unsigned char because isalnum is undefined for the negative values a
    // plain char may have.
    return !name.empty() && name[0] >= 'A' && name[0] <= 'Z' &&
           std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c); });
}

TextRow ParseRow(const Line& line) {
    const List<std::string> columns = Split(line.text, '\t');
    // Checked before columns[1] and the first wording are read: at least one wording means at
    // least three columns.
    const int wordings = columns.Count() - FirstWordingColumn;
    const std::optional<int> id = TryParseInt(columns[0]);
    if (!id || wordings < 1 || wordings > LanguageCount) {
        throw ContentError(line.place, "a row is an id, a name and a wording, with tabs between");
    }
    if (columns[1] != "-" && !IsConstantName(columns[1])) {
        throw ContentError(line.place, "a name is written LikeThis, or - for none");
    }
    TextRow row{.id = *id, .name = columns[1] == "-" ? "" : columns[1], .place = line.place};
    // Every slot starts with the English wording, so a column that is missing or empty leaves
    // English in place. With three wordings, the second goes to slot 0, the third to slot 2, and
    // slots 3 to 7 stay English.
    row.wordings.Resize(LanguageCount, Unescape(columns[FirstWordingColumn]));
    for (int i = 1; i < wordings; ++i) {
        if (const std::string& wording = columns[FirstWordingColumn + i]; !wording.empty()) {
            row.wordings[LanguageOfColumn[i]] = Unescape(wording);
        }
    }
    return row;
}

std::string Header(const std::string& feature, const List<TextRow>& rows) {
    // The wordings stay out, so that changing one compiles nothing.
    std::string text = Format("// Generated from content/{0}/texts.tsv.\n", feature);
    text += "#pragma once\n\nnamespace r47::Texts {\n\n";
    for (const TextRow& row : rows) {
        text += row.name.empty() ? "" : Format("constexpr int {0} = {1};\n", row.name, row.id);
    }
    return text + "\n}  // namespace r47::Texts\n";
}

// From this id on, a text that the game does not number itself lies in the range of its feature,
// so that two features adding texts at once never take the same id.
constexpr int FirstRangedId = 200000;

struct IdRange {
    int first = 0;
    int last = 0;
};

// `content/text_ranges.txt`: a feature, its first id and its last, on each line.
Dict<std::string, IdRange> ReadRanges(const Path& content) {
    Dict<std::string, IdRange> ranges;
    const Path file = content / "text_ranges.txt";
    // Without the file no feature has a range, and ReadTexts then refuses each id from
    // FirstRangedId on.
    if (!std::filesystem::exists(file)) {
        return ranges;
    }
    List<std::pair<IdRange, Place>> taken;
    for (const Line& line : ReadLines(file)) {
        const List<std::string> words =
            Split(line.text, ' ').Where([](const std::string& word) { return !word.empty(); });
        const std::optional<int> first = words.Count() == 3 ? TryParseInt(words[1]) : std::nullopt;
        const std::optional<int> last = words.Count() == 3 ? TryParseInt(words[2]) : std::nullopt;
        if (!first || !last || *first < FirstRangedId || *last < *first) {
            throw ContentError(line.place, Format("a line is a feature, its first id and its last, "
                                                  "from {0} on",
                                                  FirstRangedId));
        }
        for (const auto& [other, place] : taken) {
            // Both ends belong to a range: 200000 to 200099 collides with one that starts at
            // 200099, but not with one that starts at 200100.
            if (*first <= other.last && other.first <= *last) {
                throw ContentError(line.place, Format("this range overlaps the one at {0}", place));
            }
        }
        if (!ranges.TryAdd(words[0], {*first, *last})) {
            throw ContentError(line.place, Format("{0} has a range already", words[0]));
        }
        taken.Add({ranges[words[0]], line.place});
    }
    return ranges;
}

}  // namespace

Dict<std::string, List<TextRow>> ReadTexts(const Path& content) {
    Dict<std::string, List<TextRow>> texts;
    // Ids and names of all features share this map; the word before each key keeps the two kinds
    // apart.
    Dict<std::string, Place> taken;
    const auto take = [&](const std::string& what, const Place& place) {
        if (!taken.TryAdd(what, place)) {
            throw ContentError(place, Format("the {0} is already used at {1}", what, taken[what]));
        }
    };
    const Dict<std::string, IdRange> ranges = ReadRanges(content);
    for (const Path& file : FeatureFiles(content, "texts.tsv")) {
        const std::string feature = file.parent_path().filename().string();
        const List<TextRow> rows = ReadLines(file).Select(ParseRow);
        for (const TextRow& row : rows) {
            // A lower id needs no range, but must still be unique.
            if (row.id >= FirstRangedId) {
                const IdRange* range = ranges.Find(feature);
                if (!range || row.id < range->first || row.id > range->last) {
                    throw ContentError(row.place,
                                       Format("the id {0} lies outside the range of {1} in "
                                              "text_ranges.txt",
                                              row.id, feature));
                }
            }
            take(Format("id {0}", row.id), row.place);
            if (!row.name.empty()) {
                take("name " + row.name, row.place);
            }
        }
        texts.Add(feature, rows);
    }
    return texts;
}

std::string EncodeLanguageFile(const Dict<std::string, List<TextRow>>& texts) {
    std::string bytes;
    protozero::pbf_writer table(bytes);
    for (const auto& [feature, rows] : texts) {
        for (const TextRow& row : rows) {
            // This writer fills in the length of its message when it goes out of scope at the end
            // of the row, so nothing may be added to the table while it lives.
            protozero::pbf_writer info(table, TableInfos);
            info.add_int32(InfoId, row.id);
            // The position in the list is the language's number, so an empty wording has to be
            // written too.
            for (const std::string& wording : row.wordings) {
                info.add_bytes(InfoContent, wording);
            }
        }
    }
    return bytes;
}

void WriteTextHeaders(const Dict<std::string, List<TextRow>>& texts, const Path& folder) {
    for (const auto& [feature, rows] : texts) {
        WriteIfChanged(folder / (feature + ".h"), Header(feature, rows));
    }
    // A feature that no longer has texts must not leave its old constants behind to be included.
    // The match goes by the file's stem.
    for (const Path& header : FilesBelow(folder)) {
        if (!texts.ContainsKey(header.stem().string())) {
            Files::Delete(header);
        }
    }
}

}  // namespace r47::pack
