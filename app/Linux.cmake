# The Linux program, built beside the generated data/ so it finds it from any directory.
add_executable(quop LinuxMain.cpp)
target_link_libraries(quop PRIVATE quop_x11 quop_settings)
set_target_properties(quop PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
if(TARGET quop_data)
    add_dependencies(quop quop_data)
endif()
