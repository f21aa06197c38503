# Libraries the game core links. Each area adds what it calls.
find_package(Threads REQUIRED)
target_link_libraries(quarvl_core PUBLIC Threads::Threads)

find_package(ZLIB REQUIRED)
find_package(LibXml2 REQUIRED)
target_link_libraries(quarvl_core PUBLIC ZLIB::ZLIB LibXml2::LibXml2)
