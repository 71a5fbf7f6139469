# Cross-compiles for Windows with MinGW-w64. TESSEL_CPU is x86_64 or i686.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${TESSEL_CPU})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSEL_CPU)

# The win32 flavour by name: the posix one links a thread library that installs a vectored exception
# handler, which has no place inside Explorer.
set(CMAKE_C_COMPILER ${TESSEL_CPU}-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER ${TESSEL_CPU}-w64-mingw32-g++-win32)
set(CMAKE_RC_COMPILER ${TESSEL_CPU}-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TESSEL_CPU}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
