# Hardening as Debian builds its packages (dpkg-buildflags with hardening=+all), for every target:
# the program, the settings module and what the tests link. On Windows, the address-space and
# execution protections the loader offers: ASLR (also above 4 GiB) and DEP.
if(WIN32)
    add_link_options(-Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
    return()
endif()

# Position-independent executables.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
# Control-flow protection as Debian's current defaults have it; the program as a whole is marked
# for it only where the C library's start files are too (not on Debian 12).
add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection -Wformat
    -Werror=format-security)
# Fortified C library calls need the optimiser: a build without it would only be warned.
# Undefined first, as compilers that define it on their own would see a redefinition.
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
# Full RELRO: relocations read-only after start, every symbol bound at load time.
add_link_options(-Wl,-z,relro -Wl,-z,now)
