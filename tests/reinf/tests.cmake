# The transmission tests run their own small HTTPS server (cpp-httplib).
pkg_check_modules(TESTES_TRANSMISSAO_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(TARGET test_reinf_transmission)
  target_link_libraries(test_reinf_transmission PRIVATE PkgConfig::TESTES_TRANSMISSAO_HTTPLIB)
endif()

# The command-line program that some tests of both suites run, from the build.
if(TARGET corvex-reinf-cli)
  foreach(suite test_reinf_documents test_reinf_transmission)
    if(TARGET ${suite})
      add_dependencies(${suite} corvex-reinf-cli)
      target_compile_definitions(${suite} PRIVATE CORVEX_REINF_CLI_EXE="$<TARGET_FILE:corvex-reinf-cli>")
    endif()
  endforeach()
endif()
