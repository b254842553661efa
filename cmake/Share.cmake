# What ships beside the program is gathered in the build's share/ folder.

file(GLOB_RECURSE shared_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/share ${PROJECT_SOURCE_DIR}/share/*)
set(copies)
foreach(file ${shared_files})
    add_custom_command(
        OUTPUT ${SHARE_DIR}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/share/${file} ${SHARE_DIR}/${file}
        DEPENDS ${PROJECT_SOURCE_DIR}/share/${file})
    list(APPEND copies ${SHARE_DIR}/${file})
endforeach()
add_custom_target(share ALL DEPENDS ${copies})
add_dependencies(share rows)
