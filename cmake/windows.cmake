# Settings for everything that is built for Windows.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_definitions(UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601)
add_compile_options(
    -ffunction-sections
    # A failed internal check names its file by the path below src/.
    -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/src/=)
add_link_options(-static LINKER:--gc-sections,--dynamicbase,--nxcompat,--no-insert-timestamp)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # The x87 unit's extra precision would move pixels against the 64-bit build. SSE in turn needs a stack
    # alignment that 32-bit Windows callers do not promise.
    add_compile_options(-msse2 -mfpmath=sse -mstackrealign)
else()
    add_link_options(LINKER:--high-entropy-va)
endif()
