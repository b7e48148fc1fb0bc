# The Linux program, built beside the generated data/ so it finds it from any directory.
add_executable(quop LinuxMain.cpp)
target_link_libraries(quop PRIVATE quop_x11 quop_settings)
set_target_properties(quop PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The settings view module calls the dialog's model in the program, which exports it for that.
if(TARGET quop_settings_view)
    set_target_properties(quop PROPERTIES ENABLE_EXPORTS ON)
    add_dependencies(quop quop_settings_view)
endif()
if(TARGET quop_data)
    add_dependencies(quop quop_data)
endif()
