// Preloaded into Wine's 32-bit half when that runs under QEMU; see scripts/setup.
//
// QEMU 7.2 ignores MAP_FIXED_NOREPLACE and maps somewhere else when the address is taken. That misleads
// Wine into probing the upper 2 GiB piece by piece, which costs every process well over a minute.
// Written without headers so that no 32-bit C library has to be installed to compile it.

#define MAP_FIXED_NOREPLACE 0x100000
#define MAP_FAILED ((void*)-1)
#define RTLD_NEXT ((void*)-1)
#define EEXIST 17

void* dlsym(void* library, const char* name);
int munmap(void* address, unsigned size);
int unsetenv(const char* name);
int* __errno_location(void);

void* mmap64(void* address, unsigned size, int protection, int flags, int file, long long offset)
{
    static __typeof__(mmap64)* real;
    if (!real)
        real = dlsym(RTLD_NEXT, "mmap64");

    void* mapped = real(address, size, protection, flags, file, offset);
    if (!(flags & MAP_FIXED_NOREPLACE) || mapped == address || mapped == MAP_FAILED)
        return mapped;
    munmap(mapped, size);
    *__errno_location() = EEXIST;
    return MAP_FAILED;
}

// A 64-bit child process could not load this library.
__attribute__((constructor)) static void KeepFromChildren(void)
{
    unsetenv("LD_PRELOAD");
}
