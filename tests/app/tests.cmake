# The program's tests run the real executable and read its options.
if(TARGET test_app AND TARGET corvex-reinf)
  add_dependencies(test_app corvex-reinf)
  target_link_libraries(test_app PRIVATE corvex_inicio)
  target_compile_definitions(test_app PRIVATE CORVEX_REINF_PROGRAMA="$<TARGET_FILE:corvex-reinf>")
endif()

# The command-line program's tests (tests/app/cli) run corvex-reinf-cli against the local
# Reinf service.
if(TARGET test_app AND TARGET corvex-reinf-cli)
  add_dependencies(test_app corvex-reinf-cli)
  target_compile_definitions(test_app PRIVATE CORVEX_REINF_CLI="$<TARGET_FILE:corvex-reinf-cli>")
endif()
