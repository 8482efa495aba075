# The demo database generator's tests run in the tools suite.
if(TARGET test_tools AND TARGET corvex_demo)
  target_link_libraries(test_tools PRIVATE corvex_demo)
endif()

# The local Reinf service's tests run it inside the test program and, once, as the
# program itself.
if(TARGET test_tools AND TARGET corvex_reinf_servico)
  target_link_libraries(test_tools PRIVATE corvex_reinf_servico CURL::libcurl)
  add_dependencies(test_tools corvex-reinf-servico)
  target_compile_definitions(test_tools PRIVATE CORVEX_REINF_SERVICO_EXE="$<TARGET_FILE:corvex-reinf-servico>")
endif()

# Events signed by the program itself must be accepted by the service.
if(TARGET test_tools AND TARGET corvex-reinf-cli)
  add_dependencies(test_tools corvex-reinf-cli)
  target_compile_definitions(test_tools PRIVATE CORVEX_REINF_CLI_EXE="$<TARGET_FILE:corvex-reinf-cli>")
endif()
