# The peer of the start-up measure: a bare Qt Quick window (bench/startup_vs_bare_qt.sh).
if(TARGET karaoke)
  find_package(Qt6 REQUIRED COMPONENTS Gui Qml Quick)
  add_executable(bare-quick-window BareQuickWindow.cpp)
  target_link_libraries(bare-quick-window PRIVATE Qt6::Gui Qt6::Qml Qt6::Quick)
endif()
