# The fuzz target (clang only): -DCORVEX_FUZZ=ON builds it with libFuzzer, address and
# undefined-behaviour sanitizers (float-to-int overflow included). tools/fuzz.sh builds
# and runs it for a fixed time; tools/test.sh calls that script.
if(CORVEX_FUZZ)
  add_executable(fuzz_leitores ${CMAKE_CURRENT_LIST_DIR}/fuzz_leitores.cpp)
  target_link_libraries(fuzz_leitores PRIVATE corvex_policy corvex_json_cli corvex_reinf Qt6::Core)
  target_compile_options(fuzz_leitores PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_leitores PRIVATE -fsanitize=fuzzer)
endif()
