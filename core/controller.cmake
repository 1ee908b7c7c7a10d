# The controller moves the song list and the player panel, and reaches the host through the bridge.
target_link_libraries(karaoke_core PUBLIC karaoke_browse karaoke_recording karaoke_shell)
