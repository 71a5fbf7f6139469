# The unzip half of minizip, from the source that scripts/setup fetches, over a static zlib.
set(MINIZIP_SOURCE ${PROJECT_SOURCE_DIR}/build/deps/minizip CACHE PATH "The folder that holds unzip.c")
find_library(ZLIB_ARCHIVE libz.a REQUIRED)

add_library(minizip STATIC ${MINIZIP_SOURCE}/ioapi.c ${MINIZIP_SOURCE}/unzip.c)
target_include_directories(minizip SYSTEM PUBLIC ${MINIZIP_SOURCE})
target_compile_options(minizip PRIVATE -O2)
target_link_libraries(minizip PUBLIC ${ZLIB_ARCHIVE})
