# A preloadable library that records the mode each file is created with (ModosCriacao.cpp):
# the suites that keep secrets link it, and run scripts with it preloaded.
add_library(corvex_modos_criacao SHARED ${CMAKE_CURRENT_LIST_DIR}/ModosCriacao.cpp)
target_link_libraries(corvex_modos_criacao PRIVATE corvex_policy ${CMAKE_DL_LIBS})
foreach(t IN ITEMS test_common test_erp test_tools)
  if(TARGET ${t})
    target_link_libraries(${t} PRIVATE corvex_modos_criacao)
    target_include_directories(${t} PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    target_compile_definitions(${t} PRIVATE CORVEX_MODOS_CRIACAO_LIB="$<TARGET_FILE:corvex_modos_criacao>")
  endif()
endforeach()
