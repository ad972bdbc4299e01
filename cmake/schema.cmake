# Generates the records, the id registry, the dispatcher's events and the table lists from schema/.

find_program(R47_PROTOC protoc REQUIRED)
r47_find(fmt fmt)

r47_glob(sources ${CMAKE_SOURCE_DIR}/devtools/schemagen)
add_executable(r47-schemagen ${sources})
target_link_libraries(r47-schemagen PRIVATE lib::protobuf lib::fmt)

set(R47_SCHEMA_DIR ${CMAKE_SOURCE_DIR}/schema)
set(R47_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
# Every schema, with a message X_ConfDefine for each table. It is made by the target r47_schema.
set(R47_DESCRIPTOR_SET ${R47_GENERATED_DIR}/schema.desc)

function(r47_generate_schema)
  file(GLOB_RECURSE protos CONFIGURE_DEPENDS RELATIVE ${R47_SCHEMA_DIR} ${R47_SCHEMA_DIR}/*.proto)
  list(TRANSFORM protos PREPEND ${R47_SCHEMA_DIR}/ OUTPUT_VARIABLE inputs)

  set(headers ${protos})
  list(FILTER headers INCLUDE REGEX "/")
  list(TRANSFORM headers REPLACE "^wire/(.*)proto$" "net/wire/\\1h")
  list(TRANSFORM headers REPLACE "^tables/(.*)proto$" "config/tables/\\1h")
  list(TRANSFORM headers REPLACE "^im/(.*)proto$" "net/im/\\1h")
  list(APPEND headers net/msg_id_enum.h net/message_events.h config/table_lists.h)
  set(net_sources net/wire_records.cpp net/im_records.cpp net/message_ids.cpp)
  set(config_sources config/table_records.cpp config/table_lists.cpp)
  foreach(files headers net_sources config_sources)
    list(TRANSFORM ${files} PREPEND ${R47_GENERATED_DIR}/)
  endforeach()

  set(parsed ${CMAKE_BINARY_DIR}/protoc.desc)
  add_custom_command(
    OUTPUT ${parsed}
    BYPRODUCTS ${headers} ${net_sources} ${config_sources} ${R47_DESCRIPTOR_SET}
    COMMAND ${R47_PROTOC} -I. --include_imports -o ${parsed} ${protos}
    COMMAND r47-schemagen ${parsed} tables.txt ${R47_GENERATED_DIR}
    DEPENDS r47-schemagen ${inputs} ${R47_SCHEMA_DIR}/tables.txt
    WORKING_DIRECTORY ${R47_SCHEMA_DIR}
    COMMENT "Generating code from schema/"
    VERBATIM)
  add_custom_target(r47_schema DEPENDS ${parsed})

  target_sources(r47_net PRIVATE ${net_sources})
  target_sources(r47_config PRIVATE ${config_sources})
  list(FIND R47_LAYERS net first)
  list(SUBLIST R47_LAYERS ${first} -1 readers)
  foreach(layer IN LISTS readers)
    add_dependencies(r47_${layer} r47_schema)
  endforeach()
endfunction()

r47_generate_schema()
