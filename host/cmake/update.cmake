# The updater and relaunch of the Linux shell (src/platform/gtk/update): HTTP with libcurl,
# minisign signatures with libsodium, and no GTK, so the unit tests cover it without a display.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TESSIL_CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(TESSIL_SODIUM REQUIRED IMPORTED_TARGET libsodium)

file(GLOB TESSIL_UPDATE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/gtk/update/*.cpp)
add_library(tessil_update STATIC ${TESSIL_UPDATE_SOURCES})
target_link_libraries(tessil_update PUBLIC tessil_core PkgConfig::TESSIL_CURL PkgConfig::TESSIL_SODIUM)
if(TARGET tessil_gtk)
  target_link_libraries(tessil_gtk PUBLIC tessil_update)
endif()

# The tests' loopback HTTP server, shared by the unit tests, the desktop integration tests and
# the update benchmark.
set(TESSIL_LOOPBACK_SERVER ${CMAKE_CURRENT_SOURCE_DIR}/tests/update/support/loopback_server.cpp)

function(tessil_wire_update_targets)
  if(TARGET tessil_tests)
    target_link_libraries(tessil_tests PRIVATE tessil_update)
  endif()
  if(TARGET tessil_integration_tests)
    target_sources(tessil_integration_tests PRIVATE ${TESSIL_LOOPBACK_SERVER})
  endif()
  if(TARGET bench_update)
    target_sources(bench_update PRIVATE ${TESSIL_LOOPBACK_SERVER}
                   ${CMAKE_CURRENT_SOURCE_DIR}/tests/update/support/signing.cpp)
    target_link_libraries(bench_update PRIVATE tessil_update)
    target_include_directories(bench_update PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
endfunction()
cmake_language(DEFER CALL tessil_wire_update_targets)
