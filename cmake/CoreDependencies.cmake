# Libraries the game core links. Each area adds what it calls.
find_package(Threads REQUIRED)
target_link_libraries(quarvl_core PUBLIC Threads::Threads)

# Pictures (libpng, which inflates through zlib), the XML formats, and
# libdeflate, which inflates the levels' tile layers in one pass.
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
find_package(LibXml2 REQUIRED)
target_link_libraries(quarvl_core PUBLIC PNG::PNG ZLIB::ZLIB LibXml2::LibXml2 PkgConfig::LIBDEFLATE)

# Header-only Boost: string algorithms of the text formats, xpressive regular
# expressions of the enemies' animation specifications.
find_package(Boost REQUIRED)
target_link_libraries(quarvl_core PUBLIC Boost::headers)

# Sound: OpenAL Soft plays the effects and the music; FFmpeg's AAC decoder
# (libavcodec, with libswresample converting its samples) decodes the ".m4a"
# music (and any effect that is not a WAV file), read from the file by our own
# MP4 reader (src/Audio/Mp4/). They are linked only into the module
# quarvl_ffmpeg.so, which the game loads when the first such file is opened
# (they bring in dozens more libraries).
find_package(OpenAL REQUIRED)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libswresample libavutil)
target_link_libraries(quarvl_core PUBLIC OpenAL::OpenAL ${CMAKE_DL_LIBS})
file(GLOB MP4_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/Audio/Mp4/*.cpp)
# The MP4 reader opens its file the way every content reader does (src/Misc/DataFile).
add_library(quarvl_ffmpeg MODULE ${CMAKE_SOURCE_DIR}/src/Audio/FFmpeg/FfmpegDecoder.cpp ${MP4_SOURCES}
  ${CMAKE_SOURCE_DIR}/src/Misc/DataFile.cpp)
target_include_directories(quarvl_ffmpeg PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(quarvl_ffmpeg PRIVATE PkgConfig::FFMPEG)
set_target_properties(quarvl_ffmpeg PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  CXX_VISIBILITY_PRESET hidden)
add_dependencies(quarvl_core quarvl_ffmpeg)
target_compile_definitions(quarvl_core PRIVATE QUARVL_DECODER_MODULE="$<TARGET_FILE:quarvl_ffmpeg>")
