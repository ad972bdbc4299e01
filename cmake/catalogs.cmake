# Makes catalog/ac_<name>.h and its table of names from each list in src/catalog/names/.

function(r47_add_catalog list)
  cmake_path(GET list STEM NAME)
  string(REGEX REPLACE "([a-z])([A-Z])" "\\1_\\2" FILE ac_${NAME})
  string(TOLOWER catalog/${FILE} FILE)

  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(STRINGS ${list} names REGEX "^[^#]" ENCODING UTF-8)
  list(TRANSFORM names REPLACE " .*" "")
  list(LENGTH names COUNT)
  string(REGEX REPLACE "([^;]+);?" "    \\1,\n" ITEMS "${names}")
  string(REGEX REPLACE "([^;]+);?" "    \"\\1\",\n" NAMES "${names}")

  # Tables name the UI's templates, and a new one should not need a new enumerator.
  set(OPEN false)
  if(NAME STREQUAL "UI")
    set(OPEN true)
  endif()

  configure_file(src/catalog/ac.h.in generated/${FILE}.h @ONLY)
  configure_file(src/catalog/ac.cpp.in generated/${FILE}.inc @ONLY)
  set(R47_CATALOG_INCLUDES "${R47_CATALOG_INCLUDES}#include \"${FILE}.inc\"\n" PARENT_SCOPE)
endfunction()

file(GLOB lists CONFIGURE_DEPENDS src/catalog/names/*.txt)
foreach(list IN LISTS lists)
  r47_add_catalog(${list})
endforeach()

# One file for all, since each would cost more to start than to compile.
file(CONFIGURE OUTPUT generated/catalog/catalogs.cpp CONTENT "${R47_CATALOG_INCLUDES}")
target_sources(r47_catalog PRIVATE ${CMAKE_BINARY_DIR}/generated/catalog/catalogs.cpp)
