# Where an installed tree keeps each part, relative to the install prefix (/usr for the Debian
# package). The Linux program finds its data and its module relative to its own directory, so
# these also decide where it looks (games/ beside share/quop/ and lib/<multiarch>/quop/).
set(QUOP_INSTALL_PROGRAM_DIR "games")
set(QUOP_INSTALL_DATA_DIR "share/quop")
# The dialog's module is the program's own: a private directory under the multiarch library
# directory, which the dynamic linker's cache never looks at.
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(QUOP_INSTALL_MODULE_DIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}/quop")
else()
    set(QUOP_INSTALL_MODULE_DIR "lib/quop")
endif()
file(RELATIVE_PATH QUOP_DATA_FROM_PROGRAM "/${QUOP_INSTALL_PROGRAM_DIR}" "/${QUOP_INSTALL_DATA_DIR}")
file(RELATIVE_PATH QUOP_MODULES_FROM_PROGRAM "/${QUOP_INSTALL_PROGRAM_DIR}" "/${QUOP_INSTALL_MODULE_DIR}")
