# Built-in configuration, permissions and the embedded front end (src/config), the asset packer
# (tools/asset_packer) and `tessil_embed_assets`.

find_package(PkgConfig REQUIRED)
pkg_check_modules(BROTLIDEC REQUIRED IMPORTED_TARGET libbrotlidec)
pkg_check_modules(BROTLIENC REQUIRED IMPORTED_TARGET libbrotlienc)
target_link_libraries(tessil_core PUBLIC PkgConfig::BROTLIDEC)

# Build settings, compiled into the configuration record: the program reads no settings at run
# time. No key is built in: the update key is empty unless given here.
set(TESSIL_IDENTIFIER "app.tessil.desktop" CACHE STRING "Reverse-domain application identifier")
set(TESSIL_UPDATE_ENDPOINT "http://127.0.0.1:8787/latest.json" CACHE STRING
    "Address of the update manifest (its path is /latest.json); the default is the local service of `make run`")
set(TESSIL_UPDATE_PUBKEY "" CACHE STRING
    "Base64 text of the minisign public-key file that update packages are signed with (152 characters), or empty")
set(TESSIL_FRONTEND_DIR "${CMAKE_CURRENT_SOURCE_DIR}/../tessil-client/dist" CACHE PATH
    "The front end's production build (tessil-client: npm run build), embedded into tessil")

option(TESSIL_BUILD_TEST_APP "Build tessil_test_app: the front end's test build with the test driver" OFF)
set(TESSIL_TEST_FRONTEND_DIR "${CMAKE_CURRENT_SOURCE_DIR}/../tessil-client/dist-test" CACHE PATH
    "The front end's test build (tessil-client: npm run build:test), embedded into tessil_test_app")

include(${CMAKE_CURRENT_LIST_DIR}/config/build_settings.cmake)
tessil_check_build_settings("${TESSIL_IDENTIFIER}" "${TESSIL_UPDATE_ENDPOINT}" "${TESSIL_UPDATE_PUBKEY}" problem)
if(problem)
  message(FATAL_ERROR "${problem}")
endif()
get_filename_component(TESSIL_FRONTEND_DIR_ABSOLUTE "${TESSIL_FRONTEND_DIR}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
if(NOT IS_DIRECTORY "${TESSIL_FRONTEND_DIR_ABSOLUTE}")
  message(FATAL_ERROR "The front end's build folder ${TESSIL_FRONTEND_DIR_ABSOLUTE} (TESSIL_FRONTEND_DIR) does not "
                      "exist. Build it first: cd tessil-client && npm run build")
endif()
if(TESSIL_BUILD_TEST_APP)
  get_filename_component(TESSIL_TEST_FRONTEND_DIR_ABSOLUTE "${TESSIL_TEST_FRONTEND_DIR}" ABSOLUTE
                         BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT IS_DIRECTORY "${TESSIL_TEST_FRONTEND_DIR_ABSOLUTE}")
    message(FATAL_ERROR "The front end's test build folder ${TESSIL_TEST_FRONTEND_DIR_ABSOLUTE} "
                        "(TESSIL_TEST_FRONTEND_DIR) does not exist. Build it first: cd tessil-client && npm run build:test")
  endif()
endif()

function(tessil_c_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
file(RELATIVE_PATH frontend_dir_relative "${CMAKE_CURRENT_SOURCE_DIR}" "${TESSIL_FRONTEND_DIR_ABSOLUTE}")
tessil_c_string(TESSIL_IDENTIFIER_C "${TESSIL_IDENTIFIER}")
tessil_c_string(TESSIL_UPDATE_ENDPOINT_C "${TESSIL_UPDATE_ENDPOINT}")
tessil_c_string(TESSIL_UPDATE_PUBKEY_C "${TESSIL_UPDATE_PUBKEY}")
tessil_c_string(TESSIL_FRONTEND_DIR_C "${frontend_dir_relative}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/config/build_settings.cpp.in
               ${CMAKE_CURRENT_BINARY_DIR}/generated/config/build_settings.cpp @ONLY)
target_sources(tessil_core PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated/config/build_settings.cpp)

# The packer runs on the build machine; its encoder never goes into the host.
add_library(tessil_asset_pack STATIC tools/asset_packer/pack.cpp)
target_include_directories(tessil_asset_pack PUBLIC src tools/asset_packer)
target_link_libraries(tessil_asset_pack PUBLIC PkgConfig::BROTLIENC Threads::Threads)
add_executable(asset_packer tools/asset_packer/main.cpp)
target_link_libraries(asset_packer PRIVATE tessil_asset_pack)

enable_language(ASM)
set(TESSIL_EMBED_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/config/embedded_assets.s.in)

# tessil_embed_assets(<target> <folder>): packs every file of <folder> and links the packed file
# into <target> (see src/config/assets/embedded_assets.hpp). The packer reruns when a file of
# the folder changes, appears or goes. The file goes in through the assembler's .incbin, so the
# compiler never sees the bytes and build time stays flat whatever the folder's size.
function(tessil_embed_assets target folder)
  get_filename_component(folder "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "tessil_embed_assets(${target}): the folder ${folder} does not exist")
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${folder}/*")
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/embedded/${target}")
  set(packed "${dir}/assets.bin")
  # Rewritten only when the list changes, so a file that goes also makes the packer run again.
  string(REPLACE ";" "\n" listing "${files}")
  file(CONFIGURE OUTPUT "${dir}/files.txt" CONTENT "${listing}\n" @ONLY)
  add_custom_command(OUTPUT "${packed}"
                     COMMAND asset_packer "${folder}" "${packed}"
                     DEPENDS asset_packer "${dir}/files.txt" ${files}
                     COMMENT "Packing ${folder} into ${target}"
                     VERBATIM)
  tessil_link_packed_assets(${target} "${packed}")
endfunction()

# tessil_link_packed_assets(<target> <packed>): links an already packed file (the output of a
# custom command running asset_packer) into <target>.
function(tessil_link_packed_assets target packed)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/embedded/${target}")
  configure_file(${TESSIL_EMBED_TEMPLATE} "${dir}/assets.s" @ONLY)
  set_source_files_properties("${dir}/assets.s" PROPERTIES LANGUAGE ASM OBJECT_DEPENDS "${packed}")
  target_sources(${target} PRIVATE "${dir}/assets.s")
endfunction()

# The targets below are made after this file is read, so they are wired at the end.
function(tessil_config_wire_targets)
  if(TARGET tessil_tests)
    # Unit tests use a small fixture folder, never the front end's build.
    tessil_embed_assets(tessil_tests tests/fixtures/assets)
    target_compile_definitions(tessil_tests PRIVATE
                               TESSIL_FIXTURE_ASSETS="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures/assets")
    target_link_libraries(tessil_tests PRIVATE tessil_asset_pack)
    set(check ${CMAKE_CURRENT_SOURCE_DIR}/cmake/config/check_build_settings.cmake)
    set(good_endpoint "http://127.0.0.1:8787/latest.json")
    foreach(case
        "defaults|app.tessil.desktop|${good_endpoint}||accepted"
        "https-endpoint|app.tessil.desktop|https://updates.tessil.test/latest.json?channel=stable||accepted"
        "other-path|app.tessil.desktop|http://127.0.0.1:8787/update.json||must have the path /latest.json"
        "nested-path|app.tessil.desktop|https://updates.tessil.test/v1/latest.json||must have the path /latest.json"
        "no-path|app.tessil.desktop|https://updates.tessil.test||must have the path /latest.json"
        "not-an-address|app.tessil.desktop|latest.json||is not an absolute address"
        "short-key|app.tessil.desktop|${good_endpoint}|dW50cnVzdGVk|152 characters"
        "bad-identifier|tessil|${good_endpoint}||not a reverse-domain identifier")
      string(REPLACE "|" ";" fields "${case}")
      list(GET fields 0 name)
      list(GET fields 1 identifier)
      list(GET fields 2 endpoint)
      list(GET fields 3 pubkey)
      list(GET fields 4 expected)
      string(REPLACE " " "[ \n]+" expected "${expected}")  # messages wrap at any blank
      add_test(NAME build_settings.${name}
               COMMAND ${CMAKE_COMMAND} -DTESSIL_IDENTIFIER=${identifier} -DTESSIL_UPDATE_ENDPOINT=${endpoint}
                       -DTESSIL_UPDATE_PUBKEY=${pubkey} -P ${check})
      set_tests_properties(build_settings.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${expected}")
    endforeach()
    add_test(NAME build_settings.generated-key
             COMMAND ${CMAKE_COMMAND} -DTESSIL_IDENTIFIER=app.tessil.desktop -DTESSIL_UPDATE_ENDPOINT=${good_endpoint}
                     -DGENERATE_PUBKEY=ON -P ${check})
    set_tests_properties(build_settings.generated-key PROPERTIES PASS_REGULAR_EXPRESSION "accepted")
  endif()
  if(TARGET bench_assets)
    target_link_libraries(bench_assets PRIVATE tessil_asset_pack)
  endif()
endfunction()
cmake_language(DEFER CALL tessil_config_wire_targets)
