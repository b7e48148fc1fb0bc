# Where an installed tree keeps each part, relative to the install prefix (/usr for the Debian
# package). The Linux program finds its data and its module relative to its own directory, so
# these also decide where it looks.
set(QUOP_INSTALL_PROGRAM_DIR "games")
set(QUOP_INSTALL_DATA_DIR "share/quop")
set(QUOP_INSTALL_MODULE_DIR "lib/quop")
file(RELATIVE_PATH QUOP_DATA_FROM_PROGRAM "/${QUOP_INSTALL_PROGRAM_DIR}" "/${QUOP_INSTALL_DATA_DIR}")
file(RELATIVE_PATH QUOP_MODULES_FROM_PROGRAM "/${QUOP_INSTALL_PROGRAM_DIR}" "/${QUOP_INSTALL_MODULE_DIR}")
