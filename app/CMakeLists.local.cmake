# The Firebird client (database creation) and the SQL scripts of the schema,
# compiled into the data module.
find_library(FBCLIENT_LIBRARY NAMES fbclient REQUIRED)
target_link_libraries(corvex_data PUBLIC ${FBCLIENT_LIBRARY})
file(GLOB corvex_sql_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/sql/*.sql)
qt_add_resources(corvex_data "corvex_sql"
  PREFIX "/corvex/sql"
  BASE ${PROJECT_SOURCE_DIR}/resources/sql
  FILES ${corvex_sql_scripts})
