# The Linux shell (GTK 3 + WebKitGTK on X11) and the two desktop executables built from it:
#   tessil        the front end embedded, nothing for tests
#   tessil_probe  the probe pages embedded and the test driver compiled in
#   tessil_test_app  (TESSIL_BUILD_TEST_APP only) the front end's test build with the test driver
# The page-side pieces of the shell (message checks, the page object) use no GTK; they go into
# tessil_core so the unit tests cover them, sanitizers included.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TESSIL_GTK REQUIRED IMPORTED_TARGET gtk+-3.0 webkit2gtk-4.1)
pkg_check_modules(TESSIL_X11 REQUIRED IMPORTED_TARGET x11)

file(GLOB TESSIL_GTK_PAGE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/gtk/page/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/gtk/assets/*.cpp)
target_sources(tessil_core PRIVATE ${TESSIL_GTK_PAGE_SOURCES})

file(GLOB TESSIL_GTK_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/gtk/*.cpp)
add_library(tessil_gtk STATIC ${TESSIL_GTK_SOURCES})
# The autostart entry, single-instance guard and process service (cmake/linux_services.cmake).
target_link_libraries(tessil_gtk PUBLIC tessil_core tessil_linux_services PkgConfig::TESSIL_GTK)
# GTK's and WebKit's headers are not ours to warn about.
get_target_property(_tessil_gtk_includes PkgConfig::TESSIL_GTK INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(tessil_gtk SYSTEM PUBLIC ${_tessil_gtk_includes})

add_executable(tessil src/main.cpp)
target_link_libraries(tessil PRIVATE tessil_gtk)
# The production front end (TESSIL_FRONTEND_DIR, built by `npm run build`), packed by cmake/config.cmake.
tessil_embed_assets(tessil "${TESSIL_FRONTEND_DIR}")

add_executable(tessil_probe src/main.cpp src/platform/gtk/driver/test_driver.cpp)
target_link_libraries(tessil_probe PRIVATE tessil_gtk)
target_compile_definitions(tessil_probe PRIVATE TESSIL_TEST_DRIVER)
tessil_embed_assets(tessil_probe ${CMAKE_CURRENT_SOURCE_DIR}/tests/probe)

# The whole front end under the test driver, for tests that need real pages in the real host.
# Only with TESSIL_BUILD_TEST_APP, so `make run` and the unit tests never need the test build.
if(TESSIL_BUILD_TEST_APP)
  add_executable(tessil_test_app src/main.cpp src/platform/gtk/driver/test_driver.cpp)
  target_link_libraries(tessil_test_app PRIVATE tessil_gtk)
  target_compile_definitions(tessil_test_app PRIVATE TESSIL_TEST_DRIVER)
  tessil_embed_assets(tessil_test_app "${TESSIL_TEST_FRONTEND_DIR}")
endif()

# The integration tests start tessil_probe under Xvfb and openbox; they are their own program,
# run by scripts/suites/host-integration.sh, not by ctest.
file(GLOB TESSIL_INTEGRATION_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/integration/*.cpp)
if(TESSIL_INTEGRATION_SOURCES)
  find_package(GTest REQUIRED)
  add_executable(tessil_integration_tests EXCLUDE_FROM_ALL ${TESSIL_INTEGRATION_SOURCES})
  target_link_libraries(tessil_integration_tests PRIVATE tessil_core GTest::gtest_main PkgConfig::TESSIL_X11)
  target_include_directories(tessil_integration_tests PRIVATE tests)
  target_compile_definitions(tessil_integration_tests PRIVATE
    TESSIL_PROBE_PATH="$<TARGET_FILE:tessil_probe>" TESSIL_RELEASE_PATH="$<TARGET_FILE:tessil>")
  add_dependencies(tessil_integration_tests tessil tessil_probe)
  if(TARGET tessil_test_app)
    target_compile_definitions(tessil_integration_tests PRIVATE TESSIL_TEST_APP_PATH="$<TARGET_FILE:tessil_test_app>")
    add_dependencies(tessil_integration_tests tessil_test_app)
  endif()
endif()

# bench/bridge.cpp and bench/startup.cpp drive the desktop programs like the integration tests
# do. The bridge benchmark also serves a 7.7 MB script, so it runs its own probe build, whose
# pages are the probe's and that script. Their targets are made after this file, so they are
# completed at the end of the configuration.
function(tessil_complete_desktop_benches)
  foreach(bench bench_bridge bench_startup bench_startup_phases)
    if(TARGET ${bench})
      target_sources(${bench} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests/integration/desktop_harness.cpp)
      target_include_directories(${bench} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      target_link_libraries(${bench} PRIVATE PkgConfig::TESSIL_X11)
    endif()
  endforeach()
  # The window benchmark's desktop part drives the test app with the local service.
  if(TARGET bench_windows AND TARGET tessil_test_app)
    target_sources(bench_windows PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests/integration/desktop_harness.cpp
                                         ${CMAKE_CURRENT_SOURCE_DIR}/tests/integration/local_service.cpp)
    target_include_directories(bench_windows PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_link_libraries(bench_windows PRIVATE PkgConfig::TESSIL_X11)
    target_compile_definitions(bench_windows PRIVATE TESSIL_TEST_APP_PATH="$<TARGET_FILE:tessil_test_app>")
    add_dependencies(bench_windows tessil_test_app)
  endif()
  if(TARGET bench_startup)
    target_compile_definitions(bench_startup PRIVATE TESSIL_RELEASE_PATH="$<TARGET_FILE:tessil>")
    add_dependencies(bench_startup tessil)
  endif()
  if(TARGET bench_startup_phases)
    # The phases are read from a copy of the release program that writes them (and carries the
    # test driver, through which the page's own timeline is read); the first-window figure comes
    # from the release program itself.
    add_executable(tessil_trace src/main.cpp src/platform/gtk/driver/test_driver.cpp)
    target_link_libraries(tessil_trace PRIVATE tessil_gtk)
    target_compile_definitions(tessil_trace PRIVATE TESSIL_TEST_DRIVER TESSIL_STARTUP_TRACE)
    tessil_link_packed_assets(tessil_trace "${CMAKE_CURRENT_BINARY_DIR}/embedded/tessil/assets.bin")
    add_dependencies(tessil_trace tessil)
    target_compile_definitions(bench_startup_phases PRIVATE TESSIL_RELEASE_PATH="$<TARGET_FILE:tessil>"
                               TESSIL_TRACE_PATH="$<TARGET_FILE:tessil_trace>")
    add_dependencies(bench_startup_phases tessil tessil_trace)
  endif()
  if(TARGET bench_bridge)
    add_executable(large_asset_pages bench/support/large_asset_pages.cpp)
    set(pages "${CMAKE_CURRENT_BINARY_DIR}/bench-probe-pages")
    set(packed "${CMAKE_CURRENT_BINARY_DIR}/embedded/tessil_bench_probe/assets.bin")
    file(GLOB probe_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/probe/*)
    add_custom_command(OUTPUT "${packed}"
                       COMMAND ${CMAKE_COMMAND} -E rm -rf "${pages}"
                       COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/tests/probe "${pages}"
                       COMMAND large_asset_pages "${pages}"
                       COMMAND asset_packer "${pages}" "${packed}"
                       DEPENDS asset_packer large_asset_pages ${probe_files}
                       COMMENT "Packing the probe pages with a 7.7 MB script"
                       VERBATIM)
    add_executable(tessil_bench_probe src/main.cpp src/platform/gtk/driver/test_driver.cpp)
    target_link_libraries(tessil_bench_probe PRIVATE tessil_gtk)
    target_compile_definitions(tessil_bench_probe PRIVATE TESSIL_TEST_DRIVER)
    tessil_link_packed_assets(tessil_bench_probe "${packed}")
    target_compile_definitions(bench_bridge PRIVATE TESSIL_PROBE_PATH="$<TARGET_FILE:tessil_bench_probe>")
    add_dependencies(bench_bridge tessil_bench_probe)
  endif()
endfunction()
cmake_language(DEFER CALL tessil_complete_desktop_benches)
