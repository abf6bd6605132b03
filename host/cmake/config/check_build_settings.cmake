# cmake -DTESSIL_IDENTIFIER=… -DTESSIL_UPDATE_ENDPOINT=… -DTESSIL_UPDATE_PUBKEY=… -P this file
# Fails with the same message as the configure step; the host's tests use it to check the rule.
# With -DGENERATE_PUBKEY=ON it checks a key text of the right shape made here, at test time.
include(${CMAKE_CURRENT_LIST_DIR}/build_settings.cmake)
if(GENERATE_PUBKEY)
  string(RANDOM LENGTH 148 ALPHABET "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/" TESSIL_UPDATE_PUBKEY)
  string(APPEND TESSIL_UPDATE_PUBKEY "Cg==")
endif()
tessil_check_build_settings("${TESSIL_IDENTIFIER}" "${TESSIL_UPDATE_ENDPOINT}" "${TESSIL_UPDATE_PUBKEY}" problem)
if(problem)
  message(FATAL_ERROR "${problem}")
endif()
message(STATUS "build settings accepted")
