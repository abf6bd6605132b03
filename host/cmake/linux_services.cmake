# The Linux autostart entry, single-instance guard and process service. They use only GLib and
# POSIX (no GTK, no display), so they are a library of their own that the GTK shell links and
# the unit tests cover without a display.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TESSIL_LINUX_GLIB REQUIRED IMPORTED_TARGET glib-2.0)

file(GLOB TESSIL_LINUX_SERVICE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/gtk/linux_services/*.cpp)
add_library(tessil_linux_services STATIC ${TESSIL_LINUX_SERVICE_SOURCES})
target_link_libraries(tessil_linux_services PUBLIC tessil_core PkgConfig::TESSIL_LINUX_GLIB)

# A small program that links the real guard, process service and restart over the headless
# shell; the tests and the benchmark start copies of it.
if(TARGET tessil_headless)
  add_executable(tessil_instance_helper tests/helpers/instance_helper.cpp)
  target_link_libraries(tessil_instance_helper PRIVATE tessil_linux_services tessil_headless)
endif()

# The test and benchmark targets are made after this file is read, so they are completed at the
# end of the folder: the helper's source is not a test, and they need the helper and the library.
function(tessil_link_linux_services)
  if(TARGET tessil_tests)
    get_target_property(sources tessil_tests SOURCES)
    list(FILTER sources EXCLUDE REGEX "/tests/helpers/")
    set_property(TARGET tessil_tests PROPERTY SOURCES ${sources})
    target_link_libraries(tessil_tests PRIVATE tessil_linux_services)
  endif()
  foreach(target IN ITEMS tessil_tests bench_lifecycle)
    if(TARGET ${target} AND TARGET tessil_instance_helper)
      target_link_libraries(${target} PRIVATE tessil_linux_services)
      target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      target_compile_definitions(${target} PRIVATE TESSIL_INSTANCE_HELPER="$<TARGET_FILE:tessil_instance_helper>")
      add_dependencies(${target} tessil_instance_helper)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER CALL tessil_link_linux_services)
