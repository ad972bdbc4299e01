// Reading the XML among the content, and finding the names in it.
#pragma once

#include <pugixml.hpp>

#include "devtools/pack/source.h"

namespace r47::pack {

// Throws a ContentError with the line.
pugi::xml_document ParseXml(const std::string& text, const Path& file);

// The words of a text that could be assets' names.
List<std::string> NamesIn(std::string_view text);

// The same for the tags and attribute values of an XML file; nothing for another kind of file.
List<std::string> NamesInXml(const std::string& text, const Path& file);

}  // namespace r47::pack
