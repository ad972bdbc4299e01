# The developers' console's build settings: the remote console's address on the local network and
# its login constant and the code of the command `vip`. A player's build (one made with NDEBUG, as
# the release preset is) has none of them, and its log says nothing before the console is set up,
# which without an address it never is. A developer's build has a login constant and a code, and its
# log speaks from the start; the address is each developer's own:
# cmake --preset dev -DR47_REMOTE_CONSOLE_ADDRESS=192.168.1.20

# Writes the header of the settings to `output`, for a build of `flags`.
function(r47_write_debug_settings output flags address login vip)
  if(flags MATCHES "NDEBUG")
    set(address "")
    set(login "")
    set(vip "")
    set(speaks false)
  else()
    set(speaks true)
  endif()
  file(CONFIGURE OUTPUT ${output} CONTENT "// Made by cmake/debug_settings.cmake from the build's settings.
#pragma once

#include <string_view>

namespace r47::DebugBuildSettings {
inline constexpr std::string_view RemoteConsoleAddress = \"${address}\";
inline constexpr std::string_view RemoteConsoleLogin = \"${login}\";
inline constexpr std::string_view VipCode = \"${vip}\";
inline constexpr bool LogSpeaksBeforeConsole = ${speaks};
}  // namespace r47::DebugBuildSettings
")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  # cmake -DOUTPUT=... -DFLAGS=... -P cmake/debug_settings.cmake: the header that such a build gets.
  r47_write_debug_settings(${OUTPUT} "${FLAGS}" "192.168.1.20" "developers-login" "271828")
  return()
endif()

set(R47_REMOTE_CONSOLE_ADDRESS "" CACHE STRING "The remote debug console's IPv4 address, and :port")
set(R47_REMOTE_CONSOLE_LOGIN "7c1f0e2a9b4d4c6e8f3a5b7d9e1f2a4c6b8d0e2f4a6c8e0b2d4f6a8c0e2b4d51"
    CACHE STRING "The constant shared with the remote debug console, for its login")
set(R47_VIP_CODE "271828" CACHE STRING "The code of the console's command vip")
string(TOUPPER "${CMAKE_BUILD_TYPE}" r47_build_type)
r47_write_debug_settings(${CMAKE_BINARY_DIR}/generated/game/debug/build_settings.h
  "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${r47_build_type}}" "${R47_REMOTE_CONSOLE_ADDRESS}" "${R47_REMOTE_CONSOLE_LOGIN}"
  "${R47_VIP_CODE}")
