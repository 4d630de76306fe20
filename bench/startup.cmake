# Start-up benchmark: gleichung against a minimal Qt Widgets window.
add_executable(minimal_window ${CMAKE_CURRENT_LIST_DIR}/minimal_window.cpp)
target_link_libraries(minimal_window PRIVATE Qt6::Widgets)

find_library(XCB_LIBRARY xcb REQUIRED)
add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/startup.cpp)
target_link_libraries(bench_startup PRIVATE ${XCB_LIBRARY})
gleichung_warnings(bench_startup)
