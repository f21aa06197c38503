# Libraries the game core links. Each area adds what it calls.
find_package(Threads REQUIRED)
target_link_libraries(quarvl_core PUBLIC Threads::Threads)

# Sound: OpenAL Soft plays the effects and the music; FFmpeg's libraries
# decode the ".m4a" music (and any effect that is not a WAV file).
find_package(OpenAL REQUIRED)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswresample libavutil)
target_link_libraries(quarvl_core PUBLIC OpenAL::OpenAL PkgConfig::FFMPEG)
