# The transmission tests run their own small HTTPS server (cpp-httplib).
pkg_check_modules(TESTES_TRANSMISSAO_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
if(TARGET test_reinf_transmission)
  target_link_libraries(test_reinf_transmission PRIVATE PkgConfig::TESTES_TRANSMISSAO_HTTPLIB)
endif()
