# Start-up benchmark: gleichung against two yardsticks, a minimal Qt Widgets
# window and a plain window with the same content written by hand.
add_executable(minimal_window ${CMAKE_CURRENT_LIST_DIR}/minimal_window.cpp)
target_link_libraries(minimal_window PRIVATE Qt6::Widgets)

add_executable(plain_window ${CMAKE_CURRENT_LIST_DIR}/plain_window.cpp)
target_link_libraries(plain_window PRIVATE Qt6::Widgets)

# The program as it is, plus the toolkit's translations loaded at start-up.
add_executable(gleichung_translated ${PROJECT_SOURCE_DIR}/app/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/with_translations.cpp)
target_link_libraries(gleichung_translated PRIVATE gleichung_app)

find_library(XCB_LIBRARY xcb REQUIRED)
add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/startup.cpp)
target_link_libraries(bench_startup PRIVATE ${XCB_LIBRARY})
gleichung_warnings(bench_startup)
