# The program's tests run the real executable and read its options.
if(TARGET test_app AND TARGET corvex-reinf)
  add_dependencies(test_app corvex-reinf)
  target_link_libraries(test_app PRIVATE corvex_inicio)
  target_compile_definitions(test_app PRIVATE CORVEX_REINF_PROGRAMA="$<TARGET_FILE:corvex-reinf>")
endif()

# The command line's JSON readers, linked as the command line links them.
if(TARGET test_app AND TARGET corvex_json_cli)
  target_link_libraries(test_app PRIVATE corvex_json_cli)
endif()

# The command-line program's tests (tests/app/cli) run corvex-reinf-cli against the local
# Reinf service.
if(TARGET test_app AND TARGET corvex-reinf-cli)
  add_dependencies(test_app corvex-reinf-cli)
  target_compile_definitions(test_app PRIVATE CORVEX_REINF_CLI="$<TARGET_FILE:corvex-reinf-cli>")
endif()

# The demo flow of tools/demo.sh (tools/demo-fluxo.sh), twice on a home folder of its own.
if(TARGET corvex-reinf AND TARGET corvex-reinf-cli AND TARGET corvex-reinf-servico)
  add_test(NAME demo_fluxo COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/cli/demo-fluxo-teste.sh
           ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  set_tests_properties(demo_fluxo PROPERTIES TIMEOUT 300 LABELS app)
endif()
