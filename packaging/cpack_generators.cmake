# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE).
# Windows Installer compares the first three numbers of a version; the fourth, the build, still
# shows in Programs and Features beside the executable's own version block.
if(CPACK_GENERATOR STREQUAL "WIX")
    set(CPACK_PACKAGE_VERSION "${CPACK_HW_BUILD_VERSION}")
endif()
