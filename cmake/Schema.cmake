# schema/ is the single source of the row types, the catalogue and the structure files.

file(GLOB SCHEMA_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/schema/*.table)
set(GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set(SHARE_DIR ${PROJECT_BINARY_DIR}/share)

set(ROW_SOURCES ${GENERATED_DIR}/rows/all_tables.cpp)
set(ROW_HEADERS)
foreach(file ${SCHEMA_FILES})
    get_filename_component(table ${file} NAME_WE)
    list(APPEND ROW_SOURCES ${GENERATED_DIR}/rows/${table}.cpp)
    list(APPEND ROW_HEADERS ${GENERATED_DIR}/rows/${table}.h)
endforeach()

add_custom_command(
    OUTPUT ${ROW_SOURCES} ${ROW_HEADERS}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/generate_rows.py
            ${PROJECT_SOURCE_DIR}/schema ${GENERATED_DIR}/rows ${SHARE_DIR}
    DEPENDS ${SCHEMA_FILES} ${PROJECT_SOURCE_DIR}/scripts/generate_rows.py
    COMMENT "Generating row types and structure files")
add_custom_target(rows DEPENDS ${ROW_SOURCES} ${ROW_HEADERS})
