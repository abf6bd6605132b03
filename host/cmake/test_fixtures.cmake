# Tests and benchmarks read their JSON fixtures from the source tree.
add_compile_definitions(TESSIL_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures")
