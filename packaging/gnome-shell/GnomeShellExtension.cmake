# A GNOME Shell extension made from one core (a class ExtensionCore with enable() and disable()) for
# every shell from 43 to 47: 45 and later import extension.js as an ES module, 43 and 44 read
# extension/__init__.js with their legacy importer (which prefers that directory to the file).
# The core's text goes into both entries, after @VARIABLE@ substitution from the caller's scope.
# Usage: quop_gnome_shell_extension(OUTPUT_DIR UUID NAME DESCRIPTION CORE_JS)
set(QUOP_GNOME_SHELL_VERSIONS 43 44 45 46 47)

function(quop_gnome_shell_extension dir uuid name description core)
    set(here ${PROJECT_SOURCE_DIR}/packaging/gnome-shell)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${core})
    file(READ ${core} text)
    string(CONFIGURE "${text}" QUOP_EXTENSION_CORE @ONLY)
    set(QUOP_EXTENSION_UUID ${uuid})
    set(QUOP_EXTENSION_NAME ${name})
    set(QUOP_EXTENSION_DESCRIPTION ${description})
    list(TRANSFORM QUOP_GNOME_SHELL_VERSIONS PREPEND "\"" OUTPUT_VARIABLE versions)
    list(TRANSFORM versions APPEND "\"")
    list(JOIN versions ", " QUOP_EXTENSION_SHELL_VERSIONS)
    file(REMOVE_RECURSE ${dir})
    configure_file(${here}/metadata.json.in ${dir}/metadata.json @ONLY)
    configure_file(${here}/extension.js.in ${dir}/extension.js @ONLY)
    configure_file(${here}/legacy.js.in ${dir}/extension/__init__.js @ONLY)
endfunction()
