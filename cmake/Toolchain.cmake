# Language level, visibility, warnings and sanitizers for every target of the project.

if(PROJECT_IS_TOP_LEVEL AND NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Wnon-virtual-dtor
                    -Woverloaded-virtual -Wimplicit-fallthrough -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports overlapping copies inside std::string's operator+ where there are none (GCC bug 105329).
    add_compile_options(-Wno-restrict)
endif()
if(TELK_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

# Turns the rules about locks that the code states in attributes (util/ThreadAnnotations.h) into warnings, with those of
# libc++ itself.
if(TELK_THREAD_SAFETY_ANALYSIS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "TELK_THREAD_SAFETY_ANALYSIS needs clang")
    endif()
    add_compile_options(-Wthread-safety)
    add_compile_definitions(_LIBCPP_ENABLE_THREAD_SAFETY_ANNOTATIONS)
endif()

if(TELK_SANITIZERS)
    add_compile_options(-fsanitize=${TELK_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TELK_SANITIZERS})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()
