# The Linux program, built beside the generated data/ so it finds it from any directory.
configure_file(Version.h.in ${CMAKE_CURRENT_BINARY_DIR}/Version.h @ONLY)

# The command line, the choice of backend, where the program's parts are and what a fatal signal
# says: no display needed, tested on their own.
add_library(quop_app_linux STATIC Backend.cpp CommandLine.cpp FatalSignals.cpp ProgramFiles.cpp)
target_include_directories(quop_app_linux PUBLIC ${PROJECT_SOURCE_DIR} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
target_compile_definitions(quop_app_linux PRIVATE
    QUOP_DATA_FROM_PROGRAM="${QUOP_DATA_FROM_PROGRAM}"
    QUOP_MODULES_FROM_PROGRAM="${QUOP_MODULES_FROM_PROGRAM}")

add_executable(quop LinuxMain.cpp WaylandProgram.cpp)
target_compile_definitions(quop PRIVATE QUOP_GNOME_EXTENSION_UUID="${QUOP_GNOME_EXTENSION_UUID}")
target_link_libraries(quop PRIVATE quop_app_linux quop_x11 quop_wayland quop_settings)
set_target_properties(quop PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# Only the parts of the C++ runtime it uses stay resident: the shared runtime would keep about
# 1.5 MiB of pages in every frog. Its symbols are not exported, so the settings view module,
# loaded later, keeps to the shared runtime it was linked with.
target_link_options(quop PRIVATE -static-libstdc++ -static-libgcc
    -Wl,--exclude-libs,libstdc++.a:libgcc.a:libgcc_eh.a)
# The settings view module calls the dialog's model in the program, which exports it for that.
if(TARGET quop_settings_view)
    set_target_properties(quop PROPERTIES ENABLE_EXPORTS ON)
    add_dependencies(quop quop_settings_view)
endif()
if(TARGET quop_data)
    add_dependencies(quop quop_data)
endif()
