# The two secrets that the library shares with the companion application. The defaults are made up, for development.
set(TELK_CHANNEL_KEY_FIRST "7c1e5a93d04b8f26e9a7310c65bd42f81b96c3e07a5d28f4b30e6971cd84a25f"
    CACHE STRING "First key of the companion channel, as 64 hexadecimal digits")
set(TELK_CHANNEL_KEY_SECOND "e24d907b36f1a8c5520b9de4178c63af8d3f04b9c6e1725a49d8f2a0136b7ec4"
    CACHE STRING "Second key of the companion channel, as 64 hexadecimal digits")

# Each becomes <setting>_BYTES, the inside of a C++ initialiser list. No message shows a value.
foreach(setting TELK_CHANNEL_KEY_FIRST TELK_CHANNEL_KEY_SECOND)
    string(LENGTH "${${setting}}" length)
    if(NOT length EQUAL 64 OR "${${setting}}" MATCHES "[^0-9A-Fa-f]")
        message(FATAL_ERROR "${setting} must be exactly 64 hexadecimal digits")
    endif()
    string(REGEX REPLACE "(..)" "0x\\1, " ${setting}_BYTES "${${setting}}")
endforeach()
