# telk_add_library(<name> [SOURCES <file>...] [PUBLIC <target>...] [PRIVATE <target>...])
#
# The static library of one folder, or its header-only target when it has no sources. Headers are included by their
# path from the project's root. PUBLIC names the targets that the folder's headers use, PRIVATE those that only its
# sources use.
function(telk_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
    if(arg_SOURCES)
        add_library(${name} STATIC ${arg_SOURCES})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${arg_PUBLIC})
    endif()
endfunction()
