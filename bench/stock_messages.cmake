# Compiles some messages of schema/wire/, and all that they use, with protoc's own C++ generator.
# They go into the package `stock`, so that a benchmark can hold them beside ours.
function(r47_add_stock_messages target)
  file(GLOB protos ${R47_SCHEMA_DIR}/wire/*.proto)
  set(schemas "")
  foreach(proto IN LISTS protos)
    file(READ ${proto} text)
    string(APPEND schemas "${text}")
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${protos})
  string(REGEX REPLACE "//[^\n]*|option [^\n]*" "" schemas "${schemas}")

  set(content "syntax = \"proto3\";\npackage stock;\n")
  set(wanted ${ARGN})
  while(wanted)
    list(POP_FRONT wanted name)
    if(NOT content MATCHES " ${name} {" AND schemas MATCHES "(message|enum) ${name} {[^}]*}")
      string(APPEND content "${CMAKE_MATCH_0}\n")
      string(REGEX MATCHALL "[A-Za-z0-9_]+ [A-Za-z0-9_]+ =" fields "${CMAKE_MATCH_0}")
      list(TRANSFORM fields REPLACE " .*" "")
      list(APPEND wanted ${fields})
    endif()
  endwhile()

  set(folder ${R47_GENERATED_DIR}/bench)
  file(CONFIGURE OUTPUT ${folder}/stock.proto CONTENT "${content}")
  add_custom_command(
    OUTPUT ${folder}/stock.pb.cc ${folder}/stock.pb.h
    COMMAND ${R47_PROTOC} -I${folder} --cpp_out=${folder} stock.proto
    DEPENDS ${folder}/stock.proto
    VERBATIM)
  target_sources(${target} PRIVATE ${folder}/stock.pb.cc ${folder}/stock.pb.h)
  target_link_libraries(${target} PRIVATE lib::protobuf)
endfunction()
