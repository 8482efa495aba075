# The layers hold: every include follows an arrow of the table (camadas/setas.txt), the
# check fails on includes planted against it, and the command line and the engine's
# test programs load no window library.
add_test(NAME camadas.inclusoes
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/camadas/inclusoes.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(camadas.inclusoes PROPERTIES LABELS camadas)
add_test(NAME camadas.inclusoes_plantadas
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/camadas/inclusoes-plantadas.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(camadas.inclusoes_plantadas PROPERTIES LABELS camadas TIMEOUT 600)

set(sem_janelas)
foreach(t corvex-reinf-cli corvex-reinf-servico test_common test_erp test_export test_reinf_documents
          test_reinf_transmission)
  if(TARGET ${t})
    list(APPEND sem_janelas $<TARGET_FILE:${t}>)
  endif()
endforeach()
add_test(NAME camadas.sem_janelas
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/camadas/sem-janelas.sh ${sem_janelas})
set_tests_properties(camadas.sem_janelas PROPERTIES LABELS camadas)

# The windows read the database only through the engine's DAOs and services.
add_test(NAME camadas.consultas_janelas
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/camadas/consultas-janelas.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(camadas.consultas_janelas PROPERTIES LABELS camadas)
