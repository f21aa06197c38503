# Libraries the game core links. Each area adds what it calls.
find_package(Threads REQUIRED)
target_link_libraries(quarvl_core PUBLIC Threads::Threads)
