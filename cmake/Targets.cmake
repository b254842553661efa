# How a folder becomes a target. Sources are found by folder, so a new file needs no entry anywhere.

set(STANDARD_HEADERS
    <algorithm> <array> <functional> <map> <memory> <optional> <ranges> <set> <span> <unordered_map> <variant> <vector>
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QString> <QStringList>)
set(WIDGET_HEADERS
    <QAbstractTableModel> <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox>
    <QKeyEvent> <QLabel> <QLineEdit> <QPointer> <QPushButton> <QTabWidget> <QTableView> <QTimer> <QToolButton>)

# A precompiled header fits only targets that are compiled with the same flags, so there is one for each set of
# libraries, and a target takes its Qt modules from the one that it names.
function(add_precompiled_header name)
    cmake_parse_arguments(arg "" "" "HEADERS;LINKS" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(pch_${name} STATIC ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(pch_${name} PRIVATE ${arg_HEADERS})
    target_link_libraries(pch_${name} PUBLIC ${arg_LINKS})
endfunction()

function(use_precompiled_header target name)
    target_link_libraries(${target} PUBLIC pch_${name})
    target_precompile_headers(${target} REUSE_FROM pch_${name})
endfunction()

add_precompiled_header(core HEADERS ${STANDARD_HEADERS} LINKS Qt6::Core)
add_precompiled_header(widgets
    HEADERS ${STANDARD_HEADERS} ${WIDGET_HEADERS}
    LINKS Qt6::Widgets Qt6::PrintSupport Qt6::Network)

# add_folder_library(name [PCH core|widgets] [USES libraries...] [PRIVATE libraries...])
# The library of every source below the folder `name`, but for a main.cpp.
function(add_folder_library name)
    cmake_parse_arguments(arg "" "PCH" "USES;PRIVATE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${name}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/empty.cpp)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
    if(arg_PCH)
        use_precompiled_header(${name} ${arg_PCH})
    endif()
endfunction()
