# The command pool uses standalone, header-only asio (Debian's libasio-dev).
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
target_include_directories(tessil_core SYSTEM PUBLIC ${ASIO_INCLUDE_DIR})
target_compile_definitions(tessil_core PUBLIC ASIO_STANDALONE ASIO_NO_DEPRECATED)
