# The singer's own song folders at scale, against the content tool's extraction:
# build/bench/own_songs_bench build/tool/karaoke-tool CORPUS [FILES] [DATA_FOLDER]
add_executable(own_songs_bench OwnSongsBench.cpp)
target_link_libraries(own_songs_bench PRIVATE karaoke_own_songs karaoke_headless)
