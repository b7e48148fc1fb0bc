# The Linux program, built beside the generated data/ so it finds it from any directory.
add_executable(quop LinuxMain.cpp)
target_link_libraries(quop PRIVATE quop_x11 quop_settings)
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
