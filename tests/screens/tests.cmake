# The window tests: GoogleTest cases that drive the real windows with QTest, on Qt's
# offscreen platform (no display needed), against real Firebird databases and the local
# Reinf service.
if(TARGET corvex_screens)
  file(GLOB_RECURSE screens_test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
  add_executable(test_screens ${screens_test_srcs})
  target_link_libraries(test_screens PRIVATE corvex_screens corvex_demo corvex_testsupport corvex_testservico GTest::gtest Qt6::Test
    Qt6::Widgets)
  # The pictures' window sequences (tools/capturas), opened by a test of their own.
  if(TARGET corvex_capturas)
    target_link_libraries(test_screens PRIVATE corvex_capturas)
  endif()
  gtest_discover_tests(test_screens DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600 LABELS screens ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endif()
