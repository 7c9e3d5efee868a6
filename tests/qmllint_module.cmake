# Runs qmllint over the QML module (the target qt_add_qml_module makes) and fails on any warning.
# One warning is Qt's own and cannot be silenced from here: Qt 6.4's QtQuick.Pdf qmldir declares
# PdfStyle twice, so every file importing it gets "Ambiguous type detected. PdfStyle". Those lines,
# and only those, are let through.
#   cmake -DBUILD_DIR=<build> -DTARGET=<module>_qmllint -P qmllint_module.cmake

execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --target "${TARGET}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
string(APPEND out "\n${err}")
if(NOT out MATCHES "qmllint")
    message(FATAL_ERROR "qmllint did not run:\n${out}")
endif()

string(REPLACE ";" "," out "${out}")
string(REPLACE "\n" ";" lines "${out}")
set(findings "")
set(qt_own 0)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^(Warning|Error|Info):")
        continue()
    endif()
    if(line MATCHES "Ambiguous type detected\\. PdfStyle"
       OR line MATCHES "Warnings occurred while importing module \"QtQuick\\.Pdf\"")
        math(EXPR qt_own "${qt_own} + 1")
        continue()
    endif()
    string(APPEND findings "${line}\n")
endforeach()

if(NOT findings STREQUAL "")
    message(FATAL_ERROR "qmllint found:\n${findings}")
endif()
if(NOT rc EQUAL 0 AND qt_own EQUAL 0)
    message(FATAL_ERROR "qmllint failed without a warning to show:\n${out}")
endif()
message(STATUS "qmllint: clean (${qt_own} lines of Qt's own PdfStyle warning let through)")
