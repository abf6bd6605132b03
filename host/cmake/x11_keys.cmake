# What the X11 hot-key service is built from.
#   src/platform/gtk/keys  pure logic (event translation, key names): in tessil_core, so the
#                          unit tests cover it without a display
#   src/platform/gtk/x11   reads the keyboard through Xlib only: tessil_x11, linked by the GTK
#                          shell and by the integration tests, which check it against Xvfb
# and tests/helpers/grab_helper.cpp, another X client that holds or tries key grabs.
if(NOT TARGET tessil_gtk)
  return()
endif()

file(GLOB TESSIL_KEYS_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/gtk/keys/*.cpp)
target_sources(tessil_core PRIVATE ${TESSIL_KEYS_SOURCES})

file(GLOB TESSIL_X11_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/gtk/x11/*.cpp)
add_library(tessil_x11 STATIC ${TESSIL_X11_SOURCES})
target_link_libraries(tessil_x11 PUBLIC tessil_core PkgConfig::TESSIL_X11)
target_link_libraries(tessil_gtk PUBLIC tessil_x11)

add_executable(tessil_grab_helper tests/helpers/grab_helper.cpp)
target_link_libraries(tessil_grab_helper PRIVATE PkgConfig::TESSIL_X11)

pkg_check_modules(TESSIL_XTST REQUIRED IMPORTED_TARGET xtst)

if(TARGET tessil_integration_tests)
  target_link_libraries(tessil_integration_tests PRIVATE tessil_x11 PkgConfig::TESSIL_XTST)
  target_compile_definitions(tessil_integration_tests PRIVATE
    TESSIL_GRAB_HELPER_PATH="$<TARGET_FILE:tessil_grab_helper>")
  add_dependencies(tessil_integration_tests tessil_grab_helper)
endif()

# bench/hotkeys.cpp presses keys in the probe build like the integration tests do.
function(tessil_complete_hotkeys_bench)
  if(TARGET bench_hotkeys)
    target_sources(bench_hotkeys PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests/integration/desktop_harness.cpp
                                         ${CMAKE_CURRENT_SOURCE_DIR}/tests/integration/hot_key_support.cpp)
    target_include_directories(bench_hotkeys PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_link_libraries(bench_hotkeys PRIVATE PkgConfig::TESSIL_X11 PkgConfig::TESSIL_XTST)
    target_compile_definitions(bench_hotkeys PRIVATE TESSIL_PROBE_PATH="$<TARGET_FILE:tessil_probe>"
      TESSIL_GRAB_HELPER_PATH="$<TARGET_FILE:tessil_grab_helper>")
    add_dependencies(bench_hotkeys tessil_probe tessil_grab_helper)
  endif()
endfunction()
cmake_language(DEFER CALL tessil_complete_hotkeys_bench)
