# The packer, the headers of text ids, and the target r47_content that packs content/.

set(R47_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)
r47_find(png libpng)

# The packer takes single files of the engine, so that it need not wait for the rest.
function(r47_add_packer)
  set(pack ${CMAKE_SOURCE_DIR}/devtools/pack)
  set(engine ${CMAKE_SOURCE_DIR}/src/engine)
  set(common ${pack}/source.cpp ${pack}/texts/texts.cpp)
  add_library(r47_pack_texts OBJECT ${common} ${engine}/host/crypto.cpp ${engine}/host/files.cpp)

  r47_glob(sources ${pack})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  list(REMOVE_ITEM sources ${common})
  add_library(r47_pack OBJECT ${sources}
    ${engine}/animation/curve.cpp ${engine}/animation/ease.cpp ${engine}/math/math.cpp
    ${engine}/assets/bundle_file.cpp ${engine}/assets/bundle_manifest.cpp
    ${engine}/host/json.cpp ${engine}/host/json_parser.cpp ${engine}/script/script_package.cpp)
  target_compile_options(r47_pack_texts PRIVATE ${R47_HOT_FLAGS})
  target_compile_options(r47_pack PRIVATE ${R47_HOT_FLAGS})
  target_link_libraries(r47_pack PUBLIC lib::client lib::png lib::protobuf lib::rsvg)

  add_executable(r47-texts ${pack}/texts/main.cpp)
  target_link_libraries(r47-texts PRIVATE r47_pack_texts r47_base lib::client)
  add_executable(r47-pack ${pack}/main.cpp)
  target_link_libraries(r47-pack PRIVATE r47_pack r47_pack_texts r47_base)
endfunction()

function(r47_generate_texts)
  file(GLOB tables CONFIGURE_DEPENDS ${R47_CONTENT_DIR}/*/texts.tsv)
  set(folder ${CMAKE_BINARY_DIR}/generated/texts)
  list(TRANSFORM tables REPLACE "^.*/([^/]+)/texts.tsv$" "${folder}/\\1.h" OUTPUT_VARIABLE headers)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/texts.stamp
    BYPRODUCTS ${headers}
    COMMAND r47-texts ${R47_CONTENT_DIR} ${folder}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/texts.stamp
    DEPENDS r47-texts ${tables} ${R47_CONTENT_DIR}/text_ranges.txt
    COMMENT "Generating the text ids"
    VERBATIM)
  add_custom_target(r47_texts DEPENDS ${CMAKE_BINARY_DIR}/texts.stamp)
  foreach(layer IN LISTS R47_LAYERS)
    if(NOT layer STREQUAL "base")
      add_dependencies(r47_${layer} r47_texts)
    endif()
  endforeach()
endfunction()

r47_add_packer()
r47_generate_texts()

# Content that programs of the client make: the battle records, played out by the stand-in
# server's battle generator.
add_executable(r47-battle-records ${CMAKE_SOURCE_DIR}/devtools/battlegen/main.cpp
                                  ${CMAKE_SOURCE_DIR}/sandbox/features/battle/battle_generator.cpp)
r47_link_layers(r47-battle-records net)
set(R47_MADE_CONTENT_DIR ${CMAKE_BINARY_DIR}/made_content)

# It runs in every build: the packer finds what has changed more quickly than CMake would.
add_custom_target(r47_content ALL
  COMMAND r47-battle-records ${R47_MADE_CONTENT_DIR}
  COMMAND r47-pack --content ${R47_CONTENT_DIR} --names ${CMAKE_SOURCE_DIR}/src/catalog/names
          --schema ${R47_DESCRIPTOR_SET} --out ${CMAKE_BINARY_DIR}/content
          --made ${R47_MADE_CONTENT_DIR}
  COMMENT "Packing content/"
  VERBATIM)
add_dependencies(r47_content r47_schema r47-battle-records)
