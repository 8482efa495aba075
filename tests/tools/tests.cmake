# The demo database generator's tests run in the tools suite.
if(TARGET test_tools AND TARGET corvex_gerar_demo)
  target_link_libraries(test_tools PRIVATE corvex_gerar_demo)
endif()
