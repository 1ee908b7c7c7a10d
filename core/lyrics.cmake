add_library(karaoke_lyrics STATIC LyricsManager.cpp)
target_link_libraries(karaoke_lyrics PUBLIC karaoke_lyric_format karaoke_platform karaoke_themes)
# The controller feeds the lyric window.
target_link_libraries(karaoke_core PUBLIC karaoke_lyrics)
