# The code lists that ship as dBase files: occupations from our own text, countries from the iso-codes package.

pkg_get_variable(iso_codes_prefix iso-codes prefix)
add_custom_command(
    OUTPUT ${GENERATED_DIR}/orszag.txt
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/list_countries.py
            ${iso_codes_prefix} ${GENERATED_DIR}/orszag.txt
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/list_countries.py)

add_executable(text_to_dbase ${PROJECT_SOURCE_DIR}/src/text_to_dbase/main.cpp)
target_link_libraries(text_to_dbase PRIVATE files)

set(code_lists)
foreach(text ${PROJECT_SOURCE_DIR}/share/start/feor.txt ${GENERATED_DIR}/orszag.txt)
    get_filename_component(name ${text} NAME_WE)
    add_custom_command(
        OUTPUT ${SHARE_DIR}/${name}.dbf
        COMMAND text_to_dbase ${text} ${SHARE_DIR}/${name}.dbf
        DEPENDS text_to_dbase ${text})
    list(APPEND code_lists ${SHARE_DIR}/${name}.dbf)
endforeach()
add_custom_target(code_lists DEPENDS ${code_lists})
add_dependencies(share code_lists)
