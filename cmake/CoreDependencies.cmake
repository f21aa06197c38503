# Libraries the game core links. Each area adds what it calls.
find_package(Threads REQUIRED)
target_link_libraries(quarvl_core PUBLIC Threads::Threads)
# The game flow, achievements, levels and fonts are XML.
find_package(LibXml2 REQUIRED)
target_link_libraries(quarvl_core PUBLIC LibXml2::LibXml2)

# Compressed tile layers of the TMX levels.
find_package(ZLIB REQUIRED)
target_link_libraries(quarvl_core PUBLIC ZLIB::ZLIB)
