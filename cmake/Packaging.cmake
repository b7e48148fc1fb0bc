# The installed tree (cmake --install) and the Debian package made from it (cpack), plus the files
# the Windows download carries beside the program. Paths below are relative to the prefix, /usr in
# the package.

# The homepage, where the packager names one (cmake/Identity.cmake).
set(QUOP_METAINFO_HOMEPAGE "")
set(QUOP_COPYRIGHT_SOURCE "")
if(QUOP_HOMEPAGE)
    set(QUOP_METAINFO_HOMEPAGE "\n  <url type=\"homepage\">${QUOP_HOMEPAGE}</url>")
    set(QUOP_COPYRIGHT_SOURCE "\nSource: ${QUOP_HOMEPAGE}")
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUOP_HOMEPAGE})
endif()

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(made ${CMAKE_BINARY_DIR}/packaging)
configure_file(${packaging}/quop.6.in ${made}/quop.6 @ONLY)
configure_file(${packaging}/changelog.in ${made}/changelog @ONLY)
configure_file(${packaging}/copyright.in ${made}/copyright @ONLY)
configure_file(${packaging}/quop.metainfo.xml.in ${made}/${QUOP_APP_ID}.metainfo.xml @ONLY)
# The Windows download's texts, with Windows line ends for Notepad.
configure_file(${packaging}/README-windows.txt.in ${made}/windows/README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${made}/windows/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
# The GNOME Shell extension that shows a frog the windows on a GNOME Wayland desktop.
include(${packaging}/gnome-shell/GnomeShellExtension.cmake)
set(QUOP_GNOME_EXTENSION_DIR ${made}/gnome-shell/${QUOP_GNOME_EXTENSION_UUID})
quop_gnome_shell_extension(${QUOP_GNOME_EXTENSION_DIR} ${QUOP_GNOME_EXTENSION_UUID} Quop
    "Lets Quop's frogs see the windows of a Wayland session and stand on them, and keeps each frog above the other windows without taking the keyboard."
    ${packaging}/gnome-shell/core.js)

# Manual pages and changelogs are installed compressed, without a time stamp inside.
set(compressed)
foreach(name quop.6 changelog)
    add_custom_command(
        OUTPUT ${made}/${name}.gz
        COMMAND sh -c "gzip -9n <'${made}/${name}' >'${made}/${name}.gz'"
        DEPENDS ${made}/${name} ${packaging}/${name}.in
        VERBATIM)
    list(APPEND compressed ${made}/${name}.gz)
endforeach()
add_custom_target(quop_package_files ALL DEPENDS ${compressed})

install(TARGETS quop RUNTIME DESTINATION ${QUOP_INSTALL_PROGRAM_DIR})
if(TARGET quop_settings_view)
    # Loaded with dlopen by its full path; no one links against it, so no executable bit.
    install(TARGETS quop_settings_view LIBRARY DESTINATION ${QUOP_INSTALL_MODULE_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
install(FILES ${QUOP_DATA_DIR}/data.dll ${QUOP_DATA_DIR}/Rect.dat DESTINATION ${QUOP_INSTALL_DATA_DIR}/data)
install(FILES ${packaging}/quop.desktop DESTINATION share/applications)
foreach(size IN LISTS QUOP_ICON_SIZES)
    install(FILES ${QUOP_ICON_DIR}/quop-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
        RENAME quop.png)
endforeach()
install(FILES ${made}/quop.6.gz DESTINATION share/man/man6)
install(FILES ${made}/${QUOP_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${made}/copyright ${made}/changelog.gz DESTINATION share/doc/quop)
install(DIRECTORY ${QUOP_GNOME_EXTENSION_DIR}/ DESTINATION share/gnome-shell/extensions/${QUOP_GNOME_EXTENSION_UUID}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUOP_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program and the module link, found by dpkg-shlibdeps; the croaks' SDL2, the
# GNOME route's sd-bus (libsystemd0) and the browser opener are loaded or started only when
# needed, so the frog lives without them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0, libsystemd0, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "small frog that lives on the desktop
Quop is a small animated frog. It falls onto the bottom of the screen and onto
the top edges of windows, rides along when the window it sits on moves, and
when it has nothing else to do it sits, hops, leaps, croaks or looks at you.
Drag it and throw it; any other button opens its settings; a double-click
sends it away. Every start is one more frog, and frogs know each other.")
include(CPack)
